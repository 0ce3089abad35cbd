#pragma once

#include <memory>

#include "src/adventure/competition/AdventureCompetitionEventManager.h"

// The farm's adventure competition window (farm-side adventure windows): its
// body, tabs and leaderboard come with that subsystem; answers neutrally
// until built.
class AdventureCompetitionEventUIBehaviour {
public:
    // Opens the window on the event, on its leaderboard tab when asked.
    static void Set(const std::shared_ptr<Adventures::AdventureCompetitionEventManager::EventData>& eventData,
                    bool showLeaderboard);
};
