// The ship orders' pier and its ship as the farm opened against the stand-in
// draws them: the pier on its piles and the ship in at its end with its
// picture, clear of every other object of the farm.
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/SceneManager.h"
#include "engine/scene/SpriteRenderer.h"
#include "engine/scene/Transform.h"
#include "src/farm/map/MapObjectsManager.h"
#include "src/farm/objects/BaseMapObjectBehaviour.h"
#include "src/features/orders/ShipBehaviour.h"
#include "src/features/orders/ShipOrdersBehaviour.h"
#include "tests/app/AppTestShared.h"
#include "tests/support/OffscreenFarmFixture.h"

namespace {

using testsupport::Rgb;

using AppTestShared::kNoon;

// The farm opens with the server's time at kNoon; the test then unlocks the pier by a direct call,
// waits for the ship, and judges one captured frame by colour counts and the live scene by picture
// bounds.
class ShipFarmScreenshot : public testsupport::OffscreenFarmFixture {
protected:
    ShipFarmScreenshot() : OffscreenFarmFixture("ship-farm-screenshot") {}

    void SetUp() override {
        server.SetTime(kNoon);
        OffscreenFarmFixture::SetUp();
    }
};

TEST_F(ShipFarmScreenshot, ThePierAndTheShipInAtItStandOnTheFarm) {
    ShipOrdersBehaviour* pier = ShipOrdersBehaviour::Current();
    ASSERT_NE(pier, nullptr);
    MapObjectsManager::Unlock(MapObjectsManager::MAP_ID_SHIP_ORDERS, false, false);
    // Current() may be null while stepping, so the condition tests it first. Waiting for the
    // picture as well as the Arrived state keeps the capture from coming too early, and the assert
    // guards the dereference of Current() below.
    ASSERT_TRUE(testsupport::StandInClient::StepUntil(
        *harness,
        [] {
            const ShipBehaviour* ship = ShipBehaviour::Current();
            return ship != nullptr && ship->GetState() == ShipBehaviour::ShipState::Arrived && ship->picture() != nullptr;
        },
        6000));
    harness->Step(5);
    ShipBehaviour& ship = *ShipBehaviour::Current();
    const engine::Vector3 pierAt = engine::Transform::Of(pier->baseMapObjectBehaviour->gameObject())->position();
    const engine::Vector3 shipAt = engine::Transform::Of(ship.gameObject())->position();
    // The view centres midway between the two, one unit higher: a pier at x 10 and a ship at x 14
    // give 12.
    view->LookAt(engine::Vector3{(pierAt.x + shipAt.x) / 2, (pierAt.y + shipAt.y) / 2 + 1.f, pierAt.z});
    const std::vector<std::uint8_t> frame = view->Capture();
    view->Keep(frame, "ship-on-farm.png");

    // Counted over the whole frame: these show that enough of each colour is drawn, not where.
    const int planks = view->Count(frame, [](Rgb p) { return p.Near({170, 120, 70}, 6); });
    const int hull = view->Count(frame, [](Rgb p) { return p.Near({150, 60, 40}, 6); });
    const int sail = view->Count(frame, [](Rgb p) { return p.Near({245, 245, 235}, 4); });
    EXPECT_GT(planks, 800) << "the pier's deck";
    EXPECT_GT(hull, 800) << "the ship's hull";
    EXPECT_GT(sail, 400) << "its sail";

    // Seen whole: no other map object's picture covers any part of the pier's.
    const auto overlap = [](const engine::Bounds& a, const engine::Bounds& b) {
        // Strict on both axes, so pictures that only touch pass: x ranges 0..2 and 2..4 do not
        // overlap. Depth is ignored.
        return a.min().x < b.max().x && b.min().x < a.max().x && a.min().y < b.max().y && b.min().y < a.max().y;
    };
    const BaseMapObjectBehaviour* ours = pier->baseMapObjectBehaviour.Get();
    // This goes by the scene's bounds, not the captured pixels, so objects outside the view are
    // checked too.
    for (BaseMapObjectBehaviour* base : engine::SceneManager::FindObjectsOfType<BaseMapObjectBehaviour>()) {
        engine::SpriteRenderer* picture = base->spriteRenderer.Get();
        // The pier would overlap itself, and an object that draws nothing cannot cover it.
        if (base == ours || picture == nullptr || !picture->gameObject().activeInHierarchy() ||
            picture->sprite() == nullptr) {
            continue;
        }
        EXPECT_FALSE(overlap(picture->bounds(), ours->spriteRenderer->bounds())) << base->name_id() << " covers the pier";
    }
}

}  // namespace
