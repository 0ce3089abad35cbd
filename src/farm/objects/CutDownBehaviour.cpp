/*
 * Plays out a felling in timed steps once chop has locked the object against a second start. chop
 * sets the flags and starts the Fall routine, which resolves its references again after each wait,
 * as the object may vanish in between.
 */
#include "src/farm/objects/CutDownBehaviour.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Wait.h"
#include "engine/scene/Animation.h"
#include "engine/scene/SpriteRenderer.h"
#include "src/farm/map/MapObjectBehaviour.h"
#include "src/farm/objects/BaseMapObjectBehaviour.h"
#include "src/services/AudioManager.h"

void CutDownBehaviour::Awake() {
    if (!mapObjectBehaviour) {
        mapObjectBehaviour = gameObject().GetComponent<MapObjectBehaviour>();
    }
}

void CutDownBehaviour::chop() {
    if (m_IsChopping) {
        return;
    }
    MapObjectBehaviour* mapObject = mapObjectBehaviour.Get();
    // Leaving before the flag is set lets a later call try again; once set, m_IsChopping is not
    // cleared here.
    if (mapObject == nullptr) {
        return;
    }
    m_IsChopping = true;
    if (BaseMapObjectBehaviour* base = mapObject->baseMapObjectBehaviour.Get()) {
        base->isInteractable(false);
    }
    mapObject->inRemove = true;
    StartRoutine(Fall());
}

engine::Routine CutDownBehaviour::Fall() {
    if (AudioManager* audio = AudioManager::Singleton()) {
        audio->PlayUsed("recipe_axe");
    }
    co_await engine::WaitForSeconds(delayBeforeAnimation);
    engine::Animation* clips = fallAnimation.Get();
    // The search covers the base object's children and is needed just when no player was assigned.
    if (clips == nullptr && mapObjectBehaviour && mapObjectBehaviour->baseMapObjectBehaviour) {
        clips = mapObjectBehaviour->baseMapObjectBehaviour->gameObject().GetComponentInChildren<engine::Animation>(true);
    }
    // Without a clip the length stays 0, yet the sounds, the shadow step and the removal still
    // happen.
    float length = 0.f;
    if (clips != nullptr) {
        clips->Play(ANIMATION_FALL_NAME);
        length = clips->ClipLength(ANIMATION_FALL_NAME);
    }
    if (AudioManager* audio = AudioManager::Singleton()) {
        audio->Play("tree_fall");
    }
    co_await engine::WaitForSeconds(kShadowHideSeconds);
    if (MapObjectBehaviour* mapObject = mapObjectBehaviour.Get()) {
        if (engine::SpriteRenderer* shadow = mapObject->shadow.Get()) {
            shadow->gameObject().SetActive(false);
        }
    }
    // Waits for the rest of the clip. A 2.5 second clip leaves 0.75 after the 1.75 already spent;
    // a shorter one than 1.75 leaves 0, never a negative wait.
    co_await engine::WaitForSeconds(std::max(0.f, length - kShadowHideSeconds));
    if (MapObjectBehaviour* mapObject = mapObjectBehaviour.Get()) {
        mapObject->Remove();
    }
}
