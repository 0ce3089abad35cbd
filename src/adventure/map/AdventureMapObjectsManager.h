#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneSingleton.h"
#include "engine/core/Subscription.h"
#include "engine/core/Task.h"
#include "engine/data/JSONNode.h"
#include "engine/math/Vector.h"
#include "engine/scene/Vector3Int.h"
#include "src/adventure/map/AdventureSectorManager.h"
#include "src/adventure/map/AdventureTileManager.h"
#include "src/adventure/objects/AdventureObject.h"
#include "src/adventure/objects/AdventureObjectEvent.h"
#include "src/adventure/objects/AdventureObjectTemplate.h"
#include "src/adventure/ui/AdventureMovingObjectBehaviour.h"

namespace engine {
class ObjectTemplate;
class SpriteAtlas;
}  // namespace engine

namespace Adventures {

class AdventureMovingUIAnimatedItem;
class AdventureObjectState;
struct AdventureObjectItem;
class AdventureProductionRecipe;
class IAdventureObjectTeleport;
class IAdventureObjectTrigger;

// The registry of every object placed on the adventure map (by id, template,
// tile and sub-tile), the holder of the map's object templates, and the hub
// through which the objects' changes and events reach the save, the fog, the
// blockers, the quests and the other objects. One lives in the adventure
// scene; the map build fills it.
class AdventureMapObjectsManager : public engine::Component {
public:
    using ObjectList = std::vector<engine::Ref<AdventureObject>>;
    using Type = AdventureObject::Type;
    static constexpr int kTypeCount = static_cast<int>(Type::Length);

    // One hidden-object area of the map ("area_hidden_objects").
    class MapArea {
    public:
        MapArea() = default;
        // Sub-tiles of "positions" and of those "safe_positions" among them.
        explicit MapArea(const engine::JSONNode& node);
        std::string id;
        std::vector<engine::Vector3> positions;
        std::vector<engine::Vector3> safeAreaPositions;
        // The ground cells of "positions", each once.
        std::vector<engine::Vector3Int> tileIndexes;
        // Entries waiting for the area to open, and those of them on a safe sub-tile.
        std::vector<engine::JSONNode> objectList;
        std::vector<engine::JSONNode> safeFogObjectList;
        bool isUnlocked = false;
        bool isSafeFogObjectsPlaced = false;
        // Both look the point's sub-tile up in the index below.
        bool IsPointInZone(engine::Vector3 point) const;
        bool IsPointInSafePositions(engine::Vector3 point) const;
        // Whether the ground cell is one of the area's.
        bool IsTileIndexInZone(engine::Vector3Int tileIndex) const;
        // Every sub-tile of "positions", true for the safe ones; kept in step
        // with the two lists by the constructor.
        AdventureTileManager::SubtileIndex<bool> subtileIndex;
        void AddObject(const engine::JSONNode& entry, engine::Vector3 subtile);
        // One area per element of the node (none when it is missing), each
        // also stored in the emptied table by id (the later wins); the first
        // is open with its safe entries placed.
        static std::vector<std::shared_ptr<MapArea>> ParseData(const engine::JSONNode& node,
                                                               std::map<std::string, std::shared_ptr<MapArea>>& table);
    };

    AdventureMapObjectsManager();
    ~AdventureMapObjectsManager() override;

    // The adventure scene's manager, found on first use and forgotten when
    // the active scene changes; null elsewhere.
    static AdventureMapObjectsManager* Singleton();

    // --- templates -------------------------------------------------------------------------------
    // The map's templates by id; none until the first unpacking.
    std::optional<std::map<std::string, AdventureObjectTemplate>> templates;
    // "templates" with replace, then "templates_special" on top of them.
    static void UnpackTemplates(const engine::JSONNode& templateArray, bool replace);
    // Null when no manager is known or the id has no template.
    static const AdventureObjectTemplate* GetTemplateByID(const std::string& templateId);
    std::vector<std::string> GetTemplatesByParam(const std::string& text, bool isGroup) const;

