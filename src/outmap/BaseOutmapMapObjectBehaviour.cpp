/*
 * Chooses and builds what a building on the outer map shows: its per-stage animation, a baked
 * animation, a skeletal child made from a template, or the common content. InitializeContent picks
 * the path, and the default path loads asynchronously. The paths share spineObject,
 * skeletonAnimation and animator, which CreateSpineObject fills and RemoveSpineAnimationContent
 * clears. After each wait the building is looked up again through a Ref, because it may have been
 * destroyed meanwhile.
 */
#include "src/outmap/BaseOutmapMapObjectBehaviour.h"

#include "engine/assets/ObjectTemplateBuilder.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/TaskSource.h"
#include "engine/scene/Animator.h"
#include "engine/scene/SkeletonAnimation.h"
#include "engine/scene/Transform.h"
#include "src/farm/map/MapObjectsManager.h"
#include "src/farm/objects/MapObjectAnimatorController.h"
#include "src/services/MainManagerAssetLoaders.h"

namespace {

// The per-stage update is a routine of the component; its end completes the
// task the caller holds.
engine::Routine CompleteAfter(engine::Routine routine, engine::TaskSource<> done) {
    // Both parameters are taken by value, so the coroutine still owns them after InitializeContent
    // has returned; this copy of done completes the task the caller got.
    co_await std::move(routine);
    done.SetResult();
}

// InitializeContent is no coroutine and must return a task on every path; this one is already
// finished, so a caller awaiting it goes straight on.
engine::Task<> Completed() {
    engine::TaskSource<> done;
    done.SetResult();
    return done.GetTask();
}

}  // namespace

engine::Task<> BaseOutmapMapObjectBehaviour::InitializeContent() {
    CheckIgnoreInstanceMaterial();
    if (isStageSeparateAnimation) {
        if (!gameObject().activeInHierarchy() || IsDestroyed()) {
            return Completed();
        }
        engine::TaskSource<> done;
        StartContentRoutine(CompleteAfter(UpdateSeparateStageAnimation(false, nullptr), done));
        return done.GetTask();
    }
    // The building is the parent, and its own spineObject goes in, so the assignment at the start
    // of the routine changes nothing on this path.
    return InitDefaultSpineOrBakedAnimationWithPrefabAndController(spinePrefab, engine::Ref<engine::GameObject>(&gameObject()),
                                                                   spineObject, spineAnimatorController);
}

engine::Task<> BaseOutmapMapObjectBehaviour::InitDefaultSpineOrBakedAnimationWithPrefabAndController(
    engine::JSONNode prefab, engine::Ref<engine::GameObject> transform, engine::Ref<engine::GameObject> spineObjectIn,
    std::shared_ptr<engine::RuntimeAnimatorController> controller) {
    // The task outlives nothing: after each wait the building may be gone.
    const engine::Ref<BaseOutmapMapObjectBehaviour> self(this);
    // Written before the first wait, so a run that resumes late does not overwrite a child another
    // run has made meanwhile.
    spineObject = spineObjectIn;
    if (bakedSpineAnimation) {
        co_return;
    }
    const engine::Ref<engine::GameObject> baked =
        co_await InitSpineBakedAnimationWithPrefab(name_id(), name_type(), transform);
    // From here on the code uses building and not this, which may have been destroyed during the
    // wait.
    BaseOutmapMapObjectBehaviour* building = self.Get();
    if (building == nullptr) {
        co_return;
    }
    if (engine::GameObject* instance = baked.Get()) {
        building->bakedSpineAnimation = instance;
        building->bakedSpineAnimationAnimator = instance->GetComponentInChildren<engine::Animator>(false);
        // The shared controller is a fallback: an animator that already has a controller keeps it.
        if (building->bakedSpineAnimationAnimator && !building->bakedSpineAnimationAnimator->runtimeAnimatorController()) {
            building->bakedSpineAnimationAnimator->SetRuntimeAnimatorController(MapObjectAnimatorController::Shared());
        }
        building->UpdateDefaultSpriteBySkeletonAnimation();
        building->ResetCollider(building->mapObjectObject(), nullptr, [self] {
            if (self) {
                self->OnResetCollider();
            }
        });
        building->UpdateBakedSpineSortingOrderAndLayer();
        co_return;
    }
    const auto data = co_await MainManagerAssetLoaders::LoadSkeletonDataAssetAsync(building->name_id(),
                                                                                building->name_type(), {}, "", false);
    building = self.Get();
    if (building == nullptr) {
        co_return;
    }
    // Skeleton data needs a template to make the child from, so a building lacking either falls
    // through to the common content. The data is only tested here; the content routine below is
    // not given it.
    if (data && prefab.IsObject()) {
        // Another run may have made the child while this one waited.
        if (!building->spineObject) {
            building->CreateSpineObject(prefab, transform.Get(), controller);
        }
        // Subscribed before the content routine and the animation update start, so the action
        // finds its listener even if it is raised while they run.
        building->m_ResetColliderAfterAnimations = building->OnResetColliderAfterUpdateAnimationsAction.Subscribe([self] {
            if (self) {
                self->OnResetCollider();
            }
        });
        building->StartContentRoutine(building->UpdateSkeletonDataAsset(building->hideSpriteBySpineAnimation));
        building->UpdateAnimations();
        co_return;
    }
    // The qualified call runs the base version; the plain virtual call would lead back into this
    // class's override.
    building->BaseMapObjectBehaviour::InitializeContent();
}

