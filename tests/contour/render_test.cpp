// The contour against what the synthesizer library really plays: fixtures compiled from
// notation text, rendered by libtonegen.so as Save Wav renders them.
#include "melodra/common/samplerate.h"
#include "melodra/contour/contourcompile.h"
#include "melodra/wavexport/ending.h"
#include "melodra/wavexport/libraryengine.h"
#include "melodra/wavexport/wrtwav2.h"
#include "melodra/workspace/headless.h"
#include "support/library_render.h"
#include "support/pitchestimate.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <set>
#include <sstream>

namespace melodra::contour {
namespace {

// The play data as records, so that a test can change one and build the data again.
struct Note {
    int hz10 = 0;
    int steady = 0;
    int glide = 0; // into the next note; unused for the last
};
struct Record {
    bool rest = false;
    int ticks = 0; // of a rest
    int tone = 0;
    std::vector<Note> notes;
};
struct Block {
    int marker = 0; // 146 or 147 in front of the block, or 0
    std::vector<Record> records;
};

std::vector<Block> recordsOf(const compiler::PlayData& data) {
    std::vector<Block> blocks;
    for (int b = 0; b <= data.blks; ++b) {
        Block block;
        for (int pos = data.blkDataStart[static_cast<std::size_t>(b)];;) {
            int code = data.tdata[static_cast<std::size_t>(pos++)];
            if (code == compiler::kBlockEnd || code == compiler::kDataEnd) {
                break;
            }
            if (code == compiler::kPlusMark || code == compiler::kDollarMark) {
                block.marker = code;
            } else if (code == compiler::kRestHead) {
                block.records.push_back({true, data.tdata[static_cast<std::size_t>(pos++)], 0, {}});
            } else if (code > compiler::kRestHead) {
                Record phrase;
                phrase.tone = data.tdata[static_cast<std::size_t>(pos++)];
                for (int i = 0; i < code - compiler::kRestHead; ++i) {
                    Note note;
                    note.hz10 = data.tdata[static_cast<std::size_t>(pos++)];
                    note.steady = data.tdata[static_cast<std::size_t>(pos++)];
                    if (i + 1 < code - compiler::kRestHead) {
                        note.glide = data.tdata[static_cast<std::size_t>(pos++)];
                    }
                    phrase.notes.push_back(note);
                }
                block.records.push_back(phrase);
            }
        }
        blocks.push_back(block);
    }
    return blocks;
}

compiler::PlayData playDataOf(const std::vector<Block>& blocks) {
    compiler::PlayData data;
    int at = 0;
    auto put = [&](int value) { data.tdata[static_cast<std::size_t>(at++)] = value; };
    for (std::size_t b = 0; b < blocks.size(); ++b) {
        data.blkDataStart[b] = at;
        if (blocks[b].marker != 0) {
            put(blocks[b].marker);
        }
        for (const Record& r : blocks[b].records) {
            if (r.rest) {
                put(compiler::kRestHead);
                put(r.ticks);
                continue;
            }
            put(compiler::kRestHead + static_cast<int>(r.notes.size()));
            put(r.tone);
            for (std::size_t i = 0; i < r.notes.size(); ++i) {
                put(r.notes[i].hz10);
                put(r.notes[i].steady);
                if (i + 1 < r.notes.size()) {
                    put(r.notes[i].glide);
                }
            }
        }
        put(compiler::kBlockEnd);
    }
    put(compiler::kDataEnd);
    data.dataLen = at;
    data.blks = static_cast<int>(blocks.size()) - 1;
    return data;
}

// A pitch step that moves the oscillator half a wave period further at once: the sound
// changes from the first sample that it reaches.
constexpr int kJump = kSampleRate * 10 / 2;

int samplesOf(int ticks) {
    return kSampleRate * ticks / 1600;
}

// Where one stretch of the melody begins, as the sound shows it: the data changed so that the
// sound differs from that stretch on and not before (the phrase keeps its length, so its fade
// and stage points stay where they were).
struct Change {
    std::string what;
    std::vector<Block> blocks;
};

std::vector<Change> changesOf(const std::vector<Block>& blocks) {
    std::vector<Change> changes;
    for (std::size_t b = 0; b < blocks.size(); ++b) {
        for (std::size_t r = 0; r < blocks[b].records.size(); ++r) {
            std::string where = "block " + std::to_string(b) + " record " + std::to_string(r);
            const Record& record = blocks[b].records[r];
            std::vector<Block> changed = blocks;
            Record& edit = changed[b].records[r];
            if (record.rest) {
                edit = {false, 0, 905, {{2616 + kJump, record.ticks, 0}}};
                changes.push_back({where + " rest", changed});
                continue;
            }
            edit.notes[0].hz10 += kJump;
            changes.push_back({where + " steady 0", changed});
            for (std::size_t i = 0; i + 1 < record.notes.size(); ++i) {
                changed = blocks;
                Note& next = changed[b].records[r].notes[i + 1];
                next.hz10 += kJump * std::max(1, samplesOf(record.notes[i].glide));
                changes.push_back({where + " glide " + std::to_string(i), changed});

                // Steady i + 1 becomes a glide, over the rest of the phrase, to a far pitch.
                changed = blocks;
                std::vector<Note>& notes = changed[b].records[r].notes;
                int rest = 0;
                for (std::size_t k = i + 1; k < notes.size(); ++k) {
                    rest += notes[k].steady + (k + 1 < notes.size() ? notes[k].glide : 0);
                }
                notes.resize(i + 2);
                notes[i + 1].steady = 0;
                notes[i + 1].glide = rest;
                notes.push_back({notes[i + 1].hz10 + kJump * std::max(1, samplesOf(rest)), 0, 0});
                changes.push_back({where + " steady " + std::to_string(i + 1), changed});
            }
        }
    }
    return changes;
}

// Renders through the synthesizer library as Save Wav does: no echo, no drone, the given
// thaalam.
class RenderTest : public ::testing::Test {
  protected:
    RenderTest() { use(3, thaalam::ThaalamType::None); }

