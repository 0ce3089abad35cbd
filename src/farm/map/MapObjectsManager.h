#pragma once

#include <cstdint>
#include <functional>
#include <list>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/assets/ObjectTemplate.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/RoutineHandle.h"
#include "engine/core/SceneSingleton.h"
#include "engine/data/JSONNode.h"
#include "engine/math/Vector.h"
#include "engine/core/AnimationCurve.h"
#include "src/core/Item.h"
#include "src/farm/map/DrawOrder.h"
#include "src/farm/map/MapObjectBehaviour.h"
#include "src/outmap/fishing/FishingSpotBehaviour.h"
#include "src/outmap/mine/OutmapMineBehaviour.h"
#include "src/farm/objects/MovingObjectBehaviour.h"
#include "src/features/orders/VisitorBehaviour.h"

class AnimatedDropBehaviour;
namespace engine {
class SpriteRenderer;
}  // namespace engine
class ProductionBehaviour;
class CoopEventBehaviour;
class CoopHouseBehaviour;
class MarketStandBehaviour;
class ChefBehaviour;
class DirigibleBehaviour;
class OrderBoardBehaviour;
class OutmapAchievementsBehaviour;
class TruckBehaviour;
class ShipOrdersBehaviour;
class ShipBehaviour;
class OutmapSeasonEventType1Behaviour;
class OutmapSeasonEventType2Behaviour;
class BalloonSellerBehaviour;
class PostmanBehaviour;
class OutmapAdventureCompetition;
class OutmapAdventureCompetitionTrophyStand;
class OutmapAdventureCollections;
class OutmapCaptainsClubBehaviour;
class OutmapFortuneWheelBehaviour;
class OutmapStorybookBehaviour;
class FishingBehaviour;
class OutmapSanctuaryBoatBehaviour;
class FlyingTextBehaviour;

class BaseMapObjectBehaviour;
class GrassBehaviour;

// The farm scene's registry of map objects: every placed object under its
// map id and its name id, the scheme of fixed and counted map ids, the
// walkers' limit, and the parsed form of a farm map from a server answer.
// The manager does not own the objects' lifetime: an object leaves through
// its own MapObjectBehaviour::Remove.
class MapObjectsManager : public engine::Component {
public:
    // --- map ids ------------------------------------------------------------
    using MapId = std::uint64_t;
    static constexpr MapId MAP_ID_DEFAULT = 0;
    static constexpr MapId MAP_ID_MINE = 1;
    static constexpr MapId MAP_ID_TRUCK = 2;
    static constexpr MapId MAP_ID_ORDERS_BOARD = 3;
    static constexpr MapId MAP_ID_ACHIEVEMENTS = 4;
    static constexpr MapId MAP_ID_MARKET_STAND = 5;
    static constexpr MapId MAP_ID_NEWSPAPER = 6;
    static constexpr MapId MAP_ID_PARCEL = 7;
    static constexpr MapId MAP_ID_RAILWAY_STATION = 8;
    static constexpr MapId MAP_ID_SHIP_ORDERS = 9;
    static constexpr MapId MAP_ID_LEADERBOARD = 10;
    static constexpr MapId MAP_ID_GLOBAL_EVENT = 11;
    static constexpr MapId MAP_ID_FISHING = 12;
    static constexpr MapId MAP_ID_BALLOON_SELLER = 13;
    static constexpr MapId MAP_ID_BALLOON_ON_THE_MAP = 14;
    static constexpr MapId MAP_ID_FISHING_SPOT_SMALL_1 = 15;
    static constexpr MapId MAP_ID_FISHING_SPOT_SMALL_2 = 16;
    static constexpr MapId MAP_ID_FISHING_SPOT_SMALL_3 = 17;
    static constexpr MapId MAP_ID_FISHING_SPOT_MEDIUM_1 = 18;
    static constexpr MapId MAP_ID_FISHING_SPOT_MEDIUM_2 = 19;
    static constexpr MapId MAP_ID_FISHING_SPOT_MEDIUM_3 = 20;
    static constexpr MapId MAP_ID_FISHING_SPOT_BIG_1 = 21;
    static constexpr MapId MAP_ID_FISHING_SPOT_BIG_2 = 22;
    static constexpr MapId MAP_ID_FISHING_SPOT_BIG_3 = 23;
    static constexpr MapId MAP_ID_COOP_HOUSE = 24;
    static constexpr MapId MAP_ID_COOP_EVENT = 25;
    static constexpr MapId MAP_ID_STORYBOOK = 26;
    static constexpr MapId MAP_ID_ISLAND_ADVENTURES_MAIN = 27;
    static constexpr MapId MAP_ID_ISLAND_ADVENTURES_ISLAND = 28;
    static constexpr MapId MAP_ID_PIRATE_DRAKE = 29;
    static constexpr MapId MAP_ID_DIRIGIBLE = 30;
    static constexpr MapId MAP_ID_DIRIGIBLE_STARS = 31;
    static constexpr MapId MAP_ID_SEASON_EVENT_ORDERS = 32;
    static constexpr MapId MAP_ID_SEASON_EVENT_RECIPES = 33;
    static constexpr MapId MAP_ID_WATERFALL = 34;
    static constexpr MapId MAP_ID_RIVER = 35;
    static constexpr MapId MAP_ID_SANCTUARY_SHIP = 36;
    static constexpr MapId MAP_ID_CHEF = 37;
    static constexpr MapId MAP_ID_POSTMAN = 38;
    static constexpr MapId MAP_ID_SANCTUARY_BOAT = 39;
    static constexpr MapId MAP_ID_CAPTAINS_CLUB = 40;
    static constexpr MapId MAP_ID_ADVENTURE_COLLECTIONS = 41;
    static constexpr MapId MAP_ID_FORTUNE_WHEEL = 42;
    static constexpr MapId MAP_ID_ADVENTURE_PERK_STORE = 43;
    static constexpr MapId MAP_ID_ADVENTURE_TROPHY_STAND = 44;
    static constexpr MapId MAP_ID_WORKSHOP = 151;
    static constexpr MapId MAP_ID_SILO = 201;
    static constexpr MapId MAP_ID_BARN = 202;
    // Walking visitor n is 210 + n.
    static constexpr MapId MAP_ID_VISITORS = 210;
    static constexpr MapId MAP_ID_ISLAND_START = 251;
    static constexpr MapId MAP_ID_ISLAND_1 = 251;
    static constexpr MapId MAP_ID_ISLAND_2 = 252;
    static constexpr MapId MAP_ID_ISLAND_3 = 253;
    static constexpr MapId MAP_ID_ISLAND_4 = 254;
    static constexpr MapId MAP_ID_ISLAND_5 = 255;
    static constexpr MapId MAP_ID_ISLAND_6 = 256;
    static constexpr MapId MAP_ID_ISLAND_MARKET = 257;
    static constexpr MapId MAP_ID_ISLAND_TREASURE = 258;
    static constexpr MapId MAP_ID_ISLAND_TRADER = 259;
    // Land zone n is 301 + n, its sign the zone's id + 100.
    static constexpr MapId MAP_ID_GRASS = 301;
    static constexpr MapId MAP_ID_SIGN = 401;
    static constexpr MapId MAP_ID_CHESTS = 501;
    static constexpr MapId MAP_ID_HURDLES = 701;
    static constexpr MapId MAP_ID_FREE_FEED_MILL = 2001;
    static constexpr MapId MAP_ID_FREE_CHICKEN = 2002;
    static constexpr MapId MAP_ID_FREE_COW = 2003;
    static constexpr MapId MAP_ID_FREE_TREE = 2004;
    // Starting field n is 2100 + n.
    static constexpr MapId MAP_ID_FREE_FIELD = 2101;
    static constexpr MapId MAP_ID_OTHER = 10001;

