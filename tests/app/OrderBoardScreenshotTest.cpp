// The order board window as the farm opened against the stand-in draws it,
// reopened by a tap on the board while the truck is away with the first
// order: the delivered row, a deliverable one selected with its hero and
// goods, one cooling down with its time and ruby price, and the video order.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "src/farm/objects/BaseMapObjectBehaviour.h"
#include "src/farm/objects/MapTapContext.h"
#include "src/farm/objects/OutmapTapReactions.h"
#include "src/features/orders/OrderBoardBehaviour.h"
#include "src/features/orders/OrderBoardElementUIBehaviour.h"
#include "src/features/orders/OrderBoardUIBehaviour.h"
#include "src/services/MainManagerSprites.h"
#include "src/ui/BaseUIBehaviour.h"
#include "src/ui/ItemCountElementUIBehaviour.h"
#include "src/ui/ItemProgressElementUIBehaviour.h"
#include "src/ui/UIManager.h"
#include "tests/app/AppTestShared.h"
#include "tests/support/OffscreenFarmFixture.h"
#include "tests/support/StandInClient.h"
#include "tests/support/OutmapTap.h"

namespace {

using testsupport::Rgb;

using AppTestShared::kNoon;
using AppTestShared::kUid;

class OrderBoardScreenshot : public testsupport::OffscreenFarmFixture {
protected:
    OrderBoardScreenshot() : OffscreenFarmFixture("order-board-screenshot") {}

    void SetUp() override {
        server.SetTime(kNoon);
        server.SetPlayerItem(kUid, "material_wheat", 12);
        server.SetPlayerItem(kUid, "material_corn", 2);
        server.SetPlayerItem(kUid, "material_egg", 1);
        OffscreenFarmFixture::SetUp();
    }

    void TapTheBoard() {
        BaseMapObjectBehaviour* base = OrderBoardBehaviour::Current()->baseMapObjectBehaviour.Get();
        testsupport::TapOutmapObject(*base);
    }
    bool WindowAtRest() const {
        const BaseUIBehaviour* window = UIManager::Singleton()->orderBoardUI.Get();
        return window != nullptr && window->isActive() && !window->isInTransition();
    }
    bool WindowClosed() const {
        const BaseUIBehaviour* window = UIManager::Singleton()->orderBoardUI.Get();
        return window != nullptr && !window->isActive();
    }
};

TEST_F(OrderBoardScreenshot, TheDeliveredCoolingVideoAndSelectedRowsAreDrawn) {
    ASSERT_NE(OrderBoardBehaviour::Current(), nullptr);
    // The first order goes with the truck, as the player sends it.
    TapTheBoard();
    ASSERT_TRUE(StepUntil([&] { return WindowAtRest(); }));
    OrderBoardUIBehaviour* board = OrderBoardUIBehaviour::Current();
    ASSERT_NE(board, nullptr);
    ASSERT_EQ(board->selectedElement()->orderId(), 0);
    ASSERT_TRUE(board->startButton->Press());
    ASSERT_TRUE(StepUntil([&] { return WindowClosed(); }));
    TapTheBoard();
    ASSERT_TRUE(StepUntil([&] { return WindowAtRest(); }));
    harness->Step(5);
    const std::vector<std::uint8_t> frame = view->Capture();
    view->Keep(frame, "order-board.png");

    const auto& rows = board->ordersUI();
    ASSERT_GE(rows.size(), 4u);
    EXPECT_TRUE(rows[0]->inDeliveryLook->activeSelf());
    EXPECT_TRUE(rows[1]->canBeCompleted());
    EXPECT_EQ(board->selectedElement(), rows[1].Get());
    EXPECT_TRUE(rows[2]->cooldownLook->activeSelf());
    EXPECT_TRUE(rows[3]->isVideo());

    // The selected card, the cooling band, the delivery band, the video card,
    // the second hero's shirt and cap in the portrait.
    const int selected = view->Count(frame, [](Rgb p) { return p.Near({255, 219, 107}, 8); });
    const int cooling = view->Count(frame, [](Rgb p) { return p.Near({140, 153, 173}, 6); });
    const int delivery = view->Count(frame, [](Rgb p) { return p.Near({115, 184, 230}, 6); });
    const int video = view->Count(frame, [](Rgb p) { return p.Near({143, 89, 204}, 6); });
    const int shirt = view->Count(frame, [](Rgb p) { return p.Near({60, 150, 90}, 6); });
    const int cap = view->Count(frame, [](Rgb p) { return p.Near({60, 90, 170}, 6); });
    EXPECT_GT(selected, 10000) << "the second order's card";
    // The bands carry a running time whose digits change their width.
    EXPECT_GT(cooling, 3000);
    EXPECT_GT(delivery, 3000);
    EXPECT_GT(video, 15000) << "the video card and its button";
    EXPECT_GT(shirt, 800) << "the hero's portrait";
    EXPECT_GT(cap, 300);

    // Every item shown has its own icon (no placeholder): the rows' rewards,
    // the selected order's goods.
    std::map<std::string, int> shown;
    for (const ItemCountElementUIBehaviour* cell :
         board->gameObject().GetComponentsInChildren<ItemCountElementUIBehaviour>()) {
        if (!cell->gameObject().activeInHierarchy() || !cell->item() || !cell->itemImage) {
            continue;
        }
        ++shown[cell->item()->name_id];
        EXPECT_TRUE(MainManagerSprites::IsRealSprite(cell->itemImage->sprite())) << cell->item()->name_id;
    }
    // The selected row's rewards with their counts.
    for (const auto& cell : rows[1]->elements()) {
        if (cell->item()) {
            EXPECT_EQ(cell->countText->text(), "x" + std::to_string(cell->item()->amount()))
                << cell->item()->name_id;
            EXPECT_TRUE(cell->countText->gameObject().activeInHierarchy());
        }
    }
    EXPECT_GE(shown["xp"], 3) << "the delivered, the selected and the cooling rows";
    EXPECT_GE(shown["coins"], 3);
    int lines = 0;
    for (const auto& line : board->itemsUI()) {
        if (line->gameObject().activeInHierarchy()) {
            ++lines;
            EXPECT_TRUE(MainManagerSprites::IsRealSprite(line->itemImage->sprite())) << line->item()->name_id;
        }
    }
    EXPECT_EQ(lines, 2) << "two corn and an egg";
    EXPECT_TRUE(MainManagerSprites::IsRealSprite(board->characterImage->sprite()));
}

}  // namespace
