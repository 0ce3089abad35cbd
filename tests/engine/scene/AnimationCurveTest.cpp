/*
 * Calls keyframe curves and scalar helpers directly, with no scene or frame clock. The curve tests
 * sample a key list inside, at and outside its key times. The smoothing tests hand the same
 * velocity variable back into successive calls, because it carries the motion from one step to the
 * next.
 */
#include "engine/core/AnimationCurve.h"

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
    // Times -1 and 2 lie outside the keys, where the end values hold; carrying the parabola on
    // would give -8 at both.
    for (const Case c : {Case{0, 0}, Case{1, 0}, Case{0.5f, 1}, Case{0.25f, 0.75f}, Case{0.1f, 0.36f},
                         Case{-1, 0}, Case{2, 0}}) {
        EXPECT_NEAR(arch.Evaluate(c.t), c.expected, 1e-5f) << "t=" << c.t;
    }

    // The slope is (10 - 2) / (4 - 0) = 2, so t = 2.5 gives 7. At t = 9 the last key's 10 holds
    // instead of 20.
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
    // AddKey returns the index where the key lands: time 1 sorts ahead of time 2, so 0.
    EXPECT_EQ(curve.AddKey({1, 10, 0, 0}), 0);
    EXPECT_EQ(curve.AddKey({1, 11, 0, 0}), 0);  // same time replaces
    ASSERT_EQ(curve.length(), 2);
    EXPECT_EQ(curve.keys()[0].value, 11);
    EXPECT_EQ(curve.Evaluate(0), 11);

    const float inf = std::numeric_limits<float>::infinity();
    // An infinite tangent marks a step; put through the Hermite formula it would give infinities
    // or NaN.
    const AnimationCurve step{Keyframe{0, 1, 0, inf}, Keyframe{1, 5, inf, 0}};
    EXPECT_EQ(step.Evaluate(0.9f), 1.0f);
    EXPECT_EQ(step.Evaluate(1.0f), 5.0f);
    // NaN compares false with every key time, so a search cannot place it, yet the result must be
    // finite.
    EXPECT_TRUE(std::isfinite(curve.Evaluate(std::numeric_limits<float>::quiet_NaN())));
}

TEST(Mathf, HelpersHandleDegenerateRanges) {
    EXPECT_EQ(engine::Mathf::InverseLerp(3, 3, 5), 0.0f);
    // The bounds come reversed here; 5 lies between them and is returned unchanged.
    EXPECT_EQ(engine::Mathf::Clamp(5, 10, 0), 5.0f);
    EXPECT_EQ(engine::Mathf::MoveTowards(0, 10, 3), 3.0f);
    EXPECT_EQ(engine::Mathf::MoveTowards(9, 10, 3), 10.0f);
    EXPECT_EQ(engine::Mathf::Lerp(0, 10, 2), 10.0f);
    EXPECT_TRUE(engine::Mathf::Approximately(1.0f, 1.0f + 1e-7f));
    EXPECT_FALSE(engine::Mathf::Approximately(1.0f, 1.01f));
}

}  // namespace

namespace {

using engine::Mathf;

TEST(Mathf, SmoothDampApproachesWithoutOvershootForAnyStep) {
    const float inf = std::numeric_limits<float>::infinity();
    // The 5 s step is 25 smoothing times long, where plain explicit integration would overshoot
    // the target.
    for (float dt : {1.0f / 60, 1.0f / 32, 0.5f, 5.0f}) {
        float x = 100;
        float v = 0;
        float previous = x;
        for (int i = 0; i < 400; ++i) {
            x = Mathf::SmoothDamp(x, 0, v, 0.2f, inf, dt);
            EXPECT_LE(x, previous) << "dt " << dt;
            EXPECT_GE(x, 0) << "dt " << dt;
            previous = x;
        }
        EXPECT_NEAR(x, 0, 1e-3f) << "dt " << dt;
    }
    // Half way after about the smoothing time, as a critically damped spring.
    float x = 100;
    float v = 0;
    // 32 steps of 1/32 s make one smoothing time; the formula below gives 100 * 3 * e^-2, about
    // 40.6.
    for (int i = 0; i < 32; ++i) {
        x = Mathf::SmoothDamp(x, 0, v, 1.0f, inf, 1.0f / 32);
    }
    EXPECT_NEAR(x, 100 * (1 + 2.0f) * std::exp(-2.0f), 1.0f);
}

TEST(Mathf, SmoothDampGuardsDegenerateSteps) {
    const float inf = std::numeric_limits<float>::infinity();
    float v = 7;
    EXPECT_EQ(Mathf::SmoothDamp(10, 0, v, 0.3f, inf, 0), 10);
    EXPECT_EQ(Mathf::SmoothDamp(10, 0, v, 0.3f, inf, -1), 10);
    EXPECT_EQ(v, 7) << "a step that does not happen keeps the velocity";
    EXPECT_EQ(Mathf::SmoothDamp(10, 3, v, 0, inf, 0.1f), 3) << "no smoothing time arrives at once";
    EXPECT_EQ(v, 0);
    EXPECT_EQ(Mathf::SmoothDamp(10, 3, v, -2, inf, 0.1f), 3);
    // The speed cap limits a step's travel.
    v = 0;
    const float capped = Mathf::SmoothDamp(0, 1000, v, 0.1f, 50, 0.1f);
    EXPECT_LE(capped, 50 * 0.1f + 1e-3f);
    EXPECT_GT(capped, 0);
}

}  // namespace
