/*
 * Runs a map object's base behaviour through simulated frames and checks what it leaves on
 * animators, materials, colliders and skeletal content. The tests build objects under the fixture,
 * call the behaviour directly, step the frame harness and then read the components' state.
 * Collider rebuilds, the return to culling and the wait for a skeleton's mesh are deferred to
 * later frames, so the step counts are part of what is checked. Client state is reset around each
 * test, and log lines are collected so that a wait which gives up can be counted.
 */
#include "src/farm/objects/BaseMapObjectBehaviour.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/assets/Material.h"
#include "engine/assets/Sprite.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/scene/Animation.h"
#include "engine/scene/Animator.h"
#include "engine/scene/Camera.h"
#include "engine/scene/Transform.h"
#include "engine/scene/AnimatorOverrideController.h"
#include "engine/scene/MeshRenderer.h"
#include "engine/scene/PolygonCollider2D.h"
#include "engine/scene/SkeletonAnimation.h"
#include "engine/scene/SpriteRenderer.h"
#include "src/core/ClientReset.h"
#include "src/farm/map/MapObjectBehaviour.h"
#include "src/farm/objects/MapObjectAnimatorController.h"
#include "src/farm/objects/SkeletonCullingBehaviour.h"
#include "src/farm/objects/SpineFSMBahaviour.h"
#include "tests/support/FrameHarness.h"
#include "tests/support/PlacedMapObject.h"

namespace {

using engine::Animator;

// Each call makes a new sprite, so two pictures of the same name are still separate objects. The
// 64 by 32 rectangle gives a rebuilt collider something to take its shape from.
std::shared_ptr<engine::Sprite> Picture(const std::string& name) {
    return std::make_shared<engine::Sprite>(name, nullptr, engine::Rect{0, 0, 64, 32});
}

class BaseMapObjectBehaviourTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The reset comes before the harness is made and again after it is gone, so a test neither
        // inherits client state nor hands any on.
        ClientReset::ResetAll();
        harness = std::make_unique<testsupport::FrameHarness>(0.125);
        logs.clear();
        // The sink captures this fixture and copies each line into it, because the string view it
        // receives need not outlive the call.
        engine::Log::SetSink([this](engine::LogLevel, std::string_view line) { logs.emplace_back(line); });
    }
    void TearDown() override {
        // The sink is taken down first: it writes into this fixture's log list, which must not be
        // reached once the fixture is destroyed.
        engine::Log::SetSink({});
        harness.reset();
        ClientReset::ResetAll();
    }
    // A map object with its picture, a shadow on the shadows' layer and the
    // polygon tap collider on the map object proper.
    PlacedMapObject Make(const std::string& name_id) {
        PlacedMapObject made = PlacedMapObject::Make(name_id);
        made.base->spriteRenderer = made.root->CreateChild("Sprite")->AddComponent<engine::SpriteRenderer>();
        made.base->spriteRenderer->SetSprite(Picture(name_id));
        shadow = made.root->CreateChild("Shadow")->AddComponent<engine::SpriteRenderer>();
        shadow->SetSprite(Picture("shadow"));
        shadow->SetSortingLayerName("Shadows");
        // The collider sits on the inner object, not on the root, and that inner object is what
        // the tests hand to ResetCollider.
        made.own->AddComponent<engine::PolygonCollider2D>();
        return made;
    }
    std::unique_ptr<testsupport::FrameHarness> harness;
    std::vector<std::string> logs;
    // Holds the shadow of the latest object built by Make; a second call overwrites it, so a test
    // with two objects can check only the last one's shadow through it.
    engine::SpriteRenderer* shadow = nullptr;
};

// The name is read from the root game object, so a write must rename the root as well. The type is
// the part before the first underscore, "outmap" for "outmap_waterfall", and the whole name when
// there is no underscore, as with "coins".
TEST_F(BaseMapObjectBehaviourTest, IdentityComesFromTheRootUntilWrittenAndCategoriesSplitAtTheFirstUnderscore) {
    engine::GameObject* root = engine::GameObject::Create("outmap_waterfall");
    auto* base = root->AddComponent<BaseMapObjectBehaviour>();
    EXPECT_EQ(base->name_id(), "outmap_waterfall");
    EXPECT_EQ(base->name_type(), "outmap");
    base->name_id("coins");
    EXPECT_EQ(root->name(), "coins") << "a write renames the root";
    EXPECT_EQ(base->name_type(), "coins");

    struct Row {
        int value;
        std::vector<int> thresholds;
        int stage;
    };
    // The stage is the number of thresholds reached, with equality counting as reached. Against
    // 10, 50 and 100, a value of 9 gives 0, 10 gives 1, 99 gives 2 and 100 gives 3; an empty list
    // gives 0 whatever the value.
    for (const Row& row : std::vector<Row>{{5, {}, 0}, {5, {10, 50, 100}, 0}, {9, {10, 50, 100}, 0},
                                           {10, {10, 50, 100}, 1}, {99, {10, 50, 100}, 2}, {100, {10, 50, 100}, 3}}) {
        EXPECT_EQ(BaseMapObjectBehaviour::CalculateStage(row.value, row.thresholds), row.stage) << row.value;
    }
}

