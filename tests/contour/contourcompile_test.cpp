#include "melodra/contour/blocktext.h"
#include "melodra/contour/contourcompile.h"
#include "melodra/workspace/headless.h"

#include <gtest/gtest.h>

namespace melodra::contour {
namespace {

class ContourCompileTest : public ::testing::Test {
  protected:
    // Has to be declared before window, which is built from it.
    workspace::SilentMessages messages;
    workspace::HeadlessWorkspace window{messages};
    ContourCompiler compiler;
};

TEST_F(ContourCompileTest, ASaraliLineFollowsTheMelam) {
    Contour c = compiler.compile(window.workspace, "sa ri ga ma pa da ni Sa", "32").value();
    std::vector<double> steady;
    for (const Segment& s : c.segments) {
        if (s.kind == SegmentKind::Steady) {
            steady.push_back(centsAbove(s.startHz, compiler.saHz()));
        }
    }
    ASSERT_EQ(steady.size(), 8U);
    EXPECT_NEAR(steady[0], 0, 1);
    EXPECT_NEAR(steady[4], 702, 2); // pa, a natural fifth
    EXPECT_NEAR(steady[7], 1200, 1);
    // The glides lie inside the 512 ticks of each swara, so they add nothing: 4096 ticks at 1600 a
    // second are 2.56 s, or 28224 samples.
    EXPECT_EQ(c.length, 11025LL * 8 * 512 / 1600);
}

TEST_F(ContourCompileTest, NothingReachesTheWindowAndABadTextGivesNoContour) {
    window.editor.setText("pa pa");
    window.editor.select(1, 2);
    std::string tooLong;
    for (int i = 0; i < 21; ++i) {
        tooLong += "sari"; // one phrase of 42 notes
    }
    // A failed PlayWhole() selects the failing piece in the editor; here the same kind of failure
    // must leave text and selection alone.
    EXPECT_FALSE(compiler.compile(window.workspace, tooLong, "32").has_value());
    EXPECT_EQ(window.editor.text(), "pa pa");
    EXPECT_EQ(window.editor.selectionStart(), 1);
}

TEST_F(ContourCompileTest, SwarasAreNamedAsWrittenWithTheirVariants) {
    compiler.compile(window.workspace, "sa", "32");
    std::vector<NamedPitch> swaras = compiler.swaras();
    // Three octaves of seven, with the middle one from index 7. sa and pa carry no variant number.
    ASSERT_EQ(swaras.size(), 21U);
    std::vector<std::string> middle;
    for (std::size_t i = 7; i < 14; ++i) {
        middle.push_back(swaras[i].name);
    }
    EXPECT_EQ(middle, (std::vector<std::string>{"sa", "ri2", "ga3", "ma1", "pa", "da2", "ni3"}));
    EXPECT_EQ(swaras[0].name, "sA");
    EXPECT_EQ(swaras[14].name, "Sa");
    EXPECT_NEAR(swaras[14].cents, 1200, 1);
}

TEST_F(ContourCompileTest, BlocksAreFoundByTheirTextAndGiveTheirStart) {
    // Each bar ends its block; the next begins after it: "sa ri |" from 0, " ga ma |" from 7,
    // " pa" from 15.
    ASSERT_TRUE(compiler.compile(window.workspace, "sa ri | ga ma | pa", "32").has_value());
    const compiler::PlayData& data = compiler.playData();
    ASSERT_EQ(data.blks, 2);
    // Positions outside the text go to the nearest block: -5 to the first and 500 to the last.
    const struct {
        int position;
        int block;
    } cases[] = {{-5, 0}, {0, 0}, {6, 0}, {7, 1}, {14, 1}, {15, 2}, {17, 2}, {500, 2}};
    for (const auto& c : cases) {
        EXPECT_EQ(blockAtText(data, c.position), c.block) << c.position;
    }
    EXPECT_EQ(textStartOf(data, 0), 0);
    EXPECT_EQ(textStartOf(data, 1), 7);
    EXPECT_EQ(textStartOf(data, 2), 15);
    EXPECT_EQ(textStartOf(data, 9), 15);
    EXPECT_EQ(textStartOf(data, -1), 0);
}

} // namespace
} // namespace melodra::contour
