#include "melodra/common/notecount.h"
#include "melodra/workspace/lessons.h"
#include "playentries.h"
#include "window_compiler.h"

#include <cmath>
#include <fstream>
#include <gtest/gtest.h>
#include <set>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace melodra {
namespace {

// Every lesson file the lessons panel opens, with the tala it is written in. reference names
// the teaching notation in tests/fixtures/lessons that the file must play note for note.
struct Lesson {
    // Opened below LesnMdr/. The part before the dot also names the test, so it must be unique in
    // the table.
    const char* file;
    int talaIndex;
    int jathi;
    int aksharamsPerCycle;
    int nadai;
    // Null leaves the lesson out of ReferenceLesson; LessonFile still covers it.
    const char* reference = nullptr;
};

// The values are compared directly with the window's talaIndex, so they must keep to its
// numbering.
constexpr int kDhruva = 0, kMatya = 1, kRoopaka = 2, kJampa = 3, kThriputa = 4, kAta = 5, kEka = 6;

const std::vector<Lesson> kLessons = {
    {"sarali.mdr", kThriputa, 4, 8, 1, "sarali"},
    {"saral15.mdr", kThriputa, 4, 8, 1},
    {"saral22.mdr", kThriputa, 4, 8, 1},
    {"saral29.mdr", kThriputa, 4, 8, 1},
    {"saral65.mdr", kThriputa, 4, 8, 1},
    {"janta.mdr", kThriputa, 4, 8, 2, "janta"},
    {"janta2.mdr", kThriputa, 4, 8, 2, "janta2"},
    {"hechu.mdr", kThriputa, 4, 8, 1, "hechu"},
    {"dhattu.mdr", kThriputa, 4, 8, 1, "dhattu"},
    {"dhruva.mdr", kDhruva, 4, 14, 1, "dhruva"},
    {"matya.mdr", kMatya, 4, 10, 1, "matya"},
    {"roopaka.mdr", kRoopaka, 4, 6, 1, "roopaka"},
    {"jampa.mdr", kJampa, 7, 10, 1, "jampa"},
    {"thriputa.mdr", kThriputa, 3, 7, 1, "thriputa"},
    {"ata.mdr", kAta, 5, 14, 1, "ata"},
    {"eka.mdr", kEka, 4, 4, 1, "eka"},
    {"srigan.mdr", kRoopaka, 4, 6, 1},
    {"kundha.mdr", kRoopaka, 4, 6, 1},
    {"padhum.mdr", kThriputa, 3, 7, 1},
    {"vara.mdr", kRoopaka, 4, 6, 1},
    {"aanale.mdr", kThriputa, 3, 7, 1},
    {"kamlsu.mdr", kThriputa, 4, 8, 1},
    {"kamlja.mdr", kThriputa, 3, 7, 1},
    {"rere.mdr", kThriputa, 3, 7, 1},
    {"mandar.mdr", kThriputa, 4, 8, 2},
    {"amari.mdr", kEka, 4, 4, 1},
    {"srigan_g.mdr", kRoopaka, 4, 6, 1},
    {"kundha_g.mdr", kRoopaka, 4, 6, 1},
    {"padhum_g.mdr", kThriputa, 3, 7, 1},
    {"vara_g.mdr", kRoopaka, 4, 6, 1},
    {"aanale_g.mdr", kThriputa, 3, 7, 1},
    {"kamlsu_g.mdr", kThriputa, 4, 8, 1},
    {"kamlja_g.mdr", kThriputa, 3, 7, 1},
    {"rere_g.mdr", kThriputa, 3, 7, 1},
    {"mandar_g.mdr", kThriputa, 4, 8, 2},
    {"amari_g.mdr", kEka, 4, 4, 1},
    {"mohavr2k.mdr", kThriputa, 4, 8, 4},
    {"hamsavr.mdr", kThriputa, 4, 8, 4},
    {"sankarvr.mdr", kThriputa, 4, 8, 4},
    {"kalyanvr.mdr", kThriputa, 4, 8, 4},
    {"abhogivr.mdr", kThriputa, 4, 8, 4},
    {"sahanavr.mdr", kThriputa, 4, 8, 4},
    {"thodivr.mdr", kThriputa, 4, 8, 4},
    {"bhvar.mdr", kAta, 5, 14, 4},
    {"mohavr3k.mdr", kThriputa, 4, 8, 4},
};

// One sounding note: its pitch (0.1 Hz) and length in ticks, glides included.
struct Note {
    int pitch;
    int ticks;
    bool operator==(const Note&) const = default;
};

// Lets a failed comparison print readable notes, such as 2616/1600 for 261.6 Hz held 1600 ticks.
std::ostream& operator<<(std::ostream& os, const Note& n) {
    return os << n.pitch << "/" << n.ticks;
}

// A loaded lesson in a window with its compiler.
struct LoadedLesson : melodra::testing::WindowCompiler {
    // Tests assert this before compiling; a failed load does not throw here.
    bool loaded = false;

