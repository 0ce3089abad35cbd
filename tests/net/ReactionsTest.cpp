/*
 * Sends requests through the request manager to a scripted test server and checks what the client
 * does with the outcome: a good answer, a refusal, an error, a failed transfer, a silent tutorial
 * or a ping. A test scripts the server first, builds the request next, then runs frames with
 * StepUntil until a condition holds, and at last reads the client's state and the requests the
 * server recorded. Much of that state is static or belongs to singletons, such as the resend
 * queue, the clock and MainManager's settings, so a test sets the parts it depends on before it
 * sends.
 */
#include <gtest/gtest.h>

#include <cctype>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "tests/support/client/StubTutorial.h"
#include "src/core/Settings.h"

#include "tests/support/PassiveMainManager.h"
#include "tests/net/NetTestFixture.h"

namespace {

using nettest::NetFixture;
using Reaction = WWWRequestManager::ReactionToResponse;

// The callback copies the clock and the item count while it runs, so the checks after the wait
// tell whether both were already up to date at that moment. Reading them after the wait instead
// would also pass if the callback had come first.
TEST_F(NetFixture, SuccessUpdatesLocalCopyAndClockBeforeTheCallback) {
    server.SetAnswer("Test/ok", R"({"status":true,"start_ms":1800000000000,"lsr":"get_sklad","items":{"a":1}})");
    // The starting values 0 and -1 match neither expected result, so a callback that does not run
    // fails the checks below.
    double clockAtCallback = 0;
    int itemsAtCallback = -1;
    WWWRequestManager::Singleton().CreateRequestAPI(
        WWWRequestManager::URL_FOR_API,
        [&](const engine::JSONNode&) {
            clockAtCallback = TimeManager::currentTime();
            itemsAtCallback = LocalServer::inventory->getCount("a");
        },
        {}, Command("Test/ok"));
    ASSERT_TRUE(StepUntil([&] { return Idle(); }));
    // The answer gives milliseconds and the clock counts seconds: 1800000000000 / 1000 =
    // 1800000000. The tolerance of one second leaves room for the clock moving on.
    EXPECT_NEAR(clockAtCallback, 1800000000.0, 1.0);
    EXPECT_EQ(itemsAtCallback, 1);
}

// NoReact switches off more than the callback: the player data and the clock must stay untouched
// too, though the answer carries a valid start_ms.
TEST_F(NetFixture, NoReactOnSuccessTouchesNothing) {
    server.SetAnswer("Test/ok", R"({"status":true,"start_ms":1800000000000})");
    auto data = WWWRequestManager::WWWRequestData::Create();
    data->url = WWWRequestManager::URL_FOR_API;
    data->urlValues = Command("Test/ok");
    data->reactToSuccess = Reaction::NoReact;
    bool called = false;
    data->callbackApiSuccess = [&](const engine::JSONNode&) { called = true; };
    WWWRequestManager::Singleton().CreateRequestAPIByData(data, true, false);
    ASSERT_TRUE(StepUntil([&] { return Idle(); }));
    EXPECT_FALSE(called);
    EXPECT_EQ(LocalServer::player, nullptr);
    // The answer's start_ms would have put the clock at 1.8e9 seconds, so a value under 1e9 shows
    // that it was not applied.
    EXPECT_LT(TimeManager::currentTime(), 1e9);
}

// Both ways of asking get a JSON null made by the client itself, but at different times: the
// awaited form is finished on return, while the callback form is answered during the next step.
TEST_F(NetFixture, SilentTutorialAnswersNullAtEndOfFrameAndSendsNothing) {
    EXPECT_TRUE(testsupport::StubTutorial::Run(TutorialManager::TutorialType::MainTutorial, {.silent = true}));
    int calls = 0;
    bool wasNull = false;
    WWWRequestManager::Singleton().CreateRequestAPI(
        WWWRequestManager::URL_FOR_API,
        [&](const engine::JSONNode& json) {
            ++calls;
            wasNull = json.IsNull();
        },
        {}, Command("Test/ok"));
    // Built in the same frame as the callback request, with no step between, so the checks that
    // follow see the state before the frame ends.
    auto awaited = WWWRequestManager::Singleton().CreateRequestAPI(WWWRequestManager::URL_FOR_API,
                                                                   {.maxSentCount = -1}, Command("Test/ok"));
    EXPECT_TRUE(awaited.IsDone());
    EXPECT_TRUE(awaited.Result()->IsNull());
    // Calling back from inside CreateRequestAPI would run the caller's code before its own
    // statement had finished; the count must still be 0 here and become 1 after one step.
    EXPECT_EQ(calls, 0);
    harness->Step();
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(wasNull);
    EXPECT_TRUE(server.Requests().empty());
}

// One refused command and the extra list that must be loaded because of it. An empty reload means
// that only the two common loads, Tasks/get_data and Sklad/get_sklad, are expected.
struct SyncCase {
    const char* command;
    // The extra load of the re-synchronisation the command's kind picks.
    const char* reload;
};

class StatusFalseSync : public NetFixture, public ::testing::WithParamInterface<SyncCase> {};

// A refused answer with nothing else pending re-synchronises, choosing the
// reload from the command that failed.
TEST_P(StatusFalseSync, ReloadsWhatTheCommandsKindNeeds) {
    UIManager& ui = AddWindowManager();
    // Marks the game as running. Without this the refusal would not be handled as one during play,
    // and the test below this suite shows the other result, a request to restart.
    MainManager::m_Initialized = true;
    MainManager::settings = std::make_shared<MainManager::Settings>();
    // Leaves room for a fix. RefusalDuringPlayIsNamedAsTheServersNotAsTheConnection sets 0 here to
    // get the window that gives up.
    MainManager::settings->connection_retry_times = 2;
    // Frames run faster than a loaded machine answers: no re-request for a
    // slow answer here, the count below is of the reloads the kind picks.
    WWWRequestManager::responseMaxWaitTime = 3600.0f;
    // The refusal is scripted for the command alone, so the reloads that follow are not refused by
    // it.
    server.SetAnswer(GetParam().command, R"({"status":false})");
    WWWRequestManager::Singleton().CreateRequestAPI(WWWRequestManager::URL_FOR_API, nullptr, {},
                                                    Command(GetParam().command));
    // Held as a string so that the wait can test it for emptiness: Shop/buy waits for two loads,
    // the other cases for three.
    const std::string reload = GetParam().reload;
    // The loads leave together but may reach the server in any order.
    ASSERT_TRUE(StepUntil([&] {
        return !server.RequestsTo("Tasks/get_data").empty() && !server.RequestsTo("Sklad/get_sklad").empty() &&
               (reload.empty() || !server.RequestsTo(reload).empty());
    }));
    // The reloads go out together, before any answer is applied: the fix
    // runs, counted once, having asked each reload of its kind once.
    EXPECT_TRUE(ui.IsSyncActive());
    // One refusal must count as one fix, however many loads that fix sends.
    EXPECT_EQ(ui.m_ErrorFixes, 1);
    EXPECT_EQ(server.RequestsTo("Sklad/get_sklad").size(), 1u);
    // Checks both lists in each case, so a wrong extra load is caught as well as a lacking one.
    // For Dirigible/complete the expected counts are 0 and 1, for Shop/buy 0 and 0.
    for (const char* reload : {"Orderdesk/list", "Dirigible/list"}) {
        EXPECT_EQ(server.RequestsTo(reload).size(), std::string(reload) == GetParam().reload ? 1u : 0u) << reload;
    }
    // And it ends once the answers are in.
    EXPECT_TRUE(StepUntil([&] { return !ui.IsSyncActive(); }));
}

// Five commands cover three choices: two commands lead to each of the two lists, and Shop/buy
// leads to neither.
INSTANTIATE_TEST_SUITE_P(Kinds, StatusFalseSync,
                         ::testing::Values(SyncCase{"Orderdesk/buy_and_complete", "Orderdesk/list"},
                                           SyncCase{"Orderdesk/get_bonus", "Orderdesk/list"},
                                           SyncCase{"Dirigible/get_bonus", "Dirigible/list"},
                                           SyncCase{"Dirigible/complete", "Dirigible/list"},
                                           SyncCase{"Shop/buy", ""}),
                         // Named by the command: a name printed from the case's
                         // bytes would hold the addresses of its texts.
                         [](const ::testing::TestParamInfo<SyncCase>& info) {
                             // GoogleTest accepts only letters, digits and underscores in these
                             // names and needs them unique within the suite. Orderdesk/get_bonus
                             // becomes Orderdesk_get_bonus, and a new case must still differ after
                             // this replacement.
                             std::string name = info.param.command;
                             for (char& c : name) {
                                 // The cast is needed because std::isalnum has undefined behaviour
                                 // for a negative char.
                                 c = std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
                             }
                             return name;
                         });

// Off the farm the same refusal asks for a restart; the error log names the
// failed request.
TEST_F(NetFixture, StatusFalseBeforeTheFarmOpensLogsTheFailedRequest) {
    UIManager& ui = AddWindowManager();
    server.SetAnswer("Shop/buy", R"({"status":false})");
    WWWRequestManager::Singleton().CreateRequestAPI(WWWRequestManager::URL_FOR_API, nullptr, {}, Command("Shop/buy"));
    // The log is a request of its own, so the wait asks for its arrival as well as for idleness.
    // That also makes the call to front() below valid.
    ASSERT_TRUE(StepUntil([&] { return Idle() && !server.RequestsTo("/save_log.php").empty(); }));
    EXPECT_TRUE(ui.isErrorReloadGame);
    const auto log = server.RequestsTo("/save_log.php").front();
    // Comparing with a filled optional makes a missing parameter fail the check, not just a wrong
    // one.
    EXPECT_EQ(log.Param("errorCode"), std::optional<std::string>("Server_False"));
    EXPECT_NE(log.Param("lastUrl").value_or("").find("Shop/buy"), std::string::npos);
}

// A refusal during play is the server's word, not a lost connection: the
// window that gives up names the refusal's code, and its log keeps the
// server's answer. Both roads a refusal takes: the default handler with
// nothing else pending, and a record that asks for a re-synchronisation.
TEST_F(NetFixture, RefusalDuringPlayIsNamedAsTheServersNotAsTheConnection) {
    UIManager& ui = AddWindowManager();
    ui.BuildFarmInterface();
    MainManager::m_Initialized = true;
    MainManager::settings = std::make_shared<MainManager::Settings>();
    // With no retries allowed, the first refusal leads straight to the window that gives up, which
    // is the one examined here.
    MainManager::settings->connection_retry_times = 0;
    // The scripted refusal stays in force for both cases, and its answer contains the word looked
    // for in the log at the end of the loop.
    server.Script("Shop/buy", {.refused = true});
    struct Case {
        const char* name;
        std::function<void()> send;
    };
    const std::vector<Case> cases = {
        {"default handler",
         [] {
             WWWRequestManager::Singleton().CreateRequestAPI(WWWRequestManager::URL_FOR_API, nullptr, {},
                                                             Command("Shop/buy"));
         }},
        {"re-synchronising record",
         [] {
             auto data = WWWRequestManager::WWWRequestData::Create();
             data->url = WWWRequestManager::URL_FOR_API;
             data->urlValues = Command("Shop/buy");
             // The second road: the record itself asks for the re-synchronisation, where the first
             // case leaves the choice to the default handler.
             data->reactToStatusFalse = Reaction::Sync;
             WWWRequestManager::Singleton().CreateRequestAPIByData(data, true, false);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Both cases share one window and one server. A flag, a fix count or a log left by the
        // first case would satisfy the wait and the checks of the second before its own refusal
        // had come.
        ui.isErrorReloadGame = false;
        ui.m_ErrorFixes = 0;
        server.ClearRequests();
        c.send();
        ASSERT_TRUE(StepUntil([&] { return Idle() && !server.RequestsTo("/save_log.php").empty(); }));
        EXPECT_TRUE(ui.isErrorReloadGame);
        // Stops the test if the window has no text object, since the next line dereferences it.
        ASSERT_TRUE(ui.errorUIDescText);
        EXPECT_EQ(ui.errorUIDescText->text(), LocalizationManager::GetText("ERROR_WINDOW_CODE_DESC", 3));
        const auto log = server.RequestsTo("/save_log.php").front();
        EXPECT_EQ(log.Param("errorCode"), std::optional<std::string>("Server_False"));
        EXPECT_NE(log.Param("response").value_or("").find("refused"), std::string::npos) << "the server's answer";
    }
}

TEST_F(NetFixture, StatusFalseWhileAnotherRequestWaitsIsQueuedNotSynced) {
    UIManager& ui = AddWindowManager();
    server.SetAnswer("Test/refused", R"({"status":false})");
    // The delay is a second guard: even once it is sent, this request stays unanswered for 400 ms,
    // so something is still pending around the refusal.
    server.Script("Test/slow", {.delayMs = 400, .body = R"({"status":true})"});
    auto& manager = WWWRequestManager::Singleton();
    // Game requests go out one after another: the one built after the
    // refused one still waits its turn when the refusal comes.
    manager.CreateRequestAPI(WWWRequestManager::URL_FOR_API, nullptr, {}, Command("Test/refused"));
    manager.CreateRequestAPI(WWWRequestManager::URL_FOR_API, nullptr, {}, Command("Test/slow"));
    // The refused request is the one counted here. With other work pending it is put aside to be
    // sent again, so neither a restart nor a re-synchronisation may start.
    ASSERT_TRUE(StepUntil([&] { return WWWRepeatRequestManager::Singleton().queueCount == 1; }));
    EXPECT_FALSE(ui.isErrorReloadGame);
    EXPECT_FALSE(ui.IsSyncActive());
    EXPECT_TRUE(WWWRepeatRequestManager::Singleton().IsSendLoopRunning());
}

// The same error answer is taken down two roads: first to a failure callback given in the options,
// then to a record whose reaction to errors is Sync.
TEST_F(NetFixture, FailureCallbackGetsErrorAnswersAndSyncReactionSyncs) {
    server.SetAnswer("Test/err", R"({"error":"nope"})");
    std::string seen;
    WWWRequestManager::Singleton().CreateRequestAPI(
        WWWRequestManager::URL_FOR_API, nullptr,
        {.callbackFailure = [&](const engine::JSONNode& json) { seen = json["error"].Value(); }},
        Command("Test/err"));
    ASSERT_TRUE(StepUntil([&] { return Idle(); }));
    EXPECT_EQ(seen, "nope");

    // The window manager is added only for the second half, which needs one to show the request
    // for a restart.
    UIManager& ui = AddWindowManager();
    auto data = WWWRequestManager::WWWRequestData::Create();
    data->url = WWWRequestManager::URL_FOR_API;
    data->urlValues = Command("Test/err");
    data->reactToError = Reaction::Sync;
    WWWRequestManager::Singleton().CreateRequestAPIByData(data, true, false);
    ASSERT_TRUE(StepUntil([&] { return Idle() && !server.RequestsTo("/save_log.php").empty(); }));
    EXPECT_TRUE(ui.isErrorReloadGame);
    EXPECT_EQ(server.RequestsTo("/save_log.php").front().Param("lastUrl"), std::optional<std::string>(""));
}

TEST_F(NetFixture, TransferFailureQueuesAndAsksTheProbeOncePerUrl) {
    server.Script("Test/down", {.status = 502});
    bool called = false;
    WWWRequestManager::Singleton().CreateRequestAPI(
        WWWRequestManager::URL_FOR_API, [&](const engine::JSONNode&) { called = true; }, {},
        Command("Test/down"));
    // Waits for the active list alone, because the failed request is expected to be sitting in the
    // resend queue afterwards.
    ASSERT_TRUE(StepUntil([&] { return WWWRequestManager::Singleton().listActiveRequests.empty(); }));
    // A failed transfer is not an answer, so the caller hears nothing yet; the request is kept for
    // another try.
    EXPECT_FALSE(called);
    EXPECT_EQ(WWWRepeatRequestManager::Singleton().queueCount, 1);
    EXPECT_EQ(WWWRequestManager::checkInternetRequests, 1);
    // The loop runs at once and holds its sends while the client is offline:
    // a probe refused for running too recently must not leave it stopped.
    EXPECT_TRUE(WWWRepeatRequestManager::Singleton().IsSendLoopRunning());
}

TEST_F(NetFixture, FireAndForgetNeverCallsBackNorQueues) {
    // Scripted by path and not by command, so the connection is dropped whatever command is sent
    // there.
    server.Script("/over_http.php", {.drop = true});
    WWWRequestManager::Singleton().CreateRequestAPIWithoutReact(WWWRequestManager::URL_FOR_API, Command("Test/log"));
    ASSERT_TRUE(StepUntil([&] { return WWWRequestManager::Singleton().listActiveRequests.empty(); }));
    EXPECT_FALSE(WWWRepeatRequestManager::Singleton().HasRepeatRequests());
    // The failure still counts towards the connection probe, though the request itself is given up
    // without a resend.
    EXPECT_EQ(WWWRequestManager::checkInternetRequests, 1);
}

TEST_F(NetFixture, RequestBeforeInitialisationWatchesTheConnection) {
    harness->scene().CreateObject("Main")->AddComponent<testsupport::PassiveMainManager>();
    server.Script("Test/slow", {.delayMs = 300});
    WWWRequestManager::Singleton().CreateRequestAPI(WWWRequestManager::URL_FOR_API, nullptr, {},
                                                    Command("Test/slow"));
    // Guards the index on the next line, which would be out of range if the request had not been
    // listed at once.
    ASSERT_EQ(WWWRequestManager::Singleton().listActiveRequests.size(), 1u);
    EXPECT_TRUE(WWWRequestManager::Singleton().listActiveRequests[0]->isNeedPingGameServer);
    // The first request must have left the list before the second is built, or index 0 below would
    // still be the old one.
    ASSERT_TRUE(StepUntil([&] { return Idle(); }));

    // From here the same request is built with one difference, the initialised flag, so the
    // changed ping flag can come from nothing else.
    MainManager::m_Initialized = true;
    WWWRequestManager::Singleton().CreateRequestAPI(WWWRequestManager::URL_FOR_API, nullptr, {},
                                                    Command("Test/slow"));
    EXPECT_FALSE(WWWRequestManager::Singleton().listActiveRequests[0]->isNeedPingGameServer);
    ASSERT_TRUE(StepUntil([&] { return Idle(); }));
}

TEST_F(NetFixture, PingReportsHttpErrorsAsFailure) {
    int ok = 0;
    int failed = 0;
    auto& manager = WWWRequestManager::Singleton();
    manager.CreateRequestPingServerOnStart(server.BaseUrl() + "/", [&] { ++ok; }, [&] { ++failed; });
    manager.CreateRequestPingServerOnStart(server.BaseUrl() + "/status/500", [&] { ++ok; }, [&] { ++failed; });
    // Waits for two reports in whatever order they come. The callbacks hold references to the
    // local counters, so both must have run before the test returns.
    ASSERT_TRUE(StepUntil([&] { return ok + failed == 2; }));
    // The sum alone would also be reached by two successes, so the counts are checked apart: the
    // root page answers, and /status/500 is a failure although the server did reply.
    EXPECT_EQ(ok, 1);
    EXPECT_EQ(failed, 1);
}

}  // namespace
