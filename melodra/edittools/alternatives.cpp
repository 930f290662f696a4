/*
 * Works on notation that offers two versions of a phrase, the first between a pair of @ and the
 * second in the [ ] after it. alternativeGroups finds the positions of such groups, and the editor
 * commands use them to exchange the versions or to drop the second; AlterShow instead splits the
 * text into whole versions with splitAlter. The commands take the selection apart, change a copy
 * of it and put the joined text back. Showing and exchanging first store the old text in a
 * RestoreCopy, from which AltRestore can bring it back.
 */
#include "alternatives.h"

#include "melodra/common/notecount.h"
#include "melodra/common/numbers.h"
#include "selection.h"

#include <algorithm>

namespace melodra::edittools {

namespace {

constexpr std::size_t npos = std::string_view::npos;
constexpr const char* kLineBreak = "\r\n";
// Lines of a message box.
constexpr const char* kMessageLineBreak = "\n";
// A selection this short cannot hold a whole group.
constexpr int kShortestShowSelection = 7;
// GetAksh's count does not depend on the tempo; any valid one will do.
constexpr int kAnyTempo = 32;

// The marks themselves are left out: in "@sr@[gm]" open is 0 and close is 3, which gives "sr".
std::string_view firstAlternative(std::string_view text, const AltGroup& group) {
    return text.substr(group.open + 1, group.close - group.open - 1);
}

std::string_view secondAlternative(std::string_view text, const AltGroup& group) {
    return text.substr(group.left + 1, group.right - group.left - 1);
}

// True means that a message has been shown and the caller should stop.
bool lacksMarks(std::string_view target, Messages& messages) {
    if (target.find('@') == npos) {
        messages.show("No @ in the string");
        return true;
    }
    if (target.find('[') == npos) {
        messages.show("No [ in the string");
        return true;
    }
    return false;
}

// The group with its two alternatives changed over; the length stays the same.
std::string exchanged(std::string_view target, const AltGroup& group) {
    // "x@sr@ [gm]y" becomes "x@gm@ [sr]y". Alternatives of different lengths move close and left,
    // but open and right stay put, as do the groups after this one.
    std::string result(target.substr(0, group.open + 1));
    result += secondAlternative(target, group);
    result += target.substr(group.close, group.left - group.close);
    result += '[';
    result += firstAlternative(target, group);
    result += target.substr(group.right);
    return result;
}

std::string lengthMismatchMessage(std::string_view first, float firstLength,
                                  std::string_view second, float secondLength) {
    std::string message = "Error- there is difference in the note length in @-@ and [ ] segments.";
    message += kMessageLineBreak;
    message += "@";
    message += first;
    message += "@ =" + signedText(firstLength) + "  [";
    message += second;
    message += "] =" + signedText(secondLength);
    message += kMessageLineBreak;
    message += " May be a mistake in .gkd file or you might have edited the generated file";
    return message;
}

} // namespace

// One pass with three flags: inside an @ pair, a pair just closed, inside the brackets. A [ counts
// only after a closed pair, and a further @ starts a new pair that replaces the old one. Any @
// inside the brackets is skipped, and a group whose ] never comes is not listed. Text between the
// pair and the [ does not prevent a group; RemSecond checks that gap itself.
std::vector<AltGroup> alternativeGroups(std::string_view text) {
    std::vector<AltGroup> groups;
    AltGroup group;
    bool inPair = false;
    bool pairClosed = false;
    bool inSecond = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        char c = text[i];
        if (inSecond) {
            if (c == ']') {
                group.right = i;
                groups.push_back(group);
                inSecond = false;
                pairClosed = false;
            }
        } else if (c == '@') {
            if (inPair) {
                group.close = i;
            } else {
                group.open = i;
            }
            inPair = !inPair;
            // inPair has just been turned over, so this is true exactly when the @ closed a pair.
            pairClosed = !inPair;
        } else if (c == '[' && pairClosed) {
            group.left = i;
            inSecond = true;
        }
    }
    return groups;
}

