#pragma once

// What several of the co-op's tests name alike: the stand-in's default world's
// players and co-op, and small readers of the windows. Kept here once, so the
// tests compiled together do not carry two definitions of one name.
#include <memory>
#include <string>
#include <string_view>

#include "engine/data/JSONNode.h"
#include "engine/ui/Button.h"
#include "src/coop/event/CoopEventBehaviour.h"
#include "src/coop/event/CoopEventData.h"
#include "src/core/TimeManager.h"
#include "src/services/LocalizationManager.h"

namespace coop_team_test {

// The default world's player, and the member of his co-op 7 beside him. Some
// tests call them "me" and "the mate".
inline constexpr const char* kPlayer = "100001";
inline constexpr const char* kMember = "100003";
inline constexpr const char* kMe = kPlayer;
inline constexpr const char* kMate = kMember;
inline constexpr int kCoop = 7;

inline engine::JSONNode JsonNode(std::string_view text) { return engine::JSONNode::Parse(text); }

inline std::string Text(const char* key) { return LocalizationManager::GetText(key); }

inline bool Enabled(const engine::Button* button) { return button != nullptr && button->interactable(); }

// A co-op event record in its announcement phase, by the server clock: it
// starts in an hour and runs a week.
inline CoopEventBehaviour::DataPtr Announced(const std::string& id) {
    auto event = std::make_shared<CoopEventBehaviour::Data>();
    event->id = id;
    event->isInited = true;
    event->startTime = TimeManager::currentTime() + 3600;
    event->endTime = event->startTime + 7 * 86400.0;
    event->hideEventTime = event->endTime + 86400;
    return event;
}

}  // namespace coop_team_test
