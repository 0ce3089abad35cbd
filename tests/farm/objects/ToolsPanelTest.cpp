// The tool panel over an object picked up on the farm the client builds,
// opened against the stand-in's default world: which of sell and
// to-inventory it offers for each kind, and how the touch blocker over a
// planted field keeps a drag on the field while a bench is dragged by its
// own tap area.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/scene/Camera.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "src/core/MainManager.h"
#include "src/farm/map/CameraManager.h"
#include "src/farm/map/MapObjectsManager.h"
#include "src/farm/map/TerrainManager.h"
#include "src/farm/objects/ToolsUIBehaviour.h"
#include "src/farm/storage/StoreManager.h"
#include "src/ui/RaycastBlockerUIBehaviour.h"
#include "src/ui/UIManager.h"
#include "src/ui/hud/HudUIBehaviour.h"
#include "tests/farm/objects/FarmTouches.h"
#include "tests/support/OpenFarmFixture.h"
#include "tests/support/StandInClient.h"

namespace {

using engine::Vector2;
using engine::Vector3;

constexpr int kToolsFinger = 6;

class ToolsPanel : public testsupport::OpenFarmFixture {
public:
    ToolsPanel() : OpenFarmFixture("tools-panel") {}

    void SetUp() override {
        OpenTheFarm();
        if (HasFatalFailure()) {
            return;
        }
        testsupport::StandInClient::Connect(server);
        MainManager::m_Initialized = true;
        camera = CameraManager::Singleton();
        registry = MapObjectsManager::Singleton();
        HudUIBehaviour* hud = UIManager::Singleton()->hudUI.Get();
        ASSERT_NE(camera, nullptr);
        ASSERT_NE(registry, nullptr);
        ASSERT_NE(hud, nullptr);
        tools = hud->toolsUIBehaviour.Get();
        ASSERT_NE(tools, nullptr);
        ASSERT_NE(tools->raycastBlockerUIBehaviour.Get(), nullptr);
    }

    static MapObjectBehaviour* Object(const std::string& serverKey) { return farmtouches::Object(serverKey); }
    Vector2 ScreenOf(MapObjectBehaviour& object) const { return farmtouches::ScreenOf(*camera, object); }
    Vector3 WorldOf(Vector2 screen) const { return camera->camera()->ScreenToWorldPoint({screen.x, screen.y, 0.f}); }
    void LookAt(MapObjectBehaviour& object) { farmtouches::LookAt(*camera, *harness, object); }
    // How far the footprint's centre, where the object is shown while it
    // moves, is from the world point.
    static float ShownAwayFrom(const MapObjectBehaviour& object, Vector3 world) {
        const Vector3 corner = TerrainManager::GetPosition(object.moveBottomIndexes());
        const Vector2 centre = object.localCenter();
        return std::hypot(corner.x + centre.x - world.x, corner.y + centre.y - world.y);
    }
    bool Shown(const engine::Ref<engine::Button>& button) const { return button->gameObject().activeSelf(); }
    bool BlockerShown() const { return tools->raycastBlockerUIBehaviour->gameObject().activeInHierarchy(); }
    bool BlockerPressed() const { return tools->raycastBlockerUIBehaviour->isPointerDown; }

