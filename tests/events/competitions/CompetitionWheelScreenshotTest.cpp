// The balloon seller's wheel window as the drawn client shows it over the
// farm opened against the stand-in, its record the wheel race of the
// stand-in's "Competitionevents/get" ("event" "marius"): the wheel panel
// open on the first milestone's 14 prizes, the spin allowed
// (docs/competition-wheel.png).
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "engine/ui/Button.h"
#include "src/events/competitions/BalloonSellerBehaviour.h"
#include "src/events/competitions/BalloonSellerCompetitionUIBehaviour.h"
#include "src/events/competitions/MariusCompetitionData.h"
#include "src/net/ProfileManager.h"
#include "src/net/WWWRequestManager.h"
#include "src/services/MissingContent.h"
#include "src/ui/UIManager.h"
#include "tests/support/OffscreenFarmFixture.h"
#include "tests/support/OpenFarm.h"

namespace {

constexpr const char* kWindow = "default_balloon_seller_competition";

class CompetitionWheelScreenshot : public testsupport::OffscreenFarmFixture {
protected:
    CompetitionWheelScreenshot() : OffscreenFarmFixture("competition-wheel-screenshot") {}
};

TEST_F(CompetitionWheelScreenshot, TheWheelPanelOnTheFirstMilestone) {
    ASSERT_TRUE(StepUntil([] { return UIManager::Singleton()->emptyAndNotShowing(); }));
    server.SetPlayerItem(WWWRequestManager::myUID, CompetitionData::BALLOON_SELLER_POINT, 30);
    ProfileManager::AddItem(CompetitionData::BALLOON_SELLER_POINT,
                            30 - ProfileManager::ItemCount(CompetitionData::BALLOON_SELLER_POINT));

    ASSERT_TRUE(UIManager::Singleton()->Show(kWindow));
    BaseUIBehaviour* window = UIManager::Singleton()->GetBaseUI(kWindow);
    ASSERT_TRUE(StepUntil([window] { return testsupport::AtRest(window); }));
    BalloonSellerCompetitionUIBehaviour* shell = BalloonSellerCompetitionUIBehaviour::Current();
    ASSERT_NE(shell, nullptr);
    // The window may be up before its body came from the bundle and read the wheel race.
    ASSERT_TRUE(StepUntil([shell] {
        return shell->mainPrefabWindow &&
               std::dynamic_pointer_cast<MariusCompetitionData>(shell->mainPrefabWindow->data()) != nullptr;
    }));
    auto* body = shell->mainPrefabWindow.Get();
    ASSERT_NE(body, nullptr);
    harness->Step(30);
    if (std::getenv("WHEEL_WINDOW_SHOT") != nullptr) {
        view->Keep(view->Capture(), "competition-wheel-window.png");
    }
    ASSERT_TRUE(body->openWheelButton->Press());
    harness->Step(60);
    EXPECT_TRUE(body->rotateWheelButton->interactable());
    view->Keep(view->Capture(), "competition-wheel.png");

    std::vector<std::string> missing;
    for (const auto* names : {&MissingContent::Texts(), &MissingContent::Pictures()}) {
        for (const std::string& name : *names) {
            if (name.find("COMPETITION") != std::string::npos || name.find("BALLOON_SELLER") != std::string::npos ||
                name.find("competition_wheel") != std::string::npos) {
                missing.push_back(name);
            }
        }
    }
    EXPECT_EQ(missing, std::vector<std::string>{}) << "every picture and text of the window is the world's";
}

}  // namespace
