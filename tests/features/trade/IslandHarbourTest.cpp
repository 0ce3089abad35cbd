// The islands' harbour on the farm the client opens against the stand-in:
// it stands on the shore, and the player's taps on the screen take them from
// it through the island list to an island and back home.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/core/Screen.h"
#include "engine/scene/Camera.h"
#include "engine/render/Screenshot.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "src/core/MainManager.h"
#include "src/farm/map/CameraManager.h"
#include "src/farm/map/GrassBehaviour.h"
#include "src/farm/map/TerrainManager.h"
#include "src/farm/map/MapObjectsManager.h"
#include "src/farm/objects/BaseMapObjectBehaviour.h"
#include "src/features/trade/IslandContainerBehaviour.h"
#include "src/features/trade/IslandListElementUIBehaviour.h"
#include "src/features/trade/IslandListUIBehaviour.h"
#include "src/features/trade/IslandMarketUIBehaviour.h"
#include "src/features/trade/IslandObjectBehaviour.h"
#include "src/features/trade/TreasureIslandBehaviour.h"
#include "src/services/MainManagerSprites.h"
#include "src/ui/BaseUIBehaviour.h"
#include "src/ui/MessageDialogUIBehaviour.h"
#include "src/ui/UIManager.h"
#include "src/ui/hud/HudUIBehaviour.h"
#include "tests/farm/objects/FarmTouches.h"
#include "tests/support/OffscreenFarmFixture.h"

namespace {

// Used only to check the object's name_id; the harbour itself is looked up by its map id.
constexpr const char* kHarbour = "outmap_island_adventures_main";

// The tests act through screen points. Tap has two forms, chosen by the argument's type: a map
// object is first brought into view and then touched, while a window control is clicked where it
// already stands.
class IslandHarbour : public testsupport::OffscreenFarmFixture {
protected:
    IslandHarbour() : OffscreenFarmFixture("island_harbour") {}

    void SetUp() override {
        // The world's player as it is: past the harbour's level, its ship
        // orders still locked.
        OffscreenFarmFixture::SetUp();
        // A failed ASSERT in the base SetUp returns only from that function. Without this check
        // the set-up would go on with a farm that may never have opened.
        if (HasFatalFailure()) {
            return;
        }
        ASSERT_FALSE(MapObjectsManager::IsUnlocked(MapObjectsManager::MAP_ID_SHIP_ORDERS));
        // The island dictionary is dereferenced just below, so the set-up waits for the islands to
        // be initialised first.
        ASSERT_TRUE(StepUntil([] { return TreasureIslandBehaviour::isTreasureInited(); }));
        // Greeted already, so no tutorial holds the taps.
        for (auto& [id, island] : *TreasureIslandBehaviour::islandDict()) {
            island->greetingsShowTime = 1800000000;
        }
    }

