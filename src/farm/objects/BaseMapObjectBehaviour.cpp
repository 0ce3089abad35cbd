// Identity, stage, animator parameter writes, lifecycle, positions and the
// class-level parameters of the map objects' visual component.
#include "src/farm/objects/BaseMapObjectBehaviour.h"

#include <algorithm>

#include "engine/assets/TextAsset.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/scene/Animation.h"
#include "engine/scene/Camera.h"
#include "engine/scene/MeshRenderer.h"
#include "engine/scene/SkeletonAnimation.h"
#include "engine/scene/SpriteRenderer.h"
#include "engine/scene/Transform.h"
#include "src/core/MainManager.h"
#include "src/core/NotInClient.h"
#include "src/farm/map/MapObjectBehaviour.h"
#include "src/farm/map/MapObjectsManager.h"
#include "src/farm/objects/MapObjectAnimatorController.h"
#include "src/services/Bundle.h"
#include "src/services/MainManagerAssetLoaders.h"

// One copy shared by all map objects: InitStaticParams fills it, ResetStaticParams empties it.
BaseMapObjectBehaviour::State BaseMapObjectBehaviour::state;

// --- identity -----------------------------------------------------------------------

const std::string& BaseMapObjectBehaviour::name_id() const {
    // The name is taken from the root on first use and kept, so a later rename of the root alone
    // does not change the id. The type is worked out in the same step to keep the two in
    // agreement.
    if (m_Name_id.empty()) {
        m_Name_id = gameObject().name();
        m_NameType = MainManager::GetNameType(m_Name_id);
    }
    return m_Name_id;
}

void BaseMapObjectBehaviour::name_id(std::string value) {
    // The type has to be read before the move below empties the value.
    m_NameType = MainManager::GetNameType(value);
    m_Name_id = std::move(value);
    gameObject().SetName(m_Name_id);
}

const std::string& BaseMapObjectBehaviour::name_type() const {
    // Called for its side effect: it fills m_NameType when no id has been written or asked for
    // yet.
    name_id();
    return m_NameType;
}

engine::Transform& BaseMapObjectBehaviour::cachedTransform() { return *engine::Transform::Of(gameObject()); }

engine::GameObject& BaseMapObjectBehaviour::mapObjectObject() const {
    // The search includes inactive children. Without a grid component the root stands in, so
    // callers always get an object.
    if (auto* mapObject = gameObject().GetComponentInChildren<MapObjectBehaviour>(true)) {
        return mapObject->gameObject();
    }
    return gameObject();
}

// --- lifecycle ------------------------------------------------------------------------

void BaseMapObjectBehaviour::Awake() {
    WantUpdateWhileWaiting();
    WireTemplateReferences();
}

void BaseMapObjectBehaviour::WantUpdateWhileWaiting() {
    // A wait for the mesh that looked and found none has nothing to do until
    // the subtree changes: the change wakes it in the frame a poll would
    // have seen it.
    const bool meshLookDue = isWaitCheckLayer && gameObject().subtreeChanges() != m_LayerCheckFoundNone;
    if (isWaitCheckLayer && !meshLookDue) {
        gameObject().WakeOnSubtreeChange(*this);
    }
    // A pending return to complete culling needs Update in every frame, because the animator's
    // evaluation count is polled. The mesh wait needs it only when the subtree has changed since
    // the last empty look.
    SetUpdateWanted(meshLookDue || isNeedToReturnToCullCompletely);
}

void BaseMapObjectBehaviour::WireTemplateReferences() {
    // Each reference is searched for only while it is unset, so whatever the template wired stays.
    // For the animator and the animation, the grid component's object is tried before the root.
    if (!spriteRenderer) {
        if (engine::GameObject* sprite = gameObject().FindChild(SPRITE_NAME)) {
            spriteRenderer = sprite->GetComponent<engine::SpriteRenderer>();
        }
    }
    engine::GameObject& own = mapObjectObject();
    if (!animator) {
        animator = own.GetComponent<engine::Animator>();
        if (!animator) {
            animator = gameObject().GetComponent<engine::Animator>();
        }
    }
    if (animator && !animator->runtimeAnimatorController()) {
        // A template names its components only; its animator plays the map
        // objects' common controller, whose slots the loaded clips fill.
        animator->SetRuntimeAnimatorController(MapObjectAnimatorController::Shared());
    }
    if (!animation) {
        animation = own.GetComponent<engine::Animation>();
        if (!animation) {
            animation = gameObject().GetComponent<engine::Animation>();
        }
    }
    if (!skeletonAnimation) {
        skeletonAnimation = gameObject().GetComponentInChildren<engine::SkeletonAnimation>(true);
    }
    // The skeleton's animator can only be looked up once the skeleton itself is known, so this
    // step must follow the one above.
    if (skeletonAnimation && !animatorFromSkeletonAsset) {
        animatorFromSkeletonAsset = skeletonAnimation->gameObject().GetComponent<engine::Animator>();
        if (animatorFromSkeletonAsset && !animatorFromSkeletonAsset->runtimeAnimatorController()) {
            animatorFromSkeletonAsset->SetRuntimeAnimatorController(MapObjectAnimatorController::Shared());
        }
    }
}

