/*
 * Drives the HTTP client through plain requests, form posts, downloads, failures, aborts and
 * chained callbacks, against a test server that the fixture starts for each test. A test starts
 * requests, then alternates Wait and Poll on its own thread until they are done, because callbacks
 * are delivered only from inside a poll. It then checks both ends: the request object for result,
 * status, body and error, and often the server's record for what was really sent. The client and
 * the main-thread binding are static state, so the fixture resets them before each test.
 */
#include "engine/net/HttpClient.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/Application.h"
#include "engine/core/MainThread.h"
#include "tools/testserver/lib/TestServer.h"

namespace {

using engine::HttpClient;
using engine::HttpRequest;
using engine::HttpResult;

// Drives the client the way the frame loop does, until the condition holds or
// the bound runs out.
bool PollUntil(const std::function<bool()>& done, std::chrono::milliseconds bound = std::chrono::seconds(5)) {
    // The steady clock keeps the bound fixed even if the system time is changed. The deadline is
    // looked at only after done() has said no, so a condition that already holds returns true
    // without a single poll.
    const auto deadline = std::chrono::steady_clock::now() + bound;
    while (!done()) {
        if (std::chrono::steady_clock::now() > deadline) {
            return false;
        }
        // A Wait and a Poll run between two evaluations of done(), so whatever callbacks change is
        // seen by the next check.
        HttpClient::Wait(20);
        HttpClient::Poll();
    }
    return true;
}

// False means the default five seconds ran out with the request unfinished. Callers wrap this in
// ASSERT_TRUE so that a test stops before it reads results that are not there yet.
bool PollUntilDone(const std::shared_ptr<HttpRequest>& request) {
    return PollUntil([&] { return request->IsDone(); });
}

// A loopback port nobody listens on: bound once to learn a free number, then closed.
int ClosedSocketPort() {
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // Port 0 lets the kernel pick a free port. getsockname then overwrites the address with the
    // number chosen, in network byte order, hence the ntohs on return.
    address.sin_port = 0;
    socklen_t length = sizeof(address);
    ::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof(address));
    ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length);
    ::close(fd);
    return ntohs(address.sin_port);
}

// Header names compare without regard to case. The four-iterator form of std::equal also compares
// lengths, so "Content" does not match "Content-Type". The first match wins, and a missing header
// gives the same empty string as an empty one.
std::string HeaderValue(const testserver::RecordedRequest& request, const std::string& name) {
    for (const auto& [key, value] : request.headers) {
        if (std::equal(key.begin(), key.end(), name.begin(), name.end(),
                       [](char a, char b) { return std::tolower(a) == std::tolower(b); })) {
            return value;
        }
    }
    return {};
}

// GoogleTest builds a new fixture object for each test, so scripted answers and recorded requests
// start empty every time. Checks such as "exactly one request seen" depend on that.
class HttpClientTest : public ::testing::Test {
protected:
    // Binding makes the thread that runs the test the main thread, which is what the callbacks
    // later compare against. A failed server start is fatal here, so GoogleTest does not run the
    // test body.
    void SetUp() override {
        HttpClient::ResetStaticParams();
        engine::MainThread::ResetStaticParams();
        engine::MainThread::BindToCurrentThread();
        ASSERT_TRUE(server_.Start());
    }

    // The client goes first, so that transfers still in flight are aborted before their download
    // folder is removed and before the server member is destroyed. The error_code overload keeps a
    // failed removal from throwing out of the teardown.
    void TearDown() override {
        HttpClient::ResetStaticParams();
        std::error_code ignored;
        if (!tempDir_.empty()) {
            std::filesystem::remove_all(tempDir_, ignored);
        }
    }

    std::string Url(const std::string& path) const { return server_.BaseUrl() + path; }

    // Created on first use and then reused, so tests that write no files leave no folder. The
    // process id and the test name keep parallel runs apart, as in
    // "httpclient-test-1234-FailedDownloadLeavesNoFile".
    std::filesystem::path TempDir() {
        if (tempDir_.empty()) {
            tempDir_ = std::filesystem::temp_directory_path() /
                       ("httpclient-test-" + std::to_string(::getpid()) + "-" +
                        ::testing::UnitTest::GetInstance()->current_test_info()->name());
            std::filesystem::create_directories(tempDir_);
        }
        return tempDir_;
    }

    testserver::TestServer server_;
    std::filesystem::path tempDir_;
};