    // The last id of each range a server number is added into. A number that
    // would leave its range is refused: its id would belong to another kind
    // of object, and registering it would remove that object.
    static constexpr MapId MAP_ID_GRASS_LAST = 400;
    static constexpr MapId MAP_ID_CHESTS_LAST = 700;
    static constexpr MapId MAP_ID_HURDLES_LAST = 2000;
    static constexpr MapId MAP_ID_FREE_FIELD_FIRST = 2100;
    static constexpr MapId MAP_ID_FREE_FIELD_LAST = 10000;

    // The starting fields' plants and how many starting fields stand in a row.
    static const std::vector<std::string> FREE_PLANTS;
    static constexpr int FREE_FIELDS_COUNT_X = 4;

    // The outer-map features' fixed ids and their outer-map name ids, in the
    // order the name lookup walks them.
    static const std::vector<std::pair<MapId, std::string>>& MAP_ID_NAME_ID();
    // The fixed id of an outer-map name id; 0 when none (the first entry wins).
    static MapId GetMapId(std::string_view name_id);
    static std::optional<std::string> GetOutmapNameId(MapId map_id);
    static bool IsGrassMapId(MapId map_id) { return map_id >= 301 && map_id <= 500; }

    // base + the integer after the text's last "_" (0 when that is not a
    // number), or nullopt (logged) when the result leaves [base, last].
    static std::optional<MapId> MapIdFromServerNumber(std::string_view text, MapId base, MapId last);
    static std::optional<MapId> MapIdFromServerNumber(std::int64_t number, MapId base, MapId last);

    // --- the registry ----------------------------------------------------
    // Registers the object under the id (0 takes the next counted id);
    // another object holding the id is removed.
    void RegisterMapObjectBehaviour(MapObjectBehaviour* object, MapId map_id);
    void UnregisterMapObjectBehaviour(MapObjectBehaviour* object);
    // Removes every registered object and starts both indexes empty: the
    // first step of every map load.
    void ClearMapObjects();
    bool registryExists() const { return m_RegistryExists; }

    MapId map_id_counter = MAP_ID_OTHER;

    MapObjectBehaviour* GetMapObjectBehaviour(MapId map_id) const;
    // The registered objects whose name id starts with the prefix, in
    // registration order.
    std::vector<MapObjectBehaviour*> GetMapObjects(std::string_view prefix) const;
    // GetMapObjects(prefix).front() without the gathering, or null: a flying
    // drop asks for its storage building on every delivery.
    MapObjectBehaviour* FirstMapObject(std::string_view prefix) const;
    template <typename T>
    std::vector<T*> GetMapObjects(std::string_view prefix) const {
        std::vector<T*> found;
        for (MapObjectBehaviour* object : GetMapObjects(prefix)) {
            if (T* component = ComponentOf<T>(object)) {
                found.push_back(component);
            }
        }
        return found;
    }
    // The first registered object whose name id starts with the prefix, and
    // its T, which may be none: the search stops at the first name match.
    template <typename T>
    T* GetMapObjectByPrefix(std::string_view prefix) const {
        MapObjectBehaviour* first = FirstMapObject(prefix);
        return first == nullptr ? nullptr : ComponentOf<T>(first);
    }
    template <typename T>
    T* GetMapObjectByName(std::string_view name_id) const {
        for (MapObjectBehaviour* object : NameList(name_id)) {
            if (T* component = ComponentOf<T>(object)) {
                return component;
            }
        }
        return nullptr;
    }
    template <typename T>
    std::vector<T*> GetMapObjectsByName(std::string_view name_id) const {
        std::vector<T*> found;
        for (MapObjectBehaviour* object : NameList(name_id)) {
            if (T* component = ComponentOf<T>(object)) {
                found.push_back(component);
            }
        }
        return found;
    }
    template <typename T>
    T* GetMapObjectStartsByName(std::string_view prefix) const {
        for (MapObjectBehaviour* object : NameListsStartingWith(prefix)) {
            if (T* component = ComponentOf<T>(object)) {
                return component;
            }
        }
        return nullptr;
    }
    template <typename T>
    std::vector<T*> GetMapObjectsStartsByName(std::string_view prefix) const {
        std::vector<T*> found;
        for (MapObjectBehaviour* object : NameListsStartingWith(prefix)) {
            if (T* component = ComponentOf<T>(object)) {
                found.push_back(component);
            }
        }
        return found;
    }
    // The outer-map name of a fixed id, else the registered object's name id
    // (a field's growing crop instead of the field); none for anything else.
    std::optional<std::string> GetNameId(MapId map_id) const;

