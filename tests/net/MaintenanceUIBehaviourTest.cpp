#include "src/net/MaintenanceUIBehaviour.h"

#include <gtest/gtest.h>

#include "src/services/LocalizationManager.h"
#include "tests/net/ConnectivityFixture.h"

namespace {

class MaintenanceWindow : public ConnectivityFixture {
protected:
    // One re-check interval of real time, then frames until `decided`.
    bool AfterOneInterval(const std::function<bool()>& decided) {
        harness.AdvanceRealtime(MaintenanceUIBehaviour::checkConnectionInterval + 0.1);
        return RunUntil(decided);
    }
};

TEST_F(MaintenanceWindow, FixedTextsComeFromTheTextTable) {
    ASSERT_TRUE(LocalizationManager::ApplyServerAnswer(engine::JSONNode::Parse(R"({"locale":{
        "MAINTENANCE_UI_HEADER_TEXT":"Down for repairs","MAINTENANCE_UI_DESCRIPTION_TEXT":"Back soon",
        "NO_INTERNET_WINDOW_BUTTON":"Retry"}})")));
    maintenance->Show();
    EXPECT_EQ(maintenance->headerText, "Down for repairs");
    EXPECT_EQ(maintenance->descriptionText, "Back soon");
    EXPECT_EQ(maintenance->tryAgainButtonText, "Retry");
    LocalizationManager::ResetStaticParams();
}

TEST_F(MaintenanceWindow, ReCheckShowsAgainWhileMaintenanceLastsAndHidesOnceItEnds) {
    server.SetMaintenance(true);
    maintenance->Show();
    const int shows = maintenance->showCount;
    harness.Step(3);
    EXPECT_EQ(maintenance->showCount, shows);  // nothing before the interval
    ASSERT_TRUE(AfterOneInterval([&] { return maintenance->showCount > shows; }));
    EXPECT_TRUE(maintenance->isActive());
    EXPECT_EQ(maintenance->headerText, "Maintenance");  // the file's own texts

    server.SetMaintenance(false);
    ASSERT_TRUE(AfterOneInterval([&] { return !maintenance->isActive(); }));
    EXPECT_FALSE(CheckMaintenanceManager::isServerMaintenance);
    EXPECT_GE(server.RequestsTo("/maintenance.txt").size(), 2u);
}

TEST_F(MaintenanceWindow, TryAgainHidesTheBodyAndAsksForTheStatusFileAgain) {
    server.SetMaintenance(true);
    maintenance->Show();
    ASSERT_TRUE(maintenance->isBodyShown);
    const std::size_t asked = server.RequestsTo("/maintenance.txt").size();
    const int shows = maintenance->showCount;
    harness.AdvanceRealtime(11.0);  // past the status check's own interval
    maintenance->CheckMaintenance();
    EXPECT_FALSE(maintenance->isBodyShown);
    ASSERT_TRUE(RunUntil([&] { return maintenance->showCount > shows; }));
    EXPECT_TRUE(maintenance->isBodyShown);
    EXPECT_GT(server.RequestsTo("/maintenance.txt").size(), asked);
}

}  // namespace
