// The race standings of the co-op event: a group's points merged into the
// list and the index, the race order and places, and the race messages the
// server pushes (read, applied in order, held ones replayed), first as
// tables on the opened farm, then over the real socket.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/data/JSONNode.h"
#include "src/coop/event/CoopEventBehaviour.h"
#include "src/coop/team/CoopChatUIBehaviour.h"
#include "src/core/MainManager.h"
#include "tests/coop/event/CoopEventTestHelpers.h"
#include "tests/support/CoopMembership.h"
#include "tests/support/OpenFarmFixture.h"
#include "tools/testserver/lib/SocketTexts.h"

namespace {

using coop_event_test::Json;
using CoopRanking = CoopEventBehaviour::EventCoopRanking;
using Message = CoopEventBehaviour::SocketMessage;

// Opens the farm, joins the player to co-op 7 and installs an empty event record, on which the
// tests merge group JSON, sort, feed messages and read back order, places and entries. The record
// is a global that the helpers reach through race(), so they need it set. The list carries the
// order and the index finds an entry by co-op id; the two can differ, so the tests check both.
class CoopEventRaceStandings : public testsupport::OpenFarmFixture {
protected:
    CoopEventRaceStandings() : OpenFarmFixture("coop-event-race-standings") {}
    void SetUp() override {
        OpenTheFarmOnTheStandIn();
        // A fatal assertion in a called function ends only that function, so SetUp must check for
        // it itself before it builds on an open farm.
        if (HasFatalFailure()) {
            return;
        }
        // The player races with co-op 7.
        coop_test::Join(7, {}, "owner");
        CoopEventBehaviour::data = std::make_shared<CoopEventBehaviour::Data>();
    }

