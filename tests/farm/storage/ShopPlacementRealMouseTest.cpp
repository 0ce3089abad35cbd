// A thing bought from the shop, placed with the X server's real mouse on the
// farm the client opens against the stand-in: the card is pulled out of the
// shop window, the new object follows the pointer over the map and is drawn
// under it, stays where the button is let go, and the tools panel's apply
// places it on that tile, which the purchase tells the stand-in.
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/Input.h"
#include "engine/render/FrameDrawer.h"
#include "engine/render/Screenshot.h"
#include "engine/scene/Camera.h"
#include "engine/scene/SpriteRenderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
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
#include "tests/support/RealMouseFarmFixture.h"
#include "tests/support/Readability.h"

namespace {

using engine::Vector2;
constexpr const char* kBench = "decoration_bench";
// The window fits the X server's screen; the farm lays itself out for it.
constexpr int kWidth = 640;
constexpr int kHeight = 360;
using Frame = std::vector<std::uint8_t>;

class ShopPlacementRealMouse : public testsupport::RealMouseFarmFixture {
protected:
    ShopPlacementRealMouse() : RealMouseFarmFixture("shop-placement-real-mouse", kWidth, kHeight) {}

    void SetUp() override {
        RealMouseFarmFixture::SetUp();
        if (HasFatalFailure() || IsSkipped()) {
            return;
        }
        realMouse.renderer->SetKeepFrames(true);
        harness->Step(3);
        hud = UIManager::Singleton()->hudUI.Get();
        ASSERT_NE(hud, nullptr);
        shop = ShopUIBehaviour::Registered();
        ASSERT_NE(shop, nullptr);
        shopWindow = shop->gameObject().GetComponent<BaseUIBehaviour>();
        ASSERT_NE(shopWindow, nullptr);
    }

    // The wheel zooms the farm in as far as it goes, so that small pictures
    // take pixels enough to be seen.
    void ZoomIn() {
        CameraManager& camera = *CameraManager::Singleton();
        Vector2 middle{kWidth * 0.5f, kHeight * 0.5f};
        MouseTo(middle, false);
        for (int notch = 0; notch < 60 && camera.orthographicSize() > CameraManager::minOrthographicSize() * 1.01f;
             ++notch) {
            realMouse.mouse.Press(4);
            realMouse.mouse.Release(4);
            Until([] { return !engine::Input::touches().empty(); }, 20);
            harness->Step();
        }
        Until([] { return engine::Input::touches().empty(); });
        harness->Step(20);
    }

    static Vector2 Centre(const engine::RectTransform& rect) {
        const engine::Vector3 p = rect.position();
        return {p.x, p.y};
    }
    static Vector2 Lerp(Vector2 a, Vector2 b, float t) { return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t}; }

    ShopElementUIBehaviour* Card(const std::string& id) const {
        for (ShopElementUIBehaviour* card : shop->gameObject().GetComponentsInChildren<ShopElementUIBehaviour>()) {
            if (card->full_name_id() == id) {
                return card;
            }
        }
        return nullptr;
    }

    static engine::Vector3 WorldAt(Vector2 screen) {
        return CameraManager::Singleton()->camera()->ScreenToWorldPoint({screen.x, screen.y, 0.f});
    }
    // The tile a thing of the object's size takes with its middle under the
    // screen point.
    static engine::Vector2Int TileUnder(Vector2 screen, const MapObjectBehaviour& object) {
        const engine::Vector3 world = WorldAt(screen);
        return TerrainManager::GetBottomIndexesClamp(
            {world.x, world.y, 0.f}, {static_cast<float>(object.size().x), static_cast<float>(object.size().y)});
    }
    // A point of the map clear of the interface with free tiles around it
    // for the bench: the first of a grid over the screen's left part.
    static std::optional<Vector2> FreeSpot() {
        for (float y = 60.f; y < kHeight - 60.f; y += 20.f) {
            for (float x = 60.f; x < kWidth * 0.6f; x += 20.f) {
                const engine::Vector3 world = WorldAt({x, y});
                const engine::Vector2Int bottom =
                    TerrainManager::GetBottomIndexesClamp({world.x, world.y, 0.f}, {3.f, 3.f});
                if (engine::EventSystem::RaycastTop({x, y}) == nullptr && TerrainManager::IsEmpty(bottom, {3, 3})) {
                    return Vector2{x, y};
                }
            }
        }
        return std::nullopt;
    }

