#pragma once

// Small helpers and constants that several of the co-op event's sources need
// alike. They are kept here once, rather than as a copy in each source, so the
// copies cannot drift apart, and so that sources compiled together do not
// carry two definitions of one name.
#include <cmath>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector.h"
#include "src/coop/event/CoopEventDerbyPanelUIBehaviour.h"
#include "src/core/TimeManager.h"

namespace coop_event {

// --- the clock --------------------------------------------------------------------------------

inline double Now() { return TimeManager::currentTime(); }

// Task times are whole seconds: they are compared with the clock cut to them.
inline int NowWhole() { return static_cast<int>(std::floor(TimeManager::currentTime())); }

// The clock the board stamps its tasks and its cancel wait with.
inline int BoardNow() { return static_cast<int>(TimeManager::currentTime()); }

// --- the looks --------------------------------------------------------------------------------

// See-through white: an image that draws nothing, yet takes its place and its taps.
inline constexpr engine::Color kClear{1.0f, 1.0f, 1.0f, 0.0f};

// The middle of the left edge, as an anchor or a pivot.
inline constexpr engine::Vector2 kLeftMiddle{0.0f, 0.5f};

// The room under the window's tab row.
inline constexpr float kAreaY = -114.0f;

// --- the derby --------------------------------------------------------------------------------

// The width of one screen of the derby's track.
inline constexpr float W = static_cast<float>(CoopEventDerbyPanelUIBehaviour::screenWidth);

// Where on the track a score of `points` stands.
inline float X(int points) { return CoopEventDerbyPanelUIBehaviour::GetXpositionForPoints(points); }

// --- the task board ---------------------------------------------------------------------------

inline constexpr const char* kUnlimitedKey = "COOP_EVENT_WINDOW_TASK_LIST_PANEL_TASK_INFO_SUBPANEL_UNLIMITED_TIME";
inline constexpr const char* kIncompletedKey = "COOP_EVENT_WINDOW_TASK_LIST_PANEL_NODE_TASK_INCOMPLETED_TEXT";

// --- showing and hiding -----------------------------------------------------------------------

inline void Show(engine::GameObject* object, bool shown) {
    if (object != nullptr && object->activeSelf() != shown) {
        object->SetActive(shown);
    }
}

inline void Show(engine::Component* component, bool shown) {
    if (component != nullptr && component->gameObject().activeSelf() != shown) {
        component->gameObject().SetActive(shown);
    }
}

template <typename T>
void Shown(const engine::Ref<T>& part, bool shown) {
    if (part) {
        part->gameObject().SetActive(shown);
    }
}

inline void Shown(const engine::Ref<engine::GameObject>& part, bool shown) {
    if (part) {
        part->SetActive(shown);
    }
}

}  // namespace coop_event