    // The parents of the placed player objects and of the generated ones
    // (land zones, hurdles, chests, visitors), set in the farm scene.
    engine::Ref<engine::GameObject> player_objects;
    engine::Ref<engine::GameObject> static_objects;
    engine::Ref<engine::GameObject> temp_objects;

    // A placed or generated object's first child by name prefix: the player
    // objects, then the static ones, two levels deep. The island container
    // of the application core is not in the client, so islands are not found.
    engine::GameObject* FindChild(std::string_view prefix) const;

    // --- placement searches ---------------------------------------------------
    // Where an object read from a map goes: its recorded place when free for
    // it, else the nearest free one (fences and decoration tiles by their own
    // rules), else the nearest place inside unlocked land.
    static engine::Vector2Int GetPositionForPlaceMapObjectWhenPlaceMapObjects(const std::string& name_id,
                                                                             const std::string& name_type,
                                                                             MapId map_id, engine::Vector2Int indexes,
                                                                             bool rotated);
    // A spot for a new object of that kind near the camera, or near a world
    // point: the middle tile of a free spot, else a corner inside unlocked land.
    static engine::Vector2Int GetPositionForPlaceMapObject(const std::string& name_id);
    static engine::Vector2Int GetPositionForPlaceMapObject(const std::string& name_id, engine::Vector3 start);
    static engine::Vector2Int GetPositionForPlaceField(const std::string& name_id, engine::Vector3 start);
    // The (empty) field with the most (empty) fields two tiles around it.
    static std::optional<engine::Vector2Int> GetCenterOfEmptyFields();
    static std::optional<engine::Vector2Int> GetCenterOfAllFields();

    // --- land zones -------------------------------------------------------------
    // The tile holds the grass of a locked land zone.
    static bool IsOnGrass(engine::Vector2Int indexes);
    // Hands an object standing on a locked zone to that zone.
    static void MoveToGrass(MapObjectBehaviour& mapObject);
    // Which zones show their sign: the neighbours of the open zones and the
    // first right-shore row; none while another farm is shown.
    static void CheckSigns();
    // The last grass of the scene whose zone asks for pinecones, or none.
    static GrassBehaviour* GetPineconeGrass();
    // Re-evaluates the end pieces of every fence (not while the game loads).
    static void CheckFences();
    // The generators of the map load: grass, hurdles and chests, a budget per
    // frame; the visible variants only what the camera's start area shows,
    // the invisible ones the rest. Each is started on the registry.
    enum class CameraArea { All, Visible, Invisible };
    static engine::Routine GenerateGrassByFrame(CameraArea area = CameraArea::All);
    static engine::Routine GenerateGrassByFrameVisible() { return GenerateGrassByFrame(CameraArea::Visible); }
    static engine::Routine GenerateGrassByFrameInvisible() { return GenerateGrassByFrame(CameraArea::Invisible); }
    static engine::Routine GenerateHurdlesByFrame(CameraArea area = CameraArea::All);
    static engine::Routine GenerateHurdlesByFrameVisible() { return GenerateHurdlesByFrame(CameraArea::Visible); }
    static engine::Routine GenerateHurdlesByFrameInvisible() { return GenerateHurdlesByFrame(CameraArea::Invisible); }
    static engine::Routine GenerateChestsByFrame(CameraArea area = CameraArea::All);
    static engine::Routine GenerateChestsByFrameVisible() { return GenerateChestsByFrame(CameraArea::Visible); }
    static engine::Routine GenerateChestsByFrameInvisible() { return GenerateChestsByFrame(CameraArea::Invisible); }

    // --- unlocks, opened chests, removed hurdles (MapObjectsManagerUnlock.cpp)
    // Land zones (301..500) are looked up among the unlocked lands, every
    // other id among the unlocked features and buildings.
    static bool IsUnlocked(MapId mapId);
    // The ids of the list that are not unlocked, in list order.
    static std::vector<MapId> NeedUnlock(const std::optional<std::vector<MapId>>& mapIds);
    // Records and applies an unlock; with isLoad (a saved list re-applied)
    // only the records and the silent state changes happen.
    static void Unlock(MapId mapId, bool isLoad, bool bought);
    static bool IsOpened(MapId mapId);
    static void Open(MapId mapId, bool isLoad);
    static bool IsRemoved(MapId mapId);
    static void Remove(MapId mapId, bool isLoad);
    // Counts the ownership limits read off the map.
    static int unlockedLandsCount();
    // What becomes available at the level: the shop's things, then the
    // products.
    static std::vector<std::string> GetUnlocked(int level);
    // Each list holds an id once, in the order of recording; the map load
    // empties them and records the saved ones again.
    std::vector<MapId> m_UnlockedLands;
    std::vector<MapId> m_UnlockedBuildings;
    std::vector<MapId> m_OpenedChests;
    std::vector<MapId> m_RemovedHurdles;
    // The fireworks over an opened zone ("Prefabs/<name>").
    std::string fireworksPrefab = "fireworks";
    // The campfire's fire, put on the decoration when it starts.
    std::string firePrefab = "fire";
    // The five one-shot effects map objects play ("Prefabs/<name>"): each
    // template is read once, with the first effect of its kind, and kept.
    std::string smokeEffectPrefab = "effect_smoke";
    std::string upgradeEffectPrefab = "effect_upgrade";
    std::string islandUpgradeEffectPrefab = "effect_island_upgrade";
    std::string shipOrderUpgradeEffectPrefab = "effect_ship_order_upgrade";
    std::string speedupEffectPrefab = "effect_speedup";
    // The held template of one of those names; none (and said once) while
    // the bundles lack it, so a later bundle may still bring it.
    std::shared_ptr<const engine::ObjectTemplate> EffectTemplate(const std::string& name);
    static constexpr float kFireworksSeconds = 2.f;
    static constexpr float kLandUnlockedDialogDelay = 1.f;

