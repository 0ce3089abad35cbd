/*
 * Drives the socket connection manager against the test server's web socket. The fixture switches
 * the feature on, points it at the server and attaches the manager to a clock; most tests then ask
 * the co-op chat to check its connection and step frames until the server has recorded the
 * expected texts or greetings. A greeting is counted per connection, which is how reconnects are
 * told from a connection that merely stayed open. Settings and connection parameters are static,
 * so they are filled in before the manager is used.
 */
#include "src/net/SocketConnectionManager.h"

#include <gtest/gtest.h>

#include "src/features/trade/MarketStandBehaviour.h"
#include "src/net/ClientWebSocket.h"
#include "tests/net/ConnectivityFixture.h"
#include "tests/support/CoopMembership.h"

namespace {

class SocketConnectionManagerTest : public ConnectivityFixture {
protected:
    void SetUp() override {
        ConnectivityFixture::SetUp();
        MainManager::settings->socket_active = true;
        MainManager::settings->socket_host = server.WebSocketUrl();
        // Must follow the two assignments above, since the parameters are taken from the settings
        // passed in. A test that changes socket_active calls this again.
        SocketConnectionManager::InitParams(*MainManager::settings);
        clock = engine::GameObject::Create("Clock")->AddComponent<TimeManager>();
        manager().AttachToTimeManager(*clock);
    }

    static SocketConnectionManager& manager() { return SocketConnectionManager::Singleton(); }

    bool WaitForTexts(std::size_t count) {
        // Ends at count or more, so a surplus text does not show here; tests that care compare the
        // whole list afterwards.
        return RunUntil([&] { return server.SocketTextsReceived().size() >= count; });
    }
    bool Connected() {
        // There may be no current socket yet, hence the null check before IsOpen.
        return RunUntil([] { return manager().currentWS && manager().currentWS->IsOpen(); });
    }

