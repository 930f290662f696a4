#pragma once

namespace melodra {

// Letters of a swara as the compiler and the note counters read them, on small letters.

// The consonants of the seven swaras.
constexpr bool isSwaraConsonant(char c) {
    return c == 's' || c == 'r' || c == 'g' || c == 'm' || c == 'p' || c == 'd' || c == 'n';
}

constexpr bool isSwaraVowel(char c) {
    return c == 'a' || c == 'i' || c == 'e';
}

// The vowel that makes a note after a consonant: "a" for s g m p d, "i" or "e" for r and n.
constexpr bool takesVowel(char consonant, char vowel) {
    if (consonant == 'r' || consonant == 'n') {
        return vowel == 'i' || vowel == 'e';
    }
    return isSwaraConsonant(consonant) && vowel == 'a';
}

// A second vowel of the first one's kind lengthens the note ("saa", "rie", "nei"); one of the
// other kind ("sai", "rea") is not part of it.
constexpr bool lengthensNote(char vowel, char next) {
    if (vowel == 'a') {
        return next == 'a';
    }
    return (vowel == 'i' || vowel == 'e') && (next == 'i' || next == 'e');
}

// The duration marks, as every reader of the notation counts them: how many halves of the
// current note length the mark adds (";" two lengths, "," one, "." a half); 0 for any other
// character.
constexpr int durationHalves(char c) {
    return c == ';' ? 4 : c == ',' ? 2 : c == '.' ? 1 : 0;
}

// The speed brackets: "(" halves the note length, ")" doubles it back.
enum class SpeedMark { None, Faster, Slower };

constexpr SpeedMark speedMark(char c) {
    return c == '(' ? SpeedMark::Faster : c == ')' ? SpeedMark::Slower : SpeedMark::None;
}

} // namespace melodra
