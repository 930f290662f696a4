#pragma once

#include <QString>

namespace melodra::workspace::view {

// The program's own texts are Latin-1.
inline QString latin1(const char* text) {
    return QString::fromLatin1(text);
}

// The object name of entry n of a control array: "picPl" and 0 give "picPl0".
inline QString numbered(const char* prefix, int n) {
    return latin1(prefix) + QString::number(n);
}

} // namespace melodra::workspace::view
