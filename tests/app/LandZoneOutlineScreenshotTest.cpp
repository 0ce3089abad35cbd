// A locked land zone pressed on the farm opened against the stand-in, as the
// off-screen frame draws it: the zone's own outline in the zones' colour
// lies over its cover while the finger is down.
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/Input.h"
#include "engine/core/SceneManager.h"
#include "engine/scene/Collider2D.h"
#include "engine/scene/Physics2D.h"
#include "engine/scene/SpriteRenderer.h"
#include "src/farm/map/GrassBehaviour.h"
#include "src/farm/map/MapObjectBehaviour.h"
#include "src/farm/map/MapPointerInput.h"
#include "src/farm/objects/BaseMapObjectBehaviour.h"
#include "src/services/MainManagerSprites.h"
#include "tests/support/OffscreenFarmFixture.h"

namespace {

using engine::Vector3;
using testsupport::Rgb;

class LandZoneOutlineScreenshot : public testsupport::OffscreenFarmFixture {
protected:
    LandZoneOutlineScreenshot() : OffscreenFarmFixture("land-zone-outline-screenshot") {}

    // A zone the player may open and a point of it where a touch finds its
    // own grass.
    struct Spot {
        GrassBehaviour* grass = nullptr;
        Vector3 world{};
    };
    static std::optional<Spot> PressableZone() {
        for (GrassBehaviour* grass : engine::SceneManager::FindObjectsOfType<GrassBehaviour>(false)) {
            const MapObjectBehaviour* own = grass->mapObjectBehaviour.Get();
            if (own == nullptr || !own->baseMapObjectBehaviour || !grass->canUnlock()) {
                continue;
            }
            engine::GameObject* root = &own->baseMapObjectBehaviour->gameObject();
            for (engine::Collider2D* collider : root->GetComponentsInChildren<engine::Collider2D>(false)) {
                const engine::Bounds area = collider->bounds();
                const Vector3 p{area.center.x, area.center.y, 0.f};
                const auto hits = engine::Physics2D::OverlapPointAll({p.x, p.y});
                if (!hits.empty() && MapPointerInput::ClickObjectOf(hits.front()->gameObject())->parent() == root) {
                    return Spot{grass, p};
                }
            }
        }
        return std::nullopt;
    }

    // Pixels of the zones' colour over grass (a pale cyan) that the frame
    // before did not have.
    static int NewOutline(const std::vector<std::uint8_t>& frame, const std::vector<std::uint8_t>& before) {
        const auto outline = [](Rgb c) { return c.g > 185 && c.b > 130 && c.r < 100 && c.b > c.r + 60; };
        int count = 0;
        for (int y = 0; y < kHeight; ++y) {
            for (int x = 0; x < kWidth; ++x) {
                count += outline(testsupport::OffscreenView::At(frame, x, y)) &&
                                 !outline(testsupport::OffscreenView::At(before, x, y))
                             ? 1
                             : 0;
            }
        }
        return count;
    }
};

TEST_F(LandZoneOutlineScreenshot, APressedLockedZoneShowsItsOutlineOverItsCover) {
    const std::optional<Spot> spot = PressableZone();
    ASSERT_TRUE(spot.has_value()) << "the world offers a zone to open";
    const MapObjectBehaviour* zone = spot->grass->mapObjectBehaviour.Get();
    ASSERT_TRUE(zone->selection);
    EXPECT_TRUE(MainManagerSprites::IsRealSprite(zone->selection->sprite())) << "the outline has its picture";
    camera->StopMove();
    view->LookAt(spot->world, 2.5f);
    harness->Step(2);
    const std::vector<std::uint8_t> before = view->Capture();

    const engine::Vector3 screen = camera->camera()->WorldToScreenPoint(spot->world);
    engine::Input::FeedTouchDown(8, {screen.x, screen.y});
    harness->Step();
    ASSERT_TRUE(zone->selection->gameObject().activeInHierarchy());
    const std::vector<std::uint8_t> pressed = view->Capture();
    view->Keep(pressed, "land-zone-outline.png");
    EXPECT_GT(NewOutline(pressed, before), 500) << "the outline is drawn";
    engine::Input::FeedTouchUp(8, {screen.x, screen.y});
    harness->Step(3);
}

}  // namespace