    CoopEventBehaviour::Data& race() { return *CoopEventBehaviour::data; }
    // Only merges; the tests that need places or a sorted list call SortCoopRankingList
    // afterwards. Repeated calls add to the same record.
    void Merge(const std::string& group) {
        CoopRanking::ParserArray(Json(group), race().eventRankingList, race().raceCoopRankingDict);
    }
    // Reads the list as it is stored and does not sort it, so a test also sees whether the code
    // under test left it in order.
    std::vector<int> Order() {
        std::vector<int> ids;
        for (const auto& entry : race().eventRankingList) {
            ids.push_back(entry->coopId);
        }
        return ids;
    }
    std::vector<int> Places() {
        std::vector<int> places;
        for (const auto& entry : race().eventRankingList) {
            places.push_back(entry->regattaPosition);
        }
        return places;
    }
    // Uses at(), which throws for an id the index lacks, so a missing co-op ends the test instead
    // of being created as an empty entry.
    CoopRanking& Entry(int id) { return *race().raceCoopRankingDict.at(id); }
};

// Points sort downwards, then the earlier time leads, then the smaller id. Places count up along
// the list, but co-ops with 0 points share one: 50, 30, 0, 0 gives 1, 2, 3, 3. With no points at
// all everyone is on place 1.
TEST_F(CoopEventRaceStandings, GroupsSortIntoOneOrderWithSharedPlacesForCoopsWithoutPoints) {
    const struct {
        const char* name;
        const char* group;
        std::vector<int> order;
        std::vector<int> places;
    } cases[] = {
        {"equal points: the earlier time leads",
         R"({"members":{"7":120,"9":120,"4":0},"last_complete":{"7":5100,"9":5050}})", {9, 7, 4}, {1, 2, 3}},
        {"nobody has points", R"({"members":{"3":0,"5":0,"8":0}})", {3, 5, 8}, {1, 1, 1}},
        {"those without points share a place", R"({"members":{"12":0,"11":30,"13":0,"10":50}})", {10, 11, 12, 13},
         {1, 2, 3, 3}},
        {"equal on everything: the smaller id first", R"({"members":{"18":10,"15":10},"last_complete":{}})",
         {15, 18}, {1, 2}},
        {"ids that are no co-op are skipped", R"({"members":{"x":40,"0":50,"-3":60,"21":"35"}})", {21}, {1}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Merging keeps co-ops the new group does not name, so without a fresh record the earlier
        // cases' co-ops would turn up in this one's order.
        CoopEventBehaviour::data = std::make_shared<CoopEventBehaviour::Data>();
        Merge(c.group);
        CoopRanking::SortCoopRankingList(race().eventRankingList);
        EXPECT_EQ(Order(), c.order);
        EXPECT_EQ(Places(), c.places);
        // The index must hold just the listed co-ops. In the last case "x", "0" and "-3" may not
        // leave an entry behind either, which gives a size of 1.
        EXPECT_EQ(race().raceCoopRankingDict.size(), c.order.size());
    }
    // The order does not depend on the order the co-ops came in.
    CoopEventBehaviour::data = std::make_shared<CoopEventBehaviour::Data>();
    // The table's tie named 18 before 15; here 15 comes first, and the result must be the same.
    Merge(R"({"members":{"15":10,"18":10}})");
    CoopRanking::SortCoopRankingList(race().eventRankingList);
    EXPECT_EQ(Order(), (std::vector<int>{15, 18}));
}

TEST_F(CoopEventRaceStandings, LaterGroupsUpdateTheEntriesTheyNameAndTimesOnlyFromNumbers) {
    Merge(R"({"members":{"7":120,"9":80},"last_complete":{"7":5100,"9":5000}})");
    // Keeps the pointer to compare after the next merge: the check is for the same object, not for
    // equal contents.
    const auto seven = race().raceCoopRankingDict.at(7);
    Merge(R"({"members":{"7":150},"last_complete":{"7":"5300"}})");
    EXPECT_EQ(seven, race().raceCoopRankingDict.at(7)) << "the entry is updated, not replaced";
    // One merged value sets all three point fields, so each must move from 120 to 150.
    EXPECT_EQ(seven->regattaPoints, 150);
    EXPECT_EQ(seven->regattaPointsIgnoreAnimatedTaskPoints, 150);
    EXPECT_EQ(seven->cachedPoints, 150);
    EXPECT_EQ(seven->pointsGetTime, 5100) << "a time given as text keeps the stored one";
    Merge(R"({"members":{"7":160}})");
    EXPECT_EQ(seven->pointsGetTime, 5100) << "a missing time keeps it too";
    EXPECT_EQ(Entry(9).regattaPoints, 80) << "a co-op the group does not name stays";
}

TEST_F(CoopEventRaceStandings, LookupsListThePlayersCoopOnlyAndRemovedCoopsLeaveTheListAtTheNextSort) {
    Merge(R"({"members":{"9":80}})");
    // Co-op 7 is not in the merged group. The lookup makes an entry with 0 points for it and,
    // because it is the player's own, adds it to the race.
    const auto mine = CoopRanking::GetCoopRanking(race().eventRankingList, race().raceCoopRankingDict, 7);
    ASSERT_NE(mine, nullptr);
    EXPECT_EQ(mine->regattaPoints, 0);
    EXPECT_EQ(race().raceCoopRankingDict.count(7), 1u) << "the player's co-op is listed once asked for";
    const auto stranger = CoopRanking::GetCoopRanking(race().eventRankingList, race().raceCoopRankingDict, 44);
    ASSERT_NE(stranger, nullptr);
    EXPECT_EQ(race().raceCoopRankingDict.count(44), 0u) << "another co-op is listed nowhere";
    // Id 0 names no co-op, yet the lookup still returns an entry, so the result can be read
    // without a null check.
    EXPECT_NE(CoopRanking::GetCoopRanking(race().eventRankingList, race().raceCoopRankingDict, 0), nullptr);

    // Only sets the flag. The sort then drops the entry from the list but cannot touch the index,
    // which it is not given; a "removed" message, in contrast, clears both at once.
    Entry(9).coopData->isRemoved = true;
    CoopRanking::SortCoopRankingList(race().eventRankingList);
    EXPECT_EQ(Order(), (std::vector<int>{7}));
    EXPECT_EQ(race().raceCoopRankingDict.count(9), 1u) << "the index still finds it";
}

TEST_F(CoopEventRaceStandings, RaceMessagesApplyInArrivalOrderAndOnlyToCoopsOfTheRace) {
    Merge(R"({"members":{"7":120,"9":120,"4":0},"last_complete":{"7":5100,"9":5050}})");
    CoopRanking::SortCoopRankingList(race().eventRankingList);
    // The steps build on each other: each starts from the state the one before left. Co-op 7 goes
    // 120, 140, 100, 110 while 9 stays at 120, so 7 leads only while it has 140. The last four
    // frames carry 900 points, so one wrongly applied would show at once.
    const struct {
        const char* name;
        const char* frame;
        int points7, time7;
        std::vector<int> order;
    } steps[] = {
        {"points as a text", R"({"type":"regatta","coop_state":"normal","coop_id":7,"points":"140","ts":5200})", 140,
         5200, {7, 9, 4}},
        {"the same again", R"({"type":"regatta","coop_state":"normal","coop_id":7,"points":140,"ts":5200})", 140,
         5200, {7, 9, 4}},
        {"same points, newer time", R"({"type":"regatta","coop_state":"normal","coop_id":"7","points":140,"ts":5300})",
         140, 5200, {7, 9, 4}},
        {"fewer points", R"({"type":"regatta","coop_state":"normal","coop_id":7,"points":100,"ts":5400})", 100, 5400,
         {9, 7, 4}},
        {"no time keeps the time", R"({"type":"regatta","coop_state":"normal","coop_id":7,"points":110})", 110, 5400,
         {9, 7, 4}},
        {"two in one frame, in order",
         R"([{"type":"regatta","coop_state":"normal","coop_id":4,"points":300,"ts":5500},
             {"type":"chat","coop_id":7,"message":"hi"},
             {"type":"regatta","coop_state":"normal","coop_id":4,"points":90,"ts":5600}])",
         110, 5400, {9, 7, 4}},
        {"not a race message", R"({"type":"chat","coop_state":"normal","coop_id":7,"points":900})", 110, 5400,
         {9, 7, 4}},
        {"no co-op", R"({"type":"regatta","coop_state":"normal","points":900})", 110, 5400, {9, 7, 4}},
        {"a co-op outside the group", R"({"type":"regatta","coop_state":"normal","coop_id":55,"points":900})", 110,
         5400, {9, 7, 4}},
        {"another state", R"({"type":"regatta","coop_state":"active","coop_id":7,"points":900})", 110, 5400,
         {9, 7, 4}},
    };
    for (const auto& step : steps) {
        SCOPED_TRACE(step.name);
        // No sort follows in the test: handling the message has to leave the list in its new
        // order.
        Message::OnGetSocketMessage(Json(step.frame));
        EXPECT_EQ(Entry(7).regattaPoints, step.points7);
        EXPECT_EQ(Entry(7).pointsGetTime, step.time7);
        EXPECT_EQ(Order(), step.order);
    }
    // Its frame gave 300 and then 90. Applied in reverse, or keeping the higher value, it would
    // end at 300 and lead the race.
    EXPECT_EQ(Entry(4).regattaPoints, 90);
    EXPECT_EQ(race().raceCoopRankingDict.count(55), 0u);

