// The platform's stand-ins for what the interface shows without drawing it:
// the rect size notice, the skeletal figure, canvas particles and the
// on-screen keyboard, all driven on the test clock.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <memory>
#include <numbers>
#include <vector>

#include "engine/assets/SkeletonData.h"
#include "engine/core/Random.h"
#include "engine/ui/CanvasParticleSystem.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/SkeletonGraphic.h"
#include "engine/ui/TouchScreenKeyboard.h"
#include "tests/engine/ui/UiFixture.h"

namespace {

using engine::GameObject;
using engine::RectTransform;
using engine::Vector2;

using RectDimensions = UiFixture;

TEST_F(RectDimensions, SizeChangesNotifyHereAndInStretchedChildrenButMovesDoNot) {
    RectTransform* parent = AddRect(canvasObject, "parent", {400, 200});
    // Anchored to the parent's opposite corners, this child changes size with the parent, while
    // the fixed one below keeps its own size.
    RectTransform* stretched = AddRect(&parent->gameObject(), "stretched", {0, 0});
    stretched->SetAnchorMin({0, 0});
    stretched->SetAnchorMax({1, 1});
    RectTransform* fixed = AddRect(&parent->gameObject(), "fixed", {50, 50});
    int parentSeen = 0, stretchedSeen = 0, fixedSeen = 0;
    // Subscribing comes after the setup, so the sizes and anchors set above are not counted.
    auto a = parent->onDimensionsChanged().Subscribe([&] { ++parentSeen; });
    auto b = stretched->onDimensionsChanged().Subscribe([&] { ++stretchedSeen; });
    auto c = fixed->onDimensionsChanged().Subscribe([&] { ++fixedSeen; });

    // The expected counts are running totals, not counts per step, so adding or moving a step
    // changes the rows after it. For example, the child offsets step still expects 1 for the
    // parent, left from the step before. The lambdas capture nothing, since they are stored as
    // plain function pointers, and get the rects as arguments.
    const struct {
        const char* name;
        void (*change)(RectTransform* parent, RectTransform* stretched, RectTransform* fixed);
        int parent, stretched, fixed;
    } steps[] = {
        {"move", [](RectTransform* p, RectTransform*, RectTransform*) { p->SetAnchoredPosition({30, 40}); }, 0, 0, 0},
        {"same size again", [](RectTransform* p, RectTransform*, RectTransform*) { p->SetSizeDelta({400, 200}); }, 0, 0, 0},
        {"parent grows", [](RectTransform* p, RectTransform*, RectTransform*) { p->SetSizeDelta({500, 200}); }, 1, 1, 0},
        {"child offsets", [](RectTransform*, RectTransform* s, RectTransform*) { s->SetOffsetMin({10, 10}); }, 1, 2, 0},
        {"fixed child by axis",
         [](RectTransform*, RectTransform*, RectTransform* f) {
             // A child's own resize is not reported upwards: the parent's total stays at 1.
             f->SetSizeWithCurrentAnchors(RectTransform::Axis::Horizontal, 70);
         },
         1, 2, 1},
        {"parent anchors stretch it", [](RectTransform* p, RectTransform*, RectTransform*) { p->SetAnchorMax({1, 0.5f}); },
         2, 3, 1},
    };
    for (const auto& step : steps) {
        SCOPED_TRACE(step.name);
        step.change(parent, stretched, fixed);
        // No frame is stepped between the change and these checks, so the notices have to arrive
        // during the setter call.
        EXPECT_EQ(parentSeen, step.parent);
        EXPECT_EQ(stretchedSeen, step.stretched);
        EXPECT_EQ(fixedSeen, step.fixed);
    }
}

// The tests lean on these details: idle lasts 0.5 s, wave states no duration, and the skins are
// default and gold.
std::shared_ptr<engine::SkeletonData> Skeleton() {
    auto data = std::make_shared<engine::SkeletonData>("hero_SkeletonData");
    data->json = R"({"skins":[{"name":"default"},{"name":"gold"}],
                     "animations":{"idle":{"duration":0.5},"wave":{}}})";
    return data;
}

