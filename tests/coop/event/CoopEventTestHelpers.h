#pragma once

// What several of the co-op event's tests name alike: the world's players,
// the clock's units and small readers of records and windows. Kept here once,
// so the tests compiled together do not carry two definitions of one name.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/data/JSONNode.h"
#include "src/core/TimeManager.h"

namespace coop_event_test {

// The default world's player and two members of his co-op 7.
inline constexpr const char* kMe = "100001";
inline constexpr const char* kMate = "100003";
inline constexpr const char* kDeputy = "100011";

inline constexpr long long kHour = 3600;
inline constexpr long long kDay = 24 * kHour;

inline int Now() { return static_cast<int>(TimeManager::currentTime()); }

inline engine::JSONNode Json(const std::string& text) { return engine::JSONNode::Parse(text); }

inline bool Shows(const engine::Component* c) { return c != nullptr && c->gameObject().activeInHierarchy(); }
inline bool Shows(const engine::GameObject* o) { return o != nullptr && o->activeInHierarchy(); }

}  // namespace coop_event_test
