#include "melodra/singalong/aubiolibrary.h"
#include "melodra/singalong/pitchtracker.h"

#include <gtest/gtest.h>

namespace melodra::singalong {
namespace {

// The programs open aubio only when pitch is tracked; a missing or wrong library must say
// what is wrong rather than crash.
TEST(AubioLibrary, AMissingOrWrongLibraryIsRefusedWithItsReason) {
    struct Case {
        const char* name;
        const char* said;
    };
    for (Case c : {Case{"libaubio-not-installed.so.0",
                        "pitch tracking needs the aubio library, which could not be loaded ("},
                   {"libm.so.6", "libm.so.6 lacks aubio's pitch detectors"}}) {
        SCOPED_TRACE(c.name);
        LoadedAubio loaded = loadAubio(c.name);
        EXPECT_FALSE(loaded.ready);
        EXPECT_NE(loaded.failure.find(c.said), std::string::npos) << loaded.failure;
    }
}

TEST(AubioLibrary, TheInstalledLibraryIsFoundAtFirstUse) {
    std::string failure = "unset";
    EXPECT_TRUE(PitchTracker::available(failure));
    EXPECT_EQ(failure, "");
}

} // namespace
} // namespace melodra::singalong
