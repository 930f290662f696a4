#include "windowrules.h"

#include "melodra/common/numbers.h"

#include <algorithm>

namespace melodra::workspace {

namespace {

constexpr int kTwipsPerPixel = 15;

} // namespace

std::optional<std::string> heldTempo(std::string_view text) {
    double value = leadingNumber(text);
    if (value > 100) {
        return "100";
    }
    if (value < 1) {
        return "1";
    }
    return std::nullopt;
}

Size startWindowSize(int workAreaRight, int workAreaBottom) {
    // The limits differ from the sizes they lead to: a work area ending at 1200 gives a width of
    // 1200, one ending at 1201 gives 1150.
    return {workAreaRight < 1201 ? workAreaRight : 1150,
            workAreaBottom < 741 ? workAreaBottom : 740};
}

Point centredWindow(Size screen, Size window) {
    // The lift is 240 / 15 = 16 pixels. A 740 high window on an 800 high screen gets 30 - 16 = 14;
    // at 768 it would get 14 - 16 = -2, held at 0.
    int top = (screen.height - window.height) / 2 - 240 / kTwipsPerPixel;
    return {(screen.width - window.width) / 2, std::max(top, 0)};
}

Placement frameOnWorkArea(const Box& workArea, const Margins& frame, Size inner, Point wanted) {
    int sides = frame.left + frame.right;
    int bars = frame.top + frame.bottom;
    inner.width = std::max(std::min(inner.width, workArea.width - sides), 1);
    inner.height = std::max(std::min(inner.height, workArea.height - bars), 1);
    auto within = [](int wanted, int start, int room) {
        return std::max(std::min(wanted, start + room), start);
    };
    return {{within(wanted.left, workArea.left, workArea.width - inner.width - sides),
             within(wanted.top, workArea.top, workArea.height - inner.height - bars)},
            inner};
}

ResizedLayout resizeLayout(int innerWidth, int innerHeight, const Box& heading,
                           const ResizedLayout& current, int belowEditor) {
    ResizedLayout r = current;
    r.editor.top = heading.top + heading.height;
    int room = innerHeight - r.editor.top - current.status.height - 300;
    r.editor.height = std::max(room - belowEditor, 0);
    r.editor.width = std::max(innerWidth - 450, 0);
    int statusTop = r.editor.top + r.editor.height + belowEditor;
    r.status.top = statusTop;
    r.melamStatus.top = statusTop;
    r.statusHeading.top = statusTop;
    r.statusHeading.left = r.editor.left;
    r.melamStatus.left = r.editor.left + r.statusHeading.width + 120;
    r.status.left = r.editor.left + r.melamStatus.width + r.statusHeading.width + 240;
    r.volumeBar.left = r.editor.left + r.editor.width + 120;
    r.volumeLabel.left = r.volumeBar.left - 90;
    return r;
}

} // namespace melodra::workspace
