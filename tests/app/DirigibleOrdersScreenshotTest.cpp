// The airship as the farm opened against the stand-in draws it: on the map
// with its board of papers and its star stand, and its orders window opened
// by a tap while the first order is away: the delivered row, a deliverable
// one selected with its goods, and one cooling down with its time and price;
// then the star stand's window with the three flags.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "engine/core/SceneManager.h"
#include "engine/scene/SpriteRenderer.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "src/core/TimeManager.h"
#include "src/farm/map/MapObjectsManager.h"
#include "src/farm/objects/BaseMapObjectBehaviour.h"
#include "src/farm/objects/MapTapContext.h"
#include "src/farm/objects/OutmapTapReactions.h"
#include "src/features/orders/DirigibleBehaviour.h"
#include "src/features/orders/DirigibleOrdersElementUIBehaviour.h"
#include "src/features/orders/DirigibleOrdersUIBehaviour.h"
#include "src/services/MainManagerSprites.h"
#include "src/services/MissingContent.h"
#include "src/ui/BaseUIBehaviour.h"
#include "src/ui/ItemCountElementUIBehaviour.h"
#include "src/ui/ItemProgressElementUIBehaviour.h"
#include "src/ui/UIManager.h"
#include "tests/app/AppTestShared.h"
#include "tests/support/OffscreenFarmFixture.h"
#include "tests/support/OutmapTap.h"

namespace {

using testsupport::Rgb;

using AppTestShared::kNoon;
using AppTestShared::kUid;

class DirigibleOrdersScreenshot : public testsupport::OffscreenFarmFixture {
protected:
    DirigibleOrdersScreenshot() : OffscreenFarmFixture("dirigible-orders-screenshot") {}

    void SetUp() override {
        server.SetTime(kNoon);
        server.SetPlayerItem(kUid, "material_wheat", 4);
        server.SetPlayerItem(kUid, "material_corn", 2);
        server.SetPlayerItem(kUid, "material_egg", 2);
        OffscreenFarmFixture::SetUp();
    }

