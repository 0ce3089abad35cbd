#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/RoutineHandle.h"
#include "engine/core/Task.h"
#include "engine/data/JSONNode.h"
#include "src/adventure/competition/AdventureCompetitionEventManager.h"
#include "src/adventure/story/AdventureCollections.h"
#include "src/adventure/story/AdventureInventory.h"
#include "src/adventure/map/AdventureTileManager.h"
#include "src/adventure/story/FlagParams.h"
#include "src/adventure/travel/AdventureStartData.h"
#include "src/adventure/travel/AdventureType.h"
#include "src/core/Item.h"
#include "src/core/MainManager.h"
#include "src/features/tutorial/TutorialImageInDesc.h"
#include "src/services/MainManagerAssets.h"

class HudUIBehaviour;

namespace Adventures {

class AdventureMainManager;

// One island of the list (AdventureMainManager::AdventureInfo). Shared by
// reference: the dictionary owns it, the lists and the windows point at it.
class AdventureInfo {
public:
    std::string id;
    std::vector<MainManager::BundlePtr> bundleList;
    int level = 0;
    AdventureType adventureType = AdventureType::Default;
    std::string groupName;
    // 1-based place in the campaign or the timed list; 0 for competition islands.
    int indexInList = 0;
    bool isUnderConstruction = false;
    // A timed adventure's window in server seconds; 0 before it started.
    std::int32_t ts_start = 0;
    std::int32_t ts_end = 0;
    // A timed adventure's length ("period").
    std::int32_t eventTime = 0;
    std::optional<MainManager::Item> rewardItem;
    std::shared_ptr<AdventureCompetitionEventManager::EventData> eventData;
    std::int32_t firstShown = 0;
    std::int32_t lastAnnounceShown = 0;
    bool needAnimateButton = false;
    bool hasProgress = false;
    bool completed = false;
    std::int32_t completedTimestamp = 0;
    std::map<std::string, AdventureInventory::InventoryItem> inventoryItems;
    bool isInventoryInited = false;
    // The timed configuration came without the backpack: it stays unknown.
    bool isInventoryReadFailed = false;
    bool isRewardCollected = false;

    AdventureInfo() = default;
    AdventureInfo(std::string id, bool isUnderConstruction, std::vector<MainManager::BundlePtr> bundleList,
                  AdventureType type);

    bool IsLimited() const { return adventureType == AdventureType::TimeLimited; }

    // --- the list (built on the farm) --------------------------------------------------
    // Builds the campaign and the timed lists from the two metas'
    // "adventures" (server_event may be none), the built-in list and the
    // bundle list, then loads the backpacks of the next campaign island and
    // of the timed adventure on offer.
    static engine::Routine InitParams(engine::JSONNode server, engine::JSONNode server_event, engine::JSONNode local,
                                      engine::JSONNode bundles);
    // The backpacks and repair lists of the two island configurations (either may be none).
    static void InitializeConfig(const engine::JSONNode& node, const engine::JSONNode& nodeEvent);
    // An island configuration's "data": its island's backpack and the repair
    // list from the saved progress.
    static void LoadConfigProgress(const engine::JSONNode& data);
    // Campaign islands completed or with a completion time.
    static int CompletedAdventureCount();
    // The backpack of the island with that id; null for an empty or unknown id.
    static std::map<std::string, AdventureInventory::InventoryItem>* GetInventory(const std::string& id);
    bool NeedShowReward() const { return rewardItem.has_value() && !isRewardCollected; }

    // --- timed adventures -------------------------------------------------------------------
    // Fills a timed entry from its timed-meta element and the player's start record.
    void UpdateEventInfo(const engine::JSONNode& json);
    // Opens the player's window at time and writes the start record.
    void SetStartTime(std::int32_t time);
    // The player's start record of this adventure, or null.
    AdventureStartData* GetStartData() const;
    void SetShown(bool isFromGameStart);
    void SetHasProgress();
    bool StillActive() const;
    // Its backpack holds at least one unit of something.
    bool HasItemsLeft() const;
    bool IsWaitData() const;
    // Fetches the timed configuration and loads the backpack from its progress.
    engine::Routine LoadInventory();

