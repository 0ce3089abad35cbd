// Skeletal and baked animation of map objects: the skeleton set up from its
// data with its clips, the mask image that keeps the hidden sprite (and so
// the collider and bounds) in the object's outline, the stage variants and
// the removal of content before new content is placed.
#include <cmath>

#include "engine/assets/ObjectTemplateBuilder.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/scene/AnimatorOverrideController.h"
#include "engine/scene/MeshRenderer.h"
#include "engine/scene/SkeletonAnimation.h"
#include "engine/scene/SkinnedMeshRenderer.h"
#include "engine/scene/SpriteRenderer.h"
#include "engine/scene/Transform.h"
#include "src/core/MainManager.h"
#include "src/farm/map/MapObjectBehaviour.h"
#include "src/farm/objects/BaseMapObjectBehaviour.h"
#include "src/farm/objects/MapObjectAnimatorController.h"
#include "src/services/MainManagerAssetLoaders.h"

// Content takes two forms: a live skeleton in skeletonAnimation and a baked instance built from a
// template. UpdateSkeletonDataAsset looks for the baked one first, then loads skeleton data; the
// stage methods swap either form for the one named after the stage suffix.
// UpdateDefaultSpriteBySkeletonAnimation follows placement, and its image callback ends in
// ApplyMaskImage, which emits OnUpdateSkeletonAnimator. The names and stages in the "last" fields
// record what is placed, so repeated requests can end early. SpineClipList chooses the clips by
// type before id, and its nullopt means that no clips are loaded.
std::optional<std::vector<std::string>> BaseMapObjectBehaviour::SpineClipList() const {
    using List = std::vector<std::string>;
    const std::string& type = name_type();
    const std::string& id = name_id();
    if (type == "animal" || type == "rareanimal") {
        return List{"feed", "produce", "collect", "idle", "idle_fair"};
    }
    // A character whose id lacks "island" is not finished here: it falls through to the id tests
    // below and gets nullopt when none of them matches.
    if (type == "character" && id.find("island") != std::string::npos) {
        return List{"idle", "walk"};
    }
    if (type == "visitor") {
        return List{"idle", "walk", "greet", "deal"};
    }
    if (type == "production" || id == "outmap_mine") {
        return List{"idle", "hover", "idle_1", "hover_1", "production"};
    }
    if (id == "outmap_chef" || id == "outmap_balloon_seller" || id == "outmap_postman") {
        return List{"idle", "walk"};
    }
    if (id == "outmap_river" || id == "outmap_liner" || id == "outmap_waterfall" ||
        id == "outmap_island_adventures_island") {
        return List{"idle"};
    }
    if (id == "outmap_season_event_type_1" || id == "outmap_season_event_type_2" || id == "outmap_pirate_drake") {
        return clipNames();
    }
    if (id == "outmap_achievements") {
        if (isStageAnimation) {
            return List{"idle", "idle_1", "idle_2", "idle_3", "idle_4", "hover", "hover_1", "hover_2", "hover_3",
                        "hover_4"};
        }
        return clipNames();
    }
    if (id == "outmap_island_adventures_main") {
        return List{"idle", "idle_1"};
    }
    return std::nullopt;
}

engine::Routine BaseMapObjectBehaviour::UpdateSkeletonDataAsset(bool hideDefaultSprite) {
    // Objects with a separate skeleton for each stage are handed to their own routine; this one
    // ends at once and does not wait for it.
    if (isStageSeparateAnimation) {
        StartContentRoutine(UpdateSeparateStageAnimation(true, nullptr));
        co_return;
    }
    co_await InitSpineBakedAnimation();
    // skeletonAnimation may have gone during the wait, so it is tested after it and again after
    // the load below. A recorded name equal to the current one means the skeleton is already
    // placed, and loading it again would restart it.
    if (!skeletonAnimation || lastSkeletonDataAssetNameId == name_id()) {
        co_return;
    }
    auto load = MainManagerAssetLoaders::LoadSkeletonDataAssetAsync(name_id(), name_type(), {}, "", false);
    auto data = co_await load;
    if (!skeletonAnimation) {
        co_return;
    }
    skeletonAnimation->SetSkeletonDataAsset(data);
    engine::MeshRenderer* mesh = nullptr;
    for (engine::MeshRenderer* candidate : gameObject().GetComponentsInChildren<engine::MeshRenderer>(false)) {
        mesh = candidate;
        break;
    }
    if (mesh != nullptr && spriteRenderer) {
        mesh->SetSortingOrder(spriteRenderer->sortingOrder());
    } else {
        // Without both a mesh and a sprite there is no order to copy yet, so the flag marks it as
        // still to be done.
        isWaitCheckLayer = true;
        WantUpdateWhileWaiting();
    }
    // The name is recorded only when data came, so after a failed load the next call tries again
    // instead of ending at the name test above.
    if (data) {
        co_await InitSpineAnimationByDataAsset(data, hideDefaultSprite);
        lastSkeletonDataAssetNameId = name_id();
    }
    if (skeletonAnimation) {
        skeletonAnimation->Advance(0.0f);
    }
}

