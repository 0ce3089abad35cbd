// The fishing windows as the drawn client shows them over the farm opened
// against the stand-in: the catch window with the perch a spot caught on its
// round of water, its name, and the three fillets it gave
// (docs/fishing-catch.png); a locked spot's unlock window with its rakes
// short and the eggs it sells for rubies.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/data/JSONNode.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "src/farm/map/MapObjectsManager.h"
#include "src/farm/objects/BaseMapObjectBehaviour.h"
#include "src/outmap/fishing/FishInfoUIBehaviour.h"
#include "src/outmap/fishing/FishingSpotBehaviour.h"
#include "src/outmap/fishing/UnlockFishingSpotUIBehaviour.h"
#include "src/bank/RubyApproveBehaviour.h"
#include "src/ui/ItemProgressElementUIBehaviour.h"
#include "src/services/LocalizationManager.h"
#include "src/services/MainManagerSprites.h"
#include "src/services/MissingContent.h"
#include "src/ui/BaseUIBehaviour.h"
#include "src/ui/UIManager.h"
#include "tests/support/OffscreenFarmFixture.h"
#include "tests/support/OpenFarm.h"
#include "tests/support/OutmapTap.h"

namespace {

using testsupport::OffscreenView;

// Both tests follow one pattern: wait for an idle screen, fill the data a window reads, open it,
// wait for it to rest and its pictures to arrive, then check controls and captured pixels. The
// name passed to the base belongs to this fixture alone.
class FishingCatchScreenshot : public testsupport::OffscreenFarmFixture {
protected:
    FishingCatchScreenshot() : OffscreenFarmFixture("fishing-catch-screenshot") {}
};

TEST_F(FishingCatchScreenshot, ThePerchAndItsFillets) {
    // The idle screen comes first, so that a window still up from opening the farm cannot cover
    // the one under test in the captured frame.
    ASSERT_TRUE(StepUntil([] { return UIManager::Singleton()->emptyAndNotShowing(); }));
    FishInfoUIBehaviour* info = FishInfoUIBehaviour::Current();
    ASSERT_NE(info, nullptr);
    // What a spot hands the window from its catch answer.
    info->jsonNodeDrop = engine::JSONNode::Parse(R"([{"material":"material_fish_fillet","count":3},{"count":7}])");
    // The name is a text id, not the text itself: the check below expects its localised form. The
    // count is a bare "3", and the window puts the "x" before it.
    info->fishNameId = "fish_perch";
    info->filletCount = "3";
    ASSERT_TRUE(UIManager::Singleton()->Show(info->baseUI->gameObject().name()));
    // Pixels are counted inside the controls' areas, so the window has to stop moving before the
    // capture.
    ASSERT_TRUE(StepUntil([&] { return testsupport::AtRest(info->baseUI.Get()); }));
    // The pictures arrive separately from the window. Captured before both sprites are real, the
    // frame would lack the colours counted below.
    ASSERT_TRUE(StepUntil([&] {
        return MainManagerSprites::IsRealSprite(info->fishPicture->sprite()) &&
               MainManagerSprites::IsRealSprite(info->filletPicture->sprite());
    })) << "the fish's and the fillet's pictures arrived";
    harness->Step(5);
    EXPECT_EQ(info->fishText->text(), LocalizationManager::GetTextByNameId("fish_perch"));
    EXPECT_EQ(info->filletAmount->text(), "x3");

    const std::vector<std::uint8_t> frame = view->Capture();
    view->Keep(frame, "fishing-catch.png");
    // CountInControl takes a colour and a tolerance and is held to a lower bound, not an exact
    // count, so small differences in drawing do not fail the test. The water's tolerance is
    // tighter, 12 against 20.
    EXPECT_GT(OffscreenView::CountInControl(frame, *info->fishPicture, {110, 150, 90}, 20), 3000)
        << "the perch's green body, large";
    EXPECT_GT(OffscreenView::CountInControl(frame, *info->fishPicture, {158, 209, 235}, 12), 3000)
        << "the water round it";
    EXPECT_GT(OffscreenView::CountInControl(frame, *info->filletAmount, {77, 48, 23}, 40), 60) << "the amount's ink";
    EXPECT_GT(OffscreenView::CountInControl(frame, *info->fishText, {77, 48, 23}, 40), 100) << "the fish's name";
    // Comparing with an empty list, instead of asking whether it is empty, makes a failure print
    // the names of the missing pictures.
    EXPECT_EQ(MissingContent::Pictures(), std::vector<std::string>{});
    EXPECT_EQ(MissingContent::Texts(), std::vector<std::string>{});
}

TEST_F(FishingCatchScreenshot, ALockedSpotsRakesAndTheEggsItSells) {
    ASSERT_TRUE(StepUntil([] { return UIManager::Singleton()->emptyAndNotShowing(); }));
    const auto found = MapObjectsManager::Singleton()->fishingSpotBehaviours.find(
        MapObjectsManager::MAP_ID_FISHING_SPOT_SMALL_3);
    ASSERT_NE(found, MapObjectsManager::Singleton()->fishingSpotBehaviours.end());
    // This is the live spot on the farm, not a copy. Its record is overwritten before the tap, so
    // the window opens on the two items given here whatever the world's configuration asks for.
    FishingSpotBehaviour& spot = *found->second.Get();
    // Two rakes, which the player holds, and forty eggs he is short of.
    spot.info.name_id = "outmap_fishing_spot_small_3";
    spot.info.unlock = UnlockUIBehaviour::Info({MainManager::Item("recipe_rake", 2), MainManager::Item("material_egg", 40)},
                                               2, 0);
    spot.info.unlock.unlocks = {MapObjectsManager::MAP_ID_FISHING};
    testsupport::TapOutmapObject(*spot.baseMapObjectBehaviour);
    UnlockFishingSpotUIBehaviour& unlock = *UnlockFishingSpotUIBehaviour::Current();
    ASSERT_TRUE(StepUntil([&] { return testsupport::AtRest(unlock.baseUI.Get()); }));
    // Only the first two rows are waited for, because the requirement has two items. The third row
    // is checked to be hidden further down.
    ASSERT_TRUE(StepUntil([&] {
        return MainManagerSprites::IsRealSprite(unlock.m_Elements[0]->itemImage->sprite()) &&
               MainManagerSprites::IsRealSprite(unlock.m_Elements[1]->itemImage->sprite());
    })) << "the rake's and the egg's pictures arrived";
    harness->Step(5);
    // The rows follow the order of the requirement's items: the rakes were given first and the
    // eggs second, so swapping the items above would swap these two.
    ItemProgressElementUIBehaviour& rakes = *unlock.m_Elements[0];
    ItemProgressElementUIBehaviour& eggs = *unlock.m_Elements[1];
    EXPECT_FALSE(rakes.rubyApproveBehaviour->button->gameObject().activeSelf()) << "held: nothing to buy";
    EXPECT_TRUE(eggs.rubyApproveBehaviour->button->gameObject().activeSelf());
    EXPECT_FALSE(unlock.m_Elements[2]->gameObject().activeSelf());
    // The ruby price is not pinned to a number, so a change of prices leaves the test valid. It
    // only has to be above zero and agree with the text shown.
    EXPECT_GT(unlock.m_RubyCount, 0);
    EXPECT_EQ(unlock.rubyText->text(), std::to_string(unlock.m_RubyCount));

    const std::vector<std::uint8_t> frame = view->Capture();
    view->Keep(frame, "fishing-spot-unlock.png");
    // The waiting (greyed) unlock button, and the green buy button of the eggs.
    EXPECT_GT(OffscreenView::CountInControl(frame, *unlock.unlockButton, {158, 168, 148}, 20), 2000);
    // Only the eggs' button is looked for in the frame, as the rakes' button is inactive.
    EXPECT_GT(OffscreenView::CountInControl(frame, *eggs.rubyApproveBehaviour->button, {102, 189, 61}, 25), 1000);
    EXPECT_EQ(MissingContent::Pictures(), std::vector<std::string>{});
    EXPECT_EQ(MissingContent::Texts(), std::vector<std::string>{});
}

}  // namespace