TEST_F(HttpClientTest, GetSendsTheQueryExactlyAndCallsBackOnceOnTheMainThread) {
    // The query is already encoded, with both an escape and a plus sign. The server must see these
    // exact bytes: encoding them again would turn %2F into %252F, and the raw comparison below
    // would fail.
    const std::string query = "uid=42&url_path=Orderdesk%2Flist&name=a+b&check_repeat=1&request_id=1700000000.125";
    int calls = 0;
    bool onMainThread = false;
    engine::HttpRequestOptions options;
    options.onDone = [&](HttpRequest& done) {
        ++calls;
        onMainThread = engine::MainThread::IsMainThread();
        EXPECT_TRUE(done.IsDone());
    };
    auto request = HttpClient::Get(Url("/echo?" + query), std::move(options));
    // No poll has run since Get, so the request cannot be finished yet, however quickly the server
    // answers.
    EXPECT_FALSE(request->IsDone());
    ASSERT_TRUE(PollUntilDone(request));

    EXPECT_EQ(request->Result(), HttpResult::Success);
    EXPECT_EQ(request->StatusCode(), 200);
    EXPECT_TRUE(request->Error().empty());
    EXPECT_FALSE(request->Text().empty());
    EXPECT_EQ(request->Bytes().size(), request->Text().size());
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(onMainThread);

    const auto seen = server_.RequestsTo("/echo");
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].method, "GET");
    EXPECT_EQ(seen[0].query, query);
    EXPECT_EQ(seen[0].Param("url_path"), "Orderdesk/list");
    EXPECT_EQ(seen[0].Param("name"), "a b");

    // Later polls do not call back again.
    HttpClient::Poll();
    EXPECT_EQ(calls, 1);
}

TEST_F(HttpClientTest, PostSendsTheFormBodyInFieldOrderBesideTheQuery) {
    engine::HttpForm form;
    // The last field is non-ASCII in both name and value, and each of its UTF-8 bytes is escaped
    // by itself. In the message, the ampersand must become %26, or the server would see the field
    // end after "hi there ".
    form.AddField("uid", "7").AddField("message", "hi there & bye").AddField("count", 5).AddField("\xC3\xBC", "\xC3\xA9");
    auto request = HttpClient::Post(Url("/echo?uid=7&hash=abc"), form);
    ASSERT_TRUE(PollUntilDone(request));
    EXPECT_EQ(request->Result(), HttpResult::Success);

    const auto seen = server_.RequestsTo("/echo");
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].method, "POST");
    // The query stays in the URL and is not merged into the body, even though uid appears in both
    // places.
    EXPECT_EQ(seen[0].query, "uid=7&hash=abc");
    EXPECT_EQ(seen[0].body, "uid=7&message=hi+there+%26+bye&count=5&%C3%BC=%C3%A9");
    EXPECT_EQ(HeaderValue(seen[0], "Content-Type"), "application/x-www-form-urlencoded");
    // Param also looks into the form body, since the query holds no message field.
    EXPECT_EQ(seen[0].Param("message"), "hi there & bye");
}

TEST_F(HttpClientTest, EveryFailedTransferHasItsKindAndAnErrorText) {
    // From here on the server drops connections to /echo, which is what the "connection dropped"
    // row needs. The closed-port row uses the same path but another port, so the script does not
    // affect it.
    testserver::Behaviour drop;
    drop.drop = true;
    server_.Script("/echo", drop);

    struct Case {
        const char* name;
        std::string url;
        // Only the slow row sets a limit, 0.1 seconds. The rows with 0.0 are expected to end for a
        // reason other than a time-out.
        double timeoutSeconds;
        HttpResult expected;
    };
    // The ftp row points at the live server's port on purpose: a refused connection would give
    // ConnectionFailed, so TransferFailed shows that the scheme was the cause.
    const Case cases[] = {
        {"server error", Url("/status/500"), 0.0, HttpResult::HttpError},
        {"not found", Url("/status/404"), 0.0, HttpResult::HttpError},
        {"slower than the time-out", Url("/slow/800"), 0.1, HttpResult::Timeout},
        {"closed port", "http://127.0.0.1:" + std::to_string(ClosedSocketPort()) + "/echo", 0.0,
         HttpResult::ConnectionFailed},
        {"connection dropped", Url("/echo"), 0.0, HttpResult::TransferFailed},
        {"not an http url", "ftp://127.0.0.1:" + std::to_string(server_.Port()) + "/", 0.0,
         HttpResult::TransferFailed},
    };
    std::vector<std::shared_ptr<HttpRequest>> requests;
    // One counter for each case, sized before the first request starts because the callbacks hold
    // a reference to the vector. The index is captured by value, so a missing or doubled callback
    // is pinned to its own row.
    std::vector<int> calls(std::size(cases), 0);
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        engine::HttpRequestOptions options;
        options.timeoutSeconds = cases[i].timeoutSeconds;
        options.onDone = [&calls, i](HttpRequest&) { ++calls[i]; };
        requests.push_back(HttpClient::Get(cases[i].url, std::move(options)));
    }
    // All the transfers overlap, so one bound covers them together, and a slow case does not hold
    // up the others.
    ASSERT_TRUE(PollUntil([&] {
        return std::all_of(requests.begin(), requests.end(), [](const auto& r) { return r->IsDone(); });
    }));
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        SCOPED_TRACE(cases[i].name);
        EXPECT_EQ(requests[i]->Result(), cases[i].expected) << engine::HttpResultName(requests[i]->Result());
        EXPECT_FALSE(requests[i]->Error().empty());
        // The closed port shares the ConnectionFailed result with unresolved names, and this flag
        // is what tells the two apart.
        EXPECT_FALSE(requests[i]->HostNotResolved());
        EXPECT_EQ(calls[i], 1);
    }
}

