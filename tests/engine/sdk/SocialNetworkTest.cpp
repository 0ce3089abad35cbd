/*
 * Checks the social network facade, its offline default and the scripted service. One helper makes
 * the same round of calls on whichever service it is given and gathers the answers into a plain
 * struct, which the tests compare with what they expect. The scripted service also records what it
 * was asked, so the arguments can be checked as well as the answers. Answers given on a worker
 * thread are tested apart, with a join before anything is read.
 */
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <thread>

#include "engine/sdk/ScriptedSocialNetwork.h"
#include "engine/sdk/SocialNetwork.h"

namespace {

using engine::ScriptedSocialNetwork;
using NetworkScript = ScriptedSocialNetwork::Script;

// What one round of every call gave: initialised, logged in before and after
// the login, the login's text, the friends read and the share.
struct Round {
    bool initialized = false;
    bool loggedInBefore = false;
    bool loggedInAfter = false;
    std::string login;
    std::string friends;
    // Empty means that no answer came, which differs from false, the answer that the share failed.
    std::optional<bool> shared;
    // Set by the callback of Initialize, which runs even if the service did not start.
    bool initDone = false;
};

// The callbacks write into a local by reference, so they must all have run before this returns.
// Use it only with services that answer within the call, not with a script that answers from a
// worker thread.
Round RunEveryCall(engine::SocialNetwork& service) {
    Round round;
    service.Initialize([&] { round.initDone = true; });
    round.initialized = service.IsInitialized();
    service.ActivateApp();
    round.loggedInBefore = service.IsLoggedIn();
    service.LogInWithReadPermissions([&](const std::string& text) { round.login = text; });
    round.loggedInAfter = service.IsLoggedIn();
    // An edge without an answer leaves the text empty, so "" in the result can mean that the
    // callback did not run.
    service.API("me/friends", {{"limit", "5000"}, {"fields", "id"}},
                [&](const std::string& text) { round.friends = text; });
    service.ShareLink("https://poster.invalid/", "title", "desc", [&](bool shared) { round.shared = shared; });
    return round;
}

TEST(SocialNetwork, TheOfflineServiceNeverStartsNorLogsInAndAnswersNothing) {
    // Removes a service left by an earlier test, so that the round runs on the default one.
    engine::SocialNetwork::ResetStaticParams();
    const Round round = RunEveryCall(engine::SocialNetwork::Current());
    EXPECT_TRUE(round.initDone) << "the attempt ends, so a caller waiting on it goes on";
    EXPECT_FALSE(round.initialized);
    EXPECT_FALSE(round.loggedInBefore);
    EXPECT_FALSE(round.loggedInAfter) << "the login fails";
    // Looks only for the word, so the rest of the error text may change freely.
    EXPECT_NE(round.login.find("error"), std::string::npos);
    EXPECT_EQ(round.friends, "");
    // The share is answered with false rather than left open; an empty optional would fail here.
    EXPECT_EQ(round.shared, std::optional<bool>(false));
}

TEST(SocialNetwork, AnInstalledServiceIsCurrentUntilReset) {
    auto scripted = std::make_shared<ScriptedSocialNetwork>();
    engine::SocialNetwork::Install(scripted);
    EXPECT_EQ(&engine::SocialNetwork::Current(), scripted.get());
    engine::SocialNetwork::ResetStaticParams();
    // The scripted service is still held by the local pointer, so the default one cannot sit at
    // the same address.
    EXPECT_NE(&engine::SocialNetwork::Current(), scripted.get());
}

TEST(ScriptedSocialNetwork, EachScriptAnswersAsWrittenAndKeepsARecord) {
    struct Case {
        const char* name;
        NetworkScript script;
        // Filled by position: started, logged in before and after, login text, friends, shared,
        // init done. Script fields that a case leaves out keep their defaults, so the second case
        // starts, logs in and shares without saying so.
        Round expected;
    };
    const std::string friends = R"({"data":[{"id":"fb-1"}]})";
    const Case cases[] = {
        {"logged in, a friends text, shares go through",
         NetworkScript{.loggedIn = true, .answers = {{"me/friends", friends}}},
         {true, true, true, R"({"access_token":"scripted"})", friends, true, true}},
        {"logged out, the login logs in, nothing to read",
         NetworkScript{.loggedIn = false},
         {true, false, true, R"({"access_token":"scripted"})", "", true, true}},
        {"it does not start, the login is refused, the share fails",
         NetworkScript{.initializes = false, .loginResult = R"({"error":"cancelled"})", .loginLogsIn = false,
                .shareSucceeds = false},
         {false, false, false, R"({"error":"cancelled"})", "", false, true}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ScriptedSocialNetwork service(c.script);
        const Round round = RunEveryCall(service);
        EXPECT_EQ(round.initialized, c.expected.initialized);
        EXPECT_EQ(round.loggedInBefore, c.expected.loggedInBefore);
        EXPECT_EQ(round.loggedInAfter, c.expected.loggedInAfter);
        EXPECT_EQ(round.login, c.expected.login);
        EXPECT_EQ(round.friends, c.expected.friends);
        EXPECT_EQ(round.shared, c.expected.shared);
        EXPECT_TRUE(round.initDone);
        // The record is kept whatever the outcome: the case that does not start still counts one
        // initialization, one read and one share.
        EXPECT_EQ(service.initializations(), 1u);
        EXPECT_EQ(service.activations(), 1u);
        // Stops the test if the list is empty, since the next lines index into it.
        ASSERT_EQ(service.reads().size(), 1u);
        EXPECT_EQ(service.reads()[0].edge, "me/friends");
        EXPECT_EQ(service.reads()[0].parameters.at("limit"), "5000");
        ASSERT_EQ(service.shares().size(), 1u);
        EXPECT_EQ(service.shares()[0].url, "https://poster.invalid/");
        EXPECT_EQ(service.shares()[0].description, "desc");
    }
}

TEST(ScriptedSocialNetwork, WorkerThreadAnswersComeFromAnotherThread) {
    ScriptedSocialNetwork service(NetworkScript{.loggedIn = true, .answers = {{"me", "{}"}}, .fromWorkerThread = true});
    std::thread::id answeredOn;
    // A default thread id also differs from this thread's, so the check on the text is what proves
    // that the answer came.
    std::string text = "unset";
    service.API("me", {}, [&](const std::string& answer) {
        answeredOn = std::this_thread::get_id();
        text = answer;
    });
    // The callback writes to locals without a lock; the join makes them readable here and ends
    // their use by the worker.
    service.JoinWorkers();
    EXPECT_EQ(text, "{}");
    EXPECT_NE(answeredOn, std::this_thread::get_id());
}

}  // namespace
