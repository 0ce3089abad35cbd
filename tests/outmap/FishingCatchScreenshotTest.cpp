// The catch window as the drawn client shows it over the farm opened against
// the stand-in: the perch a spot caught on its round of water, its name, and
// the three fillets it gave (docs/fishing-catch.png).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/data/JSONNode.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "src/outmap/fishing/FishInfoUIBehaviour.h"
#include "src/services/LocalizationManager.h"
#include "src/services/MainManagerSprites.h"
#include "src/services/MissingContent.h"
#include "src/ui/BaseUIBehaviour.h"
#include "src/ui/UIManager.h"
#include "tests/support/OffscreenFarmFixture.h"
#include "tests/support/OpenFarm.h"

namespace {

using testsupport::OffscreenView;

class FishingCatchScreenshot : public testsupport::OffscreenFarmFixture {
protected:
    FishingCatchScreenshot() : OffscreenFarmFixture("fishing-catch-screenshot") {}
};

TEST_F(FishingCatchScreenshot, ThePerchAndItsFillets) {
    ASSERT_TRUE(StepUntil([] { return UIManager::Singleton()->emptyAndNotShowing(); }));
    FishInfoUIBehaviour* info = FishInfoUIBehaviour::Current();
    ASSERT_NE(info, nullptr);
    // What a spot hands the window from its catch answer.
    info->jsonNodeDrop = engine::JSONNode::Parse(R"([{"material":"material_fish_fillet","count":3},{"count":7}])");
    info->fishNameId = "fish_perch";
    info->filletCount = "3";
    ASSERT_TRUE(UIManager::Singleton()->Show(info->baseUI->gameObject().name()));
    ASSERT_TRUE(StepUntil([&] { return testsupport::AtRest(info->baseUI.Get()); }));
    ASSERT_TRUE(StepUntil([&] {
        return MainManagerSprites::IsRealSprite(info->fishPicture->sprite()) &&
               MainManagerSprites::IsRealSprite(info->filletPicture->sprite());
    })) << "the fish's and the fillet's pictures arrived";
    harness->Step(5);
    EXPECT_EQ(info->fishText->text(), LocalizationManager::GetTextByNameId("fish_perch"));
    EXPECT_EQ(info->filletAmount->text(), "x3");

    const std::vector<std::uint8_t> frame = view->Capture();
    view->Keep(frame, "fishing-catch.png");
    EXPECT_GT(OffscreenView::CountInControl(frame, *info->fishPicture, {110, 150, 90}, 20), 3000)
        << "the perch's green body, large";
    EXPECT_GT(OffscreenView::CountInControl(frame, *info->fishPicture, {158, 209, 235}, 12), 3000)
        << "the water round it";
    EXPECT_GT(OffscreenView::CountInControl(frame, *info->filletAmount, {77, 48, 23}, 40), 60) << "the amount's ink";
    EXPECT_GT(OffscreenView::CountInControl(frame, *info->fishText, {77, 48, 23}, 40), 100) << "the fish's name";
    EXPECT_EQ(MissingContent::Pictures(), std::vector<std::string>{});
    EXPECT_EQ(MissingContent::Texts(), std::vector<std::string>{});
}

}  // namespace