TEST_F(BaseMapObjectBehaviourTest, PressLightensThePicturesNotTheShadowsAndReleasePutsTheSharedMaterialsBack) {
    PlacedMapObject placed = Make("decoration_scarecrow");
    harness->Step();
    // The test keeps its own pointers to the shared materials, so it can check both that they stay
    // unlit during the press and that the very same objects return on release.
    auto shared = std::make_shared<engine::Material>("Sprites/Lit");
    placed.base->spriteRenderer->SetSharedMaterial(shared);
    auto* mesh = placed.own->CreateChild("Mesh")->AddComponent<engine::MeshRenderer>();
    auto meshShared = std::make_shared<engine::Material>("Meshes/Lit");
    mesh->SetSharedMaterials({meshShared});
    const int lightness = engine::Material::PropertyToID("_Lightness");
    const int overlay = engine::Material::PropertyToID("_LightnessColor");
    int entered = 0;
    int exited = 0;
    auto a = placed.base->OnMouseEnterAction.Subscribe([&] { ++entered; });
    auto b = placed.base->OnMouseExitAction.Subscribe([&] { ++exited; });

    placed.base->OnTouchEnter();
    EXPECT_TRUE(placed.base->isMouseOver);
    // Sprites are lightened through a float property, while meshes take the same 0.075 as the
    // alpha of an overlay colour, which is why two property ids are read.
    EXPECT_FLOAT_EQ(placed.base->spriteRenderer->sharedMaterial()->GetFloat(lightness), 0.075f);
    EXPECT_FALSE(shared->FindFloat(lightness).has_value()) << "on the renderer's own copy";
    EXPECT_FALSE(shadow->HasOwnMaterial()) << "the Shadows layer never lightens";
    EXPECT_FLOAT_EQ(mesh->sharedMaterials()[0]->GetColor(overlay).a, 0.075f);
    EXPECT_FALSE(meshShared->FindColor(overlay).has_value());

    // A picture that came after the first press is lit off on its own copy.
    auto* late = placed.root->CreateChild("Late")->AddComponent<engine::SpriteRenderer>();
    late->SetSprite(Picture("late"));
    // Release handles two cases. A renderer recorded at the press gets its shared material back;
    // the late one has no record, so its own copy is written with lightness 0 instead.
    placed.base->OnTouchExit();
    EXPECT_FALSE(placed.base->isMouseOver);
    EXPECT_EQ(placed.base->spriteRenderer->sharedMaterial(), shared) << "the recorded material is back";
    EXPECT_EQ(mesh->sharedMaterials()[0], meshShared);
    ASSERT_TRUE(late->HasOwnMaterial());
    EXPECT_FLOAT_EQ(late->sharedMaterial()->GetFloat(lightness), 0.0f);
    EXPECT_FALSE(shadow->HasOwnMaterial());
    EXPECT_EQ(entered, 1);
    EXPECT_EQ(exited, 1);
}

TEST_F(BaseMapObjectBehaviourTest, ObjectsNamedInTheConfigurationLightTheirSharedMeshMaterials) {
    PlacedMapObject placed = Make("decoration_carousel");
    auto* mesh = placed.own->AddComponent<engine::MeshRenderer>();
    auto meshShared = std::make_shared<engine::Material>("Meshes/Lit");
    mesh->SetSharedMaterials({meshShared});
    // With this flag the highlight is written into the shared material itself and no own copy is
    // made, so whatever else uses that material lights up too. Nothing is recorded to put back, so
    // switching off has to write alpha 0.
    placed.base->isIgnoreInstanceMaterial = true;
    const int overlay = engine::Material::PropertyToID("_LightnessColor");
    placed.base->isHighlighted(true);
    EXPECT_FALSE(mesh->HasOwnMaterial());
    EXPECT_EQ(mesh->sharedMaterials()[0], meshShared);
    EXPECT_FLOAT_EQ(meshShared->GetColor(overlay).a, 0.075f);
    placed.base->isHighlighted(false);
    EXPECT_FLOAT_EQ(meshShared->GetColor(overlay).a, 0.0f);
    // Only the overlay's alpha goes to zero; red stays at 1, so the colour is not cleared as a
    // whole.
    EXPECT_EQ(meshShared->GetColor(overlay).r, 1.0f);
}

