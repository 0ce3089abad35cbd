// A field harvest on the farm the client opens against the stand-in, drawn
// off-screen while its icons are in the air: the crop over the map on its
// way to the silo, the experience as the HUD's icon on its way to its bar.
// The icons' rectangles are sampled against the same frame before the
// harvest, and the picture is kept.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/SceneManager.h"
#include "engine/net/HttpClient.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "src/core/MainManager.h"
#include "src/farm/map/MapObjectsManager.h"
#include "src/farm/objects/MovingObjectBehaviour.h"
#include "src/farm/production/FieldBehaviour.h"
#include "src/farm/production/PlantBehaviour.h"
#include "src/net/api/WWWManager.h"
#include "src/ui/CountUIBehaviour.h"
#include "src/ui/UIManager.h"
#include "src/ui/hud/HudUIBehaviour.h"
#include "src/ui/hud/MovingUIBehaviour.h"
#include "tests/support/HudFlights.h"
#include "tests/farm/production/FieldsFixture.h"
#include "tests/support/OffscreenView.h"

namespace {

using testsupport::OffscreenView;
using testsupport::Rgb;

// The fields' farm, drawn off-screen from its harvest on.
class HarvestFlightsScreenshot : public fields::Fields {
protected:
    HarvestFlightsScreenshot() : Fields("harvest-flights-shot") {}

    void SetUp() override {
        OffscreenView::PrepareEngine();
        Fields::SetUp();
        if (HasFatalFailure()) {
            return;
        }
        view = std::make_unique<OffscreenView>(*harness, folder.Path());
    }
    void TearDown() override {
        view.reset();
        Fields::TearDown();
        testsupport::FrameHarness::ResetEngine();
    }

    static constexpr int kWidth = OffscreenView::kWidth;
    static constexpr int kHeight = OffscreenView::kHeight;
    std::unique_ptr<OffscreenView> view;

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
    FieldBehaviour* field = Field("m1206");
    ASSERT_NE(field, nullptr);
    ASSERT_TRUE(field->plant && field->plant->hasGrown());
    const std::string crop = field->plant->GetDrops().front().name_id;
    LookAt({field});
    harness->Step(3);
    const std::vector<std::uint8_t> before = view->Capture();

    // The harvest as the player makes it: a stroke over the field.
    Swipe({field}, HudUIBehaviour::Slice::Collect, std::string("harvest"));
    MovingUIBehaviour* xp = nullptr;
    // The crop on its way over the map to the silo, drawn once, a few frames
    // into its flight.
    std::vector<std::uint8_t> cropFrame;
    engine::Vector2 cropAt{};
    for (int frame = 0; frame < 32 * 15 && xp == nullptr; ++frame) {
        // The stand-in answers in real time.
        engine::HttpClient::Wait(2);
        harness->Step();
        if (cropFrame.empty()) {
            for (MovingObjectBehaviour* icon : engine::SceneManager::FindObjectsOfType<MovingObjectBehaviour>()) {
                if (icon->data().name_id == crop && icon->phase() == MovingObjectBehaviour::Phase::Flight) {
                    const engine::Ref<MovingObjectBehaviour> flying(icon);
                    harness->Step(2);
                    if (flying && flying->phase() == MovingObjectBehaviour::Phase::Flight) {
                        cropAt = view->PixelOf(engine::Transform::Of(flying->gameObject())->position());
                        cropFrame = view->Capture();
                    }
                    break;
                }
            }
        }
        for (MovingUIBehaviour* icon : testsupport::FlyingIcons(*hud)) {
            if (icon->m_Data.name_id == "xp" && icon->phase() == MovingUIBehaviour::Phase::SecondLeg) {
                xp = icon;
            }
        }
    }
    ASSERT_NE(xp, nullptr) << "the experience never went on as the HUD's icon";
    harness->StepSeconds(xp->secondLegTime() / 3.0);
    ASSERT_TRUE(xp->phase() == MovingUIBehaviour::Phase::SecondLeg) << "still in the air";
    const std::vector<std::uint8_t> frame = view->Capture();
    view->Keep(frame, "hud-harvest-in-flight.png");

    // The experience icon, away from both its start and its bar.
    const auto corners = xp->image->rectTransform().GetWorldCorners();
    const engine::Vector2 lo{corners[0].x, corners[0].y};
    const engine::Vector2 hi{corners[2].x, corners[2].y};
    const int area = static_cast<int>((hi.x - lo.x) * (hi.y - lo.y));
    ASSERT_GT(area, 100);
    // A star on a clear square: a good share of its pixels.
    EXPECT_GT(Changed(before, frame, lo, hi), area / 5) << "the experience icon is drawn where it flies";
    const engine::Vector3 bar = hud->xpCountUI->targetRectTransform->position();
    EXPECT_GT(std::hypot(bar.x - (lo.x + hi.x) / 2, bar.y - (lo.y + hi.y) / 2), 20.0f) << "not landed yet";
    // Its count stays where the icon set off.
    EXPECT_EQ(xp->countText->text(), "+" + std::to_string(xp->m_Data.resourceCount));

    ASSERT_FALSE(cropFrame.empty()) << "the crop never flew to the silo";
    view->Keep(cropFrame, "hud-harvest-crop-in-flight.png");
    const engine::Vector2 cropLo{cropAt.x - 6.0f, static_cast<float>(kHeight) - cropAt.y - 6.0f};
    const engine::Vector2 cropHi{cropAt.x + 6.0f, static_cast<float>(kHeight) - cropAt.y + 6.0f};
    // The map's drop icons are small at the closest view: a few pixels.
    EXPECT_GT(Changed(before, cropFrame, cropLo, cropHi), 0) << "the crop icon is drawn over the map";
}

}  // namespace
