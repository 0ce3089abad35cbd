// A lantern and a wooden fence carried over the farm the client opens against
// the stand-in, drawn off-screen: over a building's tiles the carried one's
// outline shows red and the tools panel's apply is shut, so a tap on it buys
// nothing; on open grass the outline shows cyan and apply places it, which
// the purchase tells the stand-in. Placed, each shows its own picture.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/scene/SpriteRenderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "src/core/MainManager.h"
#include "src/farm/map/MapObjectBehaviour.h"
#include "src/farm/map/MapObjectsManager.h"
#include "src/farm/map/TerrainManager.h"
#include "src/farm/objects/BaseMapObjectBehaviour.h"
#include "src/farm/objects/FenceBehaviour.h"
#include "src/farm/objects/ToolsUIBehaviour.h"
#include "src/farm/storage/ShopUIBehaviour.h"
#include "src/net/api/WWWManager.h"
#include "src/ui/BaseUIBehaviour.h"
#include "src/ui/UIManager.h"
#include "src/ui/hud/HudUIBehaviour.h"
#include "tests/farm/objects/FarmTouches.h"
#include "tests/support/OffscreenFarmFixture.h"
#include "tests/support/StandInClient.h"

namespace {

using testsupport::Rgb;
using engine::Vector2Int;

constexpr Rgb kTakenTint{255, 0, 0};
constexpr Rgb kFreeTint{0, 255, 255};
// The white-hot middle of its glass: a plain box of the lantern's colours has none.
constexpr Rgb kLampCore{255, 250, 214};
constexpr Rgb kWoodenRails{200, 160, 110};

class DecorationPlacingScreenshot : public testsupport::OffscreenFarmFixture {
protected:
    DecorationPlacingScreenshot() : OffscreenFarmFixture("decoration-placing") {}

    void SetUp() override {
        OffscreenFarmFixture::SetUp();
        if (HasFatalFailure()) {
            return;
        }
        testsupport::StandInClient::Connect(server);
        MainManager::m_Initialized = true;
        registry = MapObjectsManager::Singleton();
        hud = UIManager::Singleton()->hudUI.Get();
        ASSERT_NE(registry, nullptr);
        ASSERT_NE(hud, nullptr);
        tools = hud->toolsUIBehaviour.Get();
        ASSERT_NE(tools, nullptr);
    }
    void TearDown() override {
        engine::Input::ResetStaticParams();
        OffscreenFarmFixture::TearDown();
    }

    // A tile of open grass with free tiles beside it.
    static std::optional<Vector2Int> OpenGrass() {
        for (int y = -20; y < 40; ++y) {
            for (int x = -20; x < 40; ++x) {
                if (TerrainManager::IsEmpty({x, y}, {2, 2})) {
                    return Vector2Int{x, y};
                }
            }
        }
        return std::nullopt;
    }
    // The carried object on a tile, in the middle of the view.
    std::vector<std::uint8_t> CarryTo(MapObjectBehaviour& carried, Vector2Int tile) {
        carried.moveBottomIndexes(tile);
        view->LookAt(carried.parentPosition());
        harness->Step(3);
        return view->Capture();
    }
    // Pixels of the tint round the carried object's feet: its outline.
    int Tinted(const std::vector<std::uint8_t>& frame, const MapObjectBehaviour& carried, Rgb tint) const {
        const engine::SpriteRenderer* outline = carried.selection.Get();
        return outline != nullptr ? view->CountNear(frame, outline->bounds(), tint, 40) : 0;
    }
    void TapApply() {
        const engine::Vector3 at = engine::RectTransform::Of(tools->applyButton->gameObject())->position();
        engine::Input::FeedTouchDown(1, {at.x, at.y});
        harness->Step();
        engine::Input::FeedTouchUp(1, {at.x, at.y});
        harness->Step(2);
    }

