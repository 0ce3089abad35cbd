// The island the client opens against the stand-in's default world, its
// west grove still under sector fog behind the bush it waits for on the
// edge of the start's ground. The bush is cleared away; the grove and the free fog
// around it clear in a ripple from the bush: the frame half way through it
// is kept as a picture (cleared ground, the fog's edge, the fog redrawn cell
// by cell where it starts to clear, objects fading in).
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/scene/Camera.h"
#include "engine/scene/SpriteRenderer.h"
#include "engine/core/Subscription.h"
#include "src/adventure/map/AdventureCameraManager.h"
#include "src/adventure/map/AdventureMapObjectsManager.h"
#include "src/adventure/map/AdventureSectorManager.h"
#include "src/adventure/objects/AdventureObject.h"
#include "src/adventure/travel/AdventureMainManager.h"
#include "tests/adventure/travel/AdventureOnTheFarm.h"
#include "tests/support/OffscreenFrame.h"

// The folder's tests are compiled as one unit: these names stay apart.
namespace fogclearingpicturetest {

using Adventures::AdventureObject;
using Adventures::AdventureSectorManager;
using testsupport::OffscreenFrame;
using testsupport::Rgb;

// The world's adventure_fog_sectors_content: the grove and its bush.
constexpr const char* kSector = "sector_grove";
constexpr const char* kBush = "bush_small_grove";

class AdventureFogClearingPicture : public adventuretest::AdventureOnTheFarmDrawn {
protected:
    AdventureFogClearingPicture() : AdventureOnTheFarmDrawn("adventure-fog-clearing") {}

