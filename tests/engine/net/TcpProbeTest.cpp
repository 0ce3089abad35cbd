/*
 * Tests the TCP probe over loopback: parsing and looking up hosts, probing synchronously, and
 * probing on workers that report through a callback. Worker results wait in the main-thread queue,
 * so the tests drain that queue until the expected results have arrived. The probe and the queue
 * are static state; the fixture resets them, binds the test's thread, and lets running workers
 * finish before the next test. Open ports come from a listener object, and refused ones from a
 * listener that has been closed again.
 */
#include "engine/net/TcpProbe.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <map>
#include <thread>
#include <vector>

#include "engine/core/MainThread.h"

namespace {

using namespace std::chrono_literals;
using engine::TcpProbe;
using engine::TcpProbeOutcome;
using engine::TcpProbeResult;

// A loopback socket owned by the test: listening (open port), or bound and
// closed again (a port nobody listens on).
class LoopbackListener {
public:
    explicit LoopbackListener(int backlog = 16) {
        fd_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t length = sizeof(address);
        // The && chain runs each step only if the one before it succeeded, and a failure is kept
        // in ok_ rather than thrown, so tests check Ok() before they use the port. sin_port is
        // zero from the initialisation, so bind picks a free port and getsockname reports it.
        ok_ = fd_ >= 0 && ::bind(fd_, reinterpret_cast<sockaddr*>(&address), sizeof(address)) == 0 &&
              ::getsockname(fd_, reinterpret_cast<sockaddr*>(&address), &length) == 0 &&
              ::listen(fd_, backlog) == 0;
        port_ = ntohs(address.sin_port);
    }
    ~LoopbackListener() { Close(); }
    // A copy would share the descriptor, and both destructors would close it.
    LoopbackListener(const LoopbackListener&) = delete;
    LoopbackListener& operator=(const LoopbackListener&) = delete;

