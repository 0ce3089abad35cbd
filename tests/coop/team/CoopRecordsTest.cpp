// The client's records of co-ops and of the players in them, filled from the
// stand-in's co-ops on the opened farm: one "Coop/get_info" per co-op at a
// time serving every caller in order, summaries fetched together, what a
// co-op record does to the caches, the membership edits, the invite check
// and the order of member lists.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/data/JSONNode.h"
#include "src/coop/team/CoopHouseBehaviour.h"
#include "src/core/UserData.h"
#include "src/net/WWWRequestManager.h"
#include "tests/coop/team/CoopTeamTestHelpers.h"
#include "tests/support/CoopMembership.h"
#include "tests/support/OpenFarmFixture.h"

namespace {

using coop_team_test::JsonNode;
using CoopData = CoopHouseBehaviour::CoopData;
using User = CoopHouseBehaviour::User;
using Invite = CoopHouseBehaviour::CoopUserInviteType;
using Role = CoopHouseBehaviour::UserRoles;

// Opens the farm before each test, so start-up traffic and records are already there when a body
// begins. Co-ops and users sit in static caches looked up by id, and for that reason the table
// tests below give their cases co-op ids of their own.
class CoopRecords : public testsupport::OpenFarmFixture {
protected:
    CoopRecords() : OpenFarmFixture("coop-records") {}

    void SetUp() override { OpenTheFarmOnTheStandIn(); }

    // Filters the server's recorded loads by the text of "coop_id". A request without the
    // parameter reads as "" and matches no id. The order of the server's list is kept, so a test
    // can read [0] as the first load and [1] as the second.
    std::vector<testserver::RecordedRequest> InfoRequestsFor(int coopId) {
        std::vector<testserver::RecordedRequest> found;
        for (const auto& request : server.RequestsTo("Coop/get_info")) {
            if (request.Param("coop_id").value_or("") == std::to_string(coopId)) {
                found.push_back(request);
            }
        }
        return found;
    }

    static int PublicLevel(const std::string& uid) {
        // Reads the public record kept by MainManager, not the co-op's User. The -1 tells a
        // missing record apart from a real level.
        const auto record = MainManager::UserData::GetUserData(uid);
        return record ? record->lvl() : -1;
    }

