/*
 * Spreads three win counts over the trophies of the display. Each trophy gets its own count and a
 * flag that tells whether a better place was won, which keeps it standing at a count of zero.
 */
#include "src/outmap/adventure/OutmapAdventureCompetitionTrophyStandPrefab.h"

#include "engine/core/GameObject.h"
#include "src/outmap/adventure/OutmapAdventureCompetitionTrophyPrefab.h"

namespace {

// Null when the child or its trophy component is absent; Set then skips that place.
OutmapAdventureCompetitionTrophyPrefab* AdvTrophyUnder(const engine::GameObject& display, const char* name) {
    engine::GameObject* place = display.FindChild(name);
    return place != nullptr ? place->GetComponent<OutmapAdventureCompetitionTrophyPrefab>() : nullptr;
}

}  // namespace

void OutmapAdventureCompetitionTrophyStandPrefab::Awake() { FindParts(); }

void OutmapAdventureCompetitionTrophyStandPrefab::FindParts() {
    if (partsFound_) {
        return;
    }
    partsFound_ = true;
    place1 = AdvTrophyUnder(gameObject(), "Place1");
    place2 = AdvTrophyUnder(gameObject(), "Place2");
    place3 = AdvTrophyUnder(gameObject(), "Place3");
}

void OutmapAdventureCompetitionTrophyStandPrefab::Set(int placeCount1, int placeCount2, int placeCount3) {
    FindParts();
    // Counts 0, 2, 0 hide the first trophy, show the second with a 2 and show the third without a
    // number.
    if (OutmapAdventureCompetitionTrophyPrefab* first = place1.Get()) {
        first->Set(placeCount1, false);
    }
    if (OutmapAdventureCompetitionTrophyPrefab* second = place2.Get()) {
        second->Set(placeCount2, placeCount1 > 0);
    }
    if (OutmapAdventureCompetitionTrophyPrefab* third = place3.Get()) {
        third->Set(placeCount3, placeCount1 > 0 || placeCount2 > 0);
    }
}