    // --- walkers -----------------------------------------------------------
    std::vector<MapId> m_WalkingVisitors;
    std::vector<MapId>* GetWalkingList(std::string_view tag);
    static int GetWalkingLimit(std::string_view tag);
    bool RegisterWalking(MapId map_id, std::string_view tag);
    void UnregisterWalking(MapId map_id, std::string_view tag);

    // --- placement and moving tools (MapObjectsManagerTools.cpp) -----------------
    // A new object from the shop or the inventory follows the finger; apply
    // buys or places it.
    void InstantiateNew(const std::string& name_id, const std::string& name_type);
    void RemoveNew();
    // Picks a placed object up from the touched scene object, or the given one.
    void SelectMoving(engine::GameObject* touched, MapObjectBehaviour* mapObject);
    // Both the new and the moving object take the point as their move position.
    void hitPoint(engine::Vector3 point);
    void ToolsApply();
    void ToolsRotate();
    void ToolsCancel(bool mute);
    void ToolsSell();
    void ToolsToInventory();
    void SetMovingPerimeter(MapObjectBehaviour* mapObject);
    void SetSelectedPerimeter(MapObjectBehaviour* mapObject);
    void CheckShowMovingPerimeter(MapObjectBehaviour* mapObject, bool show);
    void CheckShowSelectedPerimeter(MapObjectBehaviour* mapObject, bool show);
    void UpdateMovingPerimeterColorAndPosition(MapObjectBehaviour* mapObject);
    void UpdateSelectedPerimeterColorAndPosition(MapObjectBehaviour* mapObject);
    MapObjectBehaviour* newMapObjectBehaviour() const { return m_NewMapObjectBehaviour.Get(); }
    MapObjectBehaviour* movingMapObjectBehaviour() const { return m_MovingMapObjectBehaviour.Get(); }

    engine::Ref<MapObjectBehaviour> m_NewMapObjectBehaviour;
    engine::Ref<MapObjectBehaviour> m_MovingMapObjectBehaviour;
    // The new object comes out of the inventory, not from a purchase.
    bool isInventory = false;
    // The perimeters drawn under the moving and the selected object; made
    // with the registry when the scene does not give them.
    engine::Ref<engine::GameObject> movingMapObjectBorder;
    engine::Ref<engine::SpriteRenderer> movingMapObjectBorderSprite;
    engine::Ref<MapObjectBehaviour> movingMapObjectWithBorder;
    engine::Ref<engine::GameObject> selectedMapObjectBorder;
    engine::Ref<engine::SpriteRenderer> selectedMapObjectBorderSprite;
    engine::Ref<MapObjectBehaviour> selectedMapObjectWithBorder;
    // The lift and drop of a moved object: duration and the two scale curves
    // (none: linear).
    float startMovingTime = 0.2f;
    std::optional<engine::AnimationCurve> startMovingEasingX;
    std::optional<engine::AnimationCurve> startMovingEasingY;

    // --- flying drops (MapObjectsManagerIcons.cpp) --------------------------------
    // Credits the goods and the xp at once, then flies their icons from the
    // map point; item icons first in item order, the xp icon last. An item
    // makes at most kMaxIconsPerItem icons (their counts still add up to its
    // count); a count below 1 makes none.
    static constexpr int kMaxIconsPerItem = 20;
    static std::vector<engine::Ref<MovingObjectBehaviour>> AddMovingIcons(MovingObjectBehaviour::DataList data);
    static std::vector<engine::Ref<MovingObjectBehaviour>> AddMovingIcons(engine::Vector3 position, int exp,
                                                                         const std::vector<MainManager::Item>& items,
                                                                         int unused);
    // One drop icon under the transient objects; null outside the farm scene.
    static engine::Ref<MovingObjectBehaviour> InstateMoving(const MovingObjectBehaviour::Data& data);

    // --- visitors (MapObjectsManagerVisitors.cpp) --------------------------
    // The last id of the visitors' range; the islands follow.
    static constexpr MapId MAP_ID_VISITORS_LAST = 250;
    // Visitors waiting to be placed, in arrival order, and their server ids
    // (the two change together).
    std::vector<VisitorBehaviour::Data> m_VisitorsQueData;
    std::vector<int> m_VisitorsQueIds;
    // Server ids of the visitors standing on the map.
    std::vector<int> visitorsOnMapIds;
    // The placing routine while it runs.
    engine::RoutineHandle addVisitersCoroutine;
    // Server time when the map was last placed.
    double createMapTime = 0;
    // Queues a visitor (a newer record of a queued id takes its place) and
    // starts the placing routine unless it runs.
    void AddVisiter(const VisitorBehaviour::Data& data);
    // Places one visitor at its entry tile when it is due, not on the map
    // yet and the tile is free.
    bool TryAddVisiter(const VisitorBehaviour::Data& data);
    // Places the queue one by one, spaced by the visitors' waits.
    engine::Routine AddVisiters();
    // The rectangle visitors walk in: the area's columns, strictly between
    // the entry and exit rows.
    static bool IsInVisitorsArea(engine::Vector2Int indexes);
    // A map placement: the routine stops, the queue and the visitors on the
    // map are forgotten.
    void StopAddVisiters();
    // A visitor left the map.
    void RemoveVisitorOnMap(int server_id);
    // Every record queued since the last cold start, the latest per id.
    static const std::map<int, VisitorBehaviour::Data>& savedVisitorDataDict() {
        return state.savedVisitorDataDict;
    }