TEST_F(BaseMapObjectBehaviourTest, AMutedPressOnlyRaisesItsEventsAndALegacyHoverWithoutAClipPlayerIsSkipped) {
    PlacedMapObject placed = Make("decoration_windmill");
    auto* animator = placed.own->AddComponent<Animator>();
    placed.base->animator = animator;
    // The two mutes are separate: one holds back the hover trigger, the other the material change.
    // Neither stops the enter and exit events, so two are still counted.
    placed.base->muteAnimation = true;
    placed.base->muteHighlight = true;
    int events = 0;
    auto a = placed.base->OnMouseEnterAction.Subscribe([&] { ++events; });
    auto b = placed.base->OnMouseExitAction.Subscribe([&] { ++events; });
    placed.base->OnTouchEnter();
    placed.base->OnTouchExit();
    EXPECT_EQ(events, 2);
    EXPECT_FALSE(animator->IsTriggerSet(BaseMapObjectBehaviour::animatorHoverT_ID));
    EXPECT_FALSE(placed.base->spriteRenderer->HasOwnMaterial());

    // Only the animation is let through again; the highlight stays muted, so this press may set
    // the trigger without touching materials.
    placed.base->muteAnimation = false;
    placed.base->OnTouchEnter();
    EXPECT_TRUE(animator->IsTriggerSet(BaseMapObjectBehaviour::animatorHoverT_ID));
    // A legacy object plays its hover through the clip player and not through the animator's
    // trigger. The trigger is already set from the press before, so the playing clip is the
    // evidence here.
    placed.base->isLegacy = true;
    placed.base->OnTouchEnter();  // no clip player: nothing plays, nothing breaks
    auto* clips = placed.own->AddComponent<engine::Animation>();
    clips->AddClip("hover", 0.5f);
    placed.base->animation = clips;
    placed.base->OnTouchEnter();
    EXPECT_TRUE(clips->IsPlaying("hover"));
}

TEST_F(BaseMapObjectBehaviourTest, AnIntegerWriteUnCullsTheAnimatorsForOneFrameTriggersAndBoolsDoNot) {
    PlacedMapObject placed = Make("decoration_windmill");
    auto* animator = placed.own->AddComponent<Animator>();
    animator->SetRuntimeAnimatorController(MapObjectAnimatorController::Shared());
    // Under complete culling an animator that no camera sees is not evaluated, and this test makes
    // no camera. Without special handling a new stage would never reach the pose.
    animator->SetCullingMode(Animator::CullingMode::CullCompletely);
    placed.base->animator = animator;
    auto* baked = placed.root->CreateChild("Baked")->AddComponent<Animator>();
    baked->SetCullingMode(Animator::CullingMode::CullCompletely);
    placed.base->bakedSpineAnimationAnimator = baked;
    harness->Step(2);
    ASSERT_EQ(animator->evaluationCount(), 0) << "no camera sees the object";
    EXPECT_FALSE(placed.base->updateWanted()) << "nothing to wait for: no per-frame work";

    // An integer write goes to both the main and the baked animator and switches both to
    // AlwaysAnimate, so that the state machine can move to the new stage although the object is
    // unseen.
    placed.base->SetAnimatorParameterInteger(BaseMapObjectBehaviour::animatorStageI_ID, 2);
    EXPECT_TRUE(placed.base->updateWanted()) << "the return to complete culling is watched each frame";
    EXPECT_EQ(animator->cullingMode(), Animator::CullingMode::AlwaysAnimate);
    EXPECT_EQ(baked->cullingMode(), Animator::CullingMode::AlwaysAnimate);
    EXPECT_EQ(baked->GetInteger(BaseMapObjectBehaviour::animatorStageI_ID), 2);
    harness->Step();
    EXPECT_EQ(animator->evaluationCount(), 1) << "one frame with the new stage";
    EXPECT_EQ(animator->GetCurrentAnimatorStateInfo(0).name, "idle_2");
    // The second step puts the culling back before the animators are evaluated in that frame: the
    // count is 1 after the first step and still 1 here and three frames later.
    harness->Step();
    EXPECT_EQ(animator->cullingMode(), Animator::CullingMode::CullCompletely);
    EXPECT_EQ(baked->cullingMode(), Animator::CullingMode::CullCompletely);
    EXPECT_FALSE(placed.base->updateWanted());
    harness->Step(3);
    EXPECT_EQ(animator->evaluationCount(), 1) << "culled again afterwards";

    // Triggers and bools are also passed to the baked animator, but they leave culling alone. The
    // values stay stored, and the trigger is not consumed until the animator is evaluated.
    placed.base->SetAnimatorParameterTrigger(BaseMapObjectBehaviour::animatorHoverT_ID);
    placed.base->SetAnimatorParameterBool(Animator::StringToHash("flag"), true);
    EXPECT_EQ(animator->cullingMode(), Animator::CullingMode::CullCompletely);
    EXPECT_TRUE(baked->IsTriggerSet(BaseMapObjectBehaviour::animatorHoverT_ID));
    EXPECT_TRUE(baked->GetBool(Animator::StringToHash("flag")));
    harness->Step(2);
    EXPECT_EQ(animator->evaluationCount(), 1);
    EXPECT_TRUE(animator->IsTriggerSet(BaseMapObjectBehaviour::animatorHoverT_ID)) << "a trigger waits unseen";
    EXPECT_FALSE(placed.base->isNeedToReturnToCullCompletely);
}

