/*
 * Compares Division with the built-in operator for signed 64-bit numerators, over fixed edge
 * values and random ones. One object is built for each divisor and then used for the whole
 * numerator list, so a result that depended on an earlier call would show too. The fixed seed
 * makes a failing pair come up again on the next run.
 */
#include "tonegen/division.h"

#include <gtest/gtest.h>
#include <random>

namespace tonegen {
namespace {

TEST(Division, TruncatesExactlyLikeTheDivisionOperator) {
    std::mt19937_64 random(7);
    std::vector<int64_t> divisors = {1,     -1,    2,      3,          7,           551,       1102,
                                     19845, 65536, -19845, 2147483647, -2147483647, 4294967295};
    std::vector<int64_t> numerators = {0,
                                       1,
                                       -1,
                                       4294967295,
                                       -4294967295,
                                       4294967296,
                                       -4294967296,
                                       65535LL * 19845,
                                       -65535LL * 19845};
    for (int i = 0; i < 2000; ++i) {
        // Gives -2147483647 to 2147483647, so 0 can occur and the loop below has to skip it.
        divisors.push_back(static_cast<int64_t>(random() % 4294967295u) - 2147483647);
        numerators.push_back(static_cast<int64_t>(random() % 8589934591u) - 4294967295);
    }
    for (int64_t divisor : divisors) {
        if (divisor == 0) {
            continue;
        }
        Division division(divisor);
        for (int64_t numerator : numerators) {
            ASSERT_EQ(division.divide(numerator), numerator / divisor)
                << numerator << " / " << divisor;
        }
    }
}

} // namespace
} // namespace tonegen