    // --- parsed farm maps ------------------------------------------------
    class PlayerObjects;
    class StaticObjects;
    class Data;

    // The camera's start area in server tiles, kept from the last split read.
    static engine::Vector2 cameraAreaBottomLeftPos() { return state.cameraAreaBottomLeftPos; }
    static engine::Vector2 cameraAreaTopRightPos() { return state.cameraAreaTopRightPos; }
    // Stores the start area from the world points under the screen's two
    // opposite corners ((0, 0) and (W, H)).
    static void SetCameraStartArea(engine::Vector2 worldAtOrigin, engine::Vector2 worldAtFarCorner);
    // Whether an object at server tile (x, y) of that size lies in the area.
    static bool IsMapObjectInCameraArea(int x, int y, engine::Vector2Int size, engine::Vector2 topRight,
                                        engine::Vector2 bottomLeft);

    static void ResetStaticParams() { state = State{}; }

    // --- level-up speed-up, growth time factor, outer-map stages -------------
    // (MapObjectsManagerSpeedUp.cpp)
    // A field, tree or animal that finishes its running cycle when the cycle
    // was started at a lower player level; answers whether it did.
    class ISpeedUpByLvlUp {
    public:
        ISpeedUpByLvlUp();
        virtual ~ISpeedUpByLvlUp();
        ISpeedUpByLvlUp(const ISpeedUpByLvlUp&) = delete;
        ISpeedUpByLvlUp& operator=(const ISpeedUpByLvlUp&) = delete;
        virtual bool TrySpeedUpByLvlUp() = 0;
        // Every one that exists, in no order: the speed-up finds its
        // objects here instead of searching every component of the map.
        static const std::vector<ISpeedUpByLvlUp*>& All();

    private:
        std::size_t m_SpeedUpSlot = 0;
    };
    // Finishing everything in one frame would set off every animation and
    // sound at once: a few objects, then a pause of real time.
    static constexpr int SPEED_UP_BY_LVL_UP_COUNT = 4;
    static constexpr float SPEED_UP_BY_LVL_UP_RATE = 0.033333335f;
    // Stops a running speed-up and, unless another farm is shown, starts one
    // on the farm scene's registry.
    static void StartSpeedByLvlUp();
    static void StopSpeedByLvlUp();
    // Visits the objects under the player objects found when it starts;
    // those removed before their turn are passed over.
    engine::Routine SpeedByLvlUp();
    bool isSpeedByLvlUpRunning() const;
    // The factor decorations with a growth ability and the running perk of
    // the same kind apply to the growing time of the name id's kind; 1 for an
    // empty name id and for kinds nothing speeds up.
    static float GetTimeMultiplier(std::string_view name_id);
    // The same sum over the decorations' (placed count, ability percent) and
    // the perk's percent, never below 0.
    static float GetTimeMultiplier(const std::vector<std::pair<int, float>>& decorations, float perkValue);
    // The lower of `current` and the shop level of every rare record: the
    // rare animals among animal records, the animal houses among upgradable
    // records (a specialisation for each, beside the map data record).
    template <typename Record>
    static int GetMinRareLevel(const std::vector<Record>& records, int current);
    // The visited player's level while another farm is shown, else the player's.
    static int ownerLvl();
    // The ship orders asked friends for help, or a placed tree shows its help request.
    static bool hasHelpShields();
    // The stages of the outer-map buildings that follow the owner's level or
    // an unlock: newspaper, parcel, mine, island adventures, fortune wheel.
    static void UpdateStages();
    // The first content set-up of the fixed outer-map buildings on the map,
    // in the order they expect, and of the tile grid's ground pictures.
    static void UpdateStartObjects();
    // Replays the achievements building's stage: reloads its animations, or
    // for a skeletal one starts it over, resets the stage after 10 frames and
    // sets `stage` after 20; animations not loaded yet are tried again every
    // 2 frames, a bounded number of times.
    static void ResetAchievementStage(bool skeletal, int stage);
    static constexpr int RESET_ACHIEVEMENT_STAGE_TRIES = 100;

    // Reached before the subsystem is built; neutral answers until then.
    // The draw order of the whole map, back to front (see MapObjectsManagerSort.cpp).
    static void Sort();
    // After one object's footprint changed (or it was lifted or set down):
    // re-places that object alone and re-checks the fences it can affect,
    // when the map's objects are those of the last full sort; else Sort().
    static void Sort(MapObjectBehaviour& moved);
    // Runs the object's first stage animation off screen for a few frames.
    static void FixStageLagOffset(MapObjectBehaviour& mapObject);
    // Decides an undefined skeletal culling state from what is visible now.
    static void FixSkeletonCullingMapObject(BaseMapObjectBehaviour* mapObject);
    // Puts the outer-map features' shown states back after a load; the
    // second phase of a split load leaves the market stand alone.
    static void ResetMapObjectStates(bool secondPhase);
    // Set while the invisible loader places the rest of a split map.
    static bool isPlaceInvisibleMapObjects() { return state.isPlaceInvisibleMapObjects; }
    static void isPlaceInvisibleMapObjects(bool value) { state.isPlaceInvisibleMapObjects = value; }
    static int GetMapObjectsCountByName(std::string_view name_id);
    static int GetNonChopTreesCountByName(std::string_view name_id);
    // Slots of the placed animal house of that id; nullopt when it is not on the map.
    static std::optional<int> GetPlacedAnimalHouseSlots(std::string_view name_id);
    // Adds the walking visitors of an answer's "profile"."neighbors".
    static void UpdateVisitors(const engine::JSONNode& data);
    // The map ids of the placed objects whose name id starts with the prefix.
    static std::vector<std::uint64_t> GetMapIdsByNamePrefix(std::string_view prefix);
    static void UpdateVisitorsByStaticParams();
    // Each placed fishing spot takes its record of the last load again.
    static void UpdateFishingSpots();
    // The farm's snapshot before the adventure mode (MapObjectsManagerSnapshot.cpp):
    // the placed objects' current records by their tags, the static state,
    // the counter and the request facade's keys; the way back places it.
    static void SaveCurrentMapState();
    static const std::shared_ptr<Data>& currentMapData() { return state.currentMapData; }
    // The fishing spots' and the mine's records of the last load, which the
    // snapshot keeps until those features keep their own.
    std::vector<FishingSpotBehaviour::Data> m_LoadedFishingSpots;
    std::optional<OutmapMineBehaviour::Data> m_LoadedMineData;
    static void MarkCoopEventSleepMode();
    // Spawns one animated drop of an item flying from start to end, placed
    // `order`-th among the drops of one action and starting after
    // startDelay seconds; the callback (name id, order) runs when it lands.
    // Null when nothing was spawned.
    using DropLanded = std::function<void(const std::string& name_id, int count)>;
    static engine::Ref<AnimatedDropBehaviour> InstateAnimatedDrop(const std::string& name_id, int count,
                                                                  engine::Vector2 startPosition,
                                                                  engine::Vector2 endPosition, int order,
                                                                  float startDelay, DropLanded callback);

