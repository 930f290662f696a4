#include "melodra/common/samplerate.h"
#include "melodra/contour/contourcompile.h"
#include "melodra/singalong/writtennotes.h"
#include "melodra/workspace/headless.h"

#include <gtest/gtest.h>

namespace melodra::singalong {
namespace {

class WrittenNotesTest : public ::testing::Test {
  protected:
    std::vector<WrittenNote> notesOf(const std::string& text) {
        std::optional<contour::Contour> contour = compiler.compile(window.workspace, text, "32");
        EXPECT_TRUE(contour.has_value()) << text;
        return writtenNotes(contour.value_or(contour::Contour{}), kSampleRate, compiler.saHz(),
                            {compiler.swaras(), compiler.swaras(true)});
    }

    static std::vector<std::string> namesOf(const std::vector<WrittenNote>& notes) {
        std::vector<std::string> names;
        for (const WrittenNote& note : notes) {
            names.push_back(note.name);
        }
        return names;
    }

    workspace::SilentMessages messages;
    workspace::HeadlessWorkspace window{messages};
    contour::ContourCompiler compiler;
};

// At tempo 32 an aksharam is 512 ticks, 0.32 s.
constexpr double kAksharam = 0.32;

TEST_F(WrittenNotesTest, EachNoteBeginsWhereTheGlideIntoItBegins) {
    std::vector<WrittenNote> notes = notesOf("sa ri ga ma | Sa");
    ASSERT_EQ(namesOf(notes), (std::vector<std::string>{"sa", "ri2", "ga3", "ma1", "Sa"}));
    for (std::size_t k = 0; k < notes.size(); ++k) {
        SCOPED_TRACE(k);
        EXPECT_NEAR(notes[k].onset, k * kAksharam, 0.001);
        EXPECT_LE(notes[k].onset, notes[k].steadyStart);
        EXPECT_LT(notes[k].steadyStart, notes[k].steadyEnd);
        if (k + 1 < notes.size()) {
            EXPECT_NEAR(notes[k].steadyEnd, notes[k + 1].onset, 0.001);
        }
    }
    EXPECT_NEAR(notes[3].cents, 498, 1);
    EXPECT_EQ(notes[4].block, 1);
    EXPECT_NEAR(notes[4].steadyStart, notes[4].onset, 0.001) << "a phrase's first note";
}

TEST_F(WrittenNotesTest, SlidesTouchesRestsAndVariantsAreNotesAsWritten) {
    struct Case {
        const char* text;
        std::vector<std::string> names;
    } cases[] = {
        // The slide into ga is ga's own beginning.
        {"/ga ri", {"ga3", "ri2"}},
        {"\\pa ma", {"pa", "ma1"}},
        {"sa ri^ ga", {"sa", "ri2", "ga3"}},
        {"sa - ;, - ga", {"sa", "ga3"}},
        // The other variant of da, which the melam does not hold.
        {"da* pa", {"da1", "pa"}},
        {"sa< ri", {"sa", "ri2"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        std::vector<WrittenNote> notes = notesOf(c.text);
        EXPECT_EQ(namesOf(notes), c.names);
    }
    std::vector<WrittenNote> slide = notesOf("/ga ri");
    EXPECT_EQ(slide[0].onset, 0);
    EXPECT_GT(slide[0].steadyStart, 0.1) << "the slide of 240 ticks comes first";
    std::vector<WrittenNote> touch = notesOf("sa ri^ ga");
    EXPECT_EQ(touch[1].steadyStart, touch[1].steadyEnd) << "a touch has no steady part";
    std::vector<WrittenNote> rest = notesOf("sa - ;, - ga");
    EXPECT_GT(rest[1].onset, rest[0].steadyEnd + 0.1);
}

} // namespace
} // namespace melodra::singalong
