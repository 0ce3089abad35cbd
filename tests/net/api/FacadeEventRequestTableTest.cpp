// The adventure competition, map editor, event, quest, season, offer and
// outer-map builders against the stand-in server: one table row per call with
// the command and the pairs exactly as received, in order; then the answer
// routes those builders add on top of their send variants.

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "src/adventure/competition/AdventureCompetitionEventManager.h"
#include "src/adventure/travel/AdventureType.h"
#include "src/events/competitions/CompetitionData.h"
#include "src/events/season/OutmapSeasonEventType1Behaviour.h"
#include "src/events/season/OutmapSeasonEventType2Behaviour.h"
#include "src/outmap/wheel/OutmapFortuneWheelBehaviour.h"
#include "tests/net/api/FacadeFixture.h"

namespace {

// Checks what WWWManager's builders send and which handlers their answers reach. EventCases
// describes one request per row, and EventRequestTable arranges the state, scripts the answer,
// makes the call and compares the received pairs. The tests after it use EventFacade's call log,
// where callbacks note themselves and handler passes are inferred from two counters.
// RecordCommonHandler has to take the starting values before the first request, and consecutive
// answers need different wheel spins, or a pass goes unnoticed.
struct EventCase {
    std::string name;
    std::function<void(WWWManager&)> call;
    std::string route;  // a command or "flag:<name>"
    Pairs query;        // the builder's pairs, the automatic "check_repeat" included
    // Also decides the expected method: a row with form pairs must arrive as POST, a row without
    // them as GET.
    Pairs form;
    // Empty for rows that need no state. Otherwise it runs inside the test, after the fixture's
    // SetUp, and sets the statics the builder reads.
    std::function<void()> arrange;
};

std::ostream& operator<<(std::ostream& os, const EventCase& c) { return os << c.name; }

using FacadeTables::ExpectPairs;
using FacadeTables::kUid;
const std::string kVersion = "205";

CompetitionData Competition(CompetitionData::CompetitionType type, const std::string& eid) {
    return CompetitionData(type, eid);
}

// Replaces the whole current group with one parsed from an empty object, then sets its id. Rows
// that do not call this expect zone "0".
void ZoneIs(int id) {
    TimezoneConfig::currentGroup = TimezoneGroup(engine::JSONNode::Parse("{}"));
    TimezoneConfig::currentGroup->groupId = id;
}

// The id holds a space, an ampersand and an equals sign. If it were sent unescaped, "ac 1&x=2"
// would arrive as eid "ac 1" plus a second pair x "2"; the row expects it back as a single pair.
Adventures::AdventureCompetitionEventManager::EventData AdventureEvent() {
    Adventures::AdventureCompetitionEventManager::EventData event;
    event.eid = "ac 1&x=2";
    event.groupId = "g7";
    return event;
}

using Type = CompetitionData::CompetitionType;
using Adventures::AdventureType;

std::vector<EventCase> EventCases() {
    // Template for the three editor list rows. The "*" at index 1 is a placeholder that list()
    // overwrites by position, so url_path has to stay the second pair.
    const Pairs editorList = {{"uid", "editor"},       {"url_path", "*"}, {"check_repeat", "0"},
                              {"language", "EDITOR"}, {"version", kVersion}};
    const auto list = [&](const std::string& command) {
        Pairs pairs = editorList;
        pairs[1].second = command;
        return pairs;
    };
    // Unlike the list requests, a map request asks for language ENGLISH and names its adventure
    // between check_repeat and language.
    const auto getMap = [](const std::string& controller) {
        return Pairs{{"uid", "editor"},         {"url_path", controller + "/editor_get_map"},
                     {"check_repeat", "0"},     {"adventure_id", "isl_3"},
                     {"language", "ENGLISH"},   {"version", kVersion}};
    };
    // The map passed to EditorSaveAdventure is expected back as JSON text in the form, which makes
    // the save rows POST requests.
    const Pairs saveForm = {{"data", R"({"id":"isl_3"})"}};
    // The returned function is stored in the row and runs long after this helper has returned, so
    // type is captured by value. The rows also pass 7 and -1, which are no known types, and expect
    // the same Adventures controller as Default.
    const auto save = [](AdventureType type) {
        return [type](WWWManager& m) { m.EditorSaveAdventure(engine::JSONNode::Parse(R"({"id":"isl_3"})"), type); };
    };
    // Saves send check_repeat "1", where the editor's loads send "0", and carry neither language
    // nor version.
    const auto savePairs = [](const std::string& controller) {
        return Pairs{{"uid", "editor"}, {"url_path", controller + "/editor_save_map"}, {"check_repeat", "1"}};
    };
    // Pairs stand in the order in which the builder emits them, so url_path is second in some rows
    // and last in others. Moving a pair in a builder fails its row even when the set of pairs
    // stays the same.
    return {
        // --- adventure competition
        {"AdventureCompetition_GetList", [](WWWManager& m) { m.AdventureCompetition_GetList(nullptr); },
         "AdventuresCompetitions/get",
         {{"uid", kUid}, {"url_path", "AdventuresCompetitions/get"}, {"check_repeat", "0"}}, {}, {}},
        {"AdventureCompetition_GetLeaderboardKeepsOddIdsInOnePairAndSendsNoZone",
         [](WWWManager& m) { m.AdventureCompetition_GetLeaderboard(nullptr, 4, AdventureEvent()); },
         "AdventuresCompetitions/get_leaderboard",
         {{"uid", kUid},
          {"check_repeat", "0"},
          {"eid", "ac 1&x=2"},
          {"gid", "g7"},
          {"url_path", "AdventuresCompetitions/get_leaderboard"}},
         {}, {}},
        {"AdventureCompetition_GetReward", [](WWWManager& m) { m.AdventureCompetition_GetReward("ac1", "g7"); },
         "AdventuresCompetitions/adventure_reward",
         {{"uid", kUid}, {"url_path", "AdventuresCompetitions/adventure_reward"}, {"eid", "ac1"}, {"gid", "g7"},
          {"check_repeat", "1"}},
         {}, {}},
        {"AdventureCompetition_GetStats", [](WWWManager& m) { m.AdventureCompetition_GetStats("ac1", nullptr); },
         "AdventuresCompetitions/rating_stats",
         {{"uid", kUid}, {"eid", "ac1"}, {"url_path", "AdventuresCompetitions/rating_stats"}, {"check_repeat", "1"}},
         {}, {}},
        {"AdventureCompetition_BuyItem", [](WWWManager& m) { m.AdventureCompetition_BuyItem("perk_a", nullptr); },
         "AdventuresCompetitions/purchase",
         {{"uid", kUid}, {"id", "perk_a"}, {"url_path", "AdventuresCompetitions/purchase"}, {"check_repeat", "1"}},
         {}, {}},
        // --- map editor
        {"LoadAdventureList", [](WWWManager& m) { static_cast<void>(m.LoadAdventureList()); }, "Adventures/editor_list",
         list("Adventures/editor_list"), {}, {}},
        {"LoadAdventureEventList", [](WWWManager& m) { static_cast<void>(m.LoadAdventureEventList()); },
         "AdventuresEvents/editor_list", list("AdventuresEvents/editor_list"), {}, {}},
        {"LoadAdventureCompetitionList", [](WWWManager& m) { static_cast<void>(m.LoadAdventureCompetitionList()); },
         "AdventuresCompetitions/editor_list", list("AdventuresCompetitions/editor_list"), {}, {}},
        {"EditorLoadAdventureDefault",
         [](WWWManager& m) { static_cast<void>(m.EditorLoadAdventure("isl_3", AdventureType::Default)); },
         "Adventures/editor_get_map", getMap("Adventures"), {}, {}},
        {"EditorLoadAdventureTimeLimited",
         [](WWWManager& m) { static_cast<void>(m.EditorLoadAdventure("isl_3", AdventureType::TimeLimited)); },
         "AdventuresEvents/editor_get_map", getMap("AdventuresEvents"), {}, {}},
        {"EditorLoadAdventureCompetition",
         [](WWWManager& m) { static_cast<void>(m.EditorLoadAdventure("isl_3", AdventureType::Competition)); },
         "AdventuresCompetitions/editor_get_map", getMap("AdventuresCompetitions"), {}, {}},
        {"EditorLoadAdventureUnknownTypeIsCampaign",
         [](WWWManager& m) { static_cast<void>(m.EditorLoadAdventure("isl_3", static_cast<AdventureType>(7))); },
         "Adventures/editor_get_map", getMap("Adventures"), {}, {}},
        {"LoadAdventureEventMetaEditorSendsNoLanguageNorVersion",
         [](WWWManager& m) { static_cast<void>(m.LoadAdventureEventMetaEditor()); }, "AdventuresEvents/get",
         {{"uid", "editor"}, {"url_path", "AdventuresEvents/get"}, {"check_repeat", "0"}}, {}, {}},
        {"LoadAdventureMetaEditor", [](WWWManager& m) { static_cast<void>(m.LoadAdventureMetaEditor()); },
         "Adventures/get",
         {{"uid", "editor"}, {"url_path", "Adventures/get"}, {"language", "EDITOR"}, {"check_repeat", "0"},
          {"version", kVersion}},
         {}, {}},
        {"EditorSaveAdventureDefault", save(AdventureType::Default), "Adventures/editor_save_map",
         savePairs("Adventures"), saveForm, {}},
        {"EditorSaveAdventureTimeLimited", save(AdventureType::TimeLimited), "AdventuresEvents/editor_save_map",
         savePairs("AdventuresEvents"), saveForm, {}},
        {"EditorSaveAdventureCompetition", save(AdventureType::Competition), "AdventuresCompetitions/editor_save_map",
         savePairs("AdventuresCompetitions"), saveForm, {}},
        {"EditorSaveAdventureUnknownTypeIsCampaign", save(static_cast<AdventureType>(-1)), "Adventures/editor_save_map",
         savePairs("Adventures"), saveForm, {}},
        // --- event competitions
        {"MilestoneRewardPostmanGoesToCompetitionEventsWithEvent",
         [](WWWManager& m) { m.CompetitionEvent_MilestoneReward(nullptr, Competition(Type::Archi, "pm4")); },
         "Competitionevents/milestone_reward",
         {{"uid", kUid}, {"check_repeat", "1"}, {"eid", "pm4"}, {"zone", "3"}, {"event", "archi"},
          {"url_path", "Competitionevents/milestone_reward"}},
         {}, [] { ZoneIs(3); }},
        {"MilestoneRewardTaskEventGoesToMariusWithoutEvent",
         [](WWWManager& m) { m.CompetitionEvent_MilestoneReward(nullptr, Competition(Type::MariusTaskEvent, "b2")); },
         "MariusCompetition/milestone_reward",
         {{"uid", kUid}, {"check_repeat", "1"}, {"eid", "b2"}, {"zone", "3"},
          {"url_path", "MariusCompetition/milestone_reward"}},
         {}, [] { ZoneIs(3); }},
        {"CompetitionRewardBalloonSellerWithoutZoneSendsZero",
         [](WWWManager& m) {
             // No zone is arranged here, so the pair is expected as "0" and not left out. The
             // event pair names the competition type; the MariusTaskEvent rows have none, as they
             // go to a controller of their own.
             m.CompetitionEvent_CompetitionReward(std::make_shared<CompetitionData>(Type::Marius, "b1"));
         },
         "Competitionevents/competition_reward",
         {{"uid", kUid}, {"check_repeat", "1"}, {"eid", "b1"}, {"zone", "0"}, {"event", "marius"},
          {"url_path", "Competitionevents/competition_reward"}},
         {}, {}},
        {"CompetitionRewardNonPositiveZoneSendsZero",
         [](WWWManager& m) {
             // The arranged zone is -2, and the request must still say "0": a zone id that is not
             // positive is never sent as it is.
             m.CompetitionEvent_CompetitionReward(std::make_shared<CompetitionData>(Type::MariusTaskEvent, "b2"));
         },
         "MariusCompetition/competition_reward",
         {{"uid", kUid}, {"check_repeat", "1"}, {"eid", "b2"}, {"zone", "0"},
          {"url_path", "MariusCompetition/competition_reward"}},
         {}, [] { ZoneIs(-2); }},
        {"CompetitionLeaderboardSendsTheGivenZone",
         [](WWWManager& m) { m.CompetitionEvent_GetLeaderboard(nullptr, 5, Competition(Type::Archi, "pm4")); },
         "Competitionevents/get",
         {{"uid", kUid}, {"check_repeat", "0"}, {"zone", "5"}, {"event", "archi"},
          {"url_path", "Competitionevents/get"}},
         {}, [] { ZoneIs(3); }},
        {"CompetitionLeaderboardTaskEvent",
         [](WWWManager& m) { m.CompetitionEvent_GetLeaderboard(nullptr, 0, Competition(Type::MariusTaskEvent, "b2")); },
         "MariusCompetition/get",
         {{"uid", kUid}, {"check_repeat", "0"}, {"zone", "0"}, {"url_path", "MariusCompetition/get"}}, {}, {}},
        {"BalloonSellerTaskEvent_ClaimTaskRewardAlwaysMarius",
         [](WWWManager& m) {
             // The data says Archi, yet the claim is expected at MariusCompetition: this builder
             // does not choose its controller by type. The id "t 9" has a space, which has to
             // survive the trip.
             m.BalloonSellerTaskEvent_ClaimTaskReward(nullptr, nullptr, "t 9", Competition(Type::Archi, "b2"));
         },
         "MariusCompetition/claim",
         {{"uid", kUid}, {"check_repeat", "1"}, {"eid", "b2"}, {"zone", "3"}, {"task_id", "t 9"},
          {"url_path", "MariusCompetition/claim"}},
         {}, [] { ZoneIs(3); }},
        {"BalloonSellerTaskEvent_RefreshTasks",
         [](WWWManager& m) { m.BalloonSellerTaskEvent_RefreshTasks(nullptr, nullptr, Competition(Type::MariusTaskEvent, "b2")); },
         "MariusCompetition/refresh",
         {{"uid", kUid}, {"check_repeat", "1"}, {"eid", "b2"}, {"zone", "0"}, {"url_path", "MariusCompetition/refresh"}},
         {}, {}},
        {"LoadLeaderboard", [](WWWManager& m) { m.LoadLeaderboard(nullptr); }, "Leaderboard/get/",
         {{"uid", kUid}, {"url_path", "Leaderboard/get/"}, {"check_repeat", "1"}}, {}, {}},
        // --- quests, chests, tree help, visits
        {"Complete_Quest", [](WWWManager& m) { m.Complete_Quest(42, nullptr); }, "Tasks/get_bonus",
         {{"uid", kUid}, {"url_path", "Tasks/get_bonus"}, {"quest_id", "42"}, {"check_repeat", "1"}}, {}, {}},
        {"Remove_ChestFirstChestSendsZero", [](WWWManager& m) { m.Remove_Chest(501, nullptr); }, "Map/open_chest",
         {{"uid", kUid}, {"url_path", "Map/open_chest"}, {"chest_id", "0"}, {"check_repeat", "1"}}, {}, {}},
        {"Remove_ChestLargeId", [](WWWManager& m) { m.Remove_Chest(10'000'000'000ULL, nullptr); }, "Map/open_chest",
         {{"uid", kUid}, {"url_path", "Map/open_chest"}, {"chest_id", "9999999499"}, {"check_repeat", "1"}}, {}, {}},
        {"Remove_DecorationChestSendsServerId", [](WWWManager& m) { m.Remove_DecorationChest(12, nullptr); },
         "Map/open_chest_gift",
         {{"uid", kUid}, {"url_path", "Map/open_chest_gift"}, {"map_id", "srv12"}, {"check_repeat", "1"}}, {},
         [] { WWWManager::Singleton().map_id_server_id[12] = "srv12"; }},
        {"Help_TreeServerIdInCommand", [](WWWManager& m) { m.Help_Tree(12); }, "Tree/ask_friends_to_remove/srv12",
         {{"uid", kUid}, {"url_path", "Tree/ask_friends_to_remove/srv12"}, {"check_repeat", "1"}}, {},
         [] { WWWManager::Singleton().map_id_server_id[12] = "srv12"; }},
        {"LoadVisitedFriend", [](WWWManager& m) { m.LoadVisited("777", nullptr); }, "Guest/visit_friend",
         {{"uid", kUid}, {"url_path", "Guest/visit_friend"}, {"friend_id", "777"}, {"check_repeat", "0"}}, {}, {}},
        {"LoadVisitedVirtualNeighbour", [](WWWManager& m) { m.LoadVisited("Vov", nullptr); }, "Guest/visit_friend",
         {{"uid", kUid}, {"url_path", "Guest/visit_friend"}, {"friend_id", "Vov"}, {"check_repeat", "0"},
          {"virtual_friend", "-2"}},
         {}, {}},
        // --- season, offers, wheel, gifts
        {"SeasonEvent_GetRewardOrders", [](WWWManager& m) { m.SeasonEvent_GetRewardOrders({3}, nullptr); },
         "Seasonevents/exchange",
         {{"uid", kUid}, {"event_type", "1"}, {"eid", "se1"}, {"prize_id", "3"}, {"url_path", "Seasonevents/exchange"},
          {"check_repeat", "1"}},
         {},
         [] {
             // The builder takes eid from this static record, and without the record it sends
             // nothing. The event type is not in the record: the orders builder itself stands for
             // "1".
             OutmapSeasonEventType1Behaviour::m_Data = std::make_shared<OutmapSeasonEventType1Behaviour::Data>();
             OutmapSeasonEventType1Behaviour::m_Data->eid = "se1";
         }},
        {"SeasonEvent_GetRewardRecipes", [](WWWManager& m) { m.SeasonEvent_GetRewardRecipes({2}, nullptr); },
         "Seasonevents/exchange",
         {{"uid", kUid}, {"event_type", "2"}, {"eid", "se2"}, {"prize_id", "2"}, {"url_path", "Seasonevents/exchange"},
          {"check_repeat", "1"}},
         {},
         [] {
             // The recipes builder reads the type-2 record and sends event_type "2". The record is
             // static and would outlive this row, which is why EventFacade clears it around each
             // test.
             OutmapSeasonEventType2Behaviour::m_Data = std::make_shared<OutmapSeasonEventType2Behaviour::Data>();
             OutmapSeasonEventType2Behaviour::m_Data->eid = "se2";
         }},
        {"StartOfferTimerSendsNoUrlPath", [](WWWManager& m) { m.StartOfferTimer("offer=1"); }, "flag:save_PromoTimer",
         {{"uid", kUid}, {"save_PromoTimer", "1"}, {"promo_id", "offer=1"}, {"check_repeat", "1"}}, {}, {}},
        {"FortuneWheel_Get", [](WWWManager& m) { m.FortuneWheel_Get(nullptr); }, "Fortune/get",
         {{"uid", kUid}, {"check_repeat", "0"}, {"url_path", "Fortune/get"}}, {}, {}},
        {"FortuneWheel_RewardEarlierSpin", [](WWWManager& m) { m.FortuneWheel_Reward(nullptr, false); }, "Fortune/spin",
         {{"uid", kUid}, {"url_path", "Fortune/spin"}, {"check_repeat", "1"}}, {}, {}},
        {"FortuneWheel_RewardLastSpinAfterReset", [](WWWManager& m) { m.FortuneWheel_Reward(nullptr, true); },
         "Fortune/spin", {{"uid", kUid}, {"url_path", "Fortune/spin"}, {"check_repeat", "1"}, {"ignore_time", "1"}},
         {}, {}},
        {"FortuneWheel_Bonus", [](WWWManager& m) { m.FortuneWheel_Bonus(nullptr); }, "Fortune/bonus",
         {{"uid", kUid}, {"check_repeat", "1"}, {"url_path", "Fortune/bonus"}}, {}, {}},
        {"HolidayGiftCollect", [](WWWManager& m) { m.HolidayGiftCollect("xmas_1"); }, "Gift/collect",
         {{"uid", kUid}, {"url_path", "Gift/collect"}, {"gift_id", "xmas_1"}, {"check_repeat", "1"}}, {}, {}},
    };
}

// The facade's fixture plus the season type-2 data, which it does not reset.
class EventFacade : public FacadeFixture {
protected:
    void SetUp() override {
        // Cleared before the base setup, so that a record left by an earlier test cannot supply an
        // eid. The test of requests without their object depends on this: with type-2 data
        // present, its recipes call would be sent.
        OutmapSeasonEventType2Behaviour::ResetStaticParams();
        FacadeFixture::SetUp();
    }
    void TearDown() override {
        // The reverse order of SetUp: the base fixture is taken down first, and the season data
        // goes last.
        FacadeFixture::TearDown();
        OutmapSeasonEventType2Behaviour::ResetStaticParams();
    }

    // Every pass through the common handler notes "common" (its profile
    // reaches the fortune wheel, then the adventure competition); the
    // adventure competition reached alone notes "competition". Each answer
    // brings the wheel spins of its own (WithWheelSpins), so a pass shows as
    // the wheel's count changing.
    void RecordCommonHandler() {
        // Takes the present counts as the baseline, so that passes from before this call are not
        // logged. It belongs ahead of the first request of a test that compares Calls().
        seenWheel = WheelSpins();
        seenCompetition = NotInClient::Count(kCompetition);
    }
    // Turns the counter changes since the last sync into log entries. Say the competition count
    // goes from 4 to 5. If the wheel changed too, the log gets "common" and "competition", and the
    // second loop starts at 4 + 1 = 5 and adds nothing. If the wheel stayed the same, the loop
    // starts at 4 and adds a lone "competition".
    void SyncOwners() {
        const int wheel = WheelSpins();
        const std::size_t competition = NotInClient::Count(kCompetition);
        // Only a difference is visible, so one sync can report at most one common pass, and an
        // answer that repeats the previous spins reports none. Two answers need a sync between
        // them to be logged as two passes.
        const std::size_t commonPasses = wheel != seenWheel ? 1 : 0;
        for (std::size_t i = 0; i < commonPasses; ++i) {
            calls.push_back("common");
            calls.push_back("competition");
        }
        // The common pass has already logged its own competition update, so that one is skipped
        // here and only the updates reached by another road are added.
        for (std::size_t i = seenCompetition + commonPasses; i < competition; ++i) {
            calls.push_back("competition");
        }
        // Both readings move forward together; otherwise the next sync would log the same pass
        // again.
        seenWheel = wheel;
        seenCompetition = competition;
    }
    static int WheelSpins() { return OutmapFortuneWheelBehaviour::data().spinCount; }
    // The answer with a wheel cycle of `spins` in its profile; the cycle
    // starts far ahead of any clock the test runs on, so no answer ends it.
    static std::string WithWheelSpins(const std::string& answer, int spins) {
        // The answer may come without a profile, as the quest reward's {"status":true} does. The
        // assignments below add the missing levels.
        engine::JSONNode node = engine::JSONNode::Parse(answer);
        node["profile"]["fortune_wheel"]["spins"] = spins;
        node["profile"]["fortune_wheel"]["ts"] = 2'100'000'000;
        return node.ToString();
    }
    void Note(std::string call) {
        // Syncing first puts the handler passes that ran before this callback ahead of it in the
        // log. A pass that runs after the callback is picked up by the next sync, so the log keeps
        // the real order.
        SyncOwners();
        calls.push_back(std::move(call));
    }
    const std::vector<std::string>& Calls() {
        // Catches passes that came after the last Note, such as the common handler that follows a
        // quest's callback.
        SyncOwners();
        return calls;
    }

    // NothingInFlight alone would already be true before a delayed request goes out, so the route
    // must have been received as well. Requests stay in the server's record, so a test that
    // repeats a route has to clear them first, or the earlier request would satisfy this part.
    bool Answered(const std::string& route) { return Pump([&] { return !ReceivedFor(route).empty() && NothingInFlight(); }); }

    // The name under which NotInClient counts the adventure competition's profile updates; the
    // log's "competition" entries are derived from this count.
    static constexpr const char* kCompetition = "Adventures::AdventureCompetitionEventManager::UpdateDataFromProfile";
    std::vector<std::string> calls;
    // The wheel and competition readings at the last sync. SyncOwners compares the current values
    // with these two.
    int seenWheel = 0;
    std::size_t seenCompetition = 0;
};

class EventRequestTable : public EventFacade, public ::testing::WithParamInterface<EventCase> {};

TEST_P(EventRequestTable, SendsTheCommandAndPairsInOrder) {
    const EventCase& row = GetParam();
    // Rows without state carry an empty function, and calling an empty std::function throws.
    if (row.arrange) {
        // Has to come before the call, because the builders read ids, zone and season data while
        // they put the request together.
        row.arrange();
    }
    // The answer is scripted under the row's route, so a "flag:" row gets one too although its
    // request has no url_path.
    server.SetAnswer(row.route, R"({"status":true})");
    row.call(WWWManager::Singleton());
    ASSERT_TRUE(Answered(row.route)) << row.name;
    const auto received = ReceivedFor(row.route);
    // An assertion that stops the test, since the lines below index the first request. It also
    // catches a builder that sends its request twice.
    ASSERT_EQ(received.size(), 1u) << row.name;
    ExpectPairs(BuilderPairs(received[0]), row.query, row.name + " query");
    ExpectPairs(FormPairs(received[0]), row.form, row.name + " form");
    // The method is not a column of the table; it follows from whether the row has form pairs.
    EXPECT_EQ(received[0].method, row.form.empty() ? "GET" : "POST") << row.name;
}

// The row names become part of the test names, so GoogleTest needs them unique and made of
// letters, digits and underscores. A new row with a repeated name stops the whole run.
INSTANTIATE_TEST_SUITE_P(EveryBuilder, EventRequestTable, ::testing::ValuesIn(EventCases()),
                         [](const ::testing::TestParamInfo<EventCase>& info) { return info.param.name; });

TEST_F(EventFacade, EditorMapLoadMakesEditorThePlayerOfLaterRequests) {
    server.SetAnswer("Adventures/editor_get_map", R"({"status":true,"data":{"id":"isl_3"}})");
    // Empty until the coroutine has its answer, which gives the pump below something to wait for.
    std::optional<engine::JSONNode> map;
    // The lambda object is a temporary that is gone after this statement, while the coroutine goes
    // on over later frames. Captures would live in that temporary and dangle, so the manager and
    // the result come in as parameters, which are kept in the coroutine's frame. The referenced
    // map must outlive the pump.
    auto task = [](WWWManager& m, std::optional<engine::JSONNode>& out) -> engine::Task<void> {
        out = co_await m.EditorLoadAdventure("isl_3", Adventures::AdventureType::Default);
    }(WWWManager::Singleton(), map);
    ASSERT_TRUE(Pump([&] { return map.has_value(); }));
    EXPECT_EQ((*map)["data"]["id"].Value(), "isl_3");
    server.SetAnswer("Fortune/get", R"({"status":true})");
    WWWManager::Singleton().FortuneWheel_Get(nullptr);
    ASSERT_TRUE(Answered("Fortune/get"));
    // The table rows expect kUid as the first pair of this same request; after an editor load it
    // has to be "editor".
    EXPECT_EQ(BuilderPairs(ReceivedFor("Fortune/get")[0])[0], (Pair{"uid", "editor"}));
}

TEST_F(EventFacade, CompetitionListWaitsForTheEndOfTheFrame) {
    server.SetAnswer("AdventuresCompetitions/editor_list", R"({"status":true,"adventures":{"c1":{}}})");
    std::optional<engine::JSONNode> list;
    auto task = [](WWWManager& m, std::optional<engine::JSONNode>& out) -> engine::Task<void> {
        out = co_await m.LoadAdventureCompetitionList();
    }(WWWManager::Singleton(), list);
    // Read before any frame is pumped: the call has been made, but its request has not gone out. A
    // builder that sent at once would fail here, while the result below would look the same.
    EXPECT_TRUE(NothingInFlight());
    ASSERT_TRUE(Pump([&] { return list.has_value(); }));
    EXPECT_TRUE((*list)["adventures"]["c1"].IsObject());
}

TEST_F(EventFacade, AdventureLeaderboardAnswerTakesTheSceneRoadThenTheCallback) {
    RecordCommonHandler();
    const auto callback = [this](const engine::JSONNode& answer) {
        // A missing answer gets a label of its own, so a callback that ran with null cannot pass
        // for one that received the answer.
        Note(answer.IsNull() ? "callback:null" : "callback");
    };
    struct SceneCase {
        bool onFarm;
        std::vector<std::string> expected;
    };
    // On the main scene the answer goes through the common handler, which updates the competition
    // on its way. Elsewhere the competition is updated alone. In both cases the caller's callback
    // comes last.
    for (const SceneCase& scene : {SceneCase{true, {"common", "competition", "callback"}},
                                   SceneCase{false, {"competition", "callback"}}}) {
        // Folds any pending counter change into the log before it is emptied. Clearing alone would
        // leave the change to surface as an entry of the next case.
        SyncOwners();
        calls.clear();
        // Both cases use the same route. Without this, the first case's request would count as
        // received in the second.
        server.ClearRequests();
        // The spins differ between the cases, 1 and then 2. With equal spins, a common pass
        // wrongly taken in the second case would leave the wheel as it was and go unseen.
        server.SetAnswer("AdventuresCompetitions/get_leaderboard",
                         WithWheelSpins(R"({"status":true,"profile":{}})", scene.onFarm ? 1 : 2));
        // Set before the request, so that the scene is in place both when it is sent and when its
        // answer is handled.
        MainManager::SetIsOnMainScene(scene.onFarm);
        WWWManager::Singleton().AdventureCompetition_GetLeaderboard(callback, 0, AdventureEvent());
        ASSERT_TRUE(Answered("AdventuresCompetitions/get_leaderboard"));
        EXPECT_EQ(Calls(), scene.expected) << (scene.onFarm ? "farm" : "adventure");
    }
}

TEST_F(EventFacade, RefusedPurchaseAndQuestRewardKeepTheirHandlerOrder) {
    RecordCommonHandler();
    // Spins 1 here and 2 for the quest answer, so each of the two common passes changes the wheel
    // and is logged.
    server.SetAnswer("AdventuresCompetitions/purchase", WithWheelSpins(R"({"status":false,"error":"no tokens"})", 1));
    server.SetAnswer("Tasks/get_bonus", WithWheelSpins(R"({"status":true})", 2));
    WWWManager::Singleton().AdventureCompetition_BuyItem("perk_a", [this](const engine::JSONNode& answer) {
        Note("buy:" + answer["error"].Value());
    });
    // The purchase is finished before the quest request starts. With both open at once, the two
    // passes could fall into one sync and be logged as one.
    ASSERT_TRUE(Answered("AdventuresCompetitions/purchase"));
    WWWManager::Singleton().Complete_Quest(42, [this](int id) { Note("quest:" + std::to_string(id)); });
    ASSERT_TRUE(Answered("Tasks/get_bonus"));
    // The two builders run their steps in opposite order. A purchase takes the common handler
    // first and then its caller, even when refused; a quest reward calls its caller first and the
    // common handler after it.
    EXPECT_EQ(Calls(), (std::vector<std::string>{"common", "competition", "buy:no tokens", "quest:42", "common",
                                               "competition"}));
}

TEST_F(EventFacade, RefusedTaskEventAnswersTakeTheirOwnRoads) {
    RecordCommonHandler();
    server.SetAnswer("MariusCompetition/claim", WithWheelSpins(R"({"status":false,"error":"gone"})", 1));
    server.SetAnswer("MariusCompetition/refresh", WithWheelSpins(R"({"status":false,"error":"gone"})", 2));
    const CompetitionData data(CompetitionData::CompetitionType::MariusTaskEvent, "b2");
    // Makes a callback that logs its own name. The name is captured by value, because the request
    // keeps the callback after this helper has returned.
    const auto note = [this](std::string name) { return [this, name](const engine::JSONNode&) { Note(name); }; };
    WWWManager::Singleton().BalloonSellerTaskEvent_ClaimTaskReward(note("claim:ok"), note("claim:error"), "t1", data);
    ASSERT_TRUE(Answered("MariusCompetition/claim"));
    // The claim's answer carried wheel spins too, yet no "common" shows up: a refused claim goes
    // straight to its error callback.
    EXPECT_EQ(Calls(), (std::vector<std::string>{"claim:error"}));
    SyncOwners();
    calls.clear();
    WWWManager::Singleton().BalloonSellerTaskEvent_RefreshTasks(note("refresh:ok"), note("refresh:error"), data);
    ASSERT_TRUE(Answered("MariusCompetition/refresh"));
    // A refused refresh differs from the claim: the common handler reads the answer before the
    // error callback runs. Neither success callback is logged in this test.
    EXPECT_EQ(Calls(), (std::vector<std::string>{"common", "competition", "refresh:error"}));
}

TEST_F(EventFacade, CompetitionRewardMarksTheCompetitionWhileItExists) {
    server.SetAnswer("Competitionevents/competition_reward", R"({"status":true})");
    auto kept = std::make_shared<CompetitionData>(CompetitionData::CompetitionType::Archi, "pm4");
    auto dropped = std::make_shared<CompetitionData>(CompetitionData::CompetitionType::Marius, "b1");
    WWWManager::Singleton().CompetitionEvent_CompetitionReward(kept);
    WWWManager::Singleton().CompetitionEvent_CompetitionReward(dropped);
    // Gives up the test's own reference after the request was made but before any frame is pumped,
    // so the answer is handled without the caller holding the competition.
    dropped.reset();
    // Waits for both answers and not just the first, so the one for the dropped competition is
    // handled within the test as well.
    ASSERT_TRUE(Pump([&] { return ReceivedFor("Competitionevents/competition_reward").size() == 2 && NothingInFlight(); }));
    EXPECT_TRUE(kept->isCompetitionRewardCollectedAndApproved);
}

TEST_F(EventFacade, RequestsWithoutTheirObjectAreNotSent) {
    std::vector<std::string> warnings;
    // Only warnings are collected; messages of other levels would upset the count at the end.
    engine::Log::SetSink([&](engine::LogLevel level, std::string_view text) {
        if (level == engine::LogLevel::Warning) {
            warnings.emplace_back(text);
        }
    });
    WWWManager& m = WWWManager::Singleton();
    // The request's chest_id is the map id minus 501: 501 gives 0, and 10000000000 gives
    // 9999999499, which needs more than 32 bits. An id of 500 would give -1, so it is below the
    // first chest and nothing is sent.
    m.Remove_Chest(500, nullptr);
    // No server id is registered for 99. The table rows register 12 as "srv12" first, and both
    // this call and Help_Tree need such an entry.
    m.Remove_DecorationChest(99, nullptr);
    m.Help_Tree(99);
    // Neither season record is set in this test, so there is no eid to send for orders or for
    // recipes.
    m.SeasonEvent_GetRewardOrders({1}, nullptr);
    m.SeasonEvent_GetRewardRecipes({1}, nullptr);
    m.CompetitionEvent_CompetitionReward(nullptr);
    // Some builders send only at the end of a frame. A few frames give a late request the chance
    // to appear before the server's record is checked.
    harness.Step(3);
    EXPECT_TRUE(server.Requests().empty());
    // One warning for each of the six calls, so a call that is dropped silently fails the test
    // too.
    EXPECT_EQ(warnings.size(), 6u);
}

}  // namespace