    // The next window frame, kept beside the test's data, and beside
    // FARM_SCREENSHOT's path when that is set.
    Frame Capture(const std::string& name) {
        harness->Step();
        Frame frame = realMouse.renderer->CaptureFrame();
        testsupport::Readability::ExpectReadable(*realMouse.renderer, name);
        engine::Screenshot::WritePng(folder.Path() / name, kWidth, kHeight, frame);
        if (const char* keep = std::getenv("FARM_SCREENSHOT")) {
            engine::Screenshot::WritePng(std::filesystem::path(keep).parent_path() / name, kWidth, kHeight, frame);
        }
        return frame;
    }
    // Pixels of a world box's rectangle on the screen that differ between two frames.
    static int Changed(const Frame& a, const Frame& b, const engine::Bounds& box) {
        const engine::Camera& eye = *CameraManager::Singleton()->camera();
        const engine::Vector3 lo = eye.WorldToScreenPoint(box.min());
        const engine::Vector3 hi = eye.WorldToScreenPoint(box.max());
        int changed = 0;
        for (int y = std::max(0, static_cast<int>(kHeight - hi.y)); y <= std::min(kHeight - 1, static_cast<int>(kHeight - lo.y)); ++y) {
            for (int x = std::max(0, static_cast<int>(lo.x)); x <= std::min(kWidth - 1, static_cast<int>(hi.x)); ++x) {
                const std::size_t at = (static_cast<std::size_t>(y) * kWidth + static_cast<std::size_t>(x)) * 4;
                changed += a[at] != b[at] || a[at + 1] != b[at + 1] || a[at + 2] != b[at + 2];
            }
        }
        return changed;
    }

    HudUIBehaviour* hud = nullptr;
    ShopUIBehaviour* shop = nullptr;
    BaseUIBehaviour* shopWindow = nullptr;
};