    // A co-op of these members the client holds as loaded, without the server.
    static std::shared_ptr<CoopData> LoadedCoop(int id, const std::vector<std::string>& members, int minLevel = 0) {
        // The id must be above zero: GetCoopData gives null for 0 and below, and the result is
        // dereferenced at once.
        const auto coop = CoopData::GetCoopData(id);
        // An optional without a value means the members were not loaded, while an empty list means
        // loaded with nobody in it. The emplace also throws away an earlier list, so calling this
        // again for one id starts over.
        coop->memberList.emplace();
        for (const std::string& uid : members) {
            // The user records are shared by all co-ops, so role and co-op id are overwritten here
            // even if an earlier case left the player in another co-op.
            const auto user = User::GetUser(uid);
            user->roleRaw = "member";
            user->coopId = id;
            coop->memberList->push_back(user);
        }
        // Marks the record as loaded. Without it a reader of this co-op would count it as missing
        // and ask the server.
        coop->isMembersInited = true;
        coop->minLevel = minLevel;
        return coop;
    }
};

TEST_F(CoopRecords, CallersOfAnUnloadedCoopShareOneRequestAndAreCalledInTurn) {
    server.ClearRequests();
    // The farm's event load filled co-op 8's public fields from its world
    // leaderboard row; this one starts from a co-op never met.
    CoopData::ResetStaticParams();
    // Taken after the reset on purpose: a pointer from before it would be the old record, and the
    // answer would fill the new one.
    const auto coop = CoopData::GetCoopData(8);
    std::vector<int> calls;
    // False means the caller was not served yet and his callback is kept for the answer. The
    // second caller asks for the base data only, yet he joins the same queue, which is why the
    // order 1, 2, 3 must hold across both kinds of call.
    EXPECT_FALSE(coop->CheckToLoadDataAndCallback([&] { calls.push_back(1); }, false, false));
    EXPECT_FALSE(coop->CheckToLoadBaseDataAndCallback([&] { calls.push_back(2); }));
    EXPECT_FALSE(coop->CheckToLoadDataAndCallback([&] { calls.push_back(3); }, false, false));
    EXPECT_TRUE(coop->isWaitLoadData);
    // The answer is delivered while frames are stepped, so nothing has been called before this
    // wait. Waiting for the third call also covers the first two.
    ASSERT_TRUE(StepUntil([&] { return calls.size() == 3; }));
    EXPECT_EQ(calls, (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(InfoRequestsFor(8).size(), 1u);
    EXPECT_FALSE(coop->isWaitLoadData);
    EXPECT_TRUE(coop->isMembersInited);
    EXPECT_TRUE(coop->isLogoAndTitleInited);
    EXPECT_GT(coop->memberDataReceivedTime, 0) << "the answer's time is kept";

    // The stand-in's locked co-op, as the record tells it.
    EXPECT_EQ(coop->title, "Iron Oaks");
    EXPECT_EQ(coop->logo.localeTitle, "clan_12");
    ASSERT_NE(coop->inviteType, nullptr);
    EXPECT_EQ(coop->inviteType->type, CoopHouseBehaviour::InviteTypes::Locked);
    ASSERT_NE(coop->language, nullptr);
    EXPECT_EQ(coop->language->sname, "de");
    EXPECT_EQ(coop->minLevel, 5);
    ASSERT_NE(coop->league, nullptr);
    EXPECT_EQ(coop->league->index, 1);
    ASSERT_NE(coop->trophies, nullptr);
    EXPECT_EQ(coop->trophies->GetTrophiesCount(), 11) << "the flat form";
    EXPECT_EQ(coop_test::Uids(*coop->memberList), (std::vector<std::string>{"100021", "100022", "100023"}));
    EXPECT_EQ(User::GetUser("100022")->roleType(), Role::Deputy);
    EXPECT_EQ(User::GetUser("100022")->coopId, 8);
    EXPECT_EQ(PublicLevel("100021"), 31) << "members' levels go into their public records";

    // Loaded: a caller is served at once, and nothing is sent.
    bool atOnce = false;
    // True means the callback has already run inside the call, so the flag is checked without
    // stepping a frame.
    EXPECT_TRUE(coop->CheckToLoadDataAndCallback([&] { atOnce = true; }, false, false));
    EXPECT_TRUE(atOnce);
    EXPECT_TRUE(CoopHouseBehaviour::info()->m_CoopDataRecieved);
    // A null callback is accepted here. The call then serves only as a question whether the base
    // data is there.
    EXPECT_TRUE(coop->CheckToLoadBaseDataAndCallback(nullptr));
    // Reset: a new load, bypassing the server's cache, and the caller waits for it.
    bool afterReply = false;
    // With both flags true even a loaded record does not serve its caller at once: the call
    // returns false and the callback stays unused until the second answer arrives.
    EXPECT_FALSE(coop->CheckToLoadDataAndCallback([&] { afterReply = true; }, true, true));
    EXPECT_FALSE(afterReply);
    EXPECT_GT(coop->lastUpdateSendTime, 0);
    ASSERT_TRUE(StepUntil([&] { return afterReply; }));
    // An ASSERT, because the lines below index the second request and would read past the end if
    // only one had been sent.
    ASSERT_EQ(InfoRequestsFor(8).size(), 2u);
    // An ordinary load sends the parameter as "0" instead of leaving it out; a missing one would
    // read as "" here.
    EXPECT_EQ(InfoRequestsFor(8)[0].Param("nocache").value_or(""), "0");
    EXPECT_EQ(InfoRequestsFor(8)[1].Param("nocache").value_or(""), "1");
}

TEST_F(CoopRecords, ThePlayersCoopIsLoadedOnceAndThenReadWithoutAsking) {
    // The start profile has loaded the co-op already: it goes missing again.
    ASSERT_TRUE(StepUntil([] { return WWWRequestManager::Singleton().CountOfActiveWaitResponse() == 0; }));
    // The record is held in two places, the dictionary and the current co-op pointer. Both are
    // cleared, or the loaded record could still be found through the other one.
    CoopHouseBehaviour::CoopData::coopDictionary.erase(7);
    CoopHouseBehaviour::data->m_CurrentCoop = nullptr;
    server.ClearRequests();
    // The membership as the profile's "coop" makes it.
    CoopHouseBehaviour::data->coopId = 7;
    CoopHouseBehaviour::data->roleRaw = "owner";
    const auto me = CoopHouseBehaviour::data->CurrentCoopUser();
    ASSERT_NE(me, nullptr);
    me->roleRaw = "owner";
    me->coopId = 7;
    ASSERT_TRUE(CoopHouseBehaviour::data->HasCoop());
    // The first read starts the load, and the ones after it fall while it may still be running.
    // Each must return a record at once, a placeholder if need be, and none may send a second
    // request.
    for (int frame = 0; frame < 30; ++frame) {
        EXPECT_NE(CoopHouseBehaviour::data->CurrentCoop(), nullptr);
        harness->Step();
    }
    // The same object is watched until it is loaded: the answer fills the placeholder in place, so
    // a holder of the pointer sees the members arrive.
    const auto coop = CoopHouseBehaviour::data->CurrentCoop();
    ASSERT_TRUE(StepUntil([&] { return coop->isMembersInited; }));
    // Thirty more frames of reading after the load. A read that asked again would show up in the
    // count of requests below.
    for (int frame = 0; frame < 30; ++frame) {
        CoopHouseBehaviour::data->CurrentCoop();
        harness->Step();
    }
    ASSERT_EQ(InfoRequestsFor(7).size(), 1u) << "one load while it was missing, none once loaded";
    EXPECT_EQ(InfoRequestsFor(7)[0].Param("nocache").value_or(""), "1") << "a co-op newly the player's is read fresh";

    // The player's co-op as the stand-in holds it.
    EXPECT_EQ(coop->title, "Green Valley");
    EXPECT_EQ(coop_test::Uids(*coop->memberList),
              (std::vector<std::string>{"100001", "100003", "100011", "100012", "100013"}));
    EXPECT_EQ(coop->memberCount(), 5);
    EXPECT_EQ(coop->minLevel, 3) << "no co-op admits below the configured start level";
    EXPECT_EQ(coop_test::Uids(coop->joinList), (std::vector<std::string>{"100005", "100006"}));
    // Requests are looked up by the member's user record. Member 100003 asked for 10 and has been
    // given 2.
    const auto request = coop->GetRequest(User::GetUser("100003"));
    EXPECT_EQ(request->sname, "agro_corn");
    EXPECT_EQ(request->requestedCount, 10);
    EXPECT_EQ(request->donatedCount, 2);
    EXPECT_EQ(coop->trophies->GetTrophiesCount(), 7) << "the keyed form";

    // Another co-op becomes the player's: it is read afresh once.
    CoopHouseBehaviour::data->coopId = 9;
    me->coopId = 9;
    ASSERT_NE(CoopHouseBehaviour::data->CurrentCoop(), nullptr);
    ASSERT_TRUE(StepUntil([&] { return CoopData::GetCoopData(9)->isMembersInited; }));
    // One more read and five frames give a repeated load the chance to go out before the requests
    // are counted.
    CoopHouseBehaviour::data->CurrentCoop();
    harness->Step(5);
    EXPECT_EQ(InfoRequestsFor(9).size(), 1u);
}

TEST_F(CoopRecords, AGoneCoopEndsTheMembershipItsRecordWasReadFor) {
    // The server knows no co-op by this id. The membership is set up as if the profile had named
    // it, once in the shared data and once in the player's user record.
    CoopHouseBehaviour::data->coopId = 555;
    const auto me = CoopHouseBehaviour::data->CurrentCoopUser();
    me->roleRaw = "member";
    me->coopId = 555;
    // This read starts the load. Until the answer comes the client has no reason to doubt the
    // membership, so a record is returned.
    ASSERT_NE(CoopHouseBehaviour::data->CurrentCoop(), nullptr);
    const auto gone = CoopData::GetCoopData(555);
    // The answer counts as a load even though it brings no members, so this flag ends the wait for
    // a gone co-op too.
    ASSERT_TRUE(StepUntil([&] { return gone->isMembersInited; }));
    EXPECT_TRUE(gone->isRemoved);
    // Once the record is marked removed it is no longer handed out as the current co-op, and the
    // id in the shared data falls back to 0.
    EXPECT_EQ(CoopHouseBehaviour::data->CurrentCoop(), nullptr);
    EXPECT_EQ(CoopHouseBehaviour::data->coopId, 0);
}

TEST_F(CoopRecords, ARefusedLoadChangesNoRecordAndCallsNobody) {
    testserver::Behaviour refused;
    refused.refused = true;
    server.Script("Coop/get_info", refused);
    server.ClearRequests();
    // The farm's event load filled co-op 8's public fields from its world
    // leaderboard row; this one starts from a co-op never met.
    CoopData::ResetStaticParams();
    const auto coop = CoopData::GetCoopData(8);
    int calls = 0;
    coop->CheckToLoadDataAndCallback([&] { ++calls; }, false, false);
    ASSERT_TRUE(StepUntil([&] { return !InfoRequestsFor(8).empty(); }));
    // That nothing happens cannot be waited for. The request has reached the server, and thirty
    // frames leave time for its refusal to come back and do whatever it would do.
    harness->Step(30);
    EXPECT_EQ(calls, 0);
    EXPECT_FALSE(coop->isRemoved) << "a refusal is no record of a co-op without members";
    // The record stays unloaded, so a later reader is not given an empty co-op as if it were a
    // real answer.
    EXPECT_FALSE(coop->isMembersInited);
    EXPECT_TRUE(coop->title.empty());

}

// An answer that brings no co-op record is not asked again after every
// answer that mentions the co-op: the next load waits a while, and its
// answer serves every reader that waited.
TEST_F(CoopRecords, AnAnswerWithoutTheCoopIsNotAskedAgainAtOnce) {
    // The body is a valid answer with a status and no co-op in it. With one use scripted, the
    // second load gets the server's ordinary answer.
    server.Script("Coop/get_info", {.body = std::string(R"({"status":true})"), .times = 1});
    server.ClearRequests();
    const auto coop = CoopData::GetCoopData(8);
    int calls = 0;
    coop->CheckToLoadDataAndCallback([&] { ++calls; }, false, false);
    // Both conditions are needed. The request alone would still leave the answer on its way, and
    // the calls below would join the running load instead of meeting the pause after it.
    ASSERT_TRUE(StepUntil([&] { return !InfoRequestsFor(8).empty() && !coop->isWaitLoadData; }));
    // Two readers arrive during the pause. They are queued and nothing is sent; the null callback
    // of the second adds nothing to the count of calls.
    coop->CheckToLoadDataAndCallback([&] { ++calls; }, false, false);
    coop->CheckToLoadBaseDataAndCallback(nullptr);
    harness->Step(30);
    EXPECT_EQ(InfoRequestsFor(8).size(), 1u);
    EXPECT_EQ(calls, 0);
    // The extra second puts the clock past the pause and not on its edge.
    PassSeconds(static_cast<long long>(CoopData::LOAD_RETRY_AFTER_REFUSAL) + 1);
    coop->CheckToLoadDataAndCallback([&] { ++calls; }, false, false);
    ASSERT_TRUE(StepUntil([&] { return coop->isMembersInited; }));
    EXPECT_EQ(InfoRequestsFor(8).size(), 2u);
    // One caller from before the empty answer, one from the pause and one from after it: the queue
    // survives an answer without a co-op, and the good one empties it.
    EXPECT_EQ(calls, 3);
}

TEST_F(CoopRecords, SummariesOfMissingCoopsComeInOneRequest) {
    // The farm's load of the weekly event holds co-op 8 already: a row of
    // its world leaderboard.
    ASSERT_TRUE(StepUntil([] { return CoopData::IsCoopCached(8); }));
    server.ClearRequests();
    // Of these six ids, 8 is cached, the second 9 is a repeat and 0 is no co-op. That leaves 9, 10
    // and 404, sent in the order given.
    CoopData::PrepareCoopData({8, 9, 10, 9, 0, 404}, false);
    ASSERT_TRUE(StepUntil([&] { return !server.RequestsTo("Coop/list_by_ids").empty(); }));
    ASSERT_EQ(server.RequestsTo("Coop/list_by_ids").size(), 1u);
    EXPECT_EQ(server.RequestsTo("Coop/list_by_ids")[0].Param("ids").value_or(""), "9,10,404");
    // One answer carries all the summaries, so when co-op 10 is filled the checks of co-op 9 can
    // follow without a wait of their own.
    ASSERT_TRUE(StepUntil([] { return CoopData::GetCoopData(10)->isLogoAndTitleInited; }));
    EXPECT_EQ(CoopData::GetCoopData(9)->title, "Quiet Pines");
    EXPECT_EQ(CoopData::GetCoopData(9)->inviteType->type, CoopHouseBehaviour::InviteTypes::Private);
    // The count comes from the summary itself, since there is no member list to measure.
    EXPECT_EQ(CoopData::GetCoopData(10)->memberCount(), 3);
    EXPECT_FALSE(CoopData::GetCoopData(10)->memberList.has_value()) << "a summary names no members";
    EXPECT_TRUE(CoopData::GetCoopData(404)->title.empty()) << "a co-op the server does not know stays a placeholder";

    // Cached ones are not asked again unless forced, which makes new records.
    const auto before = CoopData::GetCoopData(8);
    CoopData::PrepareCoopData({8, 9}, false);
    harness->Step(3);
    EXPECT_EQ(server.RequestsTo("Coop/list_by_ids").size(), 1u);
    CoopData::PrepareCoopData(8, true);
    EXPECT_TRUE(StepUntil([&] { return server.RequestsTo("Coop/list_by_ids").size() == 2u; }));
    // Compares identity, not content. A forced fetch puts a new object in the cache, and whoever
    // kept the old pointer goes on reading the old record.
    EXPECT_NE(CoopData::GetCoopData(8), before);
}

TEST_F(CoopRecords, WhatACoopRecordDoesToTheCaches) {
    using CoopPtr = std::shared_ptr<CoopData>;
    EXPECT_EQ(CoopData::GetCoopData(0), nullptr);
    EXPECT_EQ(CoopData::GetCoopData(-3), nullptr);
    EXPECT_FALSE(CoopData::IsCoopCached(0));
    EXPECT_FALSE(CoopData::IsCoopCached(-3));
    // The client's own donation day. Records dated with it are taken as they are, which gives the
    // cases a known start before a later or an earlier date arrives.
    const std::string today = CoopData::currentDonateHistoryDay();
    // The records are applied in turn to one co-op, and the check sees only the state after the
    // last. A case with two records therefore tests what the second does to the first.
    struct Case {
        const char* name;
        std::vector<std::string> records;
        std::function<void(const CoopPtr&)> check;
    };
    const std::vector<Case> cases = {
        {"no members and no count: gone, the rest untouched",
         {R"({"name": "A", "members": [{"uid": "61"}], "league": 2, "trophies": {"1": {"1": 1}},
              "requests": {"61": {"sname": "agro_corn", "count": 4}},
              "donation_history": {"date": ")" + today + R"(", "members": {"61": 3}}})",
          R"({"name": "A", "members": [], "league": 1, "trophies": [], "requests": {},
              "donation_history": {"date": "9999-01-01", "members": {}}})"},
         [&](const CoopPtr& coop) {
             // The second record has league 1, no trophies, no requests and a later day, all of
             // which would change the co-op. The values found are still the first record's: 2, 1,
             // agro_corn and 3. A record that marks the co-op removed is not read any further into
             // it.
             EXPECT_TRUE(coop->isRemoved);
             EXPECT_EQ(coop->league->index, 2);
             EXPECT_EQ(coop->trophies->GetTrophiesCount(), 1);
             EXPECT_EQ(coop->GetRequest(User::GetUser("61"))->sname, "agro_corn");
             EXPECT_EQ(coop->donatedDictionary["61"], 3);
         }},
        {"a member count alone keeps it",
         {R"({"name": "B", "members_count": 4})"},
         [](const CoopPtr& coop) { EXPECT_FALSE(coop->isRemoved); }},
        {"an applicant below the minimum level waits nowhere but tells his level",
         {R"({"name": "C", "level": 11, "members": [{"uid": "62"}], "wait_list": [{"uid": "7", "level": 5}]})"},
         [](const CoopPtr& coop) {
             // Level 5 is below the co-op's 11, so the applicant is not listed, but his level
             // still reaches his public record.
             EXPECT_TRUE(coop->joinList.empty());
             EXPECT_EQ(PublicLevel("7"), 5);
         }},
        {"applicants by uid alone, and invitations",
         {R"({"name": "D", "members": [{"uid": "62"}], "wait_list": ["7", 8, "7"], "invites": ["9", "9"]})"},
         [](const CoopPtr& coop) {
             // Uids may come as text or as a number: 8 becomes "8". The repeated "7" and "9" are
             // listed once each.
             EXPECT_EQ(coop_test::Uids(coop->joinList), (std::vector<std::string>{"7", "8"}));
             EXPECT_EQ(coop_test::Uids(coop->invitedList), (std::vector<std::string>{"9"}));
         }},
        {"a request of a player who is no member still fills his record; a member without one is reset",
         {R"({"name": "E", "members": [{"uid": "63"}, {"uid": "64"}],
              "requests": {"63": {"sname": "agro_wheat", "count": 5, "collected": 1, "donated": 3, "ts": 100, "xp": 7}}})",
          R"({"name": "E", "members": [{"uid": "63"}, {"uid": "64"}, {"name": "no uid"}],
              "requests": {"65": {"sname": "tree_apple", "count": 2}}})"},
         [](const CoopPtr& coop) {
             const auto outsider = coop->GetRequest(User::GetUser("65"));
             EXPECT_EQ(outsider->sname, "tree_apple");
             EXPECT_EQ(outsider->requestedCount, 2);
             const auto member = coop->GetRequest(User::GetUser("63"));
             // The second record has no request for 63, so his earlier one for agro_wheat is
             // emptied. Leaving it would show a request the server no longer holds.
             EXPECT_TRUE(member->sname.empty());
             EXPECT_EQ(member->donatedCount, 0);
             EXPECT_EQ(member->ts, 100) << "a reset keeps the time of the last request";
             EXPECT_EQ(coop->memberList->size(), 2u) << "a member record without a uid is skipped";
         }},
        {"a later donation day zeroes every count and takes the record's",
         {R"({"name": "F", "members": [{"uid": "66"}, {"uid": "67"}],
              "donation_history": {"date": ")" + today + R"(", "members": {"66": 3, "67": 1}}})",
          R"({"name": "F", "members": [{"uid": "66"}, {"uid": "67"}],
              "donation_history": {"date": "9999-12-31", "members": {"67": 2, "68": 5}}})"},
         [](const CoopPtr& coop) {
             EXPECT_EQ(coop->donateHistoryDay, "9999-12-31");
             // Player 66 had 3 and is absent from the new day, so he goes to 0 and does not keep
             // the old count. Player 67 goes from 1 to the record's 2.
             EXPECT_EQ(coop->donatedDictionary["66"], 0);
             EXPECT_EQ(coop->donatedDictionary["67"], 2);
             EXPECT_FALSE(coop->donatedDictionary.contains("68")) << "only members' counts";
         }},
        {"an earlier donation day leaves the counts and ignores the record's",
         {R"({"name": "G", "members": [{"uid": "66"}, {"uid": "67"}],
              "donation_history": {"date": ")" + today + R"(", "members": {"66": 3}}})",
          R"({"name": "G", "members": [{"uid": "66"}, {"uid": "67"}],
              "donation_history": {"date": "2000-01-01", "members": {"66": 9, "67": 4}}})"},
         [](const CoopPtr& coop) {
             // The 9 and the 4 of the older day are dropped: 66 keeps his 3 and 67, who had no
             // count today, reads as 0.
             EXPECT_EQ(coop->GetUserDonatedCount("66"), 3);
             EXPECT_EQ(coop->GetUserDonatedCount("67"), 0);
             // The argument is added to the count and is no new total: 0 plus 2 gives 2.
             coop->UpdateUserDonateCount("67", 2);
             coop->UpdateUserDonateCount("99", 2);
             EXPECT_EQ(coop->GetUserDonatedCount("67"), 2);
             EXPECT_EQ(coop->GetUserDonatedCount("99"), 0) << "no member, no count";
         }},
    };
    // Raised before use, so the seven cases get co-ops 61 to 67. The users are shared between
    // cases, as with 66 and 67 in the last two, but donation counts belong to the co-op and do not
    // carry over.
    int id = 60;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto coop = CoopData::GetCoopData(++id);
        for (const std::string& record : c.records) {
            coop->UpdateParams(JsonNode(record));
        }
        c.check(coop);
    }
}

