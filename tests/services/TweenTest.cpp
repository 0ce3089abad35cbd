/*
 * Checks the tween service by starting its routines on a component and stepping frames of a fixed
 * length, so that expected values can be worked out by hand. The Tween calls under test either set
 * an alpha at once or return a routine, which does nothing until a component runs it with
 * StartRoutine. Without a start delay, its first step happens inside that call and takes the last
 * frame's time, so the fixture runs one frame before any tween starts. From then on progress is
 * game time over duration, passed through an optional easing curve. Path formulas are tested
 * without frames, the timed kinds mostly through one table, and delays, destruction and stopping
 * in tests of their own.
 */
#include "src/services/Tween.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/scene/SpriteRenderer.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "src/services/TweenLine.h"
#include "src/services/TweenQuadraticBezier.h"
#include "src/services/TweenUniQuadraticBezier.h"
#include "tests/support/FrameHarness.h"

namespace {

using engine::Vector3;

// Has no behaviour of its own: it is there to own the routines, so that destroying it can show
// what happens to a running tween.
class Runner : public engine::Component {};

// Compares with a tolerance because points inside a curve carry rounding error. Endpoints are
// compared exactly elsewhere, since a path must land on them without drift.
void ExpectNear(Vector3 actual, Vector3 expected, float tolerance = 1e-4f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

TEST(TweenPath, PointsOfLineAndCurvesMatchTheirFormulas) {
    const Tween::Line line({0, 0, 0}, {10, 0, 0});
    EXPECT_EQ(line.Calculate(0.5f), (Vector3{5, 0, 0}));
    EXPECT_EQ(line.Calculate(1.5f), (Vector3{10, 0, 0}));
    EXPECT_EQ(line.Calculate(-1.0f), (Vector3{0, 0, 0}));
    EXPECT_FLOAT_EQ(Tween::Line({1, 1, 0}, {4, 5, 0}).distance, 5.0f);

    const Vector3 p0{0, 0, 0}, p1{5, 10, 0}, p2{10, 0, 0};
    const Tween::QuadraticBezier curve(p0, p1, p2);
    ExpectNear(curve.Calculate(0.5f), {5, 5, 0});
    EXPECT_EQ(curve.Calculate(0.0f), p0);
    EXPECT_EQ(curve.Calculate(1.0f), p2);
    // No clamping on the plain curve: it extrapolates.
    EXPECT_LT(curve.Calculate(1.5f).y, 0.0f);

    // The slow-start curve is the plain one read at t = 1 - sqrt(1 - k). For k = 0.75 that is 0.5,
    // and for k = 0.5 about 0.293. Past k = 1 the root would be of a negative number.
    const Tween::UniQuadraticBezier uni(p0, p1, p2);
    ExpectNear(uni.Calculate(0.75f), curve.Calculate(0.5f));
    ExpectNear(uni.Calculate(0.5f), curve.Calculate(1.0f - std::sqrt(0.5f)));
    EXPECT_EQ(uni.Calculate(1.0f), p2);
    // Beyond its end the slow-start curve stays put instead of giving NaN.
    EXPECT_EQ(uni.Calculate(2.0f), p2);

    // Easing maps the progress before the path is asked for a point: at progress 1 this curve
    // gives 0.5, hence x = 5. With no curve the progress is used as it is.
    const engine::AnimationCurve squash = engine::AnimationCurve::Linear(0, 0, 1, 0.5f);
    EXPECT_EQ(Tween::Calculate(line, squash, 1.0f), (Vector3{5, 0, 0}));
    EXPECT_EQ(Tween::Calculate(line, std::nullopt, 1.0f), (Vector3{10, 0, 0}));
}

// Frames of 0.25 s: a 1 s tween steps at 0.25 when started, then 0.5, 0.75, 1.
class TweenTest : public ::testing::Test {
protected:
    void SetUp() override {
        host = engine::GameObject::Create("Host");
        runner = host->AddComponent<Runner>();
        // One frame has run, so a tween started now steps by one frame time.
        harness.Step();
    }

    testsupport::FrameHarness harness{0.25};
    engine::GameObject* host = nullptr;
    Runner* runner = nullptr;
};

// At 0.4 s a frame, progress is 0.4 on starting, then 0.8, then 1.2 cut to exactly 1. The last
// step is compared without tolerance because the final value must be reached, whatever the frame
// length.
TEST_F(TweenTest, DriverStepsByScaledFrameTimeAndEndsExactlyAtOne) {
    // The cap on a frame's time is set well above 0.4 s, so that the long frame below counts in
    // full.
    engine::Time::SetMaximumDeltaTime(1.0);
    harness.SetFrameSeconds(0.4);
    // A new tween steps by the time of the frame already run, so one 0.4 s frame has to pass
    // before it starts.
    harness.Step();
    std::vector<float> steps;
    int callbacks = 0;
    runner->StartRoutine(Tween::Base(1.0f, [&](float k) { steps.push_back(k); }, std::nullopt, [&] { ++callbacks; }));
    // Five frames are more than the tween needs; the size check then also shows that no step
    // follows the last one.
    harness.Step(5);
    ASSERT_EQ(steps.size(), 3u);
    EXPECT_NEAR(steps[0], 0.4f, 1e-5f);
    EXPECT_NEAR(steps[1], 0.8f, 1e-5f);
    EXPECT_EQ(steps[2], 1.0f);
    EXPECT_EQ(callbacks, 1);

    // A time of 0 is one step at 1, with the callback, while it starts.
    steps.clear();
    // No frame is stepped after this call, so both the step and the callback must come from inside
    // StartRoutine.
    runner->StartRoutine(Tween::Base(0.0f, [&](float k) { steps.push_back(k); }, std::nullopt, [&] { ++callbacks; }));
    EXPECT_EQ(steps, std::vector<float>{1.0f});
    EXPECT_EQ(callbacks, 2);
}

// At half speed a 0.25 s frame is worth 0.125 game seconds. The 0.25 delay takes two frames, and
// the second also makes the first step, to 0.125. Seven more frames after the pause add 0.875 and
// reach 1.
TEST_F(TweenTest, TimeScaleStretchesTweensAndDelaysAndZeroHoldsThem) {
    std::vector<float> steps;
    bool done = false;
    engine::Time::SetTimeScale(0.5);
    harness.Step();  // the frame time a new tween sees is now halved
    runner->StartRoutine(Tween::Base(1.0f, [&](float k) { steps.push_back(k); }, std::nullopt, [&] { done = true; },
                                     0.0f, {}, 0.25f));
    EXPECT_TRUE(steps.empty());  // start delay of 0.25 game seconds = 0.5 s real
    harness.Step(2);
    ASSERT_EQ(steps.size(), 1u);
    EXPECT_FLOAT_EQ(steps[0], 0.125f);

    engine::Time::SetTimeScale(0);
    harness.Step(20);
    // Only the latest value is checked, not the number of steps, so a paused tween may repeat its
    // value but must not advance.
    EXPECT_FLOAT_EQ(steps.back(), 0.125f);
    EXPECT_FALSE(done);

    engine::Time::SetTimeScale(0.5);
    harness.Step(7);
    EXPECT_EQ(steps.back(), 1.0f);
    EXPECT_TRUE(done);
}

TEST_F(TweenTest, EndDelayThenEndConditionComeBeforeTheCallback) {
    bool ready = false;
    int callbacks = 0;
    // The tween reaches its end in the first frame and the end delay takes two more. The eight
    // frames below go well past both, so only the condition can still be holding the callback
    // back.
    runner->StartRoutine(Tween::Base(0.5f, [](float) {}, std::nullopt, [&] { ++callbacks; }, 0.5f, [&] {
        return ready;
    }));
    harness.StepSeconds(2.0);
    EXPECT_EQ(callbacks, 0);
    ready = true;
    harness.Step();
    EXPECT_EQ(callbacks, 1);

    // The condition already true still waits for the end delay.
    ready = true;
    // This tween is complete on its starting step, 0.25 of 0.25 s. The 0.5 s end delay is then two
    // frames long, so one frame is too few and three are enough.
    runner->StartRoutine(Tween::Base(0.25f, [](float) {}, std::nullopt, [&] { ++callbacks; }, 0.5f, [&] {
        return ready;
    }));
    harness.Step(1);
    EXPECT_EQ(callbacks, 1);
    harness.Step(2);
    EXPECT_EQ(callbacks, 2);
}

// Every kind of tween through one table: each starts a 1 s tween on its own
// target and reads back the value it animates.
struct Targets {
    engine::GameObject* parent = nullptr;
    engine::GameObject* object = nullptr;
    engine::Transform* transform = nullptr;
    engine::RectTransform* rect = nullptr;
    engine::Image* image = nullptr;
    engine::Text* text = nullptr;
    engine::SpriteRenderer* sprite = nullptr;
};

// One row of the table: start builds the routine without running it, and read fetches the single
// number that the tween changes.
struct KindCase {
    // Becomes part of the test's name, so it must be unique and hold only letters, digits and
    // underscores, as GoogleTest requires.
    std::string name;
    std::function<engine::Routine(Targets&, Tween::Callback)> start;
    std::function<float(Targets&)> read;
    // The expected value at progress 0.5. Where a tween ends on its starting value, as the curves'
    // y does at 0, this is what proves that it moved at all.
    float half;
    float end;
};

// GoogleTest asks for these rows while registering tests, before a fixture exists. They must
// therefore create no engine objects; targets come in later through the arguments.
std::vector<KindCase> KindCases() {
    // The lambdas capture these shared pointers by value, which keeps the paths alive for as long
    // as the rows are.
    const auto line = std::make_shared<Tween::Line>(Vector3{0, 0, 0}, Vector3{10, 0, 0});
    const auto curve = std::make_shared<Tween::QuadraticBezier>(Vector3{0, 0, 0}, Vector3{5, 10, 0}, Vector3{10, 0, 0});
    const auto uni = std::make_shared<Tween::UniQuadraticBezier>(Vector3{0, 0, 0}, Vector3{5, 10, 0},
                                                                 Vector3{10, 0, 0});
    // The curve's y = 20t(1 - t) at t = 1 - sqrt(0.5), which is about 4.14.
    const float uniHalfY = 20.0f * std::sqrt(0.5f) * (1.0f - std::sqrt(0.5f));
    return {
        {"MoveWorldAlongLine",
         [line](Targets& t, Tween::Callback cb) { return Tween::Move(1.0f, t.transform, line, std::nullopt, cb); },
         [](Targets& t) { return t.transform->position().x; }, 5.0f, 10.0f},
        {"MoveLocalAlongLine",
         [line](Targets& t, Tween::Callback cb) {
             // The last argument selects local space. The parent stands at x = 100, so a mix-up
             // would read -95 here instead of 5.
             return Tween::Move(1.0f, t.transform, line, std::nullopt, cb, 0.0f, true);
         },
         [](Targets& t) { return t.transform->localPosition().x; }, 5.0f, 10.0f},
        {"MoveAlongCurve",
         [curve](Targets& t, Tween::Callback cb) { return Tween::Move(1.0f, t.transform, curve, std::nullopt, cb); },
         [](Targets& t) { return t.transform->position().y; }, 5.0f, 0.0f},
        {"MoveAlongSlowStartCurve",
         [uni](Targets& t, Tween::Callback cb) { return Tween::Move(1.0f, t.transform, uni, std::nullopt, cb); },
         [](Targets& t) { return t.transform->position().y; }, uniHalfY, 0.0f},
        {"Size",
         [](Targets& t, Tween::Callback cb) { return Tween::Size(1.0f, t.rect, {200, 50}, std::nullopt, cb); },
         [](Targets& t) { return t.rect->sizeDelta().x; }, 150.0f, 200.0f},
        {"Scale",
         [](Targets& t, Tween::Callback cb) { return Tween::Scale(1.0f, t.transform, {3, 3, 1}, std::nullopt, cb); },
         [](Targets& t) { return t.transform->localScale().x; }, 2.0f, 3.0f},
        {"AlphaProgress", [](Targets& t, Tween::Callback cb) { return Tween::Alpha(1.0f, t.image, std::nullopt, cb); },
         [](Targets& t) { return t.image->alpha(); }, 0.5f, 1.0f},
        {"AlphaRange",
         [](Targets& t, Tween::Callback cb) { return Tween::Alpha(1.0f, t.image, 1.0f, 0.2f, std::nullopt, cb); },
         [](Targets& t) { return t.image->alpha(); }, 0.6f, 0.2f},
        {"AlphaSprite",
         [](Targets& t, Tween::Callback cb) { return Tween::AlphaSprite(1.0f, t.sprite, std::nullopt, cb); },
         [](Targets& t) { return t.sprite->alpha(); }, 0.5f, 1.0f},
        {"AlphaTextProgress",
         [](Targets& t, Tween::Callback cb) { return Tween::AlphaText(1.0f, t.text, std::nullopt, cb); },
         [](Targets& t) { return t.text->alpha(); }, 0.5f, 1.0f},
        {"AlphaTextRange",
         [](Targets& t, Tween::Callback cb) { return Tween::AlphaText(1.0f, t.text, 0.0f, 0.8f, std::nullopt, cb); },
         [](Targets& t) { return t.text->alpha(); }, 0.4f, 0.8f},
        {"Rotate",
         [](Targets& t, Tween::Callback cb) {
             return Tween::Rotate(1.0f, t.transform, {0, 0, 0}, {0, 0, 90}, std::nullopt, cb);
         },
         [](Targets& t) { return t.transform->localEulerAngles().z; }, 45.0f, 90.0f},
    };
}

class TweenKindTest : public TweenTest, public ::testing::WithParamInterface<KindCase> {
protected:
    // Must run inside a test, once the harness exists. Every case gets a new set, so no value is
    // left over from another kind.
    Targets MakeTargets() {
        Targets t;
        // A parent away from the origin tells world positions from local ones.
        t.parent = engine::GameObject::Create("Parent");
        engine::Transform::Of(*t.parent)->SetLocalPosition({100, 0, 0});
        t.object = t.parent->CreateChild("Target");
        t.transform = engine::Transform::Of(*t.object);
        auto* uiObject = engine::GameObject::Create("Widget");
        t.image = uiObject->AddComponent<engine::Image>();
        t.rect = engine::RectTransform::Of(*uiObject);
        t.text = engine::GameObject::Create("Label")->AddComponent<engine::Text>();
        t.sprite = engine::GameObject::Create("Sprite")->AddComponent<engine::SpriteRenderer>();
        return t;
    }
};

// Progress is 0.25 on starting, 0.5 after one frame and 1 after two more. The last four frames
// would reveal a callback that comes twice.
TEST_P(TweenKindTest, AnimatesOnGameTimeAndCallsBackOnceAtTheEnd) {
    const KindCase& kind = GetParam();
    Targets targets = MakeTargets();
    int callbacks = 0;
    runner->StartRoutine(kind.start(targets, [&] { ++callbacks; }));
    harness.Step();  // 0.5
    EXPECT_NEAR(kind.read(targets), kind.half, 1e-3f);
    EXPECT_EQ(callbacks, 0);
    harness.Step(2);  // 1
    EXPECT_NEAR(kind.read(targets), kind.end, 1e-3f);
    EXPECT_EQ(callbacks, 1);
    harness.Step(4);
    EXPECT_EQ(callbacks, 1);
}

INSTANTIATE_TEST_SUITE_P(Kinds, TweenKindTest, ::testing::ValuesIn(KindCases()),
                         [](const ::testing::TestParamInfo<KindCase>& info) { return info.param.name; });

// The renderer is checked before any frame runs, so the move must enable it on its starting step.
// The rotation ticks once per step, at 0.25, 0.5, 0.75 and 1, and the fifth frame adds none.
TEST_F(TweenTest, MoveEnablesItsSpriteRendererAndRotateTicks) {
    auto* object = engine::GameObject::Create("Icon");
    auto* sprite = object->AddComponent<engine::SpriteRenderer>();
    sprite->SetEnabled(false);
    const auto line = std::make_shared<Tween::Line>(Vector3{0, 0, 0}, Vector3{1, 0, 0});
    runner->StartRoutine(Tween::Move(1.0f, engine::Transform::Of(*object), line, std::nullopt, {}, 0.0f, false, {},
                                     0.0f, sprite));
    EXPECT_TRUE(sprite->enabled());

    int ticks = 0;
    runner->StartRoutine(Tween::Rotate(1.0f, engine::Transform::Of(*object), {}, {0, 0, 10}, std::nullopt, {}, 0.0f,
                                       {}, 0.0f, [&] { ++ticks; }));
    harness.Step(5);
    EXPECT_EQ(ticks, 4);
}

TEST_F(TweenTest, EasingThatOvershootsIsNotClamped) {
    auto* image = engine::GameObject::Create("Fade")->AddComponent<engine::Image>();
    // The middle key gives 1.2 at half time, so alpha is 1 + (0 - 1) * 1.2 = -0.2. Clamping either
    // the eased progress or the alpha would break this check.
    engine::AnimationCurve overshoot{{0.0f, 0.0f, 0.0f, 0.0f}, {0.5f, 1.2f, 0.0f, 0.0f}, {1.0f, 1.0f, 0.0f, 0.0f}};
    runner->StartRoutine(Tween::Alpha(1.0f, image, 1.0f, 0.0f, overshoot));
    harness.Step();  // p = 0.5
    EXPECT_NEAR(image->alpha(), -0.2f, 1e-5f);
    harness.Step(2);
    EXPECT_NEAR(image->alpha(), 0.0f, 1e-5f);
}

// Destroys a target in its Update and reads it again in LateUpdate: after the
// routine stage, before the end-of-frame flush frees it.
class Destroyer : public engine::Component {
public:
    engine::Transform* target = nullptr;
    // Lets the component start and idle for a frame first; without it the target would be
    // destroyed as soon as Update runs.
    bool armed = false;
    Vector3 before{}, after{};

protected:
    void Update() override {
        if (armed && target != nullptr) {
            before = target->localScale();
            engine::Object::Destroy(&target->gameObject());
        }
    }
    void LateUpdate() override {
        if (armed && target != nullptr) {
            after = target->localScale();
            // The object is freed at the end of this frame, so the raw pointer must be dropped
            // now, before another Update could use it.
            target = nullptr;
            armed = false;
        }
    }
};

// The scale runs from 1 to 5: 2 on starting, 3 after one frame. The target is destroyed at 3, and
// the step due in that same frame, which would write 4, must leave it alone. Time still runs on to
// 1, so the callback comes.
TEST_F(TweenTest, DestroyedTargetIsLeftAloneAndTheCallbackStillComes) {
    auto* target = engine::GameObject::Create("Target");
    auto* transform = engine::Transform::Of(*target);
    // A Ref turns empty once its object is destroyed, whereas the raw pointer would dangle and
    // must not be read after that frame.
    engine::Ref<engine::Transform> watch(transform);
    int callbacks = 0;
    runner->StartRoutine(Tween::Scale(1.0f, transform, {5, 5, 5}, std::nullopt, [&] { ++callbacks; }));
    auto* destroyer = engine::GameObject::Create("Destroyer")->AddComponent<Destroyer>();
    destroyer->target = transform;
    harness.Step();  // Destroyer starts; the tween reaches 0.5
    destroyer->armed = true;
    harness.Step();  // destroyed in Update, before the tween's step
    EXPECT_FALSE(watch);
    EXPECT_EQ(destroyer->after, destroyer->before);
    EXPECT_FLOAT_EQ(destroyer->before.x, 3.0f);
    harness.Step(2);
    EXPECT_EQ(callbacks, 1);
}

TEST_F(TweenTest, StoppedWithItsComponentTheTweenNeverCallsBack) {
    auto* image = engine::GameObject::Create("Fade")->AddComponent<engine::Image>();
    int callbacks = 0;
    runner->StartRoutine(Tween::Alpha(1.0f, image, std::nullopt, [&] { ++callbacks; }));
    harness.Step();
    // Only the component that runs the routine goes; the image lives on, so its alpha can show
    // that the tween stopped at 0.5.
    engine::Object::Destroy(runner);
    harness.Step(5);
    EXPECT_FLOAT_EQ(image->alpha(), 0.5f);
    EXPECT_EQ(callbacks, 0);
}

// The start value is taken when the routine is made, not when it runs. From 2 towards 4, progress
// 0.25 gives 2.5; had the later 10 been used, it would be 8.5.
TEST_F(TweenTest, SizeAndScaleStartFromTheirValuesWhenMade) {
    auto* object = engine::GameObject::Create("Grow");
    auto* transform = engine::Transform::Of(*object);
    transform->SetLocalScale({2, 2, 2});
    auto routine = Tween::Scale(1.0f, transform, {4, 4, 4}, std::nullopt, {}, 0.0f, {}, 0.5f);
    transform->SetLocalScale({10, 10, 10});
    runner->StartRoutine(std::move(routine));
    harness.Step(2);  // the delay ends in the second frame, which steps to 0.25
    EXPECT_FLOAT_EQ(transform->localScale().x, 2.5f);
}

// These overloads take no duration and return no routine, so the new alpha is there at once and no
// frame is stepped.
TEST(TweenImmediate, AlphaSettersKeepColourAndIgnoreNull) {
    testsupport::FrameHarness harness;
    auto* image = engine::GameObject::Create("Image")->AddComponent<engine::Image>();
    image->SetColor({0.1f, 0.2f, 0.3f, 1.0f});
    Tween::Alpha(image, 0.25f);
    EXPECT_EQ(image->color(), (engine::Color{0.1f, 0.2f, 0.3f, 0.25f}));
    auto* sprite = engine::GameObject::Create("Sprite")->AddComponent<engine::SpriteRenderer>();
    sprite->SetColor({0.5f, 0.5f, 0.5f, 1.0f});
    Tween::AlphaSprite(sprite, 0.75f);
    EXPECT_EQ(sprite->color(), (engine::Color{0.5f, 0.5f, 0.5f, 0.75f}));
    auto* text = engine::GameObject::Create("Text")->AddComponent<engine::Text>();
    Tween::AlphaText(text, 0.5f);
    EXPECT_FLOAT_EQ(text->alpha(), 0.5f);
    // Nothing is left to compare after a null target: the test passes if the three calls simply
    // return.
    Tween::Alpha(nullptr, 0.5f);
    Tween::AlphaSprite(nullptr, 0.5f);
    Tween::AlphaText(nullptr, 0.5f);
}

}  // namespace