TEST_F(ShopPlacementRealMouse, ABenchPulledOutOfTheShopFollowsThePointerAndIsPlacedWhereItIsLetGo) {
    ZoomIn();
    const std::optional<Vector2> spot = FreeSpot();
    ASSERT_TRUE(spot.has_value()) << "the farm has room in view";
    // The shop opens from the HUD's button on the searched card.
    ShopUIBehaviour::search_name_id = kBench;
    ASSERT_NE(hud->shopButton.Get(), nullptr);
    ASSERT_TRUE(ClickAt(Centre(*engine::RectTransform::Of(hud->shopButton->gameObject()))));
    ASSERT_TRUE(Until([&] { return shopWindow->isActive() && !shopWindow->isInTransition(); }));
    harness->Step(2);
    ShopElementUIBehaviour* card = Card(kBench);
    ASSERT_NE(card, nullptr);
    ASSERT_TRUE(card->isRaycastTarget()) << "the bench can be bought";

    // Pressed on the card and pulled onto the farm: from the moment the shop
    // lets the card go, the bench stands under the pointer.
    Vector2 from = Centre(*card->startDragArea);
    Vector2 drop = *spot;
    ASSERT_TRUE(Press(from));
    MapObjectsManager* objects = MapObjectsManager::Singleton();
    constexpr int kSteps = 24;
    int followed = 0;
    for (int s = 1; s <= kSteps; ++s) {
        Vector2 at = Lerp(from, drop, static_cast<float>(s) / kSteps);
        ASSERT_TRUE(MouseTo(at)) << s;
        harness->Step();
        if (const MapObjectBehaviour* made = objects->newMapObjectBehaviour()) {
            EXPECT_EQ(made->moveBottomIndexes(), TileUnder(at, *made)) << "under the pointer at step " << s;
            ++followed;
        }
    }
    EXPECT_FALSE(shopWindow->isActive()) << "the shop hid as the card left it";
    EXPECT_GT(followed, kSteps / 3) << "the bench followed the pointer over the map";
    MapObjectBehaviour* bench = objects->newMapObjectBehaviour();
    ASSERT_NE(bench, nullptr);
    ASSERT_NE(bench->baseMapObjectBehaviour.Get(), nullptr);
    EXPECT_EQ(bench->baseMapObjectBehaviour->name_id(), kBench);
    const engine::Vector2Int tile = TileUnder(drop, *bench);
    EXPECT_EQ(bench->moveBottomIndexes(), tile);

    // Drawn where the pointer holds it: its picture stands at the pointer in
    // the camera's view, and the window's frame changes there when the
    // pointer takes it aside.
    engine::SpriteRenderer* sprite = bench->baseMapObjectBehaviour->spriteRenderer.Get();
    ASSERT_NE(sprite, nullptr);
    EXPECT_TRUE(sprite->IsDrawn());
    EXPECT_TRUE(sprite->IsInCameraView());
    const engine::Bounds box = sprite->bounds();
    EXPECT_LE(std::abs(box.center.x - WorldAt(drop).x), box.size.x * 0.5f + 1.f) << "the picture stands at the pointer";
    const Frame held = Capture("bench-held.png");
    Vector2 aside{drop.x + 60.f, drop.y};
    ASSERT_TRUE(MouseTo(aside));
    harness->Step();
    EXPECT_EQ(bench->moveBottomIndexes(), TileUnder(aside, *bench)) << "taken aside";
    const Frame away = Capture("bench-aside.png");
    EXPECT_GT(Changed(held, away, box), 0) << "the bench was drawn where the pointer held it";
    ASSERT_TRUE(MouseTo(drop));
    harness->Step();

    realMouse.mouse.Release();
    ASSERT_TRUE(Until([] { return engine::Input::touches().empty(); }));
    ASSERT_EQ(objects->newMapObjectBehaviour(), bench) << "let go, it waits for the tools";
    EXPECT_EQ(bench->moveBottomIndexes(), tile) << "where it was let go";
    ASSERT_TRUE(bench->canBeMoved()) << "the spot is free";

    // The tools panel's apply, clicked with the mouse once the camera's
    // glide that keeps the bench in view has ended, places it there.
    ToolsUIBehaviour* tools = hud->toolsUIBehaviour.Get();
    ASSERT_NE(tools, nullptr);
    ASSERT_EQ(tools->mapObjectBehaviour(), bench);
    const auto applyAt = [&] { return Centre(*engine::RectTransform::Of(tools->applyButton->gameObject())); };
    Vector2 last = applyAt();
    int still = 0;
    ASSERT_TRUE(Until([&] {
        const Vector2 now = applyAt();
        still = now == last ? still + 1 : 0;
        last = now;
        return still >= 3 && tools->applyButton->interactable();
    }));
    ASSERT_TRUE(ClickAt(applyAt()));
    EXPECT_EQ(objects->newMapObjectBehaviour(), nullptr);
    EXPECT_EQ(bench->bottomIndexes(), tile);
    ASSERT_TRUE(StepUntil([&] { return server.RequestsTo("Shop/buy_product").size() == 1; }));
    const auto sent = server.RequestsTo("Shop/buy_product")[0];
    const engine::Vector2Int coords = WWWManager::GetCoordinates_Server(tile.x, tile.y, kBench, false);
    EXPECT_EQ(sent.Param("sname"), std::optional<std::string>(kBench));
    EXPECT_EQ(sent.Param("x"), std::optional<std::string>(std::to_string(coords.x)));
    EXPECT_EQ(sent.Param("y"), std::optional<std::string>(std::to_string(coords.y)));
}

}  // namespace
