// The counts of drop icons on the farm opened against the stand-in, as the
// off-screen frame draws them: a gain flying in says "+N" over its icon, an
// item kept in the silo says nothing, and goods leaving say "-N".
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/scene/Transform.h"
#include "engine/ui/Text.h"
#include "src/core/MainManager.h"
#include "src/farm/map/CameraManager.h"
#include "src/farm/map/MapObjectsManager.h"
#include "src/farm/objects/AnimatedDropBehaviour.h"
#include "src/farm/objects/DropCountTextBehaviour.h"
#include "src/farm/objects/MovingObjectBehaviour.h"
#include "src/net/ProfileManager.h"
#include "tests/support/OffscreenFarmFixture.h"

namespace {

using testsupport::Rgb;

class DropCountTextScreenshot : public testsupport::OffscreenFarmFixture {
protected:
    DropCountTextScreenshot() : OffscreenFarmFixture("drop-count-text-screenshot") {}

    // White pixels the frame has and the frame before had not, in a box
    // around a pixel: the count's letters.
    static int NewWhite(const std::vector<std::uint8_t>& frame, const std::vector<std::uint8_t>& before,
                        engine::Vector2 at, int halfWidth, int halfHeight) {
        const Rgb white{255, 255, 255};
        int count = 0;
        for (int y = static_cast<int>(at.y) - halfHeight; y < static_cast<int>(at.y) + halfHeight; ++y) {
            for (int x = static_cast<int>(at.x) - halfWidth; x < static_cast<int>(at.x) + halfWidth; ++x) {
                if (testsupport::OffscreenView::InFrame(x, y) &&
                    testsupport::OffscreenView::At(frame, x, y).Near(white, 24) &&
                    !testsupport::OffscreenView::At(before, x, y).Near(white, 24)) {
                    ++count;
                }
            }
        }
        return count;
    }

    // Open grass at the lower left of the screen, clear of objects and bubbles.
    engine::Vector3 OpenGrass() const { return view->WorldAt(300, 560); }
};

TEST_F(DropCountTextScreenshot, AGainSaysItsCountOverItsIconAndASiloItemSaysNothing) {
    struct Row {
        const char* name;
        int xp;
        std::vector<MainManager::Item> items;
        const char* text;  // the count shown, or null
    };
    const std::vector<Row> rows = {
        {"experience", 12, {}, "+12"},
        {"wheat", 0, {MainManager::Item("agro_wheat", 1)}, nullptr},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const std::vector<std::uint8_t> before = view->Capture();
        const auto icons = MapObjectsManager::AddMovingIcons(OpenGrass(), row.xp, row.items, 0);
        ASSERT_EQ(icons.size(), 1u);
        MovingObjectBehaviour* icon = icons.front().Get();
        ASSERT_NE(icon, nullptr);
        const auto* count = icon->gameObject().GetComponent<DropCountTextBehaviour>();
        ASSERT_NE(count, nullptr);
        // Dropped and waiting at its landing point.
        harness->Step(12);
        ASSERT_NE(icons.front().Get(), nullptr) << "still on the map";
        const std::vector<std::uint8_t> frame = view->Capture();
        view->Keep(frame, std::string("drop-count-") + row.name + ".png");
        const engine::Vector2 at = view->PixelOf(engine::Transform::Of(icon->gameObject())->position());
        const int letters = NewWhite(frame, before, {at.x, at.y - 40}, 70, 45);
        if (row.text != nullptr) {
            EXPECT_TRUE(count->visible());
            EXPECT_EQ(count->text()->text(), row.text);
            EXPECT_GT(letters, 60) << "the count's letters over the icon";
        } else {
            EXPECT_FALSE(count->visible());
            EXPECT_LT(letters, 10);
        }
        // Until the next row's icon lands somewhere else.
        harness->Step(240);
    }
}

TEST_F(DropCountTextScreenshot, GoodsLeavingSayTheirCountOverTheirIcon) {
    const std::vector<std::uint8_t> before = view->Capture();
    const engine::Vector3 from = OpenGrass();
    const auto drops = ProfileManager::AddAnimatedDrop({from.x, from.y}, {from.x + 4, from.y}, {MainManager::Item("material_plank", 3)},
                                                       0.5f, nullptr);
    ASSERT_EQ(drops.size(), 1u);
    AnimatedDropBehaviour* drop = drops.front().Get();
    ASSERT_NE(drop, nullptr);
    const auto* count = drop->gameObject().GetComponent<DropCountTextBehaviour>();
    ASSERT_NE(count, nullptr);
    EXPECT_EQ(count->text()->text(), "-3");
    // Still at its start, before it moves and fades.
    harness->Step(2);
    const std::vector<std::uint8_t> frame = view->Capture();
    view->Keep(frame, "drop-count-leaving.png");
    const engine::Vector2 at = view->PixelOf(engine::Transform::Of(drop->gameObject())->position());
    EXPECT_GT(NewWhite(frame, before, {at.x, at.y - 40}, 70, 45), 40) << "the count's letters over the icon";
}

}  // namespace
