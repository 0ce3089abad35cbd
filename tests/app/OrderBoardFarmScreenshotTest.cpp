// The order board and its truck as the farm opened against the stand-in
// draws them: the board with a paper per order (marked where the goods are
// held, torn-off while an order cools down) and the truck at rest beside it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/SceneManager.h"
#include "engine/scene/SpriteRenderer.h"
#include "engine/scene/Transform.h"
#include "src/farm/objects/BaseMapObjectBehaviour.h"
#include "src/features/orders/OrderBoardBehaviour.h"
#include "src/features/orders/TruckBehaviour.h"
#include "tests/app/AppTestShared.h"
#include "tests/support/OffscreenFarmFixture.h"

namespace {

using testsupport::Rgb;

using AppTestShared::kNoon;

class OrderBoardFarmScreenshot : public testsupport::OffscreenFarmFixture {
protected:
    OrderBoardFarmScreenshot() : OffscreenFarmFixture("order-board-farm-screenshot") {}

    void SetUp() override {
        server.SetTime(kNoon);
        // The first order's wheat is held: its paper is marked.
        server.SetPlayerItem("100001", "material_wheat", 5);
        OffscreenFarmFixture::SetUp();
    }
};

TEST_F(OrderBoardFarmScreenshot, TheBoardWithItsPapersAndTheTruckStandOnTheFarm) {
    OrderBoardBehaviour* board = OrderBoardBehaviour::Current();
    TruckBehaviour* truck = TruckBehaviour::Current();
    ASSERT_NE(board, nullptr);
    ASSERT_NE(truck, nullptr);
    harness->Step(5);
    const engine::Vector3 boardAt = engine::Transform::Of(board->baseMapObjectBehaviour->gameObject())->position();
    const engine::Vector3 truckAt = engine::Transform::Of(truck->baseMapObjectBehaviour->gameObject())->position();
    view->LookAt(engine::Vector3{(boardAt.x + truckAt.x) / 2, (boardAt.y + truckAt.y) / 2 + 1.f, boardAt.z});
    const std::vector<std::uint8_t> frame = view->Capture();
    view->Keep(frame, "order-board-farm.png");

    EXPECT_EQ(board->PaperSpriteName(0), "outmap_orders_board_paper_marked");
    EXPECT_EQ(board->PaperSpriteName(2), "outmap_orders_board_paper_torn");
    const int boardWood = view->Count(frame, [](Rgb p) { return p.Near({190, 140, 85}, 6); });
    const int paper = view->Count(frame, [](Rgb p) { return p.Near({250, 246, 230}, 6); });
    const int mark = view->Count(frame, [](Rgb p) { return p.Near({60, 190, 70}, 6); });
    const int torn = view->Count(frame, [](Rgb p) { return p.Near({205, 196, 170}, 6); });
    const int truckBody = view->Count(frame, [](Rgb p) { return p.Near({60, 120, 200}, 6); });
    const int cab = view->Count(frame, [](Rgb p) { return p.Near({230, 70, 50}, 6); });
    EXPECT_GT(boardWood, 2000) << "the board";
    EXPECT_GT(paper, 200) << "two whole papers";
    EXPECT_GT(mark, 10) << "the held order's mark";
    EXPECT_GT(torn, 40) << "the cooling order's torn-off paper";
    EXPECT_GT(truckBody, 1500) << "the truck";
    EXPECT_GT(cab, 400);
    EXPECT_FALSE(truck->hasGold()) << "no reward waits";

    // Seen whole: no other map object's picture covers any part of the
    // truck's, nor of the board's.
    const auto overlap = [](const engine::Bounds& a, const engine::Bounds& b) {
        return a.min().x < b.max().x && b.min().x < a.max().x && a.min().y < b.max().y && b.min().y < a.max().y;
    };
    for (BaseMapObjectBehaviour* base : engine::SceneManager::FindObjectsOfType<BaseMapObjectBehaviour>()) {
        engine::SpriteRenderer* picture = base->spriteRenderer.Get();
        if (picture == nullptr || !picture->gameObject().activeInHierarchy() || picture->sprite() == nullptr) {
            continue;
        }
        for (BaseMapObjectBehaviour* ours : {truck->baseMapObjectBehaviour.Get(), board->baseMapObjectBehaviour.Get()}) {
            if (base == ours) {
                continue;
            }
            EXPECT_FALSE(overlap(picture->bounds(), ours->spriteRenderer->bounds()))
                << base->name_id() << " covers part of " << ours->name_id();
        }
    }
}

}  // namespace
