// The tap colliders: switching taps on and off, and the polygon collider
// reshaped after the picture once it is there.
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Wait.h"
#include "engine/scene/BoxCollider2D.h"
#include "engine/scene/PolygonCollider2D.h"
#include "engine/scene/SpriteRenderer.h"
#include "engine/scene/Transform.h"
#include "src/core/MainManager.h"
#include "src/farm/map/GrassBehaviour.h"
#include "src/farm/map/MapObjectBehaviour.h"
#include "src/farm/map/MapObjectsManager.h"
#include "src/farm/objects/BaseMapObjectBehaviour.h"
#include "src/farm/objects/FenceBehaviour.h"

void BaseMapObjectBehaviour::isInteractable(bool value) {
    m_InteractableSet = value;
    for (engine::Collider2D* collider : gameObject().GetComponentsInChildren<engine::Collider2D>(true)) {
        collider->SetEnabled(value);
    }
}

bool BaseMapObjectBehaviour::isInteractable() const {
    // Asked each frame by an animal's food bubble: a search of the subtree
    // only when the subtree changed, so objects placed elsewhere (a map
    // loading beside it) never make it search.
    const std::uint64_t mark = gameObject().subtreeChanges();
    if (mark != m_TapPolygonMark || (m_TapPolygonFound && !m_TapPolygon)) {
        engine::PolygonCollider2D* found = gameObject().GetComponentInChildren<engine::PolygonCollider2D>(true);
        m_TapPolygon = found;
        m_TapPolygonFound = found != nullptr;
        m_TapPolygonMark = mark;
    }
    const engine::PolygonCollider2D* polygon = m_TapPolygon.Get();
    return polygon != nullptr && polygon->enabled();
}

namespace {

// The picture the target's collider follows: its own sprite renderer, else
// the main picture of the map object it belongs to.
engine::SpriteRenderer* PictureOf(engine::GameObject& target, BaseMapObjectBehaviour* base) {
    if (auto* own = target.GetComponent<engine::SpriteRenderer>()) {
        return own;
    }
    return base != nullptr ? base->spriteRenderer.Get() : nullptr;
}

// One try: the collider rebuilt after the picture, or, while the picture is
// missing, true with the component to run the next try on.
bool ResetColliderOnce(const engine::Ref<engine::GameObject>& target,
                       const engine::Ref<engine::SpriteRenderer>& shadow,
                       const std::function<void()>& callback, int tries, engine::Component** retryRunner) {
    if (!target) {
        return false;
    }
    auto* collider = target->GetComponent<engine::PolygonCollider2D>();
    MapObjectBehaviour* mapObject = target->GetComponent<MapObjectBehaviour>();
    if (collider == nullptr && mapObject != nullptr) {
        // The map object proper always takes taps by its picture; templates
        // that name no polygon collider get theirs here.
        collider = target->AddComponent<engine::PolygonCollider2D>();
        // An object waiting under a locked zone takes no taps until the zone
        // frees it, whenever its collider comes; nor does one whose taps
        // were switched off before (a truck away on its trip).
        const auto* owner = target->GetComponentInParent<BaseMapObjectBehaviour>();
        if (owner != nullptr && (owner->parentGrass || !owner->interactableSet())) {
            collider->SetEnabled(false);
        }
    }
    if (collider == nullptr) {
        return false;
    }
    BaseMapObjectBehaviour* base = target->GetComponentInParent<BaseMapObjectBehaviour>();
    engine::SpriteRenderer* picture = PictureOf(*target, base);
    // Some pictures stay empty for good, so nothing is waited for: a fence is
    // drawn by its pieces, each taking taps by its own picture's outline, and
    // an object drawn by its skeleton may have no mask picture to give the
    // collider its outline.
    const bool staysEmpty = (mapObject != nullptr && target->GetComponent<FenceBehaviour>() != nullptr) ||
                            (base != nullptr && base->isWithoutMaskPicture && picture == base->spriteRenderer.Get());
    if (picture != nullptr && picture->sprite() == nullptr && target->activeInHierarchy() && !staysEmpty) {
        if (tries + 1 >= BaseMapObjectBehaviour::RESET_COLLIDER_MAX_TRIES) {
            engine::Log::Warning("tap collider of ", target->name(), " not rebuilt: no picture after ", tries + 1,
                                 " tries");
            return false;
        }
        // Run by the map's root when there is one, else by the object
        // itself; either way the call does nothing once the target is gone.
        engine::Component* runner = MainManager::Singleton();
        if (runner == nullptr || !runner->gameObject().activeInHierarchy()) {
            runner = base;
        }
        *retryRunner = runner;
        return runner != nullptr;
    }
    // The collider is reshaped in place: its enabled state and every list
    // that holds it (the tutorial's among them) stay as they were.
    collider->CreateFromSprite(picture != nullptr ? picture->sprite().get() : nullptr);
    if (picture != nullptr && &picture->gameObject() != target.Get()) {
        const engine::Vector3 at = engine::Transform::Of(*target)->InverseTransformPoint(picture->transform().position());
        collider->SetOffset(engine::Vector2{at.x, at.y});
    }
    if (shadow && mapObject != nullptr && mapObject->IsDefaultShadow()) {
        const engine::Vector3 size = collider->bounds().size;
        shadow->transform().SetLocalScale(engine::Vector3{size.x * 0.32f, size.y * 0.32f, size.z * 0.32f});
    }
    if (callback) {
        callback();
    }
    if (base != nullptr) {
        base->isAnimationsInited = true;
        if (base->parentGrass && mapObject != nullptr) {
            base->parentGrass->UpdateExtraPolygonCollider(*mapObject, *collider);
        }
    }
    return false;
}

// Every two frames until the picture comes (or the tries run out).
engine::Routine ResetColliderRetries(engine::Ref<engine::GameObject> target,
                                     engine::Ref<engine::SpriteRenderer> shadow,
                                     std::function<void()> callback, int tries,
                                     const engine::Component* runningOn) {
    for (;; ++tries) {
        co_await engine::EndOfFrame();
        co_await engine::EndOfFrame();
        engine::Component* runner = nullptr;
        if (!ResetColliderOnce(target, shadow, callback, tries, &runner)) {
            co_return;
        }
        if (runner != runningOn) {
            // The map's root went away or came back: the next try runs where
            // a fresh one would.
            runner->StartRoutine(ResetColliderRetries(std::move(target), std::move(shadow),
                                                      std::move(callback), tries + 1, runner));
            co_return;
        }
    }
}

}  // namespace

