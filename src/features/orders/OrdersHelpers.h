#pragma once

// Small helpers that several of the orders' buildings and windows need alike.
// They are kept here once, rather than as a copy in each source, so the
// copies cannot drift apart, and so that sources compiled together do not
// carry two definitions of one name.
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector.h"
#include "engine/ui/Text.h"
#include "src/core/MainManager.h"
#include "src/ui/BuiltInLook.h"

namespace orders_helpers {

// The order board's and the dirigible's cards are painted alike: the band of
// an order that cools down, and the start button while it cannot start.
inline constexpr engine::Color kCooling{0.55f, 0.60f, 0.68f, 1.0f};
inline constexpr engine::Color kDim{0.33f, 0.55f, 0.22f, 1.0f};

// Whether the player is on another farm, and whether a farm is loading; both
// false before the main manager is there.
inline bool Visiting() {
    const MainManager* main = MainManager::Singleton();
    return main != nullptr && main->visitingSomebody();
}

inline bool Loading() {
    const MainManager* main = MainManager::Singleton();
    return main != nullptr && main->isLoading;
}

// The asset kind the visitors' figures are filed under, on the farm and in
// the windows alike.
inline constexpr const char* kVisitorKind = "visitor";

// An order's name field from the server: empty or "-" where it names nothing.
inline bool Usable(const std::string& name) { return !name.empty() && name != "-"; }

// A window's part shown or hidden; nothing when the part is gone.
inline void ShowObject(const engine::Ref<engine::GameObject>& part, bool shown) {
    if (engine::GameObject* object = part.Get(); object != nullptr && object->activeSelf() != shown) {
        object->SetActive(shown);
    }
}

template <typename T>
void ShowPart(const engine::Ref<T>& part, bool shown) {
    if (T* component = part.Get(); component != nullptr && component->gameObject().activeSelf() != shown) {
        component->gameObject().SetActive(shown);
    }
}

inline bool IsShown(const engine::Ref<engine::GameObject>& part) {
    const engine::GameObject* object = part.Get();
    return object != nullptr && object->activeSelf();
}

inline void SetText(const engine::Ref<engine::Text>& text, const std::string& value) {
    BuiltInLook::SetText(text.Get(), value);
}

}  // namespace orders_helpers