TEST_F(BaseMapObjectBehaviourTest, StageSetsWriteTheAnimatorAndRaiseTheEventEveryTimeWaitingObjectsTakeItFromTheMask) {
    PlacedMapObject placed = Make("decoration_scarecrow");
    auto* animator = placed.own->AddComponent<Animator>();
    placed.base->animator = animator;
    int changes = 0;
    auto sub = placed.base->OnStageChange.Subscribe([&] { ++changes; });
    // Setting the same stage again is not filtered out, so a subscriber must cope with a repeated
    // notice that carries no new value.
    placed.base->stage(2);
    placed.base->stage(2);
    EXPECT_EQ(changes, 2) << "the same stage twice is two sets";
    EXPECT_EQ(animator->GetInteger(BaseMapObjectBehaviour::animatorStageI_ID), 2);

    PlacedMapObject waiting = Make("decoration_fountain");
    auto* waitingAnimator = waiting.own->AddComponent<Animator>();
    waiting.base->animator = waitingAnimator;
    // The flag has to be set before the object's first frame, because that is when the stage is
    // tied to the mask image's update event.
    waiting.base->isWaitAnimationsInited = true;
    harness->Step();  // its first frame subscribes the stage to the mask image
    waiting.base->stage(3);
    EXPECT_FALSE(waitingAnimator->IsTriggerSet(BaseMapObjectBehaviour::animatorStageI_ID));
    EXPECT_EQ(waitingAnimator->GetInteger(BaseMapObjectBehaviour::animatorStageI_ID), 0) << "stored only";
    // The event carries no value; the handler reads the stage stored earlier, so the animator goes
    // from 0 to 3 only now.
    waiting.base->OnUpdateSkeletonAnimator.Emit();
    EXPECT_EQ(waitingAnimator->GetInteger(BaseMapObjectBehaviour::animatorStageI_ID), 3);
}

TEST_F(BaseMapObjectBehaviourTest, TheColliderIsRebuiltTwoFramesAfterTheContentChanged) {
    PlacedMapObject placed = Make("decoration_scarecrow");
    // A new object queues a collider rebuild of its own. These frames let it finish, so it cannot
    // be counted as the one requested below.
    harness->Step(4);  // the first content's own rebuild is over
    int rebuilt = 0;
    auto sub = placed.base->OnResetColliderAfterUpdateAnimationsAction.Subscribe([&] { ++rebuilt; });
    // Cleared by hand so that the rebuild can be seen raising it again. It must stay false through
    // the first frame and turn true together with the event in the second.
    placed.base->isAnimationsInited = false;
    placed.base->DelayResetCollider();
    harness->Step();
    EXPECT_EQ(rebuilt, 0);
    EXPECT_FALSE(placed.base->isAnimationsInited);
    harness->Step();
    EXPECT_EQ(rebuilt, 1);
    EXPECT_TRUE(placed.base->isAnimationsInited);
    auto* collider = placed.own->GetComponent<engine::PolygonCollider2D>();
    EXPECT_EQ(collider->pathCount(), 1u) << "shaped after the picture";

    // A disabled collider stays disabled through a rebuild.
    collider->SetEnabled(false);
    EXPECT_FALSE(placed.base->isInteractable());
    // The callback is optional: an empty one is accepted.
    BaseMapObjectBehaviour::ResetCollider(placed.own, nullptr, {});
    EXPECT_FALSE(collider->enabled());
    placed.base->isInteractable(true);
    EXPECT_TRUE(placed.base->isInteractable());
}

