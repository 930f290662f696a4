/*
 * Checks the recent-files list by feeding it names and comparing the whole ordered list, newest
 * first, with the expected one. The list holds four names; add, assign and remove change it, and
 * captions turns it into menu texts that pathOfCaption takes apart again.
 */
#include "melodra/workspace/recentfiles.h"

#include <gtest/gtest.h>

namespace melodra::workspace {
namespace {

using Paths = std::vector<std::string>;

TEST(RecentFiles, NewNamesGoOnTopAndTheFifthPushesTheOldestOut) {
    RecentFiles recent;
    for (const char* name : {"a.mdr", "b.mdr", "c.mdr", "d.mdr"}) {
        recent.add(name);
    }
    EXPECT_EQ(recent.paths(), (Paths{"d.mdr", "c.mdr", "b.mdr", "a.mdr"}));
    recent.add("e.mdr");
    EXPECT_EQ(recent.paths(), (Paths{"e.mdr", "d.mdr", "c.mdr", "b.mdr"}));
}

TEST(RecentFiles, ListedNameMovesToTheTopWithoutChangingTheCount) {
    RecentFiles recent;
    recent.assign({"a", "b", "c"});
    recent.add("c");
    EXPECT_EQ(recent.paths(), (Paths{"c", "a", "b"}));
    recent.add("c");
    EXPECT_EQ(recent.paths(), (Paths{"c", "a", "b"}));
    // Case counts when names are compared, so C is a new entry beside c and the count rises from 3
    // to 4.
    recent.add("C");
    EXPECT_EQ(recent.count(), 4);
}

TEST(RecentFiles, RemoveMovesLaterEntriesUp) {
    RecentFiles recent;
    recent.assign({"a", "b", "c"});
    recent.remove(1);
    EXPECT_EQ(recent.paths(), (Paths{"a", "c"}));
    // Positions count from 0, so 5 and -1 lie outside the two names left and must change nothing.
    recent.remove(5);
    recent.remove(-1);
    EXPECT_EQ(recent.count(), 2);
}

TEST(RecentFiles, CaptionsCarryTheAccessDigit) {
    RecentFiles recent;
    recent.assign({"/home/u/x.mdr", "y.mdr", "z", "w", "dropped"});
    EXPECT_EQ(recent.captions(), (Paths{"&1. /home/u/x.mdr", "&2. y.mdr", "&3. z", "&4. w"}));
    EXPECT_EQ(pathOfCaption(recentCaption(2, "/tmp/a b.mdr")), "/tmp/a b.mdr");
    EXPECT_EQ(pathOfCaption("&1."), "");
}

} // namespace
} // namespace melodra::workspace