    // --- the indexes (made empty by every map build) ------------------------------------------------
    std::map<std::string, engine::Ref<AdventureObject>> mapObjectsPerID;
    std::map<std::string, engine::Vector3Int> mapObjectsPerTile;
    // By the ground's sub-tile of the object's position (GetSubtile snapped
    // into a key, so -0 and +0 and last-bit differences are one sub-tile).
    AdventureTileManager::SubtileIndex<ObjectList> mapObjectsPerSubtile;
    std::map<std::string, ObjectList> mapObjectsPerTemplate;
    std::map<std::string, engine::Vector3> mapObjectsPos;
    std::vector<std::string> mapObjectsIDsEverExisted;
    // Ids cleared during this visit: a hidden entry queued in an area never
    // comes back once cleared, whether or not the save holds it yet.
    std::unordered_set<std::string> mapObjectsClearedIDs;
    // The one moving character per template id (types 13 and 15).
    std::map<std::string, engine::Ref<AdventureObject>> triggeredCharacters;
    // The objects whose counts this build restored from the save: a count
    // is saved the moment it is made, a scenario step's in play too, so
    // the replay of finished steps at load passes them over.
    std::unordered_set<std::string> progressRestoredIDs;
    // FireEventOnStart's event is on its way.
    bool replayingOnStart = false;
    // One container per object type under the manager.
    std::map<Type, engine::Ref<engine::GameObject>> parents;
    // Whether the indexes exist (a map build has begun).
    bool indexesBuilt = false;

    // --- hidden-object areas ---------------------------------------------------------------------------
    std::vector<std::shared_ptr<MapArea>> mapAreaList;
    std::map<std::string, std::shared_ptr<MapArea>> mapAreaDict;
    static void InitMapAreas(const engine::JSONNode& map);
    // Whether a hidden entry is built now; a closed area at the sub-tile keeps it.
    bool IsObjectOnActiveArea(engine::Vector3 subtile, const engine::JSONNode& entry);
    // Starts placing a closed area's waiting entries and returns at once;
    // callers watch the area's two flags. fromStart: behind the loading
    // screen, a thirtieth a frame; during play the safe entries first.
    void UnlockMapAreaObjects(std::shared_ptr<MapArea> area, bool fromStart);
    // Opens, one after another, every closed area holding a cell of the
    // sector; resumes once each one's safe entries stand (with fromStart,
    // once each is open).
    engine::Task<> UnlockAreaObjectsBySector(const AdventureSectorManager::SectorStatic& sector, bool fromStart);
    // At load: opens the areas of every sector whose dependencies the saved
    // progress meets (the save's map "objects_delta" and "objects_removed",
    // and its "quest"). Completes at once without a manager.
    static engine::Task<> CheckUnlockedMapAreaOnStart(engine::JSONNode delta, engine::JSONNode removed,
                                                      engine::JSONNode quests);

    // --- lookups -------------------------------------------------------------------------------------------
    // The stored list, or an empty one (not stored) for an unknown template.
    ObjectList GetObjectsPerTemplate(const std::string& templateId) const;
    const ObjectList* FindObjectsPerTemplate(const std::string& templateId) const;
    AdventureObject* GetObjectByID(const std::string& id) const;
    bool IsObjectClickable(const std::string& id) const;
    // The draw order of a thing standing at row `y`: lower on the screen is
    // nearer, drawn over what stands behind it. The character walking among
    // the objects keeps the same rule.
    static int SortingOrderAt(float y) { return static_cast<int>(-y * 100.f); }
    static bool IsSubtileWithFence(engine::Vector3 point);
    static bool IsSubtileAtPointEmpty(engine::Vector3 point);
    // False when an object that stops fog clearing stands strictly closer
    // than `distance` to the point.
    static bool IsClearFromObjects(engine::Vector3 point, float distance);
    // Whether the point can be reached by a tap: no fog over its sub-tile and
    // no blocker area holding it (asked without the arrow); true without
    // either manager.
    static bool IsClearToReach(engine::Vector3 point);
    void UpdateMapObjectPositionInDict(AdventureObject& object, engine::Vector3 previous, engine::Vector3 next);

    // --- building ---------------------------------------------------------------------------------------------
    // The map build: every entry of the map's "objects" (paced over frames),
    // then the clouds. Completes at once without a manager or "objects".
    static engine::Task<> GenerateObjects(engine::JSONNode map, engine::JSONNode saveMap);
    // The scene object of one entry, or null (refused type, or one more
    // position of an existing character).
    engine::GameObject* InitializeObjectByTemplate(const AdventureObjectTemplate& objectTemplate,
                                                   const std::string& templateId, engine::Vector3 position,
                                                   const engine::JSONNode& entry);
    // Names, initialises, applies the saved delta, sets the first visibility
    // and registers the object.
    void SetDataToObject(engine::GameObject& sceneObject, AdventureObject* object, const engine::JSONNode& entry,
                         const AdventureObjectTemplate& objectTemplate, const std::string& id,
                         engine::Vector3 position, bool flip, const std::map<std::string, engine::JSONNode>& deltas,
                         std::vector<engine::Ref<AdventureObject>>* triggerList);
    // Places one deferred entry; true when an object was placed. Refuses an
    // id that stands, was cleared this visit or is removed in the save.
    bool PlaceObjectByJson(const engine::JSONNode& entry);

