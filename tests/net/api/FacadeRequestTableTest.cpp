// Every facade builder against the stand-in server: the command and the pairs
// exactly as received, in order. One row per call; a new builder is covered by
// adding its row.

#include <string>
#include <vector>

#include "src/core/Item.h"
#include "src/events/season/OutmapSeasonEventType1Behaviour.h"
#include "src/net/EncryptHelper.h"
#include "tests/net/api/FacadeFixture.h"

namespace {

struct FacadeCase {
    std::string name;
    std::function<void(WWWManager&)> call;
    // Where the request goes: a command, "flag:<name>" or an endpoint path.
    std::string route;
    // Signed requests: the builder's pairs (those before "request_id"), the
    // automatic "check_repeat" included. Plain URLs: the whole query. "*"
    // accepts any value (time stamps).
    Pairs query;
    Pairs form;
    // Optional set-up before the call.
    std::function<void()> arrange;
};

std::ostream& operator<<(std::ostream& os, const FacadeCase& c) { return os << c.name; }

const std::string kUid = "100001";

MainManager::Item MakeItem(const std::string& id, int count) { return MainManager::Item(id, count); }

// Client map ids 1..n with server ids "s1".."sn".
void MapIds(int n) {
    auto& table = WWWManager::Singleton().map_id_server_id;
    for (int i = 1; i <= n; ++i) {
        table[static_cast<std::uint64_t>(i)] = "s" + std::to_string(i);
    }
}

WWWManager::BuyMapObject Placed(std::uint64_t mapId, const std::string& nameId, engine::Vector2Int tile, bool rotated) {
    WWWManager::BuyMapObject object;
    object.mapId = mapId;
    object.nameId = nameId;
    object.tile = tile;
    object.rotated = rotated;
    return object;
}

std::vector<FacadeCase> Cases() {
    const engine::JSONNode save = engine::JSONNode::Parse(R"({"id":7,"completed_ts":0})");
    const std::string key = "tk1bz2";  // from the meta below: quotes and backslashes dropped
    const std::string progress = save.ToString();
    const std::string resources = R"({"coins":5,"competition_token":3})";
    const std::string check64 = progress + "0" + "0" + "0";
    const std::string checkCompetition = progress + resources + "0" + "0" + "0" + "3" + "ev9" + "-4" + "77";
    const auto arrangeSave = [] {
        Adventures::AdventureMainManager::cachedMetaData = engine::JSONNode::Parse(R"({"_tkn":"tk1","_bzn":"b\"z\\2"})");
        WWWManager::drawHt = [] { return 123456; };
    };
    const auto b64 = [](const std::string& text) { return EncryptHelper::Encode64(text); };
    return {
        // --- player id, registration, account
        {"CheckUser", [](WWWManager& m) { m.CheckUser("555", nullptr); }, "flag:start",
         {{"uid", "555"}, {"did", "dev-1"}, {"start", "1"}, {"check_repeat", "1"}}, {}, {}},
        {"RegisterUserCutsAndEscapesDeviceValues",
         [](WWWManager& m) { m.RegisterUser(kUid, nullptr, engine::JSONNode::Parse(R"({"utm_source":"a b"})")); },
         "flag:register",
         {{"uid", kUid},
          {"register", "1"},
          {"device_model", "Pixel&x=1 " + std::string(40, 'A')},
          {"device_name", ""},
          {"os_version", "Linux 6"},
          {"language", "GERMAN"},
          {"check_repeat", "1"}},
         {{"utm_source", "a b"}},
         [] {
             engine::DeviceInfoOverrides device;
             device.uniqueId = "dev-1";
             device.model = "Pixel&x=1 " + std::string(70, 'A');
             device.operatingSystem = "Linux 6";
             device.systemLanguage = "GERMAN";
             device.deviceName = "";
             engine::DeviceInfo::SetOverrides(device);
         }},
        {"SendUser", [](WWWManager& m) { m.SendUser(); }, "flag:save_settings",
         {{"uid", kUid}, {"save_settings", "1"}, {"check_repeat", "1"}},
         {{"settings", "*"}},
         [] {
             MainManager::myUserInfo = std::make_shared<MainManager::UserInfo>();
             MainManager::myUserInfo->isInited = true;
         }},
        {"SendNotifySettings", [](WWWManager& m) { m.SendNotifySettings("1,0,1"); }, "flag:save_notify_settings",
         {{"uid", kUid}, {"save_notify_settings", "1"}, {"notify_settings", "1,0,1"}, {"check_repeat", "1"}}, {}, {}},
        {"LinkFB", [](WWWManager& m) { m.LinkFB("fb7", nullptr); }, "flag:save_facebook_uid",
         {{"uid", kUid}, {"save_facebook_uid", "1"}, {"fbuid", "fb7"}, {"check_repeat", "1"}}, {}, {}},
        {"LinkGS", [](WWWManager& m) { m.LinkGS("g:1", nullptr); }, "flag:save_gpgs_uid",
         {{"uid", kUid}, {"save_gpgs_uid", "1"}, {"gpgsuid", "g:1"}, {"check_repeat", "1"}}, {}, {}},
        {"LinkPN", [](WWWManager& m) { m.LinkPN("tok:en"); }, "flag:save_firebase_token",
         {{"uid", kUid}, {"save_firebase_token", "1"}, {"token", "tok:en"}, {"check_repeat", "1"}}, {}, {}},
        {"ApplyDeepLinkCannotAddPairs", [](WWWManager& m) { m.ApplyDeepLink("gift?a=1&uid=2", nullptr); },
         "flag:apply_deep_link",
         {{"uid", kUid}, {"apply_deep_link", "1"}, {"deep_link", "gift?a=1&uid=2"}, {"check_repeat", "1"}}, {}, {}},
        {"GetProfile", [](WWWManager& m) { m.GetProfile(nullptr); }, "flag:get_user_box",
         {{"uid", kUid}, {"get_user_box", "1"}, {"check_repeat", "1"}}, {}, {}},
        {"Collect_UpdateReward", [](WWWManager& m) { m.Collect_UpdateReward(nullptr); }, "Updatereward/collect",
         {{"uid", kUid}, {"url_path", "Updatereward/collect"}, {"version", "205"}, {"check_repeat", "1"}}, {}, {}},
        {"Collect_ComebackReward", [](WWWManager& m) { m.Collect_ComebackReward(); }, "Comebackreward/collect",
         {{"uid", kUid}, {"url_path", "Comebackreward/collect"}, {"version", "205"}, {"check_repeat", "1"}}, {}, {}},
        {"Save_RateUsRating", [](WWWManager& m) { m.Save_RateUsRating(4); }, "Rating/save",
         {{"uid", kUid}, {"url_path", "Rating/save"}, {"rating", "4"}, {"check_repeat", "1"}}, {}, {}},
        {"Save_GPGSConnectState", [](WWWManager& m) { m.Save_GPGSConnectState(1); }, "Gpgs/connect",
         {{"uid", kUid}, {"url_path", "Gpgs/connect"}, {"state", "1"}, {"check_repeat", "1"}}, {}, {}},
        {"Save_GPGSConnectLogout", [](WWWManager& m) { m.Save_GPGSConnectLogout(); }, "Gpgs/logout",
         {{"uid", kUid}, {"url_path", "Gpgs/logout"}, {"check_repeat", "1"}}, {}, {}},
        {"Complete_Tutorial", [](WWWManager& m) { m.Complete_Tutorial(nullptr, 40, 300); }, "Tutorial/complete",
         {{"uid", kUid}, {"url_path", "Tutorial/complete"}, {"xp", "40"}, {"coins", "300"}, {"check_repeat", "1"}},
         {}, {}},
        {"TutorialAnalyticsSendData", [](WWWManager& m) { m.TutorialAnalyticsSendData(12); }, "Tutorial/step",
         {{"uid", kUid}, {"url_path", "Tutorial/step"}, {"step", "12"}, {"check_repeat", "1"}}, {}, {}},
        // --- loading chain
        {"LoadGameSettings", [](WWWManager& m) { m.LoadGameSettings(nullptr); }, "/game_settings.php",
         {{"uid", kUid}, {"platform", "Android"}, {"nocache", "*"}, {"version", "205"}}, {}, {}},
        {"LoadLocalization", [](WWWManager& m) { m.LoadLocalization(nullptr); }, "Settings/locale",
         {{"uid", kUid}, {"check_repeat", "0"}, {"url_path", "Settings/locale"}}, {}, {}},
        {"LoadAssetBundleList", [](WWWManager& m) { m.LoadAssetBundleList(nullptr, false); }, "/version.txt",
         {{"cache", "*"}}, {}, {}},
        {"LoadAssetBundleDictionary", [](WWWManager& m) { m.LoadAssetBundleDictionary(nullptr, true); },
         "/dictionary.txt", {{"cache", "*"}}, {}, {}},
        {"LoadDataSendsTheIdAlone", [](WWWManager& m) { m.LoadData(nullptr); }, "flag:data",
         {{"uid", kUid}, {"check_repeat", "1"}}, {}, {}},
        {"LoadInfo", [](WWWManager& m) { m.LoadInfo(nullptr); }, "Shop/get",
         {{"uid", kUid}, {"check_repeat", "0"}, {"url_path", "Shop/get"}}, {}, {}},
        {"LoadInventoryBeforeTheLocalCopy", [](WWWManager& m) { m.LoadInventory(nullptr, false, false); },
         "Sklad/get_sklad", {{"uid", kUid}, {"url_path", "Sklad/get_sklad"}, {"check_repeat", "1"}}, {}, {}},
        {"LoadQuestsSendsAndClearsTheLastQuest", [](WWWManager& m) { m.LoadQuests(nullptr); }, "Tasks/get_data",
         {{"uid", kUid}, {"url_path", "Tasks/get_data"}, {"last_completed", "17"}, {"check_repeat", "1"}}, {},
         [] {
             auto last = std::make_shared<int>(17);
             WWWManager::featureHooks().lastQuestCompleted = [last] { return *last; };
             WWWManager::featureHooks().clearLastQuestCompleted = [last] { *last = 0; };
         }},
        {"LoadAchievements", [](WWWManager& m) { m.LoadAchievements(nullptr); }, "Achievement/get",
         {{"uid", kUid}, {"url_path", "Achievement/get"}, {"check_repeat", "1"}}, {}, {}},
        {"LoadUser", [](WWWManager& m) { m.LoadUser("200&x=1", nullptr); }, "/get_user.php", {{"uid", "200&x=1"}},
         {}, {}},
        // --- feature loads, neighbours, gifts
        {"LoadOrdersBoardPlain", [](WWWManager& m) { m.LoadOrdersBoard(nullptr, false, ""); }, "Orderdesk/list",
         {{"uid", kUid}, {"url_path", "Orderdesk/list"}, {"check_repeat", "1"}}, {}, {}},
        {"LoadOrdersBoardTutorialSeason", [](WWWManager& m) { m.LoadOrdersBoard(nullptr, true, "se5"); },
         "Orderdesk/list",
         {{"uid", kUid}, {"url_path", "Orderdesk/list"}, {"tutorial", "1"}, {"season_event", "1"}, {"eid", "se5"},
          {"check_repeat", "1"}},
         {}, {}},
        {"LoadDirigibleOrders", [](WWWManager& m) { m.LoadDirigibleOrders(nullptr); }, "Dirigible/list",
         {{"uid", kUid}, {"url_path", "Dirigible/list"}, {"check_repeat", "1"}}, {}, {}},
        {"LoadShipOrders", [](WWWManager& m) { m.LoadShipOrders(nullptr); }, "Boat/get/",
         {{"uid", kUid}, {"url_path", "Boat/get/"}, {"check_repeat", "1"}}, {}, {}},
        {"LoadMarket", [](WWWManager& m) { m.LoadMarket("300", nullptr, false); }, "Market/get_list",
         {{"uid", kUid}, {"url_path", "Market/get_list"}, {"owner", "300"}, {"check_repeat", "1"}}, {}, {}},
        {"LoadMarketPseudoSocket", [](WWWManager& m) { m.LoadMarket("300", nullptr, true); }, "Market/get_list",
         {{"uid", kUid}, {"url_path", "Market/get_list"}, {"owner", "300"}, {"check_repeat", "1"}}, {}, {}},
        {"LoadNewspaper", [](WWWManager& m) { m.LoadNewspaper(nullptr); }, "Newspaper/get_list",
         {{"uid", kUid}, {"url_path", "Newspaper/get_list"}, {"check_repeat", "1"}}, {}, {}},
        {"LoadNewspaperByVideo", [](WWWManager& m) { m.LoadNewspaperByVideo(nullptr); }, "Newspaper/list_by_video",
         {{"uid", kUid}, {"url_path", "Newspaper/list_by_video"}, {"check_repeat", "1"}}, {}, {}},
        {"LoadLastChatMessages", [](WWWManager& m) { m.LoadLastChatMessages(nullptr); }, "Coop/chat_get",
         {{"uid", kUid}, {"check_repeat", "0"}, {"url_path", "Coop/chat_get"}}, {}, {}},
        {"LoadCoop", [](WWWManager& m) { m.LoadCoop(nullptr); }, "Coop/get",
         {{"uid", kUid}, {"check_repeat", "0"}, {"url_path", "Coop/get"}}, {}, {}},
        {"LoadNeighbors", [](WWWManager& m) { m.LoadNeighbors({"1", "2"}, {"f9"}, nullptr); }, "Top/show",
         {{"uid", kUid}, {"url_path", "Top/show"}, {"check_repeat", "1"}}, {{"friends", "1,2"}, {"fb_friends", "f9"}},
         {}},
        {"LoadCommunity", [](WWWManager& m) { m.LoadCommunity(nullptr); }, "Community/list",
         {{"uid", kUid}, {"url_path", "Community/list"}, {"check_repeat", "1"}}, {}, {}},
        {"LoadMail", [](WWWManager& m) { m.LoadMail(nullptr); }, "Material/feed",
         {{"uid", kUid}, {"check_repeat", "0"}, {"url_path", "Material/feed"}}, {}, {}},
        {"LoadDailyBonus", [](WWWManager& m) { m.LoadDailyBonus(nullptr); }, "Calendarbonus/get_config",
         {{"uid", kUid}, {"url_path", "Calendarbonus/get_config"}, {"check_repeat", "1"}}, {}, {}},
        {"LoadChefEastOfUtc", [](WWWManager& m) { m.LoadChef(nullptr); }, "Chef/get",
         {{"uid", kUid}, {"url_path", "Chef/get"}, {"tz", "330"}, {"y", "2023"}, {"m", "11"}, {"d", "15"},
          {"check_repeat", "1"}},
         {}, {}},
        {"LoadFishingSpots", [](WWWManager& m) { m.LoadFishingSpots(nullptr); }, "Fishing/get/",
         {{"uid", kUid}, {"check_repeat", "0"}, {"url_path", "Fishing/get/"}}, {}, {}},
        {"LoadStorybook", [](WWWManager& m) { m.LoadStorybook(nullptr); }, "Storybook/get/",
         {{"uid", kUid}, {"check_repeat", "0"}, {"url_path", "Storybook/get/"}}, {}, {}},
        {"LoadIsland", [](WWWManager& m) { m.LoadIsland(nullptr); }, "Islands/get/",
         {{"uid", kUid}, {"check_repeat", "0"}, {"url_path", "Islands/get/"}}, {}, {}},
        {"LoadBalloonSellerZoneBeforeCommand", [](WWWManager& m) { m.LoadBalloonSeller(nullptr, 0); },
         "MariusCompetition/get",
         {{"uid", kUid}, {"check_repeat", "0"}, {"zone", "0"}, {"url_path", "MariusCompetition/get"}}, {}, {}},
        {"LoadPostman", [](WWWManager& m) { m.LoadPostman(nullptr, 3); }, "Competitionevents/get",
         {{"uid", kUid}, {"check_repeat", "0"}, {"event", "archi"}, {"zone", "3"}, {"url_path", "Competitionevents/get"}},
         {}, {}},
        {"SeasonEvent_Get", [](WWWManager& m) { m.SeasonEvent_Get(nullptr); }, "Seasonevents/get",
         {{"uid", kUid}, {"check_repeat", "0"}, {"url_path", "Seasonevents/get"}}, {}, {}},
        {"FindUserCodeCannotAddPairs", [](WWWManager& m) { m.FindUser("AB&uid=1", nullptr); }, "Community/search",
         {{"uid", kUid}, {"url_path", "Community/search"}, {"code", "AB&uid=1"}, {"check_repeat", "1"}}, {}, {}},
        {"SendInvite", [](WWWManager& m) { m.SendInvite("400"); }, "Community/request",
         {{"uid", kUid}, {"url_path", "Community/request"}, {"type", "neighbor"}, {"request_ids", "400"},
          {"check_repeat", "1"}},
         {}, {}},
        {"AcceptInvite", [](WWWManager& m) { m.AcceptInvite("400"); }, "Community/accept",
         {{"uid", kUid}, {"url_path", "Community/accept"}, {"user_id", "400"}, {"type", "community"},
          {"check_repeat", "1"}},
         {}, {}},
        {"DeclineInvite", [](WWWManager& m) { m.DeclineInvite("400"); }, "Community/decline",
         {{"uid", kUid}, {"url_path", "Community/decline"}, {"user_id", "400"}, {"type", "community"},
          {"check_repeat", "1"}},
         {}, {}},
        {"RemoveNeighbor", [](WWWManager& m) { m.RemoveNeighbor("400"); }, "Community/remove",
         {{"uid", kUid}, {"url_path", "Community/remove"}, {"user_id", "400"}, {"type", "community"},
          {"check_repeat", "1"}},
         {}, {}},
        {"SendGiftToNeighbor", [](WWWManager& m) { m.SendGiftToNeighbor("400", nullptr); }, "Gifts/send",
         {{"uid", kUid}, {"url_path", "Gifts/send"}, {"friend_id", "400"}, {"check_repeat", "1"}}, {}, {}},
        {"CollectGiftFromNeighbor", [](WWWManager& m) { m.CollectGiftFromNeighbor("400", MakeItem("material_nail", 2)); },
         "Gifts/take",
         {{"uid", kUid}, {"url_path", "Gifts/take"}, {"friend_id", "400"}, {"sname", "material_nail"}, {"count", "2"},
          {"check_repeat", "1"}},
         {}, {}},
        {"StartOfferPackTimerSendsNoOfferId", [](WWWManager& m) { m.StartOfferPackTimer("offer9"); },
         "Main/startOfferTimer", {{"uid", kUid}, {"url_path", "Main/startOfferTimer"}, {"check_repeat", "1"}}, {}, {}},
        {"Coop_GetData", [](WWWManager& m) { m.Coop_GetData("c8", nullptr, false); }, "Coop/get_info",
         {{"uid", kUid}, {"coop_id", "c8"}, {"check_repeat", "0"}, {"nocache", "0"}, {"url_path", "Coop/get_info"}},
         {}, {}},
        // --- common handler's partial re-synchronisation
        {"SyncByCoopEventLeavesOutUnknownIds",
         [](WWWManager& m) { m.SyncByCoopEvent(nullptr, true, true, std::vector<std::uint64_t>{5, 6, 7}); },
         "Sync/start",
         {{"uid", kUid}, {"url_path", "Sync/start"}, {"fields", "1"}, {"orderdesk", "1"}, {"map_ids", "s5,s7"},
          {"check_repeat", "1"}},
         {},
         [] {
             WWWManager::Singleton().map_id_server_id = {{5, "s5"}, {6, ""}, {7, "s7"}};
         }},
        {"SyncByCoopEventEmptyList",
         [](WWWManager& m) { m.SyncByCoopEvent(nullptr, false, true, std::vector<std::uint64_t>{}); }, "Sync/start",
         {{"uid", kUid}, {"url_path", "Sync/start"}, {"orderdesk", "1"}, {"map_ids", ""}, {"check_repeat", "1"}}, {},
         {}},
        // --- buy requests
        {"BuyTokensSendsEveryItem", [](WWWManager& m) { m.Buy({MakeItem("pet_token", 5), MakeItem("pet_token", 3)}); },
         "Material/buy_tokens",
         {{"uid", kUid}, {"url_path", "Material/buy_tokens"}, {"token_type", "pet_token,pet_token"}, {"amount", "5,3"},
          {"check_repeat", "1"}},
         {}, {}},
        {"BuyMaterialsSendsTheFirstItemOnly",
         [](WWWManager& m) { m.Buy({MakeItem("material_wood", 2), MakeItem("material_nail", 1)}); },
         "Material/buyforyourself/material_wood",
         {{"uid", kUid}, {"url_path", "Material/buyforyourself/material_wood"}, {"count", "2"}, {"check_repeat", "1"}},
         {}, {}},
        {"BuyPlotWithoutMapObject", [](WWWManager& m) { m.Buy("field", std::nullopt, {}, false); }, "Shop/buy_plots",
         {{"uid", kUid}, {"url_path", "Shop/buy_plots"}, {"coords", "0:0"}, {"temp_id", "*"}, {"check_repeat", "1"}},
         {}, {}},
        {"BuyResource", [](WWWManager& m) { m.Buy("resource_stone", std::nullopt, {}, false); }, "Shop/buy_product",
         {{"uid", kUid}, {"url_path", "Shop/buy_product"}, {"sname", "resource_stone"}, {"temp_id", "*"},
          {"check_repeat", "1"}},
         {}, {}},
        {"BuyAdultAnimalFromTheInventory",
         [](WWWManager& m) { m.Buy("animal_cow", Placed(9, "animal_cow", {4, 3}, false), {}, true); },
         "Shop/buy_product",
         {{"uid", kUid}, {"url_path", "Shop/buy_product"}, {"sname", "animal_cow"}, {"x", "12"}, {"y", "20"},
          {"adult", "1"}, {"from_sklad", "1"}, {"corner", "0"}, {"temp_id", "*"}, {"check_repeat", "1"}},
         {},
         [] {
             MainManager::AddSize("animal_cow", {1, 1});
             WWWManager::featureHooks().animalIsAdult = [](std::string_view id) { return id == "animal_cow"; };
         }},
        {"BuyRotatedProductionInServerForm",
         [](WWWManager& m) { m.Buy("production_bakery", Placed(4, "production_bakery", {2, 1}, true), {}, false); },
         "Shop/buy_product",
         {{"uid", kUid}, {"url_path", "Shop/buy_product"}, {"sname", "building_bakery"}, {"x", "12"}, {"y", "18"},
          {"corner", "1"}, {"temp_id", "*"}, {"check_repeat", "1"}},
         {}, [] { MainManager::AddSize("production_bakery", {3, 2}); }},
        {"Buy_NewspaperFirstSlot", [](WWWManager& m) { m.Buy_Newspaper("300", 0, false); }, "Market/purchase",
         {{"uid", kUid}, {"url_path", "Market/purchase"}, {"owner_uid", "300"}, {"slot_id", "1"}, {"check_repeat", "1"}},
         {}, {}},
        {"Buy_NewspaperVirtualNeighbourByAd", [](WWWManager& m) { m.Buy_Newspaper("Vov", 2, true); },
         "Market/purchase_vov",
         {{"uid", kUid}, {"url_path", "Market/purchase_vov"}, {"owner_uid", "Vov"}, {"slot_id", "3"},
          {"newspaper_ads", "1"}, {"check_repeat", "1"}},
         {}, {}},
        // --- swipe batching: one request per kind per stroke
        {"StrokeOverTwelveFieldsSendsOneBatch",
         [](WWWManager& m) {
             for (std::uint64_t id = 1; id <= 12; ++id) {
                 m.Collect_Field(id, {}, std::nullopt, false);
             }
             m.SliceHandler();
         },
         "Agrobatch/work",
         {{"uid", kUid}, {"object_type", "agro"}, {"url_path", "Agrobatch/work"},
          {"ids", "s1,s2,s3,s4,s5,s6,s7,s8,s9,s10,s11,s12"}, {"check_repeat", "1"}},
         {}, [] { MapIds(12); }},
        {"FieldWithHelpSendsAtOnceWithTheStrokeSoFar",
         [](WWWManager& m) {
             m.Collect_Field(1, {}, std::nullopt, false);
             m.Collect_Field(2, {}, WWWManager::HelpData{"k7", "f9"}, false);
         },
         "Agrobatch/work",
         {{"uid", kUid}, {"object_type", "agro"}, {"url_path", "Agrobatch/work"}, {"ids", "s1,s2"},
          {"use_friend_help", "1"}, {"friend_id", "f9"}, {"object_id", "k7"}, {"check_repeat", "1"}},
         {}, [] { MapIds(2); }},
        {"LastFieldRipenedByLevelUpMarksTheBatch",
         [](WWWManager& m) {
             m.Collect_Field(1, {}, std::nullopt, false);
             m.Collect_Field(2, {}, std::nullopt, true);
             m.SliceHandler();
         },
         "Agrobatch/work",
         {{"uid", kUid}, {"object_type", "agro"}, {"url_path", "Agrobatch/work"}, {"ids", "s1,s2"},
          {"unwithered_by_lvl", "1"}, {"check_repeat", "1"}},
         {}, [] { MapIds(2); }},
        {"FieldWithoutServerIdAddsNoId",
         [](WWWManager& m) {
             m.Collect_Field(1, {}, std::nullopt, true);
             m.Collect_Field(40, {}, std::nullopt, false);
             m.SliceHandler();
         },
         "Agrobatch/work",
         {{"uid", kUid}, {"object_type", "agro"}, {"url_path", "Agrobatch/work"}, {"ids", "s1"}, {"check_repeat", "1"}},
         {}, [] { MapIds(1); }},
        {"PostmanDayAndZoneEndTheBatch",
         [](WWWManager& m) {
             m.Collect_Field(1, {}, std::nullopt, false);
             m.SliceHandler();
         },
         "Agrobatch/work",
         {{"uid", kUid}, {"object_type", "agro"}, {"url_path", "Agrobatch/work"}, {"ids", "s1"}, {"event", "archi"},
          {"eid", "pm4"}, {"cday", "3"}, {"zone", "2"}, {"check_repeat", "1"}},
         {},
         [] {
             MapIds(1);
             WWWManager::featureHooks().postmanIsActiveCompetition = [] { return true; };
             WWWManager::featureHooks().postmanEid = [] { return std::string("pm4"); };
             WWWManager::featureHooks().postmanCurrentDayIndex = [] { return 3; };
             TimezoneConfig::currentGroup = TimezoneGroup(engine::JSONNode::Parse(R"({"id":2})"));
         }},
        {"TreeBatchCarriesTheSeasonEvent",
         [](WWWManager& m) {
             m.Collect_Tree(1, {}, std::nullopt, true);
             m.SliceHandler();
         },
         "Treebatch/work",
         {{"uid", kUid}, {"object_type", "tree"}, {"url_path", "Treebatch/work"}, {"ids", "s1"},
          {"collect_by_level", "1"}, {"season_event", "1"}, {"eid", "se1"}, {"check_repeat", "1"}},
         {},
         [] {
             MapIds(1);
             WWWManager::featureHooks().seasonEventType1ActiveOnFarm = [] { return true; };
             OutmapSeasonEventType1Behaviour::m_Data = std::make_shared<OutmapSeasonEventType1Behaviour::Data>();
             OutmapSeasonEventType1Behaviour::m_Data->eid = "se1";
         }},
        {"VisitedFarmBatchRecordsTheHelp",
         [](WWWManager& m) {
             m.Collect_Field(1, {}, std::nullopt, false);
             m.Collect_Field(2, {}, std::nullopt, false);
             m.SliceHandler();
         },
         "Guest/save_friend_help",
         {{"uid", kUid}, {"object_type", "agro"}, {"url_path", "Guest/save_friend_help"}, {"object_ids", "s1,s2"},
          {"friend_id", "777"}, {"check_repeat", "1"}},
         {},
         [] {
             MapIds(2);
             auto* main = engine::GameObject::Create("Main")->AddComponent<MainManager>();
             main->visiting = MainManager::Visiting::Friend;
             main->visiting_uid = "777";
         }},
        {"SownFieldsTravelAsOnePlantBatch",
         [](WWWManager& m) {
             for (std::uint64_t id = 1; id <= 3; ++id) {
                 m.Buy("agro_wheat", Placed(id, "field", {0, 0}, false), {}, false);
             }
             m.SliceHandler();
         },
         "Shop/buy_seeds",
         {{"uid", kUid}, {"url_path", "Shop/buy_seeds"}, {"sname", "agro_wheat"}, {"plot_ids", "s1,s2,s3"},
          {"time_shift", "0,0,0"}, {"check_repeat", "1"}},
         {}, [] { MapIds(3); }},
        // --- adventure save
        {"SendAdventureSave64Plain",
         [save](WWWManager& m) {
             m.SendAdventureSave64(save, std::nullopt, std::nullopt, std::nullopt, std::nullopt, std::nullopt, 5, 6);
         },
         "Adventures/save",
         {{"uid", kUid}, {"url_path", "Adventures/save"}, {"adventure_id", "7"}, {"check_repeat", "1"}},
         {{"progress", b64(progress)},
          {"energy", b64("0")},
          {"energy_ts", b64("0")},
          {"bomb", b64("0")},
          {"hs", EncryptHelper::Md5Sum(check64 + key + "123456")},
          {"ht", "123456"}},
         arrangeSave},
        {"SendAdventureSave64Competition",
         [save, resources](WWWManager& m) {
             m.SendAdventureSave64(save, std::nullopt, engine::JSONNode::Parse(resources), std::nullopt, std::nullopt,
                                   std::string("ev9"), -4, 77);
         },
         "AdventuresCompetitions/save",
         {{"uid", kUid}, {"url_path", "AdventuresCompetitions/save"}, {"adventure_id", "7"}, {"check_repeat", "1"}},
         {{"progress", b64(progress)},
          {"resources_upd", b64(engine::JSONNode::Parse(resources).ToString())},
          {"energy", b64("0")},
          {"energy_ts", b64("0")},
          {"bomb", b64("0")},
          {"competition_tokens", b64("3")},
          {"eid", b64("ev9")},
          {"competition_points", b64("-4")},
          {"competition_points_ts", b64("77")},
          {"hs", EncryptHelper::Md5Sum(checkCompetition + key + "123456")},
          {"ht", "123456"}},
         arrangeSave},
        {"SendAdventureSavePlainTexts", [save](WWWManager& m) { m.SendAdventureSave(save, std::nullopt, std::nullopt); },
         "Adventures/save",
         {{"uid", kUid}, {"url_path", "Adventures/save"}, {"adventure_id", "7"}, {"check_repeat", "1"}},
         {{"progress", progress}, {"energy", "0"}, {"energy_ts", "0"}, {"bomb", "0"}}, {}},
    };
}