void BaseMapObjectBehaviour::ResetCollider(engine::GameObject& object, engine::SpriteRenderer* shadow,
                                           std::function<void()> callback) {
    ResetCollider(&object, shadow, std::move(callback));
}

void BaseMapObjectBehaviour::ResetCollider(engine::GameObject* target, engine::SpriteRenderer* shadow,
                                           std::function<void()> callback) {
    ResetColliderTry(engine::Ref<engine::GameObject>(target), engine::Ref<engine::SpriteRenderer>(shadow),
                     std::move(callback), 0);
}

void BaseMapObjectBehaviour::ResetColliderTry(engine::Ref<engine::GameObject> target,
                                              engine::Ref<engine::SpriteRenderer> shadow,
                                              std::function<void()> callback, int tries) {
    engine::Component* runner = nullptr;
    if (!ResetColliderOnce(target, shadow, callback, tries, &runner)) {
        return;
    }
    // One routine waits for the picture, trying again every two frames: a
    // retry costs no new routine, callback or frame of its own.
    runner->StartRoutine(
        ResetColliderRetries(std::move(target), std::move(shadow), std::move(callback), tries + 1, runner));
}

void BaseMapObjectBehaviour::DelayResetCollider() {
    engine::Ref<BaseMapObjectBehaviour> self(this);
    auto rebuild = [self] {
        if (!self) {
            return;
        }
        engine::Ref<BaseMapObjectBehaviour> again = self;
        ResetCollider(&self->mapObjectObject(), nullptr, [again] {
            if (again) {
                again->OnResetColliderAfterUpdateAnimationsAction.Emit();
            }
        });
        if (self && self->name_id() == "outmap_waterfall") {
            self->SetAnimatorParameterTrigger(animatorResetT_ID);
            MapObjectsManager::FixSkeletonCullingMapObject(self.Get());
        }
    };
    if (gameObject().activeInHierarchy()) {
        StartRoutine(MainManager::DelayedInvoke(rebuild, 2));
    } else if (MapObjectsManager* manager = MapObjectsManager::Singleton()) {
        manager->StartRoutine(MainManager::DelayedInvoke(rebuild, 2));
    }
}