TEST_F(BaseMapObjectBehaviourTest, ARebuildWaitsForAMissingPictureABoundedNumberOfTimesAndStopsWhenTheObjectIsGone) {
    PlacedMapObject placed = Make("decoration_scarecrow");
    placed.base->spriteRenderer->SetSprite(nullptr);
    harness->Step();
    int calledBack = 0;
    // With no sprite there is nothing to shape the collider after, so the rebuild tries again in
    // later frames and holds its callback until it succeeds.
    BaseMapObjectBehaviour::ResetCollider(placed.own, nullptr, [&] { ++calledBack; });
    harness->Step(6);
    EXPECT_EQ(calledBack, 0) << "still waiting for the picture";
    placed.base->spriteRenderer->SetSprite(Picture("arrived"));
    harness->Step(2);
    EXPECT_EQ(calledBack, 1) << "rebuilt once, called back once";
    // Further frames make sure that the retry has really ended and does not call back a second
    // time.
    harness->Step(6);
    EXPECT_EQ(calledBack, 1);

    placed.base->spriteRenderer->SetSprite(nullptr);
    BaseMapObjectBehaviour::ResetCollider(placed.own, nullptr, [&] { ++calledBack; });
    // The wait is counted in tries, not frames. Two frames for each try plus ten to spare is
    // enough to run past the limit, after which the callback must still not have been called.
    harness->Step(2 * BaseMapObjectBehaviour::RESET_COLLIDER_MAX_TRIES + 10);
    EXPECT_EQ(calledBack, 1);
    int gaveUp = 0;
    // The log list covers the whole test, so a total of one also shows that the first wait, which
    // ended well, did not report giving up. The match depends on the words "not rebuilt" in the
    // message.
    for (const std::string& line : logs) {
        gaveUp += line.find("not rebuilt") != std::string::npos ? 1 : 0;
    }
    EXPECT_EQ(gaveUp, 1) << "one line when the wait ends";

    // Deferred work for an object that goes away does nothing.
    PlacedMapObject gone = Make("decoration_windmill");
    harness->Step();
    int raised = 0;
    auto sub = gone.base->OnResetColliderAfterUpdateAnimationsAction.Subscribe([&] { ++raised; });
    gone.base->spriteRenderer->SetSprite(nullptr);
    BaseMapObjectBehaviour::ResetCollider(gone.own, nullptr, [&] { ++raised; });
    gone.base->DelayResetCollider();
    // Both kinds of deferred work are pending at this point, the waiting rebuild and the delayed
    // reset. They share one counter, so zero afterwards means that neither ran its callback on the
    // destroyed object.
    engine::Object::Destroy(gone.root);
    harness->Step(8);
    EXPECT_EQ(raised, 0);
}

TEST_F(BaseMapObjectBehaviourTest, RemovingContentForgetsWhatWasApplied) {
    PlacedMapObject placed = Make("decoration_fountain");
    auto* skeleton = placed.root->CreateChild("Spine")->AddComponent<engine::SkeletonAnimation>();
    placed.base->skeletonAnimation = skeleton;
    auto data = std::make_shared<engine::SkeletonData>("fountain");
    // The skeleton needs an "idle" animation for track 0 to hold an entry; otherwise the later
    // check for an empty track would prove nothing.
    data->json = R"({"animations": {"idle": {}}})";
    skeleton->SetSkeletonDataAsset(data);
    skeleton->Initialize(true);
    skeleton->SetAnimation(0, "idle", true);
    placed.base->lastSkeletonDataAssetNameId = "decoration_fountain";
    placed.base->bakedSpineAnimation = placed.root->CreateChild("Baked");
    placed.base->lastBakedSpineAnimationStage = "_1";
    // A null template returns null before anything is replaced, so the baked child set above
    // survives the call.
    EXPECT_EQ(placed.base->InitSpineBakedAnimationByPrefab(nullptr, placed.root), nullptr);
    EXPECT_TRUE(placed.base->bakedSpineAnimation) << "a missing template leaves the baked content";
    // Removal clears the content together with the remembered names: the baked child and its
    // stage, the skeleton's data and track, and the data asset's name. The remembered names become
    // empty optionals, which differs from holding an empty string.
    placed.base->RemoveAnimationContent();
    EXPECT_FALSE(placed.base->bakedSpineAnimation);
    EXPECT_FALSE(placed.base->lastBakedSpineAnimationStage.has_value());
    EXPECT_FALSE(placed.base->lastSkeletonDataAssetNameId.has_value());
    EXPECT_EQ(skeleton->skeletonDataAsset(), nullptr);
    EXPECT_EQ(skeleton->GetCurrent(0), nullptr);
    EXPECT_FALSE(placed.base->UpdateDefaultSpriteBySkeletonAnimation()) << "nothing skeletal left";
}

