// The order cards of the order board and of the airship, as the windows the
// farm opens by a tap draw them: an available card shows its rewards on the
// card itself, with no empty box where the other states show their band.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransform.h"
#include "src/farm/objects/BaseMapObjectBehaviour.h"
#include "src/features/orders/DirigibleBehaviour.h"
#include "src/features/orders/DirigibleOrdersElementUIBehaviour.h"
#include "src/features/orders/DirigibleOrdersUIBehaviour.h"
#include "src/features/orders/OrderBoardBehaviour.h"
#include "src/features/orders/OrderBoardElementUIBehaviour.h"
#include "src/features/orders/OrderBoardUIBehaviour.h"
#include "src/ui/BaseUIBehaviour.h"
#include "src/ui/UIManager.h"
#include "tests/support/OffscreenFarmFixture.h"
#include "tests/support/OutmapTap.h"

namespace {

using testsupport::OffscreenView;
using testsupport::Rgb;

// 1798675200 is 20818 whole days of 86400 seconds and 43200 adds twelve hours, so read as Unix
// seconds this is noon UTC.
constexpr long long kCardsNoon = 1798675200 + 43200;

// Pixels bright on every channel: a white or near-white box.
int BlankPixels(const std::vector<std::uint8_t>& frame, engine::GameObject& part) {
    // The box is measured upwards from the bottom edge while frame rows count down from the top,
    // hence the flip below: in a frame 600 rows high, a box at y 100 with height 50 covers rows
    // 450 to 499.
    const engine::Rect box = engine::RectMask2D::WorldRectOf(*engine::RectTransform::Of(part));
    int count = 0;
    const int top = OffscreenView::kHeight - static_cast<int>(box.y + box.height);
    const int bottom = OffscreenView::kHeight - static_cast<int>(box.y);
    // Both loops are clamped to the frame, so a part reaching past the edge never reads outside
    // the capture, and one wholly outside counts 0.
    for (int y = std::max(top, 0); y < std::min(bottom, OffscreenView::kHeight); ++y) {
        for (int x = std::max(static_cast<int>(box.x), 0);
             x < std::min(static_cast<int>(box.x + box.width), OffscreenView::kWidth); ++x) {
            const Rgb c = OffscreenView::At(frame, x, y);
            // Blue has the lower bar, so a cream tint such as (236, 236, 216) still counts as
            // blank.
            count += c.r >= 236 && c.g >= 236 && c.b >= 216 ? 1 : 0;
        }
    }
    return count;
}

int Area(engine::GameObject& part) {
    const engine::Rect box = engine::RectMask2D::WorldRectOf(*engine::RectTransform::Of(part));
    return static_cast<int>(box.width * box.height);
}

class OrderCardsScreenshot : public testsupport::OffscreenFarmFixture {
protected:
    OrderCardsScreenshot() : OffscreenFarmFixture("order-cards-screenshot") {}

    void SetUp() override {
        // The clock and goods are set before the base set-up runs, so whatever it loads from the
        // server already sees them.
        server.SetTime(kCardsNoon);
        server.SetPlayerItem("100001", "material_wheat", 12);
        server.SetPlayerItem("100001", "material_corn", 2);
        server.SetPlayerItem("100001", "material_egg", 2);
        OffscreenFarmFixture::SetUp();
    }
    // A window reference may still be empty while polled; one in transition is refused so that the
    // capture doesn't catch it mid-move.
    static bool AtRest(const engine::Ref<BaseUIBehaviour>& window) {
        return window && window->isActive() && !window->isInTransition();
    }
};

TEST_F(OrderCardsScreenshot, AvailableCardsDrawNoBlankBox) {
    UIManager* ui = UIManager::Singleton();
    ASSERT_NE(OrderBoardBehaviour::Current(), nullptr);
    testsupport::TapOutmapObject(*OrderBoardBehaviour::Current()->baseMapObjectBehaviour);
    ASSERT_TRUE(StepUntil([&] { return AtRest(ui->orderBoardUI); }));
    harness->Step(5);
    const std::vector<std::uint8_t> board = view->Capture();
    view->Keep(board, "order-cards-board.png");
    // Counts the cards really checked: if the loop skipped every row, no expectation in it would
    // run and the test would pass on nothing.
    int available = 0;
    for (const auto& row : OrderBoardUIBehaviour::Current()->ordersUI()) {
        if (!row->gameObject().activeInHierarchy() || row->isVideo() || !row->availableLook->activeInHierarchy()) {
            continue;
        }
        ++available;
        SCOPED_TRACE("order board slot " + std::to_string(row->orderId()));
        // At most just under a twentieth may be blank: a card of 12000 pixels fails from 600 on.
        // The division is whole, so an area below 20 gives a limit of 0 and fails even with no
        // blank pixel.
        EXPECT_LT(BlankPixels(board, *row->availableLook), Area(*row->availableLook) / 20);
    }
    EXPECT_GE(available, 1);
    ui->orderBoardUI->Hide();
    // The board must be gone before the airship is tapped, or it could still be in the second
    // capture.
    ASSERT_TRUE(StepUntil([&] { return !ui->orderBoardUI->isActive(); }));

    ASSERT_NE(DirigibleBehaviour::Current(), nullptr);
    testsupport::TapOutmapObject(*DirigibleBehaviour::Current()->baseMapObjectBehaviour);
    ASSERT_TRUE(StepUntil([&] { return AtRest(ui->dirigibleOrdersUI); }));
    harness->Step(5);
    const std::vector<std::uint8_t> airship = view->Capture();
    view->Keep(airship, "order-cards-airship.png");
    // Started afresh, so the board's cards can't satisfy the airship's own minimum.
    available = 0;
    for (const auto& row : DirigibleOrdersUIBehaviour::Current()->ordersUI()) {
        if (!row->gameObject().activeInHierarchy() || !row->availablePart->activeInHierarchy()) {
            continue;
        }
        ++available;
        SCOPED_TRACE("airship slot " + std::to_string(row->orderId()));
        EXPECT_LT(BlankPixels(airship, *row->availablePart), Area(*row->availablePart) / 20);
    }
    EXPECT_GE(available, 1);
}

}  // namespace