    // Co-op 9 leaves; a later message for it is dropped; a later group adds it anew.
    const auto nine = race().raceCoopRankingDict.at(9);
    // A departure needs no points or time. It takes the co-op out of the list and the index
    // without waiting for a sort.
    Message::OnGetSocketMessage(Json(R"({"type":"regatta","coop_state":"removed","coop_id":9})"));
    EXPECT_EQ(Order(), (std::vector<int>{7, 4}));
    EXPECT_EQ(race().raceCoopRankingDict.count(9), 0u);
    Message::OnGetSocketMessage(Json(R"({"type":"regatta","coop_state":"normal","coop_id":9,"points":500})"));
    EXPECT_EQ(race().raceCoopRankingDict.count(9), 0u);
    EXPECT_EQ(Order(), (std::vector<int>{7, 4}));
    // A second departure finds no entry and must do no harm, nor keep the group merged next from
    // listing the co-op again.
    Message::OnGetSocketMessage(Json(R"({"type":"regatta","coop_state":"removed","coop_id":9})"));
    Merge(R"({"members":{"9":130}})");
    ASSERT_EQ(race().raceCoopRankingDict.count(9), 1u);
    EXPECT_NE(race().raceCoopRankingDict.at(9), nine) << "a new entry";

    // Without an event record messages are dropped.
    CoopEventBehaviour::data.reset();
    // Nothing is left to compare once the record is gone; the step passes if the call returns
    // without touching it.
    Message::OnGetSocketMessage(Json(R"({"type":"regatta","coop_state":"normal","coop_id":7,"points":1})"));
}

