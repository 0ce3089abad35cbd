// The storage window over the farm the client opens against the stand-in,
// drawn off-screen on the silo tab: its tabs, capacity bar, rows and upgrade
// button are sampled where the layout put them, and the frame is kept.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Screen.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "src/farm/map/MapObjectsManager.h"
#include "src/farm/storage/CapacityIndicatorUIBehaviour.h"
#include "src/farm/storage/StorageBehaviour.h"
#include "src/farm/storage/StorageEntity.h"
#include "src/farm/storage/StorageUIBehaviour.h"
#include "src/farm/storage/StorageWindowLook.h"
#include "src/farm/storage/StoragesManager.h"
#include "src/net/ProfileManager.h"
#include "src/ui/ScrollRectElementUIBehaviour.h"
#include "src/ui/ScrollRectUIBehaviour.h"
#include "src/ui/UIManager.h"
#include "tests/support/OffscreenFarmFixture.h"
#include "tests/support/OffscreenFrame.h"

namespace {

using testsupport::OffscreenFrame;
using testsupport::Rgb;

constexpr int kFrameWidth = OffscreenFrame::kWidth;
constexpr int kFrameHeight = OffscreenFrame::kHeight;

// Maps a colour channel from 0..1 to 0..255. The cast truncates, so adding 0.5 first rounds to the
// nearest step: 0.5 becomes 127.5, then 128.0, and is stored as 128.
Rgb Of(engine::Color c) {
    return Rgb{static_cast<int>(c.r * 255.0f + 0.5f), static_cast<int>(c.g * 255.0f + 0.5f),
               static_cast<int>(c.b * 255.0f + 0.5f)};
}

// The farm itself comes from the base fixture, which also supplies the harness that advances
// frames and the view that captures them. This class adds the conversion from a place in a
// laid-out rectangle to a pixel of the captured frame.
class StorageScreenshot : public testsupport::OffscreenFarmFixture {
protected:
    StorageScreenshot() : OffscreenFarmFixture("storage-screenshot") {}

