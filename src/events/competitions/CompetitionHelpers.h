#pragma once

// Small helpers and constants that several of the event characters' and their
// competitions' sources need alike. They are kept here once, rather than as a
// copy in each source, so the copies cannot drift apart, and so that sources
// compiled together do not carry two definitions of one name.
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "src/core/MainManager.h"

namespace competitions {

// The paper of a finish window's speech bubble.
inline constexpr engine::Color kBubble{1.0f, 0.98f, 0.92f, 1.0f};

// The player is on another player's farm.
inline bool Visiting() {
    const MainManager* main = MainManager::Singleton();
    return main != nullptr && main->visitingSomebody();
}

// A button's label: the first text below it, hidden ones included.
inline engine::Text* LabelOf(engine::Button* button) {
    return button != nullptr ? button->gameObject().GetComponentInChildren<engine::Text>(true) : nullptr;
}

inline bool HasPicture(const engine::Image* image) { return image != nullptr && image->sprite() != nullptr; }

inline engine::RectTransform* RectOf(engine::Component* component) {
    return component != nullptr ? engine::RectTransform::Of(component->gameObject()) : nullptr;
}

// Shows or hides an object; one already so is left as it is.
inline void SetShown(engine::GameObject* object, bool shown) {
    if (object != nullptr && object->activeSelf() != shown) {
        object->SetActive(shown);
    }
}

inline void SetShown(engine::Component* component, bool shown) {
    SetShown(component != nullptr ? &component->gameObject() : nullptr, shown);
}

// The same, by the name the chest strip and the balloon seller's window use,
// for an object or the object of a part.
inline void Show(engine::GameObject* object, bool shown) { SetShown(object, shown); }

template <typename T>
void Show(const engine::Ref<T>& part, bool shown) {
    if (T* target = part.Get()) {
        Show(&target->gameObject(), shown);
    }
}

inline void Show(const engine::Ref<engine::GameObject>& object, bool shown) { Show(object.Get(), shown); }

}  // namespace competitions
