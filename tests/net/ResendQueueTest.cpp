/*
 * Exercises the queue that sends failed game requests again. Records enter through
 * AddRequestToList, StartSendRequests runs a loop that forms groups from the head and posts them,
 * and each member's answer then leads to its callback, a new place in the queue, a
 * re-synchronisation or its removal. Some tests let real requests fail to fill the queue, others
 * put records in directly, and the group-forming cases call SendNextGroup without the loop. Queue,
 * settings and connection flag are shared static state, so settings are put in place before the
 * loop starts.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/net/HttpClient.h"
#include "engine/net/HttpForm.h"
#include "src/net/WWWRepeatRequestData.h"
#include "src/net/WWWRepeatRequestDataGroup.h"
#include "tests/net/NetTestFixture.h"

namespace {

using nettest::NetFixture;
using Reaction = WWWRequestManager::ReactionToResponse;

// Adds to the fixture ways of counting what the server received and what it carried out, which
// differ when a batch fails or a request is repeated.
class ResendQueue : public NetFixture {
protected:
    WWWRepeatRequestManager& queue() { return WWWRepeatRequestManager::Singleton(); }

    // Lists commands in the order they were carried out, with the members of a batch appearing one
    // by one.
    std::vector<std::string> ExecutedCommands() const {
        std::vector<std::string> commands;
        for (const auto& request : server.Executed()) commands.push_back(request.command);
        return commands;
    }

    // Counts posts to the batch address, including those dropped or answered with an error, so its
    // length is the number of attempts and not of successes.
    std::vector<std::size_t> BatchSizes() const {
        std::vector<std::size_t> sizes;
        for (const auto& request : server.RequestsTo("/over_http_batch.php")) sizes.push_back(request.batchMembers.size());
        return sizes;
    }

    // Sends of a command, alone or as a batch member.
    std::size_t SendsOf(const std::string& command) const {
        // A comparison adds 0 or 1. A command sent once alone and once inside a batch gives 2.
        std::size_t sends = 0;
        for (const auto& request : server.Requests()) {
            sends += request.command == command;
            for (const auto& member : request.batchMembers) sends += member.command == command;
        }
        return sends;
    }

    // A game request record as the facade makes it.
    WWWRequestManager::DataPtr Record(const std::string& command) {
        auto data = WWWRequestManager::WWWRequestData::Create();
        data->url = WWWRequestManager::URL_FOR_API;
        data->urlValues = Command(command);
        // The id has to exist before the next line, which builds the full URL from it. A record
        // sent twice keeps this id unless something signs it again.
        data->requestId = WWWRequestManager::NewRequestId();
        data->fullUrl = WWWRequestManager::WrapAndGetUrl(data->url, data->requestId, data->urlValues);
        return data;
    }
};

TEST_F(ResendQueue, ServerBackOnlineSendsBatchesOfFive) {
    // Six drops for six requests: the first attempt of each one fails, and the script is used up
    // after that.
    server.Script("/over_http.php", {.drop = true, .times = 6});
    std::vector<std::string> answered;
    for (int i = 0; i < 6; ++i) {
        const std::string command = "Test/a" + std::to_string(i);
        // Builds a different answer for each command; for i = 3 it is {"status":true,"n":3}.
        server.SetAnswer(command, R"({"status":true,"n":)" + std::to_string(i) + "}");
        WWWRequestManager::Singleton().CreateRequestAPI(
            WWWRequestManager::URL_FOR_API,
            [&answered, command](const engine::JSONNode&) { answered.push_back(command); }, {},
            Command(command));
        // Runs a frame between two builds, so the requests are created at different times and in a
        // known order.
        harness->Step();
    }
    ASSERT_TRUE(StepUntil([&] { return queue().queueCount == 6; })) << queue().queueCount << " active " << WWWRequestManager::Singleton().listActiveRequests.size() << " reqs " << server.Requests().size();
    // The dropped requests did not reach execution, so the resends below are first executions and
    // take the success path.
    EXPECT_TRUE(server.Executed().empty());

    queue().StartSendRequests();
    ASSERT_TRUE(StepUntil([&] { return Idle(); })) << queue().queueCount << "/" << queue().waitCount << " batches "
                                                   << BatchSizes().size() << " executed " << server.Executed().size();

    const std::vector<std::string> expected = {"Test/a0", "Test/a1", "Test/a2", "Test/a3", "Test/a4", "Test/a5"};
    EXPECT_EQ(ExecutedCommands(), expected);  // in order, each once
    EXPECT_EQ(answered, expected);
    // Six members with at most five in a group make one batch of five and one of the single member
    // left over.
    EXPECT_EQ(BatchSizes(), (std::vector<std::size_t>{5, 1}));
}

TEST_F(ResendQueue, ExecutedRequestIsAnsweredAsRepeatedAndNotRunTwice) {
    auto data = Record("Test/once");
    server.SetAnswer("Test/once", R"({"status":true})");
    // The server executes it, but the answer never reaches the client.
    auto first = WWWRequestManager::Singleton().CreateRequestAPIByDataAsync(data, true, false);
    // The server must have carried the request out before it is queued again, or the resend would
    // be an ordinary first execution.
    ASSERT_TRUE(StepUntil([&] { return first.IsDone(); }));
    bool repeatedCalled = false;
    // Set after the first answer has come and gone, so this reaction can only be reached through
    // the resend.
    data->reactToRepeatedTrue = Reaction::SendJsonToCallback;
    data->callbackApiFailureAfterRepeatTrue = [&] { repeatedCalled = true; };
    queue().AddRequestToList(*data);
    queue().StartSendRequests();
    ASSERT_TRUE(StepUntil([&] { return Idle(); }));
    EXPECT_TRUE(repeatedCalled);
    // The resend goes out with the same record and id, and the server must still show a single
    // execution.
    EXPECT_EQ(server.Executed().size(), 1u);
}

// However a request is sent again, the server's "already carried out" is no
// answer to the action: its copy's own reaction runs, never the success
// callback (a purchase would count as answered with nothing read back).
TEST_F(ResendQueue, AlreadyCarriedOutIsToldSoHoweverTheRequestIsSentAgain) {
    struct Case {
        const char* name;
        // Changes the record before its first send, so that the first send and the repeat have the
        // same form.
        std::function<void(WWWRequestManager::WWWRequestData&)> shape;
        bool byTheQueue;  // else its caller sends the same record again
    };
    const std::vector<Case> cases = {
        {"in a batch", [](WWWRequestManager::WWWRequestData&) {}, true},
        {"alone, never batched", [](WWWRequestManager::WWWRequestData& d) { d.ignoreBatching = true; }, true},
        {"alone, with a form",
         [](WWWRequestManager::WWWRequestData& d) {
             engine::HttpForm form;
             form.AddField("note", "x");
             d.postData = form;
         },
         true},
        {"by its caller", [](WWWRequestManager::WWWRequestData&) {}, false},
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case gets its own command, Test/buy1 to Test/buy4, because the server's records are
        // not cleared between cases and are counted by command.
        const std::string command = "Test/buy" + std::to_string(++n);
        server.SetAnswer(command, R"({"status":true})");
        auto data = Record(command);
        c.shape(*data);
        // The server carries it out; its answer is taken as lost.
        auto first = WWWRequestManager::Singleton().CreateRequestAPIByDataAsync(data, true, false);
        ASSERT_TRUE(StepUntil([&] { return first.IsDone(); }));
        int answered = 0;
        int told = 0;
        // Installed only now, so the first answer cannot raise the counters; a count above 0 here
        // would come from the repeat.
        data->callbackApiSuccess = [&answered](const engine::JSONNode&) { ++answered; };
        data->reactToRepeatedTrue = Reaction::SendJsonToCallback;
        data->callbackApiFailureAfterRepeatTrue = [&told] { ++told; };
        if (c.byTheQueue) {
            queue().AddRequestToList(*data);
            queue().StartSendRequests();
        } else {
            WWWRequestManager::Singleton().CreateRequestAPIByData(data, true, false);
        }
        // Two sends are the first one and its repeat. The count keeps the wait from ending before
        // the repeat has reached the server.
        ASSERT_TRUE(StepUntil([&] { return Idle() && SendsOf(command) == 2; }));
        EXPECT_EQ(told, 1);
        EXPECT_EQ(answered, 0);
        std::size_t executed = 0;
        for (const auto& request : server.Executed()) executed += request.command == command;
        EXPECT_EQ(executed, 1u);
    }
}

TEST_F(ResendQueue, MemberAtItsSendLimitIsDroppedAndTheClientResyncs) {
    UIManager& ui = AddWindowManager();
    server.Script("/over_http_batch.php", {.drop = true});
    auto data = Record("Test/x");
    // One send of three is already used, so two batches may still go out; both are dropped, and
    // then the member is given up.
    data->maxSentCount = 3;
    data->sentCount = 1;
    queue().AddRequestToList(*data);
    queue().StartSendRequests();
    ASSERT_TRUE(StepUntil([&] { return Idle(); }));
    EXPECT_EQ(BatchSizes().size(), 2u);  // sends 2 and 3
    EXPECT_TRUE(ui.isErrorReloadGame);
    ASSERT_TRUE(StepUntil([&] { return server.RequestsTo("/save_log.php").size() == 1; }));

    // A record that has used its 3 sends out of 3 is turned away on entry, and the queue stays
    // empty.
    data->sentCount = 3;
    queue().AddRequestToList(*data);
    EXPECT_FALSE(queue().HasRepeatRequests());
    // With -1 there is no limit, so the same record with the same count of 3 is accepted.
    data->maxSentCount = -1;
    queue().AddRequestToList(*data);
    EXPECT_TRUE(queue().HasRepeatRequests());
}

// Three members of one batch get three kinds of answer, and each must be handled by its own
// record's reaction without disturbing the others.
TEST_F(ResendQueue, MemberAnswersReactByTheirOwnReactions) {
    UIManager& ui = AddWindowManager();
    server.SetAnswer("Test/two", "\n2");
    server.SetAnswer("Test/refused", R"({"status":false})");
    server.SetAnswer("Test/ok", R"({"status":true})");
    auto two = Record("Test/two");
    two->reactTo2Repeat = Reaction::Repeat;
    // The scripted answer does not change, so a repeat would be met by another repeat. This limit
    // is what lets the queue run empty.
    two->maxSentCount = 2;
    auto refused = Record("Test/refused");
    refused->reactToStatusFalseRepeat = Reaction::Sync;
    auto ok = Record("Test/ok");
    // Kept from before the send, since the repeat replaces the id and the test has to show that
    // the new one is greater.
    const double oldId = two->requestId;
    // The order matters: the member to be repeated goes in first, and it must be at the head again
    // afterwards.
    for (const auto& record : {two, refused, ok}) queue().AddRequestToList(*record);
    queue().StartSendRequests();
    // Stops between the two batches: the first has been answered and nothing is in flight, while
    // the repeat still waits in the queue.
    ASSERT_TRUE(StepUntil([&] { return BatchSizes().size() == 1 && queue().waitCount == 0; }));
    // "\n2" with Repeat: signed again under a new id, still first in line.
    ASSERT_EQ(queue().queueCount, 1);
    EXPECT_GT(queue().queueListRequestData[0]->requestId, oldId);
    // The old URL was built from the old id, so it must be gone before the record is sent again.
    EXPECT_TRUE(queue().queueListRequestData[0]->fullUrl.empty());
    ASSERT_TRUE(StepUntil([&] { return Idle(); }));
    // The refused member asked for one re-synchronisation after the last group.
    EXPECT_TRUE(ui.isErrorReloadGame);
    ASSERT_TRUE(StepUntil([&] { return !server.RequestsTo("/save_log.php").empty(); }));
    // A few more frames give an unwanted second log the chance to appear before the count is
    // checked.
    harness->Step(3);
    EXPECT_EQ(server.RequestsTo("/save_log.php").size(), 1u);
}

// A member the queue sends alone is refused as a batch member is: by its own
// reaction, its failure path or a re-synchronisation, not the whole group's.
TEST_F(ResendQueue, AMemberSentAloneAndRefusedTakesItsOwnReaction) {
    // With resyncs false the refusal must reach the failure callback; with true it must ask for
    // the re-synchronisation and leave the callback alone.
    struct Case {
        const char* name;
        const char* answer;
        Reaction reaction;
        bool resyncs;
    };
    const Case cases[] = {
        {"refused, with a failure path", R"({"status":false})", Reaction::SendJsonToCallback, false},
        {"an error, with a failure path", R"({"error":"bad"})", Reaction::SendJsonToCallback, false},
        {"refused, asking to resync", R"({"status":false})", Reaction::Sync, true},
    };
    UIManager& ui = AddWindowManager();
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string command = "Test/alone" + std::to_string(++n);
        server.SetAnswer(command, c.answer);
        auto data = Record(command);
        // Takes the record out of batching, which is what makes the queue send it by itself.
        data->ignoreBatching = true;
        // Both reactions are set alike, so one table serves refused answers and error answers.
        data->reactToStatusFalseRepeat = c.reaction;
        data->reactToErrorRepeat = c.reaction;
        int told = 0;
        int answered = 0;
        data->callbackApiFailureAfterRepeat = [&told](const engine::JSONNode&) { ++told; };
        data->callbackApiSuccess = [&answered](const engine::JSONNode&) { ++answered; };
        queue().AddRequestToList(*data);
        queue().StartSendRequests();
        ASSERT_TRUE(StepUntil([&] { return Idle() && SendsOf(command) == 1; }));
        // Extra frames, so that a second call of the callback or a late re-synchronisation would
        // show up in the checks.
        harness->Step(3);
        EXPECT_EQ(BatchSizes().size(), 0u) << "sent alone";
        // The two outcomes exclude each other: told is 1 where the window flag is false, and 0
        // where it is true.
        EXPECT_EQ(told, c.resyncs ? 0 : 1);
        EXPECT_EQ(answered, 0);
        EXPECT_EQ(ui.isErrorReloadGame, c.resyncs);
        EXPECT_FALSE(queue().HasRepeatRequests());
        // The window outlives the case, so its flag is cleared or the next case would start with
        // this one's result.
        ui.isErrorReloadGame = false;
    }
}

TEST_F(ResendQueue, ShortResultsListReturnsTheRestToTheQueue) {
    // Replaces the batch address with a handler that returns one result whatever the number of
    // members, here one for two.
    server.Handle("/over_http_batch.php", [](const testserver::RecordedRequest&, int& status, std::string& body,
                                             std::string& type) {
        status = 200;
        type = "application/json";
        // Each entry of results is itself a string of JSON, which is why the inner quotes are
        // escaped.
        body = R"({"results":["{\"status\":true}"]})";
    });
    for (const char* command : {"Test/a", "Test/b"}) queue().AddRequestToList(*Record(command));
    queue().StartSendRequests();
    ASSERT_TRUE(StepUntil([&] { return BatchSizes().size() == 1 && queue().waitCount == 0; }));
    // Results belong to members by position: the first settles Test/a, and Test/b has none, so it
    // goes back to be sent again and is not taken as answered.
    EXPECT_EQ(queue().queueCount, 1);
    // Index 3 is where the command's text stands in the values of the request.
    EXPECT_EQ(queue().queueListRequestData[0]->urlValues[3], "Test/b");
}

TEST_F(ResendQueue, OfflineLoopKeepsWakingAndSendsWhenBack) {
    // Set before the loop starts, so that no group can slip out first.
    CheckInternetManager::hasInternet = false;
    queue().AddRequestToList(*Record("Test/a"));
    queue().StartSendRequests();
    queue().StartSendRequests();  // joins the running loop
    // With the default interval of 2 seconds the loop comes round at about 2, 4 and 6 seconds; it
    // must hold its sends each time and still be running.
    StepSeconds(6.5);
    EXPECT_TRUE(server.Requests().empty());
    EXPECT_TRUE(queue().IsSendLoopRunning());
    CheckInternetManager::hasInternet = true;
    ASSERT_TRUE(StepUntil([&] { return Idle(); }));
    // One batch with one member also shows that the second StartSendRequests did not lead to a
    // second send.
    EXPECT_EQ(BatchSizes(), (std::vector<std::size_t>{1}));
}

TEST_F(ResendQueue, QueueOfAnotherPlayerIsNotReplayed) {
    queue().AddRequestToList(*Record("Test/a"));
    // The record was made and queued under the earlier player. Sending it now would carry out that
    // player's action in another one's session, so the queue must go idle without a request.
    WWWRequestManager::SetMyUID("2002");
    queue().StartSendRequests();
    ASSERT_TRUE(StepUntil([&] { return Idle(); }));
    EXPECT_TRUE(server.Requests().empty());
}

TEST_F(ResendQueue, IntervalOfAMinuteIsWaitedInFull) {
    engine::JSONNode section = engine::JSONNode::Object();
    // Sixty seconds instead of the default two; InitParams has to run before the loop starts its
    // first wait.
    section["repeat_request_send_interval"] = 60;
    WWWRepeatRequestManager::InitParams(section);
    queue().AddRequestToList(*Record("Test/a"));
    queue().StartSendRequests();
    // One second short of the interval, so a loop that cut long waits down would already have
    // sent.
    StepSeconds(59);
    EXPECT_TRUE(server.Requests().empty());
    ASSERT_TRUE(StepUntil([&] { return Idle(); }));
    EXPECT_EQ(BatchSizes().size(), 1u);
}

TEST_F(ResendQueue, NextGroupGoesAsThePreviousIsAnsweredOneInFlight) {
    engine::JSONNode section = engine::JSONNode::Object();
    section["repeat_request_send_interval"] = 60;
    WWWRepeatRequestManager::InitParams(section);
    // Eleven records give groups of 5, 5 and 1, enough to see a full group follow another full
    // one.
    for (int i = 0; i < 11; ++i) {
        queue().AddRequestToList(*Record("Test/a" + std::to_string(i)));
    }
    // The interval applies to the first group; later ones are triggered by the answer to the group
    // before, so a long queue does not take a minute for each group.
    queue().StartSendRequests();
    StepSeconds(59);
    EXPECT_TRUE(server.Requests().empty());  // the first group waits its interval
    // Once the first group is out, the others follow each as the one before
    // is answered, far inside the next interval of a minute.
    ASSERT_TRUE(StepUntil([&] { return !BatchSizes().empty(); }));
    ASSERT_TRUE(StepUntil([&] { return !queue().HasRepeatRequests(); }, 32 * 30)) << BatchSizes().size();
    EXPECT_EQ(BatchSizes(), (std::vector<std::size_t>{5, 5, 1}));
    EXPECT_EQ(server.Executed().size(), 11u);
}

// A queue written from head to tail in kinds, and what the first group taken from it must look
// like: how many members it has, whether it goes as a plain request and not a batch, and whether
// the next may follow without the interval.
struct GroupCase {
    const char* name;
    std::vector<const char*> kinds;  // "api", "form", "nongrouped", "bundle", "chat"
    std::size_t firstGroupSize;
    bool firstGroupPlain;
    bool nextWithoutWait;
};

class GroupForming : public ResendQueue, public ::testing::WithParamInterface<GroupCase> {};

TEST_P(GroupForming, FirstGroupIsFormedFromTheHead) {
    const GroupCase& c = GetParam();
    for (const char* kind : c.kinds) {
        const std::string k = kind;
        // Chat is told apart by its command alone, with no field set for it; the other kinds share
        // one command and differ in their fields.
        auto data = Record(k == "chat" ? "Coop/chat_send" : "Test/a");
        if (k == "form") data->postData = engine::HttpForm().AddField("message", "hi & bye");
        if (k == "nongrouped") data->isNonGrouped = true;
        // A bundle is no game request: it has a name in place of the API address, and no limit on
        // its sends.
        if (k == "bundle") {
            data->url.clear();
            data->isBundle = true;
            data->bundleName = "b";
            data->maxSentCount = -1;
        }
        queue().AddRequestToList(*data);
        harness->Step();  // later createTime
    }
    // Called directly and examined before another frame runs, so the group is seen as it was
    // formed, with no answer applied to it yet.
    queue().SendNextGroup();
    // Guards the call to front() on the next line.
    ASSERT_EQ(queue().activeRequestGroupList.size(), 1u);
    const auto& group = *queue().activeRequestGroupList.front();
    EXPECT_EQ(group.dataList.size(), c.firstGroupSize);
    EXPECT_EQ(group.isNonApi, c.firstGroupPlain);
    EXPECT_EQ(queue().ignoreWaitForSendNextGroup, c.nextWithoutWait);
}

// The cases fix where a group ends. For api, api, form it stops before the form and has 2 members;
// a form at the head goes alone and plain. A nongrouped head also goes alone, yet still as a
// batch, so size 1 does not imply plain.
INSTANTIATE_TEST_SUITE_P(
    Cases, GroupForming,
    ::testing::Values(GroupCase{"six_ordinary", {"api", "api", "api", "api", "api", "api"}, 5, false, false},
                      GroupCase{"form_head_goes_alone", {"form", "api"}, 1, true, false},
                      GroupCase{"form_ends_the_group", {"api", "api", "form"}, 2, false, false},
                      GroupCase{"nongrouped_is_a_batch_of_one", {"nongrouped", "api"}, 1, false, false},
                      GroupCase{"chat_send_goes_plain", {"chat", "api"}, 1, true, false},
                      GroupCase{"bundle_head_then_no_wait", {"bundle", "api"}, 1, true, true}),
    [](const auto& info) { return std::string(info.param.name); });

// Runs without the fixture, so it resets the static settings itself, before reading the defaults
// and again at the end.
TEST(ResendQueueSettings, RejectedValuesKeepTheDefaults) {
    WWWRepeatRequestManager::ResetStaticParams();
    engine::JSONNode section = engine::JSONNode::Object();
    // An interval of 0.5 and a group size of 0 are both refused, and each setting keeps its
    // default: 2 seconds and 5 requests.
    section["repeat_request_send_interval"] = 0.5;
    section["repeat_request_in_group"] = 0;
    WWWRepeatRequestManager::InitParams(section);
    EXPECT_EQ(WWWRepeatRequestManager::maxRequestsInGroup, 5);
    EXPECT_FLOAT_EQ(WWWRepeatRequestManager::waitForSendNextGroup, 2.0f);
    section["repeat_request_send_interval"] = 3;
    // A number written as text is accepted: "3" is read as a group size of 3.
    section["repeat_request_in_group"] = "3";
    WWWRepeatRequestManager::InitParams(section);
    EXPECT_EQ(WWWRepeatRequestManager::maxRequestsInGroup, 3);
    EXPECT_FLOAT_EQ(WWWRepeatRequestManager::waitForSendNextGroup, 3.0f);
    // Leaves the defaults behind for the tests that run later in the same process.
    WWWRepeatRequestManager::ResetStaticParams();
}

}  // namespace

namespace {

TEST_F(ResendQueue, FailedBatchGoesBackToTheQueueAndTheRunningLoopSendsItAgain) {
    // The first two posts get a 500 and the third is answered normally, so the member has to
    // survive two returns to the queue.
    server.Script("/over_http_batch.php", {.status = 500, .times = 2});
    queue().AddRequestToList(*Record("Test/a"));
    // Started once only: the later attempts must come from the loop that is already running.
    queue().StartSendRequests();
    ASSERT_TRUE(StepUntil([&] { return Idle(); })) << queue().queueCount << "/" << queue().waitCount << " batches "
                                                   << BatchSizes().size() << " loop "
                                                   << queue().IsSendLoopRunning();
    EXPECT_EQ(BatchSizes().size(), 3u);  // two refused, the third answered
    // The posts answered with 500 carried nothing out, so three attempts leave one execution.
    EXPECT_EQ(ExecutedCommands(), (std::vector<std::string>{"Test/a"}));
}

}  // namespace