engine::Routine BaseMapObjectBehaviour::InitSpineAnimationByDataAsset(
    std::shared_ptr<const engine::SkeletonData> dataAsset, bool hideDefaultSprite) {
    const std::optional<std::vector<std::string>> list = SpineClipList();
    if (animatorFromSkeletonAsset) {
        // The animator being replaced is switched off first; otherwise it would go on running with
        // nothing here pointing to it.
        if (animator && animator.Get() != animatorFromSkeletonAsset.Get()) {
            animator->SetEnabled(false);
        }
        animator = animatorFromSkeletonAsset;
        animator->SetEnabled(hideDefaultSprite);
    }
    if (!skeletonAnimation) {
        co_return;
    }
    // UpdateSkeletonDataAsset has already set this asset, but ApplyStageSkeleton arrives with it
    // cleared, so it must be set here before Initialize builds the state from it.
    skeletonAnimation->SetSkeletonDataAsset(std::move(dataAsset));
    skeletonAnimation->Initialize(true);
    skeletonAnimation->Advance(0.0f);
    if (hideDefaultSprite) {
        UpdateDefaultSpriteBySkeletonAnimation();
    }
    // Runs after Initialize, because the stage is applied to the freshly built state. Objects with
    // separate stage skeletons skip it: their stage is already in the choice of data.
    if (isStageAnimation && !isStageSeparateAnimation) {
        ResetSpineAnimationStage(m_Stage);
    }
    // The position is set, not added to, so running this again for another stage does not move the
    // skeleton further.
    if (skeletonAnimation && name_id() == "storage_barn") {
        engine::Transform::Of(skeletonAnimation->gameObject())->SetLocalPosition(engine::Vector3{0.0f, -1.0f, 0.0f});
    } else if (skeletonAnimation && name_id() == "storage_silo") {
        engine::Transform::Of(skeletonAnimation->gameObject())->SetLocalPosition(engine::Vector3{0.2f, -0.3f, 0.0f});
    }
    if (list) {
        if (auto* mapObject = mapObjectObject().GetComponent<MapObjectBehaviour>()) {
            auto load = mapObject->LoadSpineAnimations(true, *list);
            co_await load;
        } else {
            co_await LoadSpineAnimations({}, *list);
        }
    }
}

// Loads the clips into the override controller's slots, then brings the skeleton in step with the
// animator and passes the callback on to ResetCollider.
engine::Routine BaseMapObjectBehaviour::LoadSpineAnimations(std::function<void()> callback,
                                                            std::vector<std::string> animations) {
    auto over = animatorOverrideController();
    // Without an override controller a fresh slots object is used, so the loader is never handed a
    // null one.
    auto slots = over ? over->slots() : std::make_shared<engine::AnimatorOverrideController::Slots>();
    auto load = MainManagerAssetLoaders::LoadSpineAnimationsAsync(name_type(), name_id(), std::move(animations), slots);
    co_await load;
    // The animator may have entered its state before the clips arrived. The clip it is on is
    // therefore started on track 0 here, but only if the skeleton has an animation of that name;
    // an animator on "idle_1" changes nothing when the skeleton knows only "idle".
    if (skeletonAnimation && skeletonAnimation->skeletonDataAsset() && animator) {
        const auto clips = animator->GetCurrentAnimatorClipInfo(animator->GetLayerIndex(ANIMATOR_BASE_LAYER_NAME));
        if (!clips.empty() && clips.front().clip && skeletonAnimation->FindAnimation(clips.front().clip->name)) {
            skeletonAnimation->SetAnimation(0, clips.front().clip->name, clips.front().clip->isLooping);
        }
    }
    // Reached whether or not a clip was started, so the callback is not lost when the skeleton
    // went during the load.
    ResetCollider(&mapObjectObject(), nullptr, std::move(callback));
}