    void use(int instru, thaalam::ThaalamType type) {
        workspace::StoredSettings settings = workspace::defaultSettings({});
        settings.instru = instru;
        settings.thaalamType = static_cast<int>(type);
        window.workspace.applySettings(settings);
    }
    std::vector<std::int16_t> render(const compiler::PlayData& data) {
        return library(data, window.workspace, window.workspace.thaalam);
    }

    Contour compile(const std::string& text) {
        std::optional<Contour> contour = compiler.compile(window.workspace, text, "33");
        EXPECT_TRUE(contour.has_value()) << text;
        return contour.value_or(Contour{});
    }

    workspace::SilentMessages messages;
    workspace::HeadlessWorkspace window{messages};
    ContourCompiler compiler;
    melodra::testing::LibraryRender library{messages};
};

struct Fixture {
    const char* what;
    const char* text;
};

const Fixture kFixtures[] = {
    {"a plain note", "sa"},
    {"slides from below and above, and a longer glide", "/ga ri - \\pa ma - sa//ri"},
    {"a kampitam-like phrase", "ri (ga ma ga ma) (ga ma ga) ri,"},
    {"speed brackets", "(sa ri ga ma) ((pa da ni Sa)) (((Sa ni da pa ma ga ri))) sa"},
    {"a rest", "sa ri - ;, - ga ma | , | pa"},
    {"a melam change inside the text", "sa ri ga ma - {m15} ga ma da ni | Sa"},
    {"beats switched off and on", "(((sa ri ga))) $ (((ma pa da))) $ (((ni Sa ni da pa))) | sa"},
};

// Samples at the start of a pluck's rise that are 0 or nearly so at any pitch.
constexpr std::int64_t kQuietRise = 4;

// On the veena, whose pluck sounds from a phrase's first samples (a flute's breath starts from
// silence, so its first samples sound the same at any pitch); with Auto thaalam, so that a "$"
// restarts the beats and their clock.
TEST_F(RenderTest, EveryStretchStartsWhereTheSoundChanges) {
    use(0, thaalam::ThaalamType::Auto);
    for (const Fixture& f : kFixtures) {
        SCOPED_TRACE(f.what);
        Contour contour = compile(f.text);
        const compiler::PlayData& data = compiler.playData();
        std::vector<Block> blocks = recordsOf(data);
        std::vector<std::int16_t> sound = render(playDataOf(blocks));
        ASSERT_EQ(sound, render(data)); // the records rebuild the same play data
        // The export ends with its tail, which the contour does not show.
        std::int64_t ending = wavexport::endingSamples(library.echo, window.workspace.thaalam);
        EXPECT_EQ(contour.length + ending, static_cast<std::int64_t>(sound.size()));

        std::set<std::int64_t> starts;
        for (const Segment& s : contour.segments) {
            starts.insert(s.start);
        }
        std::set<std::int64_t> heard;
        for (const Change& change : changesOf(blocks)) {
            std::vector<std::int16_t> changed = render(playDataOf(change.blocks));
            auto first = std::mismatch(sound.begin(), sound.end(), changed.begin(), changed.end());
            std::int64_t at = first.first - sound.begin();
            // A pluck rises from 0, whatever its pitch, so a change at its start is heard a
            // few samples into the rise.
            auto before = starts.upper_bound(at);
            if (before != starts.begin() && at - *std::prev(before) <= kQuietRise) {
                at = *std::prev(before);
            }
            // A stretch too short to hold a sample begins where the next one does; a change
            // heard only in the ending after the music (the beat clock runs on into it) shows
            // at or after its end.
            EXPECT_TRUE(starts.contains(at) || at >= contour.length)
                << change.what << " changes the sound at " << at;
            heard.insert(at);
        }
        // Every stretch of the contour is heard to begin so, and they follow without a gap.
        for (std::int64_t start : starts) {
            EXPECT_TRUE(heard.contains(start)) << "nothing changes at " << start;
        }
        EXPECT_EQ(contour.segments.front().start, 0);
        for (std::size_t k = 1; k < contour.segments.size(); ++k) {
            EXPECT_EQ(contour.segments[k].start, contour.segments[k - 1].end);
        }
    }
}

TEST_F(RenderTest, ASteadyNoteHasItsPlayDataPitch) {
    for (const Fixture& f : kFixtures) {
        SCOPED_TRACE(f.what);
        Contour contour = compile(f.text);
        std::vector<double> played;
        for (const Block& block : recordsOf(compiler.playData())) {
            for (const Record& r : block.records) {
                for (const Note& note : r.notes) {
                    if (samplesOf(note.steady) > 1) {
                        played.push_back(note.hz10 / 10.0);
                    }
                }
            }
        }
        std::vector<double> drawn;
        for (const Segment& s : contour.segments) {
            if (s.kind == SegmentKind::Steady && s.end - s.start > 1) {
                EXPECT_EQ(s.startHz, s.endHz);
                drawn.push_back(s.startHz);
            }
        }
        EXPECT_EQ(drawn, played);
    }
}

// Flute 1, no echo, no drone, no thaalam: the pitch the CSV gives, against YIN's estimate of the
// rendered sound.
TEST_F(RenderTest, ThePitchTrackAgreesWithTheRenderedSoundOnSteadyNotes) {
    Contour contour = compile("sa ri ga ma pa da ni Sa | /ga, ri\\ sa - Sa;");
    std::ostringstream csv;
    writePitchTrack(csv, contour, kSampleRate, compiler.saHz(), compiler.swaras());
    std::vector<std::int16_t> sound = render(compiler.playData());

    std::istringstream lines(csv.str());
    std::string line;
    std::getline(lines, line);
    int checked = 0;
    while (std::getline(lines, line)) {
        double seconds = 0;
        double hz = 0;
        double cents = 0;
        if (std::sscanf(line.c_str(), "%lf,%lf,%lf", &seconds, &hz, &cents) != 3) {
            continue; // a rest
        }
        // Only where the note is steady 20 ms on either side.
        auto sample = static_cast<std::int64_t>(std::lround(seconds * kSampleRate));
        constexpr std::int64_t kReach = kSampleRate / 50;
        auto steady = [&](std::int64_t at) {
            for (const Segment& s : contour.segments) {
                if (s.start <= at && at < s.end) {
                    return s.kind == SegmentKind::Steady && s.start <= at - kReach &&
                           at + kReach < s.end;
                }
            }
            return false;
        };
        if (!steady(sample)) {
            continue;
        }
        std::span<const std::int16_t> window(sound.data() + sample - kReach, 2 * kReach);
        std::optional<double> heard = melodra::testing::yinPitch(window, kSampleRate, 60.0);
        ASSERT_TRUE(heard.has_value()) << line;
        EXPECT_NEAR(centsAbove(*heard, compiler.saHz()), cents, 5.0) << line;
        ++checked;
    }
    EXPECT_GT(checked, 100);
}

} // namespace
} // namespace melodra::contour
