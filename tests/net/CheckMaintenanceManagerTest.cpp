/*
 * Drives the status file check and compares its verdict, isServerMaintenance, with what the
 * maintenance window shows. A check is started by CheckServiceConnection, or by an online result
 * of CheckInternetManager, and fetches the files named in serverList while frames are stepped. The
 * manager's state is static, so a test that checks repeatedly moves the clock by 11 s first, past
 * the 10 s during which a running check blocks a new one. One test hands an answer straight to
 * OnGetDataFromServer, without a transfer.
 */
#include "src/net/CheckMaintenanceManager.h"

#include <gtest/gtest.h>

#include "tests/net/ConnectivityFixture.h"

namespace {

class CheckMaintenanceManagerTest : public ConnectivityFixture {
protected:
    // Returns true at once when no check is active, so the check has to be started first. It gives
    // false when the check is still active after RunUntil's 5 s.
    bool RunStatusCheckToEnd() {
        return RunUntil([] { return !CheckMaintenanceManager::IsCheckConnectionActive(); });
    }
};

TEST_F(CheckMaintenanceManagerTest, MaintenanceAndItsEndAreDetectedAgainstTheStandInSwitch) {
    LoopbackPort resolver(LoopbackPort::Mode::Open);
    ApplyNoInternet({resolver.Entry()}, 3.0);
    // Shown beforehand, so that the later test for a hidden window proves that maintenance closed
    // it.
    noInternet->gameObject().SetActive(true);
    server.SetMaintenance(true);

    // An online probe asks the status files; maintenance hides the
    // no-internet window and shows the maintenance window with the file's texts.
    ASSERT_TRUE(CheckInternetManager::CheckInternetConnection(false, false));
    // The verdict is read right after this wait, so the internet check has to keep its flag up
    // until the status answer has been judged.
    ASSERT_TRUE(RunUntil([] { return !CheckInternetManager::isWaitPingConnection; }));
    EXPECT_TRUE(CheckMaintenanceManager::isServerMaintenance);
    EXPECT_FALSE(noInternet->isActive());
    ASSERT_TRUE(maintenance->isActive());
    EXPECT_EQ(maintenance->headerText->text(), "Maintenance");
    EXPECT_EQ(maintenance->tryAgainButtonText->text(), "Try again");

    server.SetMaintenance(false);
    harness.AdvanceRealtime(11.0);
    CheckMaintenanceManager::CheckServiceConnection();
    ASSERT_TRUE(RunStatusCheckToEnd());
    EXPECT_FALSE(CheckMaintenanceManager::isServerMaintenance);
    // One request for each of the two checks.
    EXPECT_EQ(server.RequestsTo("/maintenance.txt").size(), 2u);
}

TEST_F(CheckMaintenanceManagerTest, StatusFileIsReadInTheChosenLanguageWithEnglishAsFallback) {
    std::string file;
    // The handler holds file by reference, so each case changes the answer by assigning to it,
    // with no new registration. The assignment happens between checks, when no answer is awaited.
    server.Handle("/status.txt", [&file](const testserver::RecordedRequest&, int& status, std::string& body,
                                         std::string& type) {
        status = 200;
        body = file;
        type = "text/plain";
    });
    CheckMaintenanceManager::serverList = {server.BaseUrl() + "/status.txt"};
    // These are single members without outer braces, so a case can put one or both, joined by a
    // comma, inside the message object.
    const std::string english = R"("ENGLISH":{"header":"Closed","description":"Soon back","try_again_button":"Retry"})";
    const std::string german = R"("GERMAN":{"header":"Zu","description":"Bald","try_again_button":"Nochmal"})";
    const struct {
        const char* name;
        std::string body;
        const char* storedLanguage;  // "" = none stored, the device's language counts
        bool maintenance;
        const char* header;          // "" = the window is not shown
    } cases[] = {
        {"german player, english only", R"({"status":"failure","message":{)" + english + "}}", "GERMAN", true,
         "Closed"},
        {"german player, german entry", R"({"status":"failure","message":{)" + english + "," + german + "}}",
         "GERMAN", true, "Zu"},
        {"device language", R"({"status":"failure","message":{)" + german + "}}", "", true, "Zu"},
        {"missing button", R"({"status":"failure","message":{"ENGLISH":{"header":"a","description":"b"}}})",
         "ENGLISH", false, ""},
        {"normal operation", R"({"status":"success"})", "ENGLISH", false, ""},
        {"unreadable", "<html>oops", "ENGLISH", false, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        file = c.body;
        // Removes the language stored by the case before, which would otherwise hide the device's
        // language.
        engine::StoredSettings::DeleteKey(CheckMaintenanceManager::PREF_KEY);
        if (*c.storedLanguage) {
            engine::StoredSettings::SetString(CheckMaintenanceManager::PREF_KEY, c.storedLanguage);
        }
        engine::DeviceInfoOverrides device;
        device.systemLanguage = "GERMAN";
        engine::DeviceInfo::SetOverrides(device);
        // Window and header are cleared because a leftover "Closed" or "Zu" could make a later
        // case pass or fail wrongly.
        maintenance->gameObject().SetActive(false);
        maintenance->headerText->SetText("");
        harness.AdvanceRealtime(11.0);

        CheckMaintenanceManager::CheckServiceConnection();
        ASSERT_TRUE(RunStatusCheckToEnd());
        // A failure status alone is not enough: the entry without try_again_button yields no
        // maintenance and no window, just like an unreadable file.
        EXPECT_EQ(CheckMaintenanceManager::isServerMaintenance, c.maintenance);
        EXPECT_EQ(maintenance->isActive(), *c.header != '\0');
        EXPECT_EQ(maintenance->headerText->text(), c.header);
    }
}

TEST_F(CheckMaintenanceManagerTest, MaintenanceIsRecordedWithoutAWindowAndIntervalsApplyOnlyAboveHalfASecond) {
    server.SetMaintenance(true);
    // With the window reference gone, the check must still reach its verdict instead of depending
    // on something to show.
    ui->maintenanceUI.Reset();
    CheckMaintenanceManager::CheckServiceConnection();
    ASSERT_TRUE(RunStatusCheckToEnd());
    EXPECT_TRUE(CheckMaintenanceManager::isServerMaintenance);

    ui->maintenanceUI = maintenance;
    for (const double interval : {0.4, 30.0}) {
        // One slot for one server, set back to 0 so that the next answer for index 0 is accepted.
        CheckMaintenanceManager::resultList.assign(1, 0);
        const engine::JSONNode file = engine::JSONNode::Parse(
            R"({"status":"failure","check_connection_interval_by_click":)" + std::to_string(interval) +
            R"(,"message":{"ENGLISH":{"header":"h","description":"d","try_again_button":"t"}}})");
        CheckMaintenanceManager::OnGetDataFromServer(file, 0);
        // 0.4 is not above 0.5, so the interval reads 10; 30 is taken as given.
        EXPECT_FLOAT_EQ(CheckMaintenanceManager::maxCheckTimeInterval, interval > 0.5 ? 30.0f : 10.0f);
        // A second answer of the same server within one check is ignored.
        CheckMaintenanceManager::OnGetDataFromServer(std::nullopt, 0);
        // The failure file wrote -1, and the empty second answer has not replaced it.
        EXPECT_EQ(CheckMaintenanceManager::resultList[0], -1);
    }
}

TEST_F(CheckMaintenanceManagerTest, SupersededCheckLeavesTheVerdictToTheNewerOne) {
    server.SetMaintenance(true);
    CheckMaintenanceManager::CheckServiceConnection();
    harness.AdvanceRealtime(3.0);
    CheckMaintenanceManager::CheckServiceConnection();  // within 10 s of a running check: nothing
    harness.AdvanceRealtime(8.0);
    CheckMaintenanceManager::CheckServiceConnection();  // 11 s: supersedes it

    // One frame is enough for the older check to notice that it was replaced. If it cleared the
    // shared state on its way out, the newer check would look finished here.
    harness.Step();
    // The superseded check resumed and ended without writing a verdict.
    EXPECT_TRUE(CheckMaintenanceManager::IsCheckConnectionActive());
    ASSERT_TRUE(RunStatusCheckToEnd());
    EXPECT_TRUE(CheckMaintenanceManager::isServerMaintenance);
    // The older check's request may still be under way when the newer one ends, so both are
    // awaited before counting. Exactly 2 shows that the call at 3 s sent nothing.
    EXPECT_TRUE(server.WaitForRequests(2, 2000));
    EXPECT_EQ(server.RequestsTo("/maintenance.txt").size(), 2u);
}

}  // namespace
