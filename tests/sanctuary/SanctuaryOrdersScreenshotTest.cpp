// The keeper's orders window as the drawn client shows it over the farm
// opened against the stand-in: the world's first order delivered, its card
// turning face up in the middle of the darkened window
// (docs/sanctuary-orders.png).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "src/net/ProfileManager.h"
#include "src/net/WWWRequestManager.h"
#include "src/net/api/WWWManager.h"
#include "src/sanctuary/SanctuaryManager.h"
#include "src/sanctuary/SanctuaryMapObjectManager.h"
#include "src/sanctuary/SanctuaryOrdersElementUIBehaviour.h"
#include "src/sanctuary/SanctuaryOrdersManager.h"
#include "src/sanctuary/SanctuaryOrdersUIBehaviour.h"
#include "src/services/MainManagerSprites.h"
#include "src/ui/ItemCountElementUIBehaviour.h"
#include "src/ui/UIManager.h"
#include "src/ui/hud/BaseEventIconUIBehaviour.h"
#include "src/ui/hud/HudUIBehaviour.h"
#include "tests/support/OffscreenFarmFixture.h"
#include "tests/support/OpenFarm.h"

namespace keeper_screenshot_test {

using testsupport::OffscreenView;

constexpr const char* kPlayer = "100001";

class SanctuaryOrdersScreenshot : public testsupport::OffscreenFarmFixture {
protected:
    SanctuaryOrdersScreenshot() : OffscreenFarmFixture("sanctuary-orders-screenshot") {}

    // True while the client lists no active request. It is also true before a request goes out, so
    // the waits below join it to a sign that the work was done.
    static bool Idle() { return WWWRequestManager::Singleton().listActiveRequests.empty(); }
};

TEST_F(SanctuaryOrdersScreenshot, TheCardTurnsFaceUpMidFlight) {
    ASSERT_TRUE(StepUntil([] { return UIManager::Singleton()->emptyAndNotShowing(); }));
    server.SetPlayerLevel(kPlayer, 10);
    server.SetPlayerItem(kPlayer, "coins", 5000);
    server.SetPlayerItem(kPlayer, "material_wheat", 3);
    server.SetPlayerItem(kPlayer, "material_egg", 2);
    ProfileManager::SetLevel(10);
    ProfileManager::AddItem("material_wheat", 3);
    ProfileManager::AddItem("material_egg", 2);
    SanctuaryManager* sanctuary = engine::GameObject::Create("Sanctuary")->AddComponent<SanctuaryManager>();
    SanctuaryMapObjectManager* island = engine::GameObject::Create("Island")->AddComponent<SanctuaryMapObjectManager>();
    WWWManager::Singleton().Unlock_WildSanctuary(false);
    ASSERT_TRUE(StepUntilAnswered([&] { return server.CountOfRequestsTo("WildSanctuary/unlock") > 0 && Idle(); }));
    sanctuary->GetSanctuaryData();
    ASSERT_TRUE(StepUntilAnswered([&] { return SanctuaryManager::isDataInited && Idle(); }));

    // The HUD button opens nothing until this flag is set, so it comes before the click.
    island->isMapObjectsPlaced = true;
    HudUIBehaviour::Current()->sanctuaryOrdersButton->button->onClick().Emit();
    SanctuaryOrdersUIBehaviour* window = SanctuaryOrdersUIBehaviour::Current();
    ASSERT_NE(window, nullptr);
    ASSERT_TRUE(StepUntilAnswered([&] { return testsupport::AtRest(window->baseUI.Get()); }));
    ASSERT_EQ(window->currentOrderId, 0) << "the world's first order, its goods held";
    // Both pictures must be in before the tap, because the tap starts the flight. Element 2 is the
    // third reward, the card after coins and experience.
    ASSERT_TRUE(StepUntil([&] {
        return MainManagerSprites::IsRealSprite(window->cardBonusElementUnknownImage->sprite()) &&
               MainManagerSprites::IsRealSprite(window->currentOrderElementUI->GetElement(2)->itemImage->sprite());
    })) << "the card back arrived";

    window->deliverButton->onClick().Emit();
    // Step 3 is where the card shows its face in the middle of the window.
    ASSERT_TRUE(StepUntilAnswered([&] { return window->cardStep == 3; }));
    ASSERT_TRUE(StepUntil([&] {
        return MainManagerSprites::IsRealSprite(window->cardBonusElementCardImage->sprite());
    })) << "the giraffe's card arrived";
    // This count is tied to the length of step 3: too few frames and the face has not turned up,
    // too many and the green back counted below is gone.
    harness->Step(12);  // the card half turned

    const std::vector<std::uint8_t> frame = view->Capture();
    view->Keep(frame, "sanctuary-orders.png");
    EXPECT_GT(OffscreenView::CountInControl(frame, *window->cardBonusElementUnknownImage, {84, 156, 92}, 60), 500)
        << "the green card back, fading";
    EXPECT_GT(OffscreenView::CountInControl(frame, *window->bonusPanelBackground, {13, 20, 31}, 40), 20000)
        << "the shade over the window";
    // The picture was taken in mid-delivery. The flag is static and would outlive the test, so the
    // flight and its requests are run to their end first.
    ASSERT_TRUE(StepUntilAnswered([] { return !SanctuaryOrdersManager::isOnDeliverOrder && Idle(); }));
}

}  // namespace keeper_screenshot_test