// Bracket errors are shown at once and end the check with "-1" or "-2"; the other findings are
// returned as text for the caller to show. "OK" speaks of balance alone: "@sr@" without brackets
// passes too.
std::string chkAltStr(std::string_view toChStr, Messages& messages) {
    int atCount = 0;
    int level = 0;
    for (char c : toChStr) {
        if (c == '@') {
            ++atCount;
        } else if (c == '[') {
            if (atCount % 2 == 1 || atCount == 0) {
                messages.show(" '[' has come without pair of '@' before");
                return "-1";
            }
            ++level;
        } else if (c == ']') {
            if (level % 2 != 1) {
                messages.show(" ']' found  without '[' before");
                return "-2";
            }
            --level;
        }
    }
    if (atCount == 0) {
        return "No '@' ";
    }
    std::string reason;
    if (atCount % 2 == 1) {
        reason += "Odd number of '@'";
    }
    if (level != 0) {
        reason += "Unmatched '[' and ']'";
    }
    return reason.empty() ? "OK" : reason;
}

// Splits the first group and leaves any later ones in both results. "@sr@[gm]p" gives "#sr#p" and
// "#gm#p". It returns 1 on success, or 0 with all three strings untouched. On success toSplit is
// changed as well, so callers pass a copy they can spare.
int splitAlter(std::string& toSplit, std::string& str1, std::string& str2) {
    std::size_t firstAt = toSplit.find('@');
    if (firstAt == npos) {
        return 0;
    }
    std::size_t c = toSplit.find('[', firstAt + 1);
    if (c == npos) {
        return 0;
    }
    std::size_t d = toSplit.find(']', c + 1);
    // The nearest @ before the [ closes the pair. If that is also the first @ in the text, there
    // is no opening one.
    std::size_t b = toSplit.rfind('@', c);
    if (d == npos || b == firstAt) {
        return 0;
    }
    std::size_t a = toSplit.rfind('@', b - 1);
    // The @ marks become # before str1 is cut, and the brackets before str2 is, so that another
    // split of either result passes over this group and finds the next.
    toSplit[a] = '#';
    toSplit[b] = '#';
    str1 = toSplit.substr(0, c) + toSplit.substr(d + 1);
    toSplit[c] = '#';
    toSplit[d] = '#';
    str2 = toSplit.substr(0, a) + toSplit.substr(b + 1);
    return 1;
}

// All or nothing: the result is built on the side, and the first group that fails a check returns
// the input unchanged. On success "x@sr@ [gm]y" becomes "xsry", with the marks and the gap gone
// too.
std::string RemSecond(std::string_view InpText, Messages& messages) {
    std::string result;
    std::size_t copied = 0;
    for (const AltGroup& group : alternativeGroups(InpText)) {
        // A difference of 3 leaves room for two characters in the gap. left always lies after
        // close, so the unsigned subtraction cannot wrap.
        if (group.left - group.close > 3) {
            messages.show("The next left bracket is far removed from the '@' enclosed notation. "
                          "Perhaps there was an error. Not performing second alternative removal");
            return std::string(InpText);
        }
        std::string_view gap = InpText.substr(group.close + 1, group.left - group.close - 1);
        // Spaces are the one thing allowed in the gap, since whatever stands there is dropped from
        // the result.
        if (gap.find_first_not_of(' ') != npos) {
            messages.show("There are some characters between the @ pair string and [ ] enclosed "
                          "string. Exiting without removing second alteratives");
            return std::string(InpText);
        }
        std::string_view first = firstAlternative(InpText, group);
        std::string_view second = secondAlternative(InpText, group);
        float firstLength = GetNoteLength("@" + std::string(first));
        float secondLength = GetNoteLength(second);
        if (firstLength != secondLength) {
            messages.show(lengthMismatchMessage(first, firstLength, second, secondLength));
            return std::string(InpText);
        }
        // Copies the untouched text since the last group, then the first alternative; copied then
        // moves past the ].
        result += InpText.substr(copied, group.open - copied);
        result += first;
        copied = group.right + 1;
    }
    result += InpText.substr(copied);
    return result;
}

