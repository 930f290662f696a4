#pragma once

#include "contourview.h"
#include "melodra/contour/contourcompile.h"

#include <QObject>
#include <QTimer>
#include <array>
#include <cstdint>

namespace melodra::workspace::view {
class MainWindow;
}

namespace melodra::contour::view {

// The pitch contour of the main window: Options > "Show Pitch C&ontour" docks the view below
// the editor; it follows the text (or the selection) as it is typed, marks the block under the
// editor's cursor,
// and during a play shows the play data that sounds with a cursor at the sample heard.
class ContourPart : public QObject, private workspace::WorkspaceObserver {
    Q_OBJECT
  public:
    // Observes the window's workspace for the window's whole life: the window owns both.
    explicit ContourPart(workspace::view::MainWindow& window);

    ContourView& view() { return *view_; }
    // The compile of what is drawn: its scale and swaras.
    const ContourCompiler& compiler() const { return compiler_; }
    // Compiles the editor's text now and redraws; typing calls it after a short pause.
    void refresh();
    // An edit waits for typing to rest before it is drawn.
    bool redrawPending() const { return typingPause_.isActive(); }
    // The window's sounding-sample hook: the sample heard, or -1 when the play has ended.
    void followPlay(std::int64_t sample);

    // Typing comes to rest this long before the text is compiled again.
    static constexpr int kTypingPauseMs = 15;
    // The view's height below the editor.
    static constexpr int kHeightTwips = 3300;

  private:
    // The scale and thaalam settings the picture depends on: a change the workspace announces
    // redraws only when one of them differs from the picture's.
    struct Settings {
        std::array<int, 7> swVar{};
        bool eqTemp = false;
        int srMul = 0;
        int srDiv = 0;
        float fineRatio = 0;
        int instru = 0;
        float samplesPerAksharam = 0;
        int patternLength = 0;
        bool operator==(const Settings&) const = default;
    };
    Settings settingsNow() const;
    void setShown(bool shown);
    void place();
    void showCursorBlock();
    void openBlock(int block);
    void workspaceChanged(workspace::Change change) override;
    ContourPicture pictureOf(Contour contour) const;

    workspace::view::MainWindow& window_;
    ContourView* view_;
    ContourCompiler compiler_;
    QTimer typingPause_;
    Settings drawnWith_;
    int textBase_ = 0; // the editor position of the compiled text's first character
    bool playing_ = false;
    std::int64_t heard_ = -1;
    Contour played_;
};

// Wires the pitch contour into the main window.
ContourPart& attachContour(workspace::view::MainWindow& window);

} // namespace melodra::contour::view
