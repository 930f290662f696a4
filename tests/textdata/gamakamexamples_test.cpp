#include "melodra/gamakamhelp/quickcodes.h"
#include "melodra/scale/pitch.h"
#include "playentries.h"
#include "textfiles.h"
#include "window_compiler.h"

#include <cmath>
#include <gtest/gtest.h>
#include <regex>
#include <string>
#include <vector>

namespace melodra::gamakamhelp {
namespace {

using melodra::testing::centsAbove;
using melodra::testing::PlayEntry;
using melodra::testing::readFile;
using melodra::testing::textLines;

// Example phrases with what the text around them says they do.
struct Example {
    std::string where;
    std::string notation;
    std::string description;
};

// A quick-code page: the remarks in square brackets describe the notation lines below them,
// up to the next remark or blank line.
std::vector<Example> pageExamples(const std::string& page, const std::string& name) {
    std::vector<Example> out;
    std::string description;
    bool inExamples = false;
    for (const std::string& line : textLines(page)) {
        if (line.empty()) {
            description.clear();
            inExamples = false;
        } else if (line.front() == '[') {
            if (inExamples) {
                description.clear();
                inExamples = false;
            }
            description += line.substr(1, line.find(']') - 1) + " ";
        } else {
            inExamples = true;
            out.push_back({name, line, description});
        }
    }
    return out;
}

// The tips page: an example is a line indented by three blanks, the notation up to two blanks
// in a row and its description after them.
std::vector<Example> tipsExamples(const std::string& tips) {
    std::vector<Example> out;
    for (const std::string& line : textLines(tips)) {
        if (line.rfind("   ", 0) != 0 || line.size() < 4 || line[3] == ' ') {
            continue;
        }
        size_t gap = line.find("  ", 3);
        std::string notation = line.substr(3, gap == std::string::npos ? gap : gap - 3);
        std::string description = gap == std::string::npos ? "" : line.substr(gap);
        out.push_back({"tips", notation, description});
    }
    return out;
}

// The note index (7 x octave + swara) of a swara as written.
int noteIndex(const std::string& spelling) {
    const std::vector<std::string> spellings = {"sA", "rI", "gA", "mA", "pA", "dA", "nI",
                                                "sa", "ri", "ga", "ma", "pa", "da", "ni",
                                                "Sa", "Ri", "Ga", "Ma", "Pa", "Da", "Ni"};
    for (size_t k = 0; k < spellings.size(); ++k) {
        if (spellings[k] == spelling) {
            return static_cast<int>(k);
        }
    }
    return -1;
}

// The swaras a description says the example reaches: "reaches ma", "the repeats reach Sa, ni,
// da and pa", "ri reached", "ri is reached", "settles on ga".
std::vector<std::string> reachedSwaras(const std::string& description) {
    const std::string swara = "(?:[sS][aA]|[rR][iI]|[gG][aA]|[mM][aA]|[pP][aA]|[dD][aA]|[nN][iI])";
    std::vector<std::string> out;
    std::regex listed("(?:reach|reaches|settles on) (" + swara + "(?:(?:, | and )" + swara +
                      ")*)\\b");
    std::regex before("\\b(" + swara + "),? (?:is )?reached");
    for (auto it = std::sregex_iterator(description.begin(), description.end(), listed);
         it != std::sregex_iterator(); ++it) {
        std::regex one(swara);
        std::string list = (*it)[1];
        for (auto s = std::sregex_iterator(list.begin(), list.end(), one);
             s != std::sregex_iterator(); ++s) {
            out.push_back(s->str());
        }
    }
    for (auto it = std::sregex_iterator(description.begin(), description.end(), before);
         it != std::sregex_iterator(); ++it) {
        out.push_back((*it)[1]);
    }
    return out;
}

bool saysItGlides(const std::string& description) {
    return std::regex_search(description, std::regex("\\b(glide|glides|slide|slides)\\b"));
}

// The tempo a fresh start shows and the one the lessons are written at.
constexpr const char* kTempos[] = {"32", "60"};
constexpr double kReachCents = 20.0;
constexpr int kHeardTicks = 16; // 10 ms at the pitch
constexpr int kGlideTicks = 48; // 30 ms of movement
constexpr double kMovedCents = 20.0;

// Entry k sounds at the pitch for at least 10 ms.
bool reaches(const PlayEntry& e, int pitch) {
    return e.pitch > 0 && e.steady >= kHeardTicks &&
           std::abs(centsAbove(pitch, e.pitch)) <= kReachCents;
}

// Entry k is arrived at by a glide from another pitch of its phrase.
bool glidesInto(const std::vector<PlayEntry>& entries, size_t k) {
    return k > 0 && entries[k - 1].pitch > 0 && entries[k - 1].glide >= kGlideTicks &&
           std::abs(centsAbove(entries[k - 1].pitch, entries[k].pitch)) > kMovedCents;
}

// What a phrase does with one swara, measured from its play data.
struct Reach {
    bool reached = false;    // sounds at its pitch for 10 ms or more
    bool glidedInto = false; // so reached by a glide from another pitch
};

Reach reachOf(const melodra::testing::WindowCompiler& w, const std::string& swara) {
    int index = noteIndex(swara);
    int pitch = scale::notePitch(w.pitch, w.window.melam.swVar[index % 7], index);
    std::vector<PlayEntry> entries = melodra::testing::playEntries(*w.data);
    Reach out;
    for (size_t k = 0; k < entries.size(); ++k) {
        if (reaches(entries[k], pitch)) {
            out.reached = true;
            out.glidedInto = out.glidedInto || glidesInto(entries, k);
        }
    }
    return out;
}

std::vector<Example> allExamples() {
    std::vector<Example> out = tipsExamples(readFile(kTipsFile));
    std::string bytes = readFile(kQuickCodesFile);
    for (int k = 0; k < kQuickCodePages; ++k) {
        for (const Example& e : pageExamples(pageText(bytes, k), quickCodePages()[k].name)) {
            out.push_back(e);
        }
    }
    return out;
}

TEST(GamakamExamples, EveryExampleDoesWhatItsTextSays) {
    std::vector<Example> examples = allExamples();
    ASSERT_GT(examples.size(), 100U);
    int reachClaims = 0;
    int glideClaims = 0;
    for (const Example& example : examples) {
        for (const char* tempo : kTempos) {
            SCOPED_TRACE(example.where + ": " + example.notation + "   [" + example.description +
                         "] at tempo " + tempo);
            melodra::testing::WindowCompiler w;
            w.window.tempoBox.value = tempo;
            ASSERT_EQ(w.compile(example.notation), compiler::kCompileDone);
            EXPECT_EQ(w.window.messages.texts(), std::vector<std::string>{});
            std::vector<PlayEntry> entries = melodra::testing::playEntries(*w.data);
            bool glides = saysItGlides(example.description);
            std::vector<std::string> targets = reachedSwaras(example.description);
            for (const std::string& swara : targets) {
                ASSERT_GE(noteIndex(swara), 0) << swara;
                Reach r = reachOf(w, swara);
                EXPECT_TRUE(r.reached) << "never reaches " << swara;
                EXPECT_TRUE(!glides || r.glidedInto) << "never glides into " << swara;
                ++reachClaims;
            }
            if (glides && targets.empty()) {
                bool any = false;
                for (size_t k = 0; k < entries.size(); ++k) {
                    any = any || glidesInto(entries, k);
                }
                EXPECT_TRUE(any) << "never glides";
            }
            glideClaims += glides ? 1 : 0;
        }
    }
    RecordProperty("examples", static_cast<int>(examples.size()));
    RecordProperty("reach_claims", reachClaims);
    RecordProperty("glide_claims", glideClaims);
    // The pages promise these movements in many places; a reading that finds none is wrong.
    EXPECT_GE(reachClaims, 20);
    EXPECT_GE(glideClaims, 30);
}

// The faults examples had: a touch note at the end of a phrase is never heard; at four times
// the speed of tempo 32 the glide into a flick's note takes all of it; a touch note on the
// swara itself makes the swara before it jump, and the glide after it stays on one pitch.
TEST(GamakamExamples, ASwaraIsReachedOrGlidedIntoOnlyWhenItHasTimeToSound) {
    const struct {
        const char* notation;
        const char* tempo;
        const char* swara;
        bool reached;
        bool glidedInto;
    } cases[] = {
        {"ga , (ga ma^) -", "32", "ma", false, false},
        {"ga , (ga ma^) -", "60", "ma", false, false},
        {"ga , (ga ((ga ma))) -", "32", "ma", false, false},
        {"ga , (ga ((ga ma))) -", "60", "ma", true, true},
        {"ga , (ga (ga ma)) -", "32", "ma", true, true},
        {"ga ma ga ri^ ri , sa -", "32", "ri", true, false},
        {"ga ma ga^ ri , sa -", "32", "ri", true, true},
        {"ga ma% ri , sa -", "32", "ri", true, false},
    };
    for (const auto& c : cases) {
        melodra::testing::WindowCompiler w;
        w.window.tempoBox.value = c.tempo;
        ASSERT_EQ(w.compile(c.notation), compiler::kCompileDone);
        Reach r = reachOf(w, c.swara);
        EXPECT_EQ(r.reached, c.reached) << c.notation << " at tempo " << c.tempo;
        EXPECT_EQ(r.glidedInto, c.glidedInto) << c.notation << " at tempo " << c.tempo;
    }
}

TEST(GamakamExamples, DescriptionsNameWhatTheyPromise) {
    const struct {
        const char* description;
        std::vector<std::string> reached;
        bool glides;
    } cases[] = {
        {"ga flicks up and reaches ma at the very end", {"ma"}, false},
        {"the repeats reach Sa, ni, da and pa again.", {"Sa", "ni", "da", "pa"}, false},
        {"plain ri, reached with a short glide from above", {"ri"}, true},
        {"Dhanyaasi (janya of 8): ri is reached by a glide from ga", {"ri"}, true},
        {"a shake that settles on ga", {"ga"}, false},
        {"slides up into pa from a minor third below it", {}, true},
        {"A jump (%): the next note starts at once", {}, false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(reachedSwaras(c.description), c.reached) << c.description;
        EXPECT_EQ(saysItGlides(c.description), c.glides) << c.description;
    }
}

} // namespace
} // namespace melodra::gamakamhelp
