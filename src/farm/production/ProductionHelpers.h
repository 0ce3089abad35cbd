#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector.h"
#include "engine/ui/Image.h"
#include "src/core/MainManager.h"
#include "src/core/TimeManager.h"
#include "src/farm/objects/MovingObjectBehaviour.h"
#include "src/services/AudioManager.h"
#include "src/services/LocalizationManager.h"
#include "src/ui/BuiltInLook.h"
#include "src/ui/hud/HudHelpers.h"

// Small helpers that several of the production sources need alike. The
// folder's sources are compiled together in batches, so each is kept once
// here rather than as a copy in every source's anonymous namespace.
namespace ProductionHelpers {

// The production windows' built-in look: the interface's own colours, and
// the red of a ruby price.
inline constexpr engine::Color kParchment = BuiltInLook::kParchment;
inline constexpr engine::Color kPaper = BuiltInLook::kPaper;
inline constexpr engine::Color kInk = BuiltInLook::kInk;
inline constexpr engine::Color kTitleInk = BuiltInLook::kTitleInk;
inline constexpr engine::Color kGreen = BuiltInLook::kGreen;
inline constexpr engine::Color kRuby{0.86f, 0.16f, 0.30f, 1.0f};

// A plain coloured image under the parent; it takes no taps unless asked.
inline engine::Image* AddImage(engine::GameObject& parent, const std::string& name, engine::Vector2 position,
                               engine::Vector2 size, engine::Color colour, bool raycast = false) {
    return BuiltInLook::Image(parent, name, position, size, colour, raycast);
}

using HudHelpers::Visiting;

// The game clock the production times are told on.
inline double Now() {
    return TimeManager::time();
}

inline void PlaySound(const std::string& name) {
    if (AudioManager* audio = AudioManager::Singleton()) {
        audio->Play(name);
    }
}

// The instance ids of the flying icons still there, in their order.
inline std::vector<std::uint64_t> IdsOf(const std::vector<engine::Ref<MovingObjectBehaviour>>& icons) {
    std::vector<std::uint64_t> ids;
    for (const auto& icon : icons) {
        if (const MovingObjectBehaviour* moving = icon.Get()) {
            ids.push_back(moving->InstanceId());
        }
    }
    return ids;
}

// The localized text of the key around the value; the value alone while the
// key has no text.
inline std::string Format(const char* key, const std::string& value) {
    const std::string text = LocalizationManager::GetText(key, value);
    return text.empty() ? value : text;
}

// Switches the object, or the component's object, on or off; nothing when
// there is none.
inline void Shown(engine::GameObject* object, bool shown) {
    if (object != nullptr) {
        object->SetActive(shown);
    }
}

inline void Shown(engine::Component* component, bool shown) {
    if (component != nullptr) {
        component->gameObject().SetActive(shown);
    }
}

}  // namespace ProductionHelpers
