#pragma once

#include "pictures.h"

namespace melodra::data {

// Every picture as it ships, at 1x, 2x and 1x enlarged six times, one row each, for looking at.
QImage contactSheet(const std::vector<Picture>& pictures);

} // namespace melodra::data
