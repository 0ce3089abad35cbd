// A wooden fence and a lantern placed as a player places them, with the X
// server's real mouse in a 1280x720 window of the farm the client opens
// against the stand-in: the shop opened from the HUD, its Decorations tab
// clicked, the card pulled onto the map, the tools panel's apply clicked.
// Locked land reads as locked (its own wild look, not the open grass): a
// fence pulled onto it shows its outline red, apply greys out and a click on
// it says which land to open first, and nothing is bought. On open grass
// both are placed and kept by the stand-in where they were let go, and the
// lantern shows its picture (docs/fence-placed.png).
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Input.h"
#include "engine/data/JSONNode.h"
#include "engine/render/FrameDrawer.h"
#include "engine/render/Screenshot.h"
#include "engine/scene/Camera.h"
#include "engine/scene/SpriteRenderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "src/core/MainManager.h"
#include "src/farm/map/CameraManager.h"
#include "src/farm/map/MapObjectBehaviour.h"
#include "src/farm/map/MapObjectsManager.h"
#include "src/farm/map/TerrainManager.h"
#include "src/farm/objects/BaseMapObjectBehaviour.h"
#include "src/farm/objects/FenceBehaviour.h"
#include "src/farm/objects/ToolsUIBehaviour.h"
#include "src/farm/storage/ShopElementUIBehaviour.h"
#include "src/farm/storage/ShopUIBehaviour.h"
#include "src/net/api/WWWManager.h"
#include "src/ui/BaseUIBehaviour.h"
#include "src/ui/UIManager.h"
#include "src/ui/hud/HudUIBehaviour.h"
#include "tests/support/RealMouseFarmFixture.h"
#include "tests/support/Readability.h"
#include "tests/support/RisingTexts.h"

// A namespace of its own: the folder's tests share a unity batch.
namespace decoration_real_mouse {

using engine::Vector2;
using engine::Vector2Int;
using Frame = std::vector<std::uint8_t>;

constexpr int kWidth = 1280;
constexpr int kHeight = 720;
constexpr const char* kPlayer = "100001";

struct Colour {
    int r, g, b;
};
constexpr Colour kTakenTint{255, 0, 0};
constexpr Colour kFreeTint{0, 255, 255};
// The white tick of apply: a shut button greys it.
constexpr Colour kTick{255, 255, 255};
// The white-hot middle of the lantern's glass: a plain box of its colours has none.
constexpr Colour kLampCore{255, 250, 214};
constexpr Colour kWoodenRails{200, 160, 110};
// The tall yellowed tufts of wild, locked land; the open grass has none.
constexpr Colour kWildTuft{176, 170, 84};

class DecorationPlacementRealMouse : public testsupport::RealMouseFarmFixture {
protected:
    DecorationPlacementRealMouse() : RealMouseFarmFixture("decoration-placement-real-mouse", kWidth, kHeight) {}

    void SetUp() override {
        RealMouseFarmFixture::SetUp();
        if (HasFatalFailure() || IsSkipped()) {
            return;
        }
        realMouse.renderer->SetKeepFrames(true);
        harness->Step(3);
        hud = UIManager::Singleton()->hudUI.Get();
        ASSERT_NE(hud, nullptr);
        tools = hud->toolsUIBehaviour.Get();
        ASSERT_NE(tools, nullptr);
        shop = ShopUIBehaviour::Registered();
        ASSERT_NE(shop, nullptr);
        shopWindow = shop->gameObject().GetComponent<BaseUIBehaviour>();
        ASSERT_NE(shopWindow, nullptr);
        objects = MapObjectsManager::Singleton();
        ASSERT_NE(objects, nullptr);
    }

