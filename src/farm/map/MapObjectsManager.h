#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/data/JSONNode.h"
#include "engine/math/Vector.h"

class AnimatedDropBehaviour;
class CoopEventBehaviour;
class MarketStandBehaviour;
class OutmapSeasonEventType1Behaviour;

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
    // Spawns one animated drop of an item flying from start to end, placed
    // `order`-th among the drops of one action and starting after
    // startDelay seconds; the callback (name id, count) runs when it lands.
    // Null when nothing was spawned.
    using DropLanded = std::function<void(const std::string& name_id, int count)>;
    static engine::Ref<AnimatedDropBehaviour> InstateAnimatedDrop(const std::string& name_id, int count,
                                                                  engine::Vector2 startPosition,
                                                                  engine::Vector2 endPosition, int order,
                                                                  float startDelay, DropLanded callback);

    // Fixed map ids and the bases numbered from: hurdles (701 + n), land
    // zones (301 + n), walking visitors (210 + visitor id), the mine.
    static constexpr std::uint64_t MAP_ID_HURDLES = 701;
    static constexpr std::uint64_t MAP_ID_GRASS = 301;
    static constexpr std::uint64_t MAP_ID_VISITORS = 210;
    static constexpr std::uint64_t MAP_ID_MINE = 1;

    // The placed map object with that map id, or null.
    static engine::GameObject* GetPlacedMapObject(std::uint64_t map_id);
    // The component of type T on the placed map object with that map id, or null.
    template <typename T>
    static T* GetMapObject(std::uint64_t map_id) {
        engine::GameObject* object = GetPlacedMapObject(map_id);
        return object ? object->GetComponent<T>() : nullptr;
    }

    // The farm scene's registry, or null outside the farm scene.
    static MapObjectsManager* Singleton();

    // The player's market stand; may be missing.
    engine::Ref<MarketStandBehaviour> marketStandBehaviour;
    // The co-op event building; may be missing.
    engine::Ref<CoopEventBehaviour> coopEventBehaviour;
    // The type-1 season event building; may be missing.
    engine::Ref<OutmapSeasonEventType1Behaviour> seasonEventType1;
};
