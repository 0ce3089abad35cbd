// The ad the run command installs (--stand-in-ad): the newspaper's video
// button of the drawn farm plays a short full-screen video over the farm,
// which pays its revenue, grants the reward (a new edition asked of the
// stand-in) and closes.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/lib/StandInRewardedAd.h"
#include "engine/core/GameObject.h"
#include "engine/sdk/RewardedAd.h"
#include "engine/ui/Button.h"
#include "src/bank/AdManager.h"
#include "src/features/trade/NewspaperUIBehaviour.h"
#include "src/ui/BaseUIBehaviour.h"
#include "src/ui/UIManager.h"
#include "tests/support/OffscreenFarmFixture.h"

namespace stand_in_ad_test {

using testsupport::Rgb;

// The advanced player: the newspaper's video button is open at that level.
class StandInAd : public testsupport::OffscreenFarmFixture {
protected:
    StandInAd() : OffscreenFarmFixture("stand-in-ad", "100020") {}
    void TearDown() override {
        engine::RewardedAd::ResetStaticParams();
        OffscreenFarmFixture::TearDown();
    }
    static engine::GameObject* Overlay() {
        UIManager* ui = UIManager::Singleton();
        return ui != nullptr && ui->canvasRectTransform ? ui->canvasRectTransform->gameObject().FindChild("StandInAd")
                                                       : nullptr;
    }
};

TEST_F(StandInAd, TheNewspapersVideoPlaysTheStandInAdWhichPaysAndGrantsANewEdition) {
    engine::RewardedAd::Install(std::make_shared<StandInRewardedAd>());
    UIManager& ui = *UIManager::Singleton();
    ASSERT_TRUE(ui.newspaperUI);
    ui.Show(ui.newspaperUI->gameObject().name());
    ASSERT_TRUE(StepUntil([&] { return testsupport::AtRest(ui.newspaperUI.Get()); })) << "the newspaper opens";
    NewspaperUIBehaviour* paper = NewspaperUIBehaviour::Current();
    ASSERT_NE(paper, nullptr);
    ASSERT_TRUE(StepUntil([&] { return paper->videoButton && paper->videoButton->interactable() &&
                                       paper->videoButton->gameObject().activeInHierarchy(); }))
        << "the video button is offered";
    server.ClearRequests();

    ASSERT_TRUE(paper->videoButton->Press());
    EXPECT_TRUE(paper->videoLoadingPanelGO->activeSelf()) << "the wait for the ad shows";
    ASSERT_TRUE(StepUntil([] { return Overlay() != nullptr; }, 400)) << "the ad plays after the least wait";
    EXPECT_TRUE(StepUntil([&] { return !paper->videoLoadingPanelGO->activeSelf(); }, 10))
        << "the ad's opening takes the wait down";
    EXPECT_TRUE(server.RequestsTo("Newspaper/list_by_video").empty()) << "nothing granted while it plays";

    // Half way through the video.
    harness->StepSeconds(StandInRewardedAd::kPlaySeconds / 2);
    const std::vector<std::uint8_t> frame = view->Capture();
    view->Keep(frame, "stand-in-ad.png");
    EXPECT_GT(view->Count(frame, [](Rgb p) { return p.Near({13, 18, 31}, 8); }),
              testsupport::OffscreenView::kWidth * testsupport::OffscreenView::kHeight / 2)
        << "the video covers the farm";
    EXPECT_GT(view->Count(frame, [](Rgb p) { return p.Near({250, 199, 66}, 10); }), 2000) << "the bar runs";

    ASSERT_TRUE(StepUntil([] { return Overlay() == nullptr; }, 600)) << "the video closes by itself";
    ASSERT_TRUE(StepUntilAnswered([&] { return !server.RequestsTo("Newspaper/list_by_video").empty(); }))
        << "the watched video prints a new edition";
    EXPECT_EQ(AdManager::Singleton()->hasLoadedAd(), false) << "the shown ad is forgotten";
}

struct Heard : engine::RewardedAdListener {
    std::vector<std::string> news;
    void OnLoaded() override { news.push_back("loaded"); }
    void OnFailedToLoad(const std::string&) override { news.push_back("failed to load"); }
    void OnOpening() override { news.push_back("opening"); }
    void OnFailedToShow(const std::string&) override { news.push_back("failed to show"); }
    void OnClosed() override { news.push_back("closed"); }
    void OnEarnedReward() override { news.push_back("earned"); }
    void OnPaid(double, const std::string&) override { news.push_back("paid"); }
};

// The farm's interface goes while the ad is on screen (its scene ends): the
// listener still hears how the view ended, without a reward, so the wait of
// whoever asked for the ad does not hang.
TEST_F(StandInAd, AnAdWhoseScreenGoesStillTellsItsListenerTheViewEnded) {
    struct Case {
        const char* name;
        int framesPlayed;
        std::vector<std::string> expected;
    };
    const std::vector<Case> cases = {
        {"before it opened", 0, {"loaded", "failed to show"}},
        {"while it played", 3, {"loaded", "opening", "closed"}},
    };
    for (const Case& row : cases) {
        SCOPED_TRACE(row.name);
        auto service = std::make_shared<StandInRewardedAd>();
        Heard heard;
        service->Load(heard);
        service->Show();
        engine::GameObject* overlay = Overlay();
        ASSERT_NE(overlay, nullptr);
        for (int i = 0; i < row.framesPlayed; ++i) {
            harness->Step();
        }
        engine::Object::Destroy(overlay);
        harness->StepSeconds(StandInRewardedAd::kPlaySeconds + 1);
        EXPECT_EQ(Overlay(), nullptr);
        EXPECT_EQ(heard.news, row.expected);
    }
}

}  // namespace stand_in_ad_test