TEST(SkeletonGraphic, InitialisesFromDataAndAdvancesOnlyWhenReleased) {
    testsupport::FrameHarness harness(0.125);
    auto* figure = GameObject::Create("figure")->AddComponent<engine::SkeletonGraphic>();
    EXPECT_FALSE(figure->HasAnimation("idle"));
    figure->SetSkeletonDataAsset(Skeleton());
    EXPECT_TRUE(figure->HasAnimation("idle"));
    EXPECT_FALSE(figure->HasAnimation("run"));
    // The starting animation, loop and skin are settings that Initialize applies, so they are set
    // before it.
    figure->SetStartingAnimation("idle");
    figure->SetStartingLoop(true);
    figure->SetInitialSkinName("gold");
    figure->SetFreeze(true);
    figure->Initialize(true);
    EXPECT_TRUE(figure->IsValid());
    EXPECT_EQ(figure->currentAnimation(), "idle");
    EXPECT_EQ(figure->skin(), "gold");
    harness.Step(3);
    EXPECT_EQ(figure->trackTime(), 0.0f) << "frozen";
    figure->SetFreeze(false);
    figure->SetTimeScale(2.0f);
    harness.Step(3);  // 3 x 0.125 x 2 = 0.75 s on a 0.5 s loop
    EXPECT_FLOAT_EQ(figure->trackTime(), 0.25f);
    // The time scale is still 2, so five frames bring 5 x 0.125 x 2 = 1.25 s. Without looping the
    // track time stops at the animation's end, 1 s, instead of wrapping.
    EXPECT_TRUE(figure->SetAnimation("wave", false));  // no duration given: 1 s
    harness.Step(5);
    EXPECT_TRUE(figure->isComplete());
    EXPECT_FLOAT_EQ(figure->trackTime(), 1.0f);
    // An unknown animation is refused through the return value.
    EXPECT_FALSE(figure->SetAnimation("run", true));
    // Clear drops the skeleton state and the current animation but does not count as another
    // initialization, nor reset that count.
    figure->Clear();
    EXPECT_FALSE(figure->IsValid());
    EXPECT_TRUE(figure->currentAnimation().empty());
    EXPECT_EQ(figure->initializeCount(), 1);
}

TEST(SkeletonGraphic, UnknownSkinFallsBackAndMalformedDataHasNoAnimations) {
    testsupport::FrameHarness harness;
    auto* figure = GameObject::Create("figure")->AddComponent<engine::SkeletonGraphic>();
    figure->SetSkeletonDataAsset(Skeleton());
    // Neither name exists in the data. The skin falls back to default, but a missing animation has
    // no substitute and leaves none playing.
    figure->SetInitialSkinName("silver");
    figure->SetStartingAnimation("run");
    figure->Initialize(true);
    EXPECT_EQ(figure->skin(), "default");
    EXPECT_TRUE(figure->currentAnimation().empty());
    // Unreadable JSON has to give an empty list of names, not an exception.
    auto broken = std::make_shared<engine::SkeletonData>("broken");
    broken->json = "{not json";
    EXPECT_TRUE(engine::SkeletonGraphic::AnimationNames(*broken).empty());
}