TEST_F(HttpClientTest, ReservedInvalidNamesFailAsUnresolvedWithoutAsking) {
    int calls = 0;
    engine::HttpRequestOptions options;
    options.onDone = [&calls](HttpRequest&) { ++calls; };
    auto request = HttpClient::Get("https://lb1.game-host.invalid/uid.php", std::move(options));
    // Failed before any transfer: the answer is there at once, and the
    // callback comes from the next poll like every other.
    EXPECT_TRUE(request->IsDone());
    // Waiting for IsDone would not work here: it is already true, so PollUntilDone would return
    // without polling and the callback would never run.
    ASSERT_TRUE(PollUntil([&] { return calls == 1; }));
    EXPECT_EQ(request->Result(), HttpResult::ConnectionFailed);
    EXPECT_TRUE(request->HostNotResolved());
    EXPECT_NE(request->Error().find("lb1.game-host.invalid"), std::string::npos);
    EXPECT_EQ(calls, 1);
}

TEST_F(HttpClientTest, HttpErrorKeepsStatusAndBody) {
    testserver::Behaviour failing;
    failing.status = 500;
    failing.body = "{\"error\":\"boom\"}";
    server_.Script("/echo", failing);
    auto request = HttpClient::Get(Url("/echo"));
    ASSERT_TRUE(PollUntilDone(request));
    // A 500 is still a complete answer. The result turns into HttpError, but the status and the
    // body stay readable, so a caller can use the explanation the server sent.
    EXPECT_EQ(request->Result(), HttpResult::HttpError);
    EXPECT_EQ(request->StatusCode(), 500);
    EXPECT_NE(request->Error().find("500"), std::string::npos);
    EXPECT_EQ(request->Text(), "{\"error\":\"boom\"}");
}

TEST_F(HttpClientTest, UnresolvableHostIsAConnectionFailureWithTheHostFlag) {
    // A label longer than 63 characters: the resolver refuses the name
    // without sending a query anywhere.
    const std::string host = std::string(70, 'a') + ".invalid";
    auto request = HttpClient::Get("http://" + host + "/echo");
    ASSERT_TRUE(PollUntilDone(request));
    EXPECT_EQ(request->Result(), HttpResult::ConnectionFailed);
    EXPECT_TRUE(request->HostNotResolved());
    EXPECT_FALSE(request->Error().empty());
    // No response arrived, so there is no status to report and the value is 0.
    EXPECT_EQ(request->StatusCode(), 0);
}

TEST_F(HttpClientTest, BodyThatIsNotJsonIsDeliveredAsText) {
    testserver::Behaviour custom;
    custom.body = "<html>Fatal error: NO MODULE</html>";
    custom.times = 1;
    server_.Script("/echo", custom);
    auto first = HttpClient::Get(Url("/echo"));
    ASSERT_TRUE(PollUntilDone(first));
    // Success speaks for the transfer alone. The client does not judge the content, so checking
    // that a body is usable is left to the caller.
    EXPECT_EQ(first->Result(), HttpResult::Success);
    EXPECT_EQ(first->Text(), "<html>Fatal error: NO MODULE</html>");

    testserver::Behaviour malformed;
    malformed.malformed = true;
    server_.Script("/echo", malformed);
    auto second = HttpClient::Get(Url("/echo"));
    ASSERT_TRUE(PollUntilDone(second));
    EXPECT_EQ(second->Result(), HttpResult::Success);
    EXPECT_FALSE(second->Text().empty());
}

