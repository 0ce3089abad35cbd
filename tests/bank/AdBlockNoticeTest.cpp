// The notice of a block after failed ads, as the drawn farm shows it: a tap
// on the newspaper's video during a block shows the no-videos dialog over
// the newspaper at once, counting down to the block's end, and asks the ad
// service for nothing.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/sdk/RewardedAd.h"
#include "engine/sdk/ScriptedRewardedAd.h"
#include "engine/ui/Button.h"
#include "src/bank/AdManager.h"
#include "src/core/TimeManager.h"
#include "src/features/trade/NewspaperUIBehaviour.h"
#include "src/ui/BaseUIBehaviour.h"
#include "src/ui/MessageDialogByDataUIBehaviour.h"
#include "src/ui/UIManager.h"
#include "tests/support/OffscreenFarmFixture.h"

namespace ad_block_notice_test {

class AdBlockNotice : public testsupport::OffscreenFarmFixture {
protected:
    AdBlockNotice() : OffscreenFarmFixture("ad-block-notice", "100020") {}
    void TearDown() override {
        ad->JoinWorkers();
        OffscreenFarmFixture::TearDown();
    }
    std::shared_ptr<engine::ScriptedRewardedAd> ad = std::make_shared<engine::ScriptedRewardedAd>();
};

TEST_F(AdBlockNotice, ATapDuringABlockShowsTheTimeLeftOverTheNewspaper) {
    engine::RewardedAd::Install(ad);
    UIManager& ui = *UIManager::Singleton();
    ui.Show(ui.newspaperUI->gameObject().name());
    ASSERT_TRUE(StepUntil([&ui] { return testsupport::AtRest(ui.newspaperUI.Get()); }));
    NewspaperUIBehaviour* paper = NewspaperUIBehaviour::Current();
    ASSERT_TRUE(StepUntil([paper] { return paper->videoButton && paper->videoButton->interactable() &&
                                           paper->videoButton->gameObject().activeInHierarchy(); }));
    // Three failed loads 40 minutes ago started a block of an hour.
    AdManager::info.blockAdActive = true;
    AdManager::blockAdStartTime = TimeManager::currentTime() - 40 * 60;
    ASSERT_TRUE(AdManager::IsBlocked());

    ASSERT_TRUE(paper->videoButton->Press());
    EXPECT_FALSE(paper->video.IsLoadingShown()) << "no wait for an ad that cannot come";
    MessageDialogByDataUIBehaviour* dialog = ui.messageDialogByDataOverUI.Get();
    ASSERT_NE(dialog, nullptr);
    ASSERT_TRUE(StepUntil([dialog] { return dialog->gameObject().activeInHierarchy(); }, 120))
        << "the notice shows over the newspaper at once";
    ASSERT_TRUE(dialog->currentData.has_value());
    EXPECT_NE(dialog->currentData->description.find("No more videos for now. New ones in 20"), std::string::npos)
        << dialog->currentData->description;
    EXPECT_DOUBLE_EQ(dialog->currentData->timerEndTime, AdManager::blockAdStartTime + 3600);
    EXPECT_EQ(ad->loads(), 0u);
    EXPECT_TRUE(ui.newspaperUI->isActive()) << "the newspaper stays under it";
    harness->StepSeconds(1.0);
    const std::vector<std::uint8_t> frame = view->Capture();
    view->Keep(frame, "ad-block-notice.png");
}

}  // namespace ad_block_notice_test
