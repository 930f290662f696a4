/*
 * Checks the text header in front of a notation file, as pure functions without a window or disk.
 * Values become header text through headerText; in the other direction readHeaderItems extracts
 * the items, checkHeader judges them, and bodyOffset turns both results into the position where
 * the notation starts.
 */
#include "melodra/workspace/header.h"

#include <gtest/gtest.h>

namespace melodra::workspace {
namespace {

// The 41-byte header these settings give is the one the other tests expect in front of saved text.
const HeaderValues kStartUp{"0221022", 32, 4, 4, 4, {1, 2, 2, 2, 1, 2, 1, 2}};

TEST(HeaderText, StartUpValuesGiveFortyOneBytes) {
    std::string header = headerText(kStartUp);
    EXPECT_EQ(header, "999999 0 0221022 032 04 04 04 \"12221212\" ");
    EXPECT_EQ(header.size(), 41U);
}

TEST(HeaderText, FieldsKeepTheirWidths) {
    struct {
        HeaderValues values;
        std::string header;
    } const cases[] = {
        {{"0221022", 32, 4, 4, 4, {}}, "999999 0 0221022 032 04 04 04 \"\" "},
        {{"0101010", 5, 8, 9, 10, {3}}, "999999 0 0101010 005 08 09 10 \"3\" "},
        {{"0322032", 100, 1, 3, 0, {}}, "999999 0 0322032 100 01 03 00 \"\" "},
        // Values from odd files are held to what the field can show.
        {{"0221022", 999, -1, 100, -20, {}}, "999999 0 0221022 999 -1 99 -9 \"\" "},
        {{"0221022", -150, 4, 4, 4, {0, 12, -1}}, "999999 0 0221022 -99 04 04 04 \"000\" "},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(headerText(c.values), c.header);
        // One byte per pattern element on top of the fixed part: 33 bytes for an empty pattern, 34
        // for {3}.
        EXPECT_EQ(headerText(c.values).size(), kCurrentHeaderBytes + c.values.pattern.size());
    }
}

TEST(ReadHeaderItems, CurrentFormat) {
    HeaderItems items = readHeaderItems(headerText(kStartUp) + "sa ri\r\n");
    EXPECT_TRUE(items.complete);
    EXPECT_TRUE(items.currentFormat);
    EXPECT_EQ(items.melamNumber, 221022);
    EXPECT_EQ(items.tempo, 32);
    EXPECT_EQ(items.nadai, 4);
    EXPECT_EQ(items.jathi, 4);
    EXPECT_EQ(items.talaIndex, 4);
    EXPECT_EQ(items.patternText, "12221212");
    EXPECT_EQ(checkHeader(items), HeaderCheck::Passed);
    EXPECT_EQ(bodyOffset(items, HeaderCheck::Passed), 41U);
}

TEST(ReadHeaderItems, OlderFormat) {
    HeaderItems items = readHeaderItems("0221022 032 sa ri");
    EXPECT_TRUE(items.complete);
    EXPECT_FALSE(items.currentFormat);
    EXPECT_EQ(items.melamNumber, 221022);
    EXPECT_EQ(items.tempo, 32);
    EXPECT_FALSE(items.nadai.has_value());
    // Seven melam digits, a space, three tempo digits and a space make 12 bytes.
    EXPECT_EQ(bodyOffset(items, checkHeader(items)), 12U);
}

TEST(ReadHeaderItems, FileEndingInsideTheHeader) {
    EXPECT_FALSE(readHeaderItems("").complete);
    EXPECT_FALSE(readHeaderItems("hello").complete);
    // The items read before the end are kept, although the header as a whole is incomplete. A
    // pattern without its closing quote is incomplete too.
    HeaderItems items = readHeaderItems("999999 0 0221022 032 07 05");
    EXPECT_FALSE(items.complete);
    EXPECT_EQ(items.nadai, 7);
    EXPECT_EQ(items.jathi, 5);
    EXPECT_FALSE(items.talaIndex.has_value());
    EXPECT_FALSE(readHeaderItems("999999 0 0221022 032 04 04 04 \"1222").complete);
}

// The melam range comes first, then the tempo, then the melam digits. So {0, 0} reports the melam
// number, while {5, 101} reports the tempo although 5 is no valid code either. Negative melam
// numbers get past the range check and fail on their digits; a negative tempo passes.
TEST(CheckHeader, ChecksInOrder) {
    struct {
        long long melam;
        long long tempo;
        HeaderCheck check;
    } const cases[] = {
        {221022, 32, HeaderCheck::Passed},
        {0, 0, HeaderCheck::InvalidMelamNumber},
        {322033, 32, HeaderCheck::InvalidMelamNumber},
        {322032, 32, HeaderCheck::Passed},
        {221022, 0, HeaderCheck::InvalidTempo},
        {221022, 101, HeaderCheck::InvalidTempo},
        {221022, 100, HeaderCheck::Passed},
        {221022, -5, HeaderCheck::Passed},
        {-221022, 32, HeaderCheck::InvalidMelamCode},
        {-112211, 32, HeaderCheck::InvalidMelamCode},
        {201022, 32, HeaderCheck::InvalidMelamCode},
        {5, 101, HeaderCheck::InvalidTempo},
    };
    for (const auto& c : cases) {
        HeaderItems items;
        items.complete = true;
        items.currentFormat = true;
        items.melamNumber = c.melam;
        items.tempo = c.tempo;
        EXPECT_EQ(checkHeader(items), c.check) << c.melam << " " << c.tempo;
        if (c.check != HeaderCheck::Passed) {
            // After a failed check the whole file counts as text, header included.
            EXPECT_EQ(bodyOffset(items, c.check), 0U);
        }
    }
}

TEST(PatternElements, DigitsAndOtherCharacters) {
    // A character that is no digit becomes 0 instead of being skipped, so later elements keep
    // their positions.
    EXPECT_EQ(patternElements("12x3"), (std::vector<int>{1, 2, 0, 3}));
    EXPECT_TRUE(patternElements("").empty());
}

} // namespace
} // namespace melodra::workspace
