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

#include "engine/core/Routine.h"
#include "engine/core/Subscription.h"
#include "engine/core/Task.h"
#include "engine/data/JSONNode.h"
#include "engine/math/Vector.h"
#include "engine/net/HttpForm.h"
#include "src/adventure/competition/AdventureCompetitionEventManager.h"
#include "src/adventure/travel/AdventureType.h"
#include "src/coop/event/CoopEventBehaviour.h"
#include "src/events/competitions/CompetitionData.h"
#include "src/events/season/OutmapSeasonEventType1Behaviour.h"
#include "src/events/season/OutmapSeasonEventType2Behaviour.h"
#include "src/core/Item.h"
#include "src/core/MainManager.h"
#include "src/net/WWWRequestManager.h"

// The one object through which the game asks the game server for anything:
// one method per player action or load. Each builder writes its pairs ("uid"
// first, the command second, then the command's own pairs in a fixed order)
// and hands them with its callback to one of the send variants, which differ
// only in what they ask of the request manager. Answers are applied by the
// callback itself or through the common handler (CallbackBase).
//
// The instance is made on first use and lives for the process; it is not a
// scene component. Main thread only.
class WWWManager {
public:
    using Callback = std::function<void(const engine::JSONNode&)>;
    using Action = std::function<void()>;
    using Values = std::vector<std::string>;
    using Form = std::optional<engine::HttpForm>;
    using Reaction = WWWRequestManager::ReactionToResponse;

    // --- field names ---------------------------------------------------------
    static constexpr const char* FIELD_HASH = "hash";
    static constexpr const char* REQUEST_ID = "request_id";
    static constexpr const char* FIELD_UID = "uid";
    static constexpr const char* FIELD_UHASH = "uhash";
    static constexpr const char* FIELD_URL_PATH = "url_path";
    static constexpr const char* FIELD_IDS = "ids";
    static constexpr const char* FIELD_BUILDING_ID = "building_id";
    static constexpr const char* FIELD_SLOT_ID = "slot_id";
    static constexpr const char* FIELD_SPOT_ID = "spot_id";
    static constexpr const char* FIELD_LURE_ID = "lure_id";
    static constexpr const char* FIELD_SNAME = "sname";
    static constexpr const char* FIELD_X = "x";
    static constexpr const char* FIELD_Y = "y";
    static constexpr const char* FIELD_FRIEND_ID = "friend_id";
    static constexpr const char* FIELD_FRIEND_UID = "friend_uid";
    static constexpr const char* FIELD_OBJECT_IDS = "object_ids";
    static constexpr const char* FIELD_DROP_SNAME = "drop_sname";
    static constexpr const char* FIELD_QUEST_ID = "quest_id";
    static constexpr const char* FIELD_CHECK_REPEAT = "check_repeat";
    static constexpr const char* FIELD_ITEM = "item";
    static constexpr const char* FIELD_COUNT = "count";
    static constexpr const char* FIELD_BONUS = "bonus";
    static constexpr const char* FIELD_ID = "id";
    static constexpr const char* FIELD_OBJECT_TYPE = "object_type";
    static constexpr const char* FIELD_EVENT_ID = "event_id";
    static constexpr const char* FIELD_EVENT_VALUE = "event_value";
    static constexpr const char* FIELD_EVENT = "event";
    static constexpr const char* FIELD_ZONE = "zone";
    static constexpr const char* FIELD_HELP_FLAG = "use_friend_help";
    static constexpr const char* FIELD_HELPER_UID = "friend_id";
    static constexpr const char* FIELD_HELP_KEY = "object_id";
    static constexpr const char* FIELD_ADVENTURE_ID = "adventure_id";
    static constexpr const char* FIELD_GIFT_ID = "gift_id";
    static constexpr const char* FIELD_ACTION = "action";
    static constexpr const char* FIELD_DATA = "data";
    static constexpr const char* FIELD_ENCRIPTION = "enc";
    static constexpr const char* FIELD_LANGUAGE = "language";
    static constexpr const char* FIELD_RESULT = "result";
    static constexpr const char* FIELD_EID = "eid";
    static constexpr const char* FIELD_TASK_ID = "task_id";
    static constexpr const char* VALUE_HELP_FRIEND = "Guest/save_friend_help";
    static constexpr const char* VALUE_OK = "ok";
    static constexpr const char* VALUE_NOT_FOUND = "not_found";
    static constexpr const char* VIRTUAL_NEIGHBOR_UID = "Vov";
    static constexpr const char* KEY_UID = "key_uid";
    static constexpr const char* KEY_UHASH = "key_uhash";

    // The server numbers the heroes from 1: hero n is entry n - 1 here.
    static const std::vector<std::string>& HERO_NAME_ID();
    // Server form -> client form of the name ids whose two forms differ.
    static const std::vector<std::pair<std::string, std::string>>& NAME_ID_SERVER_CLIENT();

    // --- the object ------------------------------------------------------------
    static WWWManager& Singleton();
    // Back to a fresh process: the tables, lists and flags, the inventory
    // wait; the swipe's listener goes with them.
    static void ResetStaticParams();

    // The player id the request manager signs with.
    static const std::string& myUID() { return WWWRequestManager::myUID; }
    static void SetMyUID(std::string uid) { WWWRequestManager::SetMyUID(std::move(uid)); }

