#pragma once

#include "controls.h"

namespace melodra::workspace::view {

// What the keyboard and screen readers need of the controls: accessible names and
// descriptions (the play keys among them), the play buttons' tooltips and the Tab order.
void describeControls(const Controls& c);

} // namespace melodra::workspace::view