    // The last completed campaign index the pick map showed; -1 after a reset.
    static int& lastCompletedIndex;
};

// The adventure mode's keeper. Its class-level state (the island list, the
// cached metas, the timed adventure on offer, the "adventure" settings) is
// built on the farm and lives across scene switches; the farm HUD, the pick
// window, the save and the adventure scene all read it. In the adventure scene
// one instance is the scene component that travels and brings an island up
// (the scene-object fields below); on the farm there is none.
class AdventureMainManager : public engine::Component {
public:
    using AdventureInfo = Adventures::AdventureInfo;
    using AdventureInfoPtr = std::shared_ptr<AdventureInfo>;
    // The start of a timed adventure as the player's record keeps it.
    using AdventureStartData = Adventures::AdventureStartData;

    // The travel target that means the farm.
    static constexpr const char* HOME_ID = "home";
    // Timed adventures have this in their ids.
    static constexpr const char* LIMITED_ID_PART = "limited_";

    // The rewarded-video grants of energy and bombs ("adventure"."ad_params").
    class AdInfo {
    public:
        float energyVideoInterval = 21600.0f;
        int energyCount = 100;
        float bombVideoInterval = 32400.0f;
        int bombCount = 1;
        // Nothing without the node; each value keeps its own when its key is missing.
        void InitializeConfig(const engine::JSONNode& json);
    };

private:
    // The class-level state, as a fresh process has it; ResetStaticParams replaces it whole.
    struct State {
        // --- the list ---
        std::vector<AdventureInfoPtr> adventureInfos;
        std::vector<AdventureInfoPtr> adventureEventInfos;
        std::map<std::string, AdventureInfoPtr, std::less<>> adventureInfoDict;
        engine::JSONNode cachedMetaData;
        engine::JSONNode cachedEventMetaData;
        engine::JSONNode cachedPickListData;
        engine::JSONNode cachedBundlesListData;
        AdventureInfoPtr lastAdventureInfo;
        AdventureInfoPtr lastAdventureEventInfo;
        AdventureInfoPtr lastAdventureCompetitionInfo;
        bool isListLoaded = false;
        // Left by a farm window to run once after the next list load.
        std::function<void()> OnLoadParams;
        std::int32_t MAX_TIMESTAMP_DIFF = 86400;
        float ADVENTURE_BTN_ANIM_INTERVAL = 1.0f;
        int ADVENTURE_BTN_ANIM_REPEAT_COUNT = 5;
        std::map<std::string, std::shared_ptr<TutorialImageInDesc>> tutorialStepsConfig;
        std::shared_ptr<AdventureCollections> adventureCollections;
        // Flag id -> its logo on the flag cloth; null until the collections'
        // configuration has loaded.
        std::shared_ptr<const std::map<std::string, FlagParams>> flagParams;
        int lastCompletedIndex = -1;

        // --- settings and timed adventures ---
        int availableLevelFromSettings = 1000;
        int dropIconsCountByFrame = 3;
        std::vector<int> eventAvailableLevelList;
        bool needAnimateHUDButton = false;
        float animateHUDButtonPeriod = 8.0f;
        bool needUpdateEventAfterComplete = true;
        std::int32_t showAnnounceInterval = 86400;
        std::int32_t showAnnouncePeriod = 259200;
        AdventureInfoPtr currentAdventureEventInfo;
        AdInfo adInfo;

        // --- the adventure scene ---
        bool isInitialized = false;
        // Why the last start-up could not go on, for the farm to say; empty when it went on.
        std::string startupFailureText;

        // --- the metas' requests (shared by the farm's list load and the start-up) ---
        engine::JSONNode jsonAdventureMeta;
        bool jsonAdventureMetaLoaded = false;
        engine::JSONNode jsonAdventureEventMeta;
        bool jsonAdventureEventMetaLoaded = false;