// True means that the image was requested, not that one was found; isWithoutMaskPicture tells that
// once the callbacks have run. False means there is neither a baked instance nor a skeleton with
// data to mask.
bool BaseMapObjectBehaviour::UpdateDefaultSpriteBySkeletonAnimation() {
    if (!bakedSpineAnimation && !(skeletonAnimation && skeletonAnimation->skeletonDataAsset())) {
        return false;
    }
    // At stage 2 an id "mill" asks for "mill_2"; at stage 0 or below it asks for "mill".
    std::string name = m_Stage > 0 ? name_id() + "_" + std::to_string(m_Stage) : name_id();
    // Animals ignore the stage and keep the id up to its second underscore: in "cow_1_2" the
    // underscores are at 3 and 5, so the name is "cow_1". An id with fewer than two underscores is
    // used whole.
    if (name_type() == "animal") {
        const std::string& id = name_id();
        const std::size_t first = id.find('_');
        const std::size_t second = first == std::string::npos ? std::string::npos : id.find('_', first + 1);
        name = second == std::string::npos ? id : id.substr(0, second);
    }
    isWithoutMaskPicture = false;
    // The callbacks may run after this object is gone, so they hold a Ref and test it. The id and
    // type are copied, so the second request is for the same object as the first even if its name
    // has changed meanwhile.
    engine::Ref<BaseMapObjectBehaviour> self(this);
    const std::string plain = name_id();
    const std::string type = name_type();
    auto load = MainManagerAssetLoaders::LoadSkeletonMaskImageAsync(name, type, {}, "");
    load.Then([self, plain, type](const std::shared_ptr<const engine::Sprite>& image) {
        if (!self) {
            return;
        }
        if (image) {
            self->isWithoutMaskPicture = false;
            self->ApplyMaskImage(image);
            return;
        }
        // No image for the stage: the plain id is tried once. ApplyMaskImage runs even if this
        // fails too, so the animator is still enabled and the listeners are still told.
        auto again = MainManagerAssetLoaders::LoadSkeletonMaskImageAsync(plain, type, {}, "");
        again.Then([self](const std::shared_ptr<const engine::Sprite>& fallback) {
            if (self) {
                self->isWithoutMaskPicture = fallback == nullptr;
                self->ApplyMaskImage(fallback);
            }
        });
    });
    return true;
}

void BaseMapObjectBehaviour::ApplyMaskImage(std::shared_ptr<const engine::Sprite> image) {
    if (spriteRenderer) {
        spriteRenderer->SetSprite(std::move(image));
        spriteRenderer->SetEnabled(false);
    }
    if (skeletonAnimation) {
        // The live skeleton and the baked instance must not show together, so the skeleton's
        // object is active only while no baked instance is set.
        skeletonAnimation->gameObject().SetActive(!bakedSpineAnimation);
    }
    if (animator) {
        animator->SetEnabled(true);
    }
    // Emitted last, so listeners find the sprite, the skeleton's object and the animator already
    // in their new state.
    OnUpdateSkeletonAnimator.Emit();
}

// Applies a stage again even if it is the current one. Callers pass m_Stage itself; value is a
// copy, so it survives the step to -1, and that step makes the second call a real change.
void BaseMapObjectBehaviour::ResetSpineAnimationStage(int value) {
    if (!skeletonAnimation) {
        return;
    }
    skeletonAnimation->Initialize(true);
    stage(-1);
    stage(value);
    if (skeletonAnimation) {
        skeletonAnimation->Advance(0.0f);
    }
}

bool BaseMapObjectBehaviour::UpdateSpineAnimationByStage(const std::string& stageSuffix) {
    const std::string name = name_id() + stageSuffix;
    // The same suffix is not enough to stop: RemoveSpineAnimationContent leaves lastAnimationStage
    // set, so a skeleton without data is loaded again.
    if (lastAnimationStage == stageSuffix && (!skeletonAnimation || skeletonAnimation->skeletonDataAsset())) {
        return false;
    }
    auto data = MainManagerAssetLoaders::LoadSkeletonDataAsset(name, name_type(), false);
    if (!data) {
        return false;
    }
    return ApplyStageSkeleton(data, name, stageSuffix);
}

