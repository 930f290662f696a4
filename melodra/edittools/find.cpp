/*
 * Searches a text for a string and selects the match, with Finder remembering where the next
 * search begins. Positions count from 1 here, so that 0 can mean "not found", while the target's
 * selection counts from 0.
 */
#include "find.h"

namespace melodra::edittools {

namespace {

// Latin-1 lower case: A..Z and the accented capitals, except the multiplication sign.
unsigned char folded(char c) {
    // Where char is signed, accented letters are negative and would fail the range checks below
    // without this cast.
    auto u = static_cast<unsigned char>(c);
    if ((u >= 'A' && u <= 'Z') || (u >= 0xC0 && u <= 0xDE && u != 0xD7)) {
        return static_cast<unsigned char>(u + 0x20);
    }
    return u;
}

} // namespace

int findPosition(std::string_view text, std::string_view needle, int from, bool matchCase) {
    if (needle.empty() || from < 1) {
        return 0;
    }
    auto equal = [matchCase](char a, char b) {
        return matchCase ? a == b : folded(a) == folded(b);
    };
    // Adding the needle's size to i, rather than subtracting it from the text's size, keeps a
    // needle longer than the text from wrapping the unsigned bound.
    for (std::size_t i = static_cast<std::size_t>(from - 1); i + needle.size() <= text.size();
         ++i) {
        std::size_t k = 0;
        while (k < needle.size() && equal(text[i + k], needle[k])) {
            ++k;
        }
        if (k == needle.size()) {
            return static_cast<int>(i) + 1;
        }
    }
    return 0;
}

void Finder::find(SearchTarget& target, FindPrompt& prompt, Messages& messages) {
    prompt.prompt(settings);
    const std::string& needle = settings.findText;
    if (needle.empty()) {
        return;
    }
    int at = findPosition(target.text(), needle, 1, settings.findMatchCase);
    // For "ri" in "sa ri ga" the position is 4, so the selection starts at 3 with length 2 and the
    // next search begins at 6, right after the match.
    if (at > 0) {
        target.select(at - 1, static_cast<int>(needle.size()));
    } else {
        messages.show("Search string not found", notFoundTitle);
    }
    next = at + static_cast<int>(needle.size());
}

void Finder::findAgain(SearchTarget& target, FindPrompt& prompt, Messages& messages) {
    // At 0 there is no place to go on from, so the prompt opens as for a first search.
    if (next == 0) {
        find(target, prompt, messages);
        return;
    }
    const std::string& needle = settings.findText;
    int at = findPosition(target.text(), needle, next, settings.findMatchCase);
    if (at > 0) {
        target.select(at - 1, static_cast<int>(needle.size()));
    }
    next = at + static_cast<int>(needle.size());
}

} // namespace melodra::edittools