    // The postman's running contest and day a collect counts for, with the
    // player's zone (no contest: empty eid, day 0).
    struct PostmanDay {
        std::string eid;
        int day = 0;
        int zone = 0;
        bool operator==(const PostmanDay&) const = default;
    };

private:
    // The user record goes whole with every save, so two saves on their way
    // at once could land in either order and the older overwrite the newer:
    // one is on its way at a time, and of those asked for meanwhile only the
    // newest text waits (it holds every change the others held).
    struct UserRecordSaves {
        bool sending = false;
        std::optional<std::string> waiting;
    };
    // The class-level state, as a fresh process has it; ResetStaticParams
    // replaces it whole. The single instance's fields live here too, so a
    // reset cannot miss one; they stay reachable under their own names.
    struct State {
        bool isWaitInventory = false;
        // Empty or unreadable player-id answers in a row, for the retry rule.
        int unreadablePlayerIdAnswers = 0;
        std::function<int()> drawHt;
        // Unreadable game-settings answers in a row before any settings are in.
        int unreadableSettingsAnswers = 0;

        std::map<std::uint64_t, std::string> map_id_server_id;
        bool isCallbackFromLocal = false;
        int LAST_PRODUCTION_ADD_TO_QUEUE = 0;
        float LAST_PRODUCTION_SPEEDUP_DIFF = 0.f;
        bool m_CollectFieldSpeedUpByLvlUp = false;
        // The postman's contest day a batch's harvests were credited in,
        // noted at its first harvest: the batch tells the server that day
        // even when it is sent after the day has turned.
        PostmanDay m_CollectFieldPostman;
        PostmanDay m_CollectTreePostman;
        std::vector<std::string> m_CollectFieldServerIds;
        std::vector<std::uint64_t> m_CollectFieldMovings;
        bool m_CollectTreeSpeedUpByLvlUp = false;
        std::vector<std::string> m_CollectTreeServerIds;
        std::vector<std::uint64_t> m_CollectTreeMovings;
        std::vector<std::string> m_BuyPlantServerIds;
        std::string m_BuyPlantNameId;

        bool m_IsCoopDataUpdating = false;
        bool m_IsCoopEventDataUpdating = false;
        std::vector<Action> m_CoopRefreshCallbacks;
        std::vector<Action> m_CoopEventRefreshCallbacks;
        // The end of the camera's swipe mode, listened to from each farm scene start.
        engine::Subscription m_SliceSubscription;
        // The saves of the whole user record; made by the first save, held
        // (weakly) by the routine that sends them one after another.
        std::shared_ptr<UserRecordSaves> userRecordSaves;
    };
    static State state;

public:
    // Client map id -> the server's id of the same placed object.
    static inline std::map<std::uint64_t, std::string>& map_id_server_id = state.map_id_server_id;
    // True only while a builder's callback runs with a locally computed answer.
    static inline bool& isCallbackFromLocal = state.isCallbackFromLocal;
    bool IsCoopDataUpdating() const { return m_IsCoopDataUpdating; }
    bool IsCoopEventDataUpdating() const { return m_IsCoopEventDataUpdating; }
    static inline int& LAST_PRODUCTION_ADD_TO_QUEUE = state.LAST_PRODUCTION_ADD_TO_QUEUE;
    static inline float& LAST_PRODUCTION_SPEEDUP_DIFF = state.LAST_PRODUCTION_SPEEDUP_DIFF;

    // Swipe batching state: what one finger stroke collected or planted.
    static inline bool& m_CollectFieldSpeedUpByLvlUp = state.m_CollectFieldSpeedUpByLvlUp;
    static inline std::vector<std::string>& m_CollectFieldServerIds = state.m_CollectFieldServerIds;
    static inline std::vector<std::uint64_t>& m_CollectFieldMovings = state.m_CollectFieldMovings;
    static inline bool& m_CollectTreeSpeedUpByLvlUp = state.m_CollectTreeSpeedUpByLvlUp;
    static inline std::vector<std::string>& m_CollectTreeServerIds = state.m_CollectTreeServerIds;
    static inline std::vector<std::uint64_t>& m_CollectTreeMovings = state.m_CollectTreeMovings;
    static inline PostmanDay& m_CollectFieldPostman = state.m_CollectFieldPostman;
    static inline PostmanDay& m_CollectTreePostman = state.m_CollectTreePostman;
    static inline std::vector<std::string>& m_BuyPlantServerIds = state.m_BuyPlantServerIds;
    static inline std::string& m_BuyPlantNameId = state.m_BuyPlantNameId;

    static inline bool& isWaitInventory = state.isWaitInventory;

    // Each farm scene start: renews the batching lists and listens for the end
    // of the camera's swipe mode.
    void Initialize();
    // The end of a swipe: sends what the stroke gathered (one request per kind).
    void SliceHandler();

    // --- signing ---------------------------------------------------------------
    static std::string Wrap(const Values& values);
    static std::string Wrap(const std::string& url, const Values& values);
    // key -> value, the first occurrence winning; none for an empty list.
    static std::optional<std::map<std::string, std::string>> GetUrlParamsFromValues(const Values& values);
    // Appends the balloon seller competition's pairs while it runs.
    static Values InsertBalloonSellerParams(Values values);

    // --- send variants -----------------------------------------------------------
    // What a send asks of the request manager beyond the callback and the pairs.
    // Every member has an initialiser, so a call names only what it changes.
    struct SendOptions {
        // None: the game API (the request manager's API URL when sent).
        std::optional<std::string> url{};
        Form form{};
        // Neither changes what is sent or how the answer is handled; the
        // builders that pass them keep saying so.
        bool ignoreError = false;
        bool isHandleResponse2 = false;
        // The answer is not fed to the local copy of the player's state.
        bool dontParseByLocalServer = false;
        // Status-false and error answers of the first sending go to it.
        Callback failure{};
        // Runs when a resent copy is answered as already executed, whatever
        // reactToRepeatedTrue says.
        Action repeatTrue{};
        Reaction reactToRepeatedTrue = Reaction::NoReact;
        // Never grouped into a batch when resent.
        bool ignoreBatching = false;
        // Marks the request, its resent copies included, for
        // WWWRequestManager::CountOfActiveResponseByTag.
        std::optional<std::string> tag{};
        // Only reads: goes out at once beside the state changes, which keep
        // their order among themselves. Set by loads alone; when in doubt a
        // builder leaves it clear.
        bool onlyReads = false;
    };

