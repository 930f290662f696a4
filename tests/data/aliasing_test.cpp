#include "heard.h"
#include "pitches.h"
#include "sounddata.h"
#include "soundfiles.h"

#include <gtest/gtest.h>

namespace melodra::data::test {
namespace {

// Every note the compiler can give each instrument (all tones, sruthis, scales, octaves and the
// extremes of the fine adjustment), played on the waveform its tone band picks, keeps whatever
// folds back above 5512 Hz at least 40 dB below its strongest partial, at every stage.
TEST(SoundDataAliasing, EveryNoteOnItsBandsWaveformFoldsBackNothingAudible) {
    for (const Instrument& in : instruments()) {
        SCOPED_TRACE(in.file);
        Table t = readTable(in.file, in.waveforms);
        ASSERT_TRUE(t.complete);
        std::vector<std::vector<HeardPartials>> heard;
        for (const auto& stages : t.waves) {
            heard.emplace_back();
            for (const auto& row : stages) {
                heard.back().push_back(heardPartials(row));
            }
        }
        int checked = 0;
        for (int tone : in.tones) {
            for (int cents : {-60, 0, 60}) {
                for (Note note : allNotes(in.instru, cents)) {
                    int band = waveformOf(in.instru, tone, note.pitch);
                    for (int stage = 0; stage < t.stages; ++stage) {
                        const HeardPartials& h = heard[band][stage];
                        if (h.strongest == 0.0) {
                            continue;
                        }
                        ++checked;
                        double margin = aliasMarginDb(h, note.pitch / 10.0);
                        ASSERT_GE(margin, 40.0) << "tone " << tone << " pitch " << note.pitch
                                                << " band " << band << " stage " << stage;
                    }
                }
            }
        }
        EXPECT_GT(checked, 1000);
    }
}

// The check itself: a period with a strong 10th harmonic folds back at 600 Hz, not at 500 Hz.
TEST(SoundDataAliasing, FoldingIsFoundWherePartialsPassNyquist) {
    std::vector<int16_t> period(80);
    for (int l = 0; l < 80; ++l) {
        period[l] = int16_t(10000 * std::sin(2 * std::numbers::pi * l / 80) +
                            1000 * std::sin(2 * std::numbers::pi * 10 * l / 80));
    }
    HeardPartials h = heardPartials(period);
    EXPECT_GT(aliasMarginDb(h, 500.0), 40.0);
    EXPECT_NEAR(aliasMarginDb(h, 600.0), 20.0, 1.0);
}

} // namespace
} // namespace melodra::data::test
