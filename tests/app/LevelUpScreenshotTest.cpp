// The level-up window as the farm draws it once the player earned past the
// level's cap on the stand-in: the new level in its star, the rewards, the
// things the level brings and the close button; and the five-day window
// with the days taken, today's and the days to come.
#include <gtest/gtest.h>

#include <ctime>
#include <map>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/data/JSONNode.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "src/core/TimeManager.h"
#include "src/farm/map/MapObjectsManager.h"
#include "src/farm/production/BaseProductionBehaviour.h"
#include "src/features/quests/DailyBonus5DayUIBehaviour.h"
#include "src/features/quests/LevelUpUIBehaviour.h"
#include "src/net/WWWRequestManager.h"
#include "src/net/api/WWWManager.h"
#include "src/services/MainManagerSprites.h"
#include "src/ui/BaseUIBehaviour.h"
#include "src/ui/ItemCountElementUIBehaviour.h"
#include "src/ui/ScrollRectUIBehaviour.h"
#include "src/ui/UIManager.h"
#include "tests/app/AppTestShared.h"
#include "tests/support/OffscreenFarmFixture.h"
#include "tests/support/StandInClient.h"

namespace {

using testsupport::Rgb;

using AppTestShared::kNoon;
using AppTestShared::kUid;

// Brings up the level-up and five-day windows from chosen player data, waits until they rest, and
// checks both the item elements they hold and the colours of a captured frame. SetUp puts the time
// and experience on the server before the farm opens, and the first test depends on that
// experience. AtRest must succeed before a capture, since a window still in transition would be
// counted half drawn. ShownItems reads the element tree, while the colour counts confirm that the
// same content reached the picture. The last test sets its own level and scroll position to look
// at how the list is clipped.
class ProgressWindowsScreenshot : public testsupport::OffscreenFarmFixture {
protected:
    ProgressWindowsScreenshot() : OffscreenFarmFixture("progress-windows-screenshot") {}

    void SetUp() override {
        server.SetTime(kNoon);
        // The first test rests on this amount: a single collection from the feed mill must then
        // carry the player to level 4. A change to it, or to what the mill yields, moves that
        // result.
        server.SetPlayerItem(kUid, "exp", 119);
        OffscreenFarmFixture::SetUp();
    }

