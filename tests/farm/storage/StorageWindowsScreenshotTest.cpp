// The shop and the inventory window as the farm opened against the stand-in
// draws them off-screen: the crops tab with a card locked by level and one at
// its limit drawn faint, and the inventory waiting on its loading panel.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransform.h"
#include "src/farm/map/MapObjectsManager.h"
#include "src/farm/storage/InventoryUIBehaviour.h"
#include "src/farm/storage/ShopElementUIBehaviour.h"
#include "src/farm/storage/ShopUIBehaviour.h"
#include "src/farm/storage/StoreManager.h"
#include "src/ui/ScrollRectUIBehaviour.h"
#include "src/ui/UIManager.h"
#include "tests/support/OffscreenFarmFixture.h"
#include "tests/support/StandInClient.h"

namespace {

using testsupport::Rgb;

// The reference colour that DistanceFromPaper measures against; a picture drawn faint over the
// card moves towards it.
constexpr Rgb kPaper{237, 214, 168};

// Adds two things to the off-screen farm: a wait for a window to finish opening, and a number for
// how strongly a picture stands out from the card behind it.
class StorageWindowsScreenshot : public testsupport::OffscreenFarmFixture {
protected:
    StorageWindowsScreenshot() : OffscreenFarmFixture("storage-windows-screenshot") {}

    // Steps frames until the window is active and its opening transition is over, giving up after
    // 3000. Both conditions matter, because a window in transition is already active but not yet
    // drawn in its final place and strength. Callers assert the result before they capture.
    bool Shown(BaseUIBehaviour& window) {
        return testsupport::StandInClient::StepUntil(
            *harness, [&] { return window.isActive() && !window.isInTransition(); }, 3000);
    }

