// The feature buildings around the farm (the mine, the fishing pier and its
// nine spots, the storybook, the fortune wheel, the captains club, the two
// season event buildings, the adventure buildings and the sanctuary's boat):
// fixed objects of the outer map,
// each made from its own template under the static objects whenever a farm
// is placed (own or visited), since every map load clears the registry they
// sit in. Each template carries the grid component, the outer-map visual
// component and the building's kind component, which the registry holds.
#include <algorithm>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "src/events/season/OutmapSeasonEventType1Behaviour.h"
#include "src/events/season/OutmapSeasonEventType2Behaviour.h"
#include "src/events/season/SeasonEventManager.h"
#include "src/farm/map/MapObjectsManager.h"
#include "src/farm/objects/BaseMapObjectBehaviour.h"
#include "src/outmap/fishing/FishingBehaviour.h"
#include "src/outmap/fishing/FishingSpotBehaviour.h"
#include "src/outmap/adventure/OutmapAdventureCollections.h"
#include "src/outmap/adventure/OutmapAdventureCompetition.h"
#include "src/outmap/adventure/OutmapAdventureCompetitionTrophyStand.h"
#include "src/outmap/club/CaptainsClubManager.h"
#include "src/outmap/club/OutmapCaptainsClubBehaviour.h"
#include "src/outmap/wheel/OutmapFortuneWheelBehaviour.h"
#include "src/outmap/mine/OutmapMineBehaviour.h"
#include "src/outmap/storybook/OutmapStorybookBehaviour.h"
#include "src/sanctuary/OutmapSanctuaryBoatBehaviour.h"

namespace {

constexpr engine::Vector2Int kBuildingSize{2, 2};
constexpr engine::Vector2Int kSpotSize{1, 1};

// The kind component of a placed building; it reaches its look through the
// building's visual component.
template <typename Kind>
Kind* KindOf(const MapObjectsManager::FixedOutmapObject& placed, const char* nameId) {
    if (placed.root == nullptr || placed.base == nullptr) {
        return nullptr;
    }
    Kind* kind = placed.root->GetComponentInChildren<Kind>(true);
    if (kind == nullptr) {
        engine::Log::Warning("map load: the template ", nameId, " lacks its kind component");
    }
    return kind;
}

template <typename Kind>
Kind* WithBase(Kind* kind, BaseMapObjectBehaviour* base) {
    if (kind != nullptr) {
        kind->baseMapObjectBehaviour = base;
    }
    return kind;
}

}  // namespace

void MapObjectsManager::PlaceOutmapBuildings() {
    if (!static_objects) {
        return;
    }
    // In a row up the road's far side past the newspaper's kiosk, a tile
    // apart and clear of the airship's flight, where the farm's own land
    // (and the bare ground beside it) stays free; the pier on the shore
    // past the sanctuary ship, where no other picture meets its own.
    const auto place = [this](const char* nameId, MapId mapId, engine::Vector2Int tile) -> FixedOutmapObject {
        if (GetMapObjectBehaviour(mapId) != nullptr) {
            return {};
        }
        FixedOutmapObject placed = PlaceFixedOutmapObject(nameId, mapId, tile, kBuildingSize);
        return placed;
    };
    if (const auto placed = place("outmap_mine", MAP_ID_MINE, {58, 3}); placed.base != nullptr) {
        mine = WithBase(KindOf<OutmapMineBehaviour>(placed, "outmap_mine"), placed.base);
    }
    // The farm's mine record: its cool-down (the visited farm's on a visit).
    if (OutmapMineBehaviour* placedMine = mine.Get()) {
        placedMine->data(m_LoadedMineData);
    }
    if (const auto placed = place("outmap_adventure_collections", MAP_ID_ADVENTURE_COLLECTIONS, {61, 3});
        placed.base != nullptr) {
        adventureCollections =
            WithBase(KindOf<OutmapAdventureCollections>(placed, "outmap_adventure_collections"), placed.base);
    }
    if (const auto placed = place("outmap_adventure_perk_store", MAP_ID_ADVENTURE_PERK_STORE, {64, 3});
        placed.base != nullptr) {
        adventureCompetition =
            WithBase(KindOf<OutmapAdventureCompetition>(placed, "outmap_adventure_perk_store"), placed.base);
    }
    if (const auto placed =
            place("outmap_adventure_competition_trophy_stand", MAP_ID_ADVENTURE_TROPHY_STAND, {67, 3});
        placed.base != nullptr) {
        adventureCompetitionTrophyStand = WithBase(
            KindOf<OutmapAdventureCompetitionTrophyStand>(placed, "outmap_adventure_competition_trophy_stand"),
            placed.base);
    }
    if (const auto placed = place("outmap_season_event_type_1", MAP_ID_SEASON_EVENT_ORDERS, {43, 3});
        placed.base != nullptr) {
        seasonEventType1 = KindOf<OutmapSeasonEventType1Behaviour>(placed, "outmap_season_event_type_1");
    }
    if (const auto placed = place("outmap_season_event_type_2", MAP_ID_SEASON_EVENT_RECIPES, {46, 3});
        placed.base != nullptr) {
        seasonEventType2 = KindOf<OutmapSeasonEventType2Behaviour>(placed, "outmap_season_event_type_2");
    }
    if (const auto placed = place("outmap_fortune_wheel", MAP_ID_FORTUNE_WHEEL, {49, 3}); placed.base != nullptr) {
        fortuneWheel = WithBase(KindOf<OutmapFortuneWheelBehaviour>(placed, "outmap_fortune_wheel"), placed.base);
    }
    if (const auto placed = place("outmap_storybook", MAP_ID_STORYBOOK, {52, 3}); placed.base != nullptr) {
        storybook = WithBase(KindOf<OutmapStorybookBehaviour>(placed, "outmap_storybook"), placed.base);
    }
    if (const auto placed = place("outmap_captains_club", MAP_ID_CAPTAINS_CLUB, {55, 3}); placed.base != nullptr) {
        captainsClub = WithBase(KindOf<OutmapCaptainsClubBehaviour>(placed, "outmap_captains_club"), placed.base);
        CaptainsClubManager::PlaceBuilding();
    }
    if (const auto placed = place("outmap_fishing", MAP_ID_FISHING, {64, -7}); placed.base != nullptr) {
        fishing = WithBase(KindOf<FishingBehaviour>(placed, "outmap_fishing"), placed.base);
        // The map's unlocks may have been replayed before the pier stood.
        if (FishingBehaviour* pier = fishing.Get()) {
            pier->isUnlocked(IsUnlocked(MAP_ID_FISHING));
        }
    }
    // Moored between its ship and the pier.
    if (const auto placed = place("outmap_sanctuary_boat", MAP_ID_SANCTUARY_BOAT, {62, -7}); placed.base != nullptr) {
        sanctuaryBoat = WithBase(KindOf<OutmapSanctuaryBoatBehaviour>(placed, "outmap_sanctuary_boat"), placed.base);
    }
    PlaceFishingSpots();
    ResetFishingSpots();
    SeasonEventManager::OnBuildingsPlaced();
}

