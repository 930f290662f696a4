/*
 * Applies a Thaalam menu choice to the settings at once, after saving the type in force so that a
 * cancelled dialog can return to it.
 */
#include "thaalammenu.h"

namespace melodra::thaalam {

int checkedThaalamItem(const ThaalamSettings& settings) {
    // The type values run opposite to the menu order: Auto (2) gives item 0, Manual (1) item 1,
    // None (0) item 2.
    return 2 - static_cast<int>(settings.thaalamType);
}

void chooseThaalamItem(ThaalamSettings& settings, ThaalamItem item) {
    settings.previousThaalamType = settings.thaalamType;
    switch (item) {
    case ThaalamItem::Auto:
        settings.thaalamType = ThaalamType::Auto;
        settings.activeBeatCount = settings.patternLength;
        break;
    case ThaalamItem::Manual:
        // The automatic beats stop only when the manual dialog is confirmed.
        settings.thaalamType = ThaalamType::Manual;
        break;
    case ThaalamItem::None:
        settings.thaalamType = ThaalamType::None;
        settings.activeBeatCount = 0;
        break;
    }
}

const char* thaalamTypeName(ThaalamType type) {
    switch (type) {
    case ThaalamType::Auto:
        return "Auto";
    case ThaalamType::Manual:
        return "Manual";
    case ThaalamType::None:
        break;
    }
    return "None";
}

} // namespace melodra::thaalam
