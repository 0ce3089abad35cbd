// The facade's frame: value lists, the balloon seller pairs, the send
// variants' behaviour towards the request manager, the inventory reload wait
// and the co-op data refresh.

#include "tests/support/client/StubTutorial.h"
#include "src/net/CheckInternetManager.h"
#include "src/net/WWWRepeatRequestManager.h"
#include "tests/net/api/FacadeFixture.h"
#include "tests/support/CoopMembership.h"

namespace {

using Values = WWWManager::Values;

// An empty list gives no map at all rather than an empty one, so callers can tell "no parameters"
// from a set of them. The list is read as key, value, key, value: in a, 1, a, 2 the second a is
// dropped, and in a, 1, b the trailing b has no value and adds no entry.
TEST(WWWManagerValues, UrlParamsKeepTheFirstOccurrenceAndIgnoreAnUnpairedKey) {
    EXPECT_FALSE(WWWManager::GetUrlParamsFromValues({}).has_value());
    const std::map<std::string, std::string> one{{"a", "1"}};
    EXPECT_EQ(WWWManager::GetUrlParamsFromValues({"a", "1", "a", "2"}), one);
    EXPECT_EQ(WWWManager::GetUrlParamsFromValues({"a", "1", "b"}), one);
}

TEST(WWWManagerValues, BalloonSellerPairsOnlyWhileItsCompetitionRuns) {
    // This test has no fixture, so it clears the client's static state itself, here against
    // leftovers of earlier tests and again at its end for those that follow.
    ClientReset::ResetAll();
    const Values base{"uid", "1", "url_path", "Factory/collect"};
    struct Case {
        const char* name;
        bool active;
        std::string eid;
        std::optional<int> group;
        Values expected;
    };
    const Values withZone0{"uid", "1", "url_path", "Factory/collect", "bs_event", "1", "event", "marius_compete",
                           "eid", "e1", "zone", "0"};
    Values withZone5 = withZone0;
    withZone5.back() = "5";
    const std::vector<Case> cases = {
        {"inactive", false, "e1", 5, base},
        {"active without event id", true, "", 5, base},
        {"negative group", true, "e1", -1, withZone0},
        {"no group", true, "e1", std::nullopt, withZone0},
        {"group 5", true, "e1", 5, withZone5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        BalloonSellerBehaviour::m_CompetitionData =
            c.active ? std::make_shared<BalloonSellerBehaviour::BalloonSellerCompetitionData>() : nullptr;
        // Only an active row has a data object to write the event id into; for an inactive one the
        // pointer was just set to null.
        if (c.active) {
            BalloonSellerBehaviour::m_CompetitionData->eid = c.eid;
        }
        // The group is static and outlives a row. Without this reset the "no group" row would
        // still run with the -1 left by the row before it.
        TimezoneConfig::currentGroup.reset();
        if (c.group) {
            TimezoneConfig::currentGroup = TimezoneGroup(engine::JSONNode::Parse("{\"id\":" + std::to_string(*c.group) + "}"));
        }
        EXPECT_EQ(WWWManager::InsertBalloonSellerParams(base), base);
    }
    // No seller stands on this farm: no case counts as running.
    EXPECT_FALSE(BalloonSellerBehaviour::IsActiveCompetition());
    ClientReset::ResetAll();
}

using FacadeFrame = FacadeFixture;

TEST_F(FacadeFrame, IgnoredFlagsSendTheSameRequest) {
    server.SetAnswer("Rating/save", R"({"status":true})");
    WWWManager& m = WWWManager::Singleton();
    m.Coroutine(nullptr, {.ignoreError = true, .isHandleResponse2 = true},
                Values{"uid", kUid, "url_path", "Rating/save", "rating", "3"});
    m.Coroutine(nullptr, {.ignoreError = false, .isHandleResponse2 = false},
                Values{"uid", kUid, "url_path", "Rating/save", "rating", "3"});
    ASSERT_TRUE(Pump([&] { return ReceivedFor("Rating/save").size() == 2 && NothingInFlight(); }));
    const auto received = ReceivedFor("Rating/save");
    // BuilderPairs cuts the query at the request id, so the comparison covers only what the facade
    // built and not the id or what follows it. The bodies are compared whole.
    EXPECT_EQ(BuilderPairs(received[0]), BuilderPairs(received[1]));
    EXPECT_EQ(received[0].body, received[1].body);
}

TEST_F(FacadeFrame, SilentTutorialAnswersEveryVariantWithNullAndSendsNothing) {
    EXPECT_TRUE(testsupport::StubTutorial::Run(TutorialManager::TutorialType::MainTutorial, {.silent = true}));
    WWWManager& m = WWWManager::Singleton();
    int nulls = 0;
    // A null answer adds 1 and any other adds 100, so the total of 8 can come only from eight
    // nulls, one for each of the eight callback sends below. The awaited variant is checked
    // separately.
    const auto callback = [&nulls](const engine::JSONNode& answer) { nulls += answer.IsNull() ? 1 : 100; };
    const Values values{"uid", kUid, "url_path", "Rating/save"};
    m.Coroutine(callback, values);
    m.CoroutineIgnoreBatching(callback, values);
    m.Coroutine(callback,
                {.failure = [](const engine::JSONNode&) {}, .repeatTrue = WWWManager::Action([] {})}, values);
    m.Coroutine(callback, {.reactToRepeatedTrue = WWWRequestManager::ReactionToResponse::Sync}, values);
    m.CoroutineForRepeatTrue(callback, values);
    m.CoroutineReloadable(callback, values);
    m.CoroutineReloadableIgnoreBatching(callback, values);
    m.LoadData(callback);
    std::optional<engine::JSONNode> awaited;
    // The lambda captures nothing and takes all it needs as parameters. The closure is a temporary
    // that is gone after this statement, while parameters live in the coroutine's frame; the two
    // references point to objects that outlive the task.
    auto task = [](WWWManager& facade, Values v, std::optional<engine::JSONNode>& out) -> engine::Task<void> {
        out = co_await facade.CoroutineReloadable(std::move(v));
    }(m, values, awaited);
    // Two frames give a deferred callback or a queued send the chance to show before the counts
    // are checked.
    harness.Step(2);
    EXPECT_EQ(nulls, 8);
    ASSERT_TRUE(awaited.has_value());
    EXPECT_TRUE(awaited->IsNull());
    EXPECT_TRUE(server.Requests().empty());
}

TEST_F(FacadeFrame, ReloadableLoadIsResentUntilItSucceedsAndCallsBackOnce) {
    server.SetAnswer("Settings/locale", R"({"status":true,"texts":{"A":"a"}})");
    testserver::Behaviour failing;
    // The first request is answered with a 500 and the next one with the texts set above, so one
    // resend is enough.
    failing.status = 500;
    failing.failuresBeforeSuccess = 1;
    server.Script("Settings/locale", failing);
    // The connectivity probe finds the stand-in itself online.
    CheckInternetManager::ipList = {"127.0.0.1:" + std::to_string(server.Port())};
    CheckInternetManager::domainList = {server.BaseUrl() + "/blank.html"};
    int calls = 0;
    WWWManager::Singleton().LoadLocalization([&calls](const engine::JSONNode& answer) {
        calls += answer["texts"]["A"] == "a" ? 1 : 100;
    });
    // The callback alone does not end the wait: the resend queue must be empty too, or a copy
    // still queued could be sent after the checks. The bound is longer than the usual five seconds
    // because the resend goes through the connectivity check.
    ASSERT_TRUE(Pump([&] { return calls > 0 && NothingInFlight() && !WWWRepeatRequestManager::Singleton().HasRepeatRequests(); },
                     std::chrono::seconds(30)));
    // Extra frames after the success let a second callback show up in the count.
    harness.Step(10);
    EXPECT_EQ(calls, 1);
    // A resent request may travel alone or as a member of a batch, and a batch is recorded under
    // its own command. Both places are added up: the failed send and the successful one make 2
    // either way.
    std::size_t sends = ReceivedFor("Settings/locale").size();
    for (const auto& request : server.Requests()) {
        for (const auto& member : request.batchMembers) {
            sends += member.command == "Settings/locale" ? 1 : 0;
        }
    }
    EXPECT_EQ(sends, 2u);
}

TEST_F(FacadeFrame, InventoryWaitMakesOneReloadOnceNoInventoryRequestIsInFlight) {
    WWWRequestManager::isFixResortInventoryResponse = true;
    // Listing the command here is what has the purchase below counted under the "inventory" tag,
    // which the assertion after the send confirms before the wait starts.
    WWWRequestManager::inventoryTagResponseList = std::vector<std::string>{"Material/buy"};
    server.SetAnswer("Material/buy", R"({"status":true})");
    server.SetAnswer("Sklad/get_sklad", R"({"status":true,"sklad":{}})");
    testserver::Behaviour slow;
    // The delay keeps the purchase in flight while the three frames below run, so the wait has
    // something to wait for.
    slow.delayMs = 200;
    server.Script("Material/buy", slow);
    WWWManager& m = WWWManager::Singleton();
    m.Coroutine(nullptr, Values{"uid", kUid, "url_path", "Material/buy"});
    ASSERT_EQ(WWWRequestManager::Singleton().CountOfActiveResponseByTag("inventory", 0), 1);
    m.StartWaitInventoryLocalServer();
    // The second call comes while the first wait is still running and must join it; a second wait
    // would show as a second Sklad/get_sklad request.
    m.StartWaitInventoryLocalServer();
    EXPECT_TRUE(WWWManager::isWaitInventory);
    harness.Step(3);
    EXPECT_TRUE(ReceivedFor("Sklad/get_sklad").empty());
    ASSERT_TRUE(Pump([&] { return !ReceivedFor("Sklad/get_sklad").empty() && NothingInFlight(); }));
    // The first reload is already answered here; these frames would bring out a second one and let
    // the waiting flag fall.
    harness.Step(5);
    EXPECT_EQ(ReceivedFor("Sklad/get_sklad").size(), 1u);
    EXPECT_FALSE(WWWManager::isWaitInventory);
}

TEST_F(FacadeFrame, CoopRefreshStartsOnceAndKeepsTheCallbackOfACallDuringIt) {
    coop_test::Join(1);
    server.SetAnswer("Coop/get_info", R"({"status":true,"coop":{"id":1,"name":"Refreshed"}})");
    testserver::Behaviour slow;
    // The server's delay runs in wall time and StepSeconds in frame time. The 0.6 seconds of
    // frames must pass in less than these 400 ms, so that the first callback is seen to run while
    // the refresh is still going on.
    slow.delayMs = 400;
    server.Script("Coop/get_info", slow);
    WWWManager& m = WWWManager::Singleton();
    int first = 0;
    int second = 0;
    m.preloadCoopData("c1", [&first] { ++first; });
    EXPECT_TRUE(m.IsCoopDataUpdating());
    // Half a second of frames passes before the answer: the first caller goes on.
    harness.StepSeconds(0.6);
    EXPECT_EQ(first, 1);
    EXPECT_TRUE(m.IsCoopDataUpdating());
    // This call falls into the running refresh: it sends nothing of its own, but its callback is
    // kept and has run by the time the refresh ends.
    m.preloadCoopData("c1", [&second] { ++second; });
    ASSERT_TRUE(Pump([&] { return !m.IsCoopDataUpdating(); }));
    EXPECT_EQ(second, 1);
    EXPECT_EQ(CoopHouseBehaviour::data->CurrentCoop()->title, "Refreshed") << "the answer went into the co-op";
    EXPECT_EQ(ReceivedFor("Coop/get_info").size(), 1u);

    // Dropping the script removes the delay. A finished refresh must not block the next one, so
    // this call sends a second request, and it may come without a callback.
    server.ClearScripts();
    server.SetAnswer("Coop/get_info", R"({"status":true,"coop":{"id":"c1"}})");
    m.preloadCoopData("c1", nullptr);
    ASSERT_TRUE(Pump([&] { return ReceivedFor("Coop/get_info").size() == 2 && !m.IsCoopDataUpdating(); }));
}

TEST_F(FacadeFrame, NeighboursWithoutIdsAnswerNullWithoutAsking) {
    int nulls = 0;
    WWWManager::Singleton().LoadNeighbors({}, {}, [&nulls](const engine::JSONNode& answer) { nulls += answer.IsNull(); });
    // Checked before any frame runs: the callback is called within LoadNeighbors itself, not on a
    // later frame.
    EXPECT_EQ(nulls, 1);
    harness.Step(2);
    EXPECT_TRUE(server.Requests().empty());
}

TEST_F(FacadeFrame, OtherPlayersRecordReachesTheCallbackOnlyAsAnObject) {
    struct Case {
        const char* body;
        int expected;
    };
    for (const Case& c : {Case{R"([1,2])", 0}, Case{R"({"uid":"7","name":"Ann"})", 1}}) {
        SCOPED_TRACE(c.body);
        server.SetAnswer("/get_user.php", c.body);
        // Without this the second row's wait would find the first row's request already recorded
        // and could not tell that its own was sent.
        server.ClearRequests();
        int calls = 0;
        WWWManager::Singleton().LoadUser("7", [&calls](const engine::JSONNode&) { ++calls; });
        ASSERT_TRUE(Pump([&] { return !ReceivedFor("/get_user.php").empty() && NothingInFlight(); }));
        // The array row expects no call, so a late callback gets two frames to appear before the
        // count is read.
        harness.Step(2);
        EXPECT_EQ(calls, c.expected);
    }
}

}  // namespace

namespace {

TEST_F(FacadeFrame, RemovalsForgetTheServerIdAtOnceExceptForAPlant) {
    server.SetAnswer("Map/remove/s1", R"({"status":true})");
    server.SetAnswer("Map/remove/s2", R"({"status":true})");
    server.SetAnswer("Tree/remove/s3", R"({"status":true})");
    WWWManager& m = WWWManager::Singleton();
    // The server id is part of the remove route, as in Map/remove/s1, so each removal has to read
    // it from this map before forgetting it.
    m.map_id_server_id = {{1, "s1"}, {2, "s2"}, {3, "s3"}};
    m.Remove(1, nullptr, std::nullopt, false, false);
    // The last flag marks the plant case: the request is sent like the others, but the entry for 2
    // stays in the map.
    m.Remove(2, nullptr, std::nullopt, false, true);
    m.Remove_Tree(3, {}, std::nullopt, false);
    // No frame has run since the calls, so the entries for 1 and 3 were dropped on sending and not
    // on the answer.
    EXPECT_EQ(m.map_id_server_id, (std::map<std::uint64_t, std::string>{{2, "s2"}}));
    // An object without a server id sends nothing.
    m.Remove(9, nullptr, std::nullopt, false, false);
    ASSERT_TRUE(Pump([&] { return server.Requests().size() == 3 && NothingInFlight(); }));
}

}  // namespace

namespace {

TEST_F(FacadeFrame, ShipLeavesOnlyAfterItsThanksAreAnswered) {
    server.SetAnswer("Boat/sendthanks", R"({"status":true})");
    server.SetAnswer("Boat/completefull/", R"({"status":true})");
    testserver::Behaviour slow;
    // The delay opens a window in which the thanks have arrived but are not answered yet; the
    // three frames below run inside it and must not send the ship off.
    slow.delayMs = 200;
    server.Script("Boat/sendthanks", slow);
    int done = 0;
    WWWManager::Singleton().Start_ShipOrders([&done](const engine::JSONNode&) { ++done; }, {"slot_1"});
    ASSERT_TRUE(Pump([&] { return !ReceivedFor("Boat/sendthanks").empty(); }));
    harness.Step(3);
    EXPECT_TRUE(ReceivedFor("Boat/completefull/").empty());
    ASSERT_TRUE(Pump([&] { return done == 1 && NothingInFlight(); }));
    EXPECT_EQ(ReceivedFor("Boat/completefull/").size(), 1u);
}

}  // namespace

namespace {

TEST_F(FacadeFrame, AdventureBundleListWithoutTheCampaignIsFetchedAgain) {
    server.SetAnswer("/adventure_bundle_version.txt", R"({"campaign_8":{"version":3}})");
    testserver::Behaviour incomplete;
    incomplete.body = R"({"other":1})";
    // The incomplete body is served once; the next fetch gets the full list set above.
    incomplete.times = 1;
    server.Script("/adventure_bundle_version.txt", incomplete);
    std::optional<engine::JSONNode> list;
    auto task = [](WWWManager& facade, std::optional<engine::JSONNode>& out) -> engine::Task<void> {
        out = co_await facade.LoadAssetBundleAdventure();
    }(WWWManager::Singleton(), list);
    ASSERT_TRUE(Pump([&] { return list.has_value(); }));
    EXPECT_EQ((*list)["campaign_8"]["version"].AsInt(), 3);
    const auto fetched = ReceivedFor("/adventure_bundle_version.txt");
    ASSERT_EQ(fetched.size(), 2u);
    // The cache parameter changes with each of the two fetches, so a cache keyed by address cannot
    // hand back the incomplete list.
    EXPECT_NE(fetched[0].Param("cache"), fetched[1].Param("cache"));
}

TEST_F(FacadeFrame, AdventureBundleListThatNeverNamesTheCampaignGivesUpAfterItsTries) {
    server.SetAnswer("/adventure_bundle_version.txt", R"({"other":1})");
    // The optional separates "still loading" (no value) from "finished without a list" (a null
    // node), which is the result expected here.
    std::optional<engine::JSONNode> list;
    auto task = [](WWWManager& facade, std::optional<engine::JSONNode>& out) -> engine::Task<void> {
        out = co_await facade.LoadAssetBundleAdventure();
    }(WWWManager::Singleton(), list);
    // The tries follow one another before the load gives up, so the wait is allowed 20 seconds
    // instead of five.
    ASSERT_TRUE(Pump([&] { return list.has_value(); }, std::chrono::seconds(20)));
    EXPECT_TRUE(list->IsNull()) << "the caller takes the built-in list";
    EXPECT_EQ(ReceivedFor("/adventure_bundle_version.txt").size(),
              static_cast<std::size_t>(WWWManager::kAdventureBundleListTries));
}

}  // namespace
