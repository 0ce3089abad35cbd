#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Task.h"

class BaseMapObjectBehaviour;

// The adventure competition's trophy stand on the outer map: it shows the
// places the player has won; answers neutrally until that subsystem is built.
class OutmapAdventureCompetitionTrophyStand : public engine::Component {
public:
    // The building's visual component, set as the map places it.
    engine::Ref<BaseMapObjectBehaviour> baseMapObjectBehaviour;
    // The building's look, through its visual component.
    engine::Task<> InitializeContent();
    // Shows the won places' counts.
    void CheckActiveTrophies();
    // The stand's answer to a tap.
    void HandleClick();
};