    // --- registration and relays ---------------------------------------------------------------------------
    void AddHooks(AdventureObject& object);
    void AddTemplate(AdventureObject& object);
    void AddById(AdventureObject& object);
    void AddBySubtile(AdventureObject& object);

    void AnyObjectCleared(AdventureObject& object);
    void AnyObjectStateChangeStart(AdventureObject& object);
    void AnyObjectStateChanged(AdventureObject& object);
    void AnyObjectLastState(AdventureObject& object);
    void AnyObjectEnergyChanged(AdventureObject& object);
    void AnyObjectRebuild(AdventureObject& object);
    // Above 0.01 s: started now and completed after the delay; else immediate.
    void AnyObjectFireEvent(const AdventureObjectEvent& e, float delay);

    engine::Event<AdventureObject&> OnObjectCleared;
    engine::Event<AdventureObject&> OnObjectStateChangeStart;
    engine::Event<AdventureObject&> OnObjectStateChanged;
    engine::Event<AdventureObject&> OnObjectLastState;
    engine::Event<AdventureObject&> OnObjectEnergyChanged;
    engine::Event<AdventureObject&> OnObjectRebuild;
    engine::Event<const AdventureObjectEvent&> OnObjectFiredEvent;
    engine::Event<const AdventureObjectEvent&> OnObjectChangeStateFiredEvent;
    engine::Event<const AdventureObjectEvent&> OnObjectChangeCompleteFiredEvent;
    engine::Event<const AdventureProductionRecipe&> OnObjectProducedRecipe;
    engine::Event<const AdventureProductionRecipe&> OnObjectCollectedRecipe;

    // --- entry points for scripts ------------------------------------------------------------------------------
    void FireEvent(const std::string& actionName, const std::string& targetName, int amount);
    // A finished step's event replayed at load: the objects whose counts the
    // save restored hold it already and pass it over (IsHeldBySave); the
    // trigger actions, armed anew each visit, count it.
    void FireEventOnStart(const std::string& actionName, const std::string& targetName, int amount);
    bool IsHeldBySave(const AdventureObject& object) const {
        return replayingOnStart && progressRestoredIDs.count(object.Id) > 0;
    }
    void ChangeStateObjectByScenarioOnStart(const std::string& actionName, const std::string& id);
    engine::Routine ChangeStateObjectCoroutine(std::string actionName, std::string id);

    // --- reward flights ----------------------------------------------------------------------------------------
    // A gain shown as icons flying from the world position to the item's HUD
    // counter. Up to the item's slicing count one icon flies per unit, above
    // it one icon carries the whole amount. Only the first icon gets the
    // callback; order ranks the icons (a caller starting several gains
    // passes the running total of the answers). Each answers the icons
    // started (the amount unchanged when it is 0 or less for the plain rule).
    using MovingParams = AdventureMovingObjectBehaviour::Params;
    static int TweenRewardInventory(const std::string& itemId, int amount, engine::Vector3 position, bool isInstant,
                                    std::function<void()> callback, int order);
    static int TweenRewardInventory(const AdventureObjectItem& item, engine::Vector3 position, bool isInstant,
                                    std::function<void()> callback, int order);
    // The state's icon rule: the plain rule, or icons of rewardCountPerIcon units.
    static int TweenRewardInventoryByState(const AdventureObjectItem& item, const AdventureObjectState& state,
                                           engine::Vector3 position, bool isInstant, std::function<void()> callback,
                                           int order);
    // The same over the interface layer, from the position's screen point.
    static int TweenUIRewardInventory(const std::string& itemId, int amount, engine::Vector3 position,
                                      bool isInstant, std::function<void()> callback, int order);
    static int TweenUIRewardInventory(const AdventureObjectItem& item, engine::Vector3 position, bool isInstant,
                                      std::function<void()> callback, int order);
    static int TweenUIRewardInventoryByState(const AdventureObjectItem& item, const AdventureObjectState& state,
                                             engine::Vector3 position, bool isInstant,
                                             std::function<void()> callback, int order);
    // The units per icon of an item id under the plain rule; the settings
    // are held within these bounds.
    static int SliceCount(const std::string& itemId);
    static constexpr int kSliceCountMin = 1;
    static constexpr int kSliceCountMax = 100;
    // The start routines of one icon: at most "drop_icons_by_frame" icons of
    // a kind are made in one frame, the others wait their turn (their units
    // held in blockedItems meanwhile).
    engine::Routine DelayedInstanteMoving(MovingParams params);
    engine::Routine DelayedInstateMovingUIBase(MovingParams params);
    // Which flight an icon takes: dropped on the map, or over the interface.
    enum class FlightKind { Map, UI };
    // Makes one icon now: a dropped resource among temp_objects, or an
    // interface icon in the moving-icons container.
    AdventureMovingObjectBehaviour* InstateMoving(MovingParams params);
    AdventureMovingUIAnimatedItem* InstateMovingUIBase(MovingParams params);
    // The dropped-resource icon's blueprint; unset: the built-in icon.
    std::shared_ptr<const engine::ObjectTemplate> movingObjectPrefab;
    // Where interface icons fly from; unset: the UI manager's canvas.
    engine::Ref<engine::GameObject> movingUIContainer;
    // "drop_icons_by_frame", at least 1.
    static int DropIconsByFrame();