    // Once, with the request manager's default resend limit; not awaited.
    void Coroutine(Callback callback, SendOptions options, Values values);
    void Coroutine(Callback callback, Values values) {
        Coroutine(std::move(callback), {}, std::move(values));
    }
    void CoroutineIgnoreBatching(Callback callback, Values values) {
        Coroutine(std::move(callback), {.ignoreBatching = true}, std::move(values));
    }
    // The callback also runs, with null, when a resent copy was already executed
    // (in place of the options' own `repeatTrue`).
    void CoroutineForRepeatTrue(Callback callback, Values values);
    void CoroutineForRepeatTrue(Callback callback, SendOptions options, Values values);
    // Resent without limit until it succeeds; not awaited.
    void CoroutineReloadable(Callback callback, SendOptions options, Values values);
    void CoroutineReloadable(Callback callback, Values values) {
        CoroutineReloadable(std::move(callback), {}, std::move(values));
    }
    void CoroutineReloadableIgnoreBatching(Callback callback, Values values) {
        CoroutineReloadable(std::move(callback), {.ignoreBatching = true}, std::move(values));
    }
    // Resent until it succeeds; the answer, or null when nothing was sent.
    engine::Task<engine::JSONNode> CoroutineReloadable(Values values);

    // The local answer road of frequent farm actions: the callback gets the
    // local answer two frames later (isCallbackFromLocal set), then the real
    // request follows and its answer goes to CallBackEmptyLocalServer unless
    // ignoreProfile. Without a local handler for the request the callback gets
    // the real answer instead.
    void LocalServerCoroutine(std::string requestName, Callback callback, bool ignoreProfile, Values values);
    // The same with a handler of the server's refusal (status false, error
    // answers), which then stands in for the default re-synchronisation.
    void LocalServerCoroutine(std::string requestName, Callback callback, bool ignoreProfile, Values values,
                              Callback failure);
    void LocalServerCoroutine(std::string requestName, Callback callback, Values values) {
        LocalServerCoroutine(std::move(requestName), std::move(callback), false, std::move(values));
    }
    // Waits until no "inventory"-tagged request is in flight, then reloads the
    // inventory for real. One wait at a time.
    void StartWaitInventoryLocalServer();

    // --- common answer handler -------------------------------------------------
    static void CallbackBase(const engine::JSONNode& answer);
    static void CallBackEmptyLocalServer(const engine::JSONNode& answer, const std::string& requestName);
    // Releases flying drop icons (by object id) that still exist.
    static void CallbackMoving(const std::vector<std::uint64_t>& movings);
    void SyncByCoopEvent(Callback callback, bool hasPlots, bool hasOrderDesk,
                         const std::optional<std::vector<std::uint64_t>>& mapIds);

    // --- ids and coordinates -----------------------------------------------------
    static std::string GetNameId_Client(const std::string& serverId);
    static std::string GetNameId_Server(const std::string& clientId);
    std::uint64_t GetClientMapId(const std::string& serverId) const;
    // The server id of a client map id, or none when the table lacks it or holds an empty id.
    std::optional<std::string> GetServerId(std::uint64_t mapId) const;
    static engine::Vector2Int GetCoordinates_Client(int x, int y, const std::string& nameId, bool r);
    static engine::Vector2Int GetCoordinates_Server(int x, int y, const std::string& nameId, bool r);

    // --- player id, registration, account ---------------------------------------
    // Stored pair: callback at once. Otherwise asks "uid.php" and stores the answer.
    void LoadUID(Action callback, const std::string& gpgs_uid, const std::optional<engine::JSONNode>& installReferer);
    static void SaveUID(const std::string& uid, const std::string& uhash);
    void CheckUser(const std::string& uid, Callback callback);
    void RegisterUser(const std::string& uid, Callback callback, const std::optional<engine::JSONNode>& installReferer);
    static std::string GetMacAddress();
    // values: error code, last URL, then name/value pairs.
    void SaveErrorLog(const std::vector<std::string>& values);
    // A plain transfer outside the request manager, its result ignored.
    void CoroutineLog(const std::string& url, Form form, bool ignoreError);
    void SendUser();
    void SendNotifySettings(const std::string& value);
    void LinkFB(const std::string& fb_uid, Callback callback);
    void LinkGS(const std::string& gs_uid, Callback callback);
    void LinkPN(const std::string& token);
    void ApplyDeepLink(const std::string& deep_link, Callback callback);
    void GetProfile(Callback callback);
    void Collect_UpdateReward(Callback callback);
    void Collect_ComebackReward();
    void Save_RateUsRating(int rating);
    void Save_GPGSConnectState(int state);
    void Save_GPGSConnectLogout();
    // A refusal answers `failure` (the same callback when none is given).
    void Complete_Tutorial(Callback callback, int xp, int coins, Callback failure = {});
    void TutorialAnalyticsSendData(int step);
    void GameAnalyticsSendData(const std::string& adventure_id, const std::string& action, const std::string& value);

    // --- loading chain -----------------------------------------------------------
    void LoadGameSettings(Callback callback);
    void LoadLocalization(Callback callback);
    void LoadAssetBundleList(Callback callback, bool ignoreCache);
    void LoadAssetBundleDictionary(Callback callback, bool ignoreCache);
    void LoadData(Callback callback);
    void LoadInfo(Callback callback);
    void LoadInventory(Callback callback, bool fromSync, bool ignoreProfile);
    void LoadQuests(Callback callback);
    void LoadAchievements(Callback callback);
    void LoadUser(const std::string& uid, Callback callback);
    void LoadTexture(const std::string& url, WWWRequestManager::TransferCallback callback);
    void LoadIcon(const std::string& key, WWWRequestManager::TransferCallback callback);

