#pragma once

#include "settings.h"

namespace melodra::thaalam {

inline constexpr int kThaalamHelpTopic = 21;

// The three items of the Thaalam menu, top to bottom.
enum class ThaalamItem { Auto = 0, Manual = 1, None = 2 };

// The item that carries the check mark for the current type.
int checkedThaalamItem(const ThaalamSettings& settings);

// What choosing an item does before its dialog (if any) opens: the type in force is kept for
// Cancel, then the chosen type takes over. Auto brings the stored pattern back at once.
void chooseThaalamItem(ThaalamSettings& settings, ThaalamItem item);

// The type's name in the status line.
const char* thaalamTypeName(ThaalamType type);

} // namespace melodra::thaalam
