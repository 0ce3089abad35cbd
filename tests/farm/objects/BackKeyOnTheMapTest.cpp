// The back key over the farm the client builds, opened against the stand-in's
// default world: with the radial menu or the tool panel open, a press closes
// that first (a moved object goes back where it stood); only the next press,
// with nothing open, offers to leave the farm.
#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "src/core/MainManager.h"
#include "src/farm/map/CameraManager.h"
#include "src/farm/map/MapObjectsManager.h"
#include "src/core/TimeManager.h"
#include "engine/scene/Transform.h"
#include "src/outmap/fishing/FishingSpotBehaviour.h"
#include "src/farm/objects/RadialUIBehaviour.h"
#include "src/farm/objects/SpeedUpUIBehaviour.h"
#include "src/farm/objects/ToolsUIBehaviour.h"
#include "src/ui/BaseUIBehaviour.h"
#include "src/ui/MessageDialogUIBehaviour.h"
#include "src/ui/UIManager.h"
#include "src/ui/hud/HudUIBehaviour.h"
#include "tests/farm/objects/FarmTouches.h"
#include "tests/support/OpenFarmFixture.h"
#include "tests/support/StandInClient.h"

namespace {

using engine::Vector2;

constexpr int kBackKeyFinger = 7;

class BackKeyOnTheMap : public testsupport::OpenFarmFixture {
public:
    BackKeyOnTheMap() : OpenFarmFixture("back-key-on-the-map") {}

    void SetUp() override {
        OpenTheFarmOnTheStandIn();
        if (HasFatalFailure()) {
            return;
        }
        camera = CameraManager::Singleton();
        registry = MapObjectsManager::Singleton();
        ui = UIManager::Singleton();
        ASSERT_NE(camera, nullptr);
        ASSERT_NE(registry, nullptr);
        ASSERT_NE(ui, nullptr);
        hud = ui->hudUI.Get();
        ASSERT_NE(hud, nullptr);
        radial = hud->radialUIBehaviour.Get();
        tools = hud->toolsUIBehaviour.Get();
        ASSERT_NE(radial, nullptr);
        ASSERT_NE(tools, nullptr);
        harness->StepSeconds(1.0);
        ASSERT_TRUE(ui->emptyAndNotShowing()) << "the farm opens with no window";
    }

    void TearDown() override {
        engine::Input::ResetStaticParams();
        OpenFarmFixture::TearDown();
    }

    // The key goes down and comes up, as the window's Escape hands it on.
    void PressBack() {
        engine::Input::FeedKeyDown(engine::KeyCode::Escape);
        harness->Step();
        engine::Input::FeedKeyUp(engine::KeyCode::Escape);
        harness->Step();
        harness->StepSeconds(0.5);
    }
    bool DialogShown() const {
        const MessageDialogUIBehaviour* dialog = ui->messageDialogUI.Get();
        return dialog != nullptr && ui->currentShowingBaseUIName() == dialog->gameObject().name();
    }
    void Tap(Vector2 at) {
        engine::Input::FeedTouchDown(kBackKeyFinger, at);
        harness->Step();
        engine::Input::FeedTouchUp(kBackKeyFinger, at);
        harness->Step(3);
    }

    testsupport::FrameHarness& frames() { return *harness; }

