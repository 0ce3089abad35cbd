// Decorations pulled out of the shop onto the farm the client opens against
// the stand-in, with the finger as the event system hands it on: a fence and
// a lantern follow it onto open grass, the tools panel's apply is offered
// there and places them, and the purchase tells the stand-in the tile it
// was let go on.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/scene/Camera.h"
#include "engine/scene/SpriteRenderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "src/core/MainManager.h"
#include "src/farm/map/CameraManager.h"
#include "src/farm/map/MapObjectBehaviour.h"
#include "src/farm/map/MapObjectsManager.h"
#include "src/farm/map/TerrainManager.h"
#include "src/farm/objects/BaseMapObjectBehaviour.h"
#include "src/farm/objects/ToolsUIBehaviour.h"
#include "src/farm/storage/ShopElementUIBehaviour.h"
#include "src/farm/storage/ShopUIBehaviour.h"
#include "src/net/api/WWWManager.h"
#include "src/ui/BaseUIBehaviour.h"
#include "src/ui/UIManager.h"
#include "src/ui/hud/HudUIBehaviour.h"
#include "tests/support/OpenFarmFixture.h"

namespace {

using engine::Vector2;
using engine::Vector2Int;

// Plays the whole purchase through touch input: the camera is set over a free tile, the shop's
// card is dragged to that tile's screen point, the apply button is tapped, and the request the
// server recorded is compared with the tile. The helpers depend on order, since a tile's screen
// point holds only for the camera's current place and zoom, so LookAt comes before ScreenOfTile.
// The touches go through the engine's static input state, which TearDown resets before the farm is
// closed.
class ShopDecorationPlacement : public testsupport::OpenFarmFixture {
protected:
    ShopDecorationPlacement() : OpenFarmFixture("shop-decoration-placement") {}

    void SetUp() override {
        OpenTheFarm();
        // A fatal assertion inside OpenTheFarm returns only from that function, so SetUp has to
        // stop by itself before it uses the farm's objects.
        if (HasFatalFailure()) {
            return;
        }
        MainManager::m_Initialized = true;
        shop = ShopUIBehaviour::Registered();
        ASSERT_NE(shop, nullptr);
        window = shop->gameObject().GetComponent<BaseUIBehaviour>();
        ASSERT_NE(window, nullptr);
        hud = UIManager::Singleton()->hudUI.Get();
        ASSERT_NE(hud, nullptr);
        camera = CameraManager::Singleton();
        ASSERT_NE(camera, nullptr);
    }
    void TearDown() override {
        engine::Input::ResetStaticParams();
        OpenFarmFixture::TearDown();
    }

    // The rect's position is used directly as a touch point; z is dropped.
    static Vector2 Centre(engine::GameObject& object) {
        const engine::Vector3 p = engine::RectTransform::Of(object)->position();
        return {p.x, p.y};
    }
    Vector2 ScreenOfTile(Vector2Int tile) const {
        const engine::Vector3 at = camera->camera()->WorldToScreenPoint(TerrainManager::GetPosition(tile));
        return {at.x, at.y};
    }
    // The view close over a tile.
    void LookAt(Vector2Int tile) {
        const engine::Vector3 world = TerrainManager::GetPosition(tile);
        // Any running move and leftover speed are stopped first, otherwise the camera could drift
        // off the tile while the finger is still dragging.
        camera->StopMove();
        camera->ResetVelocity();
        camera->orthographicSize(CameraManager::minOrthographicSize());
        // Only x and y follow the tile; the camera keeps its own depth.
        camera->position({world.x, world.y, camera->position().z});
        harness->Step();
    }
    // A tile of open grass with free tiles beside it.
    static std::optional<Vector2Int> OpenGrass() {
        // Scans row by row from (-20, -20) up to 39 on both axes and returns the first tile where
        // a 2 by 2 area is free, so the result is the same for the same farm. Nothing is returned
        // when no such tile exists.
        for (int y = -20; y < 40; ++y) {
            for (int x = -20; x < 40; ++x) {
                if (TerrainManager::IsEmpty({x, y}, {2, 2})) {
                    return Vector2Int{x, y};
                }
            }
        }
        return std::nullopt;
    }

