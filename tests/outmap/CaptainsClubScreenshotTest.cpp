// The captains club window as the drawn client shows it over the farm opened
// against the stand-in, reached by a tap on the building: the title, the
// player's 70 co-op points, the bought anchor with its mark, the lighthouse
// with its usable price button, the ship's wheel and the buoy held back,
// the anchor and the buoy with their still pictures, the lighthouse and the
// wheel as their moving figures (docs/captains-club.png); then its help
// with the current page's dot lit.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/SkeletonGraphic.h"
#include "src/farm/map/MapObjectsManager.h"
#include "src/outmap/club/CaptainsClubElementUIBehaviour.h"
#include "src/outmap/club/CaptainsClubHelpInfoPanelUIBehaviour.h"
#include "src/outmap/club/CaptainsClubManager.h"
#include "src/outmap/club/CaptainsClubPrefabUIBehaviour.h"
#include "src/outmap/club/CaptainsClubUIBehaviour.h"
#include "src/outmap/club/OutmapCaptainsClubBehaviour.h"
#include "src/services/MainManagerSprites.h"
#include "src/services/MissingContent.h"
#include "src/ui/TargetUIBehaviour.h"
#include "src/ui/UIManager.h"
#include "tests/support/OffscreenFarmFixture.h"
#include "tests/support/OpenFarm.h"
#include "tests/support/OutmapTap.h"

namespace {

using testsupport::OffscreenView;

class CaptainsClubScreenshot : public testsupport::OffscreenFarmFixture {
protected:
    CaptainsClubScreenshot() : OffscreenFarmFixture("captains-club-screenshot", "100020") {}
};

CaptainsClubElementUIBehaviour* RowOf(CaptainsClubPrefabUIBehaviour& body, int index) {
    for (const auto& ref : body.scrollRectElements) {
        CaptainsClubElementUIBehaviour* row = ref.Get();
        if (row != nullptr && row->gameObject().activeInHierarchy() &&
            row->itemData() == CaptainsClubManager::GetItemAtIndex(index)) {
            return row;
        }
    }
    return nullptr;
}

TEST_F(CaptainsClubScreenshot, TheListWithOneBoughtOneBuyableAndTwoHeldBack) {
    ASSERT_TRUE(StepUntil([] { return UIManager::Singleton()->emptyAndNotShowing(); }));
    OutmapCaptainsClubBehaviour* club = MapObjectsManager::Singleton()->captainsClub.Get();
    ASSERT_NE(club, nullptr);
    testsupport::TapOutmapObject(*club->baseMapObjectBehaviour);
    ASSERT_TRUE(StepUntilAnswered([] {
        CaptainsClubUIBehaviour* shell = CaptainsClubUIBehaviour::Current();
        return shell != nullptr && shell->mainPrefabWindow() != nullptr &&
               testsupport::AtRest(shell->baseUI.Get());
    }));
    CaptainsClubPrefabUIBehaviour& body = *CaptainsClubUIBehaviour::Current()->mainPrefabWindow();
    // The anchor and the buoy show still pictures, the lighthouse and the wheel their figures.
    const auto still = [&body](int i) {
        CaptainsClubElementUIBehaviour* row = RowOf(body, i);
        return row != nullptr && MainManagerSprites::IsRealSprite(row->rewardImage->sprite()) &&
               row->rewardImage->gameObject().activeSelf();
    };
    const auto moving = [&body](int i) {
        CaptainsClubElementUIBehaviour* row = RowOf(body, i);
        return row != nullptr && row->isHaveSkeletonDataAsset && row->rewardSpineImage->gameObject().activeSelf() &&
               !row->rewardImage->gameObject().activeSelf();
    };
    ASSERT_TRUE(StepUntil([&] { return still(0) && moving(1) && moving(2) && still(3); }))
        << "every shown row's picture or figure arrived";
    harness->Step(5);
    const std::vector<std::uint8_t> frame = view->Capture();
    view->Keep(frame, "captains-club.png");

    CaptainsClubElementUIBehaviour& anchor = *RowOf(body, 0);
    CaptainsClubElementUIBehaviour& lighthouse = *RowOf(body, 1);
    CaptainsClubElementUIBehaviour& wheel = *RowOf(body, 2);
    EXPECT_GT(OffscreenView::CountInControl(frame, *anchor.rewardImage, {120, 130, 150}, 20), 200)
        << "the anchor's iron";
    EXPECT_GT(OffscreenView::CountInControl(frame, *lighthouse.rewardSpineImage, {210, 50, 50}, 30), 150)
        << "the lighthouse figure's red bands";
    EXPECT_GT(OffscreenView::CountInControl(frame, *lighthouse.rewardSpineImage, {250, 220, 90}, 30), 40)
        << "its lamp";
    EXPECT_GT(OffscreenView::CountInControl(frame, *wheel.rewardSpineImage, {170, 110, 60}, 30), 300)
        << "the wheel figure's spokes and rim";
    EXPECT_GT(OffscreenView::CountInControl(frame, *anchor.markImage, {89, 178, 76}, 30), 2000)
        << "the anchor's green mark";
    EXPECT_GT(OffscreenView::CountInControl(frame, *lighthouse.buyButton, {89, 178, 76}, 30), 4000)
        << "the lighthouse's usable green button";
    EXPECT_LT(OffscreenView::CountInControl(frame, *wheel.buyButton, {89, 178, 76}, 20), 500)
        << "the ship's wheel's button is darkened";
    EXPECT_GT(OffscreenView::CountInControl(frame, *wheel.buyButton, {49, 98, 42}, 20), 4000)
        << "to the dark green";

    // The help: the first page's dot lit gold, the others a dull brown.
    body.ToggleHintPanel();
    harness->Step(5);
    const std::vector<std::uint8_t> help = view->Capture();
    view->Keep(help, "captains-club-help.png");
    auto& panel = *body.panelHint->GetComponent<CaptainsClubHelpInfoPanelUIBehaviour>();
    ASSERT_GE(panel.dotTargets.size(), 2u);
    EXPECT_GT(OffscreenView::CountInControl(help, *panel.dotTargets[0], {250, 204, 64}, 20), 250)
        << "the current page's dot";
    EXPECT_GT(OffscreenView::CountInControl(help, *panel.dotTargets[1], {140, 120, 97}, 20), 250)
        << "another page's dot";
    EXPECT_LT(OffscreenView::CountInControl(help, *panel.dotTargets[1], {250, 204, 64}, 20), 20);
    EXPECT_EQ(MissingContent::Pictures(), std::vector<std::string>{});
    EXPECT_EQ(MissingContent::Texts(), std::vector<std::string>{});
}

}  // namespace
