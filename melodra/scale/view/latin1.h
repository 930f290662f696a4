#pragma once

#include <QString>
#include <string>

namespace melodra::scale::view {

// The system's texts are single-byte Latin-1.
inline QString latin1(const std::string& text) {
    return QString::fromLatin1(text.data(), static_cast<qsizetype>(text.size()));
}

} // namespace melodra::scale::view
