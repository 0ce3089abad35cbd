#include "engine/scene/AnimationCurve.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "engine/scene/Mathf.h"

namespace {

using engine::AnimationCurve;
using engine::Keyframe;

TEST(AnimationCurve, EvaluatesKeysAndHermiteSegmentsBetween) {
    // The curved-text arch: 4t(1 - t) as two keys with tangents 4 and -4.
    const AnimationCurve arch{Keyframe{0, 0, 0, 4}, Keyframe{1, 0, -4, 0}};
    struct Case {
        float t;
        float expected;
    };
    for (const Case c : {Case{0, 0}, Case{1, 0}, Case{0.5f, 1}, Case{0.25f, 0.75f}, Case{0.1f, 0.36f},
                         Case{-1, 0}, Case{2, 0}}) {
        EXPECT_NEAR(arch.Evaluate(c.t), c.expected, 1e-5f) << "t=" << c.t;
    }

    const AnimationCurve line = AnimationCurve::Linear(0, 2, 4, 10);
    for (float t : {0.0f, 1.0f, 2.5f, 4.0f}) {
        EXPECT_NEAR(line.Evaluate(t), 2 + 2 * t, 1e-5f);
    }
    EXPECT_FLOAT_EQ(line.Evaluate(9), 10);

    const AnimationCurve ease = AnimationCurve::EaseInOut(0, 0, 1, 1);
    EXPECT_NEAR(ease.Evaluate(0.5f), 0.5f, 1e-6f);
    EXPECT_NEAR(ease.Evaluate(0.25f), 0.15625f, 1e-6f);  // 3t^2 - 2t^3
    EXPECT_LT(ease.Evaluate(0.1f), 0.1f);                // slow start
}

TEST(AnimationCurve, KeysStaySortedAndStepsHoldTheLeftValue) {
    AnimationCurve curve;
    EXPECT_EQ(curve.Evaluate(3), 0.0f);
    curve.AddKey({2, 20, 0, 0});
    EXPECT_EQ(curve.AddKey({1, 10, 0, 0}), 0);
    EXPECT_EQ(curve.AddKey({1, 11, 0, 0}), 0);  // same time replaces
    ASSERT_EQ(curve.length(), 2);
    EXPECT_EQ(curve.keys()[0].value, 11);
    EXPECT_EQ(curve.Evaluate(0), 11);

    const float inf = std::numeric_limits<float>::infinity();
    const AnimationCurve step{Keyframe{0, 1, 0, inf}, Keyframe{1, 5, inf, 0}};
    EXPECT_EQ(step.Evaluate(0.9f), 1.0f);
    EXPECT_EQ(step.Evaluate(1.0f), 5.0f);
    EXPECT_TRUE(std::isfinite(curve.Evaluate(std::numeric_limits<float>::quiet_NaN())));
}

TEST(Mathf, HelpersHandleDegenerateRanges) {
    EXPECT_EQ(engine::Mathf::InverseLerp(3, 3, 5), 0.0f);
    EXPECT_EQ(engine::Mathf::Clamp(5, 10, 0), 5.0f);
    EXPECT_EQ(engine::Mathf::MoveTowards(0, 10, 3), 3.0f);
    EXPECT_EQ(engine::Mathf::MoveTowards(9, 10, 3), 10.0f);
    EXPECT_EQ(engine::Mathf::Lerp(0, 10, 2), 10.0f);
    EXPECT_TRUE(engine::Mathf::Approximately(1.0f, 1.0f + 1e-7f));
    EXPECT_FALSE(engine::Mathf::Approximately(1.0f, 1.01f));
}

}  // namespace