    // --- feature loads, neighbours, gifts ------------------------------------
    void LoadOrdersBoard(Callback action, bool tutorial, const std::string& seasonEventId);
    void LoadDirigibleOrders(Callback callback);
    void LoadShipOrders(Callback callback);
    void LoadMarket(const std::string& uid, Callback callback, bool isPseudoSocket);
    // A refused list reaches the callback as no answer.
    void LoadNewspaper(Callback callback);
    // A refused list goes to `failed` after the wallet is asked for again.
    void LoadNewspaperByVideo(Callback callback, Action failed = {});
    void LoadLastChatMessages(Callback callback);
    void LoadCoop(Callback callback);
    void LoadNeighbors(const std::vector<std::string>& uids, const std::vector<std::string>& fb_uids,
                       Callback callback);
    void LoadCommunity(Callback callback);
    void LoadMail(Callback callback);
    void LoadDailyBonus(Callback callback);
    void LoadChef(Callback callback);
    void LoadFishingSpots(Callback callback);
    void LoadStorybook(Callback callback);
    void LoadIsland(Callback callback);
    void LoadBalloonSeller(Callback callback, int timeZoneGroup);
    void LoadPostman(Callback callback, int timeZoneGroup);
    void SeasonEvent_Get(Callback callback);
    void FindUser(const std::string& code, Callback callback);
    void SendInvite(const std::string& uid);
    void AcceptInvite(const std::string& uid);
    void DeclineInvite(const std::string& uid);
    void RemoveNeighbor(const std::string& uid);
    void SendGiftToNeighbor(const std::string& uid, std::function<void(const std::string&)> callback);
    // The tag the gift's request to that friend carries, its resent copies
    // too: while the request manager counts one, the answer may still come.
    static std::string GiftSendTag(const std::string& uid) { return "gift_send/" + uid; }
    // `answered` runs on a successful answer, before its profile is read.
    void CollectGiftFromNeighbor(const std::string& uid, const MainManager::Item& item, Action answered = {});
    static std::string GiftTakeTag(const std::string& uid) { return "gift_take/" + uid; }
    void StartOfferPackTimer(const std::string& offerId);
    void Coop_GetData(const std::string& id, Callback callback, bool ignoreCache);
    // Starts the co-op data refresh; a call while one runs starts nothing and
    // has its callback called with the running refresh's.
    void preloadCoopData(const std::string& coopId, Action callback);
    void UpdateDataHandler(const engine::JSONNode& answer);

    // --- buy requests ------------------------------------------------------------
    // What a shop purchase needs of the placed map object.
    struct BuyMapObject {
        std::uint64_t mapId = 0;
        std::string nameId;
        engine::Vector2Int tile;
        bool rotated = false;
        std::string tag;  // "AutoBuilding", "Production", "Decoration", ...
    };
    // Missing materials or pet tokens for rubies.
    void Buy(const std::vector<MainManager::Item>& items);
    // One purchase of Buy(items) by its command (the failure is reported
    // under it): its reactions, with the error window for a purchase the
    // server finds unaffordable.
    void SendMaterialPurchase(const std::string& command, Values values);
    // A shop purchase; a crop sown during a swipe is only gathered.
    void Buy(const std::string& name_id, const std::optional<BuyMapObject>& mapObject,
             const std::vector<std::uint64_t>& movings, bool inventory);
    // A slot of another player's stand. `accepted` runs once when the server
    // sold it (a resent copy answered as already done included); `refused`
    // when it did not, before the holdings re-synchronise.
    void Buy_Newspaper(const std::string& uid, int order_id, bool throughtNewspaperAd, Action accepted = {},
                       Action refused = {});
    void CallbackBuy(const engine::JSONNode& answer, const BuyMapObject& mapObject);
    void CallbackBuy_Plants(const engine::JSONNode& answer);

    // --- swipe batching --------------------------------------------------------
    // A friend's help left on one of the player's objects.
    struct HelpData {
        std::string key;        // sent as "object_id"
        std::string friendUid;  // sent as "friend_id"
    };
    void Collect_Field(std::uint64_t map_id, const std::vector<std::uint64_t>& movings,
                       const std::optional<HelpData>& data, bool speedUpByLvlUp);
    void Collect_Tree(std::uint64_t map_id, const std::vector<std::uint64_t>& movings,
                      const std::optional<HelpData>& data, bool speedUpByLvlUp);
    void CollectFieldHandler(const std::optional<HelpData>& data);
    void CollectTreeHandler(const std::optional<HelpData>& data);
    void SliceHandlerBase(const std::string& url_path_value, std::vector<std::string>& server_ids, Callback callback,
                          const std::string& objectType, const std::optional<HelpData>& data,
                          const std::string& speedUpByLvl, const std::string& seasonEvent,
                          const std::string& postmanEvent, int postmanDay, int postmanZone);
    static bool IsVisiting();

