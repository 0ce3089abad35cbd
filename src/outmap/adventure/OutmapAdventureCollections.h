#pragma once

#include <optional>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Task.h"
#include "engine/data/JSONNode.h"

#include "src/farm/map/UnlockUIBehaviourInfo.h"

class BaseMapObjectBehaviour;

// The adventure collections building (outer map); answers neutrally until that subsystem is built.
class OutmapAdventureCollections : public engine::Component {
public:
    // The building's visual component, set as the map places it.
    engine::Ref<BaseMapObjectBehaviour> baseMapObjectBehaviour;
    // The building's look, through its visual component.
    engine::Task<> InitializeContent();
    static std::optional<UnlockUIBehaviour::Info> UnlockRequirement();
    // The visited player's collection flag, from the visit answer.
    static void UpdateFlagFromServer(const engine::JSONNode& answer);
};