    // The placed map object with that map id (the object that carries its
    // grid component), or null; null outside the farm scene.
    static engine::GameObject* GetPlacedMapObject(std::uint64_t map_id);
    // Its root, which carries the object's name id as its name and its tag.
    static engine::GameObject* GetPlacedMapObjectRoot(std::uint64_t map_id);
    // The component of type T of the placed map object with that map id, or
    // null; looked up on the grid component's object, then under its root.
    template <typename T>
    static T* GetMapObject(std::uint64_t map_id) {
        const MapObjectsManager* manager = Singleton();
        return manager ? ComponentOf<T>(manager->GetMapObjectBehaviour(map_id)) : nullptr;
    }

    // --- map loading (MapObjectsManagerLoading.cpp) -----------------------------
    // A map is placed over frames: a few objects, then the frame ends. The
    // plain load places a whole map; a map read split by the camera's start
    // area is placed by the visible load and then, while the player can look
    // around, by the invisible one, which the application core holds as its
    // running map placement. Every load first stops an invisible one still
    // running: a newer map replaces whatever the older one would still add.

    // Creates the empty lists the loads fill.
    static void PreInitialize();
    engine::Routine PlaceMapObjects(Data data);
    engine::Routine PlaceMapObjectsVisible(Data data);
    engine::Routine PlaceMapObjectsInvisible(Data data);
    // Clears the registry and generates the land zones, hurdles and chests
    // (all of them, those in the camera's start area, or the hurdles and
    // chests outside it).
    engine::Routine InitializeByFrame();
    engine::Routine InitializeByFrameVisible();
    engine::Routine InitializeByFrameInvisible();
    // Counts one placed object; every budget-th one the frame ends (after
    // the loading bar's map stage is moved, for the first).
    engine::Routine UpdatePlacedObjectByFrameCounter();
    engine::Routine UpdatePlacedObjectsCounter();
    // Re-applies a re-synchronisation answer's records to the objects already
    // placed; creates and removes nothing.
    static engine::Routine UpdatePlacedObjects(engine::JSONNode answer);
    // Places the snapshot taken before the adventure mode (plain load).
    static engine::Routine PlaceCurrentMapData();
    // Stops the invisible load the application core holds, if any, and
    // clears isPlaceInvisibleMapObjects.
    static void StopPlaceMapObjectsInvisible();
    // Appends the records the running invisible load has not placed yet
    // (nothing when none runs), so a snapshot taken meanwhile loses none.
    void AppendUnplacedInvisibleRecords(PlayerObjects& into) const;
    // Objects placed per frame, at least 1 whatever the settings say.
    static int PlacedObjectsBudget();
    // A load runs now.
    bool isPlacingMapObjects() const { return m_RunningLoads > 0; }

    int placedObjectByFrameCounter = 0;
    float placedObjectByFrameTotal = 0.f;
    // Counts one generated land zone, hurdle or chest as the load that runs
    // the pass counts its objects.
    engine::Routine CountGenerated(CameraArea area) {
        return area == CameraArea::Invisible ? UpdatePlacedObjectsCounter() : UpdatePlacedObjectByFrameCounter();
    }
    // The built production buildings in placing order.
    std::vector<engine::Ref<ProductionBehaviour>> sortedBaseProductionBehaviours;
    // A building just finished joins the built ones once, and the list is
    // put in the production order again.
    void AddSortedProduction(ProductionBehaviour& production);

    // The farm scene's registry, or null outside the farm scene. The found
    // manager is kept until the active scene changes.
    static MapObjectsManager* Singleton();
    // What the draw order collects changed: a registered object was
    // destroyed or taken out of (or back into) the order.
    void NoteSortMembersChanged() { ++m_SortMembersVersion; }