        // Replaced with the state: a load started before a cold start finds
        // its own gone and keeps out of the new state.
        std::shared_ptr<const bool> generation = std::make_shared<const bool>(true);
        engine::Subscription sceneChanged;
        // Reads null once its scene is gone, also when the scene went whole.
        engine::Ref<AdventureMainManager> m_Singleton;
    };
    static State state;
    friend class Adventures::AdventureInfo;

public:
    // --- class-level names other parts read ---------------------------------------------------
    static inline std::vector<AdventureInfoPtr>& adventureInfos = state.adventureInfos;
    static inline std::vector<AdventureInfoPtr>& adventureEventInfos = state.adventureEventInfos;
    static inline std::map<std::string, AdventureInfoPtr, std::less<>>& adventureInfoDict = state.adventureInfoDict;
    // The last adventure meta answer, or a none node before one arrived.
    static inline engine::JSONNode& cachedMetaData = state.cachedMetaData;
    static inline engine::JSONNode& cachedEventMetaData = state.cachedEventMetaData;
    static inline engine::JSONNode& cachedPickListData = state.cachedPickListData;
    static inline engine::JSONNode& cachedBundlesListData = state.cachedBundlesListData;
    static inline AdventureInfoPtr& lastAdventureInfo = state.lastAdventureInfo;
    static inline AdventureInfoPtr& lastAdventureEventInfo = state.lastAdventureEventInfo;
    static inline AdventureInfoPtr& lastAdventureCompetitionInfo = state.lastAdventureCompetitionInfo;
    static inline bool& isListLoaded = state.isListLoaded;
    static inline std::function<void()>& OnLoadParams = state.OnLoadParams;
    static inline std::int32_t& MAX_TIMESTAMP_DIFF = state.MAX_TIMESTAMP_DIFF;
    static inline float& ADVENTURE_BTN_ANIM_INTERVAL = state.ADVENTURE_BTN_ANIM_INTERVAL;
    static inline int& ADVENTURE_BTN_ANIM_REPEAT_COUNT = state.ADVENTURE_BTN_ANIM_REPEAT_COUNT;
    static inline std::map<std::string, std::shared_ptr<TutorialImageInDesc>>& tutorialStepsConfig =
        state.tutorialStepsConfig;
    static inline std::shared_ptr<AdventureCollections>& adventureCollections = state.adventureCollections;
    static inline std::shared_ptr<const std::map<std::string, FlagParams>>& flagParams = state.flagParams;

    static inline int& availableLevelFromSettings = state.availableLevelFromSettings;
    static inline int& dropIconsCountByFrame = state.dropIconsCountByFrame;
    static inline std::vector<int>& eventAvailableLevelList = state.eventAvailableLevelList;
    static inline bool& needAnimateHUDButton = state.needAnimateHUDButton;
    static inline float& animateHUDButtonPeriod = state.animateHUDButtonPeriod;
    static inline bool& needUpdateEventAfterComplete = state.needUpdateEventAfterComplete;
    static inline std::int32_t& showAnnounceInterval = state.showAnnounceInterval;
    static inline std::int32_t& showAnnouncePeriod = state.showAnnouncePeriod;
    static inline AdventureInfoPtr& currentAdventureEventInfo = state.currentAdventureEventInfo;
    static inline AdInfo& adInfo = state.adInfo;
    // False from the start of an island's start-up until its last step.
    static inline bool& isInitialized = state.isInitialized;
    static inline std::string& startupFailureText = state.startupFailureText;

    static inline engine::JSONNode& jsonAdventureMeta = state.jsonAdventureMeta;
    static inline bool& jsonAdventureMetaLoaded = state.jsonAdventureMetaLoaded;
    static inline engine::JSONNode& jsonAdventureEventMeta = state.jsonAdventureEventMeta;
    static inline bool& jsonAdventureEventMetaLoaded = state.jsonAdventureEventMetaLoaded;

    static bool HasCachedMetaData() { return cachedMetaData.IsObject(); }
    static std::weak_ptr<const bool> Generation() { return state.generation; }
    // The island of that id in the list, or null.
    static AdventureInfoPtr FindInfo(std::string_view id);
    static bool IsLimitedId(std::string_view id) { return id.find(LIMITED_ID_PART) != std::string_view::npos; }
    // The bundle records the bundle list names under an island's id ({"list": [...]}); none without.
    static std::vector<MainManager::BundlePtr> BundlesOf(const engine::JSONNode& bundlesList, const std::string& id);

    // --- the list (built on the farm) ---------------------------------------------------------
    // The farm's start calls it once its player data is in: fetches both metas
    // and the competitions, then builds the list (LoadParamsCallback).
    static void LoadParams();
    static engine::Routine LoadParamsRoutine();
    static engine::Routine LoadParamsCallback(engine::JSONNode node, engine::JSONNode nodeEvent);
    // Each clears its answer and flag and asks again; the answer sets them.
    // In the island's scene a refusal answers as none (the start-up then
    // sends the player home); on the farm it is sent again.
    static void LoadAdventureMeta(bool inScene = false);
    static void LoadAdventureEventMeta(bool inScene = false);
    // The bundle list of the asset host, or the built-in one when the host
    // gives none (bounded: see the request).
    static engine::Task<engine::JSONNode> LoadBundlesList();
    // "bundles" of "TextAssets/adventure_params".
    static std::vector<MainManager::BundlePtr> GetGlobalBundles();
    // The player level from which islands open: the first campaign island's
    // once the list has loaded, else the settings' "unlock_level".
    static int AdventureAvailableLevel();
    // 1 when the first uncompleted campaign island is new to the HUD's indicator, else 0.
    static int GetNewAvailableAdventuresCount();
    static void TrySaveLastViewewAdventure(std::optional<std::string> id = std::nullopt);
    // The save check's key from the cached meta's "_tkn" and "_bzn"; empty before a meta.
    static std::string GetKey();
    // The collections (made when there are none) read the meta's
    // "collections", their built-in configuration, then its "collections_progress".
    static void ReadCollections(const engine::JSONNode& meta);
    // The strip of pictures of a tutorial text, or null.
    static std::shared_ptr<TutorialImageInDesc> GetTutorialStepConfig(const std::string& key);
    // Reads "TextAssets/adventure_tutorial": one strip of pictures per text
    // key of its "tutorial_step_config", an existing one read again.
    static void InitTutorialConfig();
    // The flag of that id, or null without a table or an entry.
    static const FlagParams* FindFlag(const std::string& id);
    static bool IsAdventureCompleted(std::string_view adventureId);
    static bool IsAdventureToPlay(std::string_view adventureId);

