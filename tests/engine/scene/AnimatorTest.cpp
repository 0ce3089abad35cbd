/*
 * Drives animators through a small state machine with hashed parameters and stepped frames, and
 * records the states they enter. A parameter set between frames, or in a component's Update, is
 * acted on when the animator evaluates in that frame. An animator with nothing left to decide goes
 * to rest: it is no longer evaluated, but its state time must still read as if it were. Much of
 * the code checks what wakes it and that its clock then carries on from the right time.
 */
#include "engine/scene/Animator.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <utility>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/scene/AnimatorOverrideController.h"
#include "engine/scene/StateMachineBehaviour.h"
#include "engine/scene/Camera.h"
#include "engine/scene/SpriteRenderer.h"
#include "engine/assets/Sprite.h"
#include "tests/support/FrameHarness.h"

namespace {

using engine::Animator;
using engine::AnimatorController;
using Mode = AnimatorController::ConditionMode;

// Logs each state entry as name@layer, for example idle@0. The vector is borrowed: it must be set
// before an animator enters a state, since OnStateEnter writes through the pointer without a
// check.
struct EnterRecorder : engine::StateMachineBehaviour {
    std::vector<std::string>* entered = nullptr;
    void OnStateEnter(Animator&, const engine::AnimatorStateInfo& info, int layer) override {
        entered->push_back(info.name + "@" + std::to_string(layer));
    }
};

// idle <-> hover on a trigger, stage_2 on an integer, back to idle on reset.
std::shared_ptr<AnimatorController> MakeController(std::vector<std::string>* entered) {
    auto controller = std::make_shared<AnimatorController>();
    controller->AddParameter({"hoverT", AnimatorController::ParameterType::Trigger, 0, false})
        .AddParameter({"stageI", AnimatorController::ParameterType::Int, 0, false})
        .AddParameter({"resetT", AnimatorController::ParameterType::Trigger, 0, false})
        .AddClip("idle", 1.0f, true)
        .AddClip("hover", 0.5f, false)
        .AddClip("idle_2", 2.0f, true);
    AnimatorController::Layer& layer = controller->AddLayer("Base Layer");
    // One recorder serves all three states, so their entries land in a single list in the order
    // they happen.
    auto recorder = std::make_shared<EnterRecorder>();
    recorder->entered = entered;
    // Each state names its clip separately from itself: stage_2 plays the clip idle_2, so tests
    // can tell a state name from a clip name.
    layer.states = {{"idle", "idle", 1.0f, {recorder}}, {"hover", "hover", 1.0f, {recorder}},
                    {"stage_2", "idle_2", 1.0f, {recorder}}};
    layer.defaultState = "idle";
    // An empty source name lets the transition start from whichever state is current. The last two
    // fields say whether to wait for an exit time, and that time in clip lengths: hover has no
    // condition and returns to idle after 1.0, which is 0.5 s.
    layer.transitions = {
        {"", "idle", {{Mode::If, "resetT", 0}}, false, 1.0f},
        {"", "stage_2", {{Mode::Equals, "stageI", 2}}, false, 1.0f},
        {"idle", "hover", {{Mode::If, "hoverT", 0}}, false, 1.0f},
        {"hover", "idle", {}, true, 1.0f},
    };
    return controller;
}

TEST(Animator, ParametersByHashedIdsDriveStatesAndCallEnterBehaviours) {
    testsupport::FrameHarness harness(0.125);
    std::vector<std::string> entered;
    auto* animator = engine::GameObject::Create("object")->AddComponent<Animator>();
    animator->SetRuntimeAnimatorController(MakeController(&entered));
    // The second name is put together at run time, so the ids can match only if the hash depends
    // on the characters and not on where the string is stored.
    EXPECT_EQ(Animator::StringToHash("hoverT"), Animator::StringToHash(std::string("hover") + "T"));
    EXPECT_NE(Animator::StringToHash("hoverT"), Animator::StringToHash("resetT"));
    // The default state is entered by the first frame, not when the controller is set, and that
    // entry calls the behaviours too.
    harness.Step();
    EXPECT_EQ(entered, (std::vector<std::string>{"idle@0"}));
    const int layer = animator->GetLayerIndex("Base Layer");
    ASSERT_EQ(layer, 0);
    EXPECT_EQ(animator->GetLayerIndex("Other"), -1);

    animator->SetTrigger(Animator::StringToHash("hoverT"));
    harness.Step();
    EXPECT_EQ(animator->GetCurrentAnimatorStateInfo(layer).name, "hover");
    EXPECT_FALSE(animator->IsTriggerSet(Animator::StringToHash("hoverT"))) << "the transition consumed it";
    // The frame that took the trigger already moved hover on by 0.125 s, a quarter of its length.
    // Three more frames reach 1.0 and the next one goes back to idle.
    harness.Step(4);  // the 0.5 s hover clip has run its course
    harness.Step();
    EXPECT_EQ(animator->GetCurrentAnimatorStateInfo(layer).name, "idle");

    animator->SetInteger(Animator::StringToHash("stageI"), 2);
    harness.Step(3);
    EXPECT_EQ(animator->GetCurrentAnimatorStateInfo(layer).name, "stage_2");
    EXPECT_EQ(std::count(entered.begin(), entered.end(), "stage_2@0"), 1) << "a held integer enters once";
    const auto clips = animator->GetCurrentAnimatorClipInfo(layer);
    ASSERT_EQ(clips.size(), 1u);
    EXPECT_EQ(clips[0].clip->name, "idle_2");
    EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo(layer).loop);