void ExpectPairs(const Pairs& actual, const Pairs& expected, const std::string& what) {
    ASSERT_EQ(actual.size(), expected.size()) << what << ": " << ::testing::PrintToString(actual);
    for (std::size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(actual[i].first, expected[i].first) << what << " pair " << i;
        if (expected[i].second != "*") {
            EXPECT_EQ(actual[i].second, expected[i].second) << what << " pair " << i << " (" << expected[i].first << ")";
        }
    }
}

class FacadeRequestTable : public FacadeFixture, public ::testing::WithParamInterface<FacadeCase> {};

TEST_P(FacadeRequestTable, SendsTheCommandAndPairsInOrder) {
    const FacadeCase& row = GetParam();
    engine::DeviceInfoOverrides device;
    device.uniqueId = "dev-1";
    engine::DeviceInfo::SetOverrides(device);
    // Wednesday 15 November 2023, 03:00 UTC; UTC+05:30 on the device.
    harness.SetUnixTime(1'700'017'200.0);
    harness.SetLocalOffset(330 * 60);
    if (row.arrange) {
        row.arrange();
    }
    server.SetAnswer(row.route, R"({"status":true})");
    row.call(WWWManager::Singleton());
    ASSERT_TRUE(Pump([&] { return !ReceivedFor(row.route).empty() && NothingInFlight(); })) << row.name;
    const auto received = ReceivedFor(row.route);
    ASSERT_EQ(received.size(), 1u) << row.name;
    const bool plainUrl = row.route.rfind('/', 0) == 0;
    ExpectPairs(plainUrl ? testserver::FormCodec::Parse(received[0].query) : BuilderPairs(received[0]), row.query,
                row.name + " query");
    ExpectPairs(FormPairs(received[0]), row.form, row.name + " form");
    EXPECT_EQ(received[0].method, row.form.empty() ? "GET" : "POST") << row.name;
}

INSTANTIATE_TEST_SUITE_P(EveryBuilder, FacadeRequestTable, ::testing::ValuesIn(Cases()),
                         [](const ::testing::TestParamInfo<FacadeCase>& info) { return info.param.name; });

}  // namespace