    // --- settings, resets, timed adventures ---------------------------------------------------
    static void ResetStaticParams();
    // The cold start's reset of the adventure mode.
    static void ResetGlobalParams();
    // At every island start-up too.
    static void ResetParams();
    static void InitStaticParamsFromSettings(const engine::JSONNode& settings);
    static void SelectCurrentEventAdventure();
    static void TrySelectNewCurrentEventAdventure();
    // Shows the farm's message for a trip that could not go on, once.
    static void TellStartupFailure();
    // The timed adventure on offer while it is still active, else null.
    static AdventureInfoPtr GetActiveEvent();
    static void CheckAnnounce();
    static void OnLevelUp(int level);
    static engine::Routine OnLevelUpRoutine(int level);
    // The server clock in whole seconds.
    static std::int32_t Now();

    // --- travel and start-up (the adventure scene) ------------------------------------------
    static AdventureMainManager* Singleton();
    // An adventure scene is loaded (its manager exists).
    static bool IsInScene();

    std::string currentAdventureId;
    AdventureInfoPtr currentAdventureInfo;
    // The "data" node of the island's configuration answer.
    engine::JSONNode currentAdventureConfig;
    bool isLimitedAdventure = false;
    engine::JSONNode jsonAdventureConfig;
    bool jsonAdventureConfigLoaded = false;
    engine::JSONNode jsonAdventureEventConfig;
    bool jsonAdventureEventConfigLoaded = false;
    // The island's map bounds, from its ground.
    AdventureTileManager::AdventureMapBounds MapBounds;
    // Raised with its number as each step of the island's build has run.
    engine::Event<int> onStartupStep;
    // The running expiry timer; at most one per scene.
    engine::RoutineHandle _limitedTimerCheck;

    bool CheckTravel(std::string_view id) const;
    bool TryTravel(std::string_view id);
    engine::Routine StartTravelToAdventure(std::string id);
    static void PrepareLeaveAdventure();
    engine::Routine InitializeAdventure(std::optional<std::string> adventureId = std::nullopt);
    engine::Routine InitializeAdventureStep2(engine::JSONNode node);
    engine::Routine InitializeAdventureStep3(engine::JSONNode node, engine::JSONNode nodeEvent);
    // The farm's metas as the start-up found them (meta, timed meta).
    std::pair<engine::JSONNode, engine::JSONNode> metasBeforeStartup;
    void LoadAdventureConfig(const std::string& adventureId);
    void LoadAdventureEventConfig(const std::string& adventureId);
    void LoadAdventureCompetitionConfig(const std::string& adventureId);
    void GenerateMapBounds(const engine::JSONNode& ground);
    void SaveMapBounds(float x, float y, float cX, float cY);
    static void InitStaticParams();
    void CheckStartTutorialRemoveTree();
    static void ClearCachedBundlesOfCompletedAdventures();
    static engine::Routine ClearCachedBundlesOfCompletedAdventuresRoutine();
    static void InitilizeAfterReturnToMainFromAdventure();
    // Expiry timers of a timed adventure and of a competition island.
    engine::Routine LimitedAdventureTimer(AdventureInfoPtr adventure);
    engine::Routine CompetitionAdventureTimer(AdventureInfoPtr adventure);

protected:
    void Start() override;
    void OnDestroy() override;
};
inline AdventureMainManager::State AdventureMainManager::state;
inline int& AdventureInfo::lastCompletedIndex = AdventureMainManager::state.lastCompletedIndex;

}  // namespace Adventures
