/*
 * Moves swaras by an octave through letter case: "sA" is the lower octave, "sa" the middle one and
 * "Sa" the upper one. convertSelection cuts out the selection, hands it to octaveHigher or
 * octaveLower and writes the result back. Both run their rule through convert, from left to right,
 * and carry flags from step to step to notice a passage in two octaves. Cancelling the question
 * ends the run and leaves the editor as it was.
 */
#include "octave.h"

#include "selection.h"

#include <array>

namespace melodra::edittools {

namespace {

// The swara initials in the order the conversion compares them.
constexpr std::array<char, 7> kConsonants{'s', 'r', 'g', 'm', 'p', 'd', 'n'};

bool isLowerConsonant(char c) {
    for (char consonant : kConsonants) {
        if (c == consonant) {
            return true;
        }
    }
    return false;
}

bool isUpperConsonant(char c) {
    return c >= 'A' && c <= 'Z' && isLowerConsonant(static_cast<char>(c - 'A' + 'a'));
}

bool isLowerVowel(char c) {
    return c == 'a' || c == 'i' || c == 'e';
}

bool isUpperVowel(char c) {
    return c == 'A' || c == 'I' || c == 'E';
}

// Shifts the code without a check, so the caller must pass a lower-case ASCII letter; toLower
// likewise needs an upper-case one.
char toUpper(char c) {
    return static_cast<char>(c - 'a' + 'A');
}

char toLower(char c) {
    return static_cast<char>(c - 'A' + 'a');
}

bool confirmed(const char* question, Messages& messages) {
    return messages.ask(question, Buttons::OkCancel, std::nullopt) != Answer::Cancel;
}

// Runs a conversion over the text without its trailing spaces; each step looks at one
// position (never the last one) and may change the case of that character and the two after it.
template <typename Step> std::optional<std::string> convert(std::string_view text, Step step) {
    // A text of spaces only, or an empty one, gives an empty body and comes back unchanged.
    std::size_t end = text.find_last_not_of(' ');
    std::string body(text.substr(0, end == std::string_view::npos ? 0 : end + 1));
    // Written as i + 1 because body.size() - 1 would wrap for an empty body; it also lets a step
    // read the character after i.
    for (std::size_t i = 0; i + 1 < body.size(); ++i) {
        if (!step(body, i)) {
            return std::nullopt;
        }
    }
    // The body must still have its first length here, as that length marks where the trailing
    // spaces begin.
    return body + std::string(text.substr(body.size()));
}

// Lowers the letter at `at`, and an upper-case vowel right after it.
void lowerWithNextVowel(std::string& text, std::size_t at) {
    text[at] = toLower(text[at]);
    if (at + 1 < text.size() && isUpperVowel(text[at + 1])) {
        text[at + 1] = toLower(text[at + 1]);
    }
}

template <typename Conversion>
void convertSelection(Editor& editor, Messages& messages, Conversion conversion) {
    // A swara takes at least a consonant and a vowel, so one character cannot be converted.
    if (editor.selectionLength() <= 1) {
        messages.show("No block is selected: select a block for conversion");
        return;
    }
    SelectionParts parts = selectionParts(editor);
    std::optional<std::string> converted = conversion(parts.selected, messages);
    if (!converted) {
        return;
    }
    // Read before setText, which may move the selection; the length still fits because only letter
    // cases change.
    int start = editor.selectionStart();
    int length = editor.selectionLength();
    editor.setText(parts.joined(*converted));
    editor.select(start, length);
}

} // namespace

std::optional<std::string> octaveHigher(std::string_view text, Messages& messages) {
    bool raised = false;
    bool asked = false;
    return convert(text, [&](std::string& s, std::size_t i) {
        char c = s[i];
        char next = s[i + 1];
        if (isLowerConsonant(c) && isLowerVowel(next)) {
            // "sa" becomes "Sa". The run moves on to the vowel, so the new capital is not taken
            // for a swara of the upper octave.
            s[i] = toUpper(c);
            raised = true;
        } else if (isLowerConsonant(c) && isUpperVowel(next)) {
            // "sA" becomes "sa" and "sAA" becomes "saa".
            lowerWithNextVowel(s, i + 1);
        } else if (isUpperConsonant(c) && raised && !asked) {
            // Asks once per run; after a yes, swaras already in the upper octave stay as they are.
            asked = true;
            return confirmed("The phrase contains both madhya and thaara sthaayi - only madhya "
                             "sthaayi will be converted and distort the music - are you sure?",
                             messages);
        }
        return true;
    });
}

std::optional<std::string> octaveLower(std::string_view text, Messages& messages) {
    bool lowered = false;
    bool holdsLowerOctave = false;
    bool asked = false;
    return convert(text, [&](std::string& s, std::size_t i) {
        if (lowered && holdsLowerOctave && !asked) {
            asked = true;
            if (!confirmed("The phrase contains both madhya and mandhra sthaayi - only madhya "
                           "sthaayi will be converted and distort the music - are you sure?",
                           messages)) {
                return false;
            }
        }
        char c = s[i];
        char next = s[i + 1];
        if (isLowerConsonant(c) && isLowerVowel(next)) {
            s[i + 1] = toUpper(next);
            // A lengthened vowel has to change as a whole: "saa" becomes "sAA".
            if (i + 2 < s.size() && isLowerVowel(s[i + 2])) {
                s[i + 2] = toUpper(s[i + 2]);
            }
            lowered = true;
        } else if (isLowerConsonant(c) && isUpperVowel(next)) {
            // A swara already in the lower octave is left unchanged and only noted for the
            // question.
            holdsLowerOctave = true;
        } else if (isUpperConsonant(c)) {
            // "Sa" becomes "sa"; the next step starts at the vowel, so the swara is not lowered a
            // second time.
            lowerWithNextVowel(s, i);
        }
        return true;
    });
}

void ConvertOctaveHigher(Editor& editor, Messages& messages) {
    convertSelection(editor, messages, octaveHigher);
}

void ConvertOctaveLower(Editor& editor, Messages& messages) {
    convertSelection(editor, messages, octaveLower);
}

} // namespace melodra::edittools
