/*
 * Checks which ResponseResult a request ends with, mostly through real transfers from the test
 * server. A table case scripts the server's answer, builds the request data, sends the request and
 * steps frames until the wait is done; the result moves from WaitResponse through
 * StartWaitResponse to the final class. Separate tests cover server maintenance, a host that
 * cannot be resolved and a request stopped midway. The last one passes malformed text directly to
 * ClassifyAnswerText, with no server or frames.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "tests/net/NetTestFixture.h"

namespace {

using nettest::NetFixture;
using Result = WWWRequestManager::ResponseResult;

struct AnswerCase {
    const char* name;
    // An empty string is still an answer and is served as an empty body; only nullopt switches to
    // behaviour.
    std::optional<std::string> body;     // scripted answer of the command
    testserver::Behaviour behaviour;     // used when body is empty
    Result expected;
};

// The rows mark the borders between classes. A false status wins over an error, and an error of
// null is ignored while an error of false counts. Two characters before the JSON are skipped, but
// one makes it a JSON error. The word maintenance must stand alone, since a trailing blank already
// turns it into Success. 403 and 404 have their own results, while 500 shares OtherHttpError with
// a dropped connection.
const AnswerCase kAnswers[] = {
    {"status true", R"({"status":true})", {}, Result::Success},
    {"error null", R"({"error":null,"x":1})", {}, Result::Success},
    {"status false with error", R"({"status":false,"error":"e"})", {}, Result::ResponseStatusFalse},
    {"error only", R"({"error":false})", {}, Result::ResponseHasError},
    {"notice before json", "xx{\"status\":false}", {}, Result::ResponseStatusFalse},
    {"one character before json", "x{\"status\":true}", {}, Result::ResponseJsonError},
    {"missing module notice", "NO MODULE here {\"status\":true}", {}, Result::Success},
    {"maintenance word", "maintenance", {}, Result::Maintenance},
    {"maintenance and a blank", "maintenance ", {}, Result::Success},
    {"line feed and 2", "\n2{\"status\":true}", {}, Result::Response2},
    {"empty body", "", {}, Result::Success},
    {"bare word", "ok", {}, Result::Success},
    {"bare number", "17", {}, Result::Success},
    {"null", "null", {}, Result::ResponseJsonError},
    {"broken json", "{\"status\":", {}, Result::ResponseJsonError},
    {"cut-off body", std::nullopt, {.malformed = true}, Result::ResponseJsonError},
    {"http 404", std::nullopt, {.status = 404}, Result::HttpError404},
    {"http 403", std::nullopt, {.status = 403}, Result::HttpError403},
    {"http 500", std::nullopt, {.status = 500}, Result::OtherHttpError},
    {"dropped connection", std::nullopt, {.drop = true}, Result::OtherHttpError},
    {"no answer in time", std::nullopt, {.delayMs = 4000}, Result::ConnectionTimeout},
};

class AnswerClass : public NetFixture, public ::testing::WithParamInterface<AnswerCase> {};

TEST_P(AnswerClass, RealTransferIsSortedIntoItsClass) {
    const AnswerCase& c = GetParam();
    // Keeps the time-out row short: its answer comes after 4000 ms, well past this limit of 1 s.
    WWWRequestManager::responseMaxWaitTime = 1.0f;
    if (c.body) {
        server.SetAnswer("Test/x", *c.body);
    } else {
        server.Script("Test/x", c.behaviour);
    }
    auto data = WWWRequestManager::WWWRequestData::Create();
    data->url = WWWRequestManager::URL_FOR_API;
    data->urlValues = Command("Test/x");
    data->requestId = WWWRequestManager::NewRequestId();
    // The id and values must be set before this call, which builds them into the address.
    data->fullUrl = WWWRequestManager::WrapAndGetUrl(data->url, data->requestId, data->urlValues);
    auto request = WWWRequestManager::Singleton().CreateRequest(data);
    EXPECT_EQ(request->responseResult, Result::WaitResponse);
    auto wait = request->SendAndWaitRequest();
    // Sending begins within the call itself, so the state has changed before the first frame.
    EXPECT_EQ(request->responseResult, Result::StartWaitResponse);
    ASSERT_TRUE(StepUntil([&] { return wait.IsDone(); }));
    EXPECT_EQ(request->responseResult, c.expected) << WWWRequestManager::ResponseResultName(request->responseResult);
    request->PrepareToDestroy();
    // PrepareToDestroy has to take the request off the active list, or it would stay there after
    // its end.
    EXPECT_TRUE(WWWRequestManager::Singleton().listActiveRequests.empty());
}

INSTANTIATE_TEST_SUITE_P(Cases, AnswerClass, ::testing::ValuesIn(kAnswers), [](const auto& info) {
    std::string name = info.param.name;
    for (char& ch : name) {
        // GoogleTest accepts only letters, digits and underscores in these names, so "http 404"
        // becomes "http_404". The cast is needed because isalnum is undefined for negative char
        // values.
        if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
    }
    return name;
});

TEST_F(NetFixture, ServerInMaintenanceAndUnresolvableHostAreClassified) {
    server.SetMaintenance(true);
    auto data = WWWRequestManager::WWWRequestData::Create();
    data->fullUrl = WWWRequestManager::WrapAndGetUrl(WWWRequestManager::URL_FOR_API, 5, Command("Orderdesk/list"));
    auto request = WWWRequestManager::Singleton().CreateRequest(data);
    auto wait = request->SendAndWaitRequest();
    ASSERT_TRUE(StepUntil([&] { return wait.IsDone(); }));
    EXPECT_EQ(request->responseResult, Result::Maintenance);

    auto lost = WWWRequestManager::WWWRequestData::Create();
    // The .invalid domain is reserved and does not resolve, so the failure comes before any
    // connection. That gives NoServerConnection, whereas a connection dropped by the server gives
    // OtherHttpError.
    lost->fullUrl = "http://game-host.invalid/201/over_http.php?uid=1";
    auto unresolved = WWWRequestManager::Singleton().CreateRequest(lost);
    auto waitLost = unresolved->SendAndWaitRequest();
    ASSERT_TRUE(StepUntil([&] { return waitLost.IsDone(); }));
    EXPECT_EQ(unresolved->responseResult, Result::NoServerConnection);
}

TEST_F(NetFixture, StoppedRequestEndsAsTimeoutAndIsQueued) {
    // The 3 s delay keeps the request unanswered while it is being stopped.
    server.Script("Test/slow", {.delayMs = 3000});
    bool called = false;
    WWWRequestManager::Singleton().CreateRequestAPI(
        WWWRequestManager::URL_FOR_API, [&](const engine::JSONNode&) { called = true; }, {},
        Command("Test/slow"));
    auto& manager = WWWRequestManager::Singleton();
    ASSERT_EQ(manager.StopNoneRepeatRequestCount(), 1u);
    StepSeconds(0.1);
    manager.StopAllNoneRepeatRequests();
    ASSERT_TRUE(StepUntil([&] { return manager.listActiveRequests.empty(); }, 20));
    // The caller's callback stays silent, because the request is not lost: it moves to the repeat
    // queue and one internet check is asked for.
    EXPECT_FALSE(called);
    EXPECT_EQ(WWWRepeatRequestManager::Singleton().queueCount, 1);
    EXPECT_EQ(WWWRequestManager::checkInternetRequests, 1);
    EXPECT_EQ(manager.StopNoneRepeatRequestCount(), 0u);
}

TEST(AnswerText, MalformedAnswersNeverThrow) {
    // The length of 3 keeps the two zero bytes, which would otherwise end the string at once. The
    // 600 brackets test deep nesting, and the last text starts with bytes that are not valid
    // UTF-8.
    const std::string texts[] = {std::string("\0\0{", 3), "{{{{", std::string(600, '['), "\xff\xfe{\"a\":"};
    for (const auto& text : texts) {
        engine::JSONNode json;
        const auto result = WWWRequestManager::WWWRequest::ClassifyAnswerText(text, json);
        // An exception would fail the test as well. The message is cut to 20 characters because
        // one text is 600 long.
        EXPECT_NE(result, Result::Success) << text.substr(0, 20);
    }
}

}  // namespace
