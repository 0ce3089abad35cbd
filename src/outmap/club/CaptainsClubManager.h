#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/data/JSONNode.h"
#include "engine/math/Vector.h"

namespace engine {
class GameObject;
}  // namespace engine
class BaseMapObjectBehaviour;

// The captains club (outer map): decorations bought with co-op points, in a
// fixed order. Prices and order come from the game settings and the co-op
// event's answer ("conf"."captainsclub"), the decorations' templates, map
// places and the help pages from the text asset "TextAssets/captains_club_config",
// the points and bought flags from every profile's "coop". The wallet counts,
// takes and adds the item "captain_point" on `pointsCount`.
//
// The state is class-wide (it outlives scene reloads); the farm scene's
// component is what Singleton finds.
class CaptainsClubManager : public engine::Component {
public:
    static constexpr const char* NAME_ID_CAPTAINS_POINT = "captain_point";
    static constexpr const char* PARAMETER_NAME_CAPTAINS_POINT = "wheels";
    static constexpr const char* kBundle = "captains_club";
    static constexpr const char* kConfigAsset = "TextAssets/captains_club_config";

    class Item;
    class CaptainsClubMapObjectData;
    class HelpChapterInfo;
    using ItemPtr = std::shared_ptr<Item>;

    // The farm scene's component, or null; a new scene finds its own.
    static CaptainsClubManager* Singleton();

    // Prices and order from the game settings' "outmap_captains_club"."objects".
    static void InitConfigFromSettings(const engine::JSONNode& settings);
    // Prices and order from a "Regatta/get" answer's "conf"."captainsclub",
    // then its profile.
    static void InitConfigFromServer(const engine::JSONNode& jsonNode);
    // The text asset: items' templates and places, the building's place, help.
    static void InitConfigFromBundle();
    // The text asset's place and turn given to the club building, once both
    // are there: the asset is read before the map places its buildings.
    static void PlaceBuilding();
    // The answer's "profile", when it has one.
    static void UpdateDataFromProfile(const engine::JSONNode& answer);
    // "coop"."wheels" and "coop"."captainclub" of a profile.
    static void UpdateDataFromJsonProfile(const engine::JSONNode& profile);

    static ItemPtr GetItemAtIndex(int index);
    // Every item before `item` is bought (true for an item not in the list).
    static bool IsPrevCollected(const Item& item);

    // The bought decorations on the map: a profile given (a visit, the way
    // home) shows that player's, none the own farm's bought flags. Runs one
    // at a time: a run asked for while another places waits for it, so a
    // decoration is never placed twice.
    static engine::Routine PlaceItemsOnMap(engine::JSONNode jsonNodeProfile,
                                           engine::Ref<engine::GameObject> objectsContainer);
    // Starts a run on the root object with the map's container of player
    // objects (no profile: the own farm).
    static void PlaceItemsOnMap();
    static void PlaceItemsOnMap(const engine::JSONNode& jsonNodeProfile);
    // After a purchase: places, closes the club window, glides the camera to
    // the decoration and shows it with its effect. Reaches the window and the
    // decoration through references that read null once they are gone.
    static engine::Routine PlaceItemCoroutine(ItemPtr itemData);

    // The avatar locks' questions.
    static bool HasItem(std::string_view itemId);
    static bool IsItemCollected(std::string_view itemId);

    // A template or object name from the configuration, fit to be looked up
    // in a bundle's manifest (no path pieces).
    static bool IsPlainName(std::string_view name);

private:
    // The class-level state, as a fresh process has it; ResetStaticParams replaces it whole.
    struct State {
        int pointsCount = 0;
        bool isInitedDataFromServer = false;
        bool isInitedDataFromBundle = false;
        std::shared_ptr<CaptainsClubMapObjectData> mainMapObjectData;
        std::vector<ItemPtr> itemList;
        std::map<std::string, ItemPtr, std::less<>> itemDict;
        // Per item key: the decoration placed for it (null for none).
        std::optional<std::map<std::string, engine::Ref<BaseMapObjectBehaviour>>> mapObjectsDict;
        std::vector<HelpChapterInfo> chapterList;
        // A run is placing; another waits for it.
        bool placing = false;
        // Placing runs begun and ended (the bench and tests wait for all).
        int placeRunsStarted = 0;
        int placeRunsFinished = 0;
    };
    static State state;