    static void Tap(BaseMapObjectBehaviour& base) {
        testsupport::TapOutmapObject(base);
    }
    bool WindowAtRest() const {
        const BaseUIBehaviour* window = UIManager::Singleton()->dirigibleOrdersUI.Get();
        return window != nullptr && window->isActive() && !window->isInTransition();
    }
    bool WindowClosed() const {
        const BaseUIBehaviour* window = UIManager::Singleton()->dirigibleOrdersUI.Get();
        return window != nullptr && !window->isActive();
    }
};

TEST_F(DirigibleOrdersScreenshot, TheAirshipStandsOnTheFarmWithItsBoardAndStars) {
    DirigibleBehaviour* airship = DirigibleBehaviour::Current();
    ASSERT_NE(airship, nullptr);
    harness->Step(5);
    const engine::Vector3 at = engine::Transform::Of(airship->baseMapObjectBehaviour->gameObject())->position();
    view->LookAt(engine::Vector3{at.x + 1.f, at.y + 2.f, at.z});
    const std::vector<std::uint8_t> frame = view->Capture();
    view->Keep(frame, "airship-farm.png");
    EXPECT_EQ(airship->PaperSpriteName(0), "outmap_dirigible_paper_marked");
    EXPECT_EQ(airship->PaperSpriteName(2), "outmap_dirigible_paper_torn");
    const int envelope = view->Count(frame, [](Rgb p) { return p.Near({120, 150, 200}, 6); });
    const int board = view->Count(frame, [](Rgb p) { return p.Near({140, 170, 210}, 6); });
    const int stand = view->Count(frame, [](Rgb p) { return p.Near({70, 100, 150}, 6); });
    EXPECT_GT(envelope, 2000) << "the airship";
    EXPECT_GT(board, 300) << "its board";
    EXPECT_GT(stand, 300) << "the board's frame and the star stand";

    // Seen whole: no other map object's picture covers any part of the airship's.
    const auto overlap = [](const engine::Bounds& a, const engine::Bounds& b) {
        return a.min().x < b.max().x && b.min().x < a.max().x && a.min().y < b.max().y && b.min().y < a.max().y;
    };
    BaseMapObjectBehaviour* ours = airship->baseMapObjectBehaviour.Get();
    for (BaseMapObjectBehaviour* base : engine::SceneManager::FindObjectsOfType<BaseMapObjectBehaviour>()) {
        engine::SpriteRenderer* picture = base->spriteRenderer.Get();
        if (base == ours || picture == nullptr || !picture->gameObject().activeInHierarchy() ||
            picture->sprite() == nullptr) {
            continue;
        }
        EXPECT_FALSE(overlap(picture->bounds(), ours->spriteRenderer->bounds())) << base->name_id() << " covers the airship";
    }
}

TEST_F(DirigibleOrdersScreenshot, TheDeliveredCoolingAndSelectedRowsAreDrawn) {
    DirigibleBehaviour* airship = DirigibleBehaviour::Current();
    ASSERT_NE(airship, nullptr);
    // The first order leaves with the airship, as the player sends it.
    Tap(*airship->baseMapObjectBehaviour);
    ASSERT_TRUE(StepUntil([&] { return WindowAtRest(); }));
    DirigibleOrdersUIBehaviour* window = DirigibleOrdersUIBehaviour::Current();
    ASSERT_NE(window, nullptr);
    ASSERT_EQ(window->selectedElement()->orderId(), 0);
    ASSERT_TRUE(window->startButton->Press());
    ASSERT_TRUE(StepUntil([&] { return WindowClosed(); }));
    DirigibleOrdersUIBehaviour::Show();
    ASSERT_TRUE(StepUntil([&] { return WindowAtRest(); }));
    // The frames the answers took on their way moved the game clock: the
    // cooling row's time is put back to a fixed ten minutes, so its digits
    // (drawn over the card counted below) are the same on every run.
    DirigibleBehaviour::orders.at(2)->available_ts = TimeManager::currentTime() + 599.5;
    harness->Step(5);
    ASSERT_EQ(window->ordersUI()[2]->timeText->text(), "10:00");
    const std::vector<std::uint8_t> frame = view->Capture();
    view->Keep(frame, "airship-orders.png");

    const auto& rows = window->ordersUI();
    ASSERT_GE(rows.size(), 3u);
    EXPECT_TRUE(rows[0]->inDeliveryPart->activeSelf());
    EXPECT_TRUE(rows[1]->canBeCompleted());
    EXPECT_EQ(window->selectedElement(), rows[1].Get());
    EXPECT_TRUE(rows[2]->cooldownPart->activeSelf());

    const int selected = view->Count(frame, [](Rgb p) { return p.Near({158, 214, 250}, 8); });
    const int cooling = view->Count(frame, [](Rgb p) { return p.Near({140, 153, 173}, 6); });
    const int delivery = view->Count(frame, [](Rgb p) { return p.Near({107, 143, 219}, 6); });
    EXPECT_GT(selected, 10000) << "the second order's card";
    EXPECT_GT(cooling, 3500) << "the cooling card under its fixed time";
    EXPECT_GT(delivery, 4000);

    // Every item shown has its own icon: the rows' rewards, the goods.
    std::map<std::string, int> shown;
    for (const ItemCountElementUIBehaviour* cell :
         window->gameObject().GetComponentsInChildren<ItemCountElementUIBehaviour>()) {
        if (!cell->gameObject().activeInHierarchy() || !cell->item() || !cell->itemImage) {
            continue;
        }
        ++shown[cell->item()->name_id];
        EXPECT_TRUE(MainManagerSprites::IsRealSprite(cell->itemImage->sprite())) << cell->item()->name_id;
    }
    EXPECT_GE(shown["xp"], 3);
    EXPECT_GE(shown["coins"], 3);
    EXPECT_EQ(shown["flag_violet"] + shown["flag_blue"] + shown["flag_yellow"], 3) << "a flag on each row";
    int lines = 0;
    for (const auto& line : window->itemsUI()) {
        if (line->gameObject().activeInHierarchy()) {
            ++lines;
            EXPECT_TRUE(MainManagerSprites::IsRealSprite(line->itemImage->sprite())) << line->item()->name_id;
        }
    }
    EXPECT_EQ(lines, 2) << "two corn and two eggs";

    // The star stand's window too; nothing of the airship's is missing from the world.
    UIManager::Singleton()->dirigibleOrdersUI->Hide();
    Tap(*MapObjectsManager::GetMapObject<BaseMapObjectBehaviour>(MapObjectsManager::MAP_ID_DIRIGIBLE_STARS));
    const BaseUIBehaviour* stars = UIManager::Singleton()->dirigibleStarCountUI.Get();
    ASSERT_TRUE(StepUntil([&] { return WindowClosed() && stars->isActive() && !stars->isInTransition(); }));
    harness->Step(5);
    const std::vector<std::uint8_t> flags = view->Capture();
    view->Keep(flags, "airship-stars.png");
    const int violet = view->Count(flags, [](Rgb p) { return p.Near({150, 80, 200}, 8); });
    const int yellow = view->Count(flags, [](Rgb p) { return p.Near({240, 200, 50}, 8); });
    const int blue = view->Count(flags, [](Rgb p) { return p.Near({60, 130, 230}, 8); });
    EXPECT_GT(violet, 1000) << "the violet flag";
    EXPECT_GT(yellow, 1000) << "the yellow flag";
    EXPECT_GT(blue, 1000) << "the blue flag";
    const auto ours = [](const std::string& name) {
        return name.find("dirigible") != std::string::npos || name.find("DIRIGIBLE") != std::string::npos ||
               name.find("flag_") != std::string::npos;
    };
    for (const std::string& picture : MissingContent::Pictures()) {
        EXPECT_FALSE(ours(picture)) << picture;
    }
    for (const std::string& text : MissingContent::Texts()) {
        EXPECT_FALSE(ours(text)) << text;
    }
}

}  // namespace