    // --- guidance ------------------------------------------------------------------------------------------------
    // Finds the nearest suitable object yielding the material, points the
    // arrow at it (or at the bubble or indicator it shows) and glides the
    // camera there 0.15 s later. The area id and isCameraPosition play no part.
    void MoveCameraAndShowArrow(const std::string& material, const std::string& eventType, engine::Vector3 origin,
                                const std::string& currentAreaId, bool ignoreVisible, bool isCameraPosition);
    void MoveCameraAndShowArrow(const std::string& material, const std::string& eventType, bool ignoreVisible);
    void MoveCameraAndShowArrow(const std::string& material, bool ignoreVisible);
    void MoveCameraAndShowArrow(const std::string& material, engine::Vector3 origin, const std::string& currentAreaId,
                                bool ignoreVisible, bool isCameraPosition);
    // Keeps the objects that serve the event type (see the body).
    static void RemoveNotEvented(ObjectList& list, const std::string& eventType);
    // The choice among the list for the origin; null for none.
    static AdventureObject* GetClosestObject(const ObjectList& list, engine::Vector3 origin);
    // Glides the camera to one object 0.3 s later; the callback runs on arrival.
    void MoveCamera(AdventureObject* object, std::function<void()> callback);
    // Points the arrow at one object as the guidance does, camera untouched.
    void ShowArrow(AdventureObject* object, bool isVisibleObject);
    // A scripted step's camera move to an object id or a template id.
    engine::Routine MoveCameraToObjectCoroutine(std::string id);
    // Types whose objects in their last state have nothing left to give.
    static bool IsSkippedInLastState(Type type);

    // --- input ---------------------------------------------------------------------------------------------------
    void OnClickedOnObject(AdventureObject* object);
    void OnHoldOnObject(AdventureObject* object);
    void OnClickedOnGround(engine::Vector3 point);

    // --- the scene's set-up ---------------------------------------------------------------------------------------
    // The blueprint of each object type; an unset one is the built-in object
    // of that kind (its component and a sprite renderer).
    std::array<std::shared_ptr<const engine::ObjectTemplate>, kTypeCount> prefabs{};
    // The skeletal child of objects shown by a skeletal animation, and the
    // swaying mesh of tree objects ("SG_Tree"); without one, objects show
    // their sprites.
    std::shared_ptr<const engine::ObjectTemplate> m_PrefabSpineObject;
    std::shared_ptr<const engine::ObjectTemplate> prefabTreeShader;
    // One cloud: a picture over the island that takes no taps. Unset, the
    // built-in cloud on the sky's layer; without a parent of their own the
    // clouds go under the manager; without an atlas the names are looked up
    // in the island's atlases.
    std::shared_ptr<const engine::ObjectTemplate> cloudPrefab;
    engine::Ref<engine::GameObject> cloudsOrigin;
    std::shared_ptr<const engine::SpriteAtlas> cloudsAtlas;
    engine::Ref<engine::GameObject> temp_objects;
    std::shared_ptr<const engine::ObjectTemplate> removeEffectPrefab;
    std::shared_ptr<const engine::ObjectTemplate> rebuildEffectPrefab;
    std::shared_ptr<const engine::ObjectTemplate> waterPutOutEffectPrefab;
    std::shared_ptr<const engine::ObjectTemplate> waterClickEffectPrefab;
    float rebuildAnimationTime = 3.f;
    float actionDelayAfterRebuildAnimation = 2.f;
    float waterClicklifetime = 1.f;
    float waterClickTimeout = 0.3f;
    float waterClickTimeoutTimer = 0.f;

