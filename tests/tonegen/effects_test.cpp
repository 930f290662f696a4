#include "fixtures.h"

#include <algorithm>
#include <fcntl.h>
#include <fstream>
#include <gtest/gtest.h>
#include <sys/stat.h>

namespace tonegen::testing {
namespace {

int constant(int, int) {
    return 1000;
}

class Effects : public ::testing::Test {
  protected:
    void load(const std::vector<int16_t>& drone, int (*value)(int, int) = constant) {
        ASSERT_EQ(fixture.load(tableBytes(5, constantWaveforms(5, 8, value)), drone, kPureFlute),
                  TONEGEN_OK);
    }

    // A drone with one sample of 2000 at its start: with weight 10 the rest gives an impulse.
    void loadImpulse() {
        std::vector<int16_t> drone(1000, 0);
        drone[0] = 2000;
        load(drone);
        // At weight 10 a drone sample comes out halved, so the 2000 is heard as 1000 before the
        // echo.
        render.srstr = 10;
    }

    // Takes the beat count from the pattern's present size, so a test with its own pattern sets it
    // first. Calling this again also puts back a beatFile path that a test has replaced.
    void beatsOn() {
        render.beatFile = fixture.write("beats.wav", beatFileBytes());
        render.activeBeatCount = static_cast<int32_t>(render.pattern.size());
    }

    // Copies the first samples only, because out is larger than most renders and may still hold
    // older output beyond them. The count must not exceed out.size().
    std::vector<int16_t> rendered(int32_t samples) const {
        return std::vector<int16_t>(render.out.begin(), render.out.begin() + samples);
    }

