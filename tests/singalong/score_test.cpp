#include "melodra/common/samplerate.h"
#include "melodra/contour/contourcompile.h"
#include "melodra/singalong/reportcsv.h"
#include "melodra/workspace/headless.h"

#include <cmath>
#include <functional>
#include <gtest/gtest.h>
#include <sstream>

namespace melodra::singalong {
namespace {

// A singer as a pitch track made from the written contour: what the written pitch is at each
// frame's time, changed as a case says.
class ScoreTest : public ::testing::Test {
  protected:
    void write(const std::string& text) {
        contour = compiler.compile(window.workspace, text, "32").value();
    }

    // Frames every 10 ms of a recording that starts `lead` seconds before the notation;
    // sung(t, writtenHz) gives the sung pitch (0 for none) at the notation's time t.
    std::vector<PitchFrame> sing(double lead,
                                 const std::function<double(double, double)>& sung) const {
        std::vector<PitchFrame> frames;
        double seconds = static_cast<double>(contour.length) / kSampleRate + 2 * lead + 0.5;
        for (double t = 0; t < seconds; t += 0.01) {
            double at = t - lead;
            auto sample = static_cast<std::int64_t>(std::floor(at * kSampleRate));
            std::optional<double> hz = at < 0 ? std::nullopt : contour::pitchAt(contour, sample);
            double value = hz ? sung(at, *hz) : 0.0;
            frames.push_back({t, value, value > 0 ? 1.0 : 0.0});
        }
        return frames;
    }

    Score score(const std::vector<PitchFrame>& frames, ScoreOptions options = {}) const {
        return scoreSinging(frames, contour, kSampleRate, compiler.saHz(),
                            {compiler.swaras(), compiler.swaras(true)}, options);
    }

    static double cents(double hz, double by) { return hz * std::pow(2.0, by / 1200); }