    // The market stand, made on every placing of a farm (map id 5) unless
    // it stands; may be missing.
    engine::Ref<MarketStandBehaviour> marketStandBehaviour;
    void PlaceMarketStandObject();
    // The post office, where envelopes are opened: a fixed object of the
    // outer map made from its template on every farm placed.
    void PlaceParcelObject();
    // The co-op event pier (map id 25), made on every placing of a farm
    // unless it stands; may be missing.
    engine::Ref<CoopEventBehaviour> coopEventBehaviour;
    void PlaceCoopEventPier();
    // The co-op house (map id 24), made on every placing of a farm unless it
    // stands; may be missing.
    engine::Ref<CoopHouseBehaviour> coopHouseBehaviour;
    void PlaceCoopHouse();
    // The chef, made when his data is first bound on this farm; may be missing.
    engine::Ref<ChefBehaviour> chefBehaviour;
    // The order board and its truck, made on every placing of a farm.
    engine::Ref<OrderBoardBehaviour> orderBoardBehaviour;
    engine::Ref<TruckBehaviour> truckBehaviour;
    // Makes the board and the truck from their templates under the static
    // objects and registers them as map ids 3 and 2, unless they stand.
    void PlaceOrderObjects();
    // The airship and its star stand (map ids 30 and 31), made with them.
    engine::Ref<DirigibleBehaviour> dirigible;
    void PlaceDirigible();
    // The outer map's achievements building, made on every placing of a
    // farm (map id 4) unless it stands; may be missing.
    engine::Ref<OutmapAchievementsBehaviour> achievements;
    void PlaceAchievementsObject();
    // The pirate of the island keys (map id 29), made on every placing of a
    // farm unless he stands; may be missing.
    engine::Ref<BaseMapObjectBehaviour> pirateDrake;
    void PlacePirateDrake();
    // A fixed object of the outer map from its own template, registered on
    // its tile with its own picture; both null, and nothing left, without one.
    struct FixedOutmapObject {
        engine::GameObject* root = nullptr;
        BaseMapObjectBehaviour* base = nullptr;
    };
    FixedOutmapObject PlaceFixedOutmapObject(const char* nameId, MapId mapId, engine::Vector2Int tile,
                                             engine::Vector2Int size);
    // The newspaper's kiosk (map id of "outmap_newspaper"), made on every
    // placing of a farm unless it stands; a tap opens the newspaper.
    engine::Ref<BaseMapObjectBehaviour> newspaperKiosk;
    void PlaceNewspaperObject();
    // The islands' harbour (map id 27), made on every placing of a farm
    // unless it stands; may be missing.
    engine::Ref<BaseMapObjectBehaviour> islandHarbour;
    void PlaceIslandHarbour();
    // The ship to the sanctuary (map id 36), made on every placing of a farm
    // unless it stands; may be missing.
    engine::Ref<BaseMapObjectBehaviour> sanctuaryShip;
    void PlaceSanctuaryShip();
    // The ship orders' pier (map id 9) and its ship, made on every placing
    // of a farm unless they stand; the pier shows its lock by its stage.
    engine::Ref<ShipOrdersBehaviour> shipOrdersBehaviour;
    engine::Ref<ShipBehaviour> shipBehaviour;
    void PlaceShipObjects();
    // The type-1 season event building; may be missing.
    engine::Ref<OutmapSeasonEventType1Behaviour> seasonEventType1;
    // The outer map's type-2 season event building, the balloon seller, the
    // postman and the adventure competition's building, registered by their
    // features when they stand on the farm; each may be missing.
    engine::Ref<OutmapSeasonEventType2Behaviour> seasonEventType2;
    engine::Ref<BalloonSellerBehaviour> balloonSeller;
    engine::Ref<PostmanBehaviour> postman;
    // The balloon seller and the postman on their own tiles (map ids 13 and
    // 38), made on every placing of a farm unless they stand; hidden until
    // their events are bound.
    void PlaceEventCharacters();
    engine::Ref<OutmapAdventureCompetition> adventureCompetition;
    // The feature buildings around the farm by their kind components, made
    // with the mine, the season buildings and the competition building by
    // PlaceOutmapBuildings on every placing of a farm unless they stand;
    // each may be missing.
    engine::Ref<OutmapFortuneWheelBehaviour> fortuneWheel;
    engine::Ref<OutmapStorybookBehaviour> storybook;
    engine::Ref<FishingBehaviour> fishing;
    engine::Ref<OutmapCaptainsClubBehaviour> captainsClub;
    engine::Ref<OutmapAdventureCollections> adventureCollections;
    engine::Ref<OutmapAdventureCompetitionTrophyStand> adventureCompetitionTrophyStand;
    // The sanctuary's boat (map id 39) beside its ship, which it opens with.
    engine::Ref<OutmapSanctuaryBoatBehaviour> sanctuaryBoat;
    void PlaceOutmapBuildings();
    // The pier's nine spots in the water before it (map ids 15 to 23), each
    // registered in fishingSpotBehaviours; placed with the buildings.
    void PlaceFishingSpots();
    // Every spot locked, then the farm's recorded spot unlocks again, and
    // each spot takes its record of the last load.
    void ResetFishingSpots();

    // The outer map's railway barrier and north-east hill: scenery of the
    // farm scene, not map objects; each may be missing.
    engine::Ref<engine::SpriteRenderer> railwayBarrier;
    engine::Ref<engine::SpriteRenderer> hillAtNorthEast;

    // The outer map's mine and fishing spots (by map id, the spot
    // components of the placed spots) the radial menu opens on; the outer
    // map registers them when it places them.
    engine::Ref<OutmapMineBehaviour> mine;
    std::map<MapId, engine::Ref<FishingSpotBehaviour>> fishingSpotBehaviours;

    // --- flying texts over map objects (MapObjectsManagerFlyingText.cpp) ---------
    // A text rising from the object, from over its place on the screen; none
    // while the object still shows a text. Null when none was made.
    static FlyingTextBehaviour* InstateFlyingWithOffset(const std::string& text, engine::GameObject& object,
                                                        int fontSize, const std::string& sprite);
    // Where such a text starts, in screen pixels: the object's place raised
    // by 2 over the canvas scale, through the map's camera.
    static engine::Vector2 FlyingTextStart(const engine::GameObject& object);

private:
    // The class-level state, as a fresh process has it; ResetStaticParams replaces it whole.
    struct State {
        engine::SceneSingleton<MapObjectsManager> singleton;
        // A cold start's start area, until a split read sets it.
        engine::Vector2 cameraAreaTopRightPos{4, 29};
        engine::Vector2 cameraAreaBottomLeftPos{6, -12};
        // The snapshot taken before the adventure mode; none means an empty map.
        std::shared_ptr<Data> currentMapData;
        bool isPlaceInvisibleMapObjects = false;
        // Buildings whose stage found no unlock requirement, told once each.
        std::vector<MapId> stagesWithoutRequirement;
        std::map<int, VisitorBehaviour::Data> savedVisitorDataDict;
    };
    static State state;