TEST_F(BaseMapObjectBehaviourTest, AnimatorStatesStartSkeletalAnimationsByNameWhenTheSkeletonHasThem) {
    engine::GameObject* object = engine::GameObject::Create("figure");
    auto* animator = object->AddComponent<Animator>();
    auto* skeleton = object->CreateChild("Spine")->AddComponent<engine::SkeletonAnimation>();
    auto data = std::make_shared<engine::SkeletonData>("figure");
    // The skeleton knows "walk" but not "run", while the controller has a state for each, so one
    // state can start its animation and the other cannot.
    data->json = R"({"animations": {"walk": {"duration": 1}}})";
    skeleton->SetSkeletonDataAsset(data);
    skeleton->Initialize(true);
    auto controller = std::make_shared<engine::AnimatorController>();
    controller->AddParameter({"go", engine::AnimatorController::ParameterType::Trigger, 0, false});
    auto& layer = controller->AddLayer("Base Layer");
    auto walk = std::make_shared<SpineFSMBahaviour>();
    walk->animationName = "walk";
    walk->animationLoop = true;
    auto run = std::make_shared<SpineFSMBahaviour>();
    run->animationName = "run";
    layer.states = {{"walk", "", 1.0f, {walk}}, {"run", "", 1.0f, {run}}};
    layer.transitions = {{"walk", "run", {{engine::AnimatorController::ConditionMode::If, "go", 0}}, false, 1.0f}};
    animator->SetRuntimeAnimatorController(controller);
    harness->Step();
    ASSERT_NE(skeleton->GetCurrent(0), nullptr);
    EXPECT_EQ(skeleton->GetCurrent(0)->animation, "walk");
    EXPECT_TRUE(skeleton->GetCurrent(0)->loop);
    animator->SetTrigger(engine::Animator::StringToHash("go"));
    // The animator does enter "run", but its state behaviour finds no such animation and leaves
    // track 0 as it was, so the state and the played animation may differ.
    harness->Step();
    EXPECT_EQ(animator->GetCurrentAnimatorStateInfo(0).name, "run");
    EXPECT_EQ(skeleton->GetCurrent(0)->animation, "walk") << "a name the skeleton lacks changes nothing";
}

TEST_F(BaseMapObjectBehaviourTest, CullingFollowsTheReportsAndEveryStateWriteRaisesTheEvent) {
    engine::GameObject* object = engine::GameObject::Create("Spine");
    auto* skeleton = object->AddComponent<engine::SkeletonAnimation>();
    auto* culling = object->AddComponent<SkeletonCullingBehaviour>();
    EXPECT_EQ(culling->cullState(), SkeletonCullingBehaviour::CullState::Undefined);
    std::vector<std::pair<SkeletonCullingBehaviour::CullState, SkeletonCullingBehaviour::CullState>> seen;
    auto sub = culling->OnCullStateChanged.Subscribe(
        [&](SkeletonCullingBehaviour*, SkeletonCullingBehaviour::CullState from, SkeletonCullingBehaviour::CullState to) {
            seen.emplace_back(from, to);
        });
    // A renderer that stops being drawn reports the object invisible.
    auto* renderer = object->AddComponent<engine::SpriteRenderer>();
    renderer->SetSprite(Picture("figure"));
    // The state is written directly and twice with the same value. Both writes raise the event,
    // the second with Invisible as old and new state, so listeners cannot take an event to mean a
    // change.
    culling->SetCullingState(SkeletonCullingBehaviour::CullState::Invisible);
    culling->SetCullingState(SkeletonCullingBehaviour::CullState::Invisible);
    // A state write also switches the culling behaviour itself off and on, not only the skeleton
    // beside it.
    EXPECT_FALSE(culling->enabled());
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen[1].first, SkeletonCullingBehaviour::CullState::Invisible);
    EXPECT_EQ(seen[1].second, SkeletonCullingBehaviour::CullState::Invisible);
    culling->SetCullingState(SkeletonCullingBehaviour::CullState::Visible);
    EXPECT_TRUE(culling->enabled());
    EXPECT_TRUE(skeleton->enabled());
}

