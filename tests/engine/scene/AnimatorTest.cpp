#include "engine/scene/Animator.h"

#include <gtest/gtest.h>

#include <memory>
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
    auto recorder = std::make_shared<EnterRecorder>();
    recorder->entered = entered;
    layer.states = {{"idle", "idle", 1.0f, {recorder}}, {"hover", "hover", 1.0f, {recorder}},
                    {"stage_2", "idle_2", 1.0f, {recorder}}};
    layer.defaultState = "idle";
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
    EXPECT_EQ(Animator::StringToHash("hoverT"), Animator::StringToHash(std::string("hover") + "T"));
    EXPECT_NE(Animator::StringToHash("hoverT"), Animator::StringToHash("resetT"));
    harness.Step();
    EXPECT_EQ(entered, (std::vector<std::string>{"idle@0"}));
    const int layer = animator->GetLayerIndex("Base Layer");
    ASSERT_EQ(layer, 0);
    EXPECT_EQ(animator->GetLayerIndex("Other"), -1);

    animator->SetTrigger(Animator::StringToHash("hoverT"));
    harness.Step();
    EXPECT_EQ(animator->GetCurrentAnimatorStateInfo(layer).name, "hover");
    EXPECT_FALSE(animator->IsTriggerSet(Animator::StringToHash("hoverT"))) << "the transition consumed it";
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
    harness.Step(2);
    EXPECT_TRUE(animator->IsCulled()) << "no camera sees it";
    EXPECT_EQ(animator->evaluationCount(), 0);
    animator->SetCullingMode(Animator::CullingMode::AlwaysAnimate);
    harness.Step();
    EXPECT_EQ(animator->evaluationCount(), 1);
    EXPECT_EQ(entered, (std::vector<std::string>{"idle@0"}));
}

}  // namespace