    // --- collect, speed-up and feed ------------------------------------------------
    void Collect_Production(std::uint64_t map_id, int collectSlotIndex, const std::vector<std::uint64_t>& movings);
    // `failed` runs when the server refuses the collection or a resent copy
    // turns out to have been carried out already; a re-synchronisation follows.
    void Collect_AutoBuilding(std::uint64_t map_id, Callback action, Action failed = {});
    // `failed` runs when the server refuses it (or its answer is an error); the
    // holdings re-synchronise after it.
    void Collect_MarketStand(int order_id, Action failed = {});
    void Collect_Parcel(Callback action, bool bought);
    void Collect_Parcel();
    void Collect_DailyBonus();
    void Collect_DailyBonus5Day(Callback callback);
    // `failure` (own farm) hears a refusal of the request: the animal stops
    // waiting for it before the farm is re-synchronised.
    void Collect_Animal(std::uint64_t map_id, Callback action, bool isDrop, bool speedUpByLvlUp,
                        const std::optional<HelpData>& data, Callback failure = {});
    void Exchange_Animal(std::uint64_t map_id, Callback action);
    void Speedup_AgroTreeAnimal(std::uint64_t map_id, const std::string& type, const std::optional<HelpData>& data);
    void Speedup_MapObjectByVideo(std::uint64_t map_id);
    void SpeedUp_Production(std::uint64_t map_id, int slot, int shift, int estimated,
                            const std::optional<std::vector<std::uint64_t>>& movings);
    void SpeedUp_OrdersBoard(int order_id);
    void SpeedUp_MarketStand(Action action, Action failed = {});
    // A refused refresh goes to `failed` and the wallet is asked for again
    // (the rubies were taken on the client first).
    void SpeedUp_Newspaper(Action action, Action failed = {});
    void SpeedUp_Task(Action action, int quest_id, const std::string& task_id);
    void Feed_Animal(std::uint64_t map_id, Callback action, const std::optional<HelpData>& data,
                     Callback failure = {});

    // --- complete, start, upgrade, unlock slots -----------------------------------
    void Complete_Production(std::uint64_t map_id, bool bought);
    void Complete_ProductionByRuby(std::uint64_t map_id);
    void Start_Production(std::uint64_t map_id, const std::string& recipe_name_id, bool bought);
    void Start_OrdersBoard(int order_id, bool bought);
    void Complete_OrdersBoard(int order_id, Callback action);
    void Complete_Achievement(const std::string& name_id);
    void Complete_Chef(int order_id, bool bought, Callback action);
    void UnlockSlots_Production(std::uint64_t map_id, int slot);
    void Upgrade_AnimalHouse(std::uint64_t map_id, int slot);
    void Upgrade_Production(const std::string& sname, const std::string& type);
    void Upgrade_Storage(const std::string& name_id, bool bought);
    void Upgrade_MarketStand(int slot, Action failed = {});

    // --- remove, cancel, visitor, move, mine, market stand --------------------------
    // A slot of the player's market stand.
    struct MarketOrder {
        int order_id = 0;
        MainManager::Item item;
        MainManager::Item price;
        bool hasPromo = false;
    };
    // A friend's help as the help bubble holds it.
    struct HelpBubble {
        std::string server_id;
        std::string key;
        std::string friendUid;
    };
    void Remove_Tree(std::uint64_t map_id, const std::vector<std::uint64_t>& movings,
                     const std::optional<HelpBubble>& data, bool isTutorial);
    void Remove_Hurdle(std::uint64_t map_id, const std::string& name_id, const std::vector<std::uint64_t>& movings);
    void Remove_Grass(std::uint64_t map_id, bool bought);
    void Remove(std::uint64_t map_id, Action callback, const std::optional<std::vector<std::uint64_t>>& movings,
                bool inventory, bool plant);
    void Cancel_OrdersBoard(int order_id, Callback action);
    void Cancel_Visitor(const std::string& name_id, int visitor_id);
    void Deal_Visitor(const std::string& name_id, int visitor_id, bool bought, bool isTutorial);
    void Cancel_Help(const HelpBubble& data);
    void Move(const BuyMapObject& mapObject, bool isRotation, bool isRotated);
    void Start_Mine(const std::string& tool_name_id, Callback action);
    void Speedup_Mine();
    void Place_MarketStand(const MarketOrder& order, Callback callback);
    void Promote_MarketStand(const MarketOrder& order);
    void Remove_MarketStand(int order_id, Action failed = {});
    // For an operation the client already showed: a refusal runs `failed`
    // before the holdings re-synchronise and replace what was shown.
    static SendOptions FailedThenSync(Action failed);

    // --- feature unlocks -----------------------------------------------------------
    void Unlock_Mine(bool bought);
    // The trip can be asked for only once the server has the pier open:
    // `afterUnlocked` runs on the unlock's answer.
    void Unlock_ShipOrders(bool bought, Callback afterUnlocked = {});
    void Unlock_Fishing(bool bought);
    void Unlock_CoopHouse(bool bought);
    void Unlock_IslandAdventure(bool bought);
    void Unlock_Dirigible(bool bought);
    void Unlock_WildSanctuary(bool bought);
    void Unlock_Island(const std::string& islandId, bool bought);
    void Unlock_MarketStand(bool bought);
    void Unlock_HillProduction(const std::string& name_id, bool bought);

