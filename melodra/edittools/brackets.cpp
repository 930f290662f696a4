/*
 * Counts the three kinds of bracket in one pass over the text and turns an imbalance or a wrong
 * order into one message. Each counter tells how many brackets of its kind are open at that point
 * and goes negative when closing ones lead. Order notes gather during the pass and end up behind
 * the counts. CheckBrackets supplies the editor text and shows the result.
 */
#include "brackets.h"

#include "melodra/common/numbers.h"

#include <cstdlib>

namespace melodra::edittools {

std::optional<std::string> bracketMessage(std::string_view text) {
    int round = 0;
    int square = 0;
    int curly = 0;
    std::string orderNotes;
    for (char c : text) {
        // An open square bracket suspends the counting of parentheses, so "[(]" gives no message.
        if (c == '(' && square <= 0) {
            ++round;
        } else if (c == ')' && square <= 0) {
            if (round == 0) {
                orderNotes += " : a right bracket ')' comes before a left '('";
            }
            --round;
        } else if (c == '[') {
            ++square;
        } else if (c == ']') {
            if (square == 0) {
                orderNotes += " : a right square bracket ]' comes before a left '[' ";
            }
            --square;
        } else if (c == '{') {
            ++curly;
        } else if (c == '}') {
            --curly;
        }
    }
    // Equal counts can still hide a wrong order: ")(" ends at 0 but has left a note, so it is
    // reported.
    if (round == 0 && square == 0 && curly == 0) {
        if (orderNotes.empty()) {
            return std::nullopt;
        }
        return "Brackets match " + orderNotes;
    }
    std::string message;
    // The wording already tells the direction, so a count of -2 picks the "below" text and passes
    // on 2.
    auto excess = [&message](int level, const char* below, const char* above) {
        if (level != 0) {
            message += (level < 0 ? below : above) + signedText(std::abs(level)) + "\n";
        }
    };
    excess(round, "Right Bracket ')' excess by ", "Left Bracket '(' excess by ");
    excess(square, "Right Square Bracket ']' excess by ", "Left Square Bracket '[' excess by ");
    excess(curly, "Right Curly Bracket '}' excess by", "Left Curly Bracket '{' excess by ");
    return message + orderNotes + "\n" + "For correct note count balance the brackets ";
}

int CheckBrackets(const Editor& editor, Messages& messages) {
    std::string text = editor.selectedText();
    if (text.empty()) {
        text = editor.text();
    }
    std::optional<std::string> message = bracketMessage(text);
    if (!message) {
        return 0;
    }
    messages.show(*message, kBracketsCheckTitle);
    return 1;
}

} // namespace melodra::edittools
