#include "play_rig.h"

#include <gtest/gtest.h>

namespace melodra::playback::testing {
namespace {

using Selections = std::vector<std::pair<int, int>>;

// Three bars, compiled as three blocks at 0..12, 13..26 and 27..40, and the closing "-".
const std::string kBars = "sa ri ga ma | pa da ni Sa | Sa ni da pa |";

// The selections made while the play ran, after Play had set up its play text.
Selections playAndWatch(PlayRig& rig, int stopAfterBlocks = -1) {
    rig.control.Play();
    std::size_t from = rig.editor.selections.size() - 1; // the first block's, at the start
    for (int guard = 0; guard < 10000 && rig.view.streamTimer; ++guard) {
        if (stopAfterBlocks >= 0 && rig.control.stream().nextBlock >= stopAfterBlocks) {
            rig.control.Stop();
        }
        rig.audio.advance(20);
        rig.control.streamTick();
    }
    return {rig.editor.selections.begin() + static_cast<std::ptrdiff_t>(from),
            rig.editor.selections.end()};
}

TEST(PlayControl, TheSoundingBlockIsSelectedBlockByBlock) {
    const struct {
        const char* name;
        int selStart, selLength, playFrom, stopCursor, stopAfter;
        Selections blocks;         // selected as each block starts sounding
        // A selection from 14 cuts the first block to {14, 13}, because the block still ends
        // before 27. A play from the cursor leaves the text it played selected, 14 to 41. A
        // stopped play leaves the cursor at the start of the last block shown, 13, unless
        // stopCursor is 1, which returns it to 5.
        std::pair<int, int> after; // where the play leaves the selection
    } cases[] = {
        {"whole text", 5, 0, 0, 0, -1, {{0, 13}, {13, 14}, {27, 14}}, {5, 0}},
        {"a selection", 14, 27, 0, 0, -1, {{14, 13}, {27, 14}}, {14, 27}},
        {"from the cursor", 14, 0, 1, 0, -1, {{14, 13}, {27, 14}}, {14, 27}},
        {"stopped, cursor stays", 5, 0, 0, 0, 2, {{0, 13}, {13, 14}}, {13, 0}},
        {"stopped, cursor back", 5, 0, 0, 1, 2, {{0, 13}, {13, 14}}, {5, 0}},
        {"stopped selection", 14, 27, 0, 0, 1, {{14, 13}}, {14, 27}},
    };
    for (const auto& c : cases) {
        PlayRig rig;
        rig.editor.content = kBars;
        rig.editor.select(c.selStart, c.selLength);
        // The play from the cursor starts with the box off, yet blocks are selected and the box is
        // on afterwards.
        rig.view.showBlock = c.playFrom == 0;
        rig.control.playFrom = c.playFrom;
        rig.control.stopCursor = c.stopCursor;
        Selections seen = playAndWatch(rig, c.stopAfter);
        // Without this stop a short list would send the iterator below past its end. Only the
        // front is compared, as the end of the play adds a selection of its own.
        ASSERT_GE(seen.size(), c.blocks.size()) << c.name;
        EXPECT_EQ(Selections(seen.begin(), seen.begin() + c.blocks.size()), c.blocks) << c.name;
        EXPECT_EQ(std::make_pair(rig.editor.start, rig.editor.length), c.after) << c.name;
        EXPECT_TRUE(rig.view.showBlock) << c.name;
        EXPECT_TRUE(rig.view.controlsEnabled) << c.name;
    }
}

TEST(PlayControl, WithoutShowPlayBlkTheSelectionStaysAlone) {
    PlayRig rig;
    rig.editor.content = kBars;
    rig.editor.select(3, 0);
    rig.view.showBlock = false;
    rig.control.Play();
    rig.runToEnd();
    // The one entry is the test's own select call; the play adds none.
    EXPECT_EQ(rig.editor.selections, (Selections{{3, 0}}));
    // Three bars and the closing block.
    EXPECT_EQ(rig.engine.renders.size(), 4U);
}

TEST(PlayControl, PlayWithAnEmptyEditorOnlyReturnsTheFocus) {
    PlayRig rig;
    rig.control.Play();
    EXPECT_EQ(rig.view.focused, 1);
    EXPECT_TRUE(rig.engine.loads.empty());
    EXPECT_TRUE(rig.view.controlsEnabled);
}

TEST(PlayControl, ButtonsShowWhatCanBeDone) {
    PlayRig rig;
    rig.editor.content = kBars;
    rig.control.Play();
    EXPECT_EQ(rig.view.picture[kPlayButton], "playdisg.bmp");
    EXPECT_FALSE(rig.view.enabled[kPlayButton]);
    EXPECT_EQ(rig.view.picture[kPauseButton], "pause.bmp");
    EXPECT_TRUE(rig.view.enabled[kPauseButton]);
    EXPECT_EQ(rig.view.picture[kStopButton], "stopg.bmp");
    EXPECT_FALSE(rig.view.controlsEnabled);
    EXPECT_TRUE(rig.control.musicPlaying());

    rig.control.Pause();
    EXPECT_EQ(rig.view.picture[kPauseButton], "resume.bmp");
    EXPECT_TRUE(rig.audio.paused);
    EXPECT_TRUE(rig.control.paused());
    std::size_t before = rig.audio.played.size();
    rig.run(500);
    EXPECT_EQ(rig.audio.played.size(), before) << "the timer ticks on, the device is silent";
    rig.control.Pause();
    EXPECT_EQ(rig.view.picture[kPauseButton], "pause.bmp");
    EXPECT_FALSE(rig.audio.paused);
    EXPECT_FALSE(rig.control.paused());

    rig.control.Pause();
    rig.control.Stop();
    EXPECT_FALSE(rig.control.paused()) << "a stop ends the pause";
    EXPECT_EQ(rig.view.picture[kPauseButton], "pausedis.bmp");
    EXPECT_EQ(rig.view.picture[kPlayButton], "playG.bmp");
    EXPECT_TRUE(rig.view.controlsEnabled);
    EXPECT_FALSE(rig.control.musicPlaying());
    rig.control.Play();
    rig.control.Pause();
    EXPECT_EQ(rig.view.picture[kPauseButton], "resume.bmp") << "the first click pauses again";
}

// What an observer of the workspace reads back when a play announces itself.
struct PlayStates : workspace::WorkspaceObserver {
    explicit PlayStates(const PlayControl& control) : control(control) {}
    void workspaceChanged(workspace::Change change) override {
        if (change == workspace::Change::Play) {
            seen.emplace_back(control.musicPlaying(), control.paused());
        }
    }
    const PlayControl& control;
    std::vector<std::pair<bool, bool>> seen; // playing, paused
};

TEST(PlayControl, APlayAnnouncesItsStartPauseResumeAndEnd) {
    for (bool stopped : {false, true}) {
        PlayRig rig;
        rig.editor.content = kBars;
        PlayStates states(rig.control);
        rig.ws.addObserver(states);
        rig.control.Play();
        rig.control.Pause();
        rig.control.Pause();
        if (stopped) {
            rig.control.Stop();
        } else {
            rig.runToEnd();
        }
        EXPECT_EQ(states.seen, (std::vector<std::pair<bool, bool>>{
                                   {true, false}, {true, true}, {true, false}, {false, false}}))
            << (stopped ? "stopped" : "to the end");
    }
}

TEST(PlayControl, SegmentsPlayInTurnAndLoopFromTheSecond) {
    const std::string text = "sa ri {F} ga ma {V} pa da";
    const struct {
        bool loop;
        std::vector<int> instruments; // of the loads, in order
    } cases[] = {
        {false, {0, 3, 0}},
        {true, {0, 3, 0, 3, 0, 3, 0}},
    };
    for (const auto& c : cases) {
        PlayRig rig;
        rig.editor.content = text;
        rig.control.chooseInstrument(2); // Veena
        rig.view.loop = c.loop;
        rig.control.Play();
        EXPECT_TRUE(rig.view.segmentTimer);
        if (c.loop) {
            rig.engine.onRender = [&](int) {
                if (rig.engine.loads.size() == c.instruments.size()) {
                    rig.view.loop = false;
                }
            };
        }
        rig.runSegments();
        std::vector<int> loaded;
        for (const std::string& load : rig.engine.loads) {
            loaded.push_back(load.back() - '0');
        }
        EXPECT_EQ(loaded, c.instruments);
        EXPECT_EQ(rig.instru, 0) << "the instrument of the last segment played stays";
    }
}

// The flute of a last segment stays after the play, but the next play, segmented or not,
// starts with the veena the menu shows.
TEST(PlayControl, TheNextPlayStartsWithTheMenusInstrument) {
    for (const char* next : {"sa ri {F} ga ma", "sa ri ga ma"}) {
        PlayRig rig;
        rig.control.chooseInstrument(2); // Veena
        rig.editor.content = "sa ri {F} ga ma";
        rig.control.Play();
        rig.runSegments();
        ASSERT_EQ(rig.instru, 3) << "the last segment's flute stays";
        rig.engine.loads.clear();
        rig.editor.content = next;
        rig.control.Play();
        rig.runSegments();
        ASSERT_FALSE(rig.engine.loads.empty()) << next;
        EXPECT_EQ(rig.engine.loads.front().back(), '0') << next;
        if (std::string_view(next).find('{') == std::string_view::npos) {
            EXPECT_EQ(rig.pitch.srDiv, 10466) << "the veena's pitches";
        }
    }
}

TEST(PlayControl, ALaterSegmentIsShownWhereItStandsInTheText) {
    const struct {
        std::string text;
        Selections blocks;
    } cases[] = {
        // "sa ri " on the veena, then " ga ma |" and " pa da |" on the flute.
        {"sa ri {F} ga ma | pa da |", {{0, 6}, {9, 8}, {17, 8}}},
        // A third segment is shown from its own start, not the second's.
        {"sa ri {F} ga ma |{V} pa da |", {{0, 6}, {9, 8}, {20, 8}}},
    };
    for (const auto& c : cases) {
        PlayRig rig;
        rig.editor.content = c.text;
        rig.control.chooseInstrument(2);
        rig.control.Play();
        rig.runSegments(20);
        Selections blocks;
        for (const auto& selection : rig.editor.selections) {
            if (selection.second > 0) {
                blocks.push_back(selection);
            }
        }
        EXPECT_EQ(blocks, c.blocks) << c.text;
    }
}

TEST(PlayControl, InstrumentAndOptionMenus) {
    PlayRig rig;
    const struct { int item, instru; } instruments[] = {{0, 3}, {1, 4}, {2, 0}, {3, 1}};
    std::vector<int> srDivs;
    for (const auto& c : instruments) {
        rig.control.chooseInstrument(c.item);
        EXPECT_EQ(rig.instru, c.instru);
        EXPECT_EQ(rig.control.menuInstru, c.instru);
        EXPECT_EQ(rig.view.instrumentChecked, c.item);
        srDivs.push_back(rig.pitch.srDiv);
    }
    // The first two instruments have a quarter of the divisor of the others: 10466 / 4 is 2616.5,
    // cut to 2616.
    EXPECT_EQ(srDivs, (std::vector<int>{2616, 2616, 10466, 10466})) << "two octaves apart";
    rig.control.choosePlayFrom(1);
    EXPECT_EQ(rig.view.playFromChecked, 1);
    rig.control.chooseStopCursor(1);
    EXPECT_EQ(rig.view.stopCursorChecked, 1);
    rig.control.chooseDroneVolume(7);
    EXPECT_EQ(rig.srstr, 7);
    EXPECT_EQ(rig.view.droneChecked, 7);
    rig.editor.select(2, 3);
    // The stop cursor choice is open only while nothing is selected.
    EXPECT_FALSE(rig.control.stopCursorEntriesEnabled());
    rig.editor.select(2, 0);
    EXPECT_TRUE(rig.control.stopCursorEntriesEnabled());
}

} // namespace
} // namespace melodra::playback::testing