TEST(CanvasParticleSystem, EmitsAtItsRateForItsDurationAndParticlesDie) {
    testsupport::FrameHarness harness(0.125);
    auto* object = GameObject::Create("burst");
    auto* particles = object->AddComponent<engine::CanvasParticleSystem>();
    EXPECT_TRUE(particles->isPlaying()) << "plays on awake";
    // With frames of 0.125 s a rate of 8 gives one particle a frame, the duration covers four
    // frames, and a lifetime of 0.25 s is two frames.
    particles->SetEmissionRate(8);
    particles->SetDuration(0.5f);
    particles->SetStartLifetime(0.25f);
    // Particles emitted by hand come on top of the rate and count towards emittedCount. These
    // three are dead by the check after four frames, where just the two newest from the rate are
    // left.
    particles->Emit(3);
    EXPECT_EQ(particles->particleCount(), 3);
    harness.Step(4);  // 0.5 s: one per frame emitted, each lives two frames
    EXPECT_EQ(particles->emittedCount(), 3 + 4);
    EXPECT_EQ(particles->particleCount(), 2);
    // The duration is over, so nothing replaces the last particles, and the system stops playing
    // once it has run out.
    harness.Step(3);
    EXPECT_EQ(particles->particleCount(), 0);
    EXPECT_FALSE(particles->isPlaying());
    // The cap cuts a request short: five asked for, two made. Emit still works after playing has
    // ended.
    particles->SetMaxParticles(2);
    particles->Emit(5);
    EXPECT_EQ(particles->particleCount(), 2);
    // Passing true removes the live particles at once, with no frame needed.
    particles->Stop(true);
    EXPECT_EQ(particles->particleCount(), 0);
}

// A collider that reports a hit for any particle above y = 10 and counts how often it was
// consulted, so a test can tell that it was reached at all.
class Wall : public engine::Component, public engine::ICanvasParticleCollider {
public:
    bool DetectColliding(const engine::CanvasParticle& p) override {
        ++asked;
        return p.position.y > 10.0f;
    }
    int asked = 0;
};

TEST(CanvasParticleSystem, CopyKeepsSettingsAndCollidersTurnParticlesBack) {
    testsupport::FrameHarness harness(0.125);
    auto* original = GameObject::Create("spark")->AddComponent<engine::CanvasParticleSystem>();
    // A system is already playing once it has been added, so the original also needs the Stop. The
    // cleared flag is what keeps the copy from starting.
    original->SetPlayOnAwake(false);
    original->Stop(true);
    // With no rate, the one particle emitted by hand below is the only one, and its lifetime of 10
    // s outlasts the test.
    original->SetEmissionRate(0);
    original->SetStartLifetime(10);
    original->SetStartVelocity({0, 100});
    auto* wall = GameObject::Create("wall")->AddComponent<Wall>();
    original->AddCollider(wall);
    // AddCollider accepts a component of another kind but does not keep it, so the count stays at
    // 1.
    original->AddCollider(GameObject::Create("plain")->AddComponent<engine::RectTransform>());
    EXPECT_EQ(original->colliderCount(), 1u) << "only colliders are kept";

    GameObject* parent = GameObject::Create("parent");
    // The copy takes the name, the settings and the colliders, and is placed under the given
    // parent. The original never emits, so the wall being asked later shows that the copy carries
    // it too.
    engine::CanvasParticleSystem* copy = engine::CanvasParticleSystem::Instantiate(*original, *parent);
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->gameObject().parent(), parent);
    EXPECT_EQ(copy->gameObject().name(), "spark");
    EXPECT_FALSE(copy->isPlaying());
    EXPECT_EQ(copy->startLifetime(), 10.0f);
    copy->Emit(1);
    harness.Step(1);  // y = 12.5: the wall turns it back
    EXPECT_GT(wall->asked, 0);
    EXPECT_LT(copy->particles()[0].velocity.y, 0.0f);
    // Destroying a collider must also take it out of the systems that list it; after one frame the
    // copy holds none.
    engine::Object::Destroy(&wall->gameObject());
    harness.Step(1);
    EXPECT_EQ(copy->colliderCount(), 0u);
}