void MapObjectsManager::PlaceFishingSpots() {
    if (!static_objects) {
        return;
    }
    // Three rows in the water before the pier, the small spots nearest the
    // shore, a tile of water between any two.
    for (MapId id = MAP_ID_FISHING_SPOT_SMALL_1; id <= MAP_ID_FISHING_SPOT_BIG_3; ++id) {
        const std::optional<std::string> nameId = GetOutmapNameId(id);
        if (!nameId || GetMapObjectBehaviour(id) != nullptr) {
            continue;
        }
        const int index = static_cast<int>(id - MAP_ID_FISHING_SPOT_SMALL_1);
        const engine::Vector2Int tile{62 + 2 * (index % 3), -9 - 2 * (index / 3)};
        const FixedOutmapObject placed = PlaceFixedOutmapObject(nameId->c_str(), id, tile, kSpotSize);
        FishingSpotBehaviour* spot = WithBase(KindOf<FishingSpotBehaviour>(placed, nameId->c_str()), placed.base);
        if (spot == nullptr) {
            continue;
        }
        spot->map_id = id;
        // The configuration read at start-up outlives the scene: a spot made
        // again (a new map, the way back from an adventure) takes its record.
        if (const FishingSpotBehaviour::Info* record = FishingSpotBehaviour::Info::Find(*nameId)) {
            spot->info = *record;
        } else {
            spot->info.name_id = *nameId;
        }
        fishingSpotBehaviours[id] = spot;
    }
}

void MapObjectsManager::ResetFishingSpots() {
    for (const auto& [id, held] : fishingSpotBehaviours) {
        FishingSpotBehaviour* spot = held.Get();
        if (spot == nullptr) {
            continue;
        }
        spot->SetUnlocked(false, true);
        if (IsUnlocked(id)) {
            spot->SetUnlocked(true, true);
        }
    }
    UpdateFishingSpots();
}

void MapObjectsManager::UpdateFishingSpots() {
    const MapObjectsManager* manager = Singleton();
    if (manager == nullptr) {
        return;
    }
    for (const auto& [id, held] : manager->fishingSpotBehaviours) {
        FishingSpotBehaviour* spot = held.Get();
        if (spot == nullptr) {
            continue;
        }
        const auto& records = manager->m_LoadedFishingSpots;
        const auto record = std::find_if(records.begin(), records.end(), [spot](const FishingSpotBehaviour::Data& r) {
            return r.name_id == spot->info.name_id;
        });
        if (record != records.end()) {
            spot->data(*record);
        }
    }
}
