#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Task.h"

namespace engine {
class GameObject;
}  // namespace engine
class BaseMapObjectBehaviour;
class OutmapAdventureCompetitionTrophyStandPrefab;

// The adventure competition's trophy stand on the outer map: it shows how
// many first, second and third places the player has won, on a display made
// from the template "Prefabs/outmap_adventure_competition_reward_prefab"
// under the building's child "PrefabContainer" (the building itself when it
// has none).
class OutmapAdventureCompetitionTrophyStand : public engine::Component {
public:
    static constexpr const char* kRewardPrefab = "outmap_adventure_competition_reward_prefab";
    static constexpr const char* kContainerName = "PrefabContainer";

    // The building's visual component, set as the map places it.
    engine::Ref<BaseMapObjectBehaviour> baseMapObjectBehaviour;
    engine::Ref<engine::GameObject> prefabContainer;
    engine::Ref<OutmapAdventureCompetitionTrophyStandPrefab> mapObjectFromPrefab;

    void Start() override;
    // The base's content, then the display from its template (once), then
    // the trophies. A template that does not load leaves the stand bare.
    engine::Task<> InitializeContent();
    // Shows the player's won places on the display, when there is one.
    void CheckActiveTrophies();
    // The stand's answer to a tap: the competition window on its
    // leaderboard, or the level it opens at.
    void HandleClick();
};
