/*
 * Holds the rules for a single line and a single string: splitting at "#", pairing of parentheses,
 * and the note count, which is left to the shared counter.
 */
#include "gkdrules.h"

#include "melodra/common/notecount.h"

#include <algorithm>
#include <climits>

namespace melodra::ornalint {

int GmkFields::getGmkSTr(std::string_view Buff) {
    fields_.clear();
    std::size_t from = 0;
    for (std::size_t hash = Buff.find('#'); hash != std::string_view::npos;
         hash = Buff.find('#', from)) {
        fields_.push_back(Buff.substr(from, hash - from));
        from = hash + 1;
    }
    // What follows the last "#" is a field even when empty, so there is one more field than "#":
    // "a#b#" gives "a", "b", "" and returns 2.
    fields_.push_back(Buff.substr(from));
    return static_cast<int>(std::min<std::size_t>(fields_.size() - 1, INT_MAX));
}

int chkBracket(std::string_view selstr) {
    long long level = 0;
    bool closedBeforeOpen = false;
    for (char c : selstr) {
        if (c == '(') {
            ++level;
        } else if (c == ')') {
            // The level falls by one at a time, so it has to pass 0 before it turns negative. ")("
            // ends at level 0 with this flag set and gives 100.
            closedBeforeOpen = closedBeforeOpen || level == 0;
            --level;
        }
    }
    if (level != 0) {
        // However long the string, a surplus never reads as balanced.
        return static_cast<int>(std::clamp<long long>(level, -INT_MAX, INT_MAX));
    }
    return closedBeforeOpen ? 100 : 0;
}

float chkDur(std::string_view selstr) {
    return countNoteUnits(selstr, 0, Braces::NoMeaning).count;
}

} // namespace melodra::ornalint
