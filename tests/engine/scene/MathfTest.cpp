#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "engine/scene/Mathf.h"

namespace {

struct RoundCase {
    float value;
    int expected;
};

TEST(Mathf, RoundToIntSendsHalvesToTheEvenNeighbour) {
    const float inf = std::numeric_limits<float>::infinity();
    const RoundCase cases[] = {
        {0.5f, 0},
        {1.5f, 2},
        {2.5f, 2},
        {3.5f, 4},
        {-0.5f, 0},
        {-1.5f, -2},
        {-2.5f, -2},
        {2.49f, 2},
        {2.51f, 3},
        {-2.51f, -3},
        {7.0f, 7},
        {-7.0f, -7},
        {0.0f, 0},
        {1e9f, 1000000000},
        {std::nanf(""), 0},
        {inf, std::numeric_limits<int>::max()},
        {-inf, std::numeric_limits<int>::min()},
        {3e9f, std::numeric_limits<int>::max()},
    };
    for (const RoundCase& c : cases) {
        EXPECT_EQ(engine::Mathf::RoundToInt(c.value), c.expected) << c.value;
    }
}

}  // namespace
