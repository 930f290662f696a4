#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace melodra::workspace {

// The tempo box holds 1..100: the text that replaces one above 100 ("100") or below 1, an empty
// box included ("1"); nothing when the text may stay.
std::optional<std::string> heldTempo(std::string_view text);

struct Size {
    int width = 0;
    int height = 0;
    bool operator==(const Size&) const = default;
};

// The window's size at start-up from the desktop work area's right and bottom edges (pixels).
Size startWindowSize(int workAreaRight, int workAreaBottom);

struct Point {
    int left = 0;
    int top = 0;
    bool operator==(const Point&) const = default;
};

// The window centred on the screen, a little above the middle (pixels); never above the top.
Point centredWindow(Size screen, Size window);

// A control's place in twips; a screen area in pixels.
struct Box {
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;
    bool operator==(const Box&) const = default;
};

// What the window manager adds around the window: borders and the title bar (pixels).
struct Margins {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;
};

// Where the window's frame goes and the inner size it keeps.
struct Placement {
    Point corner; // the frame's top left, title bar included
    Size inner;
    bool operator==(const Placement&) const = default;
};

// The whole frame, title bar and close box included, on the work area: the wanted corner when
// the frame fits there, else the nearest corner where it does; an inner size too large for the
// work area with its frame gives way first.
Placement frameOnWorkArea(const Box& workArea, const Margins& frame, Size inner, Point wanted);

// The controls that follow the window's size, and what they follow.
struct ResizedLayout {
    Box editor;
    Box statusHeading; // " Status"
    Box melamStatus;
    Box status;
    Box volumeBar;
    Box volumeLabel;
};

// Applies the resize rule for an inner size in twips; `heading` is the "Click -> to Enter"
// label under which the editor starts. A panel docked below the editor takes belowEditor
// twips of its height; the status line stays under the panel.
ResizedLayout resizeLayout(int innerWidth, int innerHeight, const Box& heading,
                           const ResizedLayout& current, int belowEditor = 0);

} // namespace melodra::workspace