// The spread and the speed jitter come from the game's seedable source: a
// seed replays the same burst, and every particle stays within its cone and
// no faster than it started.
TEST(CanvasParticleSystem, ASeedReplaysTheSpreadWithinItsConeAndJitter) {
    testsupport::FrameHarness harness(0.125);
    // Seeds the shared random source before the system exists, then runs one frame, which emits 64
    // x 0.125 = 8 particles. The velocities are copied out because the system is destroyed before
    // the lambda returns.
    const auto burst = [&harness](std::uint32_t seed) {
        engine::Random::InitState(seed);
        auto* system = GameObject::Create("confetti")->AddComponent<engine::CanvasParticleSystem>();
        system->SetEmissionRate(64);
        system->SetStartLifetime(10);
        system->SetStartVelocity({0, 100});
        // The spread is the full cone, 45 degrees to either side of straight up. A jitter of 0.5
        // can take away up to half the speed, which gives the range of 50 to 100 checked below.
        system->SetSpread(90);
        system->SetSpeedJitter(0.5f);
        harness.Step(1);
        std::vector<Vector2> velocities;
        for (const engine::CanvasParticle& p : system->particles()) {
            velocities.push_back(p.velocity);
        }
        engine::Object::Destroy(&system->gameObject());
        return velocities;
    };
    const std::vector<Vector2> first = burst(3);
    ASSERT_EQ(first.size(), 8u);
    for (const Vector2& v : first) {
        const float speed = std::hypot(v.x, v.y);
        EXPECT_GE(speed, 50.0f - 1e-3f);
        EXPECT_LE(speed, 100.0f + 1e-3f);
        // With x passed first, atan2 measures the angle from the upward axis, the direction of the
        // start velocity, so 0 means straight up.
        EXPECT_LE(std::abs(std::atan2(v.x, v.y)), std::numbers::pi_v<float> / 4.0f + 1e-4f) << "within 45 degrees";
    }
    EXPECT_NE(first[0].x, first[1].x) << "each particle turns its own way";
    // The replay is compared exactly, without tolerance: the same seed has to give the same draws
    // in the same order.
    const std::vector<Vector2> again = burst(3);
    ASSERT_EQ(again.size(), first.size());
    for (std::size_t i = 0; i < first.size(); ++i) {
        EXPECT_EQ(again[i].x, first[i].x) << i;
        EXPECT_EQ(again[i].y, first[i].y) << i;
    }
    EXPECT_NE(burst(4)[0].x, first[0].x) << "another seed, another burst";
}

TEST(TouchScreenKeyboard, OpenTypeFinishAndOneVisibleAtATime) {
    // Which keyboard is visible is static state shared between tests, so it is reset here and
    // again at the end.
    engine::TouchScreenKeyboard::ResetStaticParams();
    EXPECT_FALSE(engine::TouchScreenKeyboard::visible());
    auto first = engine::TouchScreenKeyboard::Open("", engine::TouchScreenKeyboard::Type::Default);
    EXPECT_TRUE(engine::TouchScreenKeyboard::visible());
    first->Append("hel");
    first->Append("lo");
    EXPECT_EQ(first->text(), "hello");
    // Opening a second keyboard takes the place of the first, whose status changes although
    // nothing was called on it.
    auto second = engine::TouchScreenKeyboard::Open("x");
    EXPECT_EQ(first->status(), engine::TouchScreenKeyboard::Status::LostFocus);
    first->Append("!");
    EXPECT_EQ(first->text(), "hello") << "a keyboard no longer shown takes no keys";
    // Finishing the second does not bring the first back: no keyboard is visible afterwards.
    second->Finish();
    EXPECT_EQ(second->status(), engine::TouchScreenKeyboard::Status::Done);
    EXPECT_FALSE(engine::TouchScreenKeyboard::visible());
    // Cancel ends a keyboard with its own status, so a caller can tell it from Done and from
    // LostFocus.
    auto third = engine::TouchScreenKeyboard::Open("");
    third->Cancel();
    EXPECT_EQ(third->status(), engine::TouchScreenKeyboard::Status::Canceled);
    engine::TouchScreenKeyboard::ResetStaticParams();
}

}  // namespace