void BaseMapObjectBehaviour::Start() {
    if (isWaitAnimationsInited) {
        // The handler holds a Ref and tests it before use, so an event raised after the component
        // is gone does nothing.
        engine::Ref<BaseMapObjectBehaviour> self(this);
        m_StageOnSkeleton = OnUpdateSkeletonAnimator.Subscribe([self] {
            if (self) {
                self->UpdateAnimationOnUpdateSkeletonAnimator();
            }
        });
    }
    // The production category does not start its content here. For the others m_ContentStarted
    // keeps the content from being started twice when the map loader got there first.
    if (name_type() != "production" && !m_ContentStarted) {
        InitializeContent();
    }
}

void BaseMapObjectBehaviour::Update() {
    // A mesh renderer can only have come under this object by a change of
    // its subtree: until one happens a look that found none still holds, and
    // a decoration without a skeleton waits off the update stage.
    const std::uint64_t mark = gameObject().subtreeChanges();
    if (isWaitCheckLayer && mark != m_LayerCheckFoundNone) {
        if (auto* mesh = gameObject().GetComponentInChildren<engine::MeshRenderer>(true)) {
            if (spriteRenderer) {
                // The mesh takes the picture's order and layer, so the skeleton is drawn at the
                // depth the sprite had. Without a sprite renderer the mesh keeps its own, and the
                // wait ends all the same.
                mesh->SetSortingOrder(spriteRenderer->sortingOrder());
                mesh->SetSortingLayerName(spriteRenderer->sortingLayerName());
            }
            isWaitCheckLayer = false;
            m_LayerCheckFoundNone = kNoMark;
        } else {
            m_LayerCheckFoundNone = mark;
        }
    }
    // If the count was 12 when the integer was written, complete culling returns once it reads 13
    // or more, that is, after the animator has run with the new value. With no animator left there
    // is nothing to wait for and the flag is simply dropped.
    if (isNeedToReturnToCullCompletely && (!animator || animator->evaluationCount() > m_EvaluationsAtUnCull)) {
        if (animator) {
            animator->SetCullingMode(engine::Animator::CullingMode::CullCompletely);
        }
        if (bakedSpineAnimationAnimator) {
            bakedSpineAnimationAnimator->SetCullingMode(engine::Animator::CullingMode::CullCompletely);
        }
        isNeedToReturnToCullCompletely = false;
    }
    // Either wait may have ended above, so the need for further updates is worked out again.
    WantUpdateWhileWaiting();
}

void BaseMapObjectBehaviour::OnDestroy() {
    ResetSharedMaterials();
    // A map object without its base leaves the draw order.
    if (MapObjectsManager* manager = MapObjectsManager::Singleton()) {
        manager->NoteSortMembersChanged();
    }
}

// --- stage ------------------------------------------------------------------------------

void BaseMapObjectBehaviour::stage(int value) {
    m_Stage = value;
    // While the object still waits for its animations only the number is stored.
    // UpdateAnimationOnUpdateSkeletonAnimator can write it to the animator later, which is why
    // m_Stage is set first. OnStageChange is raised in both cases.
    if (!isWaitAnimationsInited || isAnimationsInited) {
        StartContentRoutine(UpdateStageAnimations());
        SetAnimatorParameterInteger(animatorStageI_ID, m_Stage);
    }
    OnStageChange.Emit();
}

void BaseMapObjectBehaviour::ResetMapObjectState() {
    // The stage goes to 0 ahead of the trigger, so unless animations are still awaited the
    // animator already holds stageI 0 when it handles the reset. An unstaged object keeps its
    // stage number and raises no event.
    if (isStageAnimation) {
        stage(0);
    }
    SetAnimatorParameterTrigger(animatorResetT_ID);
}

int BaseMapObjectBehaviour::CalculateStage(int value, const std::vector<int>& thresholds) {
    // Thresholds must ascend, since the count stops at the first one above the value. With {10,
    // 20, 30}, 20 gives 2 and 5 gives 0; with {10, 30, 20}, 25 gives only 1. An empty list gives
    // 0.
    int reached = 0;
    for (const int threshold : thresholds) {
        if (threshold > value) {
            break;
        }
        ++reached;
    }
    return reached;
}

void BaseMapObjectBehaviour::UpdateAnimationOnUpdateSkeletonAnimator() {
    SetAnimatorParameterInteger(animatorStageI_ID, m_Stage);
}

// --- animator parameters ---------------------------------------------------------------

