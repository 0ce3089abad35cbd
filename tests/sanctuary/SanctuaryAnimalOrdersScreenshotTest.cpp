// The animal orders window as the drawn client shows it over the farm opened
// against the stand-in: the zebra's portrait and name, the wheat it asks
// for, two of three held, and its four rewards of which three are shown,
// pinecones first (docs/sanctuary-animal-orders.png).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "src/net/ProfileManager.h"
#include "src/net/WWWRequestManager.h"
#include "src/sanctuary/SanctuaryAnimalOrdersElementUIBehaviour.h"
#include "src/sanctuary/SanctuaryAnimalOrdersManager.h"
#include "src/sanctuary/SanctuaryAnimalOrdersUIBehaviour.h"
#include "src/sanctuary/SanctuaryManager.h"
#include "src/services/LocalizationManager.h"
#include "src/services/MainManagerSprites.h"
#include "src/services/MissingContent.h"
#include "src/ui/ItemCountElementUIBehaviour.h"
#include "src/ui/UIManager.h"
#include "tests/support/OffscreenFarmFixture.h"
#include "tests/support/OpenFarm.h"

// Named apart: the folder's tests compile in batches.
namespace animal_orders_screenshot {

using testsupport::OffscreenView;

// Adds only a name for the fixture. The opened farm, the test server and the view come from the
// base class.
class AnimalOrdersScreenshot : public testsupport::OffscreenFarmFixture {
protected:
    AnimalOrdersScreenshot() : OffscreenFarmFixture("sanctuary-animal-orders-screenshot") {}
};

TEST_F(AnimalOrdersScreenshot, TheZebrasOrder) {
    // The farm may still be showing windows of its own after opening. They have to be gone before
    // the orders window is opened and captured.
    ASSERT_TRUE(StepUntil([] { return UIManager::Singleton()->emptyAndNotShowing(); }));
    // Level and wheat are set on the server and in the client's profile alike, so that the two
    // agree. The taken zebra is set on the server alone, before the sanctuary's data is requested.
    server.SetPlayerLevel("100001", 10);
    ProfileManager::SetLevel(10);
    server.SetPlayerSanctuaryAnimalTaken("100001", "zebra");
    server.SetPlayerItem("100001", "material_wheat", 2);
    // AddItem takes a difference, not a total: a profile holding 5 gets 2 - 5 = -3 and ends at 2.
    ProfileManager::AddItem("material_wheat", 2 - ProfileManager::ItemCount("material_wheat"));
    engine::GameObject::Create("Sanctuary")->AddComponent<SanctuaryManager>();
    SanctuaryManager::InitializeAfterUnlockLevel();
    // Waits for the data and also for the request list to empty, so no answer is still on its way
    // when the window opens.
    ASSERT_TRUE(StepUntilAnswered([] {
        return SanctuaryManager::isDataInited && WWWRequestManager::Singleton().listActiveRequests.empty();
    }));

    SanctuaryAnimalOrdersUIBehaviour::Show("zebra", false);
    SanctuaryAnimalOrdersUIBehaviour* window = SanctuaryAnimalOrdersUIBehaviour::Current();
    ASSERT_NE(window, nullptr);
    ASSERT_TRUE(StepUntil([&] { return testsupport::AtRest(window->baseUI.Get()); }));
    SanctuaryAnimalOrdersElementUIBehaviour& element = *window->currentOrderElementUI;
    // Pictures arrive some frames after the window does, and a capture taken too early would lack
    // them. Only the portrait and the first reward are waited for.
    ASSERT_TRUE(StepUntil([&] {
        return MainManagerSprites::IsRealSprite(element.animalImage->sprite()) &&
               MainManagerSprites::IsRealSprite(element.GetElement(0)->itemImage->sprite());
    })) << "the portrait and the rewards' pictures arrived: portrait "
        << MainManagerSprites::IsRealSprite(element.animalImage->sprite()) << ", missing "
        << testing::PrintToString(MissingContent::Pictures());
    harness->Step(5);
    EXPECT_EQ(element.animalNameText->text(), LocalizationManager::GetTextByNameId("wildanimal_zebra"));
    EXPECT_EQ(element.GetElement(0)->item()->name_id, "pinecone");
    EXPECT_EQ(element.GetElement(1)->item()->name_id, "coins");

    const std::vector<std::uint8_t> frame = view->Capture();
    view->Keep(frame, "sanctuary-animal-orders.png");
    // Counts pixels near the given colour inside the portrait's area. Thresholds are used instead
    // of exact counts, so small drawing differences don't fail the test.
    EXPECT_GT(OffscreenView::CountInControl(frame, *element.animalImage, {250, 248, 244}, 12), 2000)
        << "the zebra's white head";
    EXPECT_GT(OffscreenView::CountInControl(frame, *element.animalImage, {40, 36, 34}, 20), 300) << "its stripes";
    // Comparing with an empty list, instead of asking for emptiness, makes a failure print the
    // names of what is missing. It also covers pictures that weren't waited for above.
    EXPECT_EQ(MissingContent::Pictures(), std::vector<std::string>{});
    EXPECT_EQ(MissingContent::Texts(), std::vector<std::string>{});
}

}  // namespace animal_orders_screenshot