TEST_F(HttpClientTest, TwentyRequestsInFlightAllGetTheirOwnAnswer) {
    constexpr int kCount = 20;
    std::vector<std::shared_ptr<HttpRequest>> requests;
    int callbacks = 0;
    for (int i = 0; i < kCount; ++i) {
        engine::HttpRequestOptions options;
        options.onDone = [&callbacks](HttpRequest&) { ++callbacks; };
        // The number in the query gives each request its own mark, so the server's record can show
        // whether one was sent twice.
        requests.push_back(HttpClient::Get(Url("/slow/100?n=" + std::to_string(i)), std::move(options)));
    }
    // A request counts as active as soon as Get returns, and none can leave the count before the
    // first poll.
    EXPECT_EQ(HttpClient::ActiveCount(), static_cast<std::size_t>(kCount));
    ASSERT_TRUE(PollUntil([&] { return callbacks == kCount; }));
    for (int i = 0; i < kCount; ++i) {
        EXPECT_EQ(requests[i]->Result(), HttpResult::Success) << i << ": " << requests[i]->Error();
    }
    EXPECT_EQ(HttpClient::ActiveCount(), 0u);
    const auto seen = server_.Requests();
    ASSERT_EQ(seen.size(), static_cast<std::size_t>(kCount));
    std::vector<std::string> numbers;
    for (const auto& r : seen) {
        numbers.push_back(r.Param("n").value_or("?"));
    }
    // adjacent_find compares neighbours only, so equal values must first be brought together: 1,
    // 2, 1 becomes 1, 1, 2. The order is by text, with "10" before "2", which does not matter for
    // finding duplicates.
    std::sort(numbers.begin(), numbers.end());
    EXPECT_EQ(std::adjacent_find(numbers.begin(), numbers.end()), numbers.end()) << "a request was sent twice";
}

TEST_F(HttpClientTest, DownloadWritesTheFileAndProgressClimbsToOne) {
    constexpr std::size_t kSize = 300000;
    const auto file = TempDir() / "bundle.bin";
    auto request = HttpClient::Download(Url("/bytes/" + std::to_string(kSize)), file);
    std::vector<float> progress;
    ASSERT_TRUE(PollUntil([&] {
        // Progress is sampled before each completion check, so the values cover the whole transfer
        // from before the first poll.
        progress.push_back(request->Progress());
        return request->IsDone();
    }));
    progress.push_back(request->Progress());

    ASSERT_EQ(request->Result(), HttpResult::Success) << request->Error();
    EXPECT_FLOAT_EQ(request->Progress(), 1.0f);
    // Equal neighbours are allowed, so a poll that brings no data is fine: 0, 0.4, 0.4, 1 passes,
    // while any step backwards fails.
    EXPECT_TRUE(std::is_sorted(progress.begin(), progress.end()));
    EXPECT_GE(progress.front(), 0.0f);
    EXPECT_EQ(request->BytesReceived(), kSize);
    // The body of a download goes to the file and is not kept as text too.
    EXPECT_TRUE(request->Text().empty());
    EXPECT_EQ(request->DownloadPath(), file);
    ASSERT_TRUE(std::filesystem::exists(file));
    EXPECT_EQ(std::filesystem::file_size(file), kSize);
    // Nothing may be left beside the target under the partial name, here "bundle.bin.part".
    EXPECT_FALSE(std::filesystem::exists(file.string() + ".part"));
}

TEST_F(HttpClientTest, FailedDownloadLeavesNoFile) {
    const auto file = TempDir() / "missing.bin";
    auto request = HttpClient::Download(Url("/status/404"), file);
    ASSERT_TRUE(PollUntilDone(request));
    EXPECT_EQ(request->Result(), HttpResult::HttpError);
    EXPECT_EQ(request->StatusCode(), 404);
    // The 404 answer must not be saved under the target name, where it would pass for the wanted
    // file.
    EXPECT_FALSE(std::filesystem::exists(file));
    EXPECT_FALSE(std::filesystem::exists(file.string() + ".part"));

    // A folder that does not exist cannot take the file: failed at once, still reported through Poll.
    bool called = false;
    engine::HttpRequestOptions options;
    options.onDone = [&called](HttpRequest&) { called = true; };
    auto unwritable = HttpClient::Download(Url("/bytes/10"), TempDir() / "no-such-dir" / "x.bin", std::move(options));
    EXPECT_TRUE(unwritable->IsDone());
    EXPECT_EQ(unwritable->Result(), HttpResult::TransferFailed);
    EXPECT_FALSE(unwritable->Error().empty());
    // Download itself must not call back, so the caller already holds the returned request when
    // its callback runs.
    EXPECT_FALSE(called);
    HttpClient::Poll();
    EXPECT_TRUE(called);
}

