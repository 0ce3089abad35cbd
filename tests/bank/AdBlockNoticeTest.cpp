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
#include "engine/ui/Text.h"
#include "src/adventure/travel/AdventureMainManager.h"
#include "src/adventure/ui/AdventureUIManager.h"
#include "src/adventure/ui/AdventureUIManagerMessageDialog.h"
#include "tests/adventure/travel/AdventureOnTheFarm.h"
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

class AdBlockNoticeOnTheIsland : public adventuretest::AdventureOnTheFarmDrawn {
protected:
    AdBlockNoticeOnTheIsland() : AdventureOnTheFarmDrawn("ad-block-notice-island") {}
};

// On an island the farm's windows are gone: a request for a video during a
// block shows the island's own message over its windows, counting down to
// the block's end; its button closes it, and it closes by itself once the
// block is over.
TEST_F(AdBlockNoticeOnTheIsland, ARequestDuringABlockShowsTheTimeLeftOverTheIsland) {
    SailToTheIsland("campaign_1");
    ASSERT_FALSE(HasFatalFailure());
    harness->StepSeconds(1.5);
    ASSERT_EQ(UIManager::Singleton(), nullptr) << "no farm windows on the island";
    Adventures::AdventureUIManager* island = Adventures::AdventureUIManager::Singleton();
    ASSERT_NE(island, nullptr);
    AdManager* ads = AdManager::Singleton();
    ASSERT_NE(ads, nullptr) << "the ad manager is kept across scenes";
    AdManager::info.blockAdActive = true;
    AdManager::blockAdStartTime = TimeManager::currentTime() - 40 * 60;
    ASSERT_TRUE(AdManager::IsBlocked());

    EXPECT_FALSE(ads->CheckShowBeforeLoadAd());
    Adventures::UIComponents::AdventureUIMessageDialog* dialog = island->messageDialogOverUI.Get();
    ASSERT_NE(dialog, nullptr);
    EXPECT_TRUE(dialog->isShown());
    EXPECT_NE(dialog->descriptionText->text().find("No more videos for now. New ones in 20"), std::string::npos)
        << dialog->descriptionText->text();
    EXPECT_DOUBLE_EQ(dialog->data().timerEndTime, AdManager::blockAdStartTime + 3600);
    ASSERT_TRUE(dialog->okButtonText);
    EXPECT_FALSE(dialog->okButtonText->text().empty());
    harness->StepSeconds(1.0);
    Keep(frames->Capture(*harness), "ad-block-notice-island.png");
    ASSERT_TRUE(dialog->okButton->Press());
    EXPECT_FALSE(dialog->isShown()) << "its button closes it";

    // A block three seconds from its end: the countdown closes the notice.
    AdManager::blockAdStartTime = TimeManager::currentTime() - 3600 + 3;
    AdManager::ShowBlockAdWindow();
    ASSERT_TRUE(dialog->isShown());
    const std::string first = dialog->descriptionText->text();
    harness->StepSeconds(1.5);
    EXPECT_NE(dialog->descriptionText->text(), first) << "the time left counts down";
    harness->StepSeconds(3.0);
    EXPECT_FALSE(dialog->isShown()) << "gone with the block";
}

}  // namespace ad_block_notice_test