    CameraManager* camera = nullptr;
    engine::Vector2Int movedHome{};
    MapObjectsManager* registry = nullptr;
    UIManager* ui = nullptr;
    HudUIBehaviour* hud = nullptr;
    RadialUIBehaviour* radial = nullptr;
    ToolsUIBehaviour* tools = nullptr;
};

struct OpenPanel {
    const char* name;
    // What the player opens with the finger, and whether it is still open.
    std::function<void(BackKeyOnTheMap&)> open;
    std::function<bool(BackKeyOnTheMap&)> isOpen;
    friend void PrintTo(const OpenPanel& row, std::ostream* os) { *os << row.name; }
};

class BackKeyClosesFirst : public BackKeyOnTheMap, public ::testing::WithParamInterface<OpenPanel> {};

TEST_P(BackKeyClosesFirst, OnePressClosesThePanelTheNextOffersToLeave) {
    const OpenPanel& row = GetParam();
    row.open(*this);
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_TRUE(row.isOpen(*this));

    PressBack();
    EXPECT_FALSE(row.isOpen(*this)) << "the first press closes it";
    EXPECT_FALSE(DialogShown()) << "and does not offer to leave";
    EXPECT_FALSE(engine::Application::isQuitting());

    PressBack();
    EXPECT_TRUE(DialogShown()) << "with nothing open the next press offers to leave";
}

INSTANTIATE_TEST_SUITE_P(
    Farm, BackKeyClosesFirst,
    ::testing::Values(
        OpenPanel{"TheRadialMenuOfARipeCrop",
                  [](BackKeyOnTheMap& t) {
                      MapObjectBehaviour* rice = farmtouches::Object("m1206");
                      ASSERT_NE(rice, nullptr);
                      farmtouches::LookAt(*t.camera, t.frames(), *rice);
                      t.Tap(farmtouches::ScreenOf(*t.camera, *rice));
                  },
                  [](BackKeyOnTheMap& t) {
                      return t.radial->click() != nullptr && t.radial->gameObject().activeSelf();
                  }},
        OpenPanel{"TheToolPanelOfAPickedUpObject",
                  [](BackKeyOnTheMap& t) {
                      MapObjectBehaviour* bench = farmtouches::Object("m1012");
                      ASSERT_NE(bench, nullptr);
                      farmtouches::LookAt(*t.camera, t.frames(), *bench);
                      const engine::Vector2Int home = bench->bottomIndexes();
                      Vector2 finger = farmtouches::ScreenOf(*t.camera, *bench);
                      engine::Input::FeedTouchDown(kBackKeyFinger, finger);
                      t.frames().Step();
                      t.frames().StepSeconds(CameraManager::GAME_OBJECT_DRAG_DELAY + 0.1);
                      ASSERT_EQ(t.registry->movingMapObjectBehaviour(), bench);
                      for (int i = 0; i < 10; ++i) {
                          finger = finger + Vector2{12.f, 6.f};
                          engine::Input::FeedTouchMove(kBackKeyFinger, finger);
                          t.frames().Step();
                      }
                      engine::Input::FeedTouchUp(kBackKeyFinger, finger);
                      t.frames().Step(2);
                      ASSERT_NE(bench->moveBottomIndexes(), home) << "carried away from its place";
                      t.movedHome = home;
                  },
                  [](BackKeyOnTheMap& t) {
                      const bool open = t.tools->mapObjectBehaviour() != nullptr;
                      if (!open) {
                          // Closed by the key as by its cancel button: back where it stood.
                          MapObjectBehaviour* bench = farmtouches::Object("m1012");
                          EXPECT_EQ(t.registry->movingMapObjectBehaviour(), nullptr);
                          EXPECT_EQ(bench->bottomIndexes(), t.movedHome);
                      }
                      return open;
                  }}),
    [](const auto& info) { return std::string(info.param.name); });

// A radial menu hidden while it keeps its target (a friend's help answers the
// tap) is not open: the key offers to leave.
TEST_F(BackKeyOnTheMap, AHiddenRadialMenuDoesNotTakeTheKey) {
    MapObjectBehaviour* rice = farmtouches::Object("m1206");
    ASSERT_NE(rice, nullptr);
    farmtouches::LookAt(*camera, *harness, *rice);
    Tap(farmtouches::ScreenOf(*camera, *rice));
    ASSERT_NE(radial->click(), nullptr);
    radial->gameObject().SetActive(false);

    PressBack();
    EXPECT_TRUE(DialogShown());
}

// The speed-up panel is no panel of the map the key closes: the key offers to
// leave as on a bare farm, and the dialog it asks for clears the panel's spot.
TEST_F(BackKeyOnTheMap, WithTheSpeedUpPanelOpenTheKeyOffersToLeaveAndTheDialogClosesIt) {
    engine::GameObject* object = engine::GameObject::Create("outmap_fishing_spot_small_2");
    const engine::Vector3 centre = camera->position();
    engine::Transform::Of(*object)->SetPosition({centre.x, centre.y, 0.0f});
    FishingSpotBehaviour* spot = object->AddComponent<FishingSpotBehaviour>();
    spot->info.name_id = "outmap_fishing_spot_small_2";
    spot->info.speedupCost = 7;
    spot->m_ts = TimeManager::time() + 600;
    SpeedUpUIBehaviour* panel = hud->speedUpUI.Get();
    ASSERT_NE(panel, nullptr);
    panel->fishingSpotBehaviour(spot);
    ASSERT_TRUE(panel->isOpen());

    PressBack();
    EXPECT_TRUE(DialogShown());
    EXPECT_FALSE(panel->isOpen());
    EXPECT_EQ(panel->m_FishingSpotBehaviour.Get(), nullptr);
}

}  // namespace
