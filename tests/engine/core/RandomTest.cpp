/*
 * Checks the shared random generator: replay from a seed, the bounds of the integer and float
 * ranges, and a rough spread over them. The generator's state is static, so the fixture resets it
 * after each test and the replay test seeds it again before each sequence it compares.
 */
#include <gtest/gtest.h>

#include <array>
#include <vector>

#include "engine/core/Random.h"

namespace {

using engine::Random;

class RandomTest : public ::testing::Test {
protected:
    ~RandomTest() override { Random::ResetStaticParams(); }
};

std::vector<float> Draws(int n) {
    std::vector<float> out;
    for (int i = 0; i < n; ++i) {
        // Mixing the three kinds of draw makes the replay cover the state they share, not just one
        // overload.
        out.push_back(static_cast<float>(Random::Range(0, 1000)));
        out.push_back(Random::Range(-3.0f, 3.0f));
        out.push_back(Random::value());
    }
    return out;
}

TEST_F(RandomTest, TheSameSeedReplaysTheSameSequence) {
    Random::InitState(42);
    const std::vector<float> first = Draws(50);
    Random::InitState(7);
    const std::vector<float> other = Draws(50);
    Random::InitState(42);
    EXPECT_EQ(Draws(50), first);
    EXPECT_NE(other, first);
    Random::ResetStaticParams();
    const std::vector<float> fromReset = Draws(50);
    Random::ResetStaticParams();
    EXPECT_EQ(Draws(50), fromReset) << "a reset starts the same fixed sequence";
}

TEST_F(RandomTest, IntegerRangeExcludesItsTopAndReachesEveryValue) {
    struct Case {
        int min;
        int max;
    };
    // The last case starts at the lowest int and spans three values, so the offset from min must
    // not overflow.
    for (const Case c : {Case{0, 4}, Case{-3, 2}, Case{10, 11}, Case{-2147483647 - 1, -2147483647 + 2}}) {
        std::vector<int> seen(static_cast<std::size_t>(c.max - c.min), 0);
        for (int i = 0; i < 400; ++i) {
            const int v = Random::Range(c.min, c.max);
            ASSERT_GE(v, c.min);
            ASSERT_LT(v, c.max);
            ++seen[static_cast<std::size_t>(v - c.min)];
        }
        for (int count : seen) {
            EXPECT_GT(count, 0) << "every value of [" << c.min << ", " << c.max << ") comes up";
        }
    }
}

TEST_F(RandomTest, DegenerateRangesGiveTheirLowEnd) {
    EXPECT_EQ(Random::Range(5, 5), 5);
    // A reversed integer pair gives its first argument, while a reversed float pair is swapped and
    // still spreads.
    EXPECT_EQ(Random::Range(5, 2), 5);
    EXPECT_EQ(Random::Range(1.5f, 1.5f), 1.5f);
    for (int i = 0; i < 200; ++i) {
        const float v = Random::Range(4.0f, 2.0f);
        ASSERT_GE(v, 2.0f) << "a reversed float range is swapped";
        ASSERT_LE(v, 4.0f);
    }
}

TEST_F(RandomTest, FloatsStayInsideTheirRangeAndSpreadOverIt) {
    std::array<int, 4> quarters{};
    for (int i = 0; i < 2000; ++i) {
        const float v = Random::value();
        ASSERT_GE(v, 0.0f);
        ASSERT_LE(v, 1.0f);
        // A draw of exactly 1.0 would give index 4, so it is clamped into the last quarter.
        ++quarters[std::min<std::size_t>(3, static_cast<std::size_t>(v * 4.0f))];
        const float r = Random::Range(-10.0f, 30.0f);
        ASSERT_GE(r, -10.0f);
        ASSERT_LE(r, 30.0f);
    }
    for (int q : quarters) {
        // An even spread puts about 500 of the 2000 draws in each quarter; 350 leaves room for
        // chance.
        EXPECT_GT(q, 350) << "each quarter of [0, 1] gets its share";
    }
}

}  // namespace
