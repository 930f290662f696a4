#pragma once

#include "keyboard.h"
#include "melam.h"
#include "melodra/common/messages.h"

#include <array>
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace melodra::scale {

struct VariantOption {
    int variant;
    std::string caption;
};

// One option group of the melam-by-notes frame: a swara and its variants.
struct VariantGroup {
    int swara;
    std::string caption;
    std::vector<VariantOption> options;
};
const std::array<VariantGroup, 5>& variantGroups(); // ri, ga, ma, da, ni

struct Colour {
    int red;
    int green;
    int blue;
    bool operator==(const Colour&) const = default;
};
inline constexpr Colour kSelectedOption{192, 255, 255};
inline constexpr Colour kOtherOption{255, 255, 255};

// The option buttons as the window shows them.
class VariantOptionsView {
  public:
    virtual ~VariantOptionsView() = default;
    // Selection, enabled state or colours changed: show them again.
    virtual void showOptions() = 0;
    virtual void focusEditor() = 0;
};

struct MelamByNotesParts {
    MelamState& melam;
    MelamLabels& labels;
    KeyboardPicture& picture;
    Messages& messages;
    VariantOptionsView& view;
    // Told once the options have put another melam in force, or Cancel the one before.
    std::function<void()> melamChanged = [] {};
};

// The variant option buttons of the melam-by-notes frame and the keyboard they redraw. The
// options are the lasting record of the melam: every play start reads them back.
class MelamByNotes : public VariantControls {
  public:
    MelamByNotes(MelamByNotesParts parts, const KeyLabelPlaces& places)
        : parts(std::move(parts)), places(places) {
        for (auto& variants : enabled) {
            variants.fill(true);
        }
    }

    int selectedVariant(int swara) const override { return selected[swara]; }
    // ApplyVariants: selects each group as a click would, without deriving the melam.
    void showVariants(const std::array<int, 7>& swVar) override;

    bool isEnabled(int swara, int variant) const { return enabled[swara][variant]; }
    Colour background(int swara, int variant) const;

    // A click on an option button.
    void optionClicked(int swara, int variant);

    // The frame opens: remember the melam for Cancel and draw the keyboard.
    void open();
    // Back to the melam that was current when the frame opened, options included.
    void cancel();

  private:
    void select(int swara, int variant);
    void keepPairAdmissible(int upper, int lower);
    void printKeyboard();

    MelamByNotesParts parts;
    KeyLabelPlaces places;
    std::array<int, 7> selected{0, 2, 2, 1, 0, 2, 2};
    std::array<std::array<bool, 4>, 7> enabled{}; // by swara and variant
    bool suppress = false;
    int remembered = kDefaultMelam;
};

// The melam, its variants, the options and the labels for melam number n.
void chooseMelam(int n, MelamState& state, VariantControls& controls, MelamLabels& labels);

} // namespace melodra::scale