    // The integer has to leave 2 as well. Otherwise its transition, open from any state, would
    // still hold and pull the animator out of idle again.
    animator->SetInteger(Animator::StringToHash("stageI"), 0);
    animator->SetTrigger(Animator::StringToHash("resetT"));
    harness.Step();
    EXPECT_EQ(animator->GetCurrentAnimatorStateInfo(layer).name, "idle");
    // Unknown parameters are kept and drive nothing.
    animator->SetBool(Animator::StringToHash("nothing"), true);
    EXPECT_TRUE(animator->GetBool(Animator::StringToHash("nothing")));
}

TEST(Animator, SpeedScalesStateTime) {
    testsupport::FrameHarness harness(0.125);
    std::vector<std::string> entered;
    auto* animator = engine::GameObject::Create("object")->AddComponent<Animator>();
    animator->SetRuntimeAnimatorController(MakeController(&entered));
    animator->SetSpeed(2.0f);
    // Two frames of 0.125 s at speed 2 make 0.5 s, half of the 1 s idle clip.
    harness.Step(2);
    EXPECT_FLOAT_EQ(animator->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.5f);
}

TEST(Animator, OverrideReplacesClipsBySlotAndKeepsTheRest) {
    std::vector<std::string> entered;
    auto controller = MakeController(&entered);
    auto override = std::make_shared<engine::AnimatorOverrideController>(controller);
    auto replacement = std::make_shared<engine::AnimationClip>("decoration_idle");
    replacement->length = 3.0f;
    override->Set("idle", replacement);
    // Lookup goes by the base controller's clip name: a filled slot gives the replacement, an
    // empty one falls back to the base clip, and an unknown name gives null.
    EXPECT_EQ(override->ResolveClip("idle"), replacement);
    EXPECT_EQ(override->ResolveClip("hover")->name, "hover");
    EXPECT_EQ(override->ResolveClip("none"), nullptr);
    const auto clips = override->animationClips();
    ASSERT_EQ(clips.size(), 3u);
    EXPECT_EQ(clips[0], replacement);
    // A loader filling the shared slot table fills the override.
    (*override->slots())["hover"] = replacement;
    EXPECT_EQ(override->Get("hover"), replacement);

    testsupport::FrameHarness harness(0.125);
    auto* animator = engine::GameObject::Create("object")->AddComponent<Animator>();
    animator->SetRuntimeAnimatorController(override);
    harness.Step();
    // The state still asks for idle and gets the replacement, so its length is 3 s instead of the
    // base clip's 1 s.
    EXPECT_EQ(animator->GetCurrentAnimatorClipInfo(0).at(0).clip, replacement);
    EXPECT_FLOAT_EQ(animator->GetCurrentAnimatorStateInfo(0).length, 3.0f);
}

