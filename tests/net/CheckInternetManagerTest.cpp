/*
 * Runs connectivity checks against real loopback ports and reads the verdict from the static
 * fields of CheckInternetManager. A test picks open, closed or full ports for the resolvers and
 * the game host, starts a check and steps frames until isWaitPingConnection drops. One answering
 * resolver or the host is enough for hasInternet, while the host alone decides whether the server
 * counts as down. Resolvers, limit and host address have to be set before CheckInternetConnection
 * is called. Further tests cover the start gate, the control page and the parsing of hosts and
 * ports.
 */
#include "src/net/CheckInternetManager.h"

#include <algorithm>

#include <gtest/gtest.h>


#include "engine/core/MainThread.h"
#include "src/net/WWWRequestData.h"
#include "tests/net/ConnectivityFixture.h"

namespace {

using Mode = LoopbackPort::Mode;

class CheckInternetManagerTest : public ConnectivityFixture {};

TEST_F(CheckInternetManagerTest, ClosedResolversAndHostMeanOfflineAndStartTheSilentRecheck) {
    // A closed port was bound once and then released, so a connect to it is refused at once
    // instead of running into the 3 s limit.
    LoopbackPort first(Mode::Closed);
    LoopbackPort second(Mode::Closed);
    LoopbackPort host(Mode::Closed);
    ApplyNoInternet({first.Entry(), second.Entry()}, 3.0);
    // Only the game host moves to the closed port. The status file list still points at the
    // fixture's server, so the request count at the end can show that no status file was fetched.
    WWWRequestManager::SetUrlDomain("http://127.0.0.1:" + std::to_string(host.Port()) + "/");

    ASSERT_TRUE(CheckInternetManager::CheckInternetConnection(false, false));
    EXPECT_TRUE(CheckInternetManager::IsCheckConnectionActive());
    ASSERT_TRUE(RunCheckToEnd());

    EXPECT_FALSE(CheckInternetManager::hasInternet);
    EXPECT_FALSE(CheckInternetManager::isGameServerPingedSuccess);
    // Only resolver probes are counted: two resolvers and one host give 2.
    EXPECT_EQ(CheckInternetManager::totalPingedCount, 2);
    // The window's own re-check restarts; the window does not come up by
    // itself, so the silent loop re-probes meanwhile.
    EXPECT_TRUE(noInternet->isRechecking());
    EXPECT_FALSE(noInternet->isActive());
    EXPECT_TRUE(CheckInternetManager::cancellationTokenSource.has_value());
    // An offline verdict asks nothing of the maintenance host.
    EXPECT_TRUE(server.RequestsTo("/maintenance.txt").empty());
}

TEST_F(CheckInternetManagerTest, ClosedResolversWithTheGameHostAnsweringMeanOnline) {
    // A network that blocks the resolvers must not hold the client offline
    // while its own server takes connections.
    LoopbackPort first(Mode::Closed);
    // The url domain is left as the fixture set it, so the game host is the listening test server.
    ApplyNoInternet({first.Entry()}, 3.0);
    ASSERT_TRUE(CheckInternetManager::CheckInternetConnection(false, false));
    ASSERT_TRUE(RunCheckToEnd());
    EXPECT_TRUE(CheckInternetManager::hasInternet);
    EXPECT_TRUE(CheckInternetManager::isGameServerPingedSuccess);
    EXPECT_FALSE(noInternet->isActive());
}

TEST_F(CheckInternetManagerTest, OpenResolversWithTheGameHostClosedMeanTheServerIsDown) {
    LoopbackPort resolver(Mode::Open);
    LoopbackPort host(Mode::Closed);
    ApplyNoInternet({resolver.Entry()}, 3.0);
    WWWRequestManager::SetUrlDomain("http://127.0.0.1:" + std::to_string(host.Port()) + "/");

    ASSERT_TRUE(CheckInternetManager::CheckInternetConnection(false, false));
    ASSERT_TRUE(RunCheckToEnd());

    // The resolver's connect alone makes the client online, so the closed host is read as a server
    // fault. The status file is then fetched once to tell maintenance from a plain outage; it
    // reports none, and the window takes the ServerNotResponding form.
    EXPECT_TRUE(CheckInternetManager::hasInternet);
    EXPECT_FALSE(CheckInternetManager::gameServerPingedResult);
    EXPECT_FALSE(CheckMaintenanceManager::isServerMaintenance);
    EXPECT_EQ(server.RequestsTo("/maintenance.txt").size(), 1u);
    ASSERT_TRUE(noInternet->isActive());
    EXPECT_EQ(noInternet->form(), NoInternetUIBehaviour::Form::ServerNotResponding);
}

TEST_F(CheckInternetManagerTest, HostBackAfterAnOutageSendsTheResendQueueThenSyncsAndHidesTheWindow) {
    LoopbackPort resolver(Mode::Open);
    ApplyNoInternet({resolver.Entry()}, 3.0);
    server.SetAnswer("Test/ping", R"({"status":true})");
    // The player's state the hidden re-synchronisation reloads.
    server.SetAnswer("flag:data", R"({"status":true,"profile":{"level":3},"map":{"main":[]}})");
    for (const char* load : {"Sklad/get_sklad", "Tasks/get_data", "Orderdesk/list"}) {
        server.SetAnswer(load, R"({"status":true})");
    }
    // The outage is staged by hand: hasInternet is false and the window is up, so the check finds
    // a change from offline to online.
    CheckInternetManager::hasInternet = false;
    MainManager::m_Initialized = true;
    main->isInited = true;
    noInternet->gameObject().SetActive(true);

    auto record = WWWRequestManager::WWWRequestData::Create();
    record->requestId = WWWRequestManager::NewRequestId();
    record->url = WWWRequestManager::URL_FOR_API;
    record->urlValues = {"uid", "100001", "url_path", "Test/ping"};
    // Built last, because the full address is made from the url, id and values set above.
    record->fullUrl = WWWRequestManager::WrapAndGetUrl(record->url, record->requestId, record->urlValues);
    auto& queue = WWWRepeatRequestManager::Singleton();
    queue.AddRequestToList(*record);
    ASSERT_TRUE(queue.HasRepeatRequests());

    ASSERT_TRUE(CheckInternetManager::CheckInternetConnection(false, false));
    ASSERT_TRUE(RunCheckToEnd());
    // The resend and the re-synchronisation follow the check; on a busy
    // machine their answers may come some frames after it ended.
    ASSERT_TRUE(RunUntil([&] {
        // The three conditions are awaited together, since an empty queue says nothing yet about
        // the reload or the window.
        return !queue.HasRepeatRequests() && server.RequestsTo("Tasks/get_data").size() >= 1u &&
               !noInternet->isActive();
    }));

    EXPECT_TRUE(CheckInternetManager::hasInternet);
    EXPECT_FALSE(queue.HasRepeatRequests());
    // The queue's request goes as a batch of one; a loaded machine may let
    // that batch time out and go once more, never with anything else in it.
    // The re-synchronisation's own loads may go as batches of their own.
    int resent = 0;
    for (const auto& batch : server.RequestsTo("/over_http_batch.php")) {
        // A batch counts as a resend only when Test/ping is among its members. With the batches
        // [Test/ping] and [Tasks/get_data], resent becomes 1 and the size of the second is not
        // looked at.
        const bool holdsPing = std::ranges::any_of(
            batch.batchMembers, [](const auto& member) { return member.command == "Test/ping"; });
        if (holdsPing) {
            ++resent;
            EXPECT_EQ(batch.batchMembers.size(), 1u);
        }
    }
    EXPECT_GE(resent, 1);
    // The hidden re-synchronisation reloaded the player's state.
    EXPECT_EQ(server.RequestsTo("Sklad/get_sklad").size(), 1u);
    // Unlike the resent batch, the reload must not repeat, so these counts are exact.
    EXPECT_EQ(server.RequestsTo("Tasks/get_data").size(), 1u);
    EXPECT_FALSE(noInternet->isActive());
}

TEST_F(CheckInternetManagerTest, GameHostThatNeverAnswersIsGivenUpAfterTheProbeLimit) {
    LoopbackPort resolver(Mode::Open);
    // The port's own filler connects use up its zero-length backlog, so a further handshake stays
    // unanswered and the probe ends by its limit of 1 s.
    LoopbackPort host(Mode::Full);
    // A port that failed to bind or listen would refuse connects, and the test could then pass
    // without any probe timing out.
    ASSERT_TRUE(host.Ok());
    ApplyNoInternet({resolver.Entry()}, 1.0);  // the resolver answers in time even on a loaded machine
    WWWRequestManager::SetUrlDomain("http://127.0.0.1:" + std::to_string(host.Port()) + "/");

    ASSERT_TRUE(CheckInternetManager::CheckInternetConnection(false, false));
    ASSERT_TRUE(RunCheckToEnd(/*bounded by the wall clock*/));
    // How many connects fit beyond the backlog is up to the kernel. If the host probe got through,
    // nothing timed out and the case cannot be judged.
    if (CheckInternetManager::gameServerPingedResult) {
        GTEST_SKIP() << "this kernel accepted a handshake beyond the backlog";
    }
    EXPECT_TRUE(CheckInternetManager::hasInternet);
    EXPECT_EQ(noInternet->form(), NoInternetUIBehaviour::Form::ServerNotResponding);
}

TEST_F(CheckInternetManagerTest, LateResultOfASupersededCheckIsIgnored) {
    LoopbackPort open(Mode::Open);
    LoopbackPort closed(Mode::Closed);
    ApplyNoInternet({open.Entry()}, 3.0);
    ASSERT_TRUE(CheckInternetManager::CheckInternetConnection(false, false));
    // The first check's answers (resolver connected, host connected) are
    // queued for the main thread but not handed over yet.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    // No frame is stepped in this loop, so the answers stay in the main thread's queue. Stepping
    // here could let the first check finish, and nothing would be left to arrive late.
    while (engine::MainThread::Pending() < 2 && std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ASSERT_GE(engine::MainThread::Pending(), 2u);

    // Eleven seconds on, a new check supersedes it, this time against a
    // resolver that refuses.
    ApplyNoInternet({closed.Entry()}, 3.0);
    // The same closed port serves as resolver and host, so the new check finds nothing that
    // answers.
    WWWRequestManager::SetUrlDomain("http://127.0.0.1:" + std::to_string(closed.Port()) + "/");
    harness.AdvanceRealtime(11.0);
    ASSERT_TRUE(CheckInternetManager::CheckInternetConnection(false, false));
    ASSERT_TRUE(RunCheckToEnd());

    // Had the old answers counted, the open resolver would have made hasInternet true. The count
    // of 1 is the new check's single resolver.
    EXPECT_FALSE(CheckInternetManager::hasInternet);
    EXPECT_EQ(CheckInternetManager::totalPingedCount, 1);
}

TEST_F(CheckInternetManagerTest, GateRefusesARecentRunningCheckUnlessTheShortIntervalApplies) {
    // A full port leaves the probe hanging, so the check is still running when the following calls
    // come in.
    LoopbackPort full(Mode::Full);
    ApplyNoInternet({full.Entry()}, 3.0);
    ASSERT_TRUE(CheckInternetManager::CheckInternetConnection(false, false));
    // Measured from the first start, the call at 1 s is refused. At 2.5 s the call with true
    // passes, as 2.5 is above 2, and the call with false right after it is refused.
    harness.AdvanceRealtime(1.0);
    EXPECT_FALSE(CheckInternetManager::CheckInternetConnection(false, false));
    harness.AdvanceRealtime(1.5);
    EXPECT_TRUE(CheckInternetManager::CheckInternetConnection(true, false));  // past 2 s when pinging the host
    EXPECT_FALSE(CheckInternetManager::CheckInternetConnection(false, false));
    ASSERT_TRUE(RunCheckToEnd());
    // No check runs: the next call starts one however recent the last was.
    EXPECT_TRUE(CheckInternetManager::CheckInternetConnection(false, false));
    ASSERT_TRUE(RunCheckToEnd());
}

TEST_F(CheckInternetManagerTest, ControlPagePassesOnlyWithAnEmptyBody) {
    server.Handle("/worded.html", [](const testserver::RecordedRequest&, int& status, std::string& body,
                                     std::string& type) {
        status = 200;
        body = "hello";
        type = "text/html";
    });
    // Status and body both count: /worded.html answers 200 but carries text, and /status/500 fails
    // by its status. A captive portal often answers with a page of its own and status 200, so the
    // status alone would prove little.
    const struct {
        const char* page;
        bool ok;
    } cases[] = {{"/blank.html", true}, {"/worded.html", false}, {"/status/500", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.page);
        // With a single entry in the list, the verdict rests on this page alone.
        CheckInternetManager::domainList = {server.BaseUrl() + c.page};
        auto control = CheckInternetManager::WaitPingResultsControlAsync();
        // The flag is already up when the call returns, before any frame has been stepped.
        EXPECT_TRUE(CheckInternetManager::isControlCheckProgress);
        ASSERT_TRUE(RunUntil([&] { return control.IsDone(); }));
        EXPECT_EQ(CheckInternetManager::isControlCheckOk, c.ok);
        EXPECT_FALSE(CheckInternetManager::checkDatas.has_value());
    }
}

TEST(CheckInternetManagerTargets, HostAndPortAreReadFromTheBaseUrlAndResolverEntries) {
    using HP = CheckInternetManager::HostPort;
    // Without a port the scheme decides: 80 for http, 443 for https or for no scheme at all. The
    // path is dropped and the brackets of an IPv6 address are removed. A port that is not a number
    // or an empty host gives no result.
    const struct {
        const char* url;
        std::optional<HP> expected;
    } hosts[] = {
        {"https://game.example.invalid/", HP{"game.example.invalid", 443}},
        {"http://127.0.0.1:8080/201/", HP{"127.0.0.1", 8080}},
        {"http://game-host.invalid", HP{"game-host.invalid", 80}},
        {"game-host.invalid", HP{"game-host.invalid", 443}},
        {"http://[::1]:9000/", HP{"::1", 9000}},
        {"http://host:port/", std::nullopt},
        {"http:///", std::nullopt},
    };
    for (const auto& c : hosts) {
        SCOPED_TRACE(c.url);
        const auto parsed = CheckInternetManager::GameServerHostPort(c.url);
        // Ends the test on a mismatch, so that expected is not dereferenced while empty.
        ASSERT_EQ(parsed.has_value(), c.expected.has_value());
        if (parsed) {
            EXPECT_EQ(parsed->host, c.expected->host);
            EXPECT_EQ(parsed->port, c.expected->port);
        }
    }
    // Resolvers must be literal addresses, so a name is refused, and the default port is 53. An
    // IPv6 address takes a port only in brackets: 2001:db8::1 is read whole as an address,
    // [::1]:5353 as ::1 with port 5353. Port 0 is refused.
    const struct {
        const char* entry;
        std::optional<HP> expected;
    } resolvers[] = {
        {"127.0.0.53", HP{"127.0.0.53", 53}},   {"2001:db8::1", HP{"2001:db8::1", 53}},
        {"127.0.0.1:5353", HP{"127.0.0.1", 5353}}, {"[::1]:5353", HP{"::1", 5353}},
        {"resolver.invalid", std::nullopt},    {"127.0.0.1:0", std::nullopt},
    };
    for (const auto& c : resolvers) {
        SCOPED_TRACE(c.entry);
        const auto parsed = CheckInternetManager::ResolverHostPort(c.entry);
        ASSERT_EQ(parsed.has_value(), c.expected.has_value());
        if (parsed) {
            EXPECT_EQ(parsed->host, c.expected->host);
            EXPECT_EQ(parsed->port, c.expected->port);
        }
    }
}

}  // namespace
