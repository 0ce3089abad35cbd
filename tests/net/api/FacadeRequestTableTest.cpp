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

// One row of the table. Rows are brace-initialised by position, so the members must keep the order
// name, call, route, query, form, arrange; a new member in the middle would shift the values of
// the rows below it. The type holds no expectation about the number of requests: the test body
// fixes that at one for the row's route.
struct FacadeCase {
    // Becomes the last part of the GoogleTest name, so it must be unique in the table and made of
    // letters, digits and underscores. A blank, a dash or a repeated name is rejected when the
    // tests are registered, before a row runs. It also labels the failure messages.
    std::string name;
    // Gets the singleton and runs one builder, or a short series of them for batching rows. It
    // returns nothing, which is why the rows for the Async builders cast the result to void. A
    // lambda that needs a local of FacadeCases must capture it by value, because the call happens
    // long after that function has returned.
    std::function<void(WWWManager&)> call;
    // Where the request goes: a command, "flag:<name>" or an endpoint path.
    std::string route;
    // Signed requests: the builder's pairs (those before "request_id"), the
    // automatic "check_repeat" included. Plain URLs: the whole query. "*"
    // accepts any value (time stamps).
    Pairs query;
    // Expected body pairs, in order. An empty list has a second meaning: the test then expects a
    // GET, while one pair or more makes it expect a POST. LoadNeighbors, for example, keeps uid
    // and url_path in the query and sends its friend lists here, so its row is a POST.
    Pairs form;
    // Optional set-up before the call.
    std::function<void()> arrange;
};

// GoogleTest prints the parameter of a failed row through this operator and finds it because it
// stands in the same namespace as FacadeCase. Without it the struct, which holds std::function
// members, would be shown as raw bytes.
std::ostream& operator<<(std::ostream& os, const FacadeCase& c) { return os << c.name; }

using FacadeTables::ExpectPairs;
using FacadeTables::kUid;
using FacadeTables::MakeItem;

// Client map ids 1..n with server ids "s1".."sn".
void MapIds(int n) {
    // Taken by reference so that the entries land in the singleton which the test body later hands
    // to the row's call; a copy would be lost on return.
    auto& table = WWWManager::Singleton().map_id_server_id;
    // Counts from 1 to n inclusive. MapIds(3) gives 1 to "s1", 2 to "s2" and 3 to "s3", and
    // MapIds(0) adds nothing. Entries with other keys stay as they are, so a row can use an id
    // above n to stand for an object that has no server id, as the row with field 40 does.
    for (int i = 1; i <= n; ++i) {
        table[static_cast<std::uint64_t>(i)] = "s" + std::to_string(i);
    }
}

// Puts the client on a friend's farm. Rows that arrange this expect the "777" from below as
// friend_id or friend_uid, and builders such as Collect_Animal and Feed_Animal are then expected
// to go to Guest/save_friend_help instead of their own command. It has to run in arrange, before
// the builder looks at where the player is.
void VisitFriend() {
    auto* main = engine::GameObject::Create("Main")->AddComponent<MainManager>();
    // Disabled straight after creation, while no frame has run yet. The test body pumps frames
    // after the call, and an enabled component would get its start-up in the first of them.
    main->SetEnabled(false);  // no start-up in these frames
    main->visiting = MainManager::Visiting::Friend;
    // Deliberately different from the helper ids "f2" and "f9" used in the rows, so a pair that
    // carries the wrong one of the two friends shows up as a mismatch.
    main->visiting_uid = "777";
}

// Holds a competition record without putting the seller on the farm. The row that uses it expects
// plain collect pairs, which pins the rule that a record alone adds nothing to a request.
void BalloonSellerRuns() {
    // The seller on the farm comes with the event competitions: until then no
    // competition counts as running, whatever record is held.
    BalloonSellerBehaviour::m_CompetitionData = std::make_shared<BalloonSellerBehaviour::BalloonSellerCompetitionData>();
    // A recognisable id: if a builder sent it, the received list would hold a pair that the row
    // does not expect, and the comparison would fail.
    BalloonSellerBehaviour::m_CompetitionData->eid = "b1";
}

// The season counterpart of the balloon set-up: a record with an event id, and no event object on
// the farm. The two orders board rows that use it, speed-up and buy-and-complete, expect slot_id
// as their own pair and nothing about the season.
void SeasonEventRuns() {
    // A new object replaces whatever the static pointer held, so no value from an earlier record
    // can reach the request. It must come before the next line, which writes through the pointer.
    OutmapSeasonEventType1Behaviour::m_Data = std::make_shared<OutmapSeasonEventType1Behaviour::Data>();
    OutmapSeasonEventType1Behaviour::m_Data->eid = "se1";
}

void PostmanRunsOnDay(int day) {
    static_cast<void>(day);
    // Static state shared with the builders, replaced as a whole. The row has to arrange it before
    // its call, since the expected pairs depend on what the builder finds at that moment.
    PostmanBehaviour::m_CompetitionData = std::make_shared<PostmanBehaviour::PostmanCompetitionData>();
    // None of the rows that arrange this record lists a pair with this id, so a builder that added
    // it would fail them.
    PostmanBehaviour::m_CompetitionData->eid = "pm4";
}

// A board task as the co-op event holds it: its subtasks' items and its
// holder (none when empty).
CoopEventBehaviour::EventTask BoardTask(const std::string& id, const std::vector<std::string>& items, int points,
                                        const std::string& holder) {
    // Built fresh for each call, so the rows for taking, cancelling and removing a task share no
    // state. The three builders are expected to send the same five pairs from it: eid, task_id,
    // subtasks, task_points and task_owner, with url_path after them.
    CoopEventBehaviour::EventTask task;
    task.id = id;
    task.rewardPoints = points;
    // The order of the items is kept and shows in the request: {"a", "b"} is expected as subtasks
    // "a,b". An empty list leaves the task without subtasks, and the row for that case still
    // expects the pair, with an empty value.
    for (const std::string& item : items) {
        // The inner braces build a subtask from its first member alone; the other members keep
        // their defaults.
        task.subtaskList.push_back({item});
    }
    // With an empty holder no User is created and task.user stays as constructed. The row that
    // takes such a task expects task_owner with an empty value, so the builder has to cope with a
    // task that nobody holds and still keep the pair in its place.
    if (!holder.empty()) {
        task.user = std::make_shared<CoopHouseBehaviour::User>();
        task.user->uid = holder;
    }
    return task;
}

// Builds the object that Buy and Move receive, in client terms. The expected coordinates in the
// rows fit x = 16 - tile.y - depth and y = tile.x + 16, where depth is the second number of the
// registered size, or the first if the object is rotated. The bakery at {2, 1} with size {3, 2},
// rotated, gives x = 16 - 1 - 3 = 12 and y = 18.
WWWManager::BuyMapObject Placed(std::uint64_t mapId, const std::string& nameId, engine::Vector2Int tile, bool rotated) {
    WWWManager::BuyMapObject object;
    // A client id. Where a row maps it through MapIds, the request is expected to carry the server
    // id instead: 1 arrives as "s1".
    object.mapId = mapId;
    // The client's name for the object, and the same name under which the rows register a size
    // with AddSize. The server form can differ: the row that buys "production_bakery" expects
    // "building_bakery" as sname.
    object.nameId = nameId;
    object.tile = tile;
    // Influences two things in the buy rows: the corner pair, "1" for the rotated bakery and "0"
    // for the cow, and which side of the footprint is taken off x.
    object.rotated = rotated;
    return object;
}