    Fixture fixture;
    Render render{fixture};
};

TEST_F(Effects, EachTapReachesItsMultipleOfTheDelay) {
    loadImpulse();
    for (int16_t delay : {int16_t{100}, int16_t{3}}) {
        for (int tap = 0; tap < 4; ++tap) {
            // Puts the drone back on its impulse and drops the echoes of the previous render.
            // Without the two resets the impulse would move and old echoes would be added.
            srcnt = 0;
            std::fill(tailbuf, tailbuf + TONEGEN_TAIL_SAMPLES, int16_t{0});
            render.delays = {delay, delay, delay, delay};
            render.strengths = {0.0f, 0.0f, 0.0f, 0.0f};
            render.strengths[tap] = 0.5f;
            render.restart = 1; // every render 999 samples long
            // 145 ticks are 145 x 11025 / 1600 = 999.14, cut to 999 samples. That is one less than
            // the drone's 1000, so its impulse is heard once.
            ASSERT_EQ(render({150, 145, 149}), 999);
            // The tap reads finished output, so the impulse echoes on, halved each time.
            std::vector<int16_t> expected(999, 0);
            int reach = delay * (tap + 1);
            // The tap keeps 1 - 0.5 of the dry 1000, which leaves 500. With delay 100 and tap 3
            // the reach is 400, giving 500 at 0, 250 at 400 and 125 at 800.
            int16_t echo = 500;
            for (int at = 0; at < 999; at += reach, echo = static_cast<int16_t>(echo / 2)) {
                expected[at] = echo;
            }
            EXPECT_EQ(rendered(999), expected) << delay << " " << tap;
        }
    }
}

TEST_F(Effects, BatchedAndSampleBySampleRendersAgree) {
    std::vector<int16_t> drone(1000);
    for (int i = 0; i < 1000; ++i) {
        drone[i] = static_cast<int16_t>((i * 37) % 2001 - 1000);
    }
    ASSERT_EQ(fixture.load(tableBytes(5, rampWaveforms(5, 80)), drone, kPureFlute), TONEGEN_OK);
    beatsOn();
    render.samplesPerAksharam = 1234.5f;
    render.srstr = 7;
    render.delays = {100, 120, 90, 300};
    render.strengths = {0.3f, 0.45f, 0.2f, 0.6f};
    std::vector<int32_t> block = {153, 705, 2616, 300, 50, 3920, 200, 80, 2900, 400, 149};
    std::vector<std::vector<int16_t>> renders;
    for (int32_t debugLevel : {0, 3}) {
        srcnt = 0;
        std::fill(tailbuf, tailbuf + TONEGEN_TAIL_SAMPLES, int16_t{0});
        render.restart = 1;
        render.debugLevel = debugLevel;
        int32_t samples = render(block);
        // The segments end on the tick clock: the phrase lasts its 1030 ticks.
        ASSERT_EQ(samples, 11025 * 1030 / 1600);
        renders.push_back(rendered(samples));
    }
    EXPECT_FALSE(fixture.messages.empty());
    EXPECT_EQ(renders[0], renders[1]);
}

// The echo written out directly over the whole output so far: tap t reads (t + 1) x delay
// samples back, from the finished output of this block or of the blocks before it (silence
// before the first).
std::vector<int16_t> echoedDirectly(const std::vector<int16_t>& dry,
                                    const std::vector<int16_t>& past, int16_t delay,
                                    const std::vector<float>& strengths) {
    std::vector<int16_t> out;
    for (size_t n = 0; n < dry.size(); ++n) {
        // The taps work in sequence on y, and each result is cut to a whole number before the next
        // tap uses it. Changing their order or rounding once at the end would give other samples.
        float y = dry[n];
        for (size_t tap = 0; tap < strengths.size(); ++tap) {
            float g = strengths[tap];
            // The delay must be above 0: then back stays below n and out[back] has already been
            // stored. With delay 100, n 50 and tap 0, back is -50, the fiftieth sample from the
            // end of past.
            int64_t back = static_cast<int64_t>(n) - delay * static_cast<int64_t>(tap + 1);
            if (back < 0) {
                int64_t at = static_cast<int64_t>(past.size()) + back;
                float source = at >= 0 ? past[at] : 0.0f;
                y = static_cast<float>(static_cast<int32_t>((1.0f - g) * y + g * source));
            } else {
                // Within the block the echo part is cut to a whole number before the sum, while
                // the branch above cuts only the sum. For g 0.3 and a source of 5 that is 1 here
                // against 1.5 there, so the branches can't be merged.
                float source = static_cast<float>(static_cast<int32_t>(g * out[back]));
                y = static_cast<float>(static_cast<int32_t>((1.0f - g) * y + source));
            }
        }
        out.push_back(static_cast<int16_t>(y));
    }
    return out;
}

TEST_F(Effects, EachTapReachesItsOwnDistanceIntoThePreviousBlock) {
    std::vector<int16_t> drone(1000);
    for (int i = 0; i < 1000; ++i) {
        drone[i] = static_cast<int16_t>((i * 37) % 2001 - 1000);
    }
    load(drone);
    render.srstr = 10;
    render.delays = {100, 100, 100, 100};
    render.strengths = {0.5f, 0.4f, 0.3f, 0.2f};
    render.restart = 1;
    std::vector<int16_t> past;
    // A block shorter than the taps' reach, one longer, and one more after it.
    for (int32_t ticks : {40, 160, 50}) {
        // 40 ticks give 275 samples, less than the fourth tap's 400. At the start of the second
        // block that tap therefore reaches 125 samples before the first output and must find
        // silence.
        int32_t samples = render({150, ticks, 149});
        ASSERT_GT(samples, 0);
        render.restart = 0;
        std::vector<int16_t> dry;
        for (int32_t n = 0; n < samples; ++n) {
            // The drone repeats after 1000 samples and runs on across calls, so past.size() + n is
            // its position. The division by 2 is the effect of weight 10.
            dry.push_back(static_cast<int16_t>(drone[(past.size() + n) % 1000] / 2));
        }
        EXPECT_EQ(rendered(samples), echoedDirectly(dry, past, 100, render.strengths)) << ticks;
        std::vector<int16_t> block = rendered(samples);
        past.insert(past.end(), block.begin(), block.end());
    }
}

// The first render fills the tail with a loud ramp. The second has no drone and gives the fourth
// tap full strength, so its output is a pure copy from 4 x 4410 = 17640 samples back. Neighbouring
// ramp samples differ, so a distance wrong by one sample fails.
TEST_F(Effects, TailHoldsFourTapsOfTheLongestDelay) {
    std::vector<int16_t> drone(1000);
    for (int i = 0; i < 1000; ++i) {
        drone[i] = static_cast<int16_t>(30 * i - 15000);
    }
    load(drone);
    render.setCapacity(30000);
    render.srstr = 10;
    render.delays = {4410, 4410, 4410, 4410};
    render.strengths = {0.0f, 0.0f, 0.0f, 0.0f};
    ASSERT_EQ(render({150, 3200, 149}), 22050);
    std::vector<int16_t> first = rendered(22050);

    render.srstr = 0;
    render.strengths = {0.0f, 0.0f, 0.0f, 1.0f};
    ASSERT_EQ(render({150, 3200, 149}), 22050);
    for (int i = 0; i < 17640; ++i) {
        ASSERT_EQ(render.out[i], first[22050 - 17640 + i]) << i;
    }
    // From here on the tap no longer reaches the previous block and reads this block's own output.
    EXPECT_EQ(render.out[17640], render.out[0]);
}

TEST_F(Effects, BeatsFollowTheGridAndPatternAcrossCalls) {
    load(std::vector<int16_t>(600, 0));
    beatsOn();
    render.restart = 1;
    render.setCapacity(112896);
    ASSERT_EQ(render({150, 16384, 149}), 112896);
    std::vector<int16_t> expected(112896, 0);
    for (int beat = 0; beat < 8; ++beat) {
        bool clap = render.pattern[beat] == 1;
        int length = clap ? 1300 : 200;
        for (int k = 0; k < length; ++k) {
            int left = length - k; // each sound fades over its last 22 samples
            expected[14112 * beat + k] =
                static_cast<int16_t>((clap ? 600 : 400) * std::min(left, 23) / 23);
        }
    }
    EXPECT_EQ(rendered(112896), expected);
    EXPECT_EQ(curaksh, 0);
    EXPECT_EQ(absampos, 112896);
    EXPECT_EQ(ltalpt, 112896.0);

    render.restart = 0;
    ASSERT_EQ(render({150, 1600, 149}), 11025);
    EXPECT_EQ(render.out[0], 600);
    EXPECT_EQ(render.out[1277], 600);
    EXPECT_EQ(render.out[1299], 600 / 23);
    EXPECT_EQ(render.out[1300], 0);
    EXPECT_EQ(curaksh, 1);
}

// Over 20 minutes the beat grid stays on the notes' own clock: at tempo 33 a note of 528 ticks
// lasts 3638.25 samples, and nadai 1 and 5 put a beat on every first and every fifth note.
TEST_F(Effects, BeatsStayOnTheNotesThroughTwentyMinutes) {
    load(std::vector<int16_t>(600, 0));
    beatsOn();
    const struct {
        int32_t ticks;
        int32_t nadai;
        int32_t perBlock; // notes of a block, which fit into the buffer
    } cases[] = {{528, 1, 20}, {720, 5, 10}};
    for (auto c : cases) {
        render.samplesPerAksharam = static_cast<float>(c.ticks * c.nadai * 11025.0 / 1600.0);
        render.restart = 1;
        std::vector<int32_t> block;
        for (int32_t k = 0; k < c.perBlock; ++k) {
            block.insert(block.end(), {150, c.ticks});
        }
        block.push_back(149);
        int64_t notes = 0;
        do {
            ASSERT_GT(render(block), 0);
            render.restart = 0;
            notes += c.perBlock;
        } while (abstick < int64_t{1600} * 60 * 20);
        EXPECT_EQ(abstick, notes * c.ticks);
        EXPECT_EQ(static_cast<int64_t>(ltalpt), abstick * 11025 / 1600)
            << "the next beat falls on the next note, tempo at " << c.ticks << " ticks";
    }
}

TEST_F(Effects, BeatSumsAreClamped) {
    struct Case {
        int melody;
        int volume;
        int16_t sample;
    };
    // The beat adds 600 or, with a negative volume, takes 600 away. 32166 + 600 = 32766 just fits,
    // while 32767 is brought down to 32766. On the other side -32767 passes and -32768 becomes
    // -32767, so the limits are not the full 16-bit range.
    for (Case c : {Case{32166, 6, 32766}, Case{32167, 6, 32766}, Case{32500, 6, 32766},
                   Case{-32167, -6, -32767}, Case{-32168, -6, -32767}, Case{0, 6, 600}}) {
        // Static because load takes a plain function pointer, to which a lambda with captures does
        // not convert. It must be set before load, which calls the lambda while building the
        // table.
        static int value;
        value = c.melody;
        load(std::vector<int16_t>(600, 0), [](int, int) { return value; });
        beatsOn();
        render.restart = 1;
        render.volumes[1] = c.volume;
        ASSERT_EQ(render({151, 0, 2616, 16, 149}), 110);
        EXPECT_EQ(render.out[0], c.sample) << c.melody;
        EXPECT_EQ(render.out[54], c.sample) << c.melody << " (the phrase's fade starts after it)";
    }
}

TEST_F(Effects, ClampIsReportedAtDebugLevelTwo) {
    static int value = 32167;
    load(std::vector<int16_t>(600, 0), [](int, int) { return value; });
    beatsOn();
    render.restart = 1;
    render.debugLevel = 2;
    ASSERT_EQ(render({151, 0, 2616, 16, 149}), 110);
    // Before the phrase's fade over its last 55 samples the melody is 32167.
    int clamps = static_cast<int>(
        std::count(fixture.messages.begin(), fixture.messages.end(),
                   std::pair<std::string, std::string>("sampdata 32167 , taldata 600", "")));
    // The block has 110 samples and the last 55 fade, so 55 are left with the full melody value,
    // and each of them sums to 32767.
    EXPECT_EQ(clamps, 55);
    EXPECT_EQ(fixture.messages.front(), (std::pair<std::string, std::string>(
                                            "j 1, progtallen[j] 1300", "Progressive lengths")));
}

TEST_F(Effects, MissingBeatFileSilencesBeatsWhileTheGridRunsOn) {
    load(std::vector<int16_t>(600, 0));
    beatsOn();
    render.beatFile = fixture.path("missing.wav");
    render.restart = 1;
    ASSERT_EQ(render({150, 1600, 149}), 11025);
    EXPECT_TRUE(std::all_of(render.out.begin(), render.out.begin() + 11025,
                            [](int16_t s) { return s == 0; }));
    EXPECT_TRUE(fixture.messages.empty());
    EXPECT_EQ(curaksh, 1);
    EXPECT_EQ(ltalpt, 14112.0);

    beatsOn();
    render.restart = 0;
    ASSERT_EQ(render({150, 1600, 149}), 11025);
    EXPECT_EQ(render.out[3086], 0);
    EXPECT_EQ(render.out[3087], 400);
    EXPECT_EQ(render.out[3264], 400);
    EXPECT_EQ(render.out[3286], 400 / 23);
    EXPECT_EQ(render.out[3287], 0);
}

// A bar line 5 samples before a block's end: the stroke sounds on into the next block, whole,
// and fades over its last 22 samples. A restart of the grid stops a sound still sounding.
// Within a play the beat file is looked at when the beat clock restarts: the blocks after it
// sound what that look found, and a new play or a restart looks again.
TEST_F(Effects, TheBeatFileIsLookedAtOnlyWhenABeatClockRestarts) {
    load(std::vector<int16_t>(600, 0));
    beatsOn();
    render.restart = 1;
    ASSERT_EQ(render({150, 1600, 149}), 11025);
    EXPECT_EQ(render.out[0], 1000 / 10 * 6);
    ASSERT_TRUE(std::filesystem::remove(render.beatFile));
    render.restart = 0;
    ASSERT_EQ(render({150, 1600, 149}), 11025);
    EXPECT_EQ(render.out[3087], 2000 / 10 * 2) << "the second beat, from the sounds read before";
    EXPECT_EQ(render.beatBuffer[1300], 2000);

    render.restart = 1;
    ASSERT_EQ(render({150, 1600, 149}), 11025);
    EXPECT_EQ(render.out[0], 0) << "a restart finds the file gone";

    fixture.write("beats.wav", beatFileBytes());
    render.restart = 0;
    ASSERT_EQ(render({150, 1600, 149}), 11025);
    EXPECT_EQ(render.out[3087], 0) << "nor is it looked for again before the next restart";
    load(std::vector<int16_t>(600, 0));
    ASSERT_EQ(render({150, 1600, 149}), 11025);
    EXPECT_EQ(render.out[3087 + 14112 - 11025], 2000 / 10 * 2) << "a new play finds it again";
}

TEST_F(Effects, BeatSoundGoesOnIntoTheNextBlock) {
    load(std::vector<int16_t>(600, 0));
    std::vector<int16_t> stroke(3000);
    for (int k = 0; k < 3000; ++k) {
        stroke[k] = static_cast<int16_t>(10 * (3000 - k));
    }
    render.beatFile = fixture.write("stroke.wav", waveBytes(stroke));
    render.pattern = {1};
    render.activeBeatCount = 1;
    // With a beat every 11020 samples, the second one starts at 11020 and has 5 samples in the
    // first block and 1295 in the next.
    render.samplesPerAksharam = 11020.0f;
    render.restart = 1;
    ASSERT_EQ(render({150, 1600, 149}), 11025);
    std::vector<int16_t> heard = rendered(11025);
    render.restart = 0;
    ASSERT_EQ(render({150, 1600, 149}), 11025);
    std::vector<int16_t> next = rendered(11025);
    heard.insert(heard.end(), next.begin(), next.end());
    for (int k = 0; k < 1300; ++k) {
        int left = 1300 - k;
        // The stroke falls by 10 a sample, so each position has its own value, and a gap or a
        // repeat at the block border would be noticed. The sound is cut to the 1300 samples set in
        // lengths, although the file holds 3000.
        ASSERT_EQ(heard[11020 + k], (3000 - k) * 6 * std::min(left, 23) / 23) << k;
    }
    EXPECT_EQ(heard[11020 + 1300], 0);
    EXPECT_EQ(heard[11020 + 11020], 3000 * 6) << "the next beat";

    render.restart = 1;
    ASSERT_EQ(render({150, 1600, 149}), 11025);
    ASSERT_EQ(talPos, 5);
    ASSERT_EQ(render({150, 16, 149}), 110);
    // Going on with the old stroke would give its sample 5, which is 2995 x 6 = 17970 instead of
    // 18000.
    EXPECT_EQ(render.out[0], 3000 * 6) << "a restart begins a new beat, not the sounding one";
    render.samplesPerAksharam = 1000.0f;
    render.restart = 1;
    ASSERT_EQ(render({150, 16, 149}), 110);
    EXPECT_EQ(talendpt, 1300);
    render.restart = 0;
    // Without beats the sound's end and position stay as they were, while absampos still moves on
    // from 110 to 220. Only the restart below clears them.
    render.activeBeatCount = 0;
    ASSERT_EQ(render({150, 16, 149}), 110);
    EXPECT_EQ(render.out[0], 0) << "nothing sounds in a call without beats";
    EXPECT_EQ(talendpt, 1300);
    EXPECT_EQ(talPos, 110);
    EXPECT_EQ(absampos, 220);
    render.restart = 1;
    ASSERT_EQ(render({150, 16, 149}), 110);
    EXPECT_EQ(talendpt, 0);
    EXPECT_EQ(talPos, 0);
    EXPECT_EQ(curTalSound, 0);
}

TEST_F(Effects, BeatCopyStopsAtTheBufferEnd) {
    load(std::vector<int16_t>(600, 0));
    render.pattern = {2};
    beatsOn();
    render.lengths = {0, 4000, 4000, 100};
    // The 16 extra words lie beyond the size the renderer is told to expect, and a copy that ran
    // too far would overwrite their mark.
    render.beatBuffer.assign(TONEGEN_BEAT_BUF_BYTES / 2 + 16, 0x5555);
    render.restart = 1;
    ASSERT_EQ(render({150, 1600, 149}), 11025);
    EXPECT_TRUE(std::all_of(render.beatBuffer.end() - 16, render.beatBuffer.end(),
                            [](int16_t s) { return s == 0x5555; }));
    // Sound 1 takes the first 4000 places, so only 1000 of the 4000 samples asked for sound 2 fit
    // behind it. It is still at 400 on its last stored sample, as the fade counts from the length
    // asked for, not from the cut.
    EXPECT_EQ(render.beatBuffer[4999], 2000);
    EXPECT_EQ(render.out[999], 400);
    EXPECT_EQ(render.out[1000], 0);
}

TEST_F(Effects, PatternElementsOutsideTheSoundsAreSilent) {
    load(std::vector<int16_t>(600, 0));
    // With soundCount 2 only 1 and 2 name a sound. Element 3 is silent too, although the offset
    // and length arrays have an entry for it.
    render.pattern = {3, 7, 0, -4};
    beatsOn();
    render.samplesPerAksharam = 1000.0f;
    render.restart = 1;
    ASSERT_EQ(render({150, 1600, 149}), 11025);
    EXPECT_TRUE(std::all_of(render.out.begin(), render.out.begin() + 11025,
                            [](int16_t s) { return s == 0; }));
    // Beats fall at 0, 1000 and so on up to 11000, which makes 12; silent elements move the
    // pattern on like the others.
    EXPECT_EQ(curaksh, 12 % 4);
    EXPECT_EQ(curTalSound, 0);
}

// A beat file last written an hour ago, as the program folder's is: its sounds are kept from
// call to call, and still every call fills the caller's buffer and follows a change of the file,
// of the offsets or of the lengths.
TEST_F(Effects, KeptBeatSoundsFollowTheFileAndTheSoundsAskedFor) {
    load(std::vector<int16_t>(600, 0));
    render.pattern = {1};
    beatsOn();
    // Worked out once, so that both calls of age set the very same times on the file.
    const timespec anHourAgo[2] = {{::time(nullptr) - 3600, 0}, {::time(nullptr) - 3600, 0}};
    auto age = [&] { ASSERT_EQ(::utimensat(AT_FDCWD, render.beatFile.c_str(), anHourAgo, 0), 0); };
    age();
    auto firstSample = [&] {
        // Marks the caller's buffer before each render. Kept sounds that were not copied into it
        // again would leave the mark in place.
        render.beatBuffer.assign(TONEGEN_BEAT_BUF_BYTES / 2, 0x5555);
        render.restart = 1;
        EXPECT_EQ(render({150, 16, 149}), 110);
        return render.out[0];
    };
    EXPECT_EQ(firstSample(), 1000 / 10 * 6);
    EXPECT_EQ(firstSample(), 1000 / 10 * 6);
    EXPECT_EQ(render.beatBuffer[0], 1000);
    EXPECT_EQ(render.beatBuffer[1299], 1000);
    EXPECT_EQ(render.beatBuffer[1300], 2000);
    EXPECT_EQ(render.beatBuffer[1500], 0x5555);

    std::vector<uint8_t> bytes = beatFileBytes();
    bytes[44] = 0x10;
    bytes[45] = 0x27; // 10000
    {
        // Opening with in as well keeps the file from being emptied, so it is rewritten in place
        // at the same size. After age its modification time matches too, but its status change
        // time, which utimensat can't set back, has moved on.
        std::ofstream rewritten(render.beatFile, std::ios::binary | std::ios::in);
        rewritten.write(reinterpret_cast<const char*>(bytes.data()),
                        static_cast<std::streamsize>(bytes.size()));
    }
    age();
    EXPECT_EQ(firstSample(), 10000 / 10 * 6) << "the same size and times, but written again";

    render.offsets[1] = 6044;
    EXPECT_EQ(firstSample(), 2000 / 10 * 6);
    render.lengths[1] = 10;
    // With 10 samples left the first one is already in the fade: 1200 x 10 / 23 = 521.
    EXPECT_EQ(firstSample(), 2000 / 10 * 6 * 10 / 23) << "a stroke of 10 samples fades at once";
    EXPECT_EQ(render.beatBuffer[10], 2000) << "the second sound now starts at 10";
}

} // namespace
// A FIFO as the beat file held the renderer for ever in its open: now the block renders
// without beats, as with a missing file.
TEST_F(Effects, AFifoAsTheBeatFileSoundsNoBeatsWithoutWaiting) {
    load(std::vector<int16_t>(600, 0), [](int, int) { return 0; });
    beatsOn();
    render.beatFile = fixture.path("fifo.wav");
    ASSERT_EQ(::mkfifo(render.beatFile.c_str(), 0600), 0);
    render.restart = 1;
    ASSERT_EQ(render({151, 0, 2616, 16, 149}), 110);
    EXPECT_EQ(render.out[0], 0);
}

} // namespace tonegen::testing
