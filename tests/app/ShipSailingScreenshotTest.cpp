// The ship mid-sail as the farm opened against the stand-in draws it: out on
// the water between its moorings at the pier and the away place, its picture
// sailing with it.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/scene/Animator.h"
#include "engine/scene/Transform.h"
#include "src/farm/map/MapObjectsManager.h"
#include "src/features/orders/ShipBehaviour.h"
#include "src/features/orders/ShipOrdersBehaviour.h"
#include "tests/app/AppTestShared.h"
#include "tests/support/OffscreenFarmFixture.h"

namespace {

using testsupport::Rgb;

using AppTestShared::kNoon;

// Opens the farm at a fixed noon, waits until the ship lies at the pier, then sends it off and
// stops the clock partway through the leave. The ship's position is first checked as a share of
// the route from mooring to away place, and only then is a frame captured and its hull and sail
// colours counted. The order matters, because the camera is aimed from the position measured
// mid-sail.
class ShipSailingScreenshot : public testsupport::OffscreenFarmFixture {
protected:
    ShipSailingScreenshot() : OffscreenFarmFixture("ship-sailing-screenshot") {}

    void SetUp() override {
        // Set before the base set-up, so everything that runs there already sees noon.
        server.SetTime(kNoon);
        OffscreenFarmFixture::SetUp();
    }
};

TEST_F(ShipSailingScreenshot, TheLeavingShipIsDrawnOutOnTheWater) {
    ASSERT_NE(ShipOrdersBehaviour::Current(), nullptr);
    MapObjectsManager::Unlock(MapObjectsManager::MAP_ID_SHIP_ORDERS, false, false);
    ASSERT_TRUE(testsupport::StandInClient::StepUntil(
        *harness,
        [] {
            const ShipBehaviour* ship = ShipBehaviour::Current();
            return ship != nullptr && ship->GetState() == ShipBehaviour::ShipState::Arrived && ship->picture() != nullptr;
        },
        6000));
    ShipBehaviour& ship = *ShipBehaviour::Current();
    ASSERT_NE(ship.hull.Get(), nullptr);
    const engine::Transform* parent = engine::Transform::Of(ship.gameObject())->parent();
    // Both places are stored relative to the ship's parent, so they are converted to world space
    // to be comparable with position() below.
    const engine::Vector3 docked = parent->TransformPoint(ship.defaultPosition);
    const engine::Vector3 away = parent->TransformPoint(ship.awayPosition);

    ship.ShipAnimate(false, false);
    const int stateI = engine::Animator::StringToHash("stateI");
    // Waiting for the animator to take the leaving state makes the clip time below count from the
    // leave itself, not from the request.
    ASSERT_TRUE(testsupport::StandInClient::StepUntil(
        *harness, [&] { return ship.shipAnimator->GetInteger(stateI) == ShipBehaviour::STATE_LEAVING; }, 600));
    // Most of the way along the leave: clear of the pier, not yet away.
    harness->StepSeconds(ShipBehaviour::SAIL_CLIP_SECONDS * 0.7);
    ASSERT_TRUE(ShipBehaviour::isOnTransition());
    const engine::Vector3 at = engine::Transform::Of(*ship.hull)->position();
    const float way = std::hypot(away.x - docked.x, away.y - docked.y);
    // Distance from the mooring over the whole distance: moored at (0, 0), away at (10, 0) and now
    // at (5, 0) gives 0.5, inside the bounds.
    const float gone = std::hypot(at.x - docked.x, at.y - docked.y) / way;
    EXPECT_GT(gone, 0.3f);
    EXPECT_LT(gone, 0.8f);

    view->LookAt(engine::Vector3{at.x, at.y + 1.f, docked.z});
    const std::vector<std::uint8_t> frame = view->Capture();
    view->Keep(frame, "ship-sailing.png");
    const int hull = view->Count(frame, [](Rgb p) { return p.Near({150, 60, 40}, 6); });
    const int sail = view->Count(frame, [](Rgb p) { return p.Near({245, 245, 235}, 4); });
    EXPECT_GT(hull, 800) << "the ship's hull";
    EXPECT_GT(sail, 400) << "its sail";
}

}  // namespace