    // The frame's pixel at a point of the rectangle, as fractions of it
    // from its bottom-left corner (rows from the top).
    static Rgb Inside(const std::vector<std::uint8_t>& frame, const engine::RectTransform& rect, float fx, float fy) {
        // Corner 0 is taken as the bottom-left and corner 2 as the one diagonally opposite, so the
        // two of them give the width and the height. This holds for a rectangle that is not
        // rotated.
        const auto corners = rect.GetWorldCorners();
        const float x = corners[0].x + (corners[2].x - corners[0].x) * fx;
        const float y = corners[0].y + (corners[2].y - corners[0].y) * fy;
        // A point outside the screen is pulled to the nearest border pixel, so the read stays
        // inside the frame buffer. The colour then belongs to that border and not to the
        // rectangle.
        const int px = std::clamp(static_cast<int>(x), 0, kFrameWidth - 1);
        // The layout counts y upwards and the frame counts rows downwards: y = 0 reads the last
        // row, kFrameHeight - 1.
        const int py = std::clamp(kFrameHeight - 1 - static_cast<int>(y), 0, kFrameHeight - 1);
        return OffscreenFrame::At(frame, px, py);
    }
};

// The window is opened for a silo with a known fill and one frame is captured. Points of that
// frame are then compared with the colours of StorageWindowLook, each point placed by the live
// layout, so moving a widget does not break the test but painting it wrongly does.
TEST_F(StorageScreenshot, TheSiloTabShowsItsCapacityBarRowsAndUpgradeButton) {
    // A silo a fifth full: 40 wheat and 20 rice of 300.
    ProfileManager::AddItem("agro_wheat", 40);
    ProfileManager::AddItem("agro_rice", 20);
    StorageBehaviour* silo = MapObjectsManager::GetMapObject<StorageBehaviour>(201);
    ASSERT_NE(silo, nullptr);
    StorageUIBehaviour::Show(silo);
    // The window gets a second of frames to open and lay itself out before anything is read from
    // it.
    harness->StepSeconds(1.0);
    StorageUIBehaviour* window = StorageUIBehaviour::Current();
    ASSERT_NE(window, nullptr);
    ASSERT_EQ(window->selectedTab(), StorageUIBehaviour::SelectedTab::Silo);
    CapacityIndicatorUIBehaviour* indicator = window->capacityIndicator.Get();
    ASSERT_NE(indicator, nullptr);
    // The exact text also proves that the silo held nothing before the two additions. The bar
    // samples below rely on it: 60 of 300 puts the end of the fill at 0.2 of the bar's width.
    ASSERT_EQ(indicator->valueText->text(), "60/300");
    const std::vector<std::uint8_t> frame = view->Capture();
    view->Keep(frame, "storage-silo-tab.png");

    engine::GameObject* bar = indicator->gameObject().FindChild("Bar");
    ASSERT_NE(bar, nullptr);
    const engine::RectTransform& barRect = *engine::RectTransform::Of(*bar);
    // Returns a reference to the live rectangle, so the addresses taken from it in the table stay
    // valid as long as the window's objects do.
    const auto rectOf = [](const engine::Component& part) -> const engine::RectTransform& {
        return *engine::RectTransform::Of(part.gameObject());
    };
    const ScrollRectElementUIBehaviour* firstRow = window->mainScrollRect->GetElementByRealNumber(0);
    ASSERT_NE(firstRow, nullptr);
    engine::GameObject* rowBackground = firstRow->gameObject().FindChild("Background");
    ASSERT_NE(rowBackground, nullptr);
    struct Sample {
        const char* what;
        const engine::RectTransform* rect;
        float fx, fy;
        Rgb colour;
    };
    // The fractions are chosen around the fill's end at 0.2: 0.04 and 0.17 must be filled, 0.5 and
    // 0.97 must be empty track. The buttons and the row are sampled close to an edge, away from
    // the middle where a label or an icon would change the colour.
    const Sample samples[] = {
        {"the selected silo tab", &rectOf(*window->siloButton), 0.06f, 0.5f, Of(StorageWindowLook::kTabSelected)},
        {"the barn tab", &rectOf(*window->barnButton), 0.06f, 0.5f, Of(StorageWindowLook::kTab)},
        {"the bar's fill, a fifth of it", &barRect, 0.04f, 0.5f, Of(StorageWindowLook::kGreen)},
        {"the bar's fill short of a fifth", &barRect, 0.17f, 0.5f, Of(StorageWindowLook::kGreen)},
        {"the bar's empty part", &barRect, 0.5f, 0.5f, Of(StorageWindowLook::kTrack)},
        {"the bar's end", &barRect, 0.97f, 0.5f, Of(StorageWindowLook::kTrack)},
        {"the first row", engine::RectTransform::Of(*rowBackground), 0.05f, 0.05f, Of(StorageWindowLook::kPanel)},
        {"the upgrade button", &rectOf(*window->upgradeButton), 0.04f, 0.5f, Of(StorageWindowLook::kGreen)},
    };
    for (const Sample& s : samples) {
        const Rgb got = Inside(frame, *s.rect, s.fx, s.fy);
        // The tolerance of 12 leaves room for blending and rounding in the drawing. A miss does
        // not stop the loop, so one run reports every sample that is off, with both colours.
        EXPECT_TRUE(got.Near(s.colour, 12)) << s.what << ": " << got.r << "," << got.g << "," << got.b << " not "
                                            << s.colour.r << "," << s.colour.g << "," << s.colour.b;
    }
    // The wheat, the larger count, is the first row; the rice the second.
    ASSERT_GE(window->mainScrollRectNameIds.size(), 2u);
    // The size was asserted first, since indexing a shorter vector would be undefined. With 40
    // wheat against 20 rice the order can be told from the counts alone.
    EXPECT_EQ(window->mainScrollRectNameIds[0], "agro_wheat");
    EXPECT_EQ(window->mainScrollRectNameIds[1], "agro_rice");
}

}  // namespace