    // Map loading.
    enum class Loader { Plain, Visible, Invisible };
    struct UnplacedRecords;
    class LoadScope;
    class LoadAlive;
    struct RecordPlacer;
    struct RecordGiver;
    bool IsCurrentLoad(std::uint64_t generation) const { return m_LoadGeneration == generation; }
    std::uint64_t BeginLoad();
    void ResetForLoad(const Data& data);
    void ApplyStaticObjects(const Data& data);
    int CountGeneratedObjects() const;
    engine::Routine PlaceKinds(const PlayerObjects* objects, Loader loader, std::uint64_t generation);
    engine::Routine CountPlaced(Loader loader);
    void FinishLoad(const Data& data, std::optional<MapId> counter, Loader loader);
    void ReportMapStage(bool placed = false);
    void SortBetweenKinds(bool all);
    std::uint64_t m_LoadGeneration = 0;
    int m_RunningLoads = 0;
    // The effect templates read so far, and the names found missing.
    std::map<std::string, std::shared_ptr<const engine::ObjectTemplate>, std::less<>> m_EffectTemplates;
    std::vector<std::string> m_MissingEffectTemplates;
    int m_LastReportedCounter = -1;
    std::shared_ptr<UnplacedRecords> m_Unplaced;

    template <typename T>
    static T* ComponentOf(MapObjectBehaviour* object) {
        if (object == nullptr) {
            return nullptr;
        }
        if constexpr (std::is_base_of_v<MapObjectBehaviour, T>) {
            if (T* self = dynamic_cast<T*>(object)) {
                return self;
            }
        }
        if (T* own = object->gameObject().GetComponent<T>()) {
            return own;
        }
        const BaseMapObjectBehaviour* base = BaseOf(object);
        return base != nullptr ? RootOf(base)->template GetComponentInChildren<T>(true) : nullptr;
    }
    static const BaseMapObjectBehaviour* BaseOf(const MapObjectBehaviour* object);
    static engine::GameObject* RootOf(const BaseMapObjectBehaviour* base);
    std::vector<MapObjectBehaviour*> NameList(std::string_view name_id) const;
    std::vector<MapObjectBehaviour*> NameListsStartingWith(std::string_view prefix) const;
    static std::string NameIdOf(const MapObjectBehaviour* object);

    // One name id's objects in registration order. A removed object leaves
    // an empty slot (readers skip empty references, as they skip destroyed
    // objects), so joining and leaving cost the same however many objects
    // share the name; the slots are closed up once they are half the list.
    struct NameList_t {
        std::vector<engine::Ref<MapObjectBehaviour>> objects;
        std::unordered_map<std::uint64_t, std::size_t> slotOf;  // by instance id
        std::size_t emptySlots = 0;
        bool Contains(const MapObjectBehaviour* object) const;
        void Append(MapObjectBehaviour* object);
        void Erase(const MapObjectBehaviour* object);
    };
    NameList_t* FindNameList(std::string_view name_id);
    const NameList_t* FindNameList(std::string_view name_id) const;

    engine::RoutineHandle SpeedByLvlUp_Coroutine;
    static void ResetAchievementStage(bool skeletal, int stage, int triesLeft);
    BaseMapObjectBehaviour* GetBuilding(MapId map_id) const;

    // Both indexes exist from the first map load on; before it nothing registers.
    bool m_RegistryExists = false;
    // In registration order.
    std::list<std::pair<MapId, engine::Ref<MapObjectBehaviour>>> m_MapObjects;
    std::unordered_map<MapId, std::list<std::pair<MapId, engine::Ref<MapObjectBehaviour>>>::iterator> m_MapObjectIndex;
    // Name ids in the order they entered the index; a list holds an object once.
    std::vector<std::pair<std::string, NameList_t>> m_MapObjectsByNameIdDict;
    std::unordered_map<std::string, std::size_t> m_NameIndex;

    // --- draw order (MapObjectsManagerSort.cpp) ----------------------------------
    // What the last full sort collected: the characters' and season buildings'
    // objects, then each registry entry with whether it was a decoration tile.
    struct SortMember {
        MapId id = 0;
        MapObjectBehaviour* object = nullptr;
        bool tile = false;
        bool sorted = false;
    };
    std::vector<MapObjectBehaviour*> CollectSorted(std::vector<SortMember>* members,
                                                   std::vector<MapObjectBehaviour*>* extras) const;
    // Whether the map holds what the last full sort collected, each object
    // still in or out of the order as it was: then the order needs no new build.
    bool SameSortMembers();
    // The registry when the map may be sorted now; none while the sort is
    // held back, when the kept order is dropped (objects placed meanwhile
    // are not in it, so the next sort builds it anew).
    static MapObjectsManager* SortableNow();
    // The fences with a tile within one of the footprints (corners) grown by one.
    void CheckFencesNear(const std::vector<std::pair<engine::Vector2Int, engine::Vector2Int>>& footprints) const;
    std::vector<SortMember> m_SortMembers;
    // Counts the changes to what the sort collects (registrations, objects
    // or bases destroyed, objects taken out of or back into the order); the
    // count at the last full sort, or at the last check that found the same
    // members, tells a move its members still hold without walking them.
    std::uint64_t m_SortMembersVersion = 0;
    std::uint64_t m_SortedMembersVersion = ~std::uint64_t{0};
    std::uint64_t m_SortedFreedCount = 0;
    std::vector<MapObjectBehaviour*> m_SortExtras;
    DrawOrder m_DrawOrder;

    // --- visitors ---------------------------------------------------------------
    enum class VisitorPlacing { Placed, NotNow, NoTemplate };
    VisitorPlacing PlaceVisitor(const VisitorBehaviour::Data& data);
    engine::Routine TutorialVisitorPlaced(int server_id);
};
inline MapObjectsManager::State MapObjectsManager::state;