TEST_F(CoopRecords, AWaitingPlayersCoopIsTheOneHeAskedFor) {
    server.ClearRequests();
    const auto user = User::GetUser("71");
    // The role must be set before the id, because SetCoopId reads it to choose the field: a
    // waiting player's 12 becomes the co-op he asked for, and his own co-op stays 0.
    user->roleRaw = "waiting";
    user->SetCoopId(12);
    EXPECT_EQ(user->coopId, 0);
    EXPECT_EQ(user->requestedCoopId(), 12);
    // The record is attached at once as a placeholder; the load it needs goes out in later frames.
    ASSERT_NE(user->requestedCoopData, nullptr);
    EXPECT_EQ(user->requestedCoopData->coopId, 12);
    EXPECT_TRUE(StepUntil([&] { return InfoRequestsFor(12).size() == 1u; })) << "the co-op asked for is loaded";
    user->roleRaw = "member";
    // The same id again, now as a member. It moves to the player's own co-op, and the one he asked
    // for is cleared to 0.
    user->SetCoopId(12);
    EXPECT_EQ(user->coopId, 12);
    EXPECT_EQ(user->requestedCoopId(), 0);
}

TEST_F(CoopRecords, MembershipEdits) {
    const std::string& me = WWWRequestManager::myUID;
    struct Case {
        const char* name;
        std::function<void()> edit;
        std::function<void()> check;
    };
    // The cases run in this order on shared user records. "81", made in the first case, is still
    // known in the second, where the missing co-op is what stops the edit.
    const std::vector<Case> cases = {
        {"into a co-op never loaded: nothing",
         [] {
             User::GetUser("81");
             // This puts a placeholder in the cache, so the add meets a cached co-op without a
             // member list. The next case covers one that is not cached at all.
             CoopData::GetCoopData(90);
             CoopData::AddUserToCoop(90, "81", Role::Member);
         },
         [] {
             EXPECT_FALSE(CoopData::GetCoopData(90)->memberList.has_value());
             EXPECT_EQ(User::GetUser("81")->coopId, 0);
         }},
        {"into a co-op not cached, or of a player never seen: nothing",
         [] {
             LoadedCoop(91, {});
             CoopData::AddUserToCoop(92, "81", Role::Member);
             CoopData::AddUserToCoop(91, "never-seen", Role::Member);
         },
         [] {
             // Looking for a co-op or a player to edit must not create one. IsCoopCached and
             // FindUser are used for these checks because they add no record themselves.
             EXPECT_FALSE(CoopData::IsCoopCached(92));
             EXPECT_TRUE(CoopData::GetCoopData(91)->memberList->empty());
             EXPECT_EQ(User::FindUser("never-seen"), nullptr);
         }},
        {"a new member takes the role",
         [] {
             LoadedCoop(93, {"82"});
             User::GetUser("83");
             CoopData::AddUserToCoop(93, "83", Role::Elder);
             CoopData::AddUserToCoop(93, "83", Role::Member);
         },
         [] {
             EXPECT_EQ(coop_test::Uids(*CoopData::GetCoopData(93)->memberList),
                       (std::vector<std::string>{"82", "83"}));
             EXPECT_EQ(User::GetUser("83")->roleType(), Role::Elder) << "the second add finds him there";
             EXPECT_EQ(User::GetUser("83")->coopId, 93);
             EXPECT_TRUE(CoopData::GetCoopData(93)->isMembersInited);
         }},
        {"a player already of that co-op keeps his role",
         [] {
             LoadedCoop(94, {});
             const auto user = User::GetUser("84");
             user->roleRaw = "deputy";
             user->coopId = 94;
             // The role is given as text here. The player's record already names co-op 94, so he
             // is only added to the list and stays deputy.
             CoopData::AddUserToCoop(94, "84", "member");
         },
         [] {
             EXPECT_TRUE(CoopData::GetCoopData(94)->HasMember("84"));
             EXPECT_EQ(User::GetUser("84")->roleType(), Role::Deputy);
         }},
        {"the player himself: his co-op is to be read again",
         [&] {
             LoadedCoop(95, {"85"});
             // Clears his co-op first, so that the add counts as joining and not as finding him
             // already there.
             User::GetUser(me)->coopId = 0;
             CoopData::AddUserToCoop(95, me, Role::Member);
         },
         [&] {
             // Unlike for another member, whose add leaves the co-op loaded, this drops the loaded
             // mark so that the next reader asks the server again.
             EXPECT_FALSE(CoopData::GetCoopData(95)->isMembersInited);
             EXPECT_GT(User::GetUser(me)->joinCoopTime, 1);
             EXPECT_EQ(User::GetUser(me)->coopId, 95);
         }},
        {"a member leaves",
         [] {
             LoadedCoop(96, {"86", "87"});
             User::GetUser("87")->coopId = 50;  // the record already names another co-op
             CoopData::RemoveUserFromCoop(96, "86");
             CoopData::RemoveUserFromCoop(96, "87");
             // Player 88 is no member, so this call must change nothing.
             CoopData::RemoveUserFromCoop(96, "88");
         },
         [] {
             EXPECT_TRUE(CoopData::GetCoopData(96)->memberList->empty());
             EXPECT_EQ(User::GetUser("86")->coopId, 0);
             EXPECT_EQ(User::GetUser("86")->role(), nullptr);
             EXPECT_EQ(User::GetUser("87")->coopId, 50) << "another co-op's member keeps his";
             EXPECT_EQ(User::GetUser("87")->roleType(), Role::Member);
         }},
        {"a removed co-op lets every member go",
         [] {
             LoadedCoop(97, {"89", "90"});
             // Player 90 is listed here while his record names co-op 51. Removing the whole co-op
             // sets his id to 0 all the same, where RemoveUserFromCoop above left such an id
             // alone; only his role is kept.
             User::GetUser("90")->coopId = 51;
             CoopData::RemoveUsersFromCoop(97);
             CoopData::RemoveUsersFromCoop(98);
         },
         [] {
             const auto coop = CoopData::GetCoopData(97);
             EXPECT_TRUE(coop->isRemoved);
             EXPECT_TRUE(coop->memberList->empty());
             EXPECT_EQ(User::GetUser("89")->coopId, 0);
             EXPECT_EQ(User::GetUser("89")->role(), nullptr);
             EXPECT_EQ(User::GetUser("90")->coopId, 0);
             EXPECT_EQ(User::GetUser("90")->roleType(), Role::Member) << "another co-op's member keeps his role";
             EXPECT_FALSE(CoopData::IsCoopCached(98));
         }},
        {"invitation and join lists",
         [] {
             const auto coop = LoadedCoop(99, {});
             coop->AddUserToInvitedList("91");
             coop->AddUserToInvitedList("91");
             coop->AddUserToInvitedList("92");
             coop->joinList = {User::GetUser("92"), User::GetUser("93")};
             coop->RemoveUserFromInvitedList("91");
             // An invitation entry is no join request; the join request takes both lists.
             coop->RemoveInboxItem(
                 CoopHouseBehaviour::InboxItem::CreateInboxItem("93", 99, CoopHouseBehaviour::InboxType::InviteToCoop));
             coop->RemoveInboxItem(CoopHouseBehaviour::InboxItem::CreateInboxItem(
                 "92", 99, CoopHouseBehaviour::InboxType::RequestJoinToCoop));
         },
         [] {
             // The invited list goes from 91 and 92 to 92 alone, and the join request of 92 then
             // empties it and takes him off the join list. Player 93 stays, since his inbox item
             // was an invitation.
             const auto coop = CoopData::GetCoopData(99);
             EXPECT_TRUE(coop->invitedList.empty());
             EXPECT_EQ(coop_test::Uids(coop->joinList), std::vector<std::string>{"93"});
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // No frame is stepped between edit and check, so the edits must take effect at once and no
        // answer of the server can mix in.
        c.edit();
        c.check();
    }
    // Inbox items are shared by player, co-op and type: the same three give the same object, and
    // another type gives a different one.
    const auto item = CoopHouseBehaviour::InboxItem::CreateInboxItem("5", 7, CoopHouseBehaviour::InboxType::InviteToCoop);
    EXPECT_EQ(CoopHouseBehaviour::InboxItem::CreateInboxItem("5", 7, CoopHouseBehaviour::InboxType::InviteToCoop), item);
    EXPECT_NE(CoopHouseBehaviour::InboxItem::CreateInboxItem("5", 7, CoopHouseBehaviour::InboxType::RequestJoinToCoop),
              item);
}

TEST_F(CoopRecords, WhetherTheCoopMayInviteAPlayer) {
    // The expected values fix the order of the checks. Another co-op outranks an invitation, an
    // invitation outranks a full co-op, and a full co-op outranks a join request, so "103" turns
    // from Requested to NotReady when the limit drops to 3.
    struct Case {
        const char* name;
        const char* uid;
        const char* profileCoop;  // his profile's "coop" section
        int level;
        int maxMembers;
        Invite expected;
    };
    // The co-op holds three members, admits from level 10, invited "102" and
    // was asked by "103".
    const Case cases[] = {
        {"the virtual neighbour", "Vov", "{}", 20, 30, Invite::NotReady},
        {"in another co-op and invited", "102", R"({"id": 9, "role": "member"})", 20, 30, Invite::BelongsToOtherCoop},
        {"invited", "102", "{}", 20, 30, Invite::Invited},
        {"invited to a full co-op", "102", "{}", 20, 3, Invite::Invited},
        {"asked to join", "103", "{}", 20, 30, Invite::Requested},
        {"asked to join a full co-op", "103", "{}", 20, 3, Invite::NotReady},
        {"below the minimum level", "104", "{}", 9, 30, Invite::NotReady},
        {"anyone else", "104", "{}", 10, 30, Invite::ReadyToInvite},
        {"no section changes nothing", "104", "null", 10, 30, Invite::ReadyToInvite},
        {"a waiting player's co-op is none", "105", R"({"id": 9, "role": "waiting"})", 12, 30, Invite::ReadyToInvite},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Built anew in each round, since a check may write the profile's co-op into the user.
        // With three members, a limit of 30 leaves room and a limit of 3 means full.
        const auto coop = LoadedCoop(100, {"110", "111", "112"}, 10);
        coop->invitedList = {User::GetUser("102")};
        coop->joinList = {User::GetUser("103")};
        CoopHouseBehaviour::info()->maxMemberCount = c.maxMembers;
        // GetUser would create the very record that the last line of this test expects to be
        // missing.
        if (std::string(c.uid) != "Vov") {
            // Several cases use "102" or "104" again. Without this, the co-op 9 of one case could
            // decide the next.
            User::GetUser(c.uid)->coopId = 0;
            User::GetUser(c.uid)->roleRaw.clear();
            // The levels 9 and 10 stand on either side of the minimum of 10: the first is turned
            // away and the second admitted.
            User::GetUser(c.uid)->userData()->SetLevel(c.level);
        }
        EXPECT_EQ(coop->CanInviteUser(c.uid, JsonNode(c.profileCoop)), c.expected);
    }
    EXPECT_EQ(User::FindUser("Vov"), nullptr) << "the virtual neighbour gets no record";
}

TEST_F(CoopRecords, MemberListsGoByRankThenLevelThenThePlayerThenJoiningThenUid) {
    const std::string& me = WWWRequestManager::myUID;
    struct Player {
        std::string uid;
        const char* role;
        int level;
        int joined;
    };
    // The player's own level is his profile's; the others match it or pass it.
    const int l = User::GetUser(me)->userData()->lvl();
    const std::vector<Player> players = {
        {"201", "member", l + 30, 0}, {"202", "owner", l, 0},     {"203", "member", l, 300}, {"204", "member", l, 200},
        {"205", "", l + 70, 0},       {"206", "elder", l, 0},     {me, "member", l, 900},     {"207", "member", l, 1},
        {"208", "member", l, 0},      {"209", "waiting", l + 80, 0}};
    std::vector<CoopHouseBehaviour::UserPtr> users;
    for (const Player& p : players) {
        const auto user = User::GetUser(p.uid);
        user->roleRaw = p.role;
        user->joinCoopTime = p.joined;
        // His level is left alone because every other level was worked out from it.
        if (p.uid != me) {
            user->userData()->SetLevel(p.level);
        }
        users.push_back(user);
    }
    // CompareMembers returns a number whose sign gives the order. Comparing with "< 0" makes equal
    // members false both ways, as std::sort requires.
    std::sort(users.begin(), users.end(), [](const auto& a, const auto& b) {
        return CoopHouseBehaviour::CompareMembers(a, b) < 0;
    });
    // "209" waits to join: ranked below members, yet a role; "205" has none.
    EXPECT_EQ(coop_test::Uids(users),
              (std::vector<std::string>{"202", "206", "201", me, "204", "203", "207", "208", "209", "205"}));
    // A missing user counts like one without a role and is not dereferenced.
    EXPECT_EQ(CoopHouseBehaviour::CompareMembers(User::GetUser("205"), nullptr), 0) << "two without a role are equal";
}

}  // namespace
