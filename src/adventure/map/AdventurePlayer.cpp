#include "src/adventure/map/AdventurePlayer.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/scene/SpriteRenderer.h"
#include "engine/scene/Transform.h"
#include "src/adventure/travel/AdventureBundleManager.h"
#include "engine/core/Wait.h"
#include "src/adventure/objects/AdventureObject.h"

namespace Adventures {

void AdventurePlayer::Start() {
    if (gameObject().GetComponent<engine::SpriteRenderer>() == nullptr) {
        gameObject().AddComponent<engine::SpriteRenderer>();
    }
}

void AdventurePlayer::TakePicture() {
    // The least character: its picture from the island's bundles (there once
    // they have loaded), drawn among the map's objects and ordered by its
    // depth like them.
    engine::SpriteRenderer* renderer = gameObject().GetComponent<engine::SpriteRenderer>();
    if (renderer == nullptr) {
        renderer = gameObject().AddComponent<engine::SpriteRenderer>();
    }
    if (renderer != nullptr && !renderer->sprite()) {
        renderer->SetSprite(AdventureBundleManager::GetCharacterSprite(SPRITE_NAME));
    }
}

void AdventurePlayer::InitializePosition(float x, float y, int isRotated) {
    engine::Transform* transform = engine::Transform::Of(gameObject());
    if (transform == nullptr) {
        return;
    }
    TakePicture();
    const engine::Vector3 position = transform->position();
    transform->SetPosition(engine::Vector3{x, y, position.z});
    // Ordered among the map's objects as they are: lower on the map, in front.
    if (auto* renderer = gameObject().GetComponent<engine::SpriteRenderer>()) {
        renderer->SetSortingOrder(static_cast<int>(-y * 100.f));
    }
    if (isRotated == 1) {
        transform->SetLocalScale(engine::Vector3{-1.f, 1.f, 1.f});
    } else if (isRotated == 2) {
        transform->SetLocalScale(engine::Vector3{1.f, 1.f, 1.f});
    }
}

bool AdventurePlayer::IsObjInteracting(const AdventureObject& object) const {
    if (currentObject.Get() == &object) {
        return true;
    }
    for (const auto& queued : objectQueue) {
        if (queued.Get() == &object) {
            return true;
        }
    }
    return false;
}

void AdventurePlayer::MoveOnQueue(AdventureObject& target) {
    if (IsObjInteracting(target)) {
        return;
    }
    objectQueue.emplace_back(&target);
    if (!queueRunning) {
        queueRunning = true;
        queueCoroutine = StartRoutine(UpdateQueue());
    }
}

engine::Routine AdventurePlayer::UpdateQueue() {
    while (!objectQueue.empty()) {
        currentObject = objectQueue.front();
        objectQueue.pop_front();
        // The visit stands in for the walk and the work at the object.
        co_await engine::Wait::Frames(1);
        // An object gone while queued or walked to is skipped.
        if (AdventureObject* object = currentObject.Get()) {
            object->OnPlayerApproached();
        }
        currentObject = nullptr;
    }
    queueRunning = false;
}

void AdventurePlayer::ClearObjectQueue() {
    std::deque<engine::Ref<AdventureObject>> cancelled;
    cancelled.swap(objectQueue);
    if (currentObject.Get() != nullptr) {
        cancelled.push_front(currentObject);
    }
    currentObject = nullptr;
    if (queueRunning) {
        StopRoutine(queueCoroutine);
        queueRunning = false;
    }
    for (const auto& queued : cancelled) {
        if (AdventureObject* object = queued.Get()) {
            object->isWaitingForPlayer = false;
            object->OnPlayerCancel();
        }
    }
}

void AdventurePlayer::StopAllQueues() { ClearObjectQueue(); }

void AdventurePlayer::PlayAnim(const std::string& /*id*/) {
    // The character's clips come with its walk; the least figure has one picture.
}

}  // namespace Adventures
