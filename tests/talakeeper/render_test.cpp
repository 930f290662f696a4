// The tala keeper's count against the beats the synthesizer library really renders, with Auto
// thaalam and "$" switching the beats off and on again.
#include "melodra/common/samplerate.h"
#include "melodra/contour/contourcompile.h"
#include "melodra/talakeeper/beatgrid.h"
#include "melodra/talakeeper/talashape.h"
#include "melodra/thaalam/patterns.h"
#include "melodra/workspace/headless.h"
#include "support/library_render.h"

#include <cstdio>
#include <gtest/gtest.h>

namespace melodra::talakeeper {
namespace {

// The device buffer the keeper may run ahead of the sound by.
constexpr std::int64_t kDeviceBuffer = 256;
// A beat tone may start on a sample near 0.
constexpr std::int64_t kQuietRise = 3;

class KeeperRenderTest : public ::testing::Test {
  protected:
    void useTala(int talaIndex, int jathi, int nadai) {
        workspace::StoredSettings settings = workspace::defaultSettings({});
        settings.thaalamType = static_cast<int>(thaalam::ThaalamType::Auto);
        window.workspace.applySettings(settings);
        thaalam::ThaalamSettings& t = window.workspace.thaalam;
        t.talaIndex = talaIndex;
        t.jathi = jathi;
        t.nadai = nadai;
        thaalam::setPattern(t, thaalam::expandPattern(thaalam::talaPatterns()[talaIndex], jathi));
        t.samplesPerAksharam = thaalam::samplesPerAksharam(kTempo, nadai);
    }

    static constexpr int kTempo = 20;

    std::vector<std::int16_t> render(const compiler::PlayData& data, thaalam::ThaalamType type) {
        thaalam::ThaalamSettings beats = window.workspace.thaalam;
        thaalam::setThaalamType(beats, type);
        return library(data, window.workspace, beats);
    }

    workspace::SilentMessages messages;
    workspace::HeadlessWorkspace window{messages};
    contour::ContourCompiler compiler;
    melodra::testing::LibraryRender library{messages};
};

// The beats alone: the render with Auto thaalam less the one without.
std::vector<int> beatsOf(const std::vector<std::int16_t>& with,
                         const std::vector<std::int16_t>& without) {
    std::vector<int> beats(std::min(with.size(), without.size()));
    for (std::size_t i = 0; i < beats.size(); ++i) {
        beats[i] = with[i] - without[i];
    }
    return beats;
}

// The onsets heard: the first sound after at least a beat's silence.
std::vector<std::int64_t> onsetsOf(const std::vector<int>& beats, std::int64_t quiet) {
    std::vector<std::int64_t> onsets;
    std::int64_t silent = quiet;
    for (std::size_t i = 0; i < beats.size(); ++i) {
        if (beats[i] == 0) {
            ++silent;
            continue;
        }
        if (silent >= quiet) {
            onsets.push_back(static_cast<std::int64_t>(i));
        }
        silent = 0;
    }
    return onsets;
}

struct Piece {
    const char* tala;
    int talaIndex;
    int jathi;
    int nadai;
    const char* text;
};

const Piece kPieces[] = {
    {"Adi", 4, 4, 4,
     "sa ri ga ma pa da ni Sa | Sa ni da pa ma ga ri sa || $ sa, ri, | $ ga ma pa da"},
    {"Rupaka", 2, 4, 4, "sa ri ga ma | pa da ni Sa | $ Sa ni | da pa $ ma ga ri sa"},
    {"Misra Chapu", 8, 7, 2, "sa ri ga ma pa da ni | Sa ni da pa ma ga ri | sa"},
    {"Khanda Thriputa", 4, 5, 3, "sa ri ga ma pa | da ni Sa | ni da pa $ ma $ ga ri sa"},
};

// Every beat the renderer sounds falls on the onset of the aksharam the keeper lights from that
// sample on, and the keeper lights nothing where no beat sounds.
TEST_F(KeeperRenderTest, TheLitAksharamFollowsTheRenderedBeats) {
    std::FILE* table = std::getenv("MELODRA_KEEPER_TABLE") != nullptr
                           ? std::fopen(std::getenv("MELODRA_KEEPER_TABLE"), "w")
                           : nullptr;
    for (const Piece& piece : kPieces) {
        SCOPED_TRACE(piece.tala);
        useTala(piece.talaIndex, piece.jathi, piece.nadai);
        std::optional<contour::Contour> played =
            compiler.compile(window.workspace, piece.text, std::to_string(kTempo));
        ASSERT_TRUE(played.has_value());
        const compiler::PlayData& data = compiler.playData();
        std::vector<int> beats = beatsOf(render(data, thaalam::ThaalamType::Auto),
                                         render(data, thaalam::ThaalamType::None));
        const thaalam::ThaalamSettings& t = window.workspace.thaalam;
        TalaShape shape = shapeOf(t);
        BeatGrid grid(played->beatRuns, t.samplesPerAksharam, shape.aksharams, shape.nadai);
        std::int64_t spacing = static_cast<std::int64_t>(t.samplesPerAksharam);
        std::vector<std::int64_t> onsets = onsetsOf(beats, spacing / 2);
        ASSERT_FALSE(onsets.empty());

        // Each onset heard is where the keeper starts an aksharam of a sounding beat kind.
        for (std::int64_t heard : onsets) {
            if (heard >= played->length) {
                break; // the ending after the music
            }
            TalaPosition p = grid.at(heard + kQuietRise);
            ASSERT_TRUE(p.running) << heard;
            EXPECT_LE(heard - p.onset, kQuietRise) << heard;
            EXPECT_GE(heard, p.onset);
        }
        // Each aksharam the keeper lights with a clap or a count is heard from its onset.
        for (std::int64_t s = 0; s < played->length; s += spacing / 3) {
            TalaPosition p = grid.at(s);
            auto last = std::upper_bound(onsets.begin(), onsets.end(), s + kQuietRise);
            std::int64_t heard = last == onsets.begin() ? -1 : *std::prev(last);
            int kind = t.beatPattern[static_cast<std::size_t>(p.aksharam)];
            if (p.running && kind != 3) {
                EXPECT_NEAR(static_cast<double>(heard), static_cast<double>(p.onset),
                            static_cast<double>(kQuietRise))
                    << s;
                EXPECT_LT(s - heard, kDeviceBuffer + spacing);
            }
            if (table != nullptr) {
                std::fprintf(table, "%s,%lld,%s,%d,%d,%lld,%lld\n", piece.tala,
                             static_cast<long long>(s), p.running ? "on" : "off", p.aksharam + 1,
                             p.avartanam, static_cast<long long>(p.onset),
                             static_cast<long long>(heard));
            }
        }
    }
    if (table != nullptr) {
        std::fclose(table);
    }
}

} // namespace
} // namespace melodra::talakeeper
