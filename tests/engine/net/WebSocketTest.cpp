/*
 * Connects WebSocket clients to a local test server and checks both ends of each conversation. The
 * fixture starts the server and binds the main-thread queue to the test's own thread, so the
 * handlers that fill a Watcher run while a test drains that queue. A test therefore drains until
 * the event it expects has arrived, and waits on the server separately for what the server saw.
 * Some tests hold the draining back on purpose, to destroy a socket while its events are still
 * queued.
 */
#include "engine/net/WebSocket.h"

#include <gtest/gtest.h>

#include <boost/asio/io_context.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/MainThread.h"
#include "tools/testserver/lib/TestServer.h"

namespace {

using engine::MainThread;
using engine::WebSocket;

// Everything one socket raised, as the main thread saw it.
struct Watcher {
    int opens = 0;
    std::vector<std::string> texts;
    std::vector<std::pair<int, std::string>> closes;
    std::vector<std::string> errors;
    bool offMainThread = false;

    // Call this on the thread that drains the queue: its id is taken here and compared in every
    // handler. The handlers keep a bare pointer to the watcher, so the watcher is declared before
    // its socket and outlives it.
    void Attach(WebSocket& socket) {
        const auto main = std::this_thread::get_id();
        auto check = [this, main] { offMainThread = offMainThread || std::this_thread::get_id() != main; };
        socket.OnOpen([this, check] { check(); ++opens; });
        socket.OnText([this, check](const std::string& text) { check(); texts.push_back(text); });
        socket.OnClose([this, check](int code, const std::string& reason) { check(); closes.emplace_back(code, reason); });
        socket.OnError([this, check](const std::string& message) { check(); errors.push_back(message); });
    }
};

// Drains the main-thread queue until the condition holds, for a few seconds at most.
bool DrainSocketsUntil(const std::function<bool()>& done) {
    // The condition is tested after each drain, so it sees the events that drain delivered. If it
    // still fails after five seconds the result is false, and the caller's assertion reports it
    // instead of the test hanging.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (std::chrono::steady_clock::now() < deadline) {
        MainThread::Drain();
        if (done()) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return false;
}

// Port 0 makes the system pick a free port, whose number is read before the acceptor closes. A
// connect to it afterwards normally finds nobody listening.
int ClosedAcceptorPort() {
    boost::asio::io_context context;
    boost::asio::ip::tcp::acceptor acceptor(
        context, boost::asio::ip::tcp::endpoint(boost::asio::ip::make_address_v4("127.0.0.1"), 0));
    return acceptor.local_endpoint().port();  // closed again when the acceptor goes
}

class WebSocketTest : public ::testing::Test {
protected:
    void SetUp() override {
        MainThread::ResetStaticParams();
        MainThread::BindToCurrentThread();
        // A fatal failure in SetUp keeps the test body from running, so no test goes on without a
        // server.
        ASSERT_TRUE(server_.Start());
    }

    void TearDown() override { MainThread::ResetStaticParams(); }

    // Handlers are attached before Connect so that the open event cannot be missed. The checks are
    // EXPECT because a fatal assertion cannot be used in a function that returns a value; callers
    // that need an open socket assert it themselves.
    std::unique_ptr<WebSocket> OpenSocket(Watcher& watcher) {
        auto socket = std::make_unique<WebSocket>(server_.WebSocketUrl());
        watcher.Attach(*socket);
        EXPECT_TRUE(socket->Connect());
        EXPECT_TRUE(DrainSocketsUntil([&] { return watcher.opens == 1; }));
        EXPECT_TRUE(server_.WaitForSocketClients(server_.SocketClientCount(), 1000));
        return socket;
    }