TEST(Animator, CullCompletelyStopsEvaluationWhileUnseenAlwaysAnimateDoesNot) {
    testsupport::FrameHarness harness(0.125);
    std::vector<std::string> entered;
    engine::GameObject* object = engine::GameObject::Create("object");
    auto* animator = object->AddComponent<Animator>();
    animator->SetRuntimeAnimatorController(MakeController(&entered));
    auto* renderer = object->AddComponent<engine::SpriteRenderer>();
    auto sprite = std::make_shared<engine::Sprite>();
    renderer->SetSprite(sprite);
    animator->SetCullingMode(Animator::CullingMode::CullCompletely);
    // The object has a sprite to draw, but the test adds no camera. While culled the animator does
    // not even enter its default state, which is why idle@0 appears just once, after the mode
    // changes.
    harness.Step(2);
    EXPECT_TRUE(animator->IsCulled()) << "no camera sees it";
    EXPECT_EQ(animator->evaluationCount(), 0);
    animator->SetCullingMode(Animator::CullingMode::AlwaysAnimate);
    harness.Step();
    EXPECT_EQ(animator->evaluationCount(), 1);
    EXPECT_EQ(entered, (std::vector<std::string>{"idle@0"}));
}

// Runs a hook in its Update, ahead of every animator's evaluation.
struct UpdateHook : engine::Component {
    std::function<void()> onUpdate;
    void Update() override {
        // Frames run before a test assigns the hook, and calling an empty std::function throws.
        if (onUpdate) {
            onUpdate();
        }
    }
};