    // Gives null while there is no map or the map has no such object. It looks the object up on
    // each call, so after a trip it reports the farm as it is then, not as it was.
    static MapObjectBehaviour* Harbour() {
        const MapObjectsManager* map = MapObjectsManager::Singleton();
        return map != nullptr ? map->GetMapObjectBehaviour(MapObjectsManager::MAP_ID_ISLAND_ADVENTURES_MAIN) : nullptr;
    }
    // A finger's tap on the screen point where the object is touched first.
    void TouchAt(engine::Vector2 at) {
        // Press and release share finger 7 and one point, which makes them a tap and not a drag.
        // The frame between them lets the game see the press on its own before the release.
        engine::Input::FeedTouchDown(7, at);
        harness->Step();
        engine::Input::FeedTouchUp(7, at);
        harness->Step(3);
    }
    void Tap(MapObjectBehaviour& object) {
        // The camera has to move before the screen point is worked out, since the point depends on
        // where the camera stands.
        farmtouches::LookAt(*camera, *harness, object);
        TouchAt(farmtouches::ScreenOf(*camera, object));
    }
    // The player's tap on a control, where the screen shows it.
    static bool Tap(const engine::Component& control) {
        // Corners 0 and 2 lie opposite each other, so their mean is the centre: (100, 40) and
        // (300, 120) give (200, 80). The result is true only if the click reached this very
        // object, so a control covered by another one fails.
        const auto corners = engine::RectTransform::Of(control.gameObject())->GetWorldCorners();
        const engine::Vector2 centre{(corners[0].x + corners[2].x) * 0.5f, (corners[0].y + corners[2].y) * 0.5f};
        return engine::EventSystem::Click(centre) == &control.gameObject();
    }
    // A missing window, a closed one and one still moving in or out all give false.
    static bool AtRest(const engine::Ref<BaseUIBehaviour>& window) {
        return window && window->isActive() && !window->isInTransition();
    }
    static bool AtIsland() { return CameraManager::Singleton()->cameraLocation == CameraManager::CameraLocation::Island; }
    // How many of a 10 x 10 lattice of screen points show the farm's land
    // (a playable tile) rather than the sea around it.
    int LandShown() const {
        int land = 0;
        for (int i = 0; i < 10; ++i) {
            for (int j = 0; j < 10; ++j) {
                // Each point is the middle of its cell, so none lies on the screen's edge. On a
                // screen 1000 wide the x values are 50, 150 and so on up to 950. The result runs
                // from 0 to 100.
                const engine::Vector3 world = camera->camera()->ScreenToWorldPoint(
                    {(static_cast<float>(i) + 0.5f) * static_cast<float>(engine::Screen::width()) / 10.f,
                     (static_cast<float>(j) + 0.5f) * static_cast<float>(engine::Screen::height()) / 10.f, 0.f});
                land += GrassBehaviour::GrassCoords::IsPlayableArea(TerrainManager::GetIndexes(world)) ? 1 : 0;
            }
        }
        return land;
    }
};

TEST_F(IslandHarbour, StandsOnTheShoreOpenWithItsOwnPicture) {
    MapObjectBehaviour* harbour = Harbour();
    ASSERT_NE(harbour, nullptr) << "the default farm has the harbour";
    BaseMapObjectBehaviour& base = *harbour->baseMapObjectBehaviour;
    EXPECT_EQ(base.name_id(), kHarbour);
    // The manager's own reference and the lookup by map id must lead to the same object.
    EXPECT_EQ(MapObjectsManager::Singleton()->islandHarbour.Get(), &base);
    EXPECT_EQ(harbour->bottomIndexes(), (engine::Vector2Int{24, -7}));
    EXPECT_TRUE(MapObjectsManager::IsUnlocked(MapObjectsManager::MAP_ID_ISLAND_ADVENTURES_MAIN))
        << "the farm's record opens it";
    EXPECT_EQ(base.stage(), 1) << "its open look";
    ASSERT_NE(base.spriteRenderer.Get(), nullptr);
    EXPECT_TRUE(MainManagerSprites::IsRealSprite(base.spriteRenderer->sprite()));

    farmtouches::LookAt(*camera, *harness, *harbour);
    // An orthographic size is half the height of the view, so twice the minimum shows twice as
    // much each way as the closest zoom. The picture is only kept; no check reads it.
    camera->orthographicSize(camera->minOrthographicSize() * 2.f);
    harness->Step(3);
    const auto frame = view->Capture();
    view->Keep(frame, "islands-harbour.png");
}

TEST_F(IslandHarbour, TapsSailFromTheHarbourToAnIslandAndHome) {
    MapObjectBehaviour* harbour = Harbour();
    ASSERT_NE(harbour, nullptr);
    UIManager& ui = *UIManager::Singleton();
    Tap(*harbour);
    ASSERT_TRUE(StepUntil([&] { return AtRest(ui.islandListUI); })) << "the harbour opens the island list";

    IslandListUIBehaviour* chart = IslandListUIBehaviour::Current();
    ASSERT_NE(chart, nullptr);
    IslandListElementUIBehaviour* first = nullptr;
    for (const auto& row : chart->m_Elements) {
        // A row can be empty or carry no island, so both are tested before isUnlocked is read. The
        // first open island is taken, whichever it is.
        if (row && row->data() != nullptr && row->data()->isUnlocked) {
            first = row.Get();
            break;
        }
    }
    ASSERT_NE(first, nullptr) << "an island is open";
    // The island's record is kept by pointer, and the trip and the market are later matched
    // against it by identity.
    TreasureIslandBehaviour::Data* island = first->data();
    // The view the trip leaves from: the harbour on the shore.
    const engine::Vector3 leftFrom = camera->position();
    // Shows that the measure sees land before the trip, which gives the same check after the
    // return its meaning.
    ASSERT_GT(LandShown(), 0);
    ASSERT_TRUE(Tap(*first->nodeButton));
    ASSERT_TRUE(StepUntil(
        [&] {
            // Each part can turn true at a different moment of the trip. Waiting for all four
            // keeps the taps below from starting while the ship still sails or the curtain hangs
            // over the screen.
            return IslandContainerBehaviour::currentIslandData == island && AtIsland() &&
                   !IslandContainerBehaviour::isTravelling() && !ui.curtainVisit->isActive();
        },
        6000))
        << "the island's tap sails there";
    HudUIBehaviour* hud = HudUIBehaviour::Current();
    ASSERT_NE(hud, nullptr);
    EXPECT_FALSE(hud->hudActiveBase()) << "the HUD is in its island mode";
    IslandContainerBehaviour* container = IslandContainerBehaviour::Singleton();
    ASSERT_NE(container, nullptr);
    EXPECT_TRUE(container->isShown());
    ASSERT_NE(container->marketStand.Get(), nullptr);
    EXPECT_TRUE(container->marketStand->baseMapObjectBehaviour->gameObject().activeSelf()) << "the island's objects";

    BaseUIBehaviour* dialog = ui.visitingIslandUI->baseUI.Get();
    // The visit may bring up a dialog that would take the next tap, so it has to be gone first. No
    // dialog at all passes too.
    ASSERT_TRUE(StepUntil([&] { return dialog == nullptr || !dialog->isActive(); }));
    Tap(*container->marketStand.Get());
    ASSERT_TRUE(StepUntil([&] { return AtRest(ui.islandMarketUI); })) << "the market stand opens the market";
    EXPECT_EQ(IslandMarketUIBehaviour::Current()->currentIslandData, island);
    ui.islandMarketUI->Hide();
    // The home button is clicked by its place on the screen, so the market must be fully closed
    // and not merely told to hide.
    ASSERT_TRUE(StepUntil([&] { return !ui.islandMarketUI->isActive(); }));

    ASSERT_NE(hud->homeButtonAtIsland.Get(), nullptr);
    ASSERT_TRUE(Tap(*hud->homeButtonAtIsland));
    ASSERT_TRUE(StepUntil([] { return !IslandContainerBehaviour::isTravelling() && !AtIsland(); }, 6000))
        << "the home button sails back";
    EXPECT_TRUE(hud->hudActiveBase()) << "the HUD of the own farm";
    // And the view of it: back at the harbour the trip left from, the land in
    // sight, and still there once the curtain's frames have run out.
    harness->Step(30);
    // Only x and y are compared, within a thousandth of a unit, so the camera's depth is left
    // open.
    EXPECT_NEAR(camera->position().x, leftFrom.x, 1e-3f);
    EXPECT_NEAR(camera->position().y, leftFrom.y, 1e-3f);
    EXPECT_GT(LandShown(), 0) << "the view is not out at sea";
    EXPECT_FALSE(container->isShown());
    EXPECT_EQ(MainManager::Singleton()->visiting, MainManager::Visiting::None);
    EXPECT_NE(Harbour(), nullptr) << "the harbour stands on the farm again";
}

}  // namespace
