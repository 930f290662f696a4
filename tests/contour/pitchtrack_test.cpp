/*
 * Checks the CSV text written from a contour, with one line for every 10 ms that gives the pitch,
 * its cents above sa and the name of a swara close to it.
 */
#include "melodra/contour/pitchtrack.h"

#include <gtest/gtest.h>
#include <sstream>

namespace melodra::contour {
namespace {

TEST(PitchTrack, OneLinePerTenMillisecondsWithRestsLeftEmpty) {
    compiler::PlayData data;
    // A rest of 32 ticks (20 ms), then sa for 48 ticks (30 ms).
    const std::vector<int> values = {150, 32, 151, 905, 2616, 48, 149, 139};
    std::copy(values.begin(), values.end(), data.tdata.begin());
    Contour contour = contourOf(data, 11025);
    // Pitches are stored in tenths of a hertz, so 2616 comes out as 261.60, and equals the sa
    // given below.
    std::ostringstream out;
    writePitchTrack(out, contour, 11025, 261.6, {{"sa", 0}, {"ri2", 204}});
    EXPECT_EQ(out.str(), "time_s,hz,cents_above_sa,swara\n"
                         "0.00,,,\n"
                         "0.01,,,\n"
                         "0.02,261.60,0.0,sa\n"
                         "0.03,261.60,0.0,sa\n"
                         "0.04,261.60,0.0,sa\n");
}

TEST(PitchTrack, APitchBetweenSwarasHasNoName) {
    compiler::PlayData data;
    const std::vector<int> values = {151, 905, 2775, 16, 149, 139}; // 102 cents above sa
    std::copy(values.begin(), values.end(), data.tdata.begin());
    std::ostringstream out;
    // 16 ticks make 10 ms and so one line. 277.5 Hz lies about midway between sa at 0 and ri2 at
    // 204 cents.
    writePitchTrack(out, contourOf(data, 11025), 11025, 261.6, {{"sa", 0}, {"ri2", 204}});
    EXPECT_EQ(out.str(), "time_s,hz,cents_above_sa,swara\n0.00,277.50,102.2,\n");
}

} // namespace
} // namespace melodra::contour
