#pragma once

#include <array>
#include <string_view>

namespace melodra::edittools {

// The editor's faces, by the index the settings file stores.
inline constexpr std::array<std::string_view, 3> kEditorFaces{"Courier New", "Arial",
                                                              "Times New Roman"};
inline constexpr std::array<int, 6> kFontSizeOptions{8, 9, 10, 11, 12, 14};

struct EditorFont {
    int faceIndex = 0;
    float size = 11;
    bool operator==(const EditorFont&) const = default;
};

// The size option that shows a size: the size less 8, rounded, up to 12 points; the "14"
// option for anything larger.
int sizeOptionIndex(float size);

// The font panel's choice: what it opened with, and what the writer picked since.
class FontChoice {
  public:
    void open(EditorFont current);
    void chooseFace(int faceIndex);
    void chooseSizeOption(int option);
    // Back to the font the panel opened with.
    void cancel() { picked = remembered; }
    EditorFont chosen() const { return picked; }
    int faceOption() const { return picked.faceIndex; }
    int sizeOption() const { return sizeOptionIndex(picked.size); }

  private:
    EditorFont remembered;
    EditorFont picked;
};

} // namespace melodra::edittools