    testserver::TestServer server_;
};

TEST_F(WebSocketTest, ConnectSendReceiveAndCloseOnTheMainThread) {
    Watcher watcher;
    auto socket = OpenSocket(watcher);
    ASSERT_TRUE(socket->IsOpen());
    ASSERT_TRUE(server_.WaitForSocketClients(1, 2000));

    socket->Send("uid=42&hello=1");
    socket->Send("uid=42&coop_room_enter=1&coop_id=9");
    ASSERT_TRUE(server_.WaitForSocketTexts(2, 2000));
    EXPECT_EQ(server_.SocketTextsReceived(),
              (std::vector<std::string>{"uid=42&hello=1", "uid=42&coop_room_enter=1&coop_id=9"}));

    server_.PushSocketText(R"([{"type":"chat","uid":"7","message":"hi"}])");
    // Sent after the JSON text, this one must come second and unaltered, which checks both order
    // and content.
    server_.PushSocketText("type=market&uid=7&owner=me&buyer=9&slot=2&status=sold");
    ASSERT_TRUE(DrainSocketsUntil([&] { return watcher.texts.size() == 2; }));
    EXPECT_EQ(watcher.texts[1], "type=market&uid=7&owner=me&buyer=9&slot=2&status=sold");

    socket->Close(1000, "bye");
    ASSERT_TRUE(DrainSocketsUntil([&] { return !watcher.closes.empty(); }));
    EXPECT_EQ(watcher.closes[0].first, 1000);
    EXPECT_FALSE(socket->IsOpen());
    EXPECT_TRUE(server_.WaitForSocketClients(0, 2000));
    // The server records code and reason as one string, so this single entry also shows that only
    // one closing frame came.
    EXPECT_EQ(server_.SocketClosesReceived(), (std::vector<std::string>{"1000 bye"}));
    EXPECT_TRUE(watcher.errors.empty());
    EXPECT_FALSE(watcher.offMainThread);
}

TEST_F(WebSocketTest, AnOpenSocketGoingAwaySendsItsClosingFrame) {
    Watcher watcher;
    auto socket = OpenSocket(watcher);
    ASSERT_TRUE(socket->IsOpen());
    ASSERT_TRUE(server_.WaitForSocketClients(1, 2000));
    // No Close call comes first, and nothing drains the queue afterwards, so the closing frame has
    // to go out without the main thread's help.
    socket.reset();
    EXPECT_TRUE(server_.WaitForSocketClients(0, 2000));
    EXPECT_EQ(server_.SocketClosesReceived(), (std::vector<std::string>{"1000 going away"}));
}

// An owner that closes and then lets go at once (as a client does at exit)
// still completes the handshake of its own close, once.
TEST_F(WebSocketTest, ClosingTwiceThenGoingAwaySendsTheFirstClosingFrame) {
    Watcher watcher;
    auto socket = OpenSocket(watcher);
    ASSERT_TRUE(socket->IsOpen());
    ASSERT_TRUE(server_.WaitForSocketClients(1, 2000));
    socket->Close(1000, "bye");
    // The code and reason differ from the first call's, so the server's record tells which of the
    // two was sent.
    socket->Close(1001, "again");
    socket.reset();
    EXPECT_TRUE(server_.WaitForSocketClients(0, 2000));
    EXPECT_EQ(server_.SocketClosesReceived(), (std::vector<std::string>{"1000 bye"}));
}

TEST_F(WebSocketTest, ServerEndingTheConnectionRaisesCloseOnTheMainThread) {
    struct Case {
        const char* name;
        std::function<void(testserver::TestServer&)> end;
        // 1006 is the protocol's code for a connection that ended without a closing frame. It is
        // never sent, so the client has to supply it itself.
        int code;
        std::string reason;
    };
    const Case cases[] = {
        {"dropped", [](testserver::TestServer& s) { s.DropSocketClients(); }, 1006, ""},
        {"closed", [](testserver::TestServer& s) { s.CloseSocketClients(4001, "going away"); }, 4001, "going away"},
    };
    for (const auto& c : cases) {
        Watcher watcher;
        auto socket = OpenSocket(watcher);
        ASSERT_TRUE(server_.WaitForSocketClients(1, 2000)) << c.name;
        c.end(server_);
        ASSERT_TRUE(DrainSocketsUntil([&] { return !watcher.closes.empty(); })) << c.name;
        EXPECT_EQ(watcher.closes.size(), 1u) << c.name;
        EXPECT_EQ(watcher.closes[0].first, c.code) << c.name;
        if (!c.reason.empty()) {
            EXPECT_EQ(watcher.closes[0].second, c.reason) << c.name;
        }
        EXPECT_FALSE(socket->IsOpen()) << c.name;
        EXPECT_TRUE(watcher.errors.empty()) << c.name;
        EXPECT_FALSE(watcher.offMainThread) << c.name;
        // The next case waits for exactly one client, so this one must have left the server's
        // count first.
        EXPECT_TRUE(server_.WaitForSocketClients(0, 2000)) << c.name;
    }
}

TEST_F(WebSocketTest, EventsQueuedForADestroyedSocketDoNothing) {
    // The handlers share ownership of the counter, so it stays valid for as long as any of them
    // exists.
    auto calls = std::make_shared<int>(0);
    auto socket = std::make_unique<WebSocket>(server_.WebSocketUrl());
    socket->OnOpen([calls] { ++*calls; });
    socket->OnText([calls](const std::string&) { ++*calls; });
    socket->OnClose([calls](int, const std::string&) { ++*calls; });
    ASSERT_TRUE(socket->Connect());
    ASSERT_TRUE(server_.WaitForSocketClients(1, 2000));

    // Wait without draining until a text and then the close are queued.
    auto waitPending = [](std::size_t count) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        while (MainThread::Pending() < count && std::chrono::steady_clock::now() < deadline) std::this_thread::yield();
        return MainThread::Pending() >= count;
    };
    server_.PushSocketText("one");
    ASSERT_TRUE(waitPending(2));  // the open and the text
    server_.DropSocketClients();
    ASSERT_TRUE(waitPending(3));