    // How far the pixels inside the rectangle are from the card's paper, on average.
    static double DistanceFromPaper(const std::vector<std::uint8_t>& frame, const engine::RectTransform& rect) {
        // The box is in world coordinates with y upwards; the loops below walk it pixel by pixel.
        const engine::Rect box = engine::RectMask2D::WorldRectOf(rect);
        double sum = 0.0;
        int n = 0;
        // Two pixels are left out on each side so that the blended edge does not count. A box from
        // x = 10 with a width of 100 is read from 12 to 107; one four pixels wide or less gives no
        // pixel at all.
        for (int y = static_cast<int>(box.y) + 2; y < static_cast<int>(box.y + box.height) - 2; ++y) {
            for (int x = static_cast<int>(box.x) + 2; x < static_cast<int>(box.x + box.width) - 2; ++x) {
                const int row = kHeight - 1 - y;
                // Pixels off the screen are skipped and not clamped, so a card scrolled partly out
                // of view is averaged over its visible part alone.
                if (x < 0 || x >= kWidth || row < 0 || row >= kHeight) {
                    continue;
                }
                const Rgb p = testsupport::OffscreenView::At(frame, x, row);
                // The three channel differences are added, so the result runs from 0 for bare
                // paper up to at most 765. A pixel of 207, 204, 158 adds 30 + 10 + 10 = 50.
                sum += std::abs(p.r - kPaper.r) + std::abs(p.g - kPaper.g) + std::abs(p.b - kPaper.b);
                ++n;
            }
        }
        // With no pixel counted the result is 0, the same as for bare paper; the test guards its
        // scale by requiring a clear distance for the open card.
        return n > 0 ? sum / n : 0.0;
    }
};

// Faintness is judged by comparison: the wheat card, open to buy, sets the scale, and the field
// and pumpkin cards are measured against it in the same frame. The cards' own state is checked
// too, so a faint picture is tied to the reason for it.
TEST_F(StorageWindowsScreenshot, TheCropsTabDrawsLockedAndFullCardsFaint) {
    ShopUIBehaviour* shop = ShopUIBehaviour::Registered();
    ASSERT_NE(shop, nullptr);
    BaseUIBehaviour* window = shop->gameObject().GetComponent<BaseUIBehaviour>();
    ASSERT_NE(window, nullptr);
    // The UI manager opens windows by the name of their object, which is why the base behaviour is
    // fetched from the shop's object first.
    UIManager::Singleton()->Show(window->gameObject().name());
    ASSERT_TRUE(Shown(*window));
    ASSERT_EQ(shop->selectedTab(), ShopUIBehaviour::SelectedTab::Plants);
    // A few more frames let the cards settle into their final look before the capture.
    harness->Step(3);
    const std::vector<std::uint8_t> frame = view->Capture();
    view->Keep(frame, "shop-crops.png");

    // The cards are looked up by name id and not by position, so the order of the shop's list does
    // not matter. One that is not found stays null and fails the asserts below.
    ShopElementUIBehaviour* field = nullptr;
    ShopElementUIBehaviour* pumpkin = nullptr;
    ShopElementUIBehaviour* wheat = nullptr;
    for (ShopElementUIBehaviour* card : shop->gameObject().GetComponentsInChildren<ShopElementUIBehaviour>()) {
        if (card->full_name_id() == "field") field = card;
        if (card->full_name_id() == "agro_pumpkin") pumpkin = card;
        if (card->full_name_id() == "agro_wheat") wheat = card;
    }
    ASSERT_NE(field, nullptr);
    ASSERT_NE(pumpkin, nullptr);
    ASSERT_NE(wheat, nullptr);
    EXPECT_TRUE(field->atLimit()) << "every plot the land allows is laid";
    EXPECT_TRUE(pumpkin->locked());
    const auto picture = [](ShopElementUIBehaviour* card) {
        return engine::RectTransform::Of(card->itemImage->gameObject());
    };
    // If the open picture measures 100, the other two must stay below 70. The minimum of 40 for
    // the open one keeps the comparison from passing on a picture that was hardly drawn at all.
    const double open = DistanceFromPaper(frame, *picture(wheat));
    const double full = DistanceFromPaper(frame, *picture(field));
    const double locked = DistanceFromPaper(frame, *picture(pumpkin));
    EXPECT_GT(open, 40.0) << "the open card's picture stands out from its paper";
    EXPECT_LT(full, open * 0.7) << "the full card's picture is faint";
    EXPECT_LT(locked, open * 0.7) << "the locked card's picture is faint";
    // The board's parchment fills the left of the screen; the farm shows on the right.
    const int parchment = view->Count(frame, [](Rgb p) { return p.Near({250, 235, 199}, 8); });
    EXPECT_GT(parchment, 20000);
}

// Holds back the answer to a removal, so the inventory opens while the request is still pending
// and has to show its waiting state.
TEST_F(StorageWindowsScreenshot, TheInventoryWaitingForARemovalShowsItsLoadingPanel) {
    // Must be scripted before the sale, which sets the removal going. Two minutes is far longer
    // than the test waits, so the answer cannot arrive before the capture.
    server.Script("Map/remove", testserver::Behaviour{.delayMs = 120000});
    const auto flowerbeds = MapObjectsManager::Singleton()->GetMapObjects("decoration_flowerbed");
    ASSERT_FALSE(flowerbeds.empty());
    StoreManager::Sell(flowerbeds.front(), std::nullopt, true, false);
    InventoryUIBehaviour* inventory = InventoryUIBehaviour::Registered();
    ASSERT_NE(inventory, nullptr);
    BaseUIBehaviour* window = inventory->gameObject().GetComponent<BaseUIBehaviour>();
    InventoryUIBehaviour::Show();
    ASSERT_TRUE(Shown(*window));
    harness->Step(3);
    const std::vector<std::uint8_t> frame = view->Capture();
    view->Keep(frame, "inventory-loading.png");
    ASSERT_TRUE(inventory->isLoadingPanelShown());
    // The spinner's blue inside the loading panel, and no rows.
    const engine::Rect panel = engine::RectMask2D::WorldRectOf(*engine::RectTransform::Of(*inventory->loadingPanel));
    int blue = 0;
    // The whole panel is scanned, without the inset used for the cards, because matching pixels
    // are counted here and an edge cannot spoil an average.
    for (int y = static_cast<int>(panel.y); y < static_cast<int>(panel.y + panel.height); ++y) {
        for (int x = static_cast<int>(panel.x); x < static_cast<int>(panel.x + panel.width); ++x) {
            const int row = kHeight - 1 - y;
            // The bounds are tested first; the short circuit keeps At from being called for a
            // pixel outside the frame.
            if (x >= 0 && x < kWidth && row >= 0 && row < kHeight &&
                testsupport::OffscreenView::At(frame, x, row).Near({92, 158, 219}, 10)) {
                ++blue;
            }
        }
    }
    // Requiring thousands of matching pixels means the spinner was really drawn, which the panel's
    // flag alone would not show.
    EXPECT_GT(blue, 2000);
    // Asks about the hierarchy, so the list counts as hidden whether it was switched off itself or
    // through a parent.
    EXPECT_FALSE(inventory->mainScrollRect->gameObject().activeInHierarchy());
}

}  // namespace