    // Can be called twice: -1 marks the socket as closed, so the destructor does nothing after an
    // explicit Close. The port number is kept.
    void Close() {
        if (fd_ >= 0) {
            ::close(fd_);
            fd_ = -1;
        }
    }
    bool Ok() const { return ok_; }
    int Port() const { return port_; }

private:
    int fd_ = -1;
    int port_ = 0;
    bool ok_ = false;
};

int ClosedListenerPort() {
    LoopbackListener listener;
    const int port = listener.Port();
    listener.Close();
    return port;
}

// Drains the main-thread queue until the condition holds, bounded.
bool DrainProbesUntil(const std::function<bool()>& done, std::chrono::milliseconds bound = 5s) {
    const auto deadline = std::chrono::steady_clock::now() + bound;
    while (!done()) {
        if (std::chrono::steady_clock::now() > deadline) {
            return false;
        }
        // Drain runs the queued callbacks on this thread, so what they write can be read by done()
        // without a lock.
        engine::MainThread::Drain();
        std::this_thread::yield();
    }
    return true;
}

// The loop ends as soon as the worker count is zero, which may leave a result in the queue.
// Callers that care about it must drain once more.
bool WorkersFinished() {
    return DrainProbesUntil([] { return TcpProbe::RunningWorkers() == 0; });
}

class TcpProbeTest : public ::testing::Test {
protected:
    void SetUp() override {
        TcpProbe::ResetStaticParams();
        engine::MainThread::ResetStaticParams();
        engine::MainThread::BindToCurrentThread();
    }
    // Workers must end before the queue is reset, or a late one would post its result into the
    // next test. Callbacks capture locals of the test body by reference, so a test must see its
    // results delivered or dropped before it returns.
    void TearDown() override {
        EXPECT_TRUE(WorkersFinished());
        engine::MainThread::ResetStaticParams();
    }
};

TEST_F(TcpProbeTest, ParseNumericTakesOnlyNumericAddresses) {
    // An empty optional means the text must be rejected; otherwise the value is the expected IPv6
    // flag. Rejected are an octet above 255, an address with three parts, a name, an empty text
    // and a leading space.
    const std::pair<const char*, std::optional<bool>> cases[] = {
        {"127.0.0.1", false}, {"8.8.4.4", false},      {"::1", true},       {"2001:db8::1", true},
        {"localhost", std::nullopt}, {"256.1.1.1", std::nullopt}, {"1.2.3", std::nullopt},
        {"", std::nullopt},   {" 127.0.0.1", std::nullopt},
    };
    for (const auto& [text, ipv6] : cases) {
        const auto endpoint = TcpProbe::ParseNumeric(text, 53);
        // Fatal on a mismatch, so that inside the if below both optionals are known to hold a
        // value.
        ASSERT_EQ(endpoint.has_value(), ipv6.has_value()) << text;
        if (endpoint) {
            EXPECT_EQ(endpoint->ipv6, *ipv6) << text;
            EXPECT_EQ(endpoint->address, text);
            EXPECT_EQ(endpoint->port, 53);
        }
    }
}

TEST_F(TcpProbeTest, LookUpGivesNumericAddressesAsIsAndResolvesLocalNames) {
    const auto numeric = TcpProbe::LookUp("127.0.0.1", 443);
    ASSERT_TRUE(numeric.has_value());
    EXPECT_EQ(numeric->address, "127.0.0.1");
    // "localhost" comes from the hosts file, never from a name server.
    const auto local = TcpProbe::LookUp("localhost", 443);
    ASSERT_TRUE(local.has_value());
    EXPECT_TRUE(local->address == "127.0.0.1" || local->address == "::1") << local->address;
    EXPECT_FALSE(TcpProbe::LookUp("", 443).has_value());
}

TEST_F(TcpProbeTest, SynchronousRunTellsOpenFromClosedPort) {
    LoopbackListener open;
    ASSERT_TRUE(open.Ok());
    // The fields are host, port, time limit, numeric-only flag and tag. The tag comes back
    // unchanged in the result, on failure as well as on success.
    const auto connected = TcpProbe::Run({"127.0.0.1", open.Port(), 2s, true, 7});
    EXPECT_EQ(connected.outcome, TcpProbeOutcome::Connected) << connected.error;
    EXPECT_TRUE(connected.error.empty());
    EXPECT_EQ(connected.tag, 7u);

    const auto refused = TcpProbe::Run({"127.0.0.1", ClosedListenerPort(), 2s, true, 8});
    EXPECT_EQ(refused.outcome, TcpProbeOutcome::Refused);
    EXPECT_FALSE(refused.error.empty());
    EXPECT_EQ(refused.tag, 8u);
}

TEST_F(TcpProbeTest, NamesUnderTheReservedInvalidDomainNeverResolve) {
    // The match is on the whole last label, ignoring case and a trailing dot. "notinvalid" merely
    // ends in the same letters, and "invalid.example" has the label in the wrong place.
    const std::pair<const char*, bool> cases[] = {
        {"invalid", true},          {"lb1.game-host.invalid", true}, {"HOST.INVALID.", true},
        {"maintenance-host.invalid", true}, {"invalid.example", false}, {"notinvalid", false},
        {"127.0.0.1", false},       {"localhost", false},            {"", false},
    };
    for (const auto& [host, never] : cases) {
        EXPECT_EQ(TcpProbe::NeverResolves(host), never) << host;
    }
    // User, port and path are cut away. In the IPv6 form the brackets go too, and the colons
    // inside them do not count as the start of a port.
    EXPECT_EQ(TcpProbe::HostOfUrl("https://user@lb2.game-host.invalid:8443/path?x=1"), "lb2.game-host.invalid");
    EXPECT_EQ(TcpProbe::HostOfUrl("http://[::1]:80/"), "::1");
    EXPECT_EQ(TcpProbe::HostOfUrl("http://127.0.0.1/"), "127.0.0.1");
}

TEST_F(TcpProbeTest, BadInputFailsWithoutConnecting) {
    // The flag decides the kind of failure: with true, a name is a BadAddress and is not looked
    // up; with false, a failed lookup is NotResolved. Ports 0 and 70000 lie outside 1 to 65535.
    const std::pair<engine::TcpProbeRequest, TcpProbeOutcome> cases[] = {
        {{"localhost", 80, 1s, true, 0}, TcpProbeOutcome::BadAddress},   // numeric only
        {{"127.0.0.1", 0, 1s, true, 0}, TcpProbeOutcome::BadAddress},
        {{"127.0.0.1", 70000, 1s, true, 0}, TcpProbeOutcome::BadAddress},
        {{"", 80, 1s, false, 0}, TcpProbeOutcome::NotResolved},
        {{"lb1.game-host.invalid", 443, 1s, false, 0}, TcpProbeOutcome::NotResolved},
    };
    for (const auto& [request, outcome] : cases) {
        const auto result = TcpProbe::Run(request);
        EXPECT_EQ(result.outcome, outcome) << request.host << ":" << request.port;
        EXPECT_FALSE(result.error.empty());
    }
}

TEST_F(TcpProbeTest, WorkerResultsArriveOnTheMainThreadThroughDrainWithTheirTags) {
    LoopbackListener open;
    ASSERT_TRUE(open.Ok());
    const int closed = ClosedListenerPort();
    // Workers may finish in any order, so results are filed by tag and not by arrival.
    std::map<std::uint64_t, TcpProbeResult> results;
    bool allOnMainThread = true;
    const auto collect = [&](const TcpProbeResult& result) {
        // Once false, the flag stays false, so a single callback on the wrong thread is enough to
        // fail the test.
        allOnMainThread = allOnMainThread && engine::MainThread::IsMainThread();
        results[result.tag] = result;
    };
    TcpProbe::Start({"127.0.0.1", open.Port(), 2s, true, 1}, collect);
    TcpProbe::Start({"127.0.0.1", closed, 2s, true, 2}, collect);
    TcpProbe::Start({"localhost", open.Port(), 2s, false, 3}, collect);

    ASSERT_TRUE(DrainProbesUntil([&] { return results.size() == 3; }));
    EXPECT_TRUE(allOnMainThread);
    EXPECT_EQ(results[1].outcome, TcpProbeOutcome::Connected) << results[1].error;
    EXPECT_EQ(results[2].outcome, TcpProbeOutcome::Refused);
    // "localhost" may resolve to ::1 first, where the IPv4 listener refuses.
    EXPECT_TRUE(results[3].outcome == TcpProbeOutcome::Connected || results[3].endpoint.ipv6)
        << engine::TcpProbeOutcomeName(results[3].outcome);
}

TEST_F(TcpProbeTest, CallbacksRunOnlyInsideDrain) {
    LoopbackListener open;
    ASSERT_TRUE(open.Ok());
    int calls = 0;
    TcpProbe::Start({"127.0.0.1", open.Port(), 2s, true, 1}, [&calls](const TcpProbeResult&) { ++calls; });
    // Wait for the worker without draining: its result is queued, not delivered.
    const auto deadline = std::chrono::steady_clock::now() + 5s;
    while (TcpProbe::RunningWorkers() != 0 && std::chrono::steady_clock::now() < deadline) {
        std::this_thread::yield();
    }
    ASSERT_EQ(TcpProbe::RunningWorkers(), 0u);
    EXPECT_EQ(calls, 0);
    // With no worker left running, the result must already be in the queue, so one Drain has to
    // deliver it.
    EXPECT_GE(engine::MainThread::Drain(), 1u);
    EXPECT_EQ(calls, 1);
}

TEST_F(TcpProbeTest, ResultsOfWorkersStartedBeforeAResetAreDropped) {
    LoopbackListener open;
    ASSERT_TRUE(open.Ok());
    int calls = 0;
    TcpProbe::Start({"127.0.0.1", open.Port(), 2s, true, 1}, [&calls](const TcpProbeResult&) { ++calls; });
    // The reset comes right after the start, so the worker may still be connecting or may already
    // have queued its result. Both must end without a callback.
    TcpProbe::ResetStaticParams();
    ASSERT_TRUE(WorkersFinished());
    engine::MainThread::Drain();
    EXPECT_EQ(calls, 0);
}

TEST_F(TcpProbeTest, StartWorkerRunsTheCallersBody) {
    LoopbackListener open;
    ASSERT_TRUE(open.Ok());
    const int port = open.Port();
    std::optional<TcpProbeResult> result;
    // The game-host form: look the name up, fall back to the text as a numeric address.
    TcpProbe::StartWorker(
        [port] {
            // This body runs on the worker thread, which is why the port is captured by value.
            auto endpoint = TcpProbe::LookUp("127.0.0.1", port);
            if (!endpoint) {
                endpoint = TcpProbe::ParseNumeric("127.0.0.1", 53);
            }
            auto r = TcpProbe::Connect(*endpoint, 2s);
            // Connect is given no tag, so the body sets one itself.
            r.tag = 99;
            return r;
        },
        [&result](const TcpProbeResult& r) { result = r; });
    ASSERT_TRUE(DrainProbesUntil([&] { return result.has_value(); }));
    EXPECT_EQ(result->tag, 99u);
    EXPECT_TRUE(result->Connected());
}

TEST_F(TcpProbeTest, ConnectToAListenerWithAFullBacklogTimesOut) {
    // Linux drops new handshakes once a listener's accept queue is full, so a
    // connect to it hangs until the probe's own limit ends it.
    LoopbackListener full(0);
    ASSERT_TRUE(full.Ok());
    std::vector<int> fillers;
    for (int i = 0; i < 3; ++i) {
        // Non-blocking, so the fillers do not hang on the full queue themselves. The return value
        // of connect is ignored, because an unfinished handshake is expected.
        const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        address.sin_port = htons(static_cast<std::uint16_t>(full.Port()));
        ::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof(address));
        fillers.push_back(fd);
    }
    const auto result = TcpProbe::Connect(*TcpProbe::ParseNumeric("127.0.0.1", full.Port()), 200ms);
    // The fillers stay open until the probe has ended, so that they hold their places while it
    // tries to connect.
    for (int fd : fillers) {
        ::close(fd);
    }
    // How many handshakes fit is up to the kernel, so an accepted connection skips the test and
    // does not fail it.
    if (result.outcome == TcpProbeOutcome::Connected) {
        GTEST_SKIP() << "this kernel accepted a handshake beyond the backlog";
    }
    EXPECT_EQ(result.outcome, TcpProbeOutcome::TimedOut) << result.error;
    EXPECT_FALSE(result.error.empty());
}

}  // namespace