// Each row starts from the same resting animator, changes one thing, and checks state, rest and
// time after further frames. The expected times follow from the frame count: two warm-up frames
// put idle at 0.25, and six more bring it to 1.0. A frame that enters a new state ends awake, and
// rest shows one frame later at the earliest.
TEST(Animator, AtRestItLeavesTheFrameAndEverythingThatCanMoveItBringsItBack) {
    const int hover = Animator::StringToHash("hoverT");
    const int stage = Animator::StringToHash("stageI");
    // What must hold after this many more frames; steps in a row add up on the same animator. The
    // normalized time counts clip lengths, so one 0.125 s frame adds 0.125 in idle, 0.25 in hover
    // and 0.0625 in stage_2. At speed 2, two frames take idle from 0.25 to 0.75.
    struct Step {
        int frames;
        const char* state;
        bool atRest;
        float normalizedTime;
    };
    struct Row {
        const char* what;
        // Both hooks may be null and are then skipped. They differ in timing: the first acts while
        // no frame is running, the second inside a frame, before that frame's evaluation.
        std::function<void(Animator&)> before;    // between frames
        std::function<void(Animator&)> inUpdate;  // in the next frame's Update
        std::vector<Step> steps;
    };
    // Each animator sits in idle (1 s, looping) at rest after two frames of
    // 0.125 s, having evaluated once.
    const std::vector<Row> rows = {
        {"nothing changes: at rest, its clock runs as the frames do", nullptr, nullptr,
         {{6, "idle", true, 1.0f}}},
        {"an integer no transition waits for: one evaluation, at rest again",
         [stage](Animator& a) { a.SetInteger(stage, 3); }, nullptr, {{1, "idle", true, 0.375f}}},
        {"the integer a transition waits for: taken in that frame",
         [stage](Animator& a) { a.SetInteger(stage, 2); }, nullptr,
         {{1, "stage_2", false, 0.0625f}, {1, "stage_2", true, 0.125f}}},
        {"a trigger set in Update: taken in that frame; the clip still playing keeps it awake", nullptr,
         [hover](Animator& a) { a.SetTrigger(hover); },
         {{1, "hover", false, 0.25f}, {3, "hover", false, 1.0f}, {1, "idle", false, 0.125f}, {1, "idle", true, 0.25f}}},
        {"disabled it runs no clock; enabling wakes it", [](Animator& a) { a.SetEnabled(false); }, nullptr,
         {{4, "idle", false, 0.25f}}},
        {"a new speed: the time at rest so far ran at the old one",
         [](Animator& a) { a.SetSpeed(2.0f); }, nullptr, {{2, "idle", true, 0.75f}}},
        {"culled completely: never at rest, its clock runs only when seen",
         [](Animator& a) { a.SetCullingMode(Animator::CullingMode::CullCompletely); }, nullptr,
         {{3, "idle", false, 0.25f}}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        testsupport::FrameHarness harness(0.125);
        std::vector<std::string> entered;
        engine::GameObject* object = engine::GameObject::Create("object");
        auto* hook = object->AddComponent<UpdateHook>();
        auto* animator = object->AddComponent<Animator>();
        animator->SetRuntimeAnimatorController(MakeController(&entered));
        // The second frame adds time but no evaluation, so the count of 1 shows that the clock
        // runs on at rest.
        harness.Step(2);
        ASSERT_TRUE(animator->atRest());
        ASSERT_EQ(animator->evaluationCount(), 1);
        if (row.before) {
            row.before(*animator);
        }
        if (row.inUpdate) {
            // The hook stays installed for the whole row, so a flag kept inside the lambda limits
            // it to one call. Without it the trigger would be set again every frame, and the
            // animator would leave idle for hover again instead of coming to rest.
            hook->onUpdate = [&row, animator, done = false]() mutable {
                if (!done) {
                    done = true;
                    row.inUpdate(*animator);
                }
            };
        }
        for (const Step& step : row.steps) {
            harness.Step(step.frames);
            const auto info = animator->GetCurrentAnimatorStateInfo(0);
            EXPECT_EQ(info.name, step.state);
            EXPECT_EQ(animator->atRest(), step.atRest);
            EXPECT_FLOAT_EQ(info.normalizedTime, step.normalizedTime);
        }
    }
}

// Time spent at rest has to be banked when the animator is switched off. Two frames give 0.25, the
// four disabled ones add nothing, and the next gives 0.375; the same holds for the inactive
// object, ending at 0.5.
TEST(Animator, DisabledAtRestThenEnabledCarriesOnFromTheTimeItHad) {
    testsupport::FrameHarness harness(0.125);
    std::vector<std::string> entered;
    auto* animator = engine::GameObject::Create("object")->AddComponent<Animator>();
    animator->SetRuntimeAnimatorController(MakeController(&entered));
    harness.Step(2);
    animator->SetEnabled(false);
    harness.Step(4);
    animator->SetEnabled(true);
    // Enabling wakes it at once, before a frame has run; the next frame lets it rest again.
    EXPECT_FALSE(animator->atRest());
    harness.Step();
    EXPECT_TRUE(animator->atRest());
    EXPECT_FLOAT_EQ(animator->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.375f);
    animator->gameObject().SetActive(false);
    harness.Step(2);
    animator->gameObject().SetActive(true);
    harness.Step();
    EXPECT_FLOAT_EQ(animator->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.5f) << "switched off runs no clock";
}

TEST(Animator, AtRestItsClockReadsInEveryStageAsOneEvaluatedEachFrame) {
    testsupport::FrameHarness harness(0.125);
    std::vector<std::string> entered;
    engine::GameObject* object = engine::GameObject::Create("object");
    auto* reader = object->AddComponent<UpdateHook>();
    auto* resting = object->AddComponent<Animator>();
    resting->SetRuntimeAnimatorController(MakeController(&entered));
    // The same idle with a way out that holds and waits for a time never
    // reached: it is evaluated every frame.
    auto awakeController = MakeController(&entered);
    // Idle lasts 1 s, so this exit lies 1000 s away and six frames cannot reach it. The change
    // needs a controller of its own, or the resting animator would be kept awake too.
    awakeController->layers()[0].transitions.push_back({"idle", "hover", {}, true, 1000.0f});
    auto* awake = object->AddComponent<Animator>();
    awake->SetRuntimeAnimatorController(awakeController);
    std::vector<std::pair<float, float>> inUpdate;
    // Update comes before the animators' evaluation, so a read here must still show the previous
    // frame's time. In the third frame both give 0.25 here and 0.375 once the frame is done. A
    // resting clock that counted the current frame too early would differ only in this reading.
    reader->onUpdate = [&] {
        inUpdate.emplace_back(resting->GetCurrentAnimatorStateInfo(0).normalizedTime,
                              awake->GetCurrentAnimatorStateInfo(0).normalizedTime);
    };
    for (int frame = 0; frame < 6; ++frame) {
        harness.Step();
        EXPECT_FLOAT_EQ(resting->GetCurrentAnimatorStateInfo(0).normalizedTime,
                        awake->GetCurrentAnimatorStateInfo(0).normalizedTime);
    }
    EXPECT_TRUE(resting->atRest());
    EXPECT_FALSE(awake->atRest());
    EXPECT_EQ(awake->evaluationCount(), 6);
    // One pair per frame, including the first, which was read before either animator had been
    // evaluated.
    ASSERT_EQ(inUpdate.size(), 6u);
    for (const auto& [rest, evaluated] : inUpdate) {
        EXPECT_FLOAT_EQ(rest, evaluated);
    }
}

}  // namespace