    CameraManager* camera = nullptr;
    MapObjectsManager* registry = nullptr;
    ToolsUIBehaviour* tools = nullptr;
};

struct ButtonsCase {
    const char* name;
    // The object's server key; empty: a new bench bought from the shop.
    const char* key;
    bool sell;
    bool toInventory;
    bool blocker;
    // Changes the catalogue first.
    std::function<void()> arrange = {};
};

TEST_F(ToolsPanel, OffersSaleAndStorageByKindPriceAndLifetime) {
    const auto free = [] { StoreManager::decorations_info["decoration_flowerbed"].cost = std::vector<MainManager::Item>{{"coins", 0}}; };
    const auto unpriced = [] { StoreManager::decorations_info["decoration_flowerbed"].cost = std::vector<MainManager::Item>{}; };
    const auto uncatalogued = [] { StoreManager::decorations_info["decoration_flowerbed"].cost.reset(); };
    const std::vector<ButtonsCase> cases = {
        {"an empty field", "m1201", true, false, false},
        {"a field with a growing crop", "m1204", true, false, true},
        {"a field with a ripe crop", "m1206", false, false, true},
        {"a bakery at its price", "m1008", true, false, false},
        {"the free workshop", "building_workshop_1", false, false, false},
        {"a flowerbed at its price", "m1012", true, true, false},
        {"a flowerbed for 0 coins", "m1012", false, true, false, free},
        {"a flowerbed with an empty price", "m1012", false, true, false, unpriced},
        {"a flowerbed the shop does not price", "m1012", false, true, false, uncatalogued},
        {"a scarecrow with a lifetime", "m1020", true, false, false},
        {"the wishing well, for ever", "m1060", false, true, false},
        {"the lemonade stand, for two hours", "m1010", false, false, false},
        {"an apple tree", "m1040", false, false, false},
        {"a bench just bought", "", false, false, false},
    };
    const auto kept = StoreManager::decorations_info;
    for (const ButtonsCase& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.arrange) {
            c.arrange();
        }
        MapObjectBehaviour* object = nullptr;
        if (*c.key == '\0') {
            UIManager::Singleton()->hudUI->selectedNameId("decoration_bench");
            object = registry->newMapObjectBehaviour();
        } else {
            object = Object(c.key);
            ASSERT_NE(object, nullptr);
            registry->SelectMoving(nullptr, object);
            ASSERT_EQ(registry->movingMapObjectBehaviour(), object);
        }
        ASSERT_NE(object, nullptr);
        ASSERT_EQ(tools->mapObjectBehaviour(), object);
        EXPECT_EQ(Shown(tools->sellButton), c.sell);
        EXPECT_EQ(Shown(tools->toInventoryButton), c.toInventory);
        EXPECT_EQ(BlockerShown(), c.blocker);
        EXPECT_FALSE(BlockerPressed()) << "no finger picked it up";
        // Apply, turn and cancel stay as the panel's template has them.
        EXPECT_TRUE(Shown(tools->applyButton));
        EXPECT_TRUE(Shown(tools->rotateButton));
        EXPECT_TRUE(Shown(tools->cancelButton));
        registry->ToolsCancel(true);
        ASSERT_EQ(tools->mapObjectBehaviour(), nullptr);
        StoreManager::decorations_info = kept;
        harness->Step(2);
    }
}

// A long press picks the object up and the finger drags it on; the planted
// field's blocker comes to lie under that finger and must not end the drag.
// Once lifted, a new press on the object (the field's: on its blocker)
// takes it along at once.
TEST_F(ToolsPanel, APickedUpObjectIsDraggedOnWithOrWithoutTheBlockerUnderTheFinger) {
    for (const char* key : {"m1204", "m1012"}) {
        SCOPED_TRACE(key);
        MapObjectBehaviour* object = Object(key);
        ASSERT_NE(object, nullptr);
        LookAt(*object);
        const bool planted = std::string(key) == "m1204";
        Vector2 finger = ScreenOf(*object);
        engine::Input::FeedTouchDown(kToolsFinger, finger);
        harness->Step();
        harness->StepSeconds(CameraManager::GAME_OBJECT_DRAG_DELAY + 0.1);
        ASSERT_EQ(registry->movingMapObjectBehaviour(), object);
        EXPECT_EQ(BlockerShown(), planted);
        EXPECT_TRUE(BlockerPressed()) << "it opens under the finger that picked the object up";
        // Several frames: the panel leaves its parking place and follows.
        for (int i = 0; i < 8; ++i) {
            finger = finger + Vector2{6.f, 3.f};
            engine::Input::FeedTouchMove(kToolsFinger, finger);
            harness->Step();
        }
        if (planted) {
            EXPECT_EQ(engine::EventSystem::RaycastTop(finger), &tools->raycastBlockerUIBehaviour->gameObject())
                << "the blocker lies under the finger";
        }
        EXPECT_FALSE(camera->isPointerOverUI);
        EXPECT_LE(ShownAwayFrom(*object, WorldOf(finger)), 1.5f) << "the object followed the finger";
        engine::Input::FeedTouchUp(kToolsFinger, finger);
        harness->Step(2);
        EXPECT_FALSE(BlockerPressed()) << "the release clears it";
        ASSERT_EQ(registry->movingMapObjectBehaviour(), object) << "still being moved";

        // A new press on the object drags it without a long press.
        harness->Step(2);
        finger = ScreenOf(*object);
        if (planted) {
            EXPECT_EQ(engine::EventSystem::RaycastTop(finger), &tools->raycastBlockerUIBehaviour->gameObject());
        }
        engine::Input::FeedTouchDown(kToolsFinger, finger);
        harness->Step();
        EXPECT_EQ(camera->drag, CameraManager::Drag::MapObject);
        for (int i = 0; i < 6; ++i) {
            finger = finger + Vector2{-5.f, -4.f};
            engine::Input::FeedTouchMove(kToolsFinger, finger);
            harness->Step();
        }
        EXPECT_LE(ShownAwayFrom(*object, WorldOf(finger)), 1.5f) << "dragged again";
        engine::Input::FeedTouchUp(kToolsFinger, finger);
        harness->Step(2);
        EXPECT_FALSE(BlockerPressed());
        EXPECT_EQ(registry->movingMapObjectBehaviour(), object) << "the release cancels nothing";
        registry->ToolsCancel(true);
        harness->StepSeconds(1.0);
    }
}

}  // namespace
