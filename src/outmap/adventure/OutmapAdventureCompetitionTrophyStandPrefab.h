#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

class OutmapAdventureCompetitionTrophyPrefab;

// The trophy display the stand places: the first, second and third place's
// trophies, the children "Place1".."Place3".
class OutmapAdventureCompetitionTrophyStandPrefab : public engine::Component {
public:
    engine::Ref<OutmapAdventureCompetitionTrophyPrefab> place1;
    engine::Ref<OutmapAdventureCompetitionTrophyPrefab> place2;
    engine::Ref<OutmapAdventureCompetitionTrophyPrefab> place3;

    void Awake() override;

    // A place's trophy stands when that place or a better one was won; its
    // count shows how often that place was won.
    void Set(int placeCount1, int placeCount2, int placeCount3);

private:
    void FindParts();
    bool partsFound_ = false;
};
