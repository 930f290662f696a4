#pragma once

#include "editorevents.h"
#include "melodra/common/editor.h"

#include <array>
#include <string_view>

namespace melodra::edittools {

// Captions of the swara buttons cmdSwar 3..18: lower, middle and upper octave.
inline constexpr std::array<std::string_view, 16> kSwaraCaptions{
    "mA", "pA", "dA", "nI", "sa", "ri", "ga", "ma", "pa", "da", "ni", "Sa", "Ri", "Ga", "Ma", "Pa"};
inline constexpr int kFirstSwaraButton = 3;
// Captions of the symbol buttons cmdSymb 0..10.
inline constexpr std::array<std::string_view, 11> kSymbolCaptions{"-", "(", ")", "/", "\\", "<",
                                                                  ">", "*", "|", "[", "]"};
// The marks of the duration images imgDur 0..2.
inline constexpr std::array<std::string_view, 3> kDurationMarks{";", ",", "."};

// A swara button: a blank and the swara.
void TypeSwara(Editor& editor, EditorHost& host, std::string_view caption);
void TypeSymbol(Editor& editor, EditorHost& host, std::string_view caption);
// A duration image; the help topic stays.
void TypeDuration(Editor& editor, int index);

} // namespace melodra::edittools