TEST_F(CoopEventRaceStandings, HeldMessagesReplayOnlyDeparturesAndSkipWhatIsNotJson) {
    Merge(R"({"members":{"7":120,"9":80,"4":10}})");
    // Held messages are raw texts, parsed only on replay. The last one follows an empty, a
    // non-JSON and a broken text, so it also shows that a bad text does not stop the rest.
    Message::OnGetDeferredSocketMessage({
        R"({"type":"regatta","coop_state":"normal","coop_id":7,"points":900,"ts":9})",
        "",
        "coop_room_enter=1",
        "{broken",
        R"([{"type":"regatta","coop_state":"removed","coop_id":9},{"type":"regatta","coop_state":"normal","coop_id":4,"points":70}])",
    });
    EXPECT_EQ(Entry(7).regattaPoints, 120) << "held points are not applied";
    EXPECT_EQ(race().raceCoopRankingDict.count(9), 0u) << "a held departure is";
    // Points and a departure shared one text here: the filter works per message, so 9 goes while 4
    // keeps its 10 instead of taking 70.
    EXPECT_EQ(Entry(4).regattaPoints, 10);
}

// Needs no farm, as decoding reads nothing but the node. Numbers may come as text ("12" gives 12);
// text that is no number, a bool or an array gives 0, and a missing string key gives an empty
// string. The second case shows that a race message counts as inited even without a state.
TEST(CoopEventRaceMessage, DecodesEveryKeyWithItsDefault) {
    const struct {
        const char* text;
        int coopId, points, ts;
        const char* state;
        const char* type;
        const char* uid;
        bool inited;
    } cases[] = {
        {R"({"type":"regatta","coop_state":"normal","coop_id":7,"points":140,"ts":5200,"uid":"5"})", 7, 140, 5200,
         "normal", "regatta", "5", true},
        {R"({"type":"regatta","coop_id":"12","points":"0","ts":"x"})", 12, 0, 0, "", "regatta", "", true},
        {R"({"type":"chat","coop_id":true,"points":[1]})", 0, 0, 0, "", "chat", "", false},
        {R"({})", 0, 0, 0, "", "", "", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        const Message m(Json(c.text));
        EXPECT_EQ(m.coopId, c.coopId);
        EXPECT_EQ(m.newPoints, c.points);
        EXPECT_EQ(m.ts, c.ts);
        EXPECT_EQ(m.coopState, c.state);
        EXPECT_EQ(m.type, c.type);
        EXPECT_EQ(m.uid, c.uid);
        EXPECT_EQ(m.isInited, c.inited);
    }
    // Parsing keeps messages of other types, so "x" counts too; a single object gives a list of
    // one.
    EXPECT_EQ(Message::ParseArray(Json(R"([{"type":"regatta"},{"type":"x"}])")).size(), 2u);
    EXPECT_EQ(Message::ParseArray(Json(R"({"type":"regatta"})")).size(), 1u);
}

// The same messages as the server pushes them to the race group's sockets.
class CoopEventRaceOverTheSocket : public CoopEventRaceStandings {
protected:
    void SetUp() override {
        CoopEventRaceStandings::SetUp();
        if (HasFatalFailure()) {
            return;
        }
        const auto coop = CoopHouseBehaviour::data->CurrentCoop();
        ASSERT_NE(coop, nullptr);
        bool loaded = false;
        coop->CheckToLoadDataAndCallback([&] { loaded = true; }, true, true);
        ASSERT_TRUE(StepUntil([&] { return loaded; }));
        // The texts must not be pushed before the client's socket has entered the room, or they
        // could miss it and the later waits would run out.
        ASSERT_TRUE(StepUntilDelivered([&] {
            for (const std::string& text : server.SocketTextsReceived()) {
                if (text.find("coop_room_enter=1&coop_id=7") != std::string::npos) {
                    return true;
                }
            }
            return false;
        })) << "the client's socket is in the co-op's room";
        // Co-ops the stand-in knows: one it does not know leaves the list
        // whenever its record's answer comes, which is not the test's to time.
        Merge(R"({"members":{"7":120,"9":120,"10":0},"last_complete":{"7":5100,"9":5050}})");
        CoopRanking::SortCoopRankingList(race().eventRankingList);
    }
    static std::string Race(int coopId, int points, int ts, const char* state) {
        return testserver::SocketTexts::Regatta(std::to_string(coopId), points, ts, state, "100003");
    }
    // Pushes the texts, then a marker that raises co-op 10 to `marker`
    // points, and waits for the marker: what came before it has been read.
    void PushAndSettle(const std::vector<std::string>& texts, int marker) {
        for (const std::string& text : texts) {
            server.PushSocketText(text);
        }
        // Works because the socket keeps the order of texts. Each call needs a marker other than
        // co-op 10's current points, or the wait would end at once. The tests use 1, 2 and 3, low
        // enough to keep co-op 10 last.
        server.PushSocketText(Race(10, marker, 1, "normal"));
        ASSERT_TRUE(StepUntilDelivered([&] { return Entry(10).regattaPoints == marker; }));
    }
};

TEST_F(CoopEventRaceOverTheSocket, PushedMessagesMoveTheRaceAndHeldOnesOnlyRemove) {
    PushAndSettle({Race(7, 140, 5200, "normal")}, 1);
    EXPECT_EQ(Entry(7).regattaPoints, 140);
    EXPECT_EQ(Entry(7).pointsGetTime, 5200);
    EXPECT_EQ(Order(), (std::vector<int>{7, 9, 10}));

    // A message that changes nothing gives no sign of its own to wait for; the marker proves it
    // was read before the time is checked.
    PushAndSettle({Race(7, 140, 5300, "normal")}, 2);
    EXPECT_EQ(Entry(7).pointsGetTime, 5200) << "the same points again change nothing";

    PushAndSettle({Race(9, 0, 5400, "removed"), Race(9, 800, 5500, "normal")}, 3);
    EXPECT_EQ(race().raceCoopRankingDict.count(9), 0u) << "a co-op that left is not added back by a message";
    EXPECT_EQ(Order(), (std::vector<int>{7, 10}));

    // While the farm scene loads the pump holds what comes; on its replay
    // only departures are applied.
    Merge(R"({"members":{"9":130,"12":60}})");
    // Clearing this flag stands for the loading scene: from here the pump puts texts on the
    // deferred list instead of applying them.
    MainManager::Singleton()->isInited = false;
    // The list may already hold texts, so the wait below counts from its present size.
    const std::size_t held = CoopChatUIBehaviour::deferredSocketMessageList.size();
    server.PushSocketText(Race(7, 900, 5600, "normal"));
    server.PushSocketText(Race(12, 0, 5700, "removed"));
    // Both texts must be on the list before the flag is set again. One that arrived later would be
    // applied directly, and co-op 7 would get its 900 points.
    ASSERT_TRUE(StepUntilDelivered([&] { return CoopChatUIBehaviour::deferredSocketMessageList.size() == held + 2; }));
    MainManager::Singleton()->isInited = true;
    CoopChatUIBehaviour::HandleDeferredSocketMessageList();
    EXPECT_EQ(Entry(7).regattaPoints, 140);
    EXPECT_EQ(race().raceCoopRankingDict.count(12), 0u);
    // The merge above listed co-op 9 again, and the replay, which names only 7 and 12, must leave
    // it there.
    EXPECT_EQ(race().raceCoopRankingDict.count(9), 1u);
}

}  // namespace
