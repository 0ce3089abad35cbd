#pragma once

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "src/core/MainManager.h"
#include "src/ui/UIManager.h"
#include "src/ui/hud/HudUIBehaviour.h"

// Small lookups that several of the HUD's sources make alike. The folder's
// sources are compiled together in batches, so each is kept once here
// rather than in every source's anonymous namespace.
namespace HudHelpers {

// The HUD of the current scene, or null while there is none.
inline HudUIBehaviour* Hud() {
    const UIManager* ui = UIManager::Singleton();
    return ui != nullptr ? ui->hudUI.Get() : nullptr;
}

// Whether the player is on someone else's farm.
inline bool Visiting() {
    const MainManager* main = MainManager::Singleton();
    return main != nullptr && main->visiting != MainManager::Visiting::None;
}

// The rectangle of a HUD element's object; null for a missing element.
inline engine::RectTransform* RectOf(const engine::Component* part) {
    engine::GameObject* object = HudUIBehaviour::ObjectOf(part);
    return object != nullptr ? engine::RectTransform::Of(*object) : nullptr;
}

// Whether a HUD element's own object is switched on; a missing one is not.
inline bool Shown(const engine::Component* part) {
    const engine::GameObject* object = HudUIBehaviour::ObjectOf(part);
    return object != nullptr && object->activeSelf();
}

}  // namespace HudHelpers
