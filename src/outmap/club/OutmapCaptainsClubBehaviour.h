#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Task.h"

class BaseMapObjectBehaviour;

// The captains' club building on the outer map (outer map).
class OutmapCaptainsClubBehaviour : public engine::Component {
public:
    // Reached before the subsystem is built; neutral answers until then.
    // The map object's answer to a tap (its window or its lock message).
    void HandleClick();
    // The building's visual component, set as the map places it.
    engine::Ref<BaseMapObjectBehaviour> baseMapObjectBehaviour;
    // The building's look, through its visual component.
    engine::Task<> InitializeContent();
};