    // The middle of what is drawn, whatever the rectangle's pivot.
    static Vector2 Centre(const engine::GameObject& object) {
        const auto corners = engine::RectTransform::Of(const_cast<engine::GameObject&>(object))->GetWorldCorners();
        return {(corners[0].x + corners[2].x) * 0.5f, (corners[0].y + corners[2].y) * 0.5f};
    }
    static engine::Vector3 WorldAt(Vector2 screen) {
        return CameraManager::Singleton()->camera()->ScreenToWorldPoint({screen.x, screen.y, 0.f});
    }
    static Vector2Int TileUnder(Vector2 screen) {
        const engine::Vector3 world = WorldAt(screen);
        return TerrainManager::GetBottomIndexesClamp({world.x, world.y, 0.f}, {1.f, 1.f});
    }
    // A point of the map clear of the interface, away from the window's top
    // and bottom so the tools panel over it shows, on a tile of open grass
    // free around (locked: false), or inside locked land; the nearest to the
    // window's bottom first.
    static std::optional<Vector2> Spot(bool locked) {
        for (float y = 140.f; y < kHeight - 160.f; y += 12.f) {
            for (float x = 220.f; x < kWidth - 220.f; x += 12.f) {
                const Vector2Int tile = TileUnder({x, y});
                if (engine::EventSystem::RaycastTop({x, y}) != nullptr) {
                    continue;
                }
                bool fits = true;
                for (const Vector2Int step : {Vector2Int{0, 0}, Vector2Int{1, 0}, Vector2Int{-1, 0}, Vector2Int{0, 1}, Vector2Int{0, -1}}) {
                    const Vector2Int at{tile.x + step.x, tile.y + step.y};
                    fits = fits && (locked ? MapObjectsManager::IsOnGrass(at) && TerrainManager::GetTile(at).m_MapIds.size() == 1
                                           : TerrainManager::IsEmpty(at, {1, 1}));
                }
                if (fits) {
                    return Vector2{x, y};
                }
            }
        }
        return std::nullopt;
    }

    // The shop opened from the HUD's button, on the Decorations tab clicked.
    void OpenDecorations() {
        ASSERT_TRUE(ClickAt(Centre(hud->shopButton->gameObject())));
        ASSERT_TRUE(Until([&] { return shopWindow->isActive() && !shopWindow->isInTransition(); }));
        harness->Step(2);
        ASSERT_NE(shop->decorationsButton.Get(), nullptr);
        ASSERT_TRUE(ClickAt(Centre(shop->decorationsButton->gameObject())));
        ASSERT_TRUE(Until([&] { return shop->selectedTab() == ShopUIBehaviour::SelectedTab::Decorations; }));
        harness->Step(2);
    }
    ShopElementUIBehaviour* Card(const std::string& id) const {
        for (ShopElementUIBehaviour* card : shop->gameObject().GetComponentsInChildren<ShopElementUIBehaviour>()) {
            if (card->full_name_id() == id) {
                return card;
            }
        }
        return nullptr;
    }
    // The card pressed, pulled in steps to the point and let go there: the
    // new object waits under it for the tools.
    MapObjectBehaviour* PullOnto(const std::string& id, Vector2 drop) {
        OpenDecorations();
        ShopElementUIBehaviour* card = Card(id);
        EXPECT_NE(card, nullptr) << id;
        if (card == nullptr || HasFatalFailure()) {
            return nullptr;
        }
        Vector2 from = Centre(card->startDragArea->gameObject());
        EXPECT_TRUE(Press(from));
        // Sideways out of the card first, as a hand does: an upright pull
        // scrolls the shop's list instead.
        const Vector2 out{from.x + 200.f, from.y};
        constexpr int kSteps = 12;
        for (const auto& [a, b] : {std::pair{from, out}, std::pair{out, drop}}) {
            for (int s = 1; s <= kSteps; ++s) {
                const float t = static_cast<float>(s) / kSteps;
                Vector2 at{a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t};
                MouseTo(at);
                harness->Step();
            }
        }
        realMouse.mouse.Release();
        EXPECT_TRUE(Until([] { return engine::Input::touches().empty(); }));
        EXPECT_FALSE(shopWindow->isActive()) << "the shop hid as the card left it";
        return objects->newMapObjectBehaviour();
    }
    // Where apply stands once the panel has come to rest over the object.
    Vector2 ApplyAtRest() {
        const auto at = [&] { return Centre(tools->applyButton->gameObject()); };
        Vector2 last = at();
        int still = 0;
        Until([&] {
            const Vector2 now = at();
            still = now == last ? still + 1 : 0;
            last = now;
            return still >= 3;
        });
        harness->Step(8);  // the button's tint fades in
        return at();
    }

    // Pixels near a colour inside a screen rectangle (bottom-left origin).
    static int CountNear(const Frame& frame, Vector2 lo, Vector2 hi, Colour c, int tolerance) {
        int found = 0;
        for (int y = std::max(0, static_cast<int>(kHeight - hi.y)); y <= std::min(kHeight - 1, static_cast<int>(kHeight - lo.y)); ++y) {
            for (int x = std::max(0, static_cast<int>(lo.x)); x <= std::min(kWidth - 1, static_cast<int>(hi.x)); ++x) {
                const std::size_t i = (static_cast<std::size_t>(y) * kWidth + static_cast<std::size_t>(x)) * 4;
                found += std::abs(frame[i] - c.r) <= tolerance && std::abs(frame[i + 1] - c.g) <= tolerance &&
                         std::abs(frame[i + 2] - c.b) <= tolerance;
            }
        }
        return found;
    }
    static int CountNear(const Frame& frame, const engine::Bounds& world, Colour c, int tolerance) {
        const engine::Camera& eye = *CameraManager::Singleton()->camera();
        const engine::Vector3 lo = eye.WorldToScreenPoint(world.min());
        const engine::Vector3 hi = eye.WorldToScreenPoint(world.max());
        return CountNear(frame, {lo.x, lo.y}, {hi.x, hi.y}, c, tolerance);
    }
    int TickPixels(const Frame& frame) const {
        const Vector2 at = Centre(tools->applyButton->gameObject());
        return CountNear(frame, {at.x - 24.f, at.y - 24.f}, {at.x + 24.f, at.y + 24.f}, kTick, 10);
    }
    Frame Now() {
        harness->Step();
        return realMouse.renderer->CaptureFrame();
    }

