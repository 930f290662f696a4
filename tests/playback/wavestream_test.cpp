#include "melodra/thaalam/manualbeat.h"
#include "play_rig.h"

#include <algorithm>
#include <gtest/gtest.h>

namespace melodra::playback::testing {
namespace {

using Blocks = std::vector<int>;

// A play started as the Play command starts it, on hand-made blocks.
void start(PlayRig& rig) {
    // The button and the controls are disabled before StartPlay, so a start that fails has
    // something to give back, which the failure cases check.
    rig.control.imgdisable(kPlayButton);
    rig.control.disablectrls();
    rig.control.StartPlay();
}

bool playIsOver(PlayRig& rig) {
    return !rig.view.streamTimer && rig.view.controlsEnabled && rig.view.enabled.at(kPlayButton) &&
           !rig.audio.isOpen && rig.control.stream().segmentFinished;
}

TEST(WaveStream, EndWaitsForTheLastBlockToFinishSounding) {
    const struct {
        Blocks samples;
        Blocks heard; // blocks in the order heard
    } cases[] = {
        {{300}, {0}},            // a single block: the first tick meets the end code
        {{300, 0, 200}, {0, 2}}, // a block of no samples is done at once
        {{0, 120}, {1}},         // even the first
        {{200, 5, 300, 40}, {0, 1, 2, 3}},
    };
    for (const auto& c : cases) {
        PlayRig rig;
        rig.setBlocks(c.samples);
        start(rig);
        ASSERT_TRUE(rig.view.streamTimer);
        rig.control.streamTick();
        int total = 0;
        for (int n : c.samples) {
            total += n;
        }
        rig.run(total - 1, 7);
        EXPECT_FALSE(playIsOver(rig)) << "ended before its last sample";
        EXPECT_FALSE(rig.view.controlsEnabled);
        rig.run(60, 7);
        EXPECT_FALSE(playIsOver(rig)) << "closed before the silence behind the last block";
        rig.run(kEndSilenceSamples, 7);
        EXPECT_TRUE(playIsOver(rig));
        ASSERT_GE(rig.audio.played.size(), static_cast<std::size_t>(kEndSilenceSamples));
        EXPECT_TRUE(std::all_of(rig.audio.played.end() - kEndSilenceSamples, rig.audio.played.end(),
                                [](std::int16_t s) { return s == 0; }));
        EXPECT_EQ(PlayRig::blocksIn(rig.heard()), c.heard);
        EXPECT_EQ(static_cast<int>(rig.heard().size()), total) << "no gap, nothing cut";
        EXPECT_TRUE(rig.messages.entries.empty());
    }
}

// After the last block the play sounds the export's ending: the tail rendered with no new
// beat, fading to 0 over its last 220 samples, and then nothing more.
TEST(WaveStream, TheLastBlockIsFollowedByTheFadingEnding) {
    PlayRig rig;
    rig.setBlocks({300, 200});
    rig.engine.endingSamples = 1000;
    start(rig);
    rig.runToEnd(13);
    std::vector<std::int16_t> heard = rig.heard();
    ASSERT_EQ(heard.size(), 300U + 200U + 1000U - 1U) << "the ending's last sample is 0";
    EXPECT_EQ(heard[500], 2000);
    EXPECT_EQ(heard[500 + 779], 2000);
    for (int i = 780; i < 999; ++i) {
        ASSERT_EQ(heard[500 + i], 2000 * (999 - i) / 220) << i;
    }
    EXPECT_EQ(rig.engine.endings, (std::vector<int>{0}));
    EXPECT_EQ(rig.engine.renders.size(), 2U) << "the ending comes once";
    EXPECT_TRUE(playIsOver(rig));
}

TEST(WaveStream, NextBlockIsQueuedWhileTheCurrentOneSounds) {
    PlayRig rig;
    rig.setBlocks({400, 400, 400});
    start(rig);
    EXPECT_EQ(rig.audio.queued.size(), 1U);
    rig.control.streamTick();
    EXPECT_EQ(rig.audio.queued.size(), 2U) << "block 1 waits behind block 0";
    EXPECT_EQ(rig.control.stream().nextBlock, 1) << "block 0 is still the one sounding";
    rig.run(400, 400);
    EXPECT_EQ(rig.control.stream().nextBlock, 2);
    rig.runToEnd(13);
    EXPECT_EQ(PlayRig::blocksIn(rig.heard()), (Blocks{0, 1, 2}));
    EXPECT_EQ(rig.heard().size(), 1200U);
}

TEST(WaveStream, TheSoundingSampleCountsFromTheStartOfTheBlockHeard) {
    PlayRig rig;
    rig.setBlocks({400, 300});
    WaveStream& stream = rig.control.stream();
    EXPECT_EQ(stream.soundingSample(), -1);
    start(rig);
    rig.control.streamTick();
    EXPECT_EQ(stream.soundingSample(), 0);
    // Ten milliseconds later, 110 samples on; never past the block's last sample.
    rig.clock.advance(std::chrono::milliseconds(10));
    EXPECT_EQ(stream.soundingSample(), 110);
    rig.clock.advance(std::chrono::hours(1));
    EXPECT_EQ(stream.soundingSample(), 399);
    rig.run(400, 400);
    ASSERT_EQ(stream.nextBlock, 2);
    std::int64_t second = stream.soundingSample();
    EXPECT_GE(second, 400);
    EXPECT_LT(second, 700);
    // A pause holds it.
    rig.control.Pause();
    rig.clock.advance(std::chrono::hours(1));
    EXPECT_EQ(stream.soundingSample(), second);
    rig.control.Stop();
    EXPECT_EQ(stream.soundingSample(), -1);
}

TEST(WaveStream, StopAfterALongFirstRenderEndsAtTheNextTick) {
    PlayRig rig;
    rig.setBlocks({99000, 99000});
    start(rig);
    rig.control.Stop();
    EXPECT_FALSE(rig.audio.isOpen) << "the device is reset and closed at once";
    rig.control.streamTick();
    EXPECT_FALSE(rig.view.streamTimer);
    EXPECT_EQ(rig.engine.renders.size(), 1U) << "nothing more is rendered";
    EXPECT_TRUE(rig.audio.played.empty());
    EXPECT_TRUE(rig.view.controlsEnabled);
    EXPECT_FALSE(rig.control.musicPlaying());
}

TEST(WaveStream, LoopRestartsAtBlockZeroWithoutAGap) {
    PlayRig rig;
    rig.view.loop = true;
    rig.setBlocks({150, 30, 90});
    start(rig);
    rig.run(270 * 3 + 100, 11);
    EXPECT_TRUE(rig.view.streamTimer) << "a loop goes on until Stop";
    EXPECT_EQ(rig.audio.starved, 0);
    Blocks heard = PlayRig::blocksIn(rig.heard());
    EXPECT_EQ(Blocks(heard.begin(), heard.begin() + 9), (Blocks{0, 1, 2, 0, 1, 2, 0, 1, 2}));
    EXPECT_FALSE(rig.engine.renders[3].restartBeats) << "the beat grid runs on";
    rig.control.Stop();
    rig.control.streamTick();
    EXPECT_FALSE(rig.view.streamTimer);
}

// A practice loop's repeat may change the play data (the count-in left out, the music faster)
// and start the beat clock again; it still follows the pass before without a gap.
TEST(WaveStream, ALoopsRepeatTakesTheDataThePracticeGivesIt) {
    PlayRig rig;
    rig.view.loop = true;
    rig.setBlocks({150, 30, 90});
    int repeats = 0;
    rig.view.onRepeat = [&](compiler::PlayData& data, thaalam::ThaalamSettings&) {
        if (++repeats == 1) {
            // The first block goes: the other two play on, now blocks 0 and 1.
            data.blkDataStart[0] = 3;
            data.blkDataStart[1] = 6;
            data.blkDataStart[2] = 9;
            data.blks = 1;
            rig.engine.samplesOf = {{0, 30}, {1, 90}};
        }
        return repeats == 1;
    };
    start(rig);
    rig.run(270 + 120 * 3 + 50, 11);
    EXPECT_EQ(rig.audio.starved, 0);
    Blocks heard = PlayRig::blocksIn(rig.heard());
    EXPECT_EQ(Blocks(heard.begin(), heard.begin() + 9), (Blocks{0, 1, 2, 0, 1, 0, 1, 0, 1}));
    ASSERT_GE(rig.engine.renders.size(), 7U);
    EXPECT_TRUE(rig.engine.renders[3].restartBeats) << "the first repeat restarts the beats";
    EXPECT_FALSE(rig.engine.renders[5].restartBeats) << "the second runs on";
    rig.control.Stop();
    rig.control.streamTick();
}

TEST(WaveStream, EveryBlockAndEveryTrialTakeThisPlaysDroneVolume) {
    PlayRig rig;
    rig.setBlocks({50, 50, 50});
    rig.srstr = 0;
    start(rig);
    rig.runToEnd();
    rig.srstr = 4; // the menu's volume: the engine weighs it for the instrument
    start(rig);
    rig.runToEnd();
    ASSERT_EQ(rig.engine.renders.size(), 6U);
    for (std::size_t k = 3; k < 6; ++k) {
        EXPECT_EQ(rig.engine.renders[k].srstr, 4) << k;
    }
    rig.view.onPendingEvents = [&] { rig.audio.advance(10); };
    rig.control.playTrial(3, 5233, "sr1e2.wav");
    EXPECT_EQ(rig.engine.renders.back().srstr, 0) << "a trial passes 0 and plays 0";
}

TEST(WaveStream, ATrialStartedWhileAStartIsUnderWayStopsTheSound) {
    PlayRig rig;
    int nested = 0;
    rig.view.onPendingEvents = [&] {
        // The counter lets only the first call start the nested trial. The nested trial may
        // process events too, and without the counter it could start another one inside itself.
        if (nested++ == 0) {
            rig.control.playTrial(0, 1308, "sr5.wav"); // the other trial button, clicked now
        }
        rig.audio.advance(10);
    };
    rig.control.playTrial(3, 5233, "sr1e2.wav");
    EXPECT_EQ(rig.engine.loads.size(), 1U) << "the second trial loads nothing";
    EXPECT_FALSE(rig.audio.isOpen);
    EXPECT_TRUE(rig.audio.played.empty()) << "the first note was cut off";
    // Were the flag left set, the trial started further down would be taken for another nested one
    // and load nothing.
    EXPECT_FALSE(rig.control.stream().startBusy);
    rig.view.onPendingEvents = [&] { rig.audio.advance(10); };
    rig.control.playTrial(3, 5233, "sr1e2.wav");
    EXPECT_EQ(rig.engine.loads.size(), 2U) << "a later trial plays again";
    EXPECT_EQ(rig.audio.played.size(), 100U);
}

TEST(WaveStream, AMissingDroneFilePlaysWithoutDrone) {
    PlayRig rig;
    rig.setBlocks({50, 50});
    rig.control.stream().InitPlay(rig.data.blks, 3, 10, true, "nosuch.wav");
    rig.runToEnd();
    EXPECT_EQ(
        rig.messages.texts(),
        (std::vector<std::string>{"Unable to open nosuch.wav: Music will play without sruthi"}));
    // The flute's table is loaded in both places and the missing file in neither, so the play can
    // go on with a drone strength of 0.
    EXPECT_EQ(rig.engine.loads.at(0), "flm16.tbn|flm16.tbn|3");
    ASSERT_EQ(rig.engine.renders.size(), 2U);
    for (const auto& render : rig.engine.renders) {
        EXPECT_EQ(render.srstr, 0);
    }
    EXPECT_FALSE(rig.view.droneMenuEnabled);
    // The drone menu stays disabled after the play has ended; opening the instrument menu is what
    // enables it again.
    rig.control.instrumentMenuOpened();
    EXPECT_TRUE(rig.view.droneMenuEnabled);
}

TEST(WaveStream, StartFailuresShowTheirMessageAndLeaveTheWindowUsable) {
    const struct {
        int openCode;
        std::int32_t loadCode;
        int instru;
        int firstBlock; // its samples, or the renderer's failure
        std::string text;
        std::optional<std::string> title;
    } cases[] = {
        {kDeviceAllocated, 0, 3, 50, "Sound Device already in use: release and retry",
         std::nullopt},
        {kDeviceError, 0, 3, 50, "Sound Device error", std::nullopt},
        {0, -30, 3, 50, "Error in rdtblsrbin() -30", "INITPLBIN"},
        {0, 0, 7, 50, "Invalid Instrument Num 7", "INITPLBN"},
        {0, 0, 3, -20, "playbytes -40", std::nullopt},
    };
    for (const auto& c : cases) {
        PlayRig rig;
        rig.setBlocks({c.firstBlock});
        rig.audio.openCode = c.openCode;
        rig.engine.loadCode = c.loadCode;
        rig.instru = c.instru;
        start(rig);
        ASSERT_EQ(rig.messages.entries.size(), 1U) << c.text;
        EXPECT_EQ(rig.messages.entries[0].text, c.text);
        EXPECT_EQ(rig.messages.entries[0].title, c.title);
        EXPECT_FALSE(rig.view.streamTimer);
        EXPECT_TRUE(rig.view.controlsEnabled);
        EXPECT_TRUE(rig.view.enabled.at(kPlayButton));
        EXPECT_FALSE(rig.control.musicPlaying());
        EXPECT_FALSE(rig.pointer.busy);
    }
}

// Said once; Play works again once the sound is back.
TEST(WaveStream, ADeviceLostDuringAPlayIsReportedAndEndsItAsStopDoes) {
    PlayRig rig;
    rig.setBlocks({100, 100, 100});
    start(rig);
    rig.run(150, 10);
    rig.audio.isLost = true;
    rig.control.streamTick();
    rig.control.streamTick();
    EXPECT_TRUE(playIsOver(rig));
    EXPECT_TRUE(rig.control.stream().stopRequested);
    EXPECT_EQ(rig.messages.texts(),
              std::vector<std::string>{"Sound Device lost while playing: the music has stopped"});
    EXPECT_EQ(rig.audio.closes, 1);

    rig.audio.isLost = false;
    rig.audio.played.clear();
    start(rig);
    rig.runToEnd();
    EXPECT_EQ(rig.heard().size(), 300U);
    EXPECT_EQ(rig.messages.entries.size(), 1U);
}

TEST(WaveStream, ManualStrokesGoOutWithTheirBlockAndEndWhenItHasSounded) {
    PlayRig rig;
    rig.thaalam.thaalamType = thaalam::ThaalamType::Manual;
    rig.setBlocks({100, 100, 100});
    rig.data.tdata[3] = thaalam::kManualBeatMarker; // block 1 begins with a "+"
    rig.data.tdata[4] = compiler::kRestHead;
    start(rig);
    rig.control.streamTick();
    thaalam::StrokeMessages stroke = thaalam::strokeMessages(rig.thaalam);
    EXPECT_EQ(rig.midi.messages, (std::vector<std::uint32_t>{stroke.programChange, stroke.noteOn}))
        << "sent before block 1 is handed over";
    EXPECT_EQ(rig.midi.log.back(), "mix 100 after 2") << "the stroke is mixed into block 1";
    rig.run(150, 10);
    EXPECT_EQ(rig.midi.messages.size(), 2U) << "block 1 is still sounding";
    rig.run(60, 10);
    EXPECT_EQ(rig.midi.messages.back(), stroke.noteOff);
    rig.runToEnd();
    EXPECT_EQ(rig.midi.log.front(), "open");
    EXPECT_EQ(rig.midi.log[1], "volume 4294967295");
    EXPECT_EQ(rig.midi.log[rig.midi.log.size() - 2], "volume 305402420") << "given back";
    EXPECT_EQ(rig.midi.log.back(), "close");
}

TEST(WaveStream, WithoutAMidiOutputAManualPlayGoesOnWithoutStrokes) {
    PlayRig rig;
    rig.midi.opens = false;
    rig.thaalam.thaalamType = thaalam::ThaalamType::Manual;
    rig.setBlocks({100, 100});
    rig.data.tdata[3] = thaalam::kManualBeatMarker;
    start(rig);
    rig.runToEnd();
    EXPECT_TRUE(rig.midi.messages.empty());
    EXPECT_EQ(PlayRig::blocksIn(rig.heard()), (Blocks{0, 1}));
    ASSERT_EQ(rig.messages.texts(),
              (std::vector<std::string>{"Manual thaalam strokes cannot sound: no MIDI output is "
                                        "available.\r\nThe music plays without them."}));
    // The second play uses the same control, which has to remember that the warning was shown.
    start(rig);
    rig.runToEnd();
    EXPECT_EQ(rig.messages.entries.size(), 1U) << "said once a run";
}

} // namespace
} // namespace melodra::playback::testing
