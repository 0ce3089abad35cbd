// The competition finish window as the drawn client shows it over the farm
// opened against the stand-in: the postman's contest won in second place,
// its prize band on the row (docs/competition-finish.png).
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "src/core/Item.h"
#include "src/core/TimeManager.h"
#include "src/events/competitions/CompetitionEventFinishUIBehaviour.h"
#include "src/events/competitions/CompetitionLeaderboardRewardData.h"
#include "src/events/competitions/PostmanBehaviour.h"
#include "src/events/competitions/PostmanCompetitionData.h"
#include "src/services/MissingContent.h"
#include "src/ui/BaseUIBehaviour.h"
#include "src/ui/UIManager.h"
#include "tests/support/OffscreenFarmFixture.h"
#include "tests/support/OpenFarm.h"

namespace {

class CompetitionFinishScreenshot : public testsupport::OffscreenFarmFixture {
protected:
    CompetitionFinishScreenshot() : OffscreenFarmFixture("competition-finish-screenshot") {}
};

TEST_F(CompetitionFinishScreenshot, AWonBandAndPlace) {
    CompetitionEventFinishUIBehaviour* finish = CompetitionEventFinishUIBehaviour::Current();
    ASSERT_NE(finish, nullptr);
    BaseUIBehaviour* window = UIManager::Singleton()->competitionEventFinishUI.Get();
    ASSERT_TRUE(StepUntil([] { return UIManager::Singleton()->emptyAndNotShowing(); }));
    auto contest = std::make_shared<PostmanBehaviour::PostmanCompetitionData>();
    contest->eid = "archi_screenshot";
    contest->paramInProfile = CompetitionData::PARAM_ARCHI;
    contest->startTime = TimeManager::currentTime() - 86400;
    contest->endTime = TimeManager::currentTime() - 60;
    // The world's layout for a won band, as the client read it from the postman's settings.
    const auto config = PostmanBehaviour::statics().windowSuccessConfig;
    ASSERT_TRUE(config);
    ASSERT_TRUE(config->isInited);
    auto band = std::make_shared<CompetitionLeaderboardRewardData>();
    band->minPlace = 2;
    band->maxPlace = 3;
    band->rewardList = {MainManager::Item("coins", 800), MainManager::Item("ruby", 10),
                        MainManager::Item("material_nail", 3)};
    // The world's contest still runs on the stand-in, which would refuse the claim.
    server.SetAnswer("Competitionevents/competition_reward", R"({"status": true})");
    finish->StartShowWindow(*config, band, 2, contest);
    ASSERT_TRUE(StepUntil([window] { return testsupport::AtRest(window); }));
    harness->Step(30);
    view->Keep(view->Capture(), "competition-finish.png");
    std::vector<std::string> missing;
    for (const auto* names : {&MissingContent::Texts(), &MissingContent::Pictures()}) {
        for (const std::string& name : *names) {
            if (name.find("COMPETITION") != std::string::npos || name.find("POSTMAN") != std::string::npos || name.find("postman") != std::string::npos) {
                missing.push_back(name);
            }
        }
    }
    EXPECT_EQ(missing, std::vector<std::string>{}) << "every picture and text of the window is the world's";
}

}  // namespace