    std::set<std::string> KeptKeys() const {
        const auto placed = server.PlayerFarm(kPlayer).placed;
        return {placed.begin(), placed.end()};
    }

    HudUIBehaviour* hud = nullptr;
    ToolsUIBehaviour* tools = nullptr;
    ShopUIBehaviour* shop = nullptr;
    BaseUIBehaviour* shopWindow = nullptr;
    MapObjectsManager* objects = nullptr;
};

TEST_F(DecorationPlacementRealMouse, LockedLandRefusesAFenceWithItsTintAndReasonAndOpenGrassTakesAFenceAndALantern) {
    // The view the farm opened on; a placement's glide leaves it, and each
    // case looks from it again.
    CameraManager& camera = *CameraManager::Singleton();
    const engine::Vector3 view = camera.position();
    const auto backToTheView = [&] {
        camera.StopMove();
        camera.ResetVelocity();
        camera.position(view);
        harness->Step(2);
    };
    const std::optional<Vector2> locked = Spot(true);
    ASSERT_TRUE(locked.has_value()) << "locked land in view";
    const std::optional<Vector2> open = Spot(false);
    ASSERT_TRUE(open.has_value()) << "open grass in view";

    // Locked land has a look of its own: its wild tufts, which open grass lacks.
    const Frame farm = Now();
    const auto around = [](Vector2 p) { return std::pair{Vector2{p.x - 40.f, p.y - 20.f}, Vector2{p.x + 40.f, p.y + 20.f}}; };
    const auto [lockedLo, lockedHi] = around(*locked);
    const auto [openLo, openHi] = around(*open);
    EXPECT_GT(CountNear(farm, lockedLo, lockedHi, kWildTuft, 12), 20) << "locked land reads as wild";
    EXPECT_EQ(CountNear(farm, openLo, openHi, kWildTuft, 12), 0) << "open grass is mown";

    // A fence onto locked land: refused in red, apply greyed, a click on it
    // names the land to open and buys nothing.
    const std::size_t bought = server.RequestsTo("Shop/buy_product").size();
    MapObjectBehaviour* fence = PullOnto("fence_wooden", *locked);
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_NE(fence, nullptr);
    EXPECT_EQ(fence->moveBottomIndexes(), TileUnder(*locked));
    ASSERT_FALSE(fence->canBeMoved());
    Vector2 apply = ApplyAtRest();
    EXPECT_FALSE(tools->applyButton->interactable());
    const Frame refused = Now();
    ASSERT_NE(fence->selection.Get(), nullptr);
    EXPECT_GT(CountNear(refused, fence->selection->bounds(), kTakenTint, 40), 30) << "the refused place shows red";
    EXPECT_EQ(CountNear(refused, fence->selection->bounds(), kFreeTint, 40), 0);
    EXPECT_LT(TickPixels(refused), 4) << "apply is greyed where the fence may not stay";
    ASSERT_TRUE(ClickAt(apply));
    harness->Step(3);
    EXPECT_EQ(objects->newMapObjectBehaviour(), fence) << "still carried";
    const FlyingTextBehaviour* said = testsupport::NewestRisingText();
    ASSERT_NE(said, nullptr) << "the click says why";
    // The zone under the fence, by name.
    const std::uint64_t zone = TerrainManager::GetTile(TileUnder(*locked)).m_MapIds.front();
    const auto land = MainManager::lands_info.find(static_cast<int>(zone - MapObjectsManager::MAP_ID_GRASS));
    ASSERT_NE(land, MainManager::lands_info.end());
    EXPECT_EQ(testsupport::TextOf(*said), "Open " + land->second.title + " first");
    EXPECT_TRUE(testsupport::RisesFrom(*said, fence->baseMapObjectBehaviour->gameObject()));
    // The player gives up there with the panel's cancel.
    ASSERT_TRUE(ClickAt(Centre(tools->cancelButton->gameObject())));
    harness->Step(3);
    EXPECT_EQ(objects->newMapObjectBehaviour(), nullptr);
    harness->Step(10);
    EXPECT_EQ(server.RequestsTo("Shop/buy_product").size(), bought) << "nothing bought";

    // On open grass: a fence, then the lantern behind it (the short one in
    // front, so that both show), each applied with the mouse and kept by the
    // stand-in at the tile it was let go on.
    struct Case {
        const char* id;
        const char* serverName;
    };
    const Case cases[] = {{"fence_wooden", "decoration_wooden_fence"}, {"decorationlifetime_lantern", "decoration_lantern"}};
    std::vector<MapObjectBehaviour*> placed;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        backToTheView();
        const std::optional<Vector2> spot = Spot(false);
        ASSERT_TRUE(spot.has_value());
        const Vector2Int tile = TileUnder(*spot);
        const std::set<std::string> keptBefore = KeptKeys();
        MapObjectBehaviour* carried = PullOnto(c.id, *spot);
        ASSERT_FALSE(HasFatalFailure());
        ASSERT_NE(carried, nullptr);
        EXPECT_EQ(carried->moveBottomIndexes(), tile);
        ASSERT_TRUE(carried->canBeMoved()) << "open grass is free";
        apply = ApplyAtRest();
        ASSERT_TRUE(tools->applyButton->interactable());
        const Frame free = Now();
        EXPECT_GT(CountNear(free, carried->selection->bounds(), kFreeTint, 40), 30) << "the free place shows cyan";
        EXPECT_GT(TickPixels(free), 20) << "apply shows its white tick";
        ASSERT_TRUE(ClickAt(apply));
        EXPECT_EQ(objects->newMapObjectBehaviour(), nullptr) << "applied";
        EXPECT_EQ(carried->bottomIndexes(), tile);
        ASSERT_TRUE(StepUntilAnswered([&] { return KeptKeys().size() > keptBefore.size(); })) << "the stand-in keeps it";
        const auto sent = server.RequestsTo("Shop/buy_product").back();
        EXPECT_EQ(sent.Param("sname"), std::optional<std::string>(c.serverName));
        // What the farm loads again from: the stand-in's record at that tile.
        const Vector2Int coords = WWWManager::GetCoordinates_Server(tile.x, tile.y, c.id, false);
        for (const std::string& key : KeptKeys()) {
            if (keptBefore.count(key) == 0) {
                const engine::JSONNode item = engine::JSONNode::Parse(server.PlayerMapItem(kPlayer, key));
                EXPECT_EQ(item["sname"].Value(), c.serverName);
                EXPECT_EQ(item["x"].AsInt(), coords.x);
                EXPECT_EQ(item["y"].AsInt(), coords.y);
            }
        }
        placed.push_back(carried);
        // A fence opens the shop again for the next one; it is not wanted here.
        Until([&] { return shopWindow->isActive() && !shopWindow->isInTransition(); }, 60);
        if (shopWindow->isActive()) {
            shopWindow->Hide();
            ASSERT_TRUE(Until([&] { return !shopWindow->isActive(); }));
        }
        harness->Step(5);
    }