TEST_F(BaseMapObjectBehaviourTest, TheSkeletalFigureIsSwitchedOffWhileOutOfTheCamerasViewAndOnWhenItComesBack) {
    engine::GameObject* eye = engine::GameObject::Create("Main Camera");
    eye->SetTag(engine::Camera::kMainCameraTag);
    auto* camera = eye->AddComponent<engine::Camera>();
    camera->SetScreenSize(800, 400);
    // A half height of 5 on an 800 by 400 screen gives a half width of 10. The figure at x = 100
    // is therefore far outside the view, and at 0 it is in the middle.
    camera->SetOrthographicSize(5.0f);
    engine::Transform::Of(*eye)->SetPosition({0, 0, -10});

    engine::GameObject* figure = engine::GameObject::Create("Spine");
    auto* skeleton = figure->AddComponent<engine::SkeletonAnimation>();
    auto* culling = figure->AddComponent<SkeletonCullingBehaviour>();
    auto* renderer = figure->AddComponent<engine::SpriteRenderer>();
    renderer->SetSprite(Picture("figure"));
    std::vector<SkeletonCullingBehaviour::CullState> states;
    auto sub = culling->OnCullStateChanged.Subscribe(
        [&](SkeletonCullingBehaviour* who, SkeletonCullingBehaviour::CullState, SkeletonCullingBehaviour::CullState to) {
            EXPECT_EQ(who, culling);
            states.push_back(to);
        });
    harness->Step();
    EXPECT_EQ(culling->cullState(), SkeletonCullingBehaviour::CullState::Visible);
    EXPECT_TRUE(skeleton->enabled());
    engine::Transform::Of(*figure)->SetPosition({100, 0, 0});
    harness->Step();
    EXPECT_EQ(culling->cullState(), SkeletonCullingBehaviour::CullState::Invisible);
    EXPECT_FALSE(skeleton->enabled()) << "a figure out of view is not animated";
    engine::Transform::Of(*figure)->SetPosition({0, 0, 0});
    harness->Step();
    EXPECT_TRUE(skeleton->enabled());
    // Coming into view for the first time counts as a change from Undefined, so the list starts
    // with Visible although the figure never left the view before that.
    EXPECT_EQ(states, (std::vector<SkeletonCullingBehaviour::CullState>{
                          SkeletonCullingBehaviour::CullState::Visible, SkeletonCullingBehaviour::CullState::Invisible,
                          SkeletonCullingBehaviour::CullState::Visible}));
}

// The draw-order wait for a skeleton's mesh passes over frames in which no
// mesh could have come, but a mesh that comes in any way gets the picture's
// order in the next frame.
TEST_F(BaseMapObjectBehaviourTest, AWaitForTheSkeletonsMeshEndsTheFrameAfterAMeshComesUnderTheObject) {
    // The three ways take different routes to the same end: a renderer created under the object, a
    // subtree moved under it, and a mesh that was there before the wait began.
    enum class Comes { MadeUnderIt, MovedUnderIt, AlreadyThereWhenTheWaitStarts };
    for (const Comes comes : {Comes::MadeUnderIt, Comes::MovedUnderIt, Comes::AlreadyThereWhenTheWaitStarts}) {
        SCOPED_TRACE(static_cast<int>(comes));
        PlacedMapObject placed = Make("decoration_bench");
        // The order and layer are given values that can be told apart from a fresh mesh, so
        // finding them on the mesh shows that they were copied from the picture.
        placed.base->spriteRenderer->SetSortingOrder(42);
        placed.base->spriteRenderer->SetSortingLayerName("Shadows");
        harness->Step(2);  // the object's content has started and settled
        // The flag is raised before the integer write, so the frames that follow the write already
        // find the wait switched on.
        const auto wait = [&] {
            placed.base->isWaitCheckLayer = true;
            placed.base->SetAnimatorParameterInteger(BaseMapObjectBehaviour::animatorStageI_ID, 0);
        };
        engine::MeshRenderer* mesh = nullptr;
        if (comes == Comes::AlreadyThereWhenTheWaitStarts) {
            // Found once, the wait ends; a later wait meets the same mesh.
            wait();
            engine::GameObject* hidden = placed.root->CreateChild("Skeleton");
            mesh = hidden->AddComponent<engine::MeshRenderer>();
            // The mesh's object is inactive, so this also checks that the search does not pass
            // over hidden children.
            hidden->SetActive(false);
            harness->Step();
            ASSERT_FALSE(placed.base->isWaitCheckLayer);
            // The order is put back to 0 so that the second wait has to write 42 itself and cannot
            // pass on what the first one left.
            mesh->SetSortingOrder(0);
        }
        wait();
        harness->Step(3);
        // Where the mesh is already there, the wait may end during these three frames, so its flag
        // is checked only for the other two cases.
        if (comes != Comes::AlreadyThereWhenTheWaitStarts) {
            EXPECT_TRUE(placed.base->isWaitCheckLayer) << "no mesh yet: the wait goes on";
        }
        if (comes == Comes::MadeUnderIt) {
            mesh = placed.root->CreateChild("Skeleton")->AddComponent<engine::MeshRenderer>();
        } else if (comes == Comes::MovedUnderIt) {
            engine::GameObject* elsewhere = engine::GameObject::Create("Skeleton");
            // The renderer is on a child of the object that is moved, so after the move it lies
            // two levels below the root, and the search has to go deeper than direct children.
            mesh = elsewhere->CreateChild("Mesh")->AddComponent<engine::MeshRenderer>();
            harness->Step(2);
            EXPECT_TRUE(placed.base->isWaitCheckLayer) << "a mesh elsewhere is not its mesh";
            elsewhere->SetParent(placed.root);
        }
        harness->Step();
        EXPECT_FALSE(placed.base->isWaitCheckLayer);
        EXPECT_EQ(mesh->sortingOrder(), 42);
        EXPECT_EQ(mesh->sortingLayerName(), "Shadows");
        engine::Object::Destroy(placed.root);
        harness->Step();
    }
}