void BaseOutmapMapObjectBehaviour::CreateSpineObject(const engine::JSONNode& prefab, engine::GameObject* parent,
                                                     const std::shared_ptr<engine::RuntimeAnimatorController>& controller) {
    if (parent == nullptr || !prefab.IsObject()) {
        return;
    }
    engine::GameObject* child = engine::ObjectTemplateBuilder::BuildParsed(prefab, parent).root;
    if (child == nullptr) {
        return;
    }
    engine::Transform::Of(*child)->SetLocalPosition(spineObjectPosition);
    spineObject = child;
    skeletonAnimation = child->GetComponentInChildren<engine::SkeletonAnimation>(true);
    animatorFromSkeletonAsset = child->GetComponentInChildren<engine::Animator>(true);
    // A child without an animator leaves the present one in place, and the controller below then
    // goes to that one.
    if (animatorFromSkeletonAsset) {
        animator = animatorFromSkeletonAsset;
    }
    if (controller && animator) {
        animator->SetRuntimeAnimatorController(controller);
    }
}

bool BaseOutmapMapObjectBehaviour::UpdateSpineAnimationByStage(const std::string& stageSuffix) {
    const std::string name = name_id() + stageSuffix;
    // The suffix alone is not enough: once the child has been removed, skeletonAnimation is empty
    // and the same stage has to be loaded again.
    if (lastAnimationStage == stageSuffix && skeletonAnimation && skeletonAnimation->skeletonDataAsset()) {
        return false;
    }
    auto data = MainManagerAssetLoaders::LoadSkeletonDataAsset(name, name_type(), false);
    if (!data) {
        return false;
    }
    // Made only once the data is known to exist, so a stage without skeleton data gets no empty
    // child.
    if (!spineObject) {
        CreateSpineObject(spinePrefab, &gameObject(), spineAnimatorController);
    }
    return ApplyStageSkeleton(data, name, stageSuffix);
}

void BaseOutmapMapObjectBehaviour::RemoveSpineAnimationContent() {
    if (engine::GameObject* child = spineObject.Get()) {
        if (skeletonAnimation) {
            skeletonAnimation->SetSkeletonDataAsset(nullptr);
        }
        skeletonAnimation.Reset();
        // The animator is the child's only if the child brought one; otherwise it must be kept.
        // The test has to come before animatorFromSkeletonAsset is cleared.
        if (animatorFromSkeletonAsset) {
            animator.Reset();
        }
        animatorFromSkeletonAsset.Reset();
        // Out of the scene at once: a content run in this frame must not
        // meet the old child's renderers before the end of the frame.
        child->SetActive(false);
        engine::Object::Destroy(child);
        spineObject.Reset();
        lastSkeletonDataAssetNameId.reset();
    }
    BaseMapObjectBehaviour::RemoveSpineAnimationContent();
}

void BaseOutmapMapObjectBehaviour::OnResetCollider() { MapObjectsManager::FixSkeletonCullingMapObject(this); }
