#pragma once

#include <string_view>

namespace melodra {

struct NoteCount {
    float count = 0;        // note units: one plain note at the tempo of the text's start
    float totalSeconds = 0; // playing time, following tempo changes written in the text
};

// What braces mean to a count: a change group "{...}" in which only a tempo "t" and its digits
// matter, or nothing at all (the braces themselves count nothing, their content counts).
enum class Braces { ChangeGroup, NoMeaning };

// Note units of a text, counting each swara as the compiler sounds it: one unit, two for a long
// note (its vowel repeated, or "rie"/"nei"); "," one, ";" two, "." a half; "(" halves and ")"
// doubles the unit; "[...]" is skipped; braces as braces says. tempo is in 0.01 s.
NoteCount countNoteUnits(std::string_view text, int tempo, Braces braces);

// The count of notation text, where braces hold in-text changes.
NoteCount GetAksh(std::string_view text, int tempo);

// The simpler counter: every swara consonant is a unit and every second vowel of the same kind
// after it one more ("saaaa" is 3, "ra" 1); a vowel of the other kind ("sai") adds nothing.
float GetNoteLength(std::string_view text);

} // namespace melodra