// True also covers the cases where there is nothing to do: the object or its skeleton is gone, or
// this very skeleton is in place.
bool BaseMapObjectBehaviour::ApplyStageSkeleton(const std::shared_ptr<const engine::SkeletonData>& data,
                                                const std::string& name, const std::string& stageSuffix) {
    if (IsDestroyed() || !skeletonAnimation ||
        (lastSkeletonDataAssetNameId == name && skeletonAnimation->skeletonDataAsset())) {
        return true;
    }
    // Removed before the new skeleton starts, since ApplyMaskImage keeps the skeleton's object
    // inactive while a baked instance is set.
    RemoveBakedAnimationContent();
    skeletonAnimation->SetSkeletonDataAsset(nullptr);
    skeletonAnimation->ClearState();
    StartContentRoutine(InitSpineAnimationByDataAsset(data, hideSpriteBySpineAnimation));
    // Recorded without waiting for the clips, so a repeated call for this stage ends early once
    // the skeleton has its data.
    lastSkeletonDataAssetNameId = name;
    lastAnimationStage = stageSuffix;
    return true;
}

// The template is dereferenced without a test, so callers must pass a non-null one. The instance
// is stored before the mask image is requested, because that method returns early when it finds
// neither form of content.
void BaseMapObjectBehaviour::PlaceBakedInstance(const std::shared_ptr<const engine::ObjectTemplate>& prefab) {
    RemoveBakedAnimationContent();
    engine::GameObject* instance = engine::ObjectTemplateBuilder::Build(*prefab, &gameObject()).root;
    if (instance == nullptr) {
        return;
    }
    bakedSpineAnimation = instance;
    bakedSpineAnimationAnimator = instance->GetComponentInChildren<engine::Animator>(false);
    // The shared controller is only a fallback; one that came with the template is kept.
    if (bakedSpineAnimationAnimator && !bakedSpineAnimationAnimator->runtimeAnimatorController()) {
        bakedSpineAnimationAnimator->SetRuntimeAnimatorController(MapObjectAnimatorController::Shared());
    }
    UpdateDefaultSpriteBySkeletonAnimation();
    ResetCollider(&mapObjectObject(), nullptr, {});
    UpdateBakedSpineSortingOrderAndLayer();
}

engine::Routine BaseMapObjectBehaviour::InitSpineBakedAnimation() {
    if (bakedSpineAnimation) {
        co_return;
    }
    auto load = MainManagerAssetLoaders::LoadBakedSpineAnimationPrefabAsync(name_id(), name_type(), {}, "");
    auto prefab = co_await load;
    if (!prefab) {
        co_return;
    }
    PlaceBakedInstance(prefab);
    ResetSpineAnimationStage(m_Stage);
    UpdateAnimationOnUpdateSkeletonAnimator();
}

// The result goes through applied, which must outlive the routine because it is written after the
// load. It stays false when the stage is already shown or has no prefab.
engine::Routine BaseMapObjectBehaviour::UpdateSpineBakedAnimationByStage(std::string stageSuffix, bool* applied) {
    *applied = false;
    if (lastAnimationStage == stageSuffix && lastBakedSpineAnimationStage == stageSuffix && bakedSpineAnimation) {
        co_return;
    }
    auto load = MainManagerAssetLoaders::LoadBakedSpineAnimationPrefabAsync(name_id() + stageSuffix, name_type(), {}, "");
    auto prefab = co_await load;
    if (!prefab) {
        co_return;
    }
    RemoveSpineAnimationContent();
    // When this stage's instance already stands, only the skeleton is removed and nothing is
    // rebuilt.
    if (lastBakedSpineAnimationStage != stageSuffix) {
        PlaceBakedInstance(prefab);
        // Must follow PlaceBakedInstance, which clears this field when it removes the previous
        // instance.
        lastBakedSpineAnimationStage = stageSuffix;
    }
    lastAnimationStage = stageSuffix;
    *applied = true;
}