    // --- class-level state ----------------------------------------------------------------------------------------
    // Reads "map_settings" of the adventure list, then the hidden-object configuration.
    static void InitStaticParams(const engine::JSONNode& adventureList);
    static void InitHiddenMapObjectsConfig();
    // Whether the device's memory in MB reaches the tree-shader threshold.
    static bool CanUseTreeShaderWith(int memoryMB);
    static void ResetStaticParams();

private:
    struct State {
        engine::SceneSingleton<AdventureMapObjectsManager> singleton;
        int sliceIconByCountCoins = 10;
        int sliceIconByCountXp = 10;
        int sliceIconByCountEnergy = 10;
        int sliceIconByCountOther = 20;
        int activeInstanceUIElmInFrame = 0;
        int activeInstancesInFrame = 0;
        // The frame the two counters above count in.
        std::int64_t flightCountersFrame = -1;
        // A "drop_icons_by_frame" below 1 was reported.
        bool dropIconsByFrameWarned = false;
        std::map<std::string, int> blockedItems;
        std::vector<std::string> hiddenMapObjectTemplateIDList;
        int treeShaderDeviceMemoryMinSize = 1200;
        bool canUseTreeShader = true;
    };
    static State state;

public:
    static inline int& slice_icon_by_count_coins = state.sliceIconByCountCoins;
    static inline int& slice_icon_by_count_xp = state.sliceIconByCountXp;
    static inline int& slice_icon_by_count_energy = state.sliceIconByCountEnergy;
    static inline int& slice_icon_by_count_other = state.sliceIconByCountOther;
    static inline int& activeInstanceUIElmInFrame = state.activeInstanceUIElmInFrame;
    static inline int& activeInstancesInFrame = state.activeInstancesInFrame;
    // Units of each item whose icons wait to start; the energy bar counts
    // "energy" here as still arriving.
    static inline std::map<std::string, int>& blockedItems = state.blockedItems;
    static inline std::vector<std::string>& hiddenMapObjectTemplateIDList = state.hiddenMapObjectTemplateIDList;
    static inline int& treeShaderDeviceMemoryMinSize = state.treeShaderDeviceMemoryMinSize;
    static inline bool& canUseTreeShader = state.canUseTreeShader;

protected:
    // Makes the container of short-lived effects when the scene set none.
    void Awake() override;
    // Adds the handlers of the input's object and ground taps (once).
    void OnEnable() override;
    void Update() override;

private:
    // Counts one more icon of a kind in this frame; the count.
    static int CountFlightInFrame(int& counter);
    // The start routine of either kind of icon: its counter and its maker.
    engine::Routine DelayedStart(FlightKind kind, MovingParams params);
    // Where the guidance points and glides for a chosen object; false when
    // the object is gone.
    void Guide(AdventureObject& object, std::string material, bool moveCamera);
    engine::Routine DelayedGlide(engine::Vector3 target, float delay, std::function<void()> callback);
    // The map build's body, run on the manager.
    engine::Task<> GenerateObjectsRoutine(engine::JSONNode map, engine::JSONNode saveMap);
    // Makes the indexes anew and the type containers under the manager.
    void ResetIndexes();
    void BuildEntry(const engine::JSONNode& entry, const std::map<std::string, engine::JSONNode>& deltas,
                    std::vector<engine::Ref<AdventureObject>>& triggerList);
    void ApplyDelta(AdventureObject& object, const engine::JSONNode& delta);
    void PlaceClouds(const engine::JSONNode& clouds);
    engine::Routine UnlockMapAreaObjectsRoutine(std::shared_ptr<MapArea> area, bool fromStart);
    // The fog cells on the sub-tiles refresh their objects, and the sectors
    // with a cell there their dependencies.
    static void RefreshFogAt(const std::vector<engine::Vector3>& subtiles);
    engine::GameObject* CreateFromBlueprint(Type type, engine::Vector3 position);
    std::vector<engine::Subscription> inputHandlers;
};
inline AdventureMapObjectsManager::State AdventureMapObjectsManager::state;

}  // namespace Adventures
