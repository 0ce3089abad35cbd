#pragma once

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/data/JSONNode.h"

class CoopEventBehaviour;
class MarketStandBehaviour;

// The farm scene's registry of map objects (farm map). The registry itself
// comes with the farm map; today it holds the references the server link
// reaches through it.
class MapObjectsManager : public engine::Component {
public:
    // Reached before the subsystem is built; neutral answers until then.
    static void PreInitialize();
    static void PlaceMapObject(const engine::JSONNode& entry);
    static void PlaceCurrentMapData();
    static void UpdateStages();
    static void Sort();
    static void CheckFences();
    static bool IsUnlocked(int mapId);
    // Counts the ownership limits read off the map.
    static int unlockedLandsCount();
    static int GetMapObjectsCountByName(std::string_view name_id);
    static int GetNonChopTreesCountByName(std::string_view name_id);
    // Slots of the placed animal house of that id; nullopt when it is not on the map.
    static std::optional<int> GetPlacedAnimalHouseSlots(std::string_view name_id);
    // Adds the walking visitors of an answer's "profile"."neighbors".
    static void UpdateVisitors(const engine::JSONNode& data);
    // The map ids of the placed objects whose name id starts with the prefix.
    static std::vector<std::uint64_t> GetMapIdsByNamePrefix(std::string_view prefix);
    // Places, moves and removes map objects as a sync answer's "map" lists them.
    static engine::Routine UpdatePlacedObjects(engine::JSONNode answer);
    static void UpdateVisitorsByStaticParams();
    static void UpdateFishingSpots();
    static void SaveCurrentMapState();
    static void MarkCoopEventSleepMode();

    // The farm scene's registry, or null outside the farm scene.
    static MapObjectsManager* Singleton();

    // The player's market stand; may be missing.
    engine::Ref<MarketStandBehaviour> marketStandBehaviour;
    // The co-op event building; may be missing.
    engine::Ref<CoopEventBehaviour> coopEventBehaviour;
};