    // --- co-op ------------------------------------------------------------------------
    // `callback` gets only an answer that founded a co-op. Any other end
    // (refused, answered without a co-op, a resent copy found already carried
    // out) runs `ended` and re-synchronises the holdings; a create given up
    // at its send limit ends in the queue's own re-synchronisation.
    void Coop_Create(const std::string& title, const std::string& description, const std::string& type,
                     const std::string& language, const std::string& logo, int level, Callback callback,
                     Action ended = {});
    // A create is on its way or waits in the resend queue.
    static bool Coop_IsCreateOnItsWay();
    // A co-op info save is on its way or waits in the resend queue.
    static bool Coop_IsSaveOnItsWay();
    void Coop_SaveNewInfo(int coopId, const std::string& title, const std::string& description, const std::string& type,
                          const std::string& language, const std::string& logo, int level, Callback callback);
    void Coop_GetSelectedIDs(const std::vector<std::string>& ids, Callback callback, bool ignoreCache);
    void Coop_Promote(int coopId, const std::string& userId, const std::string& role, Callback callback);
    void Coop_Kick(int coopId, const std::string& userId, Callback callback);
    // message is the text as typed: the builder escapes it.
    // `sent`, when given, runs once the server has answered, whatever it answered.
    void SendChatMessages(const std::string& message, bool systemMessage, Action sent = {});
    void Coop_JoinToCoop(int coopId, Callback callback);
    void Coop_LeaveCoop(int coopId, std::function<void(const engine::JSONNode&, int)> callback);
    void Coop_AcceptInvite(int coopId, Callback callback);
    // `refused`: the server turned the decline down (the state is then read again).
    void Coop_DeclineInvite(int coopId, Callback callback, Action refused = {});
    void Coop_SendInvite(int coopId, const std::string& userId, Callback callback);
    void Coop_AcceptRequestToJoin(int coopId, const std::string& userId, Callback callback);
    void Coop_DeclineRequestToJoin(int coopId, const std::string& userId, Callback callback, Action refused = {});
    // A refused request goes to `refused`; for a paid one (`speedup` 1, its
    // rubies taken on the client first) the wallet is then read again.
    void Coop_RequestCreate(int coopId, const MainManager::Item& item, int speedup, Callback callback,
                            Action refused = {});
    // A refused donation (status false or an error) goes to `failure`.
    void Coop_RequestDonate(int coopId, const std::string& uid, const std::string& resourceName, Callback callback,
                            Callback failure = {});
    // A refused collect (status false or an error) goes to `failure`.
    void Coop_RequestCollect(int coopId, Callback callback, const MainManager::Item& item, Callback failure = {});
    // Both hand a refusal to `callback` as no answer.
    void Coop_List(Callback callback);
    void Coop_Search(const std::string& title, bool advanced, const std::string& language, int level, bool neighbors,
                     const std::vector<std::string>& uids, Callback callback);
    // `done` runs once the server has the stance (answered, or already carried out).
    void Coop_ParticipateInRegatta(int coopId, const std::string& userId, bool isParticipate, Action done = {});
    void Coop_BlockParticipateInRegatta(int coopId, const std::string& userId, bool isParticipate);

    // --- co-op event -----------------------------------------------------------------
    void CoopEvent_Get(Callback callback);
    void CoopEvent_GetTasks(Callback callback, bool needGetGroup, bool needGetGroupFromTasks);
    void CoopEvent_TakeTask(const std::string& eid, const CoopEventBehaviour::EventTask& task, Callback callback, Callback callbackFailure);
    void CoopEvent_CancelTask(const std::string& eid, const CoopEventBehaviour::EventTask& task, Callback callback, Callback callbackFailure);
    // Rubies are taken ahead of these two: a refusal runs `refused` before
    // the holdings re-synchronise.
    void CoopEvent_SpeedupCancelTime(Callback callback, Action refused = {});
    void CoopEvent_RemoveTask(const std::string& eid, const CoopEventBehaviour::EventTask& task, Callback callback, Callback callbackFailure);
    // Rubies are taken ahead of this one too: a refusal runs `refused`
    // before the holdings re-synchronise.
    void CoopEvent_SpeedupTask(const std::string& eid, const std::string& taskId, Callback callback,
                               Action refused = {});
    void CoopEvent_BuyNewTask(const std::string& eid, Callback callback, Action refused = {});
    // A refusal runs `refused` before the holdings re-synchronise (the
    // shuffle's rubies were taken ahead of its answer).
    void CoopEvent_MilestoneGet(const std::string& eid, int milestoneIndex, int itemIndex, Callback action,
                                Action refused = {});
    void CoopEvent_MilestoneShuffle(const std::string& eid, int milestoneIndex, int itemIndex, Callback action,
                                    Action refused = {});
    void CoopEvent_MilestoneGetOld(const std::string& eid, int index, const std::vector<std::string>& itemList,
                                   Callback action);
    // A refused claim (status false or an error) goes to `failure`.
    void CoopEvent_EventRankingRewardGet(const std::string& eid, Callback action, Callback failure = {});
    // A refusal goes to `refused` (not resent); without it the request layer's
    // own handling applies.
    void CoopEvent_GetStats(int eid, Callback callback, Callback refused = {});
    void CoopEvent_CheckTask();
    // Starts the event data refresh; a call while one runs starts nothing and
    // has its callback called with the running refresh's.
    void PreloadCoopEventData(Action callback, bool needGetGroup, bool needGetGroupFromTasks);
    void UpdateCoopEventDataHandler(const engine::JSONNode& answer);
    void UpdateCoopEventDataHandlerFromCallback(const engine::JSONNode& answer);

    // --- captains club, storybook, trade islands -------------------------------------
    void CaptainsClub_Get(Callback callback);
    void CaptainsClub_BuyItem(const std::string& itemName, Callback callback);
    // `refused` runs when the start fails, before the re-synchronisation.
    void Storybook_StartStory(const std::string& story_id, Callback callback, Action refused = {});
    // given: the item the trade takes; received: the item it gives.
    void Island_Trade(const std::string& islandId, const std::string& slotId, Callback callback,
                      const MainManager::Item& given, const MainManager::Item& received);
    void Island_TradeSpeedup(const std::string& islandId, const std::string& slotId, Callback callback);
    void Island_KeyExchange(const std::string& name_id, Callback callback, const MainManager::Item& needMaterial);
    void Island_TreasureFind(const std::string& islandId, Callback callback);
    void Island_TreasureReward(const std::string& islandId, Callback callback);
    void Island_TreasureSpeedup(const std::string& islandId, Callback callback);