    MapObjectsManager* registry = nullptr;
    HudUIBehaviour* hud = nullptr;
    ToolsUIBehaviour* tools = nullptr;
};

TEST_F(DecorationPlacingScreenshot, ATakenPlaceShowsRedAndShutsApplyAndOpenGrassTakesTheDecoration) {
    struct Case {
        const char* id;
        const char* serverName;
    };
    const Case cases[] = {{"decorationlifetime_lantern", "decoration_lantern"}, {"fence_wooden", "decoration_wooden_fence"}};
    const MapObjectBehaviour* bakery = farmtouches::Object("m1008");
    ASSERT_NE(bakery, nullptr);
    std::vector<MapObjectBehaviour*> placed;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        hud->selectedNameId(std::string(c.id));
        MapObjectBehaviour* carried = registry->newMapObjectBehaviour();
        ASSERT_NE(carried, nullptr);
        harness->Step(3);
        const std::size_t bought = server.RequestsTo("Shop/buy_product").size();

        // On the bakery's tiles: refused, in red, and apply does nothing.
        const std::vector<std::uint8_t> taken = CarryTo(*carried, bakery->bottomIndexes());
        EXPECT_FALSE(carried->canBeMoved());
        EXPECT_FALSE(tools->applyButton->interactable());
        EXPECT_GT(Tinted(taken, *carried, kTakenTint), 30) << "the refused place shows red";
        EXPECT_EQ(Tinted(taken, *carried, kFreeTint), 0);
        TapApply();
        EXPECT_EQ(registry->newMapObjectBehaviour(), carried) << "still carried";
        harness->Step(5);
        EXPECT_EQ(server.RequestsTo("Shop/buy_product").size(), bought) << "nothing bought";

        // On open grass: free, in cyan, and apply places and buys it.
        const std::optional<Vector2Int> grass = OpenGrass();
        ASSERT_TRUE(grass.has_value());
        const std::vector<std::uint8_t> free = CarryTo(*carried, *grass);
        ASSERT_TRUE(carried->canBeMoved());
        EXPECT_TRUE(tools->applyButton->interactable());
        EXPECT_GT(Tinted(free, *carried, kFreeTint), 30) << "the free place shows cyan";
        EXPECT_EQ(Tinted(free, *carried, kTakenTint), 0);
        TapApply();
        EXPECT_EQ(registry->newMapObjectBehaviour(), nullptr) << "applied";
        EXPECT_EQ(carried->bottomIndexes(), *grass);
        ASSERT_TRUE(StepUntil([&] { return server.RequestsTo("Shop/buy_product").size() > bought; }));
        EXPECT_EQ(server.RequestsTo("Shop/buy_product").back().Param("sname"), std::optional<std::string>(c.serverName));
        placed.push_back(carried);
        // A fence opens the shop again for the next one; it is not wanted here.
        harness->Step(30);
        hud->selectedNameId(std::nullopt);
        if (ShopUIBehaviour* shop = ShopUIBehaviour::Registered()) {
            if (BaseUIBehaviour* window = shop->gameObject().GetComponent<BaseUIBehaviour>(); window->isActive()) {
                window->Hide();
            }
        }
        harness->Step(30);
    }

    // Both placed, in view: the lantern's lit glass and the fence's rails.
    ASSERT_EQ(placed.size(), 2u);
    const engine::Vector3 a = placed[0]->parentPosition();
    const engine::Vector3 b = placed[1]->parentPosition();
    view->LookAt({(a.x + b.x) * 0.5f, (a.y + b.y) * 0.5f + 0.5f, 0.f});
    const std::vector<std::uint8_t> frame = view->Capture();
    view->Keep(frame, "decoration-placing.png");
    const engine::SpriteRenderer* lantern = placed[0]->baseMapObjectBehaviour->spriteRenderer.Get();
    ASSERT_NE(lantern, nullptr);
    EXPECT_GT(view->CountNear(frame, lantern->bounds(), kLampCore, 8), 10) << "the lantern's lit glass";
    const auto* fence = placed[1]->baseMapObjectBehaviour->gameObject().GetComponentInChildren<FenceBehaviour>(true);
    ASSERT_NE(fence, nullptr);
    ASSERT_GE(fence->spriteRenderers.size(), 2u);
    EXPECT_GT(view->CountNear(frame, fence->spriteRenderers[1]->bounds(), kWoodenRails, 10), 20) << "the fence's rails";
}

}  // namespace
