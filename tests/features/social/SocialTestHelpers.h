#pragma once

// What the social windows' tests look at and tap the same way in every file:
// kept once here, so that the files compiled together do not carry two
// definitions of one name.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Text.h"
#include "src/ui/BaseUIBehaviour.h"
#include "tests/support/OpenFarm.h"

namespace socialtests {

// On screen: there, and switched on with all its parents.
inline bool Shows(const engine::Component* c) { return c != nullptr && c->gameObject().activeInHierarchy(); }
inline bool Shows(const engine::GameObject* o) { return o != nullptr && o->activeInHierarchy(); }

// A tap on the control's centre, through the interface's hit test: true when
// something took it.
inline bool Tap(const engine::Component& control) {
    return engine::EventSystem::Click(testsupport::CentreOf(control)) != nullptr;
}

inline std::string TextOf(const engine::Text* text) {
    return text != nullptr ? text->text() : std::string("<none>");
}

// Open and at rest: no show or hide animation runs.
inline bool Up(const engine::Ref<BaseUIBehaviour>& window) {
    return window && window->isActive() && !window->isInTransition();
}

}  // namespace socialtests