void AlterShow(Editor& editor, Messages& messages, RestoreCopy& restore) {
    if (editor.selectionLength() <= kShortestShowSelection) {
        messages.show("Choose some notation with @ @ and [  ] showing alternatives");
        return;
    }
    restore.restoreSelStart = editor.selectionStart();
    restore.restoreSelLength = editor.selectionLength();
    SelectionParts parts = selectionParts(editor);
    std::string check = chkAltStr(parts.selected, messages);
    if (check != "OK") {
        messages.show(check);
        return;
    }
    restore.restoreText = editor.text();
    std::string selected = parts.selected;
    std::string versionA;
    std::string versionB;
    // The check above also passes text without brackets, so a missing group is caught here.
    if (selected.find('@') == npos || selected.find('[') == npos ||
        splitAlter(selected, versionA, versionB) == 0) {
        messages.show("No alternatives to split");
        return;
    }
    std::vector<std::string> versions{versionA, versionB};
    std::string a1, a2, b1, b2;
    // Where a second group follows, both versions are split again: "@a@[b] @c@[d]" shows a with c,
    // a with d, b with c and b with d, in that order. A third group would stay in its marks.
    // versions holds copies made earlier, so the # marks set by these calls do not reach it.
    if (splitAlter(versionA, a1, a2) == 1 && splitAlter(versionB, b1, b2) == 1) {
        versions = {a1, a2, b1, b2};
    }
    std::string shown;
    for (std::size_t k = 0; k < versions.size(); ++k) {
        shown += kLineBreak + ("[Alt " + std::to_string(k + 1) + "]") + kLineBreak + versions[k];
    }
    shown += std::string(kLineBreak) + "[Rest]" + kLineBreak;
    editor.setText(parts.joined(shown));
    editor.select(parts.start(), 0);
}

void ExchangeAlternatives(Editor& editor, Messages& messages, RestoreCopy& restore) {
    SelectionParts parts = selectionOrWholeText(editor);
    std::string target = parts.selected;
    if (target.empty() || lacksMarks(target, messages)) {
        return;
    }
    restore.restoreText = editor.text();
    restore.restoreSelStart = editor.selectionStart();
    restore.restoreSelLength = editor.selectionLength();
    bool asked = false;
    // The groups are found once and stay valid while target changes, because exchanged keeps the
    // length and the outer positions.
    for (const AltGroup& group : alternativeGroups(target)) {
        // Selects the group in the editor, so the user can see which one the question is about.
        editor.select(parts.start() + static_cast<int>(group.open),
                      static_cast<int>(group.right - group.open + 1));
        // A lone group is exchanged without a question, provided that both sides have the same
        // note count. Once a question has been asked, the last group is asked about as well.
        if (!asked && target.find('@', group.right + 1) == npos) {
            if (GetAksh(firstAlternative(target, group), kAnyTempo).count !=
                GetAksh(secondAlternative(target, group), kAnyTempo).count) {
                messages.show("The note counts of the notation to be exchanged are not equal. No "
                              "exchange is made");
            } else {
                target = exchanged(target, group);
                editor.setText(parts.joined(target));
            }
            break;
        }
        asked = true;
        Answer answer = messages.ask("Exchange alternatives?", Buttons::YesNoCancel, std::nullopt);
        // Cancel keeps the exchanges already made and leaves the current group selected.
        if (answer == Answer::Cancel) {
            return;
        }
        if (answer == Answer::Yes) {
            target = exchanged(target, group);
            editor.setText(parts.joined(target));
        }
    }
    editor.select(parts.start(), static_cast<int>(target.size()));
}

void RemoveSecond(Editor& editor, Messages& messages) {
    SelectionParts parts = selectionOrWholeText(editor);
    const std::string& target = parts.selected;
    if (target.empty() || lacksMarks(target, messages)) {
        return;
    }
    float length = GetNoteLength(target);
    std::string result = RemSecond(target, messages);
    // Covers both a refusal, which RemSecond has already explained in a message, and a text
    // without a complete group.
    if (result == target) {
        return;
    }
    // Each group has been compared by itself; this compares the whole text before and after, and
    // the editor is not touched unless the two agree.
    if (GetNoteLength(result) != length) {
        messages.show("Error - the aksharams after removing the alternatives is different - not "
                      "removing 2nd alternatives ");
        return;
    }
    int start = editor.selectionStart();
    // The selection shrinks by the characters removed: 20 selected and 6 removed leaves 14. With
    // nothing selected the sum is negative, and the clamp below turns it into a bare cursor.
    int shortened = editor.selectionLength() - static_cast<int>(target.size() - result.size());
    editor.setText(parts.joined(result));
    editor.select(start, std::max(shortened, 0));
}

// The copy is not used up, so restoring again brings back the same text; an empty one means that
// nothing has been stored.
void AltRestore(Editor& editor, Messages& messages, const RestoreCopy& restore) {
    if (restore.restoreText.empty()) {
        messages.show("No exchanges were made");
        return;
    }
    editor.setText(restore.restoreText);
    editor.select(restore.restoreSelStart, restore.restoreSelLength);
}

} // namespace melodra::edittools
