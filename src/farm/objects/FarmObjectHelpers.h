#pragma once

#include "engine/core/GameObject.h"
#include "src/core/MainManager.h"
#include "src/farm/production/BaseAnimalBehaviour.h"
#include "src/farm/production/FieldBehaviour.h"
#include "src/ui/UIManager.h"
#include "src/ui/hud/HudHelpers.h"
#include "src/ui/hud/HudUIBehaviour.h"

// Small helpers that several of the farm objects' sources need alike. The
// folder's sources are compiled together in batches, so each is kept once
// here rather than as a copy in every source's anonymous namespace.
namespace FarmObjectHelpers {

// The font size of a message flying up from a map object.
inline constexpr int kFlyingFontSize = 42;
// Seconds between the unlock window's success and the unlock itself, so the
// window has closed before the zone or the building opens.
inline constexpr float kUnlockDelay = 0.4f;

// Whose farm the player is on; the own one before the main manager is there.
inline MainManager::Visiting Visiting() {
    const MainManager* main = MainManager::Singleton();
    return main != nullptr ? main->visiting : MainManager::Visiting::None;
}

using HudHelpers::Hud;

// The kind components under a placed object's root, inactive ones included.
inline BaseAnimalBehaviour* AnimalOf(const engine::GameObject* root) {
    return root != nullptr ? root->GetComponentInChildren<BaseAnimalBehaviour>(true) : nullptr;
}

inline FieldBehaviour* FieldUnder(engine::GameObject* root) {
    return root != nullptr ? root->GetComponentInChildren<FieldBehaviour>(true) : nullptr;
}

}  // namespace FarmObjectHelpers