void BaseMapObjectBehaviour::SetAnimatorParameterInteger(int id, int value) {
    bool switched = false;
    if (animator) {
        // An animator that is culled completely may not run while out of view, and the new integer
        // would not show. It is switched to animate always, and the evaluation count is noted so
        // that Update can tell when it has run.
        if (animator->cullingMode() == engine::Animator::CullingMode::CullCompletely) {
            animator->SetCullingMode(engine::Animator::CullingMode::AlwaysAnimate);
            switched = true;
            m_EvaluationsAtUnCull = animator->evaluationCount();
        }
        animator->SetInteger(id, value);
    }
    // A second write before the culling returns finds the animator already un-culled and switched
    // stays false, so the flag must be kept, not overwritten.
    isNeedToReturnToCullCompletely = isNeedToReturnToCullCompletely || switched;
    WantUpdateWhileWaiting();
    if (bakedSpineAnimationAnimator) {
        // The baked animator follows the main one: its culling is lifted only when the main
        // animator's was, and Update restores both together.
        if (switched) {
            bakedSpineAnimationAnimator->SetCullingMode(engine::Animator::CullingMode::AlwaysAnimate);
        }
        bakedSpineAnimationAnimator->SetInteger(id, value);
    }
}

void BaseMapObjectBehaviour::SetAnimatorParameterTrigger(int id) {
    // Unlike the integer write, a trigger leaves the culling mode alone.
    if (animator) {
        animator->SetTrigger(id);
    }
    if (bakedSpineAnimationAnimator) {
        bakedSpineAnimationAnimator->SetTrigger(id);
    }
}

void BaseMapObjectBehaviour::SetAnimatorParameterBool(int id, bool value) {
    if (animator) {
        animator->SetBool(id, value);
    }
    if (bakedSpineAnimationAnimator) {
        bakedSpineAnimationAnimator->SetBool(id, value);
    }
}

void BaseMapObjectBehaviour::SetAnimatorSpeed(float speed) {
    if (animator) {
        animator->SetSpeed(speed);
    }
    if (bakedSpineAnimationAnimator) {
        bakedSpineAnimationAnimator->SetSpeed(speed);
    }
}

// --- positions ------------------------------------------------------------------------------

namespace {
engine::Vector3 ToScreen(engine::Vector3 world) {
    const engine::Camera* camera = engine::Camera::main();
    // Without a main camera the world point is returned unchanged, so callers then receive world
    // coordinates.
    return camera != nullptr ? camera->WorldToScreenPoint(world) : world;
}
}  // namespace

engine::Vector3 BaseMapObjectBehaviour::uiPositionTransform() { return ToScreen(cachedTransform().position()); }

engine::Vector3 BaseMapObjectBehaviour::toolsPositionTransform() {
    engine::Vector3 at = cachedTransform().position();
    // The lift is added in world units before projection, so its size on screen depends on the
    // camera.
    at.y += 3.37f;
    return ToScreen(at);
}

engine::Vector3 BaseMapObjectBehaviour::worldPositionBounds() const {
    // The centre of the picture is used, which can differ from the root's position; the root is
    // the fallback for objects without a sprite renderer.
    return spriteRenderer ? spriteRenderer->bounds().center : engine::Transform::Of(gameObject())->position();
}

engine::Vector3 BaseMapObjectBehaviour::uiPositionBounds() const { return ToScreen(worldPositionBounds()); }

// --- class-level parameters ----------------------------------------------------------------

void BaseMapObjectBehaviour::InitStaticParams() {
    auto asset = MainManagerAssetLoaders::LoadAsset<engine::TextAsset>("TextAssets/map_object_configs", ".txt",
                                                                      MainManagerAssets::Bundle::assetPathPrefix);
    if (!asset) {
        // The default path prefix is tried only when the current one has no such asset. If both
        // fail, the list stays as it was.
        asset = MainManagerAssetLoaders::LoadAsset<engine::TextAsset>("TextAssets/map_object_configs", ".txt",
                                                                     MainManagerAssets::Bundle::kDefaultAssetPathPrefix);
    }
    if (!asset) {
        return;
    }
    const engine::JSONNode root = engine::JSONNode::Parse(asset->text);
    if (root.IsNull() || !root.HasKey("name_id_list_ignore_highlight_materials")) {
        engine::Log::Warning("map_object_configs: no list of objects highlighted in their shared materials");
        return;
    }
    // Names are added to the existing list and duplicates skipped, so running this again does not
    // grow it with the same entries. Names dropped from the config stay until ResetStaticParams.
    std::vector<std::string>& list = state.ignoreInstanceMaterialNameIdList;
    for (const auto& [key, entry] : root["name_id_list_ignore_highlight_materials"].Children()) {
        const std::string name = entry.Value();
        if (std::find(list.begin(), list.end(), name) == list.end()) {
            list.push_back(name);
        }
    }
}

void BaseMapObjectBehaviour::ResetStaticParams() { state = State{}; }

void BaseMapObjectBehaviour::CheckIgnoreInstanceMaterial() {
    const auto& list = state.ignoreInstanceMaterialNameIdList;
    // The flag is only ever raised here: an object renamed to an id outside the list keeps it.
    if (std::find(list.begin(), list.end(), name_id()) != list.end()) {
        isIgnoreInstanceMaterial = true;
    }
}

void BaseMapObjectBehaviour::SetInteractable(std::uint64_t map_id, bool isInteractable) {
    // An id that yields no map object is ignored.
    if (auto* base = MapObjectsManager::GetMapObject<BaseMapObjectBehaviour>(map_id)) {
        base->isInteractable(isInteractable);
    }
}

