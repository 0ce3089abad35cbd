// The unlock window of the storybook's beehive as the drawn client shows it
// over the farm opened against the stand-in, reached by a tap on the unbuilt
// beehive: the bare site with its scaffold, the arrow, the finished hive
// with its bees, the text and the button (docs/storybook-unlock.png).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/SkeletonGraphic.h"
#include "src/farm/map/MapObjectsManager.h"
#include "src/farm/objects/MapTapRouter.h"
#include "src/farm/production/ProductionBehaviour.h"
#include "src/outmap/storybook/StorybookUnlockinfo.h"
#include "src/services/MissingContent.h"
#include "src/ui/BaseUIBehaviour.h"
#include "src/ui/UIManager.h"
#include "tests/support/OffscreenFarmFixture.h"
#include "tests/support/OpenFarm.h"

namespace {

using testsupport::OffscreenView;

// Pixels of the colour where a figure is drawn: the world's figures are
// 480 x 600 skeleton units standing on their origin, the rect's centre,
// while the window's rect is 360 x 420 around it.
int CountInFigure(const std::vector<std::uint8_t>& frame, const engine::SkeletonGraphic& figure,
                  testsupport::Rgb colour, int tolerance) {
    const engine::Rect box = engine::RectMask2D::WorldRectOf(*engine::RectTransform::Of(figure.gameObject()));
    const float unitsAcross = box.width / 360.0f;
    const float unitsUp = box.height / 420.0f;
    const float x = box.x + box.width * 0.5f;
    const int ground = OffscreenView::kHeight - static_cast<int>(box.y + box.height * 0.5f);
    return OffscreenView::CountInRect(frame, static_cast<int>(x - 240.0f * unitsAcross), ground - static_cast<int>(600.0f * unitsUp),
                                      static_cast<int>(x + 240.0f * unitsAcross), ground + 4, colour, tolerance);
}

class StorybookUnlockScreenshot : public testsupport::OffscreenFarmFixture {
protected:
    StorybookUnlockScreenshot() : OffscreenFarmFixture("storybook-unlock-screenshot") {}
};

TEST_F(StorybookUnlockScreenshot, TheBeehiveBeforeAndAfterItsStory) {
    ASSERT_TRUE(StepUntil([] { return UIManager::Singleton()->emptyAndNotShowing(); }));
    engine::GameObject* hive = MapObjectsManager::Singleton()->FindChild("production_beehive");
    ASSERT_NE(hive, nullptr);
    ProductionBehaviour* production = hive->GetComponentInChildren<ProductionBehaviour>(true);
    ASSERT_NE(production, nullptr);
    MapTapRouter::ClickDefault(*UIManager::Singleton()->hudUI, &production->gameObject());
    ASSERT_TRUE(StepUntil([] { return testsupport::AtRest(UIManager::Singleton()->storybookUnlockinfo.Get()); }));
    harness->StepSeconds(1.0);
    const std::vector<std::uint8_t> frame = view->Capture();
    view->Keep(frame, "storybook-unlock.png");

    StorybookUnlockinfo& unlock = *StorybookUnlockinfo::Current();
    EXPECT_GT(CountInFigure(frame, *unlock.before, {176, 124, 70}, 24), 1500)
        << "the site's platform and scaffold";
    EXPECT_GT(CountInFigure(frame, *unlock.before, {220, 60, 50}, 30), 100) << "its pennant";
    EXPECT_GT(CountInFigure(frame, *unlock.after, {240, 190, 50}, 24), 3000) << "the straw hive";
    EXPECT_GT(CountInFigure(frame, *unlock.after, {96, 164, 70}, 30), 800) << "its flowered mound";
    EXPECT_LT(CountInFigure(frame, *unlock.before, {240, 190, 50}, 10), 1500)
        << "before its story the hive is only begun";
    EXPECT_EQ(MissingContent::Pictures(), std::vector<std::string>{});
    EXPECT_EQ(MissingContent::Texts(), std::vector<std::string>{});
}

}  // namespace