    static bool InView(engine::Vector3 world) {
        const engine::Vector3 s = engine::Camera::main()->WorldToScreenPoint(world);
        return s.x > 0 && s.y > 0 && s.x < OffscreenFrame::kWidth && s.y < OffscreenFrame::kHeight;
    }
    // In view and clear of the island's buttons along the screen's sides and
    // the notices along its top and bottom: a pixel there shows the map.
    static bool InMapView(engine::Vector3 world) {
        const engine::Vector3 s = engine::Camera::main()->WorldToScreenPoint(world);
        return s.x > 200 && s.x < OffscreenFrame::kWidth - 200 && s.y > 80 && s.y < OffscreenFrame::kHeight - 80;
    }
};

TEST_F(AdventureFogClearingPicture, CuttingTheBushClearsItsGroveInARippleFromTheBush) {
    SailToTheIsland("campaign_1");
    ASSERT_FALSE(HasFatalFailure());
    harness->StepSeconds(1.5);
    AdventureSectorManager* fog = AdventureSectorManager::Singleton();
    Adventures::AdventureMapObjectsManager* registry = Adventures::AdventureMapObjectsManager::Singleton();
    ASSERT_TRUE(fog != nullptr && registry != nullptr);
    AdventureObject* bush = registry->GetObjectByID(kBush);
    ASSERT_NE(bush, nullptr);
    ASSERT_TRUE(fog->IsSectorExists(kSector));
    AdventureSectorManager::SectorStatic& grove = *fog->sectorsDict.at(kSector);
    // The thicket stands uncovered on the start ground's edge, tappable; the
    // grove behind it stays fogged.
    EXPECT_TRUE(fog->IsClearToClick(bush->GetPosition()));
    EXPECT_TRUE(bush->IsVisible());
    for (const auto* cell : grove.cellsInside) {
        EXPECT_TRUE(cell->isFog && cell->isStatic);
        EXPECT_FALSE(fog->IsClearToClick(cell->position));
    }
    std::vector<std::string> cleared;
    engine::Subscription watch =
        fog->onSectorClear.Subscribe([&](AdventureSectorManager::SectorStatic& s) { cleared.push_back(s.id); });
    // The thicket's tap clears it away.
    const engine::Vector3 where = bush->GetPosition();
    TapAt(bush->GetSpriteCenter());
    ASSERT_TRUE(StepUntil([&] { return !cleared.empty(); }));
    EXPECT_EQ(registry->GetObjectByID(kBush), nullptr);
    // The camera over the thicket's place and the grove.
    Adventures::AdventureCameraManager::Singleton()->SetPosition(engine::Vector2{-7.5f, 1.f});
    EXPECT_EQ(cleared, std::vector<std::string>{kSector});
    EXPECT_EQ(fog->GetSubtile(fog->lastClearPos), fog->GetSubtile(where)) << "the ripple starts at the thicket";
    for (const auto* cell : grove.cellsInside) {
        EXPECT_FALSE(cell->isFog);
        EXPECT_TRUE(fog->IsClearToClick(cell->position));
    }

    // Half way through the ripple.
    harness->StepSeconds(0.8);
    const std::vector<std::uint8_t> shot = frames->Capture(*harness);
    Keep(shot, "adventure-fog-clearing.png");

    // The grove's cell beside the bush: its fog gone, the grass shows.
    const engine::Vector3 near{-7.5f, 0.f, 0.f};
    ASSERT_TRUE(InView(near));
    const Rgb grass = At(shot, near);
    EXPECT_GT(grass.g, grass.r);
    EXPECT_GT(grass.g, grass.b);

    // What the fog looks like in view: whole fog far from the clear, still
    // drawn four cells a picture somewhere; single pictures where it has
    // started to clear, at three quarters on its edge.
    int four = 0;
    int singleBesideCleared = 0;
    int edges = 0;
    const AdventureSectorManager::CellMech* whole = nullptr;
    for (const auto& [key, cell] : fog->cellsMechDict) {
        if (!cell->isFog || !cell->cellOver || !InView(cell->position)) continue;
        const auto& picture = *cell->cellOver;
        if (picture.cellsInside.size() == 4) ++four;
        const auto& n = cell->GetNeighbours();
        const bool besideCleared =
            std::any_of(n.begin(), n.end(), [](const auto* o) { return o != nullptr && !o->isFog; });
        if (picture.cellsInside.size() == 1 && besideCleared) ++singleBesideCleared;
        if (cell->isEdge && picture.lastAlpha == 0.75f) ++edges;
        if (whole == nullptr && InMapView(cell->position) && picture.cellsInside.size() == 4 && picture.spriteRenderer &&
            picture.spriteRenderer->color().a == 1.f && cell->objects.empty()) {
            whole = cell.get();
        }
    }
    EXPECT_GT(four, 0);
    EXPECT_GT(singleBesideCleared, 0);
    EXPECT_GT(edges, 0);
    ASSERT_NE(whole, nullptr);
    const Rgb cloud = At(shot, whole->position);
    EXPECT_GT(cloud.r, 170) << "fog is drawn light";
    EXPECT_GT(cloud.b, 170);

    // Objects the ripple has reached fade in; one farther on is still hidden.
    int fading = 0;
    for (const auto& [id, ref] : registry->mapObjectsPerID) {
        const AdventureObject* object = ref.Get();
        const engine::SpriteRenderer* renderer = object != nullptr ? object->mainSpriteRenderer() : nullptr;
        if (renderer == nullptr || !InView(object->GetPosition())) continue;
        if (renderer->color().a > 0.f && renderer->color().a < 1.f && object->lastAlpha == 1.f) ++fading;
    }
    EXPECT_GT(fading, 0) << "objects fading in";

    // The ripple runs out: the grove's objects all shown.
    harness->StepSeconds(3.0);
    for (const auto* cell : grove.cellsInside) {
        for (const auto& ref : cell->objects) {
            if (const AdventureObject* object = ref.Get()) {
                EXPECT_EQ(object->mainSpriteRenderer()->color().a, 1.f) << object->Id;
            }
        }
    }
}

}  // namespace fogclearingpicturetest