    workspace::SilentMessages messages;
    workspace::HeadlessWorkspace window{messages};
    contour::ContourCompiler compiler;
    contour::Contour contour;
};

constexpr const char* kLine = "sa ri ga ma | pa ga ga sa";

TEST_F(ScoreTest, SingingAsWrittenIsOnPitchOnTimeAndFollowsEveryGlide) {
    write("sa//ri ga - ma\\\\pa ga | /ga ri sa");
    Score s = score(sing(0, [](double, double hz) { return hz; }));
    ASSERT_EQ(s.notes.size(), 9U);
    EXPECT_TRUE(s.offsetFound);
    EXPECT_NEAR(s.offsetSeconds, 0, 0.002);
    int shapes = 0;
    for (const NoteScore& n : s.notes) {
        SCOPED_TRACE(n.note.name);
        ASSERT_TRUE(n.deviationCents.has_value());
        EXPECT_NEAR(*n.deviationCents, 0, 0.5);
        EXPECT_NEAR(*n.sungCents, n.note.cents, 0.5);
        if (n.onsetMs) {
            EXPECT_NEAR(*n.onsetMs, 0, 5);
        }
        if (n.shapeCorrelation) {
            EXPECT_GT(*n.shapeCorrelation, 0.95);
            ++shapes;
        }
    }
    EXPECT_GE(shapes, 3); // the long glides into ri and pa, the slide into ga
    EXPECT_EQ(s.within, 9);
    EXPECT_EQ(summaryOf(s), "9 of 9 notes within 20 cents");
}

TEST_F(ScoreTest, TheOffsetIsFoundForADetunedSingerWithinTwoSeconds) {
    write(kLine);
    for (double lead : {-0.4, 0.0, 0.73, 1.9}) {
        for (double detune : {-60.0, 30.0}) {
            SCOPED_TRACE(std::to_string(lead) + " s, " + std::to_string(detune) + " cents");
            Score s = score(sing(lead, [&](double, double hz) { return cents(hz, detune); }));
            EXPECT_NEAR(s.offsetSeconds, lead, 0.005);
            for (const NoteScore& n : s.notes) {
                // A recording that starts late misses what came before it.
                bool recorded = n.note.steadyEnd + lead > 0;
                EXPECT_EQ(n.deviationCents.has_value(), recorded) << n.note.name;
                if (recorded) {
                    EXPECT_NEAR(*n.deviationCents, detune, 0.5) << n.note.name;
                }
            }
        }
    }
    // Given, it is taken as it is.
    ScoreOptions given;
    given.offsetSeconds = 0.25;
    Score s = score(sing(0.25, [](double, double hz) { return hz; }), given);
    EXPECT_FALSE(s.offsetFound);
    EXPECT_EQ(s.offsetSeconds, 0.25);
    EXPECT_NEAR(*s.notes[2].deviationCents, 0, 0.5);
}

TEST_F(ScoreTest, AnOctaveAwayCountsAsThePitchWhenFolded) {
    write(kLine);
    std::vector<PitchFrame> low = sing(0, [](double, double hz) { return hz / 2; });
    ScoreOptions unfolded;
    unfolded.foldOctave = false;
    unfolded.offsetSeconds = 0;
    for (const NoteScore& n : score(low).notes) {
        EXPECT_NEAR(*n.deviationCents, 0, 0.5);
    }
    for (const NoteScore& n : score(low, unfolded).notes) {
        EXPECT_NEAR(*n.deviationCents, -1200, 0.5);
        EXPECT_NEAR(*n.sungCents, n.note.cents - 1200, 0.5);
    }
}

TEST_F(ScoreTest, OffNotesAreMarkedAndTheWorstSwaraNamed) {
    write(kLine);
    // ga3 sung 35 cents flat, the fifth note not at all, the last one 60 ms late.
    auto singer = [&](double t, double hz) {
        bool ga = std::fabs(1200 * std::log2(hz / compiler.saHz()) - 386.3) < 1;
        if (t >= 1.28 && t < 1.6) {
            return 0.0;
        }
        return ga ? cents(hz, -35) : hz;
    };
    std::vector<PitchFrame> frames = sing(0, [&](double t, double hz) {
        if (t > 2.1) {
            auto sample = static_cast<std::int64_t>(std::floor((t - 0.06) * kSampleRate));
            hz = contour::pitchAt(contour, sample).value_or(0);
        }
        return singer(t, hz);
    });
    Score s = score(frames);
    ASSERT_EQ(s.notes.size(), 8U);
    std::vector<bool> marked;
    for (const NoteScore& n : s.notes) {
        marked.push_back(outOfTolerance(n, s.toleranceCents));
    }
    EXPECT_EQ(marked, (std::vector<bool>{false, false, true, false, true, true, true, false}));
    EXPECT_FALSE(s.notes[4].deviationCents.has_value()) << "no voiced frame";
    EXPECT_FALSE(s.notes[4].sungCents.has_value());
    EXPECT_NEAR(*s.notes[2].deviationCents, -35, 0.5);
    EXPECT_NEAR(s.notes[7].onsetMs.value_or(0), 60, 10);
    EXPECT_EQ(summaryOf(s), "4 of 8 notes within 20 cents; ga3 sung 35 cents flat on average");

    // A wider tolerance chosen afterwards takes in ga3 and the notes cut short, and names no
    // swara; the note not sung stays out.
    Score wider = s;
    applyTolerance(wider, 40);
    EXPECT_EQ(summaryOf(wider), "7 of 8 notes within 40 cents");
    EXPECT_FALSE(outOfTolerance(wider.notes[2], wider.toleranceCents));
    EXPECT_TRUE(outOfTolerance(wider.notes[4], wider.toleranceCents)) << "nothing sung";
    applyTolerance(wider, 20);
    EXPECT_EQ(summaryOf(wider), summaryOf(s));

    std::ostringstream csv;
    writeScoreCsv(csv, s);
    std::istringstream lines(csv.str());
    std::string line;
    std::getline(lines, line);
    EXPECT_EQ(line, "note,written_cents,sung_cents,deviation_cents,onset_ms,shape_corr");
    std::getline(lines, line);
    EXPECT_EQ(line.substr(0, 12), "sa,0.0,0.0,0");
    for (int k = 0; k < 4; ++k) {
        std::getline(lines, line);
    }
    EXPECT_EQ(line, "pa,702.0,,,,") << "nothing sung, nothing measured";
}

} // namespace
} // namespace melodra::singalong
