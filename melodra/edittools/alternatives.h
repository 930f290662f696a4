#pragma once

#include "melodra/common/editor.h"
#include "melodra/common/messages.h"

#include <string>
#include <string_view>
#include <vector>

namespace melodra::edittools {

// The editor text and selection as they were before alternatives were shown or exchanged. The
// text is the document's own, which opening a file and Save clear.
struct RestoreCopy {
    std::string& restoreText;
    int restoreSelStart = 0;
    int restoreSelLength = 0;
};

// Positions (from 0) of the marks of one group "@first@ gap [second]".
struct AltGroup {
    std::size_t open = 0;  // opening "@"
    std::size_t close = 0; // closing "@"
    std::size_t left = 0;  // "["
    std::size_t right = 0; // "]"
};

// The groups of a text: an "@" opens or closes a pair, and a "[" met outside a pair after a
// closed one starts that pair's second alternative, which the next "]" ends.
std::vector<AltGroup> alternativeGroups(std::string_view text);

// Checks the marks of a text: "OK", or the reason. "-1" and "-2" come after a message of their
// own about a misplaced bracket.
std::string chkAltStr(std::string_view toChStr, Messages& messages);

// Splits the first group of toSplit into str1 (its first alternative kept, the bracket part
// gone) and str2 (the "@" part gone, the second alternative kept), the kept marks turned into
// "#". toSplit keeps all four "#". Gives 1 when a group was found, else 0.
int splitAlter(std::string& toSplit, std::string& str1, std::string& str2);

// The text with every group replaced by its first alternative, or the text unchanged (after a
// message) when a group's parts are out of place or differ in length.
std::string RemSecond(std::string_view InpText, Messages& messages);

// The commands of the alternatives menu.
void AlterShow(Editor& editor, Messages& messages, RestoreCopy& restore);
void ExchangeAlternatives(Editor& editor, Messages& messages, RestoreCopy& restore);
void RemoveSecond(Editor& editor, Messages& messages);
void AltRestore(Editor& editor, Messages& messages, const RestoreCopy& restore);

} // namespace melodra::edittools