// The new instance is returned but not stored in bakedSpineAnimation, so a later
// RemoveBakedAnimationContent does not remove it: its lifetime is up to the caller.
engine::GameObject* BaseMapObjectBehaviour::InitSpineBakedAnimationByPrefab(
    const std::shared_ptr<const engine::ObjectTemplate>& prefab, engine::GameObject* parent) {
    if (!prefab) {
        return nullptr;
    }
    RemoveBakedAnimationContent();
    return engine::ObjectTemplateBuilder::Build(*prefab, parent).root;
}

engine::Task<engine::Ref<engine::GameObject>> BaseMapObjectBehaviour::InitSpineBakedAnimationWithPrefab(
    std::string animationName, std::string animationType, engine::Ref<engine::GameObject> parent) {
    // The load may outlast this object, so the instance is built only through the Ref; if the
    // owner is gone or no prefab came, the result is an empty Ref.
    const engine::Ref<BaseMapObjectBehaviour> self(this);
    auto prefab = co_await MainManagerAssetLoaders::LoadBakedSpineAnimationPrefabAsync(std::move(animationName),
                                                                                      std::move(animationType), {}, "");
    BaseMapObjectBehaviour* owner = self.Get();
    if (owner == nullptr || !prefab) {
        co_return engine::Ref<engine::GameObject>();
    }
    co_return engine::Ref<engine::GameObject>(owner->InitSpineBakedAnimationByPrefab(prefab, parent.Get()));
}

void BaseMapObjectBehaviour::UpdateBakedSpineSortingOrderAndLayer() {
    if (!spriteRenderer) {
        return;
    }
    const int order = spriteRenderer->sortingOrder();
    const std::string layer = spriteRenderer->sortingLayerName();
    if (auto* mapObject = mapObjectObject().GetComponent<MapObjectBehaviour>(); mapObject != nullptr && bakedSpineAnimation) {
        mapObject->sortingOrder(order);
        mapObject->sortingLayerName(layer);
        return;
    }
    const float z = cachedTransform().position().z;
    auto place = [&](engine::Renderer& renderer) {
        renderer.SetSortingLayerName(layer);
        // Turns depth into sorting steps of a thousandth of a unit, with smaller z in front. With
        // order 10 and the object at z 0, a renderer at z -0.002 gets 10 + 2 = 12. Rounding
        // matters: a float result such as 1.9999 would be cut to 1 by the cast alone.
        const double depth = (static_cast<double>(z) - renderer.transform().position().z) * 1000.0;
        renderer.SetSortingOrder(order + static_cast<int>(std::nearbyint(depth)));
    };
    for (engine::MeshRenderer* mesh : gameObject().GetComponentsInChildren<engine::MeshRenderer>(true)) {
        place(*mesh);
    }
    for (engine::SkinnedMeshRenderer* mesh : gameObject().GetComponentsInChildren<engine::SkinnedMeshRenderer>(true)) {
        place(*mesh);
    }
}

void BaseMapObjectBehaviour::RemoveBakedAnimationContent() {
    if (!bakedSpineAnimation) {
        return;
    }
    bakedSpineAnimationAnimator.Reset();
    // Out of the scene at once: the new instance must not meet the old one's
    // renderers before the end of the frame.
    bakedSpineAnimation->SetActive(false);
    engine::Object::Destroy(bakedSpineAnimation.Get());
    bakedSpineAnimation.Reset();
    // Without this, UpdateSpineBakedAnimationByStage would take the stage as still placed and
    // build nothing.
    lastBakedSpineAnimationStage.reset();
}

// Empties the skeleton but keeps its component for the next data. Forgetting the name lets the
// same skeleton be loaded again.
void BaseMapObjectBehaviour::RemoveSpineAnimationContent() {
    if (!skeletonAnimation) {
        return;
    }
    skeletonAnimation->SetSkeletonDataAsset(nullptr);
    skeletonAnimation->ClearState();
    lastSkeletonDataAssetNameId.reset();
}

void BaseMapObjectBehaviour::RemoveAnimationContent() {
    RemoveBakedAnimationContent();
    RemoveSpineAnimationContent();
    m_ContentRemoved = m_ContentStarted;
}

void BaseMapObjectBehaviour::InitializeSkeletonAnimation() {
    ++m_SkeletonSetUps;
    // Forces a full set-up: with the old name kept, UpdateSkeletonDataAsset would end early for an
    // unchanged id.
    lastSkeletonDataAssetNameId.reset();
    StartContentRoutine(UpdateSkeletonDataAsset(hideSpriteBySpineAnimation));
}