    // --- ship, airship, fishing, video order -------------------------------------------
    void CompleteVideo_OrdersBoard(bool withBonus);
    void Complete_ShipOrders(int order_id, bool bought);
    void Help_ShipOrders(int order_id);
    void Thank_ShipOrders(Callback action, const std::vector<std::string>& thank_slots);
    void Start_ShipOrders(Callback action, const std::vector<std::string>& thank_slots);
    void Update_ShipOrders(Callback action, bool speed_up, bool notFullShip);
    void Start_DirigibleOrders(int order_id, bool bought);
    void Complete_DirigibleOrders(int order_id, Callback action);
    void Cancel_DirigibleOrders(int order_id, Callback action);
    void SpeedUp_DirigibleOrders(int order_id);
    void Unlock_FishermanBox(bool bought);
    void Unlock_FishingSpot(std::uint64_t map_id);
    // A refusal runs `refused`, then the holdings re-synchronise (the lure
    // taken is the server's again).
    void Start_FishingSpot(std::uint64_t map_id, const std::string& lure, Callback action,
                           Action refused = {});
    void SpeedUp_FishingSpot(std::uint64_t map_id);

    // --- sanctuary ---------------------------------------------------------------------
    void LoadSanctuaryData(Callback action);
    // `refused` runs when the server refuses it, before the holdings
    // re-synchronise (each one was shown or credited ahead of its answer).
    void Complete_SanctuaryOrders(int order_id, bool bought, Callback action, bool isTutorial, Action refused = {});
    void Cancel_SanctuaryOrders(int order_id, Callback action, Action refused = {});
    void SpeedUp_SanctuaryOrders(int order_id, Callback action, Action refused = {});
    // `refused` runs, in place of the action, when the server turns the take down.
    void SanctuaryAnimal_Unlock(const std::string& animal, Callback action, Action refused = {});
    void SanctuaryAnimal_GetOrder(const std::string& animal, Callback action);
    void Complete_SanctuaryAnimalOrders(const std::string& animal, bool bought, Callback action);
    void Cancel_SanctuaryAnimalOrders(const std::string& animal, Callback action);
    void SpeedUp_SanctuaryAnimalOrders(const std::string& animal, Action refused = {});

    // --- adventure ---------------------------------------------------------------------
    // With a failure callback a refused or failed answer goes to it instead
    // of the farm's resend and error window: the island's scene has neither.
    void LoadAdventureMeta(Callback callback, Callback failure = {});
    void LoadAdventureEventMeta(Callback callback, Callback failure = {});
    engine::Task<engine::JSONNode> AdventuresGetAsync();
    engine::Task<engine::JSONNode> LoadAdventureMetaAsync();
    engine::Task<engine::JSONNode> LoadAdventureEventMetaAsync();
    void LoadAdventureConfig(const std::string& islandId, Callback callback, Callback failure = {});
    void LoadAdventureEventConfig(const std::string& islandId, Callback callback, Callback failure = {});
    void LoadAdventureCompetitionConfig(const std::string& islandId, Callback callback,
                                        Callback failure = {});
    engine::Task<engine::JSONNode> LoadAdventureConfigAsync(std::string islandId);
    engine::Task<engine::JSONNode> LoadAdventureEventConfigAsync(std::string islandId);
    static engine::JSONNode LoadAdventureListLocal();
    static engine::JSONNode LoadAdventureBundlesLocal();
    // The host's adventure bundle list, asked again a second apart until it
    // names "campaign_8", at most kAdventureBundleListTries times; none after that.
    engine::Task<engine::JSONNode> LoadAssetBundleAdventure();
    static constexpr int kAdventureBundleListTries = 10;
    // A refused close answers `failure`, so the window that asked can be used again.
    void AdventureClose(const std::string& islandId, Callback callback, Callback failure = {});
    void AdventureEventClose(const std::string& islandId, Callback callback, Callback failure = {});
    void AdventureEventReward(const std::string& islandId);
    void PurchaseEnergy(int offer_id, Callback callback);
    void PurchaseBombs(int offer_id, Callback callback);
    void GetAdventureItemsByVideo(Callback callback, const std::string& item);
    void ExchangeAdventureCollection(int collectionId, Callback callback);

    // --- adventure save --------------------------------------------------------
    // A random integer in [100000, 999999); replaceable by tests.
    static inline std::function<int()>& drawHt = state.drawHt;
    // The save check key from the adventure meta answer last cached.
    static std::string AdventureSaveKey();
    void SendAdventureSave64(const engine::JSONNode& json, const std::optional<engine::JSONNode>& jsonNodeInventory,
                             const std::optional<engine::JSONNode>& jsonNodeMainResources,
                             const std::optional<engine::JSONNode>& jsonNodeCollection,
                             const std::optional<engine::JSONNode>& jsonMainResourcesSpent,
                             const std::optional<std::string>& competitionEid, std::int32_t competitionPoints,
                             std::int32_t competitionPointsTs);
    void SendAdventureSave(const engine::JSONNode& json, const std::optional<engine::JSONNode>& jsonNodeInventory,
                           const std::optional<engine::JSONNode>& jsonNodeMainResources);

