/*
 * Tests moving selected notes one octave up or down, where capital letters carry the octave. "sa"
 * is the middle one, "Sa" the higher and "sA" the lower, with long vowels following suit as in
 * "saa" and "sAA". A table of cases runs through one loop that feeds the prepared answers to a
 * fake message box, then compares the text, the questions asked and the selection. Two further
 * tests cover a selection that is too short and a cancelled question.
 */
#include "melodra/edittools/octave.h"
#include "support/fake_editor.h"
#include "support/fake_messages.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace melodra::edittools {
namespace {

using testing::FakeEditor;
using testing::FakeMessages;

const std::string kThaaraQuestion = "The phrase contains both madhya and thaara sthaayi - only "
                                    "madhya sthaayi will be converted and distort the music - are "
                                    "you sure?";
const std::string kMandhraQuestion = "The phrase contains both madhya and mandhra sthaayi - only "
                                     "madhya sthaayi will be converted and distort the music - "
                                     "are you sure?";

enum class Direction { Higher, Lower };

// Aggregate initialization relies on this order of fields. The answers are what the fake message
// box replies with, and the questions are the texts it must have been shown, so an empty list
// there means that no question may appear.
struct Case {
    Direction direction;
    std::string text;
    int start;
    int length;
    std::vector<Answer> answers;
    std::string result;
    std::vector<std::string> questions;
};

// A note already in the target octave stays, as "Sa" does when raising "Sa nI" while "nI" becomes
// "ni". Mixing it with middle notes brings up a question, since only the middle ones would move:
// OK turns "sa Sa Ri" into "Sa Sa Ri", Cancel leaves it. Notes are matched by letters and not by
// whole words, so "lyrics" becomes "lyrIcs".
TEST(OctaveConversion, RewritesTheSelectionByItsRules) {
    using enum Direction;
    const std::vector<Case> cases = {
        {Higher, "sa ri ga", 0, 8, {}, "Sa Ri Ga", {}},
        {Lower, "sa ri ga", 0, 8, {}, "sA rI gA", {}},
        {Higher, "Sa nI", 0, 5, {}, "Sa ni", {}},
        {Higher, "pa nII", 3, 3, {}, "pa nii", {}},
        {Higher, "dA pAA saa", 0, 10, {}, "da paa Saa", {}},
        {Lower, "pa saa", 3, 3, {}, "pa sAA", {}},
        {Lower, "Sa RI Ga", 0, 8, {}, "sa ri ga", {}},
        {Lower, "sa nI ga", 0, 8, {Answer::Ok}, "sA nI gA", {kMandhraQuestion}},
        {Lower, "sa nI ga", 0, 8, {Answer::Cancel}, "sa nI ga", {kMandhraQuestion}},
        {Lower, "nI sa ga", 0, 8, {Answer::Ok}, "nI sA gA", {kMandhraQuestion}},
        {Lower, "sa nI", 0, 5, {}, "sA nI", {}},
        {Higher, "sa Sa Ri", 0, 8, {Answer::Ok}, "Sa Sa Ri", {kThaaraQuestion}},
        {Higher, "sa Sa Ri", 0, 8, {Answer::Cancel}, "sa Sa Ri", {kThaaraQuestion}},
        {Lower, "sa ri  ga", 0, 7, {}, "sA rI  ga", {}},
        {Higher, "ma pa   ", 0, 8, {}, "Ma Pa   ", {}},
        {Lower, "ga ma pa", 3, 2, {}, "ga mA pa", {}},
        {Lower, "lyrics: sri", 0, 11, {}, "lyrIcs: srI", {}},
    };
    for (const Case& c : cases) {
        FakeEditor editor(c.text);
        editor.select(c.start, c.length);
        FakeMessages messages;
        // Loaded before the conversion, because the question is asked and answered inside the
        // call.
        messages.answers.assign(c.answers.begin(), c.answers.end());
        if (c.direction == Higher) {
            ConvertOctaveHigher(editor, messages);
        } else {
            ConvertOctaveLower(editor, messages);
        }
        EXPECT_EQ(editor.content, c.result) << c.text;
        EXPECT_EQ(messages.texts(), c.questions) << c.text;
        for (const auto& entry : messages.entries) {
            EXPECT_EQ(entry.buttons, Buttons::OkCancel);
        }
        // The conversion changes only the case of letters, so the length is unchanged and the same
        // selection must still be in place, ready for another conversion.
        EXPECT_EQ(editor.start, c.start) << c.text;
        EXPECT_EQ(editor.length, c.length) << c.text;
    }
}

// Length 1 is refused like an empty selection. The two directions each add the same message, hence
// two copies in the expected list.
TEST(OctaveConversion, NeedsMoreThanOneSelectedCharacter) {
    for (int length : {0, 1}) {
        FakeEditor editor("sa ri");
        editor.select(0, length);
        FakeMessages messages;
        ConvertOctaveHigher(editor, messages);
        ConvertOctaveLower(editor, messages);
        EXPECT_EQ(messages.texts(), std::vector<std::string>(
                                        2, "No block is selected: select a block for conversion"));
        EXPECT_EQ(editor.setTextCount, 0);
    }
}

// The table compares the text, which would look the same if it were written back unchanged.
// Counting the writes shows that Cancel leaves the editor untouched.
TEST(OctaveConversion, CancelChangesNothing) {
    FakeEditor editor("sa nI ga");
    editor.select(0, 8);
    FakeMessages messages;
    messages.answers = {Answer::Cancel};
    ConvertOctaveLower(editor, messages);
    EXPECT_EQ(editor.setTextCount, 0);
}

} // namespace
} // namespace melodra::edittools
