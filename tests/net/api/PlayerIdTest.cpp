// Player id, check and registration against the stand-in; the stored pair
// across a restart; the error report; the account guards.

#include <fstream>

#include "tests/net/api/FacadeFixture.h"

namespace {

// Runs the player's identity calls against a local test server and inspects what arrived there.
// LoadUID takes the id and hash from the stored settings when both are present; otherwise it asks
// /uid.php, and a complete answer fills both WWWRequestManager and the settings. Answers are set
// before the call that needs them, and Pump then runs until the requests have settled. Where
// nothing should be sent, a few harness steps give a stray request time to show up.
class PlayerId : public FacadeFixture {
protected:
    void SetUp() override {
        FacadeFixture::SetUp();
        // Cleared after the base SetUp, so a test starts with no player and sets the id or hash
        // itself where it needs one.
        WWWRequestManager::SetMyUID("");
        WWWRequestManager::SetMyUHash("");
        engine::DeviceInfoOverrides device;
        device.uniqueId = "device-7";
        engine::DeviceInfo::SetOverrides(device);
    }

    // The client restarts: memory forgotten, the same stored file opened again.
    void Restart() {
        engine::StoredSettings::ResetStaticParams();
        WWWRequestManager::ResetStaticParams();
        // Set after the reset, so that the reset cannot undo it; the settings file is open again
        // before the next LoadUID reads it.
        WWWRequestManager::SetUrlDomain(server.BaseUrl());
        engine::StoredSettings::Open(settingsFile);
    }
};

TEST_F(PlayerId, NewDeviceAsksTheServerAndKeepsThePairAcrossARestart) {
    server.SetAnswer("/uid.php", R"({"uid":"987654","uhash":"hash-abc"})");
    std::vector<std::string> logged;
    engine::Log::SetSink([&logged](engine::LogLevel, std::string_view line) { logged.emplace_back(line); });
    int calls = 0;
    WWWManager::Singleton().LoadUID([&calls] { ++calls; }, "gp 1",
                                    engine::JSONNode::Parse(R"({"utm_source":"store","utm_medium":"x&y"})"));
    ASSERT_TRUE(Pump([&] { return calls == 1 && NothingInFlight(); }));
    const auto asked = ReceivedFor("/uid.php");
    ASSERT_EQ(asked.size(), 1u);
    // The device id and gpgsuid travel in the query, the utm pairs in the form body. The space in
    // "gp 1" and the & in "x&y" arrive whole only if the sender escapes them.
    EXPECT_EQ(testserver::FormCodec::Parse(asked[0].query), (Pairs{{"did", "device-7"}, {"gpgsuid", "gp 1"}}));
    EXPECT_EQ(FormPairs(asked[0]), (Pairs{{"utm_source", "store"}, {"utm_medium", "x&y"}}));
    EXPECT_EQ(WWWRequestManager::myUID, "987654");
    EXPECT_EQ(WWWRequestManager::m_MyUHash, "hash-abc");

    // A signed request with the new pair logs neither of them.
    server.SetAnswer("Gpgs/logout", R"({"status":true})");
    WWWManager::Singleton().Save_GPGSConnectLogout();
    ASSERT_TRUE(Pump([&] { return !ReceivedFor("Gpgs/logout").empty() && NothingInFlight(); }));
    for (const std::string& line : logged) {
        EXPECT_EQ(line.find("987654"), std::string::npos) << line;
        EXPECT_EQ(line.find("hash-abc"), std::string::npos) << line;
    }

    Restart();
    server.ClearRequests();
    // Empty memory here shows that the pair found after the next LoadUID was read back from the
    // file.
    EXPECT_TRUE(WWWRequestManager::myUID.empty());
    WWWManager::Singleton().LoadUID([&calls] { ++calls; }, "", std::nullopt);
    EXPECT_EQ(calls, 2);  // at once, from the stored settings
    EXPECT_EQ(WWWRequestManager::myUID, "987654");
    EXPECT_EQ(WWWRequestManager::m_MyUHash, "hash-abc");
    harness.Step(3);
    EXPECT_TRUE(ReceivedFor("/uid.php").empty());
}

TEST_F(PlayerId, IncompleteStoredPairOrAnswerFallsBackOrStops) {
    struct Case {
        const char* name;
        bool storeUidOnly;
        const char* answer;
        int expectedCalls;
        bool stored;
    };
    const std::vector<Case> cases = {
        {"only the id stored asks the server", true, R"({"uid":"5","uhash":"h5"})", 1, true},
        {"answer without an id stores nothing and shows the error", false, R"({"uid":"","uhash":"h5"})", 0, false},
        {"answer without a hash stores nothing", false, R"({"uid":"5"})", 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The first row leaves a full pair in the settings; without this wipe the next LoadUID
        // would use it and not ask the server.
        engine::StoredSettings::DeleteAll();
        if (c.storeUidOnly) {
            engine::StoredSettings::SetString(WWWManager::KEY_UID, "5");
        }
        server.ClearRequests();
        server.SetAnswer("/uid.php", c.answer);
        // Each row gets a new UIManager, so an isErrorReloadGame set by one failing row cannot
        // carry into the next.
        auto* ui = engine::GameObject::Create("Ui")->AddComponent<UIManager>();
        int calls = 0;
        WWWManager::Singleton().LoadUID([&calls] { ++calls; }, "", std::nullopt);
        ASSERT_TRUE(Pump([&] { return !ReceivedFor("/uid.php").empty() && NothingInFlight(); }));
        harness.Step(2);
        EXPECT_EQ(calls, c.expectedCalls);
        // A start that cannot go on says so instead of waiting.
        // Before the farm exists the error window asks for a restart and
        // sends the error log.
        EXPECT_EQ(ui->isErrorReloadGame, c.expectedCalls == 0);
        // The error log follows the failed /uid.php answer, so it gets its own wait, and only in
        // the rows that expect no callback.
        ASSERT_TRUE(Pump([&] { return NothingInFlight() && (c.expectedCalls != 0 || !ReceivedFor("/save_log.php").empty()); }));
        const auto logs = ReceivedFor("/save_log.php");
        ASSERT_EQ(logs.size(), c.expectedCalls == 0 ? 1u : 0u);
        if (c.expectedCalls == 0) {
            EXPECT_EQ(logs[0].Param("errorCode"), std::optional<std::string>("Server_False"));
            EXPECT_EQ(logs[0].Param("response"), std::optional<std::string>(""));
        }
        engine::Object::Destroy(&ui->gameObject());
        harness.Step(1);
        // The hash key is tested because the first row writes the id key itself; only the hash
        // shows that the answer was stored.
        EXPECT_EQ(engine::StoredSettings::HasKey(WWWManager::KEY_UHASH), c.stored);
        EXPECT_EQ(ReceivedFor("/uid.php")[0].method, "GET");
    }
}

TEST_F(PlayerId, UnregisteredPlayerIsCheckedThenRegistered) {
    WWWRequestManager::SetMyUID(kUid);
    WWWRequestManager::SetMyUHash(kUHash);
    server.SetAnswer("flag:start", R"({"status":true,"registered":0,"date_format":"2024-05-01 09:00:00"})");
    server.SetAnswer("flag:register", R"({"status":true})");
    bool registered = false;
    WWWManager& m = WWWManager::Singleton();
    // RegisterUser is called from inside the CheckUser callback, so registered 0 in the first
    // answer leads to the second request. The callbacks hold locals by reference, so they must run
    // before the test returns.
    m.CheckUser(kUid, [&](const engine::JSONNode& answer) {
        if (answer["registered"].AsInt() == 0) {
            m.RegisterUser(kUid, [&registered](const engine::JSONNode&) { registered = true; }, std::nullopt);
        }
    });
    ASSERT_TRUE(Pump([&] { return registered && NothingInFlight(); }));
    ASSERT_EQ(ReceivedFor("flag:start").size(), 1u);
    ASSERT_EQ(ReceivedFor("flag:register").size(), 1u);
    EXPECT_EQ(ReceivedFor("flag:register")[0].Param("uid"), kUid);
}

TEST_F(PlayerId, ErrorReportSendsItsFieldsWithoutTheIdentityProofs) {
    WWWRequestManager::SetMyUID(kUid);
    LocalizationManager::m_LangSname = "de";
    server.SetAnswer("/save_log.php", R"({"status":true})");
    // This address carries a uhash although SetUp emptied the current one, so blanking it cannot
    // depend on a match with m_MyUHash.
    const std::string lastUrl = server.BaseUrl() + "/201/over_http.php?uid=100001&url_path=Shop/get&request_id=5&uhash=" +
                                kUHash + "&lang=en&hash=0123abcd";
    WWWManager::Singleton().SaveErrorLog({"Server_False", lastUrl, "response", "{}", "error", "no error",
                                          "MainManager.isInitialized", "True", "MainManager.visitingSomebody", "False",
                                          "connection_retry_times", "2"});
    ASSERT_TRUE(Pump([&] { return !ReceivedFor("/save_log.php").empty(); }));
    const auto report = ReceivedFor("/save_log.php")[0];
    EXPECT_EQ(report.method, "POST");
    EXPECT_EQ(testserver::FormCodec::Parse(report.query), (Pairs{{"uid", kUid}}));
    const Pairs form = FormPairs(report);
    // Eleven fields: uid, platform, lang and version, then the error code and address from the
    // first two arguments, then the other ten strings as five name and value pairs.
    ASSERT_EQ(form.size(), 11u);
    EXPECT_EQ(form[0], (Pair{"uid", kUid}));
    EXPECT_EQ(form[1], (Pair{"platform", "android"}));
    EXPECT_EQ(form[2], (Pair{"lang", "de"}));
    EXPECT_EQ(form[3], (Pair{"version", "205"}));
    EXPECT_EQ(form[4], (Pair{"errorCode", "Server_False"}));
    // The values of uhash and hash are cut, while their names and the other parameters stay, so
    // request_id 5 still identifies the failed request.
    EXPECT_EQ(form[5].second, server.BaseUrl() + "/201/over_http.php?uid=100001&url_path=Shop/get&request_id=5&uhash=&lang=en&hash=");
    EXPECT_EQ(form[6], (Pair{"response", "{}"}));
    EXPECT_EQ(form[10], (Pair{"connection_retry_times", "2"}));
    EXPECT_EQ(form[5].second.find(kUHash), std::string::npos);
}

TEST_F(PlayerId, AccountRequestsWaitForWhatTheyNeed) {
    WWWManager& m = WWWManager::Singleton();
    // The id is set only after this call, so each call meets its own missing condition: first no
    // id, then an id with a newly created user record. Setting the id does not release the first
    // call during the steps below, since no request arrives at all.
    m.Save_GPGSConnectState(1);  // no player id yet
    MainManager::myUserInfo = std::make_shared<MainManager::UserInfo>();
    WWWRequestManager::SetMyUID(kUid);
    m.SendUser();  // the record is not read yet
    harness.Step(3);
    EXPECT_TRUE(server.Requests().empty());
}

}  // namespace
