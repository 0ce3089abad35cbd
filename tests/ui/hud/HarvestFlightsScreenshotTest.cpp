// A field harvest on the farm the client opens against the stand-in, drawn
// off-screen while its icons are in the air: the crop over the map on its
// way to the silo, the experience as the HUD's icon on its way to its bar.
// The icons' rectangles are sampled against the same frame before the
// harvest, and the picture is kept.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/SceneManager.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "src/core/MainManager.h"
#include "src/farm/map/MapObjectsManager.h"
#include "src/farm/objects/MovingObjectBehaviour.h"
#include "src/farm/production/FieldBehaviour.h"
#include "src/farm/production/PlantBehaviour.h"
#include "src/net/api/WWWManager.h"
#include "src/ui/UIManager.h"
#include "src/ui/hud/HudUIBehaviour.h"
#include "src/ui/hud/MovingUIBehaviour.h"
#include "tests/support/HudFlights.h"
#include "tests/support/OffscreenFarmFixture.h"

namespace {

using testsupport::OffscreenView;
using testsupport::Rgb;

class HarvestFlightsScreenshot : public testsupport::OffscreenFarmFixture {
protected:
    HarvestFlightsScreenshot() : OffscreenFarmFixture("harvest-flights-shot") {}

    // How many pixels of a screen box (canvas units, bottom-left origin)
    // differ from the same pixels of `before`.
    static int Changed(const std::vector<std::uint8_t>& before, const std::vector<std::uint8_t>& after,
                       engine::Vector2 lo, engine::Vector2 hi) {
        int changed = 0;
        for (int y = static_cast<int>(lo.y); y < static_cast<int>(hi.y); ++y) {
            for (int x = static_cast<int>(lo.x); x < static_cast<int>(hi.x); ++x) {
                const int row = kHeight - 1 - y;
                if (OffscreenView::InFrame(x, row) &&
                    !OffscreenView::At(before, x, row).Near(OffscreenView::At(after, x, row), 12)) {
                    ++changed;
                }
            }
        }
        return changed;
    }
};

TEST_F(HarvestFlightsScreenshot, TheCropAndTheExperienceAreDrawnInMidFlight) {
    MainManager::m_Initialized = true;
    server.SetTime(server.Now());
    FieldBehaviour* field =
        MapObjectsManager::GetMapObject<FieldBehaviour>(WWWManager::Singleton().GetClientMapId("m1206"));
    ASSERT_NE(field, nullptr);
    ASSERT_TRUE(field->plant && field->plant->hasGrown());
    const std::string crop = field->plant->GetDrops().front().name_id;
    view->LookAt(field->mapObjectBehaviour->parentPosition(), 2.0f);
    HudUIBehaviour* hud = UIManager::Singleton()->hudUI.Get();
    ASSERT_NE(hud, nullptr);
    harness->Step(3);
    const std::vector<std::uint8_t> before = view->Capture();

    field->Collect(std::nullopt);
    MovingUIBehaviour* xp = nullptr;
    MovingObjectBehaviour* cropIcon = nullptr;
    // Until the experience is a third of the way along its second leg while
    // the crop is still over the map.
    for (int frame = 0; frame < 32 * 15 && xp == nullptr; ++frame) {
        harness->Step();
        for (MovingUIBehaviour* icon : testsupport::FlyingIcons(*hud)) {
            if (icon->m_Data.name_id == "xp" && icon->phase() == MovingUIBehaviour::Phase::SecondLeg) {
                xp = icon;
            }
        }
    }
    ASSERT_NE(xp, nullptr) << "the experience never went on as the HUD's icon";
    harness->StepSeconds(xp->secondLegTime() / 3.0);
    for (MovingObjectBehaviour* icon : engine::SceneManager::FindObjectsOfType<MovingObjectBehaviour>()) {
        if (icon->data().name_id == crop) {
            cropIcon = icon;
        }
    }
    ASSERT_TRUE(xp->phase() == MovingUIBehaviour::Phase::SecondLeg) << "still in the air";
    const std::vector<std::uint8_t> frame = view->Capture();
    view->Keep(frame, "hud-harvest-in-flight.png");

    // The experience icon, away from both its start and its bar.
    const auto corners = xp->image->rectTransform().GetWorldCorners();
    const engine::Vector2 lo{corners[0].x, corners[0].y};
    const engine::Vector2 hi{corners[2].x, corners[2].y};
    const int area = static_cast<int>((hi.x - lo.x) * (hi.y - lo.y));
    ASSERT_GT(area, 100);
    EXPECT_GT(Changed(before, frame, lo, hi), area / 3) << "the experience icon is drawn where it flies";
    const engine::Vector3 bar = hud->xpCountUI->targetRectTransform->position();
    EXPECT_GT(std::hypot(bar.x - (lo.x + hi.x) / 2, bar.y - (lo.y + hi.y) / 2), 20.0f) << "not landed yet";

    // The crop over the map, when it is still in the air.
    if (cropIcon != nullptr) {
        const engine::Vector2 at = view->PixelOf(engine::Transform::Of(cropIcon->gameObject())->position());
        const engine::Vector2 cropLo{at.x - 6.0f, static_cast<float>(kHeight) - at.y - 6.0f};
        const engine::Vector2 cropHi{at.x + 6.0f, static_cast<float>(kHeight) - at.y + 6.0f};
        EXPECT_GT(Changed(before, frame, cropLo, cropHi), 20) << "the crop icon is drawn over the map";
    }
}

}  // namespace
