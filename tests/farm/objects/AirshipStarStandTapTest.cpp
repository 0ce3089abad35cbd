// The airship's star stand on the farm the client builds against the
// stand-in's default world, tapped with a finger where it shows on the
// screen: its own window (the flags the player holds) opens, and the
// airship's orders stay shut.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/Input.h"
#include "src/farm/map/CameraManager.h"
#include "src/farm/map/MapObjectBehaviour.h"
#include "src/farm/map/MapObjectsManager.h"
#include "src/farm/objects/BaseMapObjectBehaviour.h"
#include "src/ui/BaseUIBehaviour.h"
#include "src/ui/UIManager.h"
#include "tests/farm/objects/FarmTouches.h"
#include "tests/support/OpenFarmFixture.h"

namespace {

constexpr int kStandFinger = 6;

class AirshipStarStandTap : public testsupport::OpenFarmFixture {
public:
    AirshipStarStandTap() : OpenFarmFixture("airship-star-stand-tap") {}

    void SetUp() override {
        OpenTheFarmOnTheStandIn();
        if (HasFatalFailure()) {
            return;
        }
        camera = CameraManager::Singleton();
        ui = UIManager::Singleton();
        ASSERT_NE(camera, nullptr);
        ASSERT_NE(ui, nullptr);
        harness->StepSeconds(1.0);
    }

    static MapObjectBehaviour* Placed(MapObjectsManager::MapId id) {
        const MapObjectsManager* objects = MapObjectsManager::Singleton();
        return objects != nullptr ? objects->GetMapObjectBehaviour(id) : nullptr;
    }

    // A finger down and up on the object where a touch finds it first.
    void TapWithAFinger(MapObjectBehaviour& object) {
        farmtouches::LookAt(*camera, *harness, object);
        const engine::Vector2 screen = farmtouches::ScreenOf(*camera, object);
        ASSERT_FALSE(HasFailure());
        engine::Input::FeedTouchDown(kStandFinger, screen);
        harness->Step();
        engine::Input::FeedTouchUp(kStandFinger, screen);
        harness->Step(3);
    }

    static bool Shown(const engine::Ref<BaseUIBehaviour>& window) { return window && window->isActive(); }

    CameraManager* camera = nullptr;
    UIManager* ui = nullptr;
};

TEST_F(AirshipStarStandTap, TheStandOpensTheFlagsWindowAndNotTheAirshipsOrders) {
    MapObjectBehaviour* stand = Placed(MapObjectsManager::MAP_ID_DIRIGIBLE_STARS);
    ASSERT_NE(stand, nullptr) << "the star stand stands beside the airship";
    ASSERT_TRUE(stand->baseMapObjectBehaviour);
    ASSERT_EQ(stand->baseMapObjectBehaviour->name_id(), "outmap_dirigible_stars");
    ASSERT_TRUE(ui->dirigibleStarCountUI) << "the flags window is registered";

    ASSERT_NO_FATAL_FAILURE(TapWithAFinger(*stand));
    ASSERT_TRUE(StepUntil([this] { return Shown(ui->dirigibleStarCountUI); })) << "the flags window opens";
    EXPECT_EQ(ui->currentShowingBaseUIName(), ui->dirigibleStarCountUI->gameObject().name());
    harness->StepSeconds(1.0);
    EXPECT_FALSE(Shown(ui->dirigibleOrdersUI)) << "the airship's orders stay shut";
}

}  // namespace