    // Open, text and close are all still queued here. The drain that follows comes to them after
    // their socket is gone, and none may reach a handler.
    socket.reset();
    MainThread::Drain();
    EXPECT_EQ(*calls, 0);
}

TEST_F(WebSocketTest, SocketMayBeDestroyedFromItsOwnHandler) {
    std::unique_ptr<WebSocket> socket = std::make_unique<WebSocket>(server_.WebSocketUrl());
    int texts = 0;
    socket->OnOpen([] {});
    // The count goes up before the reset, since the reset destroys the socket whose handler is
    // running. The second text, queued or still on its way, must then be dropped.
    socket->OnText([&](const std::string&) {
        ++texts;
        socket.reset();
    });
    ASSERT_TRUE(socket->Connect());
    ASSERT_TRUE(server_.WaitForSocketClients(1, 2000));
    server_.PushSocketText("first");
    server_.PushSocketText("second");
    ASSERT_TRUE(DrainSocketsUntil([&] { return socket == nullptr; }));
    MainThread::Drain();
    EXPECT_EQ(texts, 1);
}

TEST_F(WebSocketTest, FailedConnectRaisesErrorOnly) {
    const std::string urls[] = {
        "ws://127.0.0.1:" + std::to_string(ClosedAcceptorPort()) + "/",
        // TLS against a plain endpoint: the handshake fails, nothing opens.
        "wss://127.0.0.1:" + std::to_string(server_.WebSocketPort()) + "/",
    };
    for (const auto& url : urls) {
        Watcher watcher;
        WebSocket socket(url);
        // Three seconds is less than the five the drain allows, so a timeout would still arrive as
        // an error in time.
        socket.SetConnectTimeoutMs(3000);
        watcher.Attach(socket);
        // Connect only reports that the attempt began; the failure comes later through OnError.
        ASSERT_TRUE(socket.Connect()) << url;
        ASSERT_TRUE(DrainSocketsUntil([&] { return !watcher.errors.empty(); })) << url;
        // One more drain lets an open or close queued behind the error show itself before the
        // checks that there was none.
        MainThread::Drain();
        EXPECT_EQ(watcher.opens, 0) << url;
        EXPECT_TRUE(watcher.closes.empty()) << url;
        EXPECT_FALSE(socket.IsOpen()) << url;
        EXPECT_FALSE(watcher.offMainThread) << url;
    }
}

TEST_F(WebSocketTest, NotAWebSocketUrlIsRefused) {
    Watcher watcher;
    WebSocket socket("http://127.0.0.1:1/");
    watcher.Attach(socket);
    // Unlike a failed connection, a wrong scheme is refused by the call itself, and one error is
    // raised as well.
    EXPECT_FALSE(socket.Connect());
    MainThread::Drain();
    EXPECT_EQ(watcher.errors.size(), 1u);
}

TEST_F(WebSocketTest, TwoSocketsAtOnceEachGetServerTextsAndAnswers) {
    server_.OnSocketText([](const std::string& text) -> std::optional<std::string> {
        if (text.find("hello=1") == std::string::npos) return std::nullopt;
        // For "uid=1&hello=1" the '&' is at 5, so one character is taken from position 4 and the
        // answer is "welcome 1". Texts without hello=1 get no answer.
        return "welcome " + text.substr(4, text.find('&') - 4);
    });
    Watcher first;
    Watcher second;
    auto a = OpenSocket(first);
    auto b = OpenSocket(second);
    ASSERT_TRUE(server_.WaitForSocketClients(2, 2000));

    a->Send("uid=1&hello=1");
    b->Send("uid=2&hello=1");
    ASSERT_TRUE(DrainSocketsUntil([&] { return first.texts.size() == 1 && second.texts.size() == 1; }));
    EXPECT_EQ(first.texts[0], "welcome 1");
    EXPECT_EQ(second.texts[0], "welcome 2");

    server_.PushSocketText("to all");
    ASSERT_TRUE(DrainSocketsUntil([&] { return first.texts.size() == 2 && second.texts.size() == 2; }));
    EXPECT_EQ(first.texts[1], "to all");
    EXPECT_EQ(second.texts[1], "to all");
}

}  // namespace
