/*
 * Checks rounding to whole numbers and stepping a point toward a target, with the odd inputs that
 * must not produce surprises. Both are plain functions, so no scene or harness is needed.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "engine/math/Vector.h"
#include "engine/scene/Mathf.h"

namespace {

struct RoundCase {
    float value;
    int expected;
};

TEST(Mathf, RoundToIntSendsHalvesToTheEvenNeighbour) {
    const float inf = std::numeric_limits<float>::infinity();
    // A half goes to the even side: 2.5 gives 2, but 3.5 gives 4. NaN gives 0, and values beyond
    // int's range, such as 3e9 or the infinities, stop at its limits.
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

// A walk at a speed: each frame moves by speed × frame time toward the
// target and stops on it, never past it; nonsense steps stand still.
TEST(VectorMoveTowards, StepsBySpeedTimesFrameAndStopsOnTheTarget) {
    using engine::Vector3;
    const float inf = std::numeric_limits<float>::infinity();
    struct Case {
        const char* what;
        Vector3 from, to;
        float speed, dt;
        Vector3 expected;
    };
    // The diagonal case covers 5 * 0.2 = 1 of a distance of 5, so it moves a fifth of (3, 4).
    const Case cases[] = {
        {"one step along x", {0, 0, 0}, {10, 0, 0}, 2.f, 0.5f, {1, 0, 0}},
        {"a diagonal step keeps the direction", {0, 0, 0}, {3, 4, 0}, 5.f, 0.2f, {0.6f, 0.8f, 0}},
        {"the last step lands on the target", {9.5f, 0, 0}, {10, 0, 0}, 2.f, 0.5f, {10, 0, 0}},
        {"a long frame does not overshoot", {0, 0, 0}, {1, 1, 0}, 100.f, 1.f, {1, 1, 0}},
        {"no speed stands still", {1, 2, 0}, {5, 5, 0}, 0.f, 1.f, {1, 2, 0}},
        {"a negative speed does not walk away", {1, 2, 0}, {5, 5, 0}, -3.f, 1.f, {1, 2, 0}},
        {"an endless speed stands still", {1, 2, 0}, {5, 5, 0}, inf, 1.f, {1, 2, 0}},
        {"at the target", {5, 5, 0}, {5, 5, 0}, 1.f, 1.f, {5, 5, 0}},
    };
    for (const Case& c : cases) {
        const Vector3 got = Vector3::MoveTowardsAtSpeed(c.from, c.to, c.speed, c.dt);
        EXPECT_NEAR(got.x, c.expected.x, 1e-5f) << c.what;
        EXPECT_NEAR(got.y, c.expected.y, 1e-5f) << c.what;
        EXPECT_NEAR(got.z, c.expected.z, 1e-5f) << c.what;
    }
    // Frame by frame a walker arrives after distance / (speed × dt) frames.
    Vector3 at{0, 0, 0};
    int frames = 0;
    // The distance is 10 and each frame covers 2.5 * 0.4 = 1. The exact comparison works because
    // the last step lands on the target itself; the cap ends the loop if it never does.
    while (!(at == Vector3{6, 8, 0}) && frames < 100) {
        at = Vector3::MoveTowardsAtSpeed(at, {6, 8, 0}, 2.5f, 0.4f);
        ++frames;
    }
    EXPECT_EQ(frames, 10);
    // This form takes the length of the step directly, not a speed and a time.
    EXPECT_EQ(engine::Vector2::MoveTowards({0, 0}, {0, 3}, 1.f), (engine::Vector2{0, 1}));
}

}  // namespace