    bool AtRest(const BaseUIBehaviour& window) {
        // Both conditions are needed. A window that has not opened yet may be in no transition
        // either, and one that has just become active may still be moving. If neither settles
        // within the step limit the result is false, which the callers assert on.
        return testsupport::StandInClient::StepUntil(
            *harness, [&] { return window.isActive() && !window.isInTransition(); }, 3000);
    }
    // Every item the window shows has its own icon: no placeholder.
    static std::map<std::string, int> ShownItems(const engine::GameObject& window) {
        std::map<std::string, int> shown;
        for (const ItemCountElementUIBehaviour* element : window.GetComponentsInChildren<ItemCountElementUIBehaviour>()) {
            // activeInHierarchy also leaves out elements whose parent is hidden, such as unused
            // rows; elements without an item or an image have nothing to check.
            if (!element->gameObject().activeInHierarchy() || !element->item() || !element->itemImage) {
                continue;
            }
            // The count is of elements, not of the amounts written on them: three tiles of coins
            // give 3, whatever each is worth.
            ++shown[element->item()->name_id];
            // An EXPECT lets the walk go on, so one run names every item that lacks its icon.
            EXPECT_TRUE(MainManagerSprites::IsRealSprite(element->itemImage->sprite())) << element->item()->name_id;
        }
        return shown;
    }
};

TEST_F(ProgressWindowsScreenshot, TheLevelUpWindowShowsTheLevelItsRewardsAndWhatItBrings) {
    BaseProductionBehaviour* mill = nullptr;
    // The map runs from client id to server id, so finding the mill by its server id means walking
    // the entries.
    for (const auto& [mapId, key] : WWWManager::Singleton().map_id_server_id) {
        if (key == "building_feed_mill_1") mill = MapObjectsManager::GetMapObject<BaseProductionBehaviour>(mapId);
    }
    ASSERT_NE(mill, nullptr);
    // This collection is the only trigger: the test never shows the window itself, and AtRest
    // below waits for the client to open it.
    ASSERT_TRUE(mill->TryCollect(-1, true, -1, false, 0, 0));
    LevelUpUIBehaviour* levelUp = UIManager::Singleton()->levelUpUI.Get();
    ASSERT_NE(levelUp, nullptr);
    BaseUIBehaviour* window = levelUp->gameObject().GetComponent<BaseUIBehaviour>();
    ASSERT_NE(window, nullptr);
    ASSERT_TRUE(AtRest(*window));
    EXPECT_EQ(levelUp->lvl(), 4);
    harness->Step(5);
    const std::vector<std::uint8_t> frame = view->Capture();
    view->Keep(frame, "level-up.png");

    const std::map<std::string, int> shown = ShownItems(window->gameObject());
    // count on a map is 0 or 1, so these lines check that an item is shown at all, not on how many
    // elements.
    EXPECT_EQ(shown.count("coins"), 1u);
    EXPECT_EQ(shown.count("ruby"), 1u);
    for (const std::string& thing : levelUp->mainScrollRectNameIds) {
        EXPECT_EQ(shown.count(thing), 1u) << thing << " the level brings";
    }
    // The colours are counted over the whole frame, the farm behind the window included, so the
    // limits are set in the thousands for the large areas and a smaller one serves for the coins.
    const int green = view->Count(frame, [](Rgb p) { return p.Near({102, 189, 61}, 10); });
    const int paper = view->Count(frame, [](Rgb p) { return p.Near({237, 214, 168}, 10); });
    const int coinGold = view->Count(frame, [](Rgb p) { return p.Near({250, 210, 60}, 6); });
    EXPECT_GT(green, 12000) << "the close button";
    EXPECT_GT(paper, 20000) << "the slots' and rows' paper";
    EXPECT_GT(coinGold, 300) << "the coins";
}

TEST_F(ProgressWindowsScreenshot, TheFiveDayWindowShowsTheDaysTakenAndToday) {
    DailyBonus5DayUIBehaviour* bonus = DailyBonus5DayUIBehaviour::Current();
    ASSERT_NE(bonus, nullptr);
    // The streak as a start the day after the second take reads it.
    const std::time_t yesterday = static_cast<std::time_t>(TimeManager::currentTime()) - 86400;
    std::tm date{};
    // The day is taken in UTC. The text built from it has ten characters and a terminator, which
    // fits the buffer of 16.
    gmtime_r(&yesterday, &date);
    char text[16];
    std::strftime(text, sizeof text, "%Y-%m-%d", &date);
    // Both replies are handed straight to the handler, in place of a request: the first holds the
    // day reached, the second the day of the last take. With day 3 and a take yesterday the streak
    // is unbroken, and the window opens from this call.
    DailyBonus5DayUIBehaviour::OnLoadDailyBonus(engine::JSONNode::Parse(R"({"day_count": 3, "bonus_list": []})"),
                                               engine::JSONNode::Parse(std::string(R"({"last_day": ")") + text + "\"}"));
    BaseUIBehaviour* window = bonus->baseUI.Get();
    ASSERT_NE(window, nullptr);
    ASSERT_TRUE(AtRest(*window));
    harness->Step(5);
    const std::vector<std::uint8_t> frame = view->Capture();
    view->Keep(frame, "daily-bonus.png");

    const std::map<std::string, int> shown = ShownItems(window->gameObject());
    // shown is const, so at is used; for an item that is not shown it throws, which fails the test
    // instead of adding a zero entry.
    EXPECT_EQ(shown.at("coins"), 3) << "the first and third days, and today's";
    EXPECT_EQ(shown.at("material_plank"), 1);
    EXPECT_EQ(shown.at("material_nail"), 1);
    EXPECT_EQ(shown.at("ruby"), 1);
    const int outline = view->Count(frame, [](Rgb p) { return p.Near({255, 199, 56}, 8); });
    const int green = view->Count(frame, [](Rgb p) { return p.Near({102, 189, 61}, 10); });
    EXPECT_GT(outline, 1500) << "today's outline, on its tile and the large one";
    EXPECT_GT(green, 12000) << "the take button";
}

}  // namespace