    // Both stand on the farm in their pictures: the lantern's lit glass and
    // the fence's rails.
    backToTheView();
    harness->Step(30);
    const Frame shown = Now();
    testsupport::Readability::ExpectReadable(*realMouse.renderer, "fence-placed.png");
    engine::Screenshot::WritePng(folder.Path() / "fence-placed.png", kWidth, kHeight, shown);
    if (const char* keep = std::getenv("FARM_SCREENSHOT")) {
        engine::Screenshot::WritePng(std::filesystem::path(keep).parent_path() / "fence-placed.png", kWidth, kHeight, shown);
    }
    ASSERT_EQ(placed.size(), 2u);
    const engine::SpriteRenderer* lantern = placed[1]->baseMapObjectBehaviour->spriteRenderer.Get();
    ASSERT_NE(lantern, nullptr);
    EXPECT_GT(CountNear(shown, lantern->bounds(), kLampCore, 8), 4) << "the lantern's lit glass";
    const auto* rails = placed[0]->baseMapObjectBehaviour->gameObject().GetComponentInChildren<FenceBehaviour>(true);
    ASSERT_NE(rails, nullptr);
    ASSERT_GE(rails->spriteRenderers.size(), 2u);
    EXPECT_GT(CountNear(shown, rails->spriteRenderers[1]->bounds(), kWoodenRails, 10), 4) << "the fence's rails";
}

}  // namespace decoration_real_mouse