    TimeManager* clock = nullptr;
};

TEST_F(SocketConnectionManagerTest, NewConnectionGreetsFirstThenEntersTheCoopChatRoom) {
    // The membership must exist before the check, as it supplies the coop_id of the second text.
    // Tests that do not join see only the hello.
    coop_test::Join(77);

    CoopChatUIBehaviour::CheckConnection(false);
    ASSERT_TRUE(WaitForTexts(2));

    const auto texts = server.SocketTextsReceived();
    EXPECT_EQ(texts[0], "uid=100001&hello=1");
    EXPECT_EQ(texts[1], "uid=100001&coop_room_enter=1&coop_id=77");
    EXPECT_EQ(server.SocketGreetings(), std::vector<std::string>{"100001"});
    EXPECT_GT(manager().lastConnectedTime, 0);
    EXPECT_EQ(CoopChatUIBehaviour::m_ConnectedCoopId, 77);
}

TEST_F(SocketConnectionManagerTest, CommandsGoOutAsUidFramesAndEmptyOnesAreNotSent) {
    CoopChatUIBehaviour::CheckConnection(false);
    ASSERT_TRUE(WaitForTexts(1));
    manager().SendText("");
    manager().SendText("market_spy=123");
    MarketStandBehaviour::ConnectSocketWindowUID("9");
    MarketStandBehaviour::DisconnectSocketWindowUID("9");
    // The second disconnect for the same uid sends nothing: the expected list holds a single
    // market_unspy=9.
    MarketStandBehaviour::DisconnectSocketWindowUID("9");
    ASSERT_TRUE(WaitForTexts(4));
    // A few more frames give an unwanted fifth text the chance to arrive before the exact
    // comparison.
    harness.Step(3);
    EXPECT_EQ(server.SocketTextsReceived(),
              (std::vector<std::string>{"uid=100001&hello=1", "uid=100001&market_spy=123", "uid=100001&market_spy=9",
                                        "uid=100001&market_unspy=9"}));
}

TEST_F(SocketConnectionManagerTest, ConnectionDroppedByTheServerIsMadeAgain) {
    CoopChatUIBehaviour::CheckConnection(false);
    ASSERT_TRUE(Connected());
    // The server records the greeting on its own thread.
    ASSERT_TRUE(RunUntil([this] { return server.SocketGreetings().size() == 1; }));
    harness.AdvanceRealtime(3.0);  // past the minimum gap between tries

    server.DropSocketClients();
    // The second greeting proves a new connection; an open state alone could still be the old one.
    ASSERT_TRUE(RunUntil([this] { return server.SocketGreetings().size() == 2; }));
    ASSERT_TRUE(Connected());
    EXPECT_TRUE(server.WaitForSocketClients(1, 2000));
}

TEST_F(SocketConnectionManagerTest, OpenConnectionIsReplacedAfterTheReloadInterval) {
    CoopChatUIBehaviour::CheckConnection(false);
    ASSERT_TRUE(Connected());
    ASSERT_TRUE(RunUntil([this] { return server.SocketGreetings().size() == 1; }));
    const auto first = manager().currentWS;

    harness.AdvanceRealtime(601.0);
    ASSERT_TRUE(RunUntil([this] { return server.SocketGreetings().size() == 2; }));
    ASSERT_TRUE(Connected());
    EXPECT_NE(manager().currentWS, first);
    // The flag may turn true some frames after the socket opens, so a false reading is given time
    // to change.
    EXPECT_TRUE(manager().isCurrentSocketOpen || RunUntil([] { return manager().isCurrentSocketOpen; }));
}

TEST_F(SocketConnectionManagerTest, WithoutMessagesTheReloadRuleNeverFiresWhenItCountsFromTheLastText) {
    // With this off, age alone does not replace a connection: the same 601 seconds that cause a
    // reload in the previous test leave the greeting count at one.
    SocketConnectionManager::reloadAfterMessage = false;
    CoopChatUIBehaviour::CheckConnection(false);
    ASSERT_TRUE(Connected());
    ASSERT_TRUE(RunUntil([this] { return server.SocketGreetings().size() == 1; }));
    harness.AdvanceRealtime(601.0);
    // A reconnect that must not happen cannot be waited for, so frames are run for a fixed time
    // instead.
    harness.StepSeconds(2.0);
    EXPECT_EQ(server.SocketGreetings().size(), 1u);
}

TEST_F(SocketConnectionManagerTest, ThrottleAllowsFourTriesInARowThenBlocks) {
    // Nothing accepts on this port, so no try succeeds and all of them count as one row.
    LoopbackPort refusing(LoopbackPort::Mode::Closed);
    MainManager::settings->socket_host = "ws://127.0.0.1:" + std::to_string(refusing.Port()) + "/";
    int made = 0;
    for (int call = 0; call < 5; ++call) {
        made += manager().Initialize() ? 1 : 0;
        // Longer than the minimum gap between tries, so only the row limit can refuse a call.
        // Calls at 0, 2.5, 5 and 7.5 s make a socket; the one at 10 s does not.
        harness.AdvanceRealtime(2.5);
    }
    EXPECT_EQ(made, 4);
    // The block lasts 30 s from the fifth call.
    for (int call = 0; call < 10; ++call) {
        // These calls run from 12.5 s to 35 s, all inside the block that ends at 40 s.
        EXPECT_EQ(manager().Initialize(), nullptr);
        harness.AdvanceRealtime(2.5);
    }
    // Moves the time from 37.5 s to 42.5 s. The next call succeeds, which also shows that the
    // refused calls did not extend the block.
    harness.AdvanceRealtime(5.0);
    EXPECT_NE(manager().Initialize(), nullptr);
}

TEST_F(SocketConnectionManagerTest, FeatureOffSendsNothing) {
    MainManager::settings->socket_active = false;
    SocketConnectionManager::InitParams(*MainManager::settings);
    CoopChatUIBehaviour::CheckConnection(false);
    manager().SendText("market_spy=1");
    harness.StepSeconds(3.0);
    // No socket object is created at all, not merely one left unopened.
    EXPECT_EQ(manager().webSocket, nullptr);
    EXPECT_EQ(server.SocketClientCount(), 0u);
    EXPECT_TRUE(server.SocketTextsReceived().empty());
}

TEST_F(SocketConnectionManagerTest, OfflineOrMaintenanceCountsTheTryButMakesNoSocket) {
    for (const bool offline : {true, false}) {
        SCOPED_TRACE(offline ? "offline" : "maintenance");
        // Exactly one obstacle is set per pass: no internet with no maintenance, then maintenance
        // with internet present.
        CheckInternetManager::hasInternet = !offline;
        CheckMaintenanceManager::isServerMaintenance = !offline;
        const int before = manager().currentIndexOfTryConnectRow;
        EXPECT_EQ(manager().Initialize(), nullptr);
        EXPECT_EQ(manager().currentIndexOfTryConnectRow, before + 1);
        // Passes the minimum gap, so the second pass is counted as a try of its own.
        harness.AdvanceRealtime(2.5);
    }
}

}  // namespace
