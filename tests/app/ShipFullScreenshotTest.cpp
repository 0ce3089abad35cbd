// The docked ship with every order filled, as the farm opened against the
// stand-in draws it: goods on deck (crates, a barrel, sacks) over its hull,
// where the empty ship showed none.
#include <gtest/gtest.h>

#include <vector>

#include "engine/scene/Transform.h"
#include "src/farm/map/MapObjectsManager.h"
#include "src/features/orders/ShipBehaviour.h"
#include "src/features/orders/ShipOrdersBehaviour.h"
#include "src/net/ProfileManager.h"
#include "tests/app/AppTestShared.h"
#include "tests/support/OffscreenFarmFixture.h"

namespace {

using testsupport::Rgb;

using AppTestShared::kNoon;

class ShipFullScreenshot : public testsupport::OffscreenFarmFixture {
protected:
    ShipFullScreenshot() : OffscreenFarmFixture("ship-full-screenshot") {}

    void SetUp() override {
        server.SetTime(kNoon);
        OffscreenFarmFixture::SetUp();
    }
};

TEST_F(ShipFullScreenshot, AFullShipShowsItsGoodsOnDeck) {
    ASSERT_NE(ShipOrdersBehaviour::Current(), nullptr);
    MapObjectsManager::Unlock(MapObjectsManager::MAP_ID_SHIP_ORDERS, false, false);
    ASSERT_TRUE(testsupport::StandInClient::StepUntil(
        *harness,
        [] {
            const ShipBehaviour* ship = ShipBehaviour::Current();
            return ship != nullptr && ship->GetState() == ShipBehaviour::ShipState::Arrived &&
                   ship->picture() != nullptr && ShipOrdersBehaviour::isDataInited();
        },
        6000));
    ShipBehaviour& ship = *ShipBehaviour::Current();
    harness->Step(3);
    const engine::Vector3 at = engine::Transform::Of(*ship.hull)->position();
    view->LookAt(engine::Vector3{at.x, at.y + 1.f, at.z});
    const auto crates = [&](const std::vector<std::uint8_t>& frame) {
        return view->Count(frame, [](Rgb p) { return p.Near({196, 140, 70}, 4); });
    };
    const auto sacks = [&](const std::vector<std::uint8_t>& frame) {
        return view->Count(frame, [](Rgb p) { return p.Near({236, 214, 160}, 4); });
    };
    const std::vector<std::uint8_t> empty = view->Capture();

    // Every order filled from goods both sides hold.
    std::vector<int> slots;
    for (const auto& [slot, order] : *ShipOrdersBehaviour::orders) {
        slots.push_back(slot);
        for (const MainManager::Item& item : order.items) {
            ProfileManager::AddItem(item.name_id, item.amount());
            server.SetPlayerItem("100001", item.name_id, server.PlayerHoldings("100001").Count(item.name_id) + item.amount());
        }
    }
    for (int slot : slots) {
        ShipOrdersBehaviour::CompleterOrder(slot, false);
    }
    harness->Step(5);
    const std::vector<std::uint8_t> frame = view->Capture();
    view->Keep(frame, "ship-full.png");
    // The pier's planks and the chest share the crates' wood: what counts is
    // what the full deck adds to the empty one's frame.
    EXPECT_GT(crates(frame) - crates(empty), 300) << "crates on deck";
    EXPECT_GT(sacks(frame) - sacks(empty), 400) << "sacks at the bow";
    EXPECT_GT(view->Count(frame, [](Rgb p) { return p.Near({150, 60, 40}, 6); }), 800) << "the hull under them";
}

}  // namespace