    // --- adventure competition, map editor ---------------------------------------
    // The map editor signs its requests as this player.
    static constexpr const char* EDITOR_UID = "editor";
    void AdventureCompetition_GetList(Callback callback);
    // timeZoneGroup is not sent: the event's group id picks the board.
    void AdventureCompetition_GetLeaderboard(Callback callback, int timeZoneGroup,
                                             const Adventures::AdventureCompetitionEventManager::EventData& competitionData);
    void AdventureCompetition_GetReward(const std::string& eid, const std::string& groupId);
    void AdventureCompetition_GetStats(const std::string& eid, Callback callback);
    // Success, refusal and an already-executed copy (null) alike reach the
    // common handler, then the callback.
    void AdventureCompetition_BuyItem(const std::string& itemName, Callback callback);
    // The editor's loads: resent until they succeed, completing with the answer.
    engine::Task<engine::JSONNode> LoadAdventureList();
    engine::Task<engine::JSONNode> LoadAdventureEventList();
    // Sent at the end of the current frame.
    engine::Task<engine::JSONNode> LoadAdventureCompetitionList();
    // Also makes "editor" the player id of every later request of the process.
    engine::Task<engine::JSONNode> EditorLoadAdventure(std::string islandId, Adventures::AdventureType adventureType);
    engine::Task<engine::JSONNode> LoadAdventureEventMetaEditor();
    engine::Task<engine::JSONNode> LoadAdventureMetaEditor();
    // The editor's bundle list, or null when the download failed (no retry).
    engine::Task<engine::JSONNode> LoadAdventureEditorAssetBundleList();
    void EditorSaveAdventure(const engine::JSONNode& json, Adventures::AdventureType adventureType);
    // The controller of an island type; an unknown type is a campaign island.
    static const char* AdventureController(Adventures::AdventureType adventureType);

    // --- event competitions, quests, chests, visits, season, offers, wheel, gifts -----
    void CompetitionEvent_MilestoneReward(Callback callback, const CompetitionData& competitionData);
    // The competition is told of its reward only while it still exists.
    void CompetitionEvent_CompetitionReward(const std::shared_ptr<CompetitionData>& competitionData);
    void CompetitionEvent_GetLeaderboard(Callback callback, int timeZoneGroup, const CompetitionData& competitionData);
    // The same; a refused or failed answer goes to `failure`.
    void CompetitionEvent_GetLeaderboard(Callback callback, Callback failure, int timeZoneGroup,
                                         const CompetitionData& competitionData);
    // Refusals go to callbackError alone, without the common handler.
    void BalloonSellerTaskEvent_ClaimTaskReward(Callback callback, Callback callbackError, const std::string& taskId,
                                                const CompetitionData& competitionData);
    // Refusals pass the common handler, then callbackError.
    void BalloonSellerTaskEvent_RefreshTasks(Callback callback, Callback callbackError,
                                             const CompetitionData& competitionData);
    void LoadLeaderboard(Callback callback);
    // action(id) runs before the common handler, also (with no answer) for an
    // already-executed copy.
    void Complete_Quest(int id, std::function<void(int)> action);
    // A refusal (not a resent copy found done) runs `refused`, then the
    // holdings re-synchronise.
    void Complete_Quest(int id, std::function<void(int)> action, Action refused);
    void Remove_Chest(std::uint64_t map_id, Callback action);
    void Remove_DecorationChest(std::uint64_t map_id, Callback action);
    void Help_Tree(std::uint64_t map_id);
    void LoadVisited(const std::string& uid, Callback action);
    // A season prize exchange. The client credits the prize ahead of the
    // answer: a refusal runs `refused`, then the holdings re-synchronise.
    void SeasonEvent_GetRewardOrders(const OutmapSeasonEventType1Behaviour::RewardItem& item, Callback callback,
                                     Action refused = {});
    void SeasonEvent_GetRewardRecipes(const OutmapSeasonEventType2Behaviour::RewardItem& item, Callback callback,
                                      Action refused = {});
    void StartOfferTimer(const std::string& offerId);
    void FortuneWheel_Get(Callback callback);
    // The wheel's prize and its cycle's bonus, credited by the client ahead
    // of the answer; resent until answered. A refusal runs `refused`, then
    // the holdings re-synchronise and replace the credit.
    void FortuneWheel_Reward(Callback callback, bool ignoreTs, Action refused = {});
    void FortuneWheel_Bonus(Callback callback, Action refused = {});
    void HolidayGiftCollect(const std::string& giftId);

private:
    WWWManager() = default;
    engine::Routine UpdateCoopDataCorutine(std::string coopId);
    void CallCoopRefreshCallbacks();
    engine::Routine WaitInventoryRoutine();
    // Sends the user record's text, then every newer text asked for while
    // it was on its way, one at a time.
    static engine::Routine SendUserRecords(std::weak_ptr<UserRecordSaves> saves, std::string text);
    // Success and refusal answers to the one callback; null when already executed.
    void SendCoopRecord(Values values, Callback callback);
    engine::Routine UpdateCoopEventDataCorutine(bool needGetGroup, bool needGetGroupFromTasks);
    void CallCoopEventRefreshCallbacks();
    static inline std::vector<Action>& m_CoopEventRefreshCallbacks = state.m_CoopEventRefreshCallbacks;
    engine::Routine ApplyAfterTwoFrames(engine::JSONNode progress);
    engine::Routine SpeedupAfterBatches(WWWRequestManager::DataPtr data, std::string type, std::string serverId);
    // The server id of a map object, logged when the table lacks it.
    std::optional<std::string> ServerIdFor(std::uint64_t mapId, std::string_view what) const;
    static void AppendSeasonEventPairs(Values& values);
    static void AppendPostmanPairs(Values& values);
    static void AppendHelpPairs(Values& values, const std::optional<HelpData>& data);
    engine::Routine LocalServerRoutine(std::string requestName, Callback callback, bool ignoreProfile, Values values,
                                       Callback failure);
    // "uid" and the player id, then the given pairs.
    static Values WithUid(std::initializer_list<std::string> pairs);
    static bool IsLoadingChain();

    static inline bool& m_IsCoopDataUpdating = state.m_IsCoopDataUpdating;
    static inline bool& m_IsCoopEventDataUpdating = state.m_IsCoopEventDataUpdating;
    static inline std::vector<Action>& m_CoopRefreshCallbacks = state.m_CoopRefreshCallbacks;
    static inline engine::Subscription& m_SliceSubscription = state.m_SliceSubscription;
};