    static void SortItems();
    static void ReadPrices(const engine::JSONNode& objects);

    // One placing run, counted from its start until its routine is gone
    // (finished, stopped, or dropped before it ran).
    class RunTicket {
    public:
        RunTicket();
        RunTicket(RunTicket&& other) noexcept;
        RunTicket(const RunTicket&) = delete;
        RunTicket& operator=(const RunTicket&) = delete;
        RunTicket& operator=(RunTicket&&) = delete;
        ~RunTicket();
        // No reset came since the run began.
        bool Current() const { return generation_ == resetGeneration; }

    private:
        // The state a reset made anew is not told of runs begun before it.
        unsigned generation_ = 0;
        bool live_ = false;
    };
    static engine::Routine PlaceRun(engine::JSONNode jsonNodeProfile,
                                    engine::Ref<engine::GameObject> objectsContainer, RunTicket ticket);
    static inline unsigned resetGeneration = 0;

public:
    static inline int& pointsCount = state.pointsCount;
    static inline bool& isInitedDataFromServer = state.isInitedDataFromServer;
    static inline bool& isInitedDataFromBundle = state.isInitedDataFromBundle;
    static inline std::shared_ptr<CaptainsClubMapObjectData>& mainMapObjectData = state.mainMapObjectData;
    static inline std::vector<ItemPtr>& itemList = state.itemList;
    static inline std::map<std::string, ItemPtr, std::less<>>& itemDict = state.itemDict;
    static inline std::optional<std::map<std::string, engine::Ref<BaseMapObjectBehaviour>>>& mapObjectsDict =
        state.mapObjectsDict;
    static inline std::vector<HelpChapterInfo>& chapterList = state.chapterList;
    // The placed decoration of an item, or null.
    static BaseMapObjectBehaviour* PlacedObject(const std::string& paramSname);
    // No placing run is under way.
    static bool IsPlacingIdle() { return state.placeRunsStarted == state.placeRunsFinished; }

    static void ResetStaticParams();

private:
    static inline engine::Ref<CaptainsClubManager> m_Singleton;
};

class CaptainsClubManager::Item : public std::enable_shared_from_this<CaptainsClubManager::Item> {
public:
    Item(const std::string& field, const engine::JSONNode& jsonNode, bool isDataFromServer);

    void UpdateParamsFromServer(const std::string& field, const engine::JSONNode& jsonNode, bool force);
    void UpdateParamsFromBundle(const std::string& field, const engine::JSONNode& jsonNode, bool force);
    // The profile's "coop" object.
    void UpdateFromProfile(const engine::JSONNode& coop);
    // Bought now: the decoration comes onto the map.
    void OnBuyItem(const engine::JSONNode& jsonNode);
    bool canCollect() const;

    // By sort, then price; equal items compare equal.
    static bool CompareItems(const Item& item1, const Item& item2);

    std::string rewardSname;
    std::string paramSname;
    int pointsToBuy = 0;
    int sortOrder = 0;
    bool isCollected = false;
    bool isInitedDataFromServer = false;
    bool isInitedDataFromBundle = false;
    // "position_in_window", kept for the window's skeletal picture.
    engine::JSONNode spineElementConfig;
    engine::Vector3 positionOnMap{10000.f, 10000.f, 10000.f};
    std::string prefabName;
    std::string objectOnMapName;
    engine::Vector3 placeEffectOffset{0.f, 0.f, 0.f};
    float placeToMapAnimationStartDelay = 1.0f;
};

class CaptainsClubManager::CaptainsClubMapObjectData {
public:
    explicit CaptainsClubMapObjectData(const engine::JSONNode& jsonNode);
    void UpdateParams(const engine::JSONNode& jsonNode);
    // The building's scene object takes the place and the turn.
    void ApplyParamsToMapObject(BaseMapObjectBehaviour* mapObject) const;

    engine::Vector3 positionOnMap{31.f, -7.f, 33.f};
    bool rotated = false;
};

class CaptainsClubManager::HelpChapterInfo {
public:
    HelpChapterInfo() = default;
    explicit HelpChapterInfo(const engine::JSONNode& jsonNode);
    std::string localeTitle;
    std::string localeDesc;
};

inline CaptainsClubManager::State CaptainsClubManager::state;