// Builds the whole table when GoogleTest registers the parameterised tests, before a fixture
// object exists. Expressions written directly in a row are therefore evaluated without the harness
// or the server; whatever needs them, or changes static state, belongs in the row's call or
// arrange lambda, which runs inside the test.
std::vector<FacadeCase> FacadeCases() {
    // Shared by the three adventure save rows. Its id is expected back as the adventure_id pair in
    // the query, 7 as "7", while the whole node travels as the progress value in the form.
    const engine::JSONNode save = engine::JSONNode::Parse(R"({"id":7,"completed_ts":0})");
    const std::string key = "tk1bz2";  // from the meta below: quotes and backslashes dropped
    // Taken from the node and not written as a literal, so the expectation has the same spacing
    // and key order as the node's own text output.
    const std::string progress = save.ToString();
    // The competition row parses this text for its call. The checksum text below uses the literal
    // as it stands, whereas the resources_upd pair uses the reparsed node's text, so both agree
    // only while the literal has the compact form that ToString writes. Its competition_token of 3
    // is also expected as a pair of its own, competition_tokens.
    const std::string resources = R"({"coins":5,"competition_token":3})";
    // The text that the hs value covers in the plain save: progress followed by the three defaults
    // for energy, energy_ts and bomb. The values are joined as plain text, before Base64 and
    // without separators.
    const std::string check64 = progress + "0" + "0" + "0";
    // The same rule with the competition values added. The parts follow the order of the form
    // pairs: progress, resources, energy, energy_ts, bomb, tokens, event id, points and time
    // stamp. Moving a pair in the builder without moving its part here would change the checksum,
    // so the two orders have to be kept together.
    const std::string checkCompetition = progress + resources + "0" + "0" + "0" + "3" + "ev9" + "-4" + "77";
    // Set-up shared by both rows that expect a checksum. It captures nothing, so it can be copied
    // into a row and run after this function has returned. The plain-text save row expects no hs
    // or ht and does without it.
    const auto arrangeSave = [] {
        // The raw string keeps the JSON escapes, so the parser turns _bzn into five characters: b,
        // a quote, z, a backslash and 2. Dropping the quote and the backslash leaves three, and
        // these follow the _tkn text in the key above.
        Adventures::AdventureMainManager::cachedMetaData = engine::JSONNode::Parse(R"({"_tkn":"tk1","_bzn":"b\"z\\2"})");
        // Gives a known number in place of whatever would be drawn. It is needed twice in the
        // expectation, as the ht pair and as the end of the text under the hs checksum, so without
        // a known value neither could be written in the table.
        WWWManager::drawHt = [] { return 123456; };
    };
    // Short form for the expected form values. It calls EncryptHelper itself, as the checksum rows
    // do with Md5Sum, so these rows pin which text is encoded and in which pair it goes; they do
    // not test the encoding as such.
    const auto b64 = [](const std::string& text) { return EncryptHelper::Encode64(text); };
    // Pairs are compared in order, so copy a new row from what its builder really sends. Rows with
    // check_repeat "0" expect it where the builder puts it and expect no closing "1". Slot numbers
    // follow no single rule: Collect_MarketStand(0) sends "1", Upgrade_MarketStand(3) sends "3"
    // and Complete_ShipOrders(0, true) sends "slot_0". The order of the rows has no meaning, as
    // each becomes a test of its own.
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
             // A complete set of device values, passed after the test body has set its own. The id
             // is therefore repeated here along with the values that the registration request
             // reports.
             engine::DeviceInfoOverrides device;
             device.uniqueId = "dev-1";
             // Ten characters and then seventy, 80 in all. The row expects the same ten followed
             // by forty, so the value is cut to 50 characters. The "&" and "=" sit inside the part
             // that is kept: they must arrive as text within device_model and must not open a pair
             // called x.
             device.model = "Pixel&x=1 " + std::string(70, 'A');
             device.operatingSystem = "Linux 6";
             device.systemLanguage = "GERMAN";
             // An empty name is still reported: the row expects device_name with an empty value at
             // its usual place, not a shorter list.
             device.deviceName = "";
             engine::DeviceInfo::SetOverrides(device);
         }},
        {"SendUser", [](WWWManager& m) { m.SendUser(); }, "flag:save_settings",
         {{"uid", kUid}, {"save_settings", "1"}, {"check_repeat", "1"}},
         {{"settings", "*"}},
         [] {
             // SendUser takes its settings from static state, so a user has to exist before the
             // call. The row accepts whatever text comes as the settings value and pins just the
             // pair's name, its place in the form and, because the form is not empty, the POST.
             MainManager::myUserInfo = std::make_shared<MainManager::UserInfo>();
             // Must follow the line above, which creates the object. It marks the user as
             // initialised before SendUser is called.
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
             // Expected in the request as last_completed "17", between url_path and the closing
             // check_repeat. The value is read when the builder runs, so it is set here and not in
             // the table.
             QuestsManager::lastQuestCompleted = 17;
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
             // Assigns the whole table, so these three ids are the only ones known. They cover
             // both cases: 5 and 7 have server ids, 6 has an entry with an empty text. The
             // expected map_ids is "s5,s7", so the unknown id must vanish together with its comma
             // and not leave a gap as in "s5,,s7".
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
        // Every material the caller paid for is bought, each in a request of its own.
        {"BuyMaterialsSendsTheFirstItem",
         [](WWWManager& m) { m.Buy({MakeItem("material_wood", 2), MakeItem("material_nail", 1)}); },
         "Material/buyforyourself/material_wood",
         {{"uid", kUid}, {"url_path", "Material/buyforyourself/material_wood"}, {"count", "2"}, {"check_repeat", "1"}},
         {}, {}},
        {"BuyMaterialsSendsTheLaterItemsToo",
         [](WWWManager& m) { m.Buy({MakeItem("material_wood", 2), MakeItem("material_nail", 1)}); },
         "Material/buyforyourself/material_nail",
         {{"uid", kUid}, {"url_path", "Material/buyforyourself/material_nail"}, {"count", "1"}, {"check_repeat", "1"}},
         {}, {}},
        {"BuyPlotWithoutMapObject", [](WWWManager& m) { m.Buy("field", std::nullopt, {}, false); }, "Shop/buy_plots",
         {{"uid", kUid}, {"url_path", "Shop/buy_plots"}, {"coords", "0:0"}, {"temp_id", "*"}, {"plot_ids", "*"},
          {"check_repeat", "1"}},
         {}, {}},
        {"BuyResource", [](WWWManager& m) { m.Buy("resource_stone", std::nullopt, {}, false); }, "Shop/buy_product",
         {{"uid", kUid}, {"url_path", "Shop/buy_product"}, {"sname", "resource_stone"}, {"temp_id", "*"},
          {"check_repeat", "1"}},
         {}, {}},
        {"BuyAdultAnimalFromTheInventory",
         [](WWWManager& m) { m.Buy("animal_cow_adult", Placed(9, "animal_cow_adult", {4, 3}, false), {}, true); },
         "Shop/buy_product",
         {{"uid", kUid}, {"url_path", "Shop/buy_product"}, {"sname", "animal_cow_adult"}, {"x", "12"}, {"y", "20"},
          {"adult", "1"}, {"from_sklad", "1"}, {"corner", "0"}, {"temp_id", "*"}, {"check_repeat", "1"}},
         {},
         [] {
             // The builder needs the footprint to turn a tile into server coordinates. For a 1 by
             // 1 animal on tile {4, 3} the expected values are x = 16 - 3 - 1 = 12 and y = 4 + 16
             // = 20. The size is registered under the same name that the row puts into the placed
             // object.
             MainManager::AddSize("animal_cow_adult", {1, 1});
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
             // Twelve fields, not nine, so that the order check has some force: the ids must come
             // in stroke order, with "s10" after "s9". Sorted as text, "s10" would follow "s1".
             for (std::uint64_t id = 1; id <= 12; ++id) {
                 // No help and no level-up mark, so the builder has no reason to send at once and
                 // the id joins the batch. If each call sent its own request, the test body would
                 // count more than one for this route and fail.
                 m.Collect_Field(id, {}, std::nullopt, false);
             }
             // Ends the stroke and releases the batch. A row that collects without help has to
             // call it, otherwise nothing is sent and the wait in the test body runs out.
             m.SliceHandler();
         },
         "Agrobatch/work",
         {{"uid", kUid}, {"object_type", "agro"}, {"url_path", "Agrobatch/work"},
          {"ids", "s1,s2,s3,s4,s5,s6,s7,s8,s9,s10,s11,s12"}, {"check_repeat", "1"}},
         {}, [] { MapIds(12); }},
        {"FieldWithHelpSendsAtOnceWithTheStrokeSoFar",
         [](WWWManager& m) {
             // An ordinary field first, so that something is waiting when the next call arrives.
             // Its id is expected in the same request, ahead of the helped one.
             m.Collect_Field(1, {}, std::nullopt, false);
             // The first text of HelpData is the object and the second the friend, while the
             // request has them the other way round: friend_id "f9" and then object_id "k7". There
             // is no SliceHandler call in this row on purpose: the help itself must trigger the
             // send, and it must take field 1 along, giving ids "s1,s2".
             m.Collect_Field(2, {}, WWWManager::HelpData{"k7", "f9"}, false);
         },
         "Agrobatch/work",
         {{"uid", kUid}, {"object_type", "agro"}, {"url_path", "Agrobatch/work"}, {"ids", "s1,s2"},
          {"use_friend_help", "1"}, {"friend_id", "f9"}, {"object_id", "k7"}, {"check_repeat", "1"}},
         {}, [] { MapIds(2); }},
        {"LastFieldRipenedByLevelUpMarksTheBatch",
         [](WWWManager& m) {
             // Without the level-up mark, so the row shows that a single marked field at the end
             // is enough to mark a batch that began without it.
             m.Collect_Field(1, {}, std::nullopt, false);
             // The mark on the last field is expected as unwithered_by_lvl "1", one pair for the
             // whole batch and placed after the ids. The row for fields without a server id has
             // the opposite order and expects no such pair.
             m.Collect_Field(2, {}, std::nullopt, true);
             // With the mark the batch still waits for the end of the stroke, unlike a field
             // collected with help.
             m.SliceHandler();
         },
         "Agrobatch/work",
         {{"uid", kUid}, {"object_type", "agro"}, {"url_path", "Agrobatch/work"}, {"ids", "s1,s2"},
          {"unwithered_by_lvl", "1"}, {"check_repeat", "1"}},
         {}, [] { MapIds(2); }},
        {"FieldWithoutServerIdAddsNoId",
         [](WWWManager& m) {
             // Marked, yet the row expects no unwithered_by_lvl pair, because a later call in the
             // same stroke comes without the mark. The batch takes the mark from its last field
             // and does not add the marks up.
             m.Collect_Field(1, {}, std::nullopt, true);
             // Id 40 has no entry in the table, since MapIds(1) covers id 1 alone. It must add
             // neither an id nor a comma, so the expected list is "s1". The call still counts for
             // the level-up mark: its false replaces the true of the field before.
             m.Collect_Field(40, {}, std::nullopt, false);
             m.SliceHandler();
         },
         "Agrobatch/work",
         {{"uid", kUid}, {"object_type", "agro"}, {"url_path", "Agrobatch/work"}, {"ids", "s1"}, {"check_repeat", "1"}},
         {}, [] { MapIds(1); }},
        {"PostmanPairsWaitForThePostmanOnTheFarm",
         [](WWWManager& m) {
             // An own-farm field batch with nothing special about it, so a pair beyond the five
             // expected ones could come just from the postman state arranged below.
             m.Collect_Field(1, {}, std::nullopt, false);
             m.SliceHandler();
         },
         "Agrobatch/work",
         {{"uid", kUid}, {"object_type", "agro"}, {"url_path", "Agrobatch/work"}, {"ids", "s1"}, {"check_repeat", "1"}},
         {},
         [] {
             // Supplies "s1". Without it the field would add no id and the row would no longer
             // match for a reason that has nothing to do with the postman.
             MapIds(1);
             PostmanRunsOnDay(3);
             // Together with the id and the record, this gives the builder a time zone group to
             // work with. What is missing is the postman on the farm, and the expected pairs show
             // that his absence alone keeps his data out of the request.
             TimezoneConfig::currentGroup = TimezoneGroup(engine::JSONNode::Parse(R"({"id":2})"));
         }},
        {"TreeBatchSeasonPairsWaitForTheEventOnTheFarm",
         [](WWWManager& m) {
             // The last argument is the level-up mark again, but trees report it under another
             // name: collect_by_level, where fields use unwithered_by_lvl.
             m.Collect_Tree(1, {}, std::nullopt, true);
             // Trees wait for the end of the stroke like fields do, and go out as object_type
             // "tree" to a command of their own.
             m.SliceHandler();
         },
         "Treebatch/work",
         {{"uid", kUid}, {"object_type", "tree"}, {"url_path", "Treebatch/work"}, {"ids", "s1"},
          {"collect_by_level", "1"}, {"check_repeat", "1"}},
         {},
         [] {
             // The id is needed for the ids pair; the event record below must leave no trace in
             // the request.
             MapIds(1);
             OutmapSeasonEventType1Behaviour::m_Data = std::make_shared<OutmapSeasonEventType1Behaviour::Data>();
             // An event with an id but no event object on the farm. The row's last pair before
             // check_repeat is collect_by_level, so an added season pair would break the
             // comparison.
             OutmapSeasonEventType1Behaviour::m_Data->eid = "se1";
         }},
        {"VisitedFarmBatchRecordsTheHelp",
         [](WWWManager& m) {
             // The same calls as on the own farm. The place where the player is decides the
             // request: on a visited farm the batch goes to Guest/save_friend_help and the list is
             // named object_ids instead of ids.
             m.Collect_Field(1, {}, std::nullopt, false);
             m.Collect_Field(2, {}, std::nullopt, false);
             // Batching applies to visits as well: the two fields leave in one request, with the
             // farm's owner as friend_id after the list.
             m.SliceHandler();
         },
         "Guest/save_friend_help",
         {{"uid", kUid}, {"object_type", "agro"}, {"url_path", "Guest/save_friend_help"}, {"object_ids", "s1,s2"},
          {"friend_id", "777"}, {"check_repeat", "1"}},
         {},
         [] {
             MapIds(2);
             // Both set-ups are needed: the ids for object_ids and the visit for the route and
             // friend_id "777". Their order does not matter, as they touch different state.
             VisitFriend();
         }},
        {"SownFieldsTravelAsOnePlantBatch",
         [](WWWManager& m) {
             // Sowing goes through Buy, not through a Collect method, yet it is gathered in the
             // same way. Three plots are expected as one request, with plot_ids "s1,s2,s3" in
             // stroke order.
             for (std::uint64_t id = 1; id <= 3; ++id) {
                 // The first argument is the crop and becomes sname; the placed object supplies
                 // the plot through its map id. The tile is the same in the three calls and does
                 // not appear in the request, so its value is of no importance here. time_shift
                 // has one entry per plot, hence "0,0,0".
                 m.Buy("agro_wheat", Placed(id, "field", {0, 0}, false), {}, false);
             }
             // Sown plots are released by the same call that ends a collecting stroke.
             m.SliceHandler();
         },
         "Shop/buy_seeds",
         {{"uid", kUid}, {"url_path", "Shop/buy_seeds"}, {"sname", "agro_wheat"}, {"plot_ids", "s1,s2,s3"},
          {"time_shift", "0,0,0"}, {"check_repeat", "1"}},
         {}, [] { MapIds(3); }},
        // --- collect, speed-up and feed
        {"Collect_ProductionBalloonPairsWaitForTheSeller",
         [](WWWManager& m) { m.Collect_Production(1, 2, {}); }, "Crafting/collect",
         {{"uid", kUid}, {"url_path", "Crafting/collect"}, {"building_id", "s1"}, {"slot_id", "q2"}, {"check_repeat", "1"}},
         {},
         [] {
             // Turns building 1 into "s1" for building_id. The slot needs no table: the row passes
             // 2 and expects "q2", and the row after it passes -1 and expects no slot_id at all.
             MapIds(1);
             BalloonSellerRuns();
         }},
        {"Collect_ProductionWithoutSlot", [](WWWManager& m) { m.Collect_Production(1, -1, {}); }, "Crafting/collect",
         {{"uid", kUid}, {"url_path", "Crafting/collect"}, {"building_id", "s1"}, {"check_repeat", "1"}}, {},
         [] { MapIds(1); }},
        {"Collect_AutoBuilding", [](WWWManager& m) { m.Collect_AutoBuilding(1, nullptr); },
         "Crafting/collectAutoProduce",
         {{"uid", kUid}, {"url_path", "Crafting/collectAutoProduce"}, {"building_id", "s1"}, {"check_repeat", "1"}},
         {}, [] { MapIds(1); }},
        {"Collect_MarketStandFirstSlot", [](WWWManager& m) { m.Collect_MarketStand(0); }, "Market/collect_money",
         {{"uid", kUid}, {"url_path", "Market/collect_money"}, {"slot_id", "1"}, {"check_repeat", "1"}}, {}, {}},
        {"Collect_ParcelBought", [](WWWManager& m) { m.Collect_Parcel(nullptr, true); }, "Parcel/get_bonus",
         {{"uid", kUid}, {"url_path", "Parcel/get_bonus"}, {"by_ruby", "1"}, {"check_repeat", "1"}}, {}, {}},
        {"Collect_ParcelPoints", [](WWWManager& m) { m.Collect_Parcel(); }, "Parcel/accept_points",
         {{"uid", kUid}, {"url_path", "Parcel/accept_points"}, {"check_repeat", "1"}}, {}, {}},
        {"Collect_DailyBonus5DayFlagAndStartDate", [](WWWManager& m) { m.Collect_DailyBonus5Day(nullptr); },
         "flag:getDailyBonus",
         {{"uid", kUid}, {"getDailyBonus", "1"}, {"current_day", "5"}, {"current_time_test", "2024-03-05"},
          {"check_repeat", "1"}},
         {},
         [] {
             // The braces set every member to zero, so the time of day is midnight and nothing
             // undefined is copied into the static start time.
             std::tm date{};
             // std::tm counts years from 1900, so 124 stands for 2024.
             date.tm_year = 124;
             // Months count from 0, so 2 is March. The row expects "2024-03-05", with the month
             // counted from 1 and both numbers padded to two digits, which a single-digit month
             // and day bring out.
             date.tm_mon = 2;
             date.tm_mday = 5;
             // The builder takes the date for current_time_test from here and not from the clock
             // that the test body sets, which stands in November 2023.
             MainManager::startTime = date;
         }},
        {"Collect_AnimalOwnFarm",
         [](WWWManager& m) { m.Collect_Animal(1, nullptr, true, true, WWWManager::HelpData{"k1", "f2"}); },
         "Animals/collect/s1",
         {{"uid", kUid}, {"url_path", "Animals/collect/s1"}, {"collect_by_level", "1"}, {"is_drop", "1"},
          {"use_friend_help", "1"}, {"friend_id", "f2"}, {"object_id", "k1"}, {"check_repeat", "1"}},
         {},
         [] {
             // On the own farm the server id is part of the command, Animals/collect/s1, so a
             // missing entry would change the route and the test would wait for a request that
             // does not come.
             MapIds(1);
             // A postman record is held while both flags and the help are set. The expected order
             // is the level-up pair, the drop pair and then the three help pairs, with nothing
             // from the postman among them.
             PostmanRunsOnDay(2);
         }},
        {"Collect_AnimalPostmanWithoutDayLeavesItsPairsOut",
         [](WWWManager& m) { m.Collect_Animal(1, nullptr, false, false, std::nullopt); }, "Animals/collect/s1",
         {{"uid", kUid}, {"url_path", "Animals/collect/s1"}, {"check_repeat", "1"}}, {},
         [] {
             // The plainest own-farm collection: both flags false and no help, so just uid, the
             // command and check_repeat are left.
             MapIds(1);
             PostmanRunsOnDay(0);
         }},
        {"Collect_AnimalVisiting", [](WWWManager& m) { m.Collect_Animal(1, nullptr, false, false, std::nullopt); },
         "Guest/save_friend_help",
         {{"uid", kUid}, {"url_path", "Guest/save_friend_help"}, {"object_ids", "s1"}, {"friend_id", "777"},
          {"check_repeat", "1"}},
         {},
         [] {
             // During a visit the id moves from the command into the object_ids pair: the route is
             // Guest/save_friend_help and "s1" is sent as a value.
             MapIds(1);
             // Makes the same Collect_Animal call take the guest route. A single animal is sent at
             // once, without the SliceHandler call that field batches need.
             VisitFriend();
             PostmanRunsOnDay(2);
         }},
        {"Exchange_Animal", [](WWWManager& m) { m.Exchange_Animal(1, nullptr); }, "Animals/exchange/s1",
         {{"uid", kUid}, {"url_path", "Animals/exchange/s1"}, {"check_repeat", "1"}}, {}, [] { MapIds(1); }},
        {"Speedup_AgroTreeAnimalWithHelp",
         [](WWWManager& m) { m.Speedup_AgroTreeAnimal(1, "tree", WWWManager::HelpData{"k1", "f2"}); },
         "Map/speedup/s1",
         {{"uid", kUid}, {"url_path", "Map/speedup/s1"}, {"object_type", "tree"}, {"use_friend_help", "1"},
          {"friend_id", "f2"}, {"object_id", "k1"}, {"check_repeat", "1"}},
         {}, [] { MapIds(1); }},
        {"Speedup_MapObjectByVideo", [](WWWManager& m) { m.Speedup_MapObjectByVideo(1); }, "Map/speedup_by_video/s1",
         {{"uid", kUid}, {"url_path", "Map/speedup_by_video/s1"}, {"id", "s1"}, {"check_repeat", "1"}}, {},
         [] { MapIds(1); }},
        {"SpeedUp_ProductionWithIconsCollects",
         [](WWWManager& m) { m.SpeedUp_Production(1, 0, 300 - 120, 120, std::vector<std::uint64_t>{8}); },
         "Crafting/speedup_recipe",
         {{"uid", kUid}, {"url_path", "Crafting/speedup_recipe"}, {"building_id", "s1"}, {"slot_id", "q0"},
          {"time_shift", "180"}, {"time_estimated", "120"}, {"collect", "1"}, {"check_repeat", "1"}},
         {}, [] { MapIds(1); }},
        {"SpeedUp_ProductionNothingLeft", [](WWWManager& m) { m.SpeedUp_Production(1, 1, 300, 0, std::nullopt); },
         "Crafting/speedup_recipe",
         {{"uid", kUid}, {"url_path", "Crafting/speedup_recipe"}, {"building_id", "s1"}, {"slot_id", "q1"},
          {"time_shift", "300"}, {"check_repeat", "1"}},
         {}, [] { MapIds(1); }},
        {"SpeedUp_OrdersBoardSeasonPairsWaitForTheEventOnTheFarm", [](WWWManager& m) { m.SpeedUp_OrdersBoard(0); },
         "Orderdesk/speedup",
         {{"uid", kUid}, {"url_path", "Orderdesk/speedup"}, {"slot_id", "1"}, {"check_repeat", "1"}},
         {}, [] { SeasonEventRuns(); }},
        {"SpeedUp_MarketStand", [](WWWManager& m) { m.SpeedUp_MarketStand(nullptr); }, "Market/speedup",
         {{"uid", kUid}, {"url_path", "Market/speedup"}, {"check_repeat", "1"}}, {}, {}},
        {"SpeedUp_Newspaper", [](WWWManager& m) { m.SpeedUp_Newspaper(nullptr); }, "Newspaper/refresh",
         {{"uid", kUid}, {"url_path", "Newspaper/refresh"}, {"check_repeat", "1"}}, {}, {}},
        {"SpeedUp_Task", [](WWWManager& m) { m.SpeedUp_Task(nullptr, 12, "t3"); }, "Tasks/buy_task",
         {{"uid", kUid}, {"url_path", "Tasks/buy_task"}, {"quest_id", "12"}, {"task_id", "t3"}, {"check_repeat", "1"}},
         {}, {}},
        {"Feed_AnimalOwnFarm", [](WWWManager& m) { m.Feed_Animal(1, nullptr, std::nullopt); }, "Animals/feed/s1",
         {{"uid", kUid}, {"url_path", "Animals/feed/s1"}, {"check_repeat", "1"}}, {}, [] { MapIds(1); }},
        {"Feed_AnimalVisiting", [](WWWManager& m) { m.Feed_Animal(1, nullptr, WWWManager::HelpData{"k1", "f2"}); },
         "Guest/save_friend_help",
         {{"uid", kUid}, {"url_path", "Guest/save_friend_help"}, {"object_ids", "s1"}, {"friend_id", "777"},
          {"use_friend_help", "1"}, {"friend_id", "f2"}, {"object_id", "k1"}, {"check_repeat", "1"}},
         {},
         [] {
             // Supplies the "s1" in object_ids.
             MapIds(1);
             // Combined with the help data of the call, this makes the request carry friend_id
             // twice: first "777", the farm visited, then "f2", the friend who helped. The
             // expectation has to be a list of pairs for that reason; a map keyed by name would
             // lose one of them and could not check their order.
             VisitFriend();
         }},
        // --- complete, start, upgrade, unlock slots
        {"Complete_ProductionBought", [](WWWManager& m) { m.Complete_Production(1, true); }, "Crafting/buy_and_build",
         {{"uid", kUid}, {"url_path", "Crafting/buy_and_build"}, {"building_id", "s1"}, {"check_repeat", "1"}}, {},
         [] { MapIds(1); }},
        {"Complete_ProductionByRuby", [](WWWManager& m) { m.Complete_ProductionByRuby(1); }, "Crafting/complete_build",
         {{"uid", kUid}, {"url_path", "Crafting/complete_build"}, {"building_id", "s1"}, {"check_repeat", "1"}}, {},
         [] { MapIds(1); }},
        {"Start_Production", [](WWWManager& m) { m.Start_Production(1, "recipe_bread", false); }, "Crafting/add_to_queue",
         {{"uid", kUid}, {"url_path", "Crafting/add_to_queue"}, {"building_id", "s1"}, {"recipe_sname", "recipe_bread"},
          {"check_repeat", "1"}},
         {}, [] { MapIds(1); }},
        {"Start_OrdersBoardSeasonPairsWaitForTheEventOnTheFarm", [](WWWManager& m) { m.Start_OrdersBoard(0, true); },
         "Orderdesk/buy_and_complete",
         {{"uid", kUid}, {"url_path", "Orderdesk/buy_and_complete"}, {"slot_id", "1"}, {"check_repeat", "1"}},
         {}, [] { SeasonEventRuns(); }},
        {"Complete_OrdersBoardReportsTheDroppedMaterials", [](WWWManager& m) { m.Complete_OrdersBoard(2, nullptr); },
         "Orderdesk/get_bonus",
         {{"uid", kUid}, {"url_path", "Orderdesk/get_bonus"}, {"slot_id", "3"}, {"bdrop", "material_a,material_b"},
          {"check_repeat", "1"}},
         {},
         [] {
             // Joined with commas into the single pair bdrop, in list order. The call passes slot
             // 2 and the row expects slot_id "3", since this board counts from 0 in the client and
             // from 1 in the request.
             OrderBoardBehaviour::dropMaterialList = std::vector<std::string>{"material_a", "material_b"};
         }},
        {"Complete_Achievement", [](WWWManager& m) { m.Complete_Achievement("achievement_farmer_1"); },
         "Achievement/get_bonus",
         {{"uid", kUid}, {"url_path", "Achievement/get_bonus"}, {"mastery_id", "achievement_farmer_1"},
          {"check_repeat", "1"}},
         {}, {}},
        {"Complete_ChefDeviceDate", [](WWWManager& m) { m.Complete_Chef(4, true, nullptr); }, "Chef/buy_and_completesub",
         {{"uid", kUid}, {"url_path", "Chef/buy_and_completesub"}, {"slot_id", "slot_4"}, {"tz", "330"}, {"y", "2023"},
          {"m", "11"}, {"d", "15"}, {"check_repeat", "1"}},
         {}, {}},
        {"UnlockSlots_ProductionThirdSlot", [](WWWManager& m) { m.UnlockSlots_Production(1, 3); }, "Crafting/unlock_slot",
         {{"uid", kUid}, {"url_path", "Crafting/unlock_slot"}, {"building_id", "s1"}, {"slot_id", "slot_3"},
          {"check_repeat", "1"}},
         {}, [] { MapIds(1); }},
        {"Upgrade_AnimalHouse", [](WWWManager& m) { m.Upgrade_AnimalHouse(1, 2); }, "Rarebuildings/unlock_slot",
         {{"uid", kUid}, {"url_path", "Rarebuildings/unlock_slot"}, {"building_id", "s1"}, {"slot_id", "slot_2"},
          {"check_repeat", "1"}},
         {}, [] { MapIds(1); }},
        {"Upgrade_Production", [](WWWManager& m) { m.Upgrade_Production("upgrade_speed", "speed"); }, "Crafting/upgrade",
         {{"uid", kUid}, {"url_path", "Crafting/upgrade"}, {"sname", "upgrade_speed"}, {"type", "speed"},
          {"check_repeat", "1"}},
         {}, {}},
        {"Upgrade_StorageBought", [](WWWManager& m) { m.Upgrade_Storage("storage_silo", true); }, "Sklad/buy_and_upgrade",
         {{"uid", kUid}, {"url_path", "Sklad/buy_and_upgrade"}, {"storage_type", "silo"}, {"check_repeat", "1"}}, {},
         {}},
        {"Upgrade_MarketStand", [](WWWManager& m) { m.Upgrade_MarketStand(3); }, "Market/unlock_slot",
         {{"uid", kUid}, {"url_path", "Market/unlock_slot"}, {"slot_id", "3"}, {"check_repeat", "1"}}, {}, {}},
        // --- remove, cancel, visitor, move, mine, market stand
        {"Remove_TreeOwnFarmInTutorial", [](WWWManager& m) { m.Remove_Tree(1, {}, std::nullopt, true); }, "Tree/remove/s1",
         {{"uid", kUid}, {"url_path", "Tree/remove/s1"}, {"parcel_points", "1"}, {"tutorial", "1"}, {"check_repeat", "1"}},
         {},
         [] {
             // Puts "s1" into the command Tree/remove/s1. The tutorial flag of the call comes out
             // as the pair after parcel_points.
             MapIds(1);
             // A freshly constructed Info is enough for the own farm: with its default values the
             // row expects parcel_points "1".
             HelpUIBehaviour::info = std::make_shared<HelpUIBehaviour::Info>();
         }},
        {"Remove_TreeHelpOnAVisitedFarm",
         [](WWWManager& m) { m.Remove_Tree(1, {}, WWWManager::HelpBubble{"t9", "k1", "f2"}, false); },
         "Tree/help_remove_tree/t9",
         {{"uid", kUid}, {"url_path", "Tree/help_remove_tree/t9"}, {"friend_uid", "777"}, {"parcel_points", "1"},
          {"check_repeat", "1"}},
         {},
         [] {
             // Only the visit is arranged here, and no map ids. The command ends in "t9", the
             // first text of the HelpBubble, so the tree's client id 1 is not looked up for it;
             // the other two texts, "k1" and "f2", are not expected in the request either.
             VisitFriend();
             // Has to come before the two flags, which are written through this pointer.
             HelpUIBehaviour::info = std::make_shared<HelpUIBehaviour::Info>();
             // Both thank-you flags are set in this row, and parcel_points "1" is expected after
             // friend_uid.
             HelpUIBehaviour::info->getThankTree = true;
             HelpUIBehaviour::info->sendThankTree = true;
         }},
        {"Remove_Hurdle", [](WWWManager& m) { m.Remove_Hurdle(705, "hurdle_rock_3", {}); }, "Map/clear_hurdles",
         {{"uid", kUid}, {"url_path", "Map/clear_hurdles"}, {"hurdles_map_id", "4"}, {"hurdles_type_id", "3"},
          {"check_repeat", "1"}},
         {}, {}},
        {"Remove_GrassSendsTheZonesServerId", [](WWWManager& m) { m.Remove_Grass(303, false); },
         "Tasks/have_charge_batch",
         {{"uid", kUid}, {"url_path", "Tasks/have_charge_batch"}, {"quest_id", "zone_q7"}, {"check_repeat", "1"}}, {},
         [] {
             // A zone that is complete apart from its server id, which is the one value the
             // request takes from it.
             GrassBehaviour::Info zone;
             zone.server_id = "zone_q7";
             // The call passes map id 303 and the row expects this zone's server id as quest_id,
             // so 303 has to lead the builder to key 2. The id that is sent comes from the zone
             // and not from map_id_server_id, which is why the row arranges no map ids.
             MainManager::lands_info[2] = zone;
         }},
        {"RemoveIntoTheInventory", [](WWWManager& m) { m.Remove(1, nullptr, std::nullopt, true, false); }, "Map/remove/s1",
         {{"uid", kUid}, {"url_path", "Map/remove/s1"}, {"sell_item", "0"}, {"check_repeat", "1"}}, {}, [] { MapIds(1); }},
        {"Cancel_OrdersBoard", [](WWWManager& m) { m.Cancel_OrdersBoard(1, nullptr); }, "Orderdesk/cancel",
         {{"uid", kUid}, {"url_path", "Orderdesk/cancel"}, {"slot_id", "2"}, {"check_repeat", "1"}}, {}, {}},
        {"Cancel_Visitor", [](WWWManager& m) { m.Cancel_Visitor("visitor", 3); }, "Neighbors/discard_offer",
         {{"uid", kUid}, {"url_path", "Neighbors/discard_offer"}, {"offer_id", "n3"}, {"check_repeat", "1"}}, {}, {}},
        {"Deal_VisitorBoughtInTutorial", [](WWWManager& m) { m.Deal_Visitor("visitor", 3, true, true); },
         "Neighbors/buy_and_accept",
         {{"uid", kUid}, {"url_path", "Neighbors/buy_and_accept"}, {"offer_id", "n3"}, {"tutorial", "1"},
          {"check_repeat", "1"}},
         {}, {}},
        {"Cancel_Help", [](WWWManager& m) { m.Cancel_Help({"s5", "k1", "f2"}); }, "Guest/remove_help",
         {{"uid", kUid}, {"url_path", "Guest/remove_help"}, {"friend_id", "f2"}, {"id", "s5"}, {"object_id", "k1"},
          {"check_repeat", "1"}},
         {}, {}},
        {"MoveTurned", [](WWWManager& m) { m.Move(Placed(1, "production_tall", {4, 3}, false), true, true); },
         "Map/update/s1",
         {{"uid", kUid}, {"url_path", "Map/update/s1"}, {"x", "10"}, {"y", "20"}, {"corner", "1"}, {"check_repeat", "1"}},
         {},
         [] {
             // Needed for the command, Map/update/s1. Move sends the id there and the position in
             // the pairs.
             MapIds(1);
             // A footprint with unequal sides shows which side is used. The object itself is not
             // rotated, so the second number counts: x = 16 - 3 - 3 = 10 and y = 4 + 16 = 20. With
             // the first number x would be 11. The turn is reported by corner "1"; the row without
             // turning expects no corner pair.
             MainManager::AddSize("production_tall", {2, 3});
         }},
        {"MoveWithoutTurning", [](WWWManager& m) { m.Move(Placed(1, "", {-16, 15}, false), false, false); },
         "Map/update/s1", {{"uid", kUid}, {"url_path", "Map/update/s1"}, {"x", "0"}, {"y", "0"}, {"check_repeat", "1"}},
         {}, [] { MapIds(1); }},
        {"Start_Mine", [](WWWManager& m) { m.Start_Mine("tool_pick", nullptr); }, "Crafting/mine",
         {{"uid", kUid}, {"url_path", "Crafting/mine"}, {"tool", "tool_pick"}, {"check_repeat", "1"}}, {}, {}},
        {"Speedup_Mine", [](WWWManager& m) { m.Speedup_Mine(); }, "Crafting/mine_speedup",
         {{"uid", kUid}, {"url_path", "Crafting/mine_speedup"}, {"check_repeat", "1"}}, {}, {}},
        {"Place_MarketStandAdvertised",
         [](WWWManager& m) { m.Place_MarketStand({2, MakeItem("fruit_apple", 10), MakeItem("coins", 55), true}, nullptr); },
         "Market/add_product",
         {{"uid", kUid}, {"url_path", "Market/add_product"}, {"slot_id", "3"}, {"product_sname", "fruit_apple"},
          {"product_count", "10"}, {"total_cost", "55"}, {"advertise", "1"}, {"check_repeat", "1"}},
         {}, {}},
        {"Promote_MarketStand",
         [](WWWManager& m) { m.Promote_MarketStand({0, MakeItem("fruit_apple", 10), MakeItem("coins", 55), false}); },
         "Market/add_advertise",
         {{"uid", kUid}, {"url_path", "Market/add_advertise"}, {"slot_id", "1"}, {"sname", "fruit_apple"},
          {"amount", "10"}, {"cost", "55"}, {"check_repeat", "1"}},
         {}, {}},
        {"Remove_MarketStand", [](WWWManager& m) { m.Remove_MarketStand(4); }, "Market/cancel_product",
         {{"uid", kUid}, {"url_path", "Market/cancel_product"}, {"slot_id", "5"}, {"check_repeat", "1"}}, {}, {}},
        // --- feature unlocks
        {"Unlock_MineByRuby", [](WWWManager& m) { m.Unlock_Mine(true); }, "Crafting/buy_and_build",
         {{"uid", kUid}, {"url_path", "Crafting/buy_and_build"}, {"building_id", "s1"}, {"check_repeat", "1"}}, {},
         [] { MapIds(1); }},
        {"Unlock_ShipOrdersByRuby", [](WWWManager& m) { m.Unlock_ShipOrders(true); }, "Boat/unlock",
         {{"uid", kUid}, {"url_path", "Boat/unlock"}, {"by_ruby", "1"}, {"check_repeat", "1"}}, {}, {}},
        {"Unlock_FishingWithoutRubies", [](WWWManager& m) { m.Unlock_Fishing(false); }, "Fishing/unlock",
         {{"uid", kUid}, {"url_path", "Fishing/unlock"}, {"check_repeat", "1"}}, {}, {}},
        {"Unlock_CoopHouseForRubiesSendsNoRubyFlag", [](WWWManager& m) { m.Unlock_CoopHouse(true); }, "Coop/unlock",
         {{"uid", kUid}, {"url_path", "Coop/unlock"}, {"check_repeat", "1"}}, {}, {}},
        {"Unlock_IslandAdventure", [](WWWManager& m) { m.Unlock_IslandAdventure(true); }, "Islands/unlock",
         {{"uid", kUid}, {"url_path", "Islands/unlock"}, {"by_ruby", "1"}, {"check_repeat", "1"}}, {}, {}},
        {"Unlock_DirigibleForRubiesSendsNoRubyFlag", [](WWWManager& m) { m.Unlock_Dirigible(true); },
         "Dirigible/unlock", {{"uid", kUid}, {"url_path", "Dirigible/unlock"}, {"check_repeat", "1"}}, {}, {}},
        {"Unlock_WildSanctuary", [](WWWManager& m) { m.Unlock_WildSanctuary(true); }, "WildSanctuary/unlock",
         {{"uid", kUid}, {"url_path", "WildSanctuary/unlock"}, {"by_ruby", "1"}, {"check_repeat", "1"}}, {}, {}},
        {"Unlock_IslandRubyFlagBeforeTheCommand", [](WWWManager& m) { m.Unlock_Island("amber", true); },
         "Islands/unlock_island",
         {{"uid", kUid}, {"by_ruby", "1"}, {"url_path", "Islands/unlock_island"}, {"island_id", "amber"},
          {"check_repeat", "1"}},
         {}, {}},
        {"Unlock_MarketStand", [](WWWManager& m) { m.Unlock_MarketStand(false); }, "Map/unlock",
         {{"uid", kUid}, {"url_path", "Map/unlock"}, {"building", "marketstand"}, {"check_repeat", "1"}}, {}, {}},
        {"Unlock_HillProduction", [](WWWManager& m) { m.Unlock_HillProduction("production_hill", true); },
         "Crafting/unlock_craft",
         {{"uid", kUid}, {"url_path", "Crafting/unlock_craft"}, {"sname", "production_hill"}, {"by_ruby", "1"},
          {"check_repeat", "1"}},
         {}, {}},
        // --- co-op
        {"Coop_CreateSendsItsTextsAsAForm",
         [](WWWManager& m) { m.Coop_Create("Farm & Co", "we=grow", "open", "en", "logo_2", 5, nullptr); }, "Coop/create",
         {{"uid", kUid}, {"url_path", "Coop/create"}, {"check_repeat", "1"}},
         {{"name", "Farm & Co"}, {"description", "we=grow"}, {"type", "open"}, {"lang", "en"}, {"logo_id", "logo_2"},
          {"level", "5"}},
         {}},
        {"Coop_SaveNewInfoCoopIdInPairsAndForm",
         [](WWWManager& m) { m.Coop_SaveNewInfo(8, "T", "D", "closed", "de", "logo_1", 3, nullptr); }, "Coop/update",
         {{"uid", kUid}, {"coop_id", "8"}, {"url_path", "Coop/update"}, {"check_repeat", "1"}},
         {{"coop_id", "8"}, {"name", "T"}, {"description", "D"}, {"type", "closed"}, {"lang", "de"}, {"logo_id", "logo_1"},
          {"level", "3"}},
         {}},
        {"Coop_GetSelectedIDs", [](WWWManager& m) { m.Coop_GetSelectedIDs({"1", "2"}, nullptr, true); },
         "Coop/list_by_ids",
         {{"uid", kUid}, {"ids", "1,2"}, {"check_repeat", "0"}, {"nocache", "1"}, {"url_path", "Coop/list_by_ids"}}, {},
         {}},
        {"Coop_Promote", [](WWWManager& m) { m.Coop_Promote(8, "u2", "elder", nullptr); }, "Coop/promote",
         {{"uid", kUid}, {"coop_id", "8"}, {"member_id", "u2"}, {"role", "elder"}, {"url_path", "Coop/promote"},
          {"check_repeat", "1"}},
         {}, {}},
        {"Coop_KickUsesId", [](WWWManager& m) { m.Coop_Kick(8, "u2", nullptr); }, "Coop/discard",
         {{"uid", kUid}, {"id", "8"}, {"member_id", "u2"}, {"url_path", "Coop/discard"}, {"check_repeat", "1"}}, {}, {}},
        {"SendChatMessagesTextCannotAddPairs", [](WWWManager& m) { m.SendChatMessages("hi&url_path=Coop/leave", false); },
         "Coop/chat_send",
         {{"uid", kUid}, {"message", "hi&url_path=Coop/leave"}, {"url_path", "Coop/chat_send"}, {"check_repeat", "1"}},
         {}, {}},
        {"SendChatMessagesSystem", [](WWWManager& m) { m.SendChatMessages("cmd", true); }, "Coop/chat_send",
         {{"uid", kUid}, {"message", "cmd"}, {"url_path", "Coop/chat_send"}, {"system", "1"}, {"check_repeat", "1"}}, {},
         {}},
        {"Coop_JoinToCoop", [](WWWManager& m) { m.Coop_JoinToCoop(8, nullptr); }, "Coop/join",
         {{"uid", kUid}, {"id", "8"}, {"url_path", "Coop/join"}, {"check_repeat", "1"}}, {}, {}},
        {"Coop_LeaveCoop", [](WWWManager& m) { m.Coop_LeaveCoop(8, nullptr); }, "Coop/leave",
         {{"uid", kUid}, {"id", "8"}, {"url_path", "Coop/leave"}, {"check_repeat", "1"}}, {}, {}},
        {"Coop_AcceptInvite", [](WWWManager& m) { m.Coop_AcceptInvite(8, nullptr); }, "Coop/invite_accept",
         {{"uid", kUid}, {"coop_id", "8"}, {"url_path", "Coop/invite_accept"}, {"check_repeat", "1"}}, {}, {}},
        {"Coop_DeclineInvite", [](WWWManager& m) { m.Coop_DeclineInvite(8, nullptr); }, "Coop/invite_discard",
         {{"uid", kUid}, {"coop_id", "8"}, {"url_path", "Coop/invite_discard"}, {"check_repeat", "1"}}, {}, {}},
        {"Coop_SendInvite", [](WWWManager& m) { m.Coop_SendInvite(8, "u2", nullptr); }, "Coop/invite",
         {{"uid", kUid}, {"coop_id", "8"}, {"member_id", "u2"}, {"url_path", "Coop/invite"}, {"check_repeat", "1"}}, {},
         {}},
        {"Coop_AcceptRequestToJoin", [](WWWManager& m) { m.Coop_AcceptRequestToJoin(8, "u2", nullptr); },
         "Coop/join_accept",
         {{"uid", kUid}, {"coop_id", "8"}, {"member_id", "u2"}, {"url_path", "Coop/join_accept"}, {"check_repeat", "1"}},
         {}, {}},
        {"Coop_DeclineRequestToJoin", [](WWWManager& m) { m.Coop_DeclineRequestToJoin(8, "u2", nullptr); },
         "Coop/join_discard",
         {{"uid", kUid}, {"coop_id", "8"}, {"member_id", "u2"}, {"url_path", "Coop/join_discard"}, {"check_repeat", "1"}},
         {}, {}},
        {"Coop_RequestCreate", [](WWWManager& m) { m.Coop_RequestCreate(8, MakeItem("material_nail", 4), 1, nullptr); },
         "Coop/request_create",
         {{"uid", kUid}, {"coop_id", "8"}, {"res_name", "material_nail"}, {"res_count", "4"}, {"speedup", "1"},
          {"url_path", "Coop/request_create"}, {"check_repeat", "1"}},
         {}, {}},
        {"Coop_RequestDonate", [](WWWManager& m) { m.Coop_RequestDonate(8, "u2", "material_nail", nullptr); },
         "Coop/request_donate",
         {{"uid", kUid}, {"coop_id", "8"}, {"to", "u2"}, {"res_name", "material_nail"}, {"url_path", "Coop/request_donate"},
          {"check_repeat", "1"}},
         {}, {}},
        {"Coop_RequestCollect", [](WWWManager& m) { m.Coop_RequestCollect(8, nullptr, MakeItem("material_nail", 4)); },
         "Coop/request_collect",
         {{"uid", kUid}, {"coop_id", "8"}, {"url_path", "Coop/request_collect"}, {"check_repeat", "1"}}, {}, {}},
        {"Coop_List", [](WWWManager& m) { m.Coop_List(nullptr); }, "Coop/list",
         {{"uid", kUid}, {"check_repeat", "0"}, {"url_path", "Coop/list"}}, {}, {}},
        {"Coop_SearchPlain", [](WWWManager& m) { m.Coop_Search("farm", false, "de", 4, true, {"1"}, nullptr); },
         "Coop/search", {{"uid", kUid}, {"url_path", "Coop/search"}, {"check_repeat", "1"}}, {{"query", "farm"}}, {}},
        {"Coop_SearchAdvancedFirstLanguage",
         [](WWWManager& m) { m.Coop_Search("farm", true, "en", 4, false, {"1"}, nullptr); }, "Coop/search",
         {{"uid", kUid}, {"url_path", "Coop/search"}, {"check_repeat", "1"}},
         {{"query", "farm"}, {"min_level", "4"}, {"has_neighbors", "0"}},
         [] { CoopHouseBehaviour::Language::Initialize(engine::JSONNode::Parse(R"([{"sname": "en", "title": "English"}])")); }},
        {"Coop_SearchAdvancedOtherLanguageWithNeighbours",
         [](WWWManager& m) { m.Coop_Search("farm", true, "de", 4, true, {"1", "2"}, nullptr); }, "Coop/search",
         {{"uid", kUid}, {"url_path", "Coop/search"}, {"check_repeat", "1"}},
         {{"query", "farm"}, {"min_level", "4"}, {"language", "de"}, {"has_neighbors", "1"}, {"neighbors_list", "1,2"}},
         [] { CoopHouseBehaviour::Language::Initialize(engine::JSONNode::Parse(R"([{"sname": "en", "title": "English"}])")); }},
        {"Coop_ParticipateInRegattaOff", [](WWWManager& m) { m.Coop_ParticipateInRegatta(8, "u2", false); },
         "Regatta/optout",
         {{"uid", kUid}, {"coop_id", "8"}, {"member_id", "u2"}, {"url_path", "Regatta/optout"}, {"check_repeat", "1"}},
         {}, {}},
        {"Coop_BlockParticipateInRegatta", [](WWWManager& m) { m.Coop_BlockParticipateInRegatta(8, "u2", true); },
         "Regatta/restrict",
         {{"uid", kUid}, {"restricted", "0"}, {"coop_id", "8"}, {"member_id", "u2"}, {"url_path", "Regatta/restrict"},
          {"check_repeat", "1"}},
         {}, {}},
        // --- co-op event
        {"CoopEvent_Get", [](WWWManager& m) { m.CoopEvent_Get(nullptr); }, "Regatta/get",
         {{"uid", kUid}, {"url_path", "Regatta/get"}, {"check_repeat", "1"}}, {}, {}},
        {"CoopEvent_GetTasksWithoutGroup", [](WWWManager& m) { m.CoopEvent_GetTasks(nullptr, false, false); },
         "Regatta/get_tasks_only", {{"uid", kUid}, {"url_path", "Regatta/get_tasks_only"}, {"check_repeat", "1"}}, {},
         {}},
        {"CoopEvent_GetTasksGroupFromTasks", [](WWWManager& m) { m.CoopEvent_GetTasks(nullptr, false, true); },
         "Regatta/get_tasks_only",
         {{"uid", kUid}, {"url_path", "Regatta/get_tasks_only"}, {"group", "1"}, {"check_repeat", "1"}}, {}, {}},
        {"CoopEvent_GetTasksGroupAllowedInTasks", [](WWWManager& m) { m.CoopEvent_GetTasks(nullptr, true, false); },
         "Regatta/get_tasks_only",
         {{"uid", kUid}, {"url_path", "Regatta/get_tasks_only"}, {"group", "1"}, {"check_repeat", "1"}}, {},
         [] {
             // Creates the event record which the flag below belongs to. The next row makes the
             // same call without this set-up and expects Regatta/get, the whole event, instead of
             // the task list.
             CoopEventBehaviour::m_Info = std::make_shared<CoopEventBehaviour::Info>();
             // Allows a request with a group to go to the tasks-only command. The four
             // CoopEvent_GetTasks rows cover the choice: both arguments false gives no group, the
             // last one true gives group "1" without this flag, and the first one true gives group
             // "1" with the flag and the whole event without a record.
             CoopEventBehaviour::m_Info->useGroupInTasksRequest = true;
         }},
        {"CoopEvent_GetTasksGroupNeedsTheWholeEvent", [](WWWManager& m) { m.CoopEvent_GetTasks(nullptr, true, false); },
         "Regatta/get", {{"uid", kUid}, {"url_path", "Regatta/get"}, {"check_repeat", "1"}}, {}, {}},
        {"CoopEvent_TakeTaskWithoutSubtasksOrOwner",
         [](WWWManager& m) { m.CoopEvent_TakeTask("e1", BoardTask("t1", {}, 30, ""), nullptr, nullptr); }, "Regatta/task_get",
         {{"uid", kUid}, {"eid", "e1"}, {"task_id", "t1"}, {"subtasks", ""}, {"task_points", "30"}, {"task_owner", ""},
          {"url_path", "Regatta/task_get"}, {"check_repeat", "1"}},
         {}, {}},
        {"CoopEvent_CancelTask",
         [](WWWManager& m) { m.CoopEvent_CancelTask("e1", BoardTask("t1", {"a", "b"}, 30, "u2"), nullptr, nullptr); },
         "Regatta/task_cancel",
         {{"uid", kUid}, {"eid", "e1"}, {"task_id", "t1"}, {"subtasks", "a,b"}, {"task_points", "30"},
          {"task_owner", "u2"}, {"url_path", "Regatta/task_cancel"}, {"check_repeat", "1"}},
         {}, {}},
        {"CoopEvent_SpeedupCancelTime", [](WWWManager& m) { m.CoopEvent_SpeedupCancelTime(nullptr); },
         "Regatta/task_cancel_speedup",
         {{"uid", kUid}, {"url_path", "Regatta/task_cancel_speedup"}, {"check_repeat", "1"}}, {}, {}},
        {"CoopEvent_RemoveTask",
         [](WWWManager& m) { m.CoopEvent_RemoveTask("e1", BoardTask("t1", {"a"}, 5, "u2"), nullptr, nullptr); },
         "Regatta/task_remove",
         {{"uid", kUid}, {"eid", "e1"}, {"task_id", "t1"}, {"subtasks", "a"}, {"task_points", "5"}, {"task_owner", "u2"},
          {"url_path", "Regatta/task_remove"}, {"check_repeat", "1"}},
         {}, {}},
        {"CoopEvent_SpeedupTask", [](WWWManager& m) { m.CoopEvent_SpeedupTask("e1", "t1", nullptr); },
         "Regatta/task_speedup",
         {{"uid", kUid}, {"eid", "e1"}, {"task_id", "t1"}, {"url_path", "Regatta/task_speedup"}, {"check_repeat", "1"}},
         {}, {}},
        {"CoopEvent_BuyNewTask", [](WWWManager& m) { m.CoopEvent_BuyNewTask("e1", nullptr); }, "Regatta/buy_extra_task",
         {{"uid", kUid}, {"eid", "e1"}, {"url_path", "Regatta/buy_extra_task"}, {"check_repeat", "1"}}, {}, {}},
        {"CoopEvent_MilestoneGet", [](WWWManager& m) { m.CoopEvent_MilestoneGet("e1", 2, 1, nullptr); },
         "Regatta/milestone_get",
         {{"uid", kUid}, {"eid", "e1"}, {"milestone_index", "2"}, {"milestone_slot", "1"},
          {"url_path", "Regatta/milestone_get"}, {"check_repeat", "1"}},
         {}, {}},
        {"CoopEvent_MilestoneShuffleSendsNoIndex", [](WWWManager& m) { m.CoopEvent_MilestoneShuffle("e1", 2, 1, nullptr); },
         "Regatta/shuffle_milestones",
         {{"uid", kUid}, {"eid", "e1"}, {"url_path", "Regatta/shuffle_milestones"}, {"check_repeat", "1"}}, {}, {}},
        {"CoopEvent_MilestoneGetOld", [](WWWManager& m) { m.CoopEvent_MilestoneGetOld("e1", 2, {"0", "2"}, nullptr); },
         "Regatta/milestone_get",
         {{"uid", kUid}, {"eid", "e1"}, {"milestone_index", "2"}, {"milestone_slots", "0,2"},
          {"url_path", "Regatta/milestone_get"}, {"check_repeat", "1"}},
         {}, {}},
        {"CoopEvent_EventRankingRewardGet", [](WWWManager& m) { m.CoopEvent_EventRankingRewardGet("e1", nullptr); },
         "Regatta/rank_get", {{"uid", kUid}, {"eid", "e1"}, {"url_path", "Regatta/rank_get"}, {"check_repeat", "1"}},
         {}, {}},
        {"CoopEvent_GetStats", [](WWWManager& m) { m.CoopEvent_GetStats(44, nullptr); }, "Regatta/leaderboard_stats",
         {{"uid", kUid}, {"eid", "44"}, {"url_path", "Regatta/leaderboard_stats"}, {"check_repeat", "1"}}, {}, {}},
        {"CoopEvent_CheckTask", [](WWWManager& m) { m.CoopEvent_CheckTask(); }, "Regatta/ping_event",
         {{"uid", kUid}, {"url_path", "Regatta/ping_event"}, {"check_repeat", "1"}}, {}, {}},
        // --- captains club, storybook, trade islands
        {"CaptainsClub_Get", [](WWWManager& m) { m.CaptainsClub_Get(nullptr); }, "Regatta/get",
         {{"uid", kUid}, {"url_path", "Regatta/get"}, {"check_repeat", "1"}}, {}, {}},
        {"CaptainsClub_BuyItem", [](WWWManager& m) { m.CaptainsClub_BuyItem("decoration_anchor", nullptr); },
         "Regatta/captainclub_purchase",
         {{"uid", kUid}, {"sname", "decoration_anchor"}, {"url_path", "Regatta/captainclub_purchase"},
          {"check_repeat", "1"}},
         {}, {}},
        {"Storybook_StartStory", [](WWWManager& m) { m.Storybook_StartStory("story_2", nullptr); }, "Storybook/start",
         {{"uid", kUid}, {"story_id", "story_2"}, {"url_path", "Storybook/start"}, {"check_repeat", "1"}}, {}, {}},
        {"Island_Trade",
         [](WWWManager& m) {
             // The two items do not appear in the expected pairs: the request names the island and
             // the slot and leaves out what is exchanged. They are different materials in
             // different amounts, so either one would be noticed if it were sent.
             m.Island_Trade("amber", "3", nullptr, MakeItem("material_nail", 2), MakeItem("material_gem", 1));
         },
         "Islands/buy",
         {{"uid", kUid}, {"island_id", "amber"}, {"slot_id", "3"}, {"url_path", "Islands/buy"}, {"check_repeat", "1"}},
         {}, {}},
        {"Island_TradeSpeedup", [](WWWManager& m) { m.Island_TradeSpeedup("amber", "3", nullptr); }, "Islands/speedup",
         {{"uid", kUid}, {"island_id", "amber"}, {"slot_id", "3"}, {"url_path", "Islands/speedup"},
          {"check_repeat", "1"}},
         {}, {}},
        {"Island_KeyExchangeSendsTheMaterial",
         [](WWWManager& m) { m.Island_KeyExchange("material_shell", nullptr, MakeItem("material_shell", 5)); },
         "Islands/get_keys",
         {{"uid", kUid}, {"exchange", "material_shell"}, {"url_path", "Islands/get_keys"}, {"check_repeat", "1"}}, {},
         {}},
        {"Island_TreasureFind", [](WWWManager& m) { m.Island_TreasureFind("amber", nullptr); }, "Islands/treasure_find",
         {{"uid", kUid}, {"island_id", "amber"}, {"url_path", "Islands/treasure_find"}, {"check_repeat", "1"}}, {}, {}},
        {"Island_TreasureReward", [](WWWManager& m) { m.Island_TreasureReward("amber", nullptr); },
         "Islands/collect_treasure_reward",
         {{"uid", kUid}, {"island_id", "amber"}, {"url_path", "Islands/collect_treasure_reward"},
          {"check_repeat", "1"}},
         {}, {}},
        {"Island_TreasureSpeedup", [](WWWManager& m) { m.Island_TreasureSpeedup("amber", nullptr); },
         "Islands/treasure_speedup",
         {{"uid", kUid}, {"island_id", "amber"}, {"url_path", "Islands/treasure_speedup"}, {"check_repeat", "1"}}, {},
         {}},
        // --- ship, airship, fishing, video order
        {"CompleteVideo_OrdersBoard", [](WWWManager& m) { m.CompleteVideo_OrdersBoard(false); },
         "Orderdesk/complete_by_video",
         {{"uid", kUid}, {"url_path", "Orderdesk/complete_by_video"}, {"bonus", "0"}, {"check_repeat", "1"}}, {}, {}},
        {"Complete_ShipOrdersFirstSlot", [](WWWManager& m) { m.Complete_ShipOrders(0, true); }, "Boat/buy_and_completesub",
         {{"uid", kUid}, {"url_path", "Boat/buy_and_completesub"}, {"slot_id", "slot_0"}, {"check_repeat", "1"}}, {}, {}},
        {"Complete_ShipOrdersVisitingIgnoresBought", [](WWWManager& m) { m.Complete_ShipOrders(2, true); },
         "Boat/completesubfriend",
         {{"uid", kUid}, {"url_path", "Boat/completesubfriend"}, {"friend_id", "777"}, {"parcel_points", "1"},
          {"slot_id", "slot_2"}, {"check_repeat", "1"}},
         {},
         [] {
             // The visit outranks the second argument of the call: true would select
             // Boat/buy_and_completesub on the own farm, as the row before shows, but here the
             // friend command is expected and nothing says that the slot was bought.
             VisitFriend();
             // Created before the flag below is written through it. Ship slots keep their client
             // number, so slot 2 is expected as "slot_2".
             HelpUIBehaviour::info = std::make_shared<HelpUIBehaviour::Info>();
             // The ship's own thank-you flag, separate from the two for trees. With it set,
             // parcel_points "1" is expected between friend_id and slot_id.
             HelpUIBehaviour::info->getThankShip = true;
         }},
        {"Help_ShipOrders", [](WWWManager& m) { m.Help_ShipOrders(1); }, "Boat/needfriendhelp/",
         {{"uid", kUid}, {"url_path", "Boat/needfriendhelp/"}, {"slot_id", "slot_1"}, {"check_repeat", "1"}}, {}, {}},
        {"Thank_ShipOrders", [](WWWManager& m) { m.Thank_ShipOrders(nullptr, {"slot_1", "slot_3"}); }, "Boat/sendthanks",
         {{"uid", kUid}, {"url_path", "Boat/sendthanks"}, {"slot_id", "slot_1,slot_3"}, {"check_repeat", "1"}}, {}, {}},
        {"Start_ShipOrdersWithoutThanks", [](WWWManager& m) { m.Start_ShipOrders(nullptr, {}); }, "Boat/completefull/",
         {{"uid", kUid}, {"url_path", "Boat/completefull/"}, {"check_repeat", "1"}}, {}, {}},
        {"Update_ShipOrdersBothFlags", [](WWWManager& m) { m.Update_ShipOrders(nullptr, true, true); }, "Boat/generate/",
         {{"uid", kUid}, {"url_path", "Boat/generate/"}, {"speedup", "1"}, {"order_cancel", "true"},
          {"check_repeat", "1"}},
         {}, {}},
        {"Start_DirigibleOrdersFirstSlot", [](WWWManager& m) { m.Start_DirigibleOrders(0, false); }, "Dirigible/complete",
         {{"uid", kUid}, {"url_path", "Dirigible/complete"}, {"slot_id", "1"}, {"check_repeat", "1"}}, {}, {}},
        {"Complete_DirigibleOrders", [](WWWManager& m) { m.Complete_DirigibleOrders(1, nullptr); },
         "Dirigible/get_bonus",
         {{"uid", kUid}, {"url_path", "Dirigible/get_bonus"}, {"slot_id", "2"}, {"check_repeat", "1"}}, {}, {}},
        {"Cancel_DirigibleOrders", [](WWWManager& m) { m.Cancel_DirigibleOrders(1, nullptr); }, "Dirigible/cancel",
         {{"uid", kUid}, {"url_path", "Dirigible/cancel"}, {"slot_id", "2"}, {"check_repeat", "1"}}, {}, {}},
        {"SpeedUp_DirigibleOrders", [](WWWManager& m) { m.SpeedUp_DirigibleOrders(3); }, "Dirigible/speedup",
         {{"uid", kUid}, {"url_path", "Dirigible/speedup"}, {"slot_id", "4"}, {"check_repeat", "1"}}, {}, {}},
        {"Unlock_FishermanBox", [](WWWManager& m) { m.Unlock_FishermanBox(true); }, "Fishing/unlock",
         {{"uid", kUid}, {"url_path", "Fishing/unlock"}, {"by_ruby", "1"}, {"check_repeat", "1"}}, {}, {}},
        {"Unlock_FishingSpotNumberFromTheServerId", [](WWWManager& m) { m.Unlock_FishingSpot(60); }, "Fishing/clear/",
         {{"uid", kUid}, {"url_path", "Fishing/clear/"}, {"spot_id", "7"}, {"check_repeat", "1"}}, {},
         [] { WWWManager::Singleton().map_id_server_id[60] = "spot_7"; }},
        {"Start_FishingSpotTailNotANumber", [](WWWManager& m) { m.Start_FishingSpot(60, "lure_worm", nullptr); },
         "Fishing/catch/",
         {{"uid", kUid}, {"url_path", "Fishing/catch/"}, {"spot_id", "0"}, {"lure_id", "lure_worm"},
          {"check_repeat", "1"}},
         {}, [] { WWWManager::Singleton().map_id_server_id[60] = "spot_x"; }},
        {"SpeedUp_FishingSpot", [](WWWManager& m) { m.SpeedUp_FishingSpot(60); }, "Fishing/speedup/",
         {{"uid", kUid}, {"url_path", "Fishing/speedup/"}, {"spot_id", "7"}, {"check_repeat", "1"}}, {},
         [] { WWWManager::Singleton().map_id_server_id[60] = "spot_7"; }},
        // --- sanctuary
        {"LoadSanctuaryData", [](WWWManager& m) { m.LoadSanctuaryData(nullptr); }, "WildSanctuary/get",
         {{"uid", kUid}, {"check_repeat", "0"}, {"url_path", "WildSanctuary/get"}}, {}, {}},
        {"Complete_SanctuaryOrdersRubyBeforeTutorial", [](WWWManager& m) { m.Complete_SanctuaryOrders(0, true, nullptr, true); },
         "WildSanctuary/complete_leo",
         {{"uid", kUid}, {"url_path", "WildSanctuary/complete_leo"}, {"slot_id", "1"}, {"by_ruby", "1"}, {"tutorial", "1"},
          {"check_repeat", "1"}},
         {}, {}},
        {"Cancel_SanctuaryOrders", [](WWWManager& m) { m.Cancel_SanctuaryOrders(1, nullptr); }, "WildSanctuary/cancel",
         {{"uid", kUid}, {"url_path", "WildSanctuary/cancel"}, {"slot_id", "2"}, {"check_repeat", "1"}}, {}, {}},
        {"SpeedUp_SanctuaryOrders", [](WWWManager& m) { m.SpeedUp_SanctuaryOrders(1, nullptr); }, "WildSanctuary/speedup",
         {{"uid", kUid}, {"url_path", "WildSanctuary/speedup"}, {"slot_id", "2"}, {"check_repeat", "1"}}, {}, {}},
        {"SanctuaryAnimal_Unlock", [](WWWManager& m) { m.SanctuaryAnimal_Unlock("card_fox", nullptr); },
         "WildSanctuary/unlock_animal",
         {{"uid", kUid}, {"url_path", "WildSanctuary/unlock_animal"}, {"sname", "card_fox"}, {"check_repeat", "1"}}, {},
         {}},
        {"SanctuaryAnimal_GetOrder", [](WWWManager& m) { m.SanctuaryAnimal_GetOrder("card_fox", nullptr); },
         "WildSanctuary/get_animal",
         {{"uid", kUid}, {"url_path", "WildSanctuary/get_animal"}, {"slot_id", "card_fox"}, {"check_repeat", "1"}}, {},
         {}},
        {"Complete_SanctuaryAnimalOrders", [](WWWManager& m) { m.Complete_SanctuaryAnimalOrders("card_fox", true, nullptr); },
         "WildSanctuary/complete_animal",
         {{"uid", kUid}, {"url_path", "WildSanctuary/complete_animal"}, {"slot_id", "card_fox"}, {"by_ruby", "1"},
          {"check_repeat", "1"}},
         {}, {}},
        {"Cancel_SanctuaryAnimalOrders", [](WWWManager& m) { m.Cancel_SanctuaryAnimalOrders("card_fox", nullptr); },
         "WildSanctuary/cancel_animal",
         {{"uid", kUid}, {"url_path", "WildSanctuary/cancel_animal"}, {"slot_id", "card_fox"}, {"check_repeat", "1"}},
         {}, {}},
        {"SpeedUp_SanctuaryAnimalOrders", [](WWWManager& m) { m.SpeedUp_SanctuaryAnimalOrders("card_fox"); },
         "WildSanctuary/speedup_animal",
         {{"uid", kUid}, {"url_path", "WildSanctuary/speedup_animal"}, {"slot_id", "card_fox"}, {"check_repeat", "1"}},
         {}, {}},
        // --- adventure
        {"LoadAdventureMeta", [](WWWManager& m) { m.LoadAdventureMeta(nullptr); }, "Adventures/get",
         {{"uid", kUid}, {"url_path", "Adventures/get"}, {"check_repeat", "0"}}, {}, {}},
        {"LoadAdventureEventMeta", [](WWWManager& m) { m.LoadAdventureEventMeta(nullptr); }, "AdventuresEvents/get",
         {{"uid", kUid}, {"url_path", "AdventuresEvents/get"}, {"check_repeat", "0"}}, {}, {}},
        {"AdventuresGetAsyncSendsVersionItself", [](WWWManager& m) { static_cast<void>(m.AdventuresGetAsync()); },
         "Adventures/get", {{"uid", kUid}, {"url_path", "Adventures/get"}, {"check_repeat", "0"}, {"version", "205"}},
         {}, {}},
        {"LoadAdventureConfig", [](WWWManager& m) { m.LoadAdventureConfig("campaign_8", nullptr); },
         "Adventures/adventure",
         {{"uid", kUid}, {"url_path", "Adventures/adventure"}, {"check_repeat", "0"}, {"adventure_id", "campaign_8"}},
         {}, {}},
        {"LoadAdventureEventConfigAsync",
         [](WWWManager& m) { static_cast<void>(m.LoadAdventureEventConfigAsync("limited_2")); },
         "AdventuresEvents/adventure",
         {{"uid", kUid}, {"url_path", "AdventuresEvents/adventure"}, {"check_repeat", "0"}, {"adventure_id", "limited_2"},
          {"version", "205"}},
         {}, {}},
        {"LoadAdventureCompetitionConfigSendsTheIdTwice",
         [](WWWManager& m) { m.LoadAdventureCompetitionConfig("comp_1", nullptr); }, "AdventuresCompetitions/adventure",
         {{"uid", kUid}, {"url_path", "AdventuresCompetitions/adventure"}, {"check_repeat", "0"}, {"eid", "comp_1"},
          {"adventure_id", "comp_1"}},
         {}, {}},
        {"AdventureClose", [](WWWManager& m) { m.AdventureClose("campaign_8", nullptr); }, "Adventures/close_island",
         {{"uid", kUid}, {"url_path", "Adventures/close_island"}, {"adventure_id", "campaign_8"}, {"check_repeat", "1"}},
         {}, {}},
        {"AdventureEventReward", [](WWWManager& m) { m.AdventureEventReward("limited_2"); },
         "AdventuresEvents/adventure_reward",
         {{"uid", kUid}, {"url_path", "AdventuresEvents/adventure_reward"}, {"adventure_id", "limited_2"},
          {"check_repeat", "1"}},
         {}, {}},
        {"PurchaseEnergy", [](WWWManager& m) { m.PurchaseEnergy(3, nullptr); }, "Adventures/purchase_energy",
         {{"uid", kUid}, {"url_path", "Adventures/purchase_energy"}, {"offer_id", "3"}, {"check_repeat", "1"}}, {}, {}},
        {"PurchaseBombs", [](WWWManager& m) { m.PurchaseBombs(2, nullptr); }, "Adventures/purchase_bomb",
         {{"uid", kUid}, {"url_path", "Adventures/purchase_bomb"}, {"offer_id", "2"}, {"check_repeat", "1"}}, {}, {}},
        {"GetAdventureItemsByVideo", [](WWWManager& m) { m.GetAdventureItemsByVideo(nullptr, "bomb"); },
         "Adventures/get_by_video",
         {{"uid", kUid}, {"url_path", "Adventures/get_by_video"}, {"item", "bomb"}, {"check_repeat", "1"}}, {}, {}},
        {"ExchangeAdventureCollection", [](WWWManager& m) { m.ExchangeAdventureCollection(4, nullptr); },
         "Adventures/exchange_collection",
         {{"uid", kUid}, {"url_path", "Adventures/exchange_collection"}, {"collection_id", "4"}, {"check_repeat", "1"}},
         {}, {}},
        // Ids and names that carry query characters reach the server whole
        // and add no pair of their own.
        {"LoadAdventureConfigEncodesTheIslandId", [](WWWManager& m) { m.LoadAdventureConfig("c 8&uid=9", nullptr); },
         "Adventures/adventure",
         {{"uid", kUid}, {"url_path", "Adventures/adventure"}, {"check_repeat", "0"}, {"adventure_id", "c 8&uid=9"}},
         {}, {}},
        {"LoadAdventureCompetitionConfigEncodesBothIds",
         [](WWWManager& m) { m.LoadAdventureCompetitionConfig("k=1&x", nullptr); }, "AdventuresCompetitions/adventure",
         {{"uid", kUid}, {"url_path", "AdventuresCompetitions/adventure"}, {"check_repeat", "0"}, {"eid", "k=1&x"},
          {"adventure_id", "k=1&x"}},
         {}, {}},
        {"LoadAdventureEventConfigAsyncEncodesTheIslandId",
         [](WWWManager& m) { static_cast<void>(m.LoadAdventureEventConfigAsync("limited_2&a=b")); },
         "AdventuresEvents/adventure",
         {{"uid", kUid}, {"url_path", "AdventuresEvents/adventure"}, {"check_repeat", "0"},
          {"adventure_id", "limited_2&a=b"}, {"version", "205"}},
         {}, {}},
        {"AdventureEventCloseEncodesTheIslandId", [](WWWManager& m) { m.AdventureEventClose("limited_2#1", nullptr); },
         "AdventuresEvents/close_island",
         {{"uid", kUid}, {"url_path", "AdventuresEvents/close_island"}, {"adventure_id", "limited_2#1"},
          {"check_repeat", "1"}},
         {}, {}},
        {"GetAdventureItemsByVideoEncodesTheItem", [](WWWManager& m) { m.GetAdventureItemsByVideo(nullptr, "bomb&uid=1"); },
         "Adventures/get_by_video",
         {{"uid", kUid}, {"url_path", "Adventures/get_by_video"}, {"item", "bomb&uid=1"}, {"check_repeat", "1"}}, {}, {}},
        {"Island_TradeEncodesIslandAndSlot",
         [](WWWManager& m) {
             // Same call as in the plain trade row, with texts that hold a blank, "&" and "=". The
             // builder has to encode both values: otherwise "&x=1" and "&y" would split off as
             // pairs of their own, and the list would no longer match in length or content.
             m.Island_Trade("am ber&x=1", "3&y", nullptr, MakeItem("material_nail", 2), MakeItem("material_gem", 1));
         },
         "Islands/buy",
         {{"uid", kUid}, {"island_id", "am ber&x=1"}, {"slot_id", "3&y"}, {"url_path", "Islands/buy"},
          {"check_repeat", "1"}},
         {}, {}},
        {"Storybook_StartStoryEncodesTheStory", [](WWWManager& m) { m.Storybook_StartStory("s=2&t", nullptr); },
         "Storybook/start", {{"uid", kUid}, {"story_id", "s=2&t"}, {"url_path", "Storybook/start"}, {"check_repeat", "1"}},
         {}, {}},
        // --- adventure save
        {"SendAdventureSave64Plain",
         [save](WWWManager& m) {
             // The save is captured by value because the lambda runs after FacadeCases has
             // returned; a reference would point to a dead local. The optional values are absent,
             // so energy, energy_ts and bomb are expected as "0". The points 5 and 6 are passed on
             // purpose without an event id: the form must not contain them, and the route stays
             // Adventures/save.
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
             // The event id "ev9" is what sets this row apart: the request goes to
             // AdventuresCompetitions/save, and the id, the points and their time stamp join the
             // form. The points are negative to show that the sign survives: "-4". The resources
             // add two pairs, the node's own text and the token count of 3 taken out of it.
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

// Joins the shared fixture, which brings the server, the harness and the Pump helpers, with
// GoogleTest's parameter access. A new object is made for each row, so what the fixture holds as
// members is not carried from one row to the next.
class FacadeRequestTable : public FacadeFixture, public ::testing::WithParamInterface<FacadeCase> {};

// The one test body behind the table: set device and clock, run the row's set-up, prepare the
// answer, call the builder, wait, then compare. The assertions in the middle stop the row early,
// because the comparisons after them read the first received request.
TEST_P(FacadeRequestTable, SendsTheCommandAndPairsInOrder) {
    const FacadeCase& row = GetParam();
    engine::DeviceInfoOverrides device;
    // The value that the CheckUser row expects as did. It is set before the row's own set-up, so a
    // row such as the registration one can replace the device values.
    device.uniqueId = "dev-1";
    engine::DeviceInfo::SetOverrides(device);
    // Wednesday 15 November 2023, 03:00 UTC; UTC+05:30 on the device.
    harness.SetUnixTime(1'700'017'200.0);
    // The harness takes seconds, 330 * 60 = 19800, while the chef requests report minutes, tz
    // "330". The local time becomes 08:30 on the same 15 November, which gives the expected y
    // "2023", m "11" and d "15" on whichever machine the tests run.
    harness.SetLocalOffset(330 * 60);
    // Most rows leave arrange empty, and calling an empty std::function throws
    // std::bad_function_call.
    if (row.arrange) {
        // Runs after the defaults above, so that it can override them, and before the call,
        // because the builders read the static state at that point.
        row.arrange();
    }
    // Prepared under the row's route before the builder runs, so the answer is already there when
    // the request arrives.
    server.SetAnswer(row.route, R"({"status":true})");
    // The same singleton that MapIds and the other set-ups have filled. The request may still be
    // on its way when this returns, hence the wait that follows.
    row.call(WWWManager::Singleton());
    // Waits for two things. The first, a request for this route, makes a builder that sends
    // nothing fail here. The second, nothing in flight, keeps the test from looking too early: a
    // second request for the same route would otherwise arrive after the count below and go
    // unnoticed.
    ASSERT_TRUE(Pump([&] { return !ReceivedFor(row.route).empty() && NothingInFlight(); })) << row.name;
    // Filtered by route, so requests to other commands do not count. This lets two rows share one
    // Buy call with two materials: one looks at the request for the wood and the other at the
    // request for the nail, and each finds exactly one.
    const auto received = ReceivedFor(row.route);
    // Exactly one, so a batch that falls apart into several requests fails. It is an ASSERT
    // because received[0] below needs an element to exist.
    ASSERT_EQ(received.size(), 1u) << row.name;
    // rfind with position 0 can match just at the very start, so this is a "begins with" test.
    // "/get_user.php" gives true, while "Coop/get" and "Boat/get/" give false although they
    // contain slashes.
    const bool plainUrl = row.route.rfind('/', 0) == 0;
    // A plain URL is compared with its whole query, since the row lists all of it. For a signed
    // request BuilderPairs gives the part that the row describes. ExpectPairs gets the row's name
    // with the word query, which tells this comparison from the form one in a failure message.
    ExpectPairs(plainUrl ? testserver::FormCodec::Parse(received[0].query) : BuilderPairs(received[0]), row.query,
                row.name + " query");
    // Also done when the row expects no form: the empty list then makes an unexpected body pair
    // fail.
    ExpectPairs(FormPairs(received[0]), row.form, row.name + " form");
    // Derived from the row and not stored in it: an empty form means GET, otherwise POST. An
    // EXPECT, so that a wrong method is reported alongside wrong pairs and does not hide them.
    EXPECT_EQ(received[0].method, row.form.empty() ? "GET" : "POST") << row.name;
}

// Turns each row into a test called
// EveryBuilder/FacadeRequestTable.SendsTheCommandAndPairsInOrder/ plus the row's name, so one
// builder can be picked with a filter. Without the naming lambda the tests would be numbered, and
// adding a row in the middle would rename those behind it.
INSTANTIATE_TEST_SUITE_P(EveryBuilder, FacadeRequestTable, ::testing::ValuesIn(FacadeCases()),
                         [](const ::testing::TestParamInfo<FacadeCase>& info) { return info.param.name; });

}  // namespace