TEST_F(HttpClientTest, DisposeAbortsWithoutCallback) {
    bool called = false;
    engine::HttpRequestOptions options;
    options.onDone = [&called](HttpRequest&) { called = true; };
    auto request = HttpClient::Get(Url("/slow/300"), std::move(options));
    HttpClient::Poll();
    request->Dispose();
    EXPECT_TRUE(request->IsDone());
    EXPECT_TRUE(request->IsDisposed());
    EXPECT_EQ(request->Result(), HttpResult::Aborted);
    // Dispose takes effect immediately: the request leaves the active count without another poll.
    EXPECT_EQ(HttpClient::ActiveCount(), 0u);

    // A request after it still works, and the aborted one never calls back.
    auto next = HttpClient::Get(Url("/echo"));
    ASSERT_TRUE(PollUntilDone(next));
    EXPECT_EQ(next->Result(), HttpResult::Success);
    EXPECT_FALSE(called);
}

TEST_F(HttpClientTest, ResetAbortsEverythingInFlight) {
    int calls = 0;
    std::vector<std::shared_ptr<HttpRequest>> requests;
    for (int i = 0; i < 3; ++i) {
        engine::HttpRequestOptions options;
        options.onDone = [&calls](HttpRequest&) { ++calls; };
        requests.push_back(HttpClient::Get(Url("/slow/300"), std::move(options)));
    }
    HttpClient::Poll();
    HttpClient::ResetStaticParams();
    EXPECT_EQ(HttpClient::ActiveCount(), 0u);
    // The test's own shared pointers keep the requests alive after the reset, so their final
    // result can still be read.
    for (const auto& request : requests) {
        EXPECT_EQ(request->Result(), HttpResult::Aborted);
    }
    // Another poll gives a wrongly queued callback the chance to show itself.
    HttpClient::Poll();
    EXPECT_EQ(calls, 0);
}

TEST_F(HttpClientTest, CallbackMayStartTheNextRequestOfAChain) {
    std::vector<std::string> order;
    // Declared outside the callback so that the handle of the second request outlives the call
    // that creates it.
    std::shared_ptr<HttpRequest> second;
    engine::HttpRequestOptions options;
    options.onDone = [&](HttpRequest& first) {
        order.push_back("first:" + std::string(engine::HttpResultName(first.Result())));
        engine::HttpRequestOptions next;
        next.onDone = [&order](HttpRequest& r) { order.push_back("second:" + std::string(engine::HttpResultName(r.Result()))); };
        second = HttpClient::Get(Url("/echo?step=2"), std::move(next));
        // Poll is already on the stack here. If the inner call delivered callbacks, they would run
        // in the middle of this one.
        EXPECT_EQ(HttpClient::Poll(), 0u) << "a nested poll must do nothing";
    };
    auto first = HttpClient::Get(Url("/echo?step=1"), std::move(options));
    // The first request being done is only half the chain, so the wait is for both entries in the
    // list.
    ASSERT_TRUE(PollUntil([&] { return order.size() == 2; }));
    EXPECT_EQ(order, (std::vector<std::string>{"first:Success", "second:Success"}));
}

TEST_F(HttpClientTest, FrameLoopPollsTransfersBeforeUpdate) {
    // The fixture does not reset the application, so this test does it itself, before and after.
    engine::Application::ResetStaticParams();
    std::optional<engine::FrameStage> stage;
    engine::HttpRequestOptions options;
    options.onDone = [&stage](HttpRequest&) { stage = engine::Application::CurrentStage(); };
    auto request = HttpClient::Get(Url("/echo"), std::move(options));
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    // The loop is written out because PollUntil calls Poll itself, which would hide a frame loop
    // that forgets to.
    while (!request->IsDone() && std::chrono::steady_clock::now() < deadline) {
        HttpClient::Wait(20);
        engine::Application::RunFrame();
    }
    EXPECT_EQ(request->Result(), HttpResult::Success);
    // The optional is still empty if the callback never ran, and an empty optional does not equal
    // any stage.
    EXPECT_EQ(stage, engine::FrameStage::Input);
    engine::Application::ResetStaticParams();
}

}  // namespace