// A template's root carrying its animator, wired when the object first
// becomes active, as an instantiated template is.
BaseMapObjectBehaviour* FromTemplate(const std::string& name_id) {
    engine::GameObject* root = engine::GameObject::Create(name_id);
    // The root is inactive while its components are added and named, so the wiring at activation
    // already finds both the animator and the final name. Adding the behaviour to an active root
    // would start it before the name is written.
    root->SetActive(false);
    root->AddComponent<Animator>();
    auto* base = root->AddComponent<BaseMapObjectBehaviour>();
    base->name_id(name_id);
    root->SetActive(true);
    return base;
}

TEST_F(BaseMapObjectBehaviourTest, TemplateAnimatorsShareOneControllerAndEachPlaysItsOwnState) {
    BaseMapObjectBehaviour* first = FromTemplate("decoration_windmill");
    BaseMapObjectBehaviour* second = FromTemplate("decoration_windmill");
    ASSERT_TRUE(first->animator && second->animator);
    // The controllers are compared as pointers: equal values in two separate controllers would not
    // pass.
    EXPECT_EQ(first->animator->runtimeAnimatorController(), second->animator->runtimeAnimatorController())
        << "built once, not once per object";
    harness->Step();
    // Sharing the controller must not share parameters or the current state. Stage 2 takes the
    // first object to "idle_2" while the second stays in "idle", and the later hover trigger moves
    // the second one alone.
    first->SetAnimatorParameterInteger(BaseMapObjectBehaviour::animatorStageI_ID, 2);
    harness->Step(2);
    EXPECT_EQ(first->animator->GetCurrentAnimatorStateInfo(0).name, "idle_2");
    EXPECT_EQ(second->animator->GetCurrentAnimatorStateInfo(0).name, "idle") << "the other object's state is its own";
    second->SetAnimatorParameterTrigger(BaseMapObjectBehaviour::animatorHoverT_ID);
    harness->Step();
    EXPECT_EQ(second->animator->GetCurrentAnimatorStateInfo(0).name, "hover");
    EXPECT_EQ(first->animator->GetCurrentAnimatorStateInfo(0).name, "idle_2");
}

TEST_F(BaseMapObjectBehaviourTest, InteractableFollowsTheCollidersOfItsOwnSubtreeOnly) {
    // Built with the helper directly and not with the fixture's Make, which would have added a tap
    // collider.
    PlacedMapObject placed = PlacedMapObject::Make("animal_cow");
    PlacedMapObject beside = Make("animal_cow");
    EXPECT_FALSE(placed.base->isInteractable()) << "no collider yet";
    EXPECT_TRUE(beside.base->isInteractable());

    engine::GameObject* deep = placed.own->CreateChild("part")->CreateChild("hit");
    auto* collider = deep->AddComponent<engine::PolygonCollider2D>();
    EXPECT_TRUE(placed.base->isInteractable()) << "a collider made two levels down is found";
    collider->SetEnabled(false);
    EXPECT_FALSE(placed.base->isInteractable());
    collider->SetEnabled(true);

    // The answer has to follow a change of parent at once, with no frame stepped in between, so a
    // collider remembered from an earlier call must be checked for still belonging to this object.
    deep->SetParent(beside.own);
    EXPECT_FALSE(placed.base->isInteractable()) << "moved out of the object";
    deep->SetParent(placed.own);
    EXPECT_TRUE(placed.base->isInteractable()) << "and back";

    // One found earlier in the order wins over the one kept.
    auto* first = placed.own->AddComponent<engine::PolygonCollider2D>();
    // The first collider in the order decides alone: this disabled one makes the object not
    // interactable even though the deeper one is still enabled.
    first->SetEnabled(false);
    EXPECT_FALSE(placed.base->isInteractable()) << "the object's own collider comes first";
    // Destroying takes effect on the next question without a frame step. The search falls back to
    // the deeper collider and, once that is gone too, answers false as it did before any was
    // added.
    engine::Object::Destroy(first);
    EXPECT_TRUE(placed.base->isInteractable());
    engine::Object::Destroy(collider);
    EXPECT_FALSE(placed.base->isInteractable()) << "the one found is gone";
}

}  // namespace