    // The shop opened on the card, the finger down on it and pulled in steps
    // to the screen point, then lifted there.
    void PullOnto(const std::string& id, Vector2 to) {
        ShopUIBehaviour::search_name_id = id;
        UIManager::Singleton()->Show(window->gameObject().name());
        ASSERT_TRUE(StepUntil([&] { return window->isActive() && !window->isInTransition(); }));
        harness->Step(2);
        ShopElementUIBehaviour* card = nullptr;
        for (ShopElementUIBehaviour* shown : shop->gameObject().GetComponentsInChildren<ShopElementUIBehaviour>()) {
            // Keeps the last card that shows the id, and leaves null when none does.
            card = shown->full_name_id() == id ? shown : card;
        }
        ASSERT_NE(card, nullptr) << id;
        const Vector2 from = Centre(card->startDragArea->gameObject());
        engine::Input::FeedTouchDown(0, from);
        harness->Step();
        constexpr int kSteps = 20;
        // The drag is spread over twenty frames and ends exactly on the target. From x 100 to x
        // 300 the first move goes to 110, the tenth to 200 and the last to 300.
        for (int s = 1; s <= kSteps; ++s) {
            const float t = static_cast<float>(s) / kSteps;
            engine::Input::FeedTouchMove(0, {from.x + (to.x - from.x) * t, from.y + (to.y - from.y) * t});
            harness->Step();
        }
        engine::Input::FeedTouchUp(0, to);
        harness->Step();
        // Pulling the decoration out must close the shop. A failure here returns only from this
        // helper, so the caller checks HasFatalFailure after the call.
        ASSERT_TRUE(StepUntil([&] { return !window->isActive(); }));
    }
    // Press and release fall in different frames, so that the button sees both. The finger has
    // number 1, apart from the dragging finger's 0.
    void Tap(Vector2 at) {
        engine::Input::FeedTouchDown(1, at);
        harness->Step();
        engine::Input::FeedTouchUp(1, at);
        harness->Step(2);
    }

    // These point at objects of the opened farm, which the fixture does not own; they are set
    // again in SetUp for each test.
    ShopUIBehaviour* shop = nullptr;
    BaseUIBehaviour* window = nullptr;
    HudUIBehaviour* hud = nullptr;
    CameraManager* camera = nullptr;
};

TEST_F(ShopDecorationPlacement, AFenceAndALanternPulledOntoOpenGrassAreAppliedAndBought) {
    // The shop's id and the name sent to the server differ: fence_wooden is bought as
    // decoration_wooden_fence.
    struct Case {
        const char* id;
        const char* serverName;
    };
    const Case cases[] = {{"fence_wooden", "decoration_wooden_fence"},
                          {"decorationlifetime_lantern", "decoration_lantern"}};
    MapObjectsManager* registry = MapObjectsManager::Singleton();
    ToolsUIBehaviour* tools = hud->toolsUIBehaviour.Get();
    ASSERT_NE(tools, nullptr);
    // Purchases are told apart by count. With none at the start, the first case waits for more
    // than 0 and then stores 1, so the second waits for a request of its own.
    std::size_t bought = server.RequestsTo("Shop/buy_product").size();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        // Searched anew for each case, because the decoration placed before now takes up its tile.
        const std::optional<Vector2Int> grass = OpenGrass();
        ASSERT_TRUE(grass.has_value());
        LookAt(*grass);
        PullOnto(c.id, ScreenOfTile(*grass));
        if (HasFatalFailure()) {
            return;
        }
        MapObjectBehaviour* placed = registry->newMapObjectBehaviour();
        ASSERT_NE(placed, nullptr);
        // moveBottomIndexes is the tile while the object is still being moved; bottomIndexes is
        // compared only after apply, when the place has been taken over.
        EXPECT_EQ(placed->moveBottomIndexes(), *grass) << "under the finger where it lifted";
        ASSERT_TRUE(placed->canBeMoved()) << "open grass is free";
        harness->Step(3);
        ASSERT_TRUE(tools->applyButton->interactable());
        Tap(Centre(tools->applyButton->gameObject()));
        EXPECT_EQ(registry->newMapObjectBehaviour(), nullptr) << "applied";
        EXPECT_EQ(placed->bottomIndexes(), *grass);
        ASSERT_TRUE(StepUntil([&] { return server.RequestsTo("Shop/buy_product").size() > bought; }));
        const auto sent = server.RequestsTo("Shop/buy_product").back();
        bought = server.RequestsTo("Shop/buy_product").size();
        EXPECT_EQ(sent.Param("sname"), std::optional<std::string>(c.serverName));
        // The expected coordinates come from the client's own conversion, so this checks that the
        // right tile was sent, not the conversion itself.
        const Vector2Int coords = WWWManager::GetCoordinates_Server(grass->x, grass->y, c.id, false);
        EXPECT_EQ(sent.Param("x"), std::optional<std::string>(std::to_string(coords.x)));
        EXPECT_EQ(sent.Param("y"), std::optional<std::string>(std::to_string(coords.y)));
        // A fence reopens the shop on itself for the next one.
        StepUntil([&] { return window->isActive() && !window->isInTransition(); }, 60);
        // The wait above may run out without a failure, since only the fence brings the shop back.
        // The window is hidden in either case, so that the next one starts with the shop closed.
        window->Hide();
        ASSERT_TRUE(StepUntil([&] { return !window->isActive(); }));
    }
}

}  // namespace
