// The sanctuary island drawn off-screen on the farm opened against the
// stand-in: its picture from the world's four pieces, the hurdles placed
// from the world's configuration, the keeper and the world's animals as
// skeletal figures, each showing its own picture where it stands (the frame
// differs there from the same view with it hidden).
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/scene/SpriteRenderer.h"
#include "src/farm/map/CameraManager.h"
#include "src/ui/UIManager.h"
#include "src/services/MainManagerSprites.h"
#include "src/ui/hud/BaseEventIconUIBehaviour.h"
#include "src/ui/hud/HudUIBehaviour.h"
#include "src/farm/objects/BaseMapObjectBehaviour.h"
#include "src/sanctuary/SanctuaryAnimalBehaviour.h"
#include "src/sanctuary/OutmapLeoBehaviour.h"
#include "src/sanctuary/SanctuaryHurdleBehaviour.h"
#include "src/sanctuary/SanctuaryManager.h"
#include "src/sanctuary/SanctuaryMapObjectBehaviour.h"
#include "src/sanctuary/SanctuaryMapObjectManager.h"
#include "src/sanctuary/SanctuaryTerrainManager.h"
#include "tests/support/OffscreenFarmFixture.h"
#include "tests/support/OpenFarm.h"

namespace {

class SanctuaryIslandScreenshot : public testsupport::OffscreenFarmFixture {
protected:
    SanctuaryIslandScreenshot() : OffscreenFarmFixture("sanctuary-island-screenshot") {}
};

// Pixels of the box that differ between two frames.
int Changed(const std::vector<std::uint8_t>& a, const std::vector<std::uint8_t>& b, int left, int top, int right,
            int bottom) {
    int count = 0;
    for (int y = std::max(top, 0); y < std::min(bottom, testsupport::OffscreenView::kHeight); ++y) {
        for (int x = std::max(left, 0); x < std::min(right, testsupport::OffscreenView::kWidth); ++x) {
            const auto p = testsupport::OffscreenView::At(a, x, y);
            const auto q = testsupport::OffscreenView::At(b, x, y);
            count += (p.r != q.r || p.g != q.g || p.b != q.b) ? 1 : 0;
        }
    }
    return count;
}

TEST_F(SanctuaryIslandScreenshot, TheIslandShowsItsGroundEveryHurdleAndItsWalkersWhereTheyStand) {
    SanctuaryManager* sanctuary = SanctuaryManager::Singleton();
    SanctuaryMapObjectManager* island = SanctuaryMapObjectManager::Singleton();
    ASSERT_NE(sanctuary, nullptr);
    ASSERT_NE(island, nullptr);
    sanctuary->InitializeAfterFirstVisit();
    island->CreateIsland();
    const engine::Task<> place = island->PlaceMapObjects();
    ASSERT_TRUE(StepUntil([&] { return place.IsDone(); }));
    // The world's hurdles and its keeper.
    ASSERT_EQ(island->mapObjects().size(), SanctuaryMapObjectManager::hurdles_location.size() + 1);
    ASSERT_TRUE(island->leo);
    // The world's animals on their start tiles, as once collected.
    std::vector<engine::Task<void>> animalsReady;
    for (const auto& [name, info] : SanctuaryAnimalBehaviour::infoDict()) {
        auto made = SanctuaryMapObjectBehaviour::Instantiate(name);
        ASSERT_TRUE(StepUntil([&] { return made.IsDone(); }));
        ASSERT_TRUE(made.Result() && made.Result()->Get() != nullptr) << name;
        auto* animal = (*made.Result())->gameObject().GetComponent<SanctuaryAnimalBehaviour>();
        ASSERT_NE(animal, nullptr) << name;
        animalsReady.push_back(animal->InitState(SanctuaryAnimalBehaviour::State::Appear, 0));
    }
    ASSERT_EQ(animalsReady.size(), 4u) << "the world's four animals";
    ASSERT_TRUE(StepUntil([&] {
        return std::all_of(animalsReady.begin(), animalsReady.end(), [](const auto& ready) { return ready.IsDone(); }) &&
               island->leo->figureReady();
    }));
    ASSERT_TRUE(StepUntil([&] {
        for (const auto& renderer : island->islandImageList) {
            if (!renderer || renderer->sprite() == nullptr) {
                return false;
            }
        }
        for (const auto& [id, held] : island->mapObjects()) {
            if (held->baseMapObjectBehaviour->spriteRenderer->sprite() == nullptr) {
                return false;
            }
        }
        return !island->islandImageList.empty();
    }));

    camera->SetSanctuaryPosition();
    UIManager::Singleton()->hudUI->UpdateHUDSanctuary(true);
    // The hurdles' middle, wide enough for all four and the coast beyond.
    view->LookAt(SanctuaryTerrainManager::GetPosition({-1, -2}), 16.f / CameraManager::minOrthographicSize());
    harness->Step(3);
    const std::vector<std::uint8_t> shown = view->Capture();
    view->Keep(shown, "sanctuary-island.png");

    // The island HUD's keeper orders and book buttons wear the world's icons
    // inside their own squares.
    const HudUIBehaviour* hud = UIManager::Singleton()->hudUI.Get();
    for (const BaseEventIconUIBehaviour* button : {hud->sanctuaryOrdersButton.Get(), hud->sanctuaryCollectionsButton.Get()}) {
        ASSERT_NE(button, nullptr);
        ASSERT_TRUE(button->gameObject().activeInHierarchy());
        const engine::Image* icon = button->iconImage.Get();
        ASSERT_NE(icon, nullptr);
        EXPECT_TRUE(MainManagerSprites::IsRealSprite(icon->sprite())) << button->gameObject().name();
        const engine::Vector2 at = testsupport::CentreOf(*icon);
        const engine::Vector2 middle = testsupport::CentreOf(*button);
        EXPECT_NEAR(at.x, middle.x, 2) << button->gameObject().name() << " keeps its icon in its middle";
        EXPECT_NEAR(at.y, middle.y, 2) << button->gameObject().name();
    }

    // The island's land beside its middle, its lake in the north-east.
    const auto land = view->ShownAt(shown, SanctuaryTerrainManager::GetPosition({-4, 0}));
    EXPECT_GT(land.g, land.r + 40) << "green land";
    const auto lake = view->ShownAt(shown, SanctuaryTerrainManager::GetPosition({1, 19}));
    EXPECT_GT(lake.b, lake.r + 60) << "the blue lake";

    // Every object, the keeper among them, shows where it stands.
    std::vector<SanctuaryMapObjectBehaviour*> hurdles;
    for (const auto& [id, held] : island->mapObjects()) {
        hurdles.push_back(held.Get());
        held->baseMapObjectBehaviour->gameObject().SetActive(false);
    }
    harness->Step(2);
    const std::vector<std::uint8_t> hidden = view->Capture();
    for (SanctuaryMapObjectBehaviour* hurdle : hurdles) {
        hurdle->baseMapObjectBehaviour->gameObject().SetActive(true);
        const engine::Bounds bounds = hurdle->baseMapObjectBehaviour->spriteRenderer->bounds();
        const engine::Vector2 a = view->PixelOf(bounds.min());
        const engine::Vector2 b = view->PixelOf(bounds.max());
        const int left = static_cast<int>(std::min(a.x, b.x));
        const int right = static_cast<int>(std::max(a.x, b.x));
        const int top = static_cast<int>(std::min(a.y, b.y));
        const int bottom = static_cast<int>(std::max(a.y, b.y));
        const std::string name = hurdle->baseMapObjectBehaviour->name_id();
        ASSERT_TRUE(testsupport::OffscreenView::InFrame(left, top)) << name;
        ASSERT_TRUE(testsupport::OffscreenView::InFrame(right, bottom)) << name;
        EXPECT_GT(Changed(shown, hidden, left, top, right, bottom), (right - left) * (bottom - top) / 8) << name;
    }
}

}  // namespace
