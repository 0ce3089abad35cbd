// Names drawn over the map stand under the interface: the farm opened
// against the stand-in sails to amber's island, whose name follows its
// sign on the screen, and the island's market window opened over it covers
// the name wherever the two meet, as the HUD does.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "src/farm/map/CameraManager.h"
#include "src/farm/map/MapObjectsManager.h"
#include "src/farm/objects/MapTapContext.h"
#include "src/farm/objects/OutmapTapReactions.h"
#include "src/features/trade/IslandContainerBehaviour.h"
#include "src/features/trade/IslandMarketElementUIBehaviour.h"
#include "src/features/trade/IslandMarketUIBehaviour.h"
#include "src/features/trade/TreasureIslandBehaviour.h"
#include "src/ui/BaseUIBehaviour.h"
#include "src/ui/UIManager.h"
#include "tests/support/OffscreenFarmFixture.h"

namespace {

// A box of the frame in pixels counted from the top-left corner.
struct PixelBox {
    int left = 0, top = 0, right = 0, bottom = 0;
    bool empty() const { return right <= left || bottom <= top; }
    int area() const { return empty() ? 0 : (right - left) * (bottom - top); }
};

PixelBox BoxOf(const engine::RectTransform& rect) {
    const engine::Rect r = engine::RectMask2D::WorldRectOf(rect);
    constexpr int kW = testsupport::OffscreenView::kWidth;
    constexpr int kH = testsupport::OffscreenView::kHeight;
    return {std::clamp(static_cast<int>(r.x), 0, kW), std::clamp(kH - static_cast<int>(r.y + r.height), 0, kH),
            std::clamp(static_cast<int>(r.x + r.width), 0, kW), std::clamp(kH - static_cast<int>(r.y), 0, kH)};
}

PixelBox Overlap(const PixelBox& a, const PixelBox& b) {
    return {std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right),
            std::min(a.bottom, b.bottom)};
}

// Pixels inside the box where the two frames differ.
int Differing(const std::vector<std::uint8_t>& a, const std::vector<std::uint8_t>& b, const PixelBox& box) {
    int n = 0;
    for (int y = box.top; y < box.bottom; ++y) {
        for (int x = box.left; x < box.right; ++x) {
            const testsupport::Rgb p = testsupport::OffscreenView::At(a, x, y);
            const testsupport::Rgb q = testsupport::OffscreenView::At(b, x, y);
            if (!p.Near(q, 2)) {
                ++n;
            }
        }
    }
    return n;
}

class WorldLabels : public testsupport::OffscreenFarmFixture {
protected:
    WorldLabels() : OffscreenFarmFixture("world-labels") {}

    void SetUp() override {
        OffscreenFarmFixture::SetUp();
        if (HasFatalFailure()) {
            return;
        }
        ASSERT_TRUE(StepUntil([] { return TreasureIslandBehaviour::isTreasureInited(); }));
        container = IslandContainerBehaviour::Singleton();
        ASSERT_NE(container, nullptr);
    }

    // The frame with the island's name shown, and the next without it.
    std::pair<std::vector<std::uint8_t>, std::vector<std::uint8_t>> WithAndWithoutTheName() {
        engine::GameObject& name = container->islandSignTitleText->gameObject();
        std::vector<std::uint8_t> with = view->Capture();
        name.SetActive(false);
        std::vector<std::uint8_t> without = view->Capture();
        name.SetActive(true);
        return {std::move(with), std::move(without)};
    }

    IslandContainerBehaviour* container = nullptr;
};

TEST_F(WorldLabels, AnIslandsNameIsCoveredByTheWindowOpenedOverIt) {
    IslandContainerBehaviour::VisitIsland("island_amber");
    ASSERT_TRUE(StepUntil([] {
        const CameraManager* camera = CameraManager::Singleton();
        return !IslandContainerBehaviour::isTravelling() && camera != nullptr &&
               camera->cameraLocation == CameraManager::CameraLocation::Island &&
               UIManager::Singleton()->emptyAndNotShowing();
    }));
    harness->Step(3);
    ASSERT_TRUE(container->islandSignTitleText);
    engine::Text& name = *container->islandSignTitleText;
    ASSERT_FALSE(name.text().empty());
    ASSERT_TRUE(name.gameObject().activeInHierarchy());
    const PixelBox nameBox = BoxOf(*engine::RectTransform::Of(name.gameObject()));
    ASSERT_GT(nameBox.area(), 0) << "the name stands on the screen";
    {
        // Over the bare island the name is seen.
        const auto [with, without] = WithAndWithoutTheName();
        EXPECT_GT(Differing(with, without, nameBox), 100) << "the name is drawn over the island";
    }

    // The market window, opened as a tap on the island's stand opens it.
    MapTapContext context;
    context.hud = UIManager::Singleton()->hudUI;
    context.name_id = "outmap_island_market";
    context.map_id = MapObjectsManager::GetMapId("outmap_island_market");
    context.tag = std::string("Outmap");
    OutmapTapReactions::Click(context);
    const engine::Ref<BaseUIBehaviour> market = UIManager::Singleton()->islandMarketUI;
    ASSERT_TRUE(StepUntil([&] { return market && market->isActive() && !market->isInTransition(); }));
    harness->Step(5);
    IslandMarketUIBehaviour* window = IslandMarketUIBehaviour::Current();
    ASSERT_NE(window, nullptr);
    ASSERT_GE(window->m_Elements.size(), 3u);
    // The name keeps its place behind the window, across the middle card.
    const PixelBox card = BoxOf(*engine::RectTransform::Of(window->m_Elements[1]->gameObject()));
    const PixelBox covered = Overlap(nameBox, card);
    ASSERT_GT(covered.area(), 2000) << "the name lies behind the middle card";
    const auto [with, without] = WithAndWithoutTheName();
    view->Keep(with, "island-name-under-market.png");
    EXPECT_EQ(Differing(with, without, covered), 0) << "the window covers the island's name";
}

}  // namespace