namespace {

// A level bringing fourteen things, scrolled half a row in: five rows in
// view, the rows at the list's edges cut there, and no row's paper drawn
// beside the list, outside it or the window's panel.
TEST_F(ProgressWindowsScreenshot, ALongRowOfNewThingsIsCutAtTheListsEdges) {
    int level = 0;
    // Stops at the lowest level from 2 to 60 that unlocks at least 8 things, enough to overflow
    // the list. Zero means that no level did, and is caught below.
    for (int l = 2; l <= 60 && level == 0; ++l) {
        if (MapObjectsManager::GetUnlocked(l).size() >= 8) level = l;
    }
    ASSERT_NE(level, 0);
    LevelUpUIBehaviour* levelUp = UIManager::Singleton()->levelUpUI.Get();
    ASSERT_NE(levelUp, nullptr);
    BaseUIBehaviour* window = levelUp->gameObject().GetComponent<BaseUIBehaviour>();
    // The level is set before Show, so the window already has it when it opens.
    levelUp->lvl(level);
    ASSERT_TRUE(UIManager::Singleton()->Show(window->gameObject().name()));
    ASSERT_TRUE(AtRest(*window));
    ScrollRectUIBehaviour* list = levelUp->mainScrollRect.Get();
    ASSERT_NE(list, nullptr);
    // A negative x moves the content left. With a pitch of 100 the content stands at -150: the
    // first row is out of view and the second, from -50 to 50, is cut in half at the list's left
    // edge.
    list->contentPositionX(-LevelUpUIBehaviour::kRowPitch * 1.5f);
    harness->Step(5);
    const std::vector<std::uint8_t> frame = view->Capture();
    view->Keep(frame, "level-up-long-row.png");

    const auto corners = engine::RectTransform::Of(list->gameObject())->GetWorldCorners();
    const int left = static_cast<int>(corners[0].x);
    const int right = static_cast<int>(corners[2].x);
    const int top = kHeight - static_cast<int>(corners[2].y);
    const int bottom = kHeight - static_cast<int>(corners[0].y);
    // right and bottom are exclusive limits. A list ending at the frame's last column has right
    // equal to kWidth, which is itself outside the frame, so the last pixel inside is tested.
    ASSERT_TRUE(testsupport::OffscreenView::InFrame(left, top) && testsupport::OffscreenView::InFrame(right - 1, bottom - 1));
    const auto paper = [](Rgb p) { return p.Near({237, 214, 168}, 10); };
    int inside = 0;
    int beside = 0;
    // Only the list's own height is scanned, less 4 rows at each end, but over the full width of
    // the frame, so that paper spilling out sideways is found wherever it lands.
    for (int y = top + 4; y < bottom - 4; ++y) {
        for (int x = 0; x < kWidth; ++x) {
            // One pixel of slack at each side allows for rounded corners. With left at 100, column
            // 99 still counts as inside and column 98 as beside.
            if (!paper(testsupport::OffscreenView::At(frame, x, y))) continue;
            (x >= left - 1 && x <= right + 1 ? inside : beside) += 1;
        }
    }
    EXPECT_GT(inside, 20000) << "the rows' paper in the list";
    EXPECT_EQ(beside, 0) << "nothing of the row outside the list";
    // Half rows at both edges: their paper, under the pictures, reaches the list's edges.
    const int low = bottom - 12;
    // Four probes on one row of pixels. For a list from 100 to 500, columns 102 and 497 must be
    // paper and columns 97 and 502 must not, which places the cut within a few pixels of each
    // edge.
    EXPECT_TRUE(paper(testsupport::OffscreenView::At(frame, left + 2, low)));
    EXPECT_TRUE(paper(testsupport::OffscreenView::At(frame, right - 3, low)));
    EXPECT_FALSE(paper(testsupport::OffscreenView::At(frame, left - 3, low)));
    EXPECT_FALSE(paper(testsupport::OffscreenView::At(frame, right + 2, low)));
}

}  // namespace
