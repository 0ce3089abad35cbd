// Game requests change the player's state on the server, which carries them
// out as they arrive: the client must not let a later one overtake an earlier
// one on the way. These build several in one frame, of every kind the client
// sends, and read the order the stand-in received and executed them.
#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "engine/net/HttpForm.h"
#include "src/net/api/WWWManager.h"
#include "tests/net/NetTestFixture.h"

namespace {

using nettest::NetFixture;

class RequestOrder : public NetFixture {
protected:
    void SetUp() override {
        NetFixture::SetUp();
        for (const char* command : {"Test/first", "Test/form", "Test/answer", "Test/second"}) {
            server.SetAnswer(command, R"({"status":true})");
        }
    }

    // The command and, for a step report, its step: what tells the requests apart.
    static std::vector<std::string> Names(const std::vector<testserver::RecordedRequest>& requests) {
        std::vector<std::string> names;
        for (const auto& request : requests) {
            if (request.command.empty()) continue;
            const auto step = request.Param("step");
            names.push_back(request.command + (step ? " " + *step : ""));
        }
        return names;
    }

    // A tutorial step report, as the tutorial sends it.
    static void Report(int step) { WWWManager::Singleton().TutorialAnalyticsSendData(step); }

    void Send(const std::string& command, std::vector<std::string>& answered,
              WWWRequestManager::RequestOptions options = {}) {
        WWWRequestManager::Singleton().CreateRequestAPI(
            WWWRequestManager::URL_FOR_API, [&answered, command](const engine::JSONNode&) { answered.push_back(command); },
            std::move(options), Command(command));
    }
};

// The first answer comes late: requests sent beside it would be carried out
// before it. A lone request still goes out the moment it is built.
TEST_F(RequestOrder, RequestsBuiltInOneFrameAreExecutedInTheOrderBuilt) {
    server.Script("Test/first", {.delayMs = 300, .times = 1});
    std::vector<std::string> answered;

    Send("Test/first", answered);
    ASSERT_EQ(WWWRequestManager::Singleton().listActiveRequests.size(), 1u);
    EXPECT_NE(WWWRequestManager::Singleton().listActiveRequests.back()->webRequest, nullptr)
        << "a lone request waits for nothing";
    Report(1);
    engine::HttpForm form;
    form.AddField("data", "{\"a\":1}");
    Send("Test/form", answered, {.wwwForm = form});
    Report(2);
    auto awaited = WWWRequestManager::Singleton().CreateRequestAPI(WWWRequestManager::URL_FOR_API, {},
                                                                  Command("Test/answer"));
    Send("Test/second", answered);

    const std::vector<std::string> built = {"Test/first", "Tutorial/step 1", "Test/form",
                                            "Tutorial/step 2", "Test/answer", "Test/second"};
    ASSERT_TRUE(StepUntil([&] { return Idle() && server.Executed().size() == built.size(); }))
        << server.Executed().size() << " executed";
    EXPECT_EQ(Names(server.Requests()), built) << "as received";
    EXPECT_EQ(Names(server.Executed()), built) << "as executed";
    EXPECT_EQ(answered, (std::vector<std::string>{"Test/first", "Test/form", "Test/second"}));
    ASSERT_TRUE(awaited.IsDone());
    ASSERT_TRUE(awaited.Result().has_value());
    EXPECT_TRUE((*awaited.Result())["status"].AsBool());
}

// A request whose answer never comes holds the ones behind it only until its
// own time-out: they go on in their order, and it is sent again later.
TEST_F(RequestOrder, ARequestWithoutAnswerHoldsTheNextOnlyUntilItTimesOut) {
    WWWRequestManager::responseMaxWaitTime = 2.0f;
    server.Script("Test/first", {.times = 1, .hold = true});
    std::vector<std::string> answered;

    Send("Test/first", answered);
    Send("Test/second", answered);
    Report(1);

    ASSERT_TRUE(StepUntil([&] { return server.Executed().size() == 2; })) << server.Executed().size() << " executed";
    EXPECT_EQ(Names(server.Executed()), (std::vector<std::string>{"Test/second", "Tutorial/step 1"}));
    EXPECT_EQ(answered, std::vector<std::string>{"Test/second"});

    // The held one went to the resend queue on its time-out, and the queue
    // brings it through while the first copy is still held.
    ASSERT_TRUE(StepUntil([&] { return answered.size() == 2 && Idle(); }));
    EXPECT_EQ(answered.back(), "Test/first");
}

// A load changes nothing on the server: built behind a state change whose
// answer is held, it goes out and is answered at once, from the builder the
// game uses. The state changes still keep their order around it.
struct LoadRow {
    const char* name;
    const char* command;
    std::function<void(WWWManager::Callback)> build;
    friend void PrintTo(const LoadRow& row, std::ostream* os) { *os << row.name; }
};

class LoadBesideHeldChange : public RequestOrder, public ::testing::WithParamInterface<LoadRow> {};

TEST_P(LoadBesideHeldChange, IsAnsweredWithoutWaitingAndTheChangesKeepTheirOrder) {
    // The held change must not end by its own time-out while the load waits.
    WWWRequestManager::responseMaxWaitTime = 600.0f;
    server.SetAnswer(GetParam().command, R"({"status":true,"loaded":1})");
    server.Script("Test/first", {.times = 1, .hold = true});
    std::vector<std::string> answered;

    Send("Test/first", answered);
    ASSERT_TRUE(StepUntil([&] { return server.WaitForHeld("Test/first", 1, 0); }));
    bool loaded = false;
    GetParam().build([&](const engine::JSONNode& answer) {
        loaded = answer["loaded"].AsInt() == 1;
        answered.push_back(GetParam().command);
    });
    Send("Test/second", answered);

    ASSERT_TRUE(StepUntil([&] { return loaded; })) << "the load waited for the held change";
    EXPECT_EQ(answered, std::vector<std::string>{GetParam().command});
    EXPECT_TRUE(server.RequestsTo("Test/second").empty()) << "a change overtook the held one";

    server.Release("Test/first");
    ASSERT_TRUE(StepUntil([&] { return Idle() && answered.size() == 3; }));
    EXPECT_EQ(answered, (std::vector<std::string>{GetParam().command, "Test/first", "Test/second"}));
    EXPECT_EQ(Names(server.Executed()), (std::vector<std::string>{GetParam().command, "Test/first", "Test/second"}));
}

INSTANTIATE_TEST_SUITE_P(
    Loads, LoadBesideHeldChange,
    ::testing::Values(
        LoadRow{"Visit", "Guest/visit_friend",
                [](WWWManager::Callback done) { WWWManager::Singleton().LoadVisited("Vov", std::move(done)); }},
        LoadRow{"Catalogue", "Shop/get",
                [](WWWManager::Callback done) { WWWManager::Singleton().LoadInfo(std::move(done)); }},
        LoadRow{"NeighboursWithForm", "Top/show",
                [](WWWManager::Callback done) {
                    WWWManager::Singleton().LoadNeighbors({"neighbour"}, {}, std::move(done));
                }},
        LoadRow{"ChatNeverBatched", "Coop/chat_get",
                [](WWWManager::Callback done) { WWWManager::Singleton().LoadLastChatMessages(std::move(done)); }},
        LoadRow{"CoopListByRecord", "Coop/list",
                [](WWWManager::Callback done) { WWWManager::Singleton().Coop_List(std::move(done)); }}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
