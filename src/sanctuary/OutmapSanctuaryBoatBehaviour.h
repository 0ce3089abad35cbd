#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Task.h"

class BaseMapObjectBehaviour;

// The boat to the sanctuary, moored on the farm's outer map beside the
// sanctuary ship (sanctuary). Its keeper orders' shield and window come with
// that subsystem; its look is the building's visual component's.
class OutmapSanctuaryBoatBehaviour : public engine::Component {
public:
    // The building's visual component, set as the map places it.
    engine::Ref<BaseMapObjectBehaviour> baseMapObjectBehaviour;
    // The building's look, through its visual component.
    engine::Task<> InitializeContent();
    // Reached before the subsystem is built; neutral answers until then.
    // The map object's answer to a tap (the short sanctuary orders window).
    void HandleClick();
};
