#pragma once

#include <cstdint>
#include <ctime>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/CancellationSource.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Log.h"
#include "engine/core/Ref.h"
#include "engine/core/RoutineHandle.h"
#include "engine/core/Subscription.h"
#include "engine/core/RoutineHandle.h"
#include "engine/data/JSONNode.h"
#include "engine/math/Vector.h"
#include "src/core/MainManagerVocabulary.h"
#include "src/services/MainManagerFormatters.h"
#include "src/services/MainManagerSceneHelpers.h"
#include "src/services/MainManagerSprites.h"
#include "src/farm/map/GrassBehaviour.h"
#include "src/farm/map/UnlockUIBehaviour.h"
#include "src/farm/production/AnimalAge.h"
#include "src/farm/production/ProductBehaviour.h"

// The farm scene's root component and the hub of the client's class-level
// state. Exactly one lives in the farm scene; the class-level fields outlive
// the scene so a return from an adventure re-applies them instead of starting
// cold. Records nested here (Settings, UserInfo, Item, MigrateData, ...) are
// defined in headers of their own.
class PreloaderUIBehaviour;
class BaseMapObjectBehaviour;
class FPSCounterMain;
class IslandContainerBehaviour;
namespace engine {
class AudioSource;
class RectTransform;
}

class MainManager : public engine::Component,
                    public MainManagerVocabulary,
                    public MainManagerFormatters,
                    public MainManagerSceneHelpers,
                    public MainManagerSprites {
public:
    class Settings;
    class UserInfo;
    class MigrateData;

    // Records of the settings, catalogue and item model (each in its own header).
    class INameId;
    class ILvl;
    class IPrice;
    class IProduceTime;
    class Item;
    class Resource;
    class Range;
    class Slots;
    class BaseItem;
    class NeighbourSettings;
    class ComebackReward;
    class BundleLoadParams;
    class BundleLoadCategoryParams;
    class SingleIconInsteadOfAtlasParams;
    class SingleIconInsteadOfAtlasCategoryParams;
    class Config;
    class Info;
    class Data;
    class OutmapUnlocks;
    class MaterialInfo;
    class Land;
    class Size;
    class Upgradable;
    class SpeedupDataMapObjects;
    class SpeedupItemDataMapObjects;
    class OutmapInfo;
    class MineInfo;
    class FishHelper;
    class LoaderScaleConfig;
    class ApplicationQuitParams;

    // How the last farm build ended.
    enum class FarmInitOutcome { Running, TermsAccepted, FirstRun, NewerRelease, MigratingPlayer, BadData };
    // What the cold start reached, for the executable and the tests.
    enum class ColdStartOutcome { Running, FarmInitializing, ChainFinished, UpdateRequired, HostUnreachable };

    // Map objects placed per frame by the map registry; set per device class.
    static constexpr int kDefaultPlacedObjectByFrame = 5;
    // The host list a build without a configured one probes.
    static std::vector<std::string> DefaultServerList();

private:
    // The class-level state, as a fresh process has it. ResetStaticParams
    // replaces it whole; the names below are the ones callers use. Hooks
    // installed by other subsystems are wiring, not state, and stay outside.
    struct State {
        // Everything the catalogue install fills (emptied by ResetCatalogue).
        struct Catalogue {
            std::map<int, GrassBehaviour::Info> lands_info;
            std::map<std::string, engine::JSONNode> storages_info;
            std::map<std::string, engine::JSONNode> hurdles_info;
            std::map<std::string, engine::JSONNode> featureInfos;
            engine::JSONNode storeInfo;
            engine::JSONNode audiosInfo;
            engine::JSONNode achievementsInfo;
            engine::JSONNode hurdlesLocation;
            engine::JSONNode hurdleKinds;
            engine::JSONNode chestsLocation;
            engine::JSONNode fenceGroups;
            engine::JSONNode coopAddRequestCatalogue;
            std::map<std::string, ProductBehaviour::Info> products_info;
            std::map<std::string, ProductBehaviour::Info> products_info_hidden;
            std::vector<std::string> productsOrder;
            std::map<std::string, MaterialInfo> materials_info;
            std::map<std::string, std::string> materials_objects;
            std::map<std::string, UnlockUIBehaviour::Info> outmap_unlocks_info;
            std::map<std::string, std::vector<std::string>> buildings_products;
            std::map<std::string, std::vector<std::string>> buildings_products_hidden;
            std::map<std::string, std::vector<std::string>> consume_products;
            std::map<std::string, std::vector<Item>> currency_instant;
            std::vector<engine::Vector2Int> lands_location;
            std::vector<std::vector<int>> lands_neighbors;
            std::vector<engine::Vector2Int> signs_location;
            std::map<std::string, engine::Vector2Int> m_Sizes;
            std::shared_ptr<SpeedupDataMapObjects> speedupCostConfig;
            engine::JSONNode shadowsConfig;
            bool isCatalogueInstalled = false;
            bool isConfigInstalled = false;
            // The draws' source (SetRandomSource); empty draws from the device.
            std::function<int(int, int)> randomSource;
        };

        // Makes the three records whose types this header only names.
        State();

        std::string VERSION_CODE_URL = "201";
        bool isInitialInitialized = false;
        bool m_Initialized = false;
        bool localization_inited = false;
        bool gpgs_connected = false;
        bool isLoadAfterAdventure = false;
        bool isTravelingToAdventure = false;
        bool isChangeScene = false;
        int lastLevel = 0;
        std::shared_ptr<Settings> settings;
        std::shared_ptr<UserInfo> myUserInfo;
        std::shared_ptr<MigrateData> migrateData;  // a fresh record (State())
        std::shared_ptr<MineInfo> mine_info;
        bool block_curtain_hide = false;
        std::vector<std::string> monthNames;
        std::vector<std::string> dayOfWeekNames;
        Catalogue catalogue;
        int placedObjectByFrameCountInFrame = kDefaultPlacedObjectByFrame;
        FarmInitOutcome farmInitOutcome = FarmInitOutcome::Running;
        float travelBarValue = 0.f;
        std::vector<std::string> builtInServerList = DefaultServerList();
        double hostSelectionTimeoutSeconds = 30.0;
        double localizationRetrySeconds = 1.0;
        double maintenanceRepollSeconds = 10.0;
        std::map<std::string, double> pingTimeDict;
        std::optional<std::tm> startTime;
        bool isShuttingDown = false;
        std::shared_ptr<ApplicationQuitParams> quitParams;              // a fresh record (State())
        std::shared_ptr<LoaderScaleConfig> loaderScaleConfigAdventure;  // the adventure scale (State())
        ColdStartOutcome coldStartOutcome = ColdStartOutcome::Running;
        engine::LogLevel engineLogLevel = engine::LogLevel::None;
        MainManager* m_Singleton = nullptr;
        bool isOnMainScene_ = false;
        // Forgets the cached farm root at the next scene change.
        engine::Subscription sceneChanged;
    };
    static State state;

public:
    // The placeholder for "no item" in item lists.
    static constexpr std::string_view PARSER_EMTY = "-";

    enum class Visiting { None = 0, Coop = 1, Friend = 2, Player = 3 };

    // The client's build number, sent as "version" and compared with the
    // settings' release_version.
    static constexpr int VERSION_CODE = 205;
    // The server code path between the base URL and every server file.
    static inline std::string& VERSION_CODE_URL = state.VERSION_CODE_URL;

    static inline bool& isInitialInitialized = state.isInitialInitialized;
    static inline bool& m_Initialized = state.m_Initialized;
    static inline bool& localization_inited = state.localization_inited;
    static inline bool& gpgs_connected = state.gpgs_connected;
    static inline bool& isLoadAfterAdventure = state.isLoadAfterAdventure;
    static inline bool& isTravelingToAdventure = state.isTravelingToAdventure;
    static inline bool& isChangeScene = state.isChangeScene;
    static inline int& lastLevel = state.lastLevel;

    // Null until a cold start's reset puts a record with the defaults in
    // place; replaced when the game settings arrive.
    static inline std::shared_ptr<Settings>& settings = state.settings;
    static inline std::shared_ptr<UserInfo>& myUserInfo = state.myUserInfo;
    static inline std::shared_ptr<MigrateData>& migrateData = state.migrateData;
    // Kept empty: the mine's own record comes with the outer map.
    static inline std::shared_ptr<MineInfo>& mine_info = state.mine_info;
    // While set, window transitions leave the curtain behind the windows as
    // it is; windows set and clear it around hand-overs.
    static inline bool& block_curtain_hide = state.block_curtain_hide;
    static inline std::vector<std::string>& monthNames = state.monthNames;
    static inline std::vector<std::string>& dayOfWeekNames = state.dayOfWeekNames;

    // The farm scene's MainManager, or null while another scene is active.
    static MainManager* Singleton();
    // Made and torn down where the records this header only names are
    // complete. A scene torn down whole deletes its components without their
    // callbacks.
    MainManager();
    ~MainManager() override;
    static bool IsOnMainScene();
    static void SetIsOnMainScene(bool value);
    static bool isInitialized() { return m_Initialized; }

    // Back to the state of a fresh process (tests and the cold start).
    static void ResetStaticParams();

    // Deferred calls. Start the routine on one of the caller's own components
    // (component.StartRoutine(MainManager::DelayedInvoke(...))) so it ends with
    // that component: a call whose component is gone never runs.
    // After `seconds` of game time (follows the time scale).
    static engine::Routine DelayedInvoke(std::function<void()> action, float seconds);
    // After `frames` frame ends; 0 runs the action while the routine starts.
    static engine::Routine DelayedInvoke(std::function<void()> action, int frames);
    static engine::Routine DelayedInvokeByTime(std::function<void()> action, float seconds);

    // --- installed catalogue (filled once per cold start, see CatalogueInstall.cpp)
    static inline std::map<int, GrassBehaviour::Info>& lands_info = state.catalogue.lands_info;
    // Raw catalogue sections kept for subsystems whose records are not built
    // here; each owner reads its own section.
    static inline std::map<std::string, engine::JSONNode>& storages_info = state.catalogue.storages_info;
    static inline std::map<std::string, engine::JSONNode>& hurdles_info = state.catalogue.hurdles_info;
    static inline std::map<std::string, engine::JSONNode>& featureInfos = state.catalogue.featureInfos;
    static inline engine::JSONNode& storeInfo = state.catalogue.storeInfo;
    static inline engine::JSONNode& audiosInfo = state.catalogue.audiosInfo;
    static inline engine::JSONNode& achievementsInfo = state.catalogue.achievementsInfo;
    static inline engine::JSONNode& hurdlesLocation = state.catalogue.hurdlesLocation;
    static inline engine::JSONNode& hurdleKinds = state.catalogue.hurdleKinds;
    static inline engine::JSONNode& chestsLocation = state.catalogue.chestsLocation;
    static inline engine::JSONNode& fenceGroups = state.catalogue.fenceGroups;
    static inline engine::JSONNode& coopAddRequestCatalogue = state.catalogue.coopAddRequestCatalogue;
    static inline std::map<std::string, ProductBehaviour::Info>& products_info =
        state.catalogue.products_info;
    static inline std::map<std::string, ProductBehaviour::Info>& products_info_hidden =
        state.catalogue.products_info_hidden;
    // Visible and hidden product ids in catalogue order.
    static inline std::vector<std::string>& productsOrder = state.catalogue.productsOrder;
    static inline std::map<std::string, MaterialInfo>& materials_info = state.catalogue.materials_info;
    static inline std::map<std::string, std::string>& materials_objects = state.catalogue.materials_objects;
    static inline std::map<std::string, UnlockUIBehaviour::Info>& outmap_unlocks_info =
        state.catalogue.outmap_unlocks_info;
    static inline std::map<std::string, std::vector<std::string>>& buildings_products =
        state.catalogue.buildings_products;
    static inline std::map<std::string, std::vector<std::string>>& buildings_products_hidden =
        state.catalogue.buildings_products_hidden;
    static inline std::map<std::string, std::vector<std::string>>& consume_products =
        state.catalogue.consume_products;
    static inline std::map<std::string, std::vector<Item>>& currency_instant =
        state.catalogue.currency_instant;
    static inline std::vector<engine::Vector2Int>& lands_location = state.catalogue.lands_location;
    static inline std::vector<std::vector<int>>& lands_neighbors = state.catalogue.lands_neighbors;
    static inline std::vector<engine::Vector2Int>& signs_location = state.catalogue.signs_location;
    static inline std::map<std::string, engine::Vector2Int>& m_Sizes = state.catalogue.m_Sizes;
    static inline std::shared_ptr<SpeedupDataMapObjects>& speedupCostConfig =
        state.catalogue.speedupCostConfig;
    static inline engine::JSONNode& shadowsConfig = state.catalogue.shadowsConfig;
    static inline bool& isCatalogueInstalled = state.catalogue.isCatalogueInstalled;
    static inline bool& isConfigInstalled = state.catalogue.isConfigInstalled;

    // Builds myUserInfo from the first start-up answer that carries
    // "profile" -> "settings" (in list order); `profileLevel` is the player's
    // level from the profile, which decides how a record without settings starts.
    static void InitUserInfoFromProfileSettings(const std::vector<engine::JSONNode>& list, int profileLevel);

    // Empties every catalogue table and the item registry (part of ResetStaticParams).
    static void ResetCatalogue();
    // Installs the catalogue into the tables above (14 steps, in order).
    static void SetInfo(const Info& value);
    // Installs the configuration record (sizes, shadows, speed-up tables).
    static void SetConfig(const Config& value);
    // Adds a "material comes from" entry unless the material has one; the
    // shop catalogue's animal foods feed this when the shop is installed.
    static void AddMaterialObject(const std::string& material_name_id, const std::string& source_name_id);

    // --- name ids -----------------------------------------------------------
    static std::string GetNameType(std::string_view name_id);
    static std::string GetSubNameType(std::string_view name_id);
    static int GetNameIndex(std::string_view name_id);
    static std::string GetNameId(std::string_view name, int id);
    static bool IsNameType(std::string_view name_id, const std::vector<std::string_view>& name_types);
    static bool StringEquals(std::string_view value, const std::vector<std::string_view>& values);
    static bool IsShortNameIdEqual(std::string_view short_name_id, std::string_view name_id);
    static std::string GetTreeNameId(std::string_view fruitNameID);
    static std::string GetAnimalHouseNameId(std::string_view rareAnimalNameID);
    static std::string GetRareAnimalNameId(std::string_view animalHouseNameId);
    static bool IsCurrency(std::string_view name_id);
    static bool IsExtraDropCurrency(std::string_view name_id);
    static bool IsTopPanelItem(std::string_view name_id);
    static bool IsConsumable(std::string_view name_id);
    static bool IsAnyDecoration(std::string_view name_id);
    template <typename T>
    static bool IsNullOrEmpty(const std::vector<T>* array) { return array == nullptr || array->empty(); }

    // --- catalogue queries --------------------------------------------------
    static engine::Vector2Int GetSize(std::string_view name_id);
    static void AddSize(const std::string& name_id, engine::Vector2Int size);
    static engine::Vector2Int RotatedSize(engine::Vector2Int size) { return {size.y, size.x}; }
    static int GetSpeedupCostByTime(std::string_view name_id, int leftTime);
    static std::vector<std::string> GetRecipeListForProduction(const std::string& buildingSname);
    // The same with the type-2 season event's recipe list, when it runs.
    static std::vector<std::string> GetRecipeListForProduction(
        const std::string& buildingSname, const std::optional<std::vector<std::string>>& eventRecipes);
    // Negative, zero or positive as recipe1 goes before, with or after recipe2.
    static int CompareRecipeList(const std::string& recipe1, const std::string& recipe2);
    static std::vector<std::string> GetProductsUnlocked(int lvl);
    static std::optional<UnlockUIBehaviour::Info> OutmapUnlockInfo(const std::string& name_id);
    static std::optional<Item> GetItem(const std::vector<Item>& items, std::string_view name_id);

    // --- random draws ---------------------------------------------------------
    // Index of a weighted draw over percentages, or -1 when nothing is drawn.
    static int Roll(const std::vector<int>& intervals);
    static std::optional<std::string> Roll(const std::vector<Item>& name_id_interval);
    static std::optional<Item> RollItem(const std::vector<Item>& name_id_interval, int count);
    static std::vector<Item> RollItems(const std::vector<Item>& name_id_interval, int repeats, int count);
    static std::vector<Item> GenerateRandomItems(const std::vector<std::string>& name_ids, int item_min, int item_max,
                                                 int count_min, int count_max);
    // Uniform integer in [min, max]; an empty range (max < min) gives min.
    static int RandomRange(int min, int max);
    // Replaces the random source (tests); the default is seeded from the device.
    static void SetRandomSource(std::function<int(int, int)> source);

    // --- display computations -----------------------------------------------
    static int GetCurrencyCount(int sum);
    static std::string GetReadableUID(std::string_view uid);
    static std::string VersionString(int code, bool isLong);
    static std::vector<std::string> StringSplit(std::string_view value, int count);
    // "{name}.{fileFormat}" in the user's desktop folder.
    static std::string GetDesktopText(std::string_view name, std::string_view fileFormat);
    // The effective size of a user-interface rectangle: its size delta plus,
    // on each stretching axis, the parent's effective size.
    static engine::Vector2 GetSize(const engine::RectTransform& rt);

    // Generic operations over records with a name id.
    template <typename T>
    static std::map<std::string, T> ToDictionaryByNameId(const std::vector<T>& array);
    template <typename T>
    static std::vector<std::string> ToNameIds(const std::vector<T>& array) {
        std::vector<std::string> ids;
        ids.reserve(array.size());
        for (const T& record : array) {
            ids.push_back(record.GetNameId());
        }
        return ids;
    }

    // Instance state of the farm scene.
    bool isLoading = false;
    bool isInited = false;
    bool maintenance_mode = false;
    Visiting visiting = Visiting::None;
    std::string visiting_uid;
    // A visited farm, and the own farm after a visit, are placed split by
    // what the camera sees first.
    bool splitPlace = true;
    // The invisible part of a split map placement while it runs.
    engine::RoutineHandle PlaceMapObjectsCoroutine;
    // The visited player's level while another farm is shown.
    int visitingLvl = 0;

    // Game events features subscribe to.
    engine::Event<std::uint64_t> OnRemove;
    // An animal changed age (name id, the new age); may have no listener.
    engine::Event<const std::string&, AnimalAge> OnAnimalGrowed;
    engine::Event<> OnXpChanged;
    engine::Event<int> OnLeveledUp;
    // A visit of another farm started or ended (visiting changed).
    engine::Event<> OnVisitingChanged;
    engine::Event<const std::string&, int> OnInventoryAdded;
    engine::Event<const std::string&, int> OnInventoryTaken;
    engine::Event<std::uint64_t, int, int> OnMoved;
    engine::Event<std::uint64_t, int, int, bool> OnRotated;

    // ===== farm build over frames, adventure travel and return, country check =====
    // (MainManagerFarmInit.cpp, MainManagerTravel.cpp, MainManagerCountry.cpp)
    class MapObjectPlaceByFrameParams;
    class MapObjectPlaceByFrameCategoryParams;
    class UserData;

    // Map objects placed per frame by the map registry; set per device class.
    static inline int& placedObjectByFrameCountInFrame = state.placedObjectByFrameCountInFrame;
    // The trade islands' map id.
    static constexpr int kTradeIslandsMapId = 27;
    static inline FarmInitOutcome& farmInitOutcome = state.farmInitOutcome;

    // Bundle progress shown on the preloader (0..1); follows the real
    // progress at a bounded speed.
    float m_AssetBundleProgressUI = 0.f;
    // The cold-start farm build (started by the loading chain's last answer).
    engine::Routine Initialize();
    // Applies the player state document (profile, inventory, map, quests).
    engine::Routine InitData(engine::JSONNode data);
    // Wiring done once per new farm scene.
    void InitAfterLoadScene();
    // Asks the avatar feature to load its list of avatars.
    static void InitAvatarConfig();
    void OnEndInitialize();
    // Puts the farm into drawing order.
    static void SortAll();
    // The preloader's loading bar and text (nothing without a preloader).
    void SetLoadingBarActive(bool active);
    void SetPreloaderText(const std::string& text);
    // Sets the placing budget from "map_object_place_by_frame_params".
    static void CheckIsChangeMapObjectPlaceByFrame(const engine::JSONNode& node);

    // Travel to an adventure and back.
    static bool CheckTravelAdventure(std::string_view id);
    static bool TryTravelAdventure(std::string_view id);
    engine::Routine StartTravelToAdventure(std::string id);
    void PrepareToVisitAdventure();
    static void UnloadMainSceneBundlesOnVisitAdventure();
    static void UnloadMainSceneBundlesOnRestartGame();
    engine::Routine InitilizeAfterAdventure();
    // The value last put on the travel bar; the bar spans the trip out and back.
    static inline float& travelBarValue = state.travelBarValue;

    // Country check and the migration decision.
    static void PrepareCheckIP();
    static void GetIPData(const engine::JSONNode& answer);
    static bool IsMigratingPlayer();

    // The seven first answers the farm waits for before it opens, as their
    // owners give them now.
    struct FirstAnswers {
        bool socialDataInited = false;
        bool orderBoardDataSet = false;
        bool coopHouseUnlocked = false;
        bool coopHouseInfoInited = false;
        bool coopEventDataInited = false;
        bool coopChatMessagesGot = false;
        bool shipOrdersUnlocked = false;
        bool shipOrdersDataInited = false;
        bool treasureInited = false;
        bool dirigibleUnlocked = false;
        bool dirigibleDataInited = false;
        static FirstAnswers Read();
    };
    static bool FirstAnswersArrived(const FirstAnswers& answers, bool coopMember, bool islandsUnlocked);
    // The farm's level-up handlers, held for the scene's life.
    std::vector<engine::Subscription> farmLevelUpSubscriptions;
    void SubscribeLevelUpLoads();

    // Called by ResetStaticParams for the state above.
    static void ResetFarmBuildStaticParams();
    // ===== end of farm build block =====

    // ===== Cold start, host selection, loading chain, settings intake,
    // loading progress, reset/restart/quit (MainManagerColdStart.cpp,
    // MainManagerHostSelection.cpp, MainManagerLoadingChain.cpp,
    // MainManagerSettingsIntake.cpp, MainManagerReset.cpp) =====
    enum class LoaderScaleType {
        DATA_LOADING = 0,
        ASSET_BUNDLE_LOADING = 1,
        DATA_PARSING = 2,
        MAP_INIT = 3,
        WINDOW_INIT = 4,
        LAST_STEPS = 5
    };
    // Base URLs of the game host built into the client. Loopback/reserved
    // names only; the executable and tests replace them (SetBuiltInServerList).
    static const std::vector<std::string>& BuiltInServerList();
    static void SetBuiltInServerList(std::vector<std::string> list);
    // A candidate base URL is usable when it is https, or plain http to a
    // loopback host (127.0.0.0/8, localhost, [::1]); the player id and hash
    // never travel in the clear to anybody else.
    static bool IsUsableServerUrl(std::string_view url);
    // Seconds the probe pass waits for every candidate before it gives up and
    // takes the error road (the probes themselves carry no time-out).
    static inline double& hostSelectionTimeoutSeconds = state.hostSelectionTimeoutSeconds;
    // Pause between two localisation requests when the answer is unusable.
    static inline double& localizationRetrySeconds = state.localizationRetrySeconds;
    // Pause of the maintenance loop between two settings re-polls.
    static inline double& maintenanceRepollSeconds = state.maintenanceRepollSeconds;

    static inline std::map<std::string, double>& pingTimeDict = state.pingTimeDict;
    static inline std::optional<std::tm>& startTime = state.startTime;
    static inline bool& isShuttingDown = state.isShuttingDown;
    static inline std::shared_ptr<ApplicationQuitParams>& quitParams = state.quitParams;
    static inline std::shared_ptr<LoaderScaleConfig>& loaderScaleConfigAdventure =
        state.loaderScaleConfigAdventure;

    static inline ColdStartOutcome& coldStartOutcome = state.coldStartOutcome;

    // Host selection.
    std::vector<std::string> serverDomainList = BuiltInServerList();
    std::string selectedDomainName;
    int serverDomainWithErrors = 0;
    int checkPingFailedCount = 0;
    engine::RoutineHandle watchRoutine;
    engine::Routine WaitGetServerDomain();
    void InitServerListFromPrefs();
    static void SaveServerListToPrefs(const engine::JSONNode& node);
    engine::Routine StartGetServerFromList();
    engine::Routine CheckConnectionWhenWaitResponse();
    engine::Routine AfterGetServerDomain();
    // The install referrer once the referrer feature knows it; none while
    // it does not (or when the feature is not in the client).
    static std::optional<engine::JSONNode> InstallReferrer();
    static constexpr double kInstallReferrerWaitSeconds = 10.0;

    // Cold start.
    void ColdStart();

    // Loading chain: the answers kept until the farm build consumes them.
    engine::JSONNode m_JSONNodeConfig, m_JSONNodeBundleData, m_JSONNodeBundleDictData, m_JSONNodeData,
        m_JSONNodeInfo, m_JSONNodeInventory, m_JSONNodeQuests, m_JSONNodeAchievements, m_JSONNodeFishing,
        m_JSONNodeStorybook, m_JSONNodeSeasonEvent, m_JSONNodeChef, m_JSONNodeBalloonSeller, m_JSONNodePostman;
    engine::RoutineHandle initializeRoutine;
    void BeginStart();
    void OnUserChecked(const engine::JSONNode& answer);
    void OnUserRegistered(const engine::JSONNode& answer);
    void UserRegistered();
    void OnServerLocalizationLoaded(const engine::JSONNode& answer);
    void OnServerAssetBundleListLoaded(const engine::JSONNode& answer);
    void OnServerAssetBundleDictionaryLoaded(const engine::JSONNode& answer);
    void OnServerDataLoaded(const engine::JSONNode& answer);
    void InitializeBankAndOffers();
    void OnServerInfoLoaded(const engine::JSONNode& answer);
    void OnServerInventoryLoaded(const engine::JSONNode& answer);
    void OnServerQuestsLoaded(const engine::JSONNode& answer);
    void OnServerAchievementsLoaded(const engine::JSONNode& answer);
    void OnLoadFishing(const engine::JSONNode& answer);
    void OnLoadStorybook(const engine::JSONNode& answer);
    void OnLoadSeasonEvent(const engine::JSONNode& answer);
    void OnLoadChef(const engine::JSONNode& answer);
    void OnLoadBalloonSeller(const engine::JSONNode& answer);
    void OnLoadPostman(const engine::JSONNode& answer);
    int dataLoadingSteps = 0;  // DATA_LOADING steps made by this cold start

    // Settings intake.
    void OnGameSettingsLoaded(const engine::JSONNode& answer);
    engine::Routine SettingsRoutine(engine::JSONNode document);
    engine::Routine RetryWhenOnline(std::function<void()> request, double delaySeconds);
    static void ApplyConfigDocument(const engine::JSONNode& document);
    int settingsRefusals = 0;

    // Loading progress.
    std::shared_ptr<LoaderScaleConfig> loaderScaleConfig;
    engine::Ref<PreloaderUIBehaviour> startUI;
    // Played once at a cold start unless sounds are muted; set in the scene.
    engine::Ref<engine::AudioSource> gameStartSound;
    // The frame-rate meter the no-internet window consults; set in the scene.
    engine::Ref<FPSCounterMain> fpsCounter;
    // The trade islands' visit container; set in the scene, none until the
    // islands come.
    engine::Ref<IslandContainerBehaviour> islandContainer;
    // The log output from the cold start on: off in the product; the
    // command line and the tests choose another level.
    static inline engine::LogLevel& engineLogLevel = state.engineLogLevel;
    float preloaderValue() const;
    void UpdateLoadingProgress(LoaderScaleType stage, float fraction, bool byStep);
    void UpdateLoadingProgress(float value);
    void UpdateLoadingProgressByStep(LoaderScaleType stage);
    void UpdateLoadingProgressByProgress(LoaderScaleType stage, float fraction);
    void UpdateLoadingProgressAdventure(LoaderScaleType stage, float fraction, bool byStep);
    void UpdateLoadingProgressAdventure(float value);
    // A stage fraction of the rebuild after an adventure, shown on the travel bar.
    void TravelStage(LoaderScaleType stage, float fraction);
    float travelProgressValue = 0.f;
    float travelProgressMax = 0.f;

    // Instance ids of the objects that show a rising text now; a second text
    // over one of them is refused until the first has gone.
    std::vector<std::uint64_t> flyings;

    // Reset, restart, quit.
    static void ResetParams();
    static void RestartGame();
    // Ends a visit of another player's farm (visiting).
    static void StopVisiting();
    static void QuitGame();

    // --- visiting another farm (MainManagerVisiting.cpp) ------------------------
    // Starts a visit: `isFriend` picks the travel text and, for a player
    // outside the own co-op, a friend's visit instead of a stranger's. A visit
    // started while another visit or the way home runs replaces it.
    void StartVisitingPlayer(const std::string& uid, bool isFriend);
    // Goes home: the own farm is asked for again and rebuilt.
    void CancellVisitingPlayer();
    // The visit answer arrived: the own farm's bubbles go, the owner level is
    // taken, and the loading routine is released.
    void StartVisitingPlayerHandler(const engine::JSONNode& answer);
    // The virtual neighbour's farm document is kept and its visit sent.
    void StartVisitingVirtualNeighborHandler(const engine::JSONNode& document);
    void CancelVisitingPlayerHandler(const engine::JSONNode& answer);
    bool visitingVirtualNeighbor() const;
    // True while a visit's or the way home's routines still run.
    bool isVisitRunning() const;
    // A visit whose farm has not begun to be placed ends where it stands:
    // the own farm is still the one shown, so the mode, the loading flag, the
    // travel window and the HUD go back to the own farm's. The error window
    // asks this first, so that its reload mends a failed visit request
    // instead of giving up as it does on another player's farm. True when
    // it ended a visit.
    bool AbandonUnplacedVisit();
    // Whose farm is shown goes back to the player's own: no visited uid,
    // name or level.
    void ClearVisitState();
    // Set once a visited farm's objects begin to replace those shown; clear
    // again once the own farm's do.
    bool visitedFarmPlaced = false;
    bool visitingSomebody() const { return visiting != Visiting::None; }
    // The one gate an action on a map object passes on the shown farm:
    // always at home, never on a stranger's farm, without cost when the
    // action spends no energy; otherwise a co-op member's farm spends one
    // unit of visit energy (the last one pays the visit reward) and refuses
    // with a message when none is left, and a friend's farm refuses with a
    // message. The object itself is not consulted.
    static bool TryUse(const BaseMapObjectBehaviour* mapObjectBehaviour, bool ignoreEnergy);
    // The visit reward: entry 0 goes to the holdings, entry 1's count is
    // experience.
    std::vector<Item> visitingRewards;
    // The visited player's name as the visit answer carries it.
    std::string visitingName;
    // The virtual neighbour's farm document while its visit loads.
    std::optional<engine::JSONNode> m_JsonNodeTemp;
    // The answer the running visit or way home waits for.
    std::optional<engine::JSONNode> m_JsonNodeVisitingData;
    // Set while the running visit's or way home's answer can still be
    // dropped: a newer visit, way home or reset cancels it.
    std::unique_ptr<engine::CancellationSource> cancellationTokenVisitingNeighbor;
    engine::RoutineHandle visitingRoutine;
    engine::RoutineHandle cancelVisitingRoutine;
    engine::RoutineHandle cancelVisitingSecondStepRoutine;

private:
    // The farm build's steps, in order (MainManagerFarmInit.cpp).
    bool StartFarmBuild();
    bool ShowBundleProgress(bool returning);
    void FinishBundleWait(bool returning);
    Info ReadConfiguration();
    void InstallCatalogue(const Info& catalogue);
    engine::JSONNode ReadFeatureConfiguration();
    void PrepareProfileRefresh();
    // Ends when every window has started (over frames).
    engine::Routine BuildIslandsAndWindows();
    bool StartUpDataComplete() const;
    engine::Routine ReportBadData();
    static bool FirstAnswersArrivedNow(bool coopMember, bool islandsUnlocked);
    static bool IsCoopMember();
    void Finish();

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    static void LogDuplicateNameId(const std::string& name_id);
    static inline MainManager*& m_Singleton = state.m_Singleton;
    static inline bool& isOnMainScene_ = state.isOnMainScene_;
};

template <typename T>
std::map<std::string, T> MainManager::ToDictionaryByNameId(const std::vector<T>& array) {
    std::map<std::string, T> dictionary;
    for (const T& record : array) {
        const std::string id = record.GetNameId();
        if (!dictionary.try_emplace(id, record).second) {
            LogDuplicateNameId(id);
        }
    }
    return dictionary;
}