    explicit LoadedLesson(const std::string& file) {
        loaded = window.file.openLesson("LesnMdr/" + file);
    }

    // Hides the base class's compile, which takes a text, and feeds it what the lesson left in the
    // editor.
    int compile() { return WindowCompiler::compile(window.editor.text()); }

    int tempo() const { return std::stoi(window.tempoBox.value); }

    // The notes of the compiled data in playing order, each with the glide into it; a rest
    // counts as pitch 0.
    std::vector<Note> notes() const {
        std::vector<Note> out;
        int glideBefore = 0;
        for (const testing::PlayEntry& e : testing::playEntries(*data)) {
            out.push_back({e.pitch, e.steady + glideBefore});
            glideBefore = e.glide;
        }
        return out;
    }
};

// The teaching notation: S R G M P D N, X' upper octave, .X lower octave, "," one more cell of
// the swara before it; bars, headings and everything else carry no notes.
std::vector<Note> referenceNotes(const std::string& name, const scale::MelamState& melam,
                                 const scale::PitchState& pitch, int ticksPerCell) {
    // A file that cannot be opened gives an empty list, which the test rejects before comparing.
    std::ifstream in(std::string(LESSON_FIXTURES) + "/" + name + ".txt");
    std::vector<Note> out;
    std::string line;
    const std::string letters = "SRGMPDN";
    while (std::getline(in, line)) {
        if (line.empty() || line[0] == '[' || line[0] == '#') {
            continue;
        }
        std::istringstream words(line);
        std::string w;
        while (words >> w) {
            if (w == ",") {
                // Needs a note before it. The list runs on over line ends, so a comma may open a
                // line and still lengthen the last note of the line above.
                out.back().ticks += ticksPerCell;
                continue;
            }
            int octave = 1;
            size_t at = 0;
            if (w[0] == '.') {
                octave = 0;
                at = 1;
            }
            // Only the first letter after an optional dot decides, so a word such as "Pallavi"
            // would count as P; text of that kind belongs on lines starting with [ or #.
            size_t swara = letters.find(w[at]);
            if (swara == std::string::npos) {
                continue;
            }
            if (w.size() > at + 1 && w[at + 1] == '\'') {
                octave = 2;
            }
            // Seven entries per octave from the lower one up: .N is 6, S is 7 and G' is 14 + 2 =
            // 16. The letter does not say which variant of the swara is meant, so that comes from
            // the melam.
            int entry = 7 * octave + static_cast<int>(swara);
            out.push_back({scale::notePitch(pitch, melam.swVar[swara], entry), ticksPerCell});
        }
    }
    return out;
}

std::vector<Lesson> lessonsWithReference() {
    std::vector<Lesson> out;
    for (const Lesson& lesson : kLessons) {
        // Rows without a reference must stay out, as the test turns the pointer into a string.
        if (lesson.reference != nullptr) {
            out.push_back(lesson);
        }
    }
    return out;
}

std::string lessonName(const ::testing::TestParamInfo<Lesson>& info) {
    std::string name = info.param.file;
    // GoogleTest accepts only letters, digits and underscores in these names, so the extension has
    // to go: srigan_g.mdr becomes srigan_g.
    return name.substr(0, name.find('.'));
}

class LessonFile : public ::testing::TestWithParam<Lesson> {};
class ReferenceLesson : public ::testing::TestWithParam<Lesson> {};

TEST_P(LessonFile, LoadsAndCompilesSilentlyInWholeCyclesOfItsTala) {
    const Lesson& lesson = GetParam();
    LoadedLesson l(lesson.file);
    ASSERT_TRUE(l.loaded);
    EXPECT_EQ(l.window.file.lastHeaderCheck(), workspace::HeaderCheck::Passed);
    EXPECT_EQ(l.window.thaalam.talaIndex, lesson.talaIndex);
    EXPECT_EQ(l.window.thaalam.jathi, lesson.jathi);
    EXPECT_EQ(l.window.thaalam.nadai, lesson.nadai);
    EXPECT_EQ(l.window.thaalam.patternLength, lesson.aksharamsPerCycle);
    ASSERT_EQ(l.compile(), compiler::kCompileDone);
    // Read after compiling, so a message from either loading or compiling fails the test.
    EXPECT_EQ(l.window.messages.texts(), std::vector<std::string>{});

    float count = GetAksh(l.window.editor.text(), l.tempo()).count;
    float cycle = static_cast<float>(lesson.aksharamsPerCycle * lesson.nadai);
    // An empty lesson would pass the remainder check below, since 0 is a multiple of every cycle.
    EXPECT_GT(count, 0.0F);
    // With 8 aksharams and nadai 2 the cycle is 16 units: a count of 64 leaves 0, while 72 leaves
    // 8 and fails.
    EXPECT_EQ(std::fmod(count, cycle), 0.0F) << count << " note units, cycle " << cycle;
}

TEST_P(ReferenceLesson, PlaysItsReferenceNotationNoteForNote) {
    const Lesson& lesson = GetParam();
    LoadedLesson l(lesson.file);
    ASSERT_TRUE(l.loaded);
    ASSERT_EQ(l.compile(), compiler::kCompileDone);
    std::vector<Note> expected =
        referenceNotes(lesson.reference, l.window.melam, l.pitch, 16 * l.tempo());
    ASSERT_FALSE(expected.empty());
    EXPECT_EQ(l.notes(), expected);
}

// A note an octave off in a teaching notation makes the tune leap a seventh or more and come
// straight back. Repeated notes count as one; rests and quick notes of a gamakam (steady for
// less than 30 ms) are passed over. A seventh is ten semitones or more: the natural scale's
// kaisiki ni is 996 cents above sa, a major sixth at most 906. Reviewed leaps that the music
// really makes are listed here, each with the bar that holds the note.
constexpr int kSteadyTicks = 48;
constexpr double kSlipCents = 950.0;
const std::set<std::pair<std::string, std::string>> kReviewedLeaps = {};

struct SteadyNote {
    int pitch;
    int block;
};

std::vector<SteadyNote> steadyNotes(const std::vector<testing::PlayEntry>& entries) {
    std::vector<SteadyNote> out;
    for (const testing::PlayEntry& e : entries) {
        if (e.pitch == 0 || e.steady < kSteadyTicks) {
            continue;
        }
        if (out.empty() || out.back().pitch != e.pitch) {
            out.push_back({e.pitch, e.block});
        }
    }
    return out;
}

// The notes of a playing block as written, without remarks and line breaks.
std::string blockText(const LoadedLesson& l, int block) {
    const std::string text = l.window.editor.text();
    int from = l.data->blkTextStart[block] - 1;
    int to = l.data->blkTextStart[block + 1] - 1;
    std::string out;
    int depth = 0;
    for (char c : text.substr(from, to - from)) {
        depth += c == '[' ? 1 : (c == ']' && depth > 0 ? -1 : 0);
        bool blank = c == ' ' || c == '\r' || c == '\n' || c == '|';
        if (depth == 0 && c != ']' && !(blank && (out.empty() || out.back() == ' '))) {
            out += blank ? ' ' : c;
        }
    }
    return out.substr(0, out.find_last_not_of(' ') + 1);
}

TEST_P(LessonFile, LeapsNoSeventhThatComesStraightBack) {
    const Lesson& lesson = GetParam();
    LoadedLesson l(lesson.file);
    ASSERT_TRUE(l.loaded);
    ASSERT_EQ(l.compile(), compiler::kCompileDone);
    std::vector<SteadyNote> notes = steadyNotes(testing::playEntries(*l.data));
    for (size_t k = 1; k + 1 < notes.size(); ++k) {
        double before = testing::centsAbove(notes[k - 1].pitch, notes[k].pitch);
        double after = testing::centsAbove(notes[k + 1].pitch, notes[k].pitch);
        bool slip = (before >= kSlipCents && after >= kSlipCents) ||
                    (before <= -kSlipCents && after <= -kSlipCents);
        std::string bar = blockText(l, notes[k].block);
        if (slip && !kReviewedLeaps.contains({lesson.file, bar})) {
            ADD_FAILURE() << lesson.file << ": " << notes[k].pitch / 10 << "."
                          << notes[k].pitch % 10 << " Hz, " << std::lround(before)
                          << " cents from the note before and " << std::lround(after)
                          << " from the note after, in \"" << bar << "\"";
        }
    }
}

TEST(LessonLibrary, HoldsExactlyTheFilesTheLessonsPanelOpens) {
    std::set<std::string> panel;
    for (const workspace::LessonSet& set : workspace::lessonSets()) {
        for (const workspace::LessonRow& row : set.rows) {
            panel.insert(row.file);
        }
    }
    std::set<std::string> shipped;
    for (const Lesson& lesson : kLessons) {
        shipped.insert(lesson.file);
    }
    // Equality works both ways: a panel file without a row in kLessons fails, and so does a row
    // the panel does not open. A file listed in several panel rows counts once.
    EXPECT_EQ(panel, shipped);
    EXPECT_EQ(shipped.size(), 45U);
}

INSTANTIATE_TEST_SUITE_P(Shipped, LessonFile, ::testing::ValuesIn(kLessons), lessonName);
INSTANTIATE_TEST_SUITE_P(Shipped, ReferenceLesson, ::testing::ValuesIn(lessonsWithReference()),
                         lessonName);

} // namespace
} // namespace melodra
