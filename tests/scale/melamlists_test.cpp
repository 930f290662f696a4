#include "melodra/scale/melam.h"
#include "melodra/scale/melamlists.h"
#include "scale_files.h"

#include <algorithm>
#include <cctype>
#include <gtest/gtest.h>
#include <set>
#include <sys/stat.h>

namespace melodra::scale {
namespace {

using testing::readFile;
using testing::ScratchFolder;

TEST(MelamList, SeventyTwoItemsOfNameAndNumber) {
    const auto items = melamListItems();
    ASSERT_EQ(items.size(), 72U);
    EXPECT_EQ(items[0], "Kanakaangi- 1");
    EXPECT_EQ(items[16], "Sooryakaantham - 17"); // the stored name keeps its trailing blank
    EXPECT_EQ(items[28], "Dheerasankaraabharanam- 29");
    EXPECT_EQ(items[71], "Rasikapriya- 72");
}

// Characters 25 and 26 are indexes 24 and 25. Both " 8" and "8 " read as 8; whatever is not a
// number from 1 to 72 gives 0, meaning no melam. "1.5" starts one column early, so only ".5" is
// seen.
TEST(RagaItems, TheMelamStandsInCharacters25And26) {
    const struct {
        const char* item;
        int melam;
    } cases[] = {
        {"Abheri                  22", 22},
        {"Ahiri                    8", 8},
        {"Ahiri                    8  trailing words", 8},
        {"Ahiri                   8 ", 8},
        {"Rasikapriya             72", 72},
        {"Kanakangi                1", 1},
        {"No number               ", 0},
        {"Beyond                  73", 0},
        {"Zero                     0", 0},
        {"Negative                -5", 0},
        {"Letters                 xx", 0},
        {"A half                 1.5", 0},
        {"Twenty-three characters4  ", 0}, // one column early: not read
        {"", 0},
        {"Raagam                  Melam", 0},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ragaItemMelam(c.item), c.melam) << '"' << c.item << '"';
    }
}

TEST(RagaNamesFile, LinesAsTheyAreWithEitherLineEnd) {
    ScratchFolder folder;
    const struct {
        std::string bytes;
        std::vector<std::string> items;
    } cases[] = {
        {"Head\r\nAbheri                  22\r\n", {"Head", "Abheri                  22"}},
        {"Head\nA\nB", {"Head", "A", "B"}},
        {"Head\r\n\r\nB\r\n", {"Head", "", "B"}},
        {"Caf\xe9\r\n", {"Caf\xe9"}},
    };
    for (const auto& c : cases) {
        folder.write(kRagaNamesFile, c.bytes);
        EXPECT_EQ(readRagaNames(folder.path(kRagaNamesFile)).items, c.items) << c.bytes;
    }
    folder.write(kRagaNamesFile, "");
    EXPECT_TRUE(readRagaNames(folder.path(kRagaNamesFile)).error);
    EXPECT_TRUE(readRagaNames(folder.path("missing.txt")).error);
}

TEST(RagaNamesFile, AHugeFileIsReadOnlyUpToItsBound) {
    ScratchFolder folder;
    folder.write(kRagaNamesFile, std::string(kRagaBytesLimit + 5000, 'x'));
    const RagaNames names = readRagaNames(folder.path(kRagaNamesFile));
    ASSERT_FALSE(names.error);
    ASSERT_EQ(names.items.size(), 1U);
    EXPECT_EQ(names.items.front().size(), kRagaBytesLimit);
}

TEST(RagaNamesFile, AFifoIsRefusedWithoutWaiting) {
    ScratchFolder folder;
    const std::string fifo = folder.path("fifo.txt");
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    const RagaNames names = readRagaNames(fifo);
    ASSERT_TRUE(names.error);
    EXPECT_EQ(names.error->description, fifo + " is not a regular file");
}

std::string lower(std::string text) {
    // std::tolower is undefined for negative values, which a plain char may hold, hence the
    // unsigned char parameter.
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

// The shipped list, as the program folder holds it.
TEST(ShippedRagaNames, EveryLineNamesARagaAndItsParentMelakarta) {
    const std::string bytes = readFile(kRagaNamesFile);
    ASSERT_FALSE(bytes.empty());
    ASSERT_EQ(bytes.substr(bytes.size() - 2), "\r\n");
    std::size_t lineFeeds = std::count(bytes.begin(), bytes.end(), '\n');
    std::size_t crLfs = 0;
    for (std::size_t i = 0; i + 1 < bytes.size(); ++i) {
        crLfs += (bytes[i] == '\r' && bytes[i + 1] == '\n') ? 1 : 0;
    }
    EXPECT_EQ(crLfs, lineFeeds) << "every line ends in CR LF";

    const RagaNames shipped = readRagaNames(kRagaNamesFile);
    ASSERT_FALSE(shipped.error);
    const std::vector<std::string>* items = &shipped.items;
    ASSERT_GE(items->size(), 1U + 72U + 150U);
    EXPECT_EQ(ragaItemMelam(items->front()), 0) << "the heading names no melam";

    std::set<int> melams;
    std::set<std::string> names;
    std::string previous;
    for (std::size_t k = 1; k < items->size(); ++k) {
        const std::string& item = (*items)[k];
        SCOPED_TRACE(item);
        ASSERT_EQ(item.size(), 26U);
        for (char c : item) {
            EXPECT_TRUE(c >= ' ' && c <= '~');
        }
        const std::string name = item.substr(0, item.find_last_not_of(' ', 23) + 1);
        EXPECT_FALSE(name.empty());
        EXPECT_NE(name.front(), ' ');
        EXPECT_TRUE(item[24] == ' ' || std::isdigit(static_cast<unsigned char>(item[24])));
        EXPECT_TRUE(std::isdigit(static_cast<unsigned char>(item[25])));
        const int melam = ragaItemMelam(item);
        EXPECT_GE(melam, 1);
        EXPECT_LE(melam, 72);
        melams.insert(melam);
        EXPECT_TRUE(names.insert(lower(name)).second) << "listed once";
        EXPECT_LT(previous, lower(name)) << "sorted by name";
        previous = lower(name);
    }
    EXPECT_EQ(melams.size(), 72U) << "every melakarta is listed";
}

} // namespace
} // namespace melodra::scale
