#pragma once

#include <functional>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/RoutineHandle.h"
#include "engine/core/Task.h"
#include "engine/data/JSONNode.h"

class BaseMapObjectBehaviour;

// The captains club building on the outer map (fixed map id 40). A tap
// opens the club window once the co-op house is unlocked and the co-op
// event's level is reached; without prices it asks "Regatta/get" first and
// opens with the answer, or after 1.5 s without one.
class OutmapCaptainsClubBehaviour : public engine::Component {
public:
    static constexpr const char* kNameId = "outmap_captains_club";
    // Seconds the window waits for "Regatta/get" before it opens with what is known.
    static constexpr float kDataWait = 1.5f;

    // The map object's answer to a tap (its window or its lock message).
    void HandleClick();
    // The building's visual component, set as the map places it.
    engine::Ref<BaseMapObjectBehaviour> baseMapObjectBehaviour;
    // The building's look, through its visual component.
    engine::Task<> InitializeContent();

    engine::Routine UpdateCaptainsClubDataCoroutine(std::function<void()> callback);
    void UpdateCaptainsClubDataHandler(const engine::JSONNode& jsonNode);

    bool m_IsCaptainsClubDataUpdating = false;

private:
    engine::RoutineHandle m_UpdateRoutine;
};
