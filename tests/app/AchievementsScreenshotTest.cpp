// The achievements window as the farm opened against the stand-in draws it,
// opened by a tap on the achievements building: the farm tab with the
// chicken's tier ready to collect, the rows in progress and the untouched
// ones, the tab badges; the trophies tab once the chicken's first tier is
// won; then the building with its badge on the farm.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "src/farm/map/MapObjectsManager.h"
#include "src/farm/objects/BaseMapObjectBehaviour.h"
#include "src/farm/objects/MapTapContext.h"
#include "src/farm/objects/OutmapTapReactions.h"
#include "src/features/quests/AchievementsElementUIBehaviour.h"
#include "src/features/quests/AchievementTabUIBehaviour.h"
#include "src/features/quests/AchievementsUIBehaviour.h"
#include "src/features/quests/TrophiesElementUIBehaviour.h"
#include "src/services/LocalizationManager.h"
#include "src/services/MissingContent.h"
#include "src/outmap/OutmapAchievementsBehaviour.h"
#include "src/services/MainManagerSprites.h"
#include "src/ui/BaseUIBehaviour.h"
#include "src/ui/ItemCountElementUIBehaviour.h"
#include "src/ui/ScrollRectUIBehaviour.h"
#include "src/ui/UIManager.h"
#include "tests/support/OffscreenFarmFixture.h"
#include "tests/support/OutmapTap.h"

namespace {

using testsupport::Rgb;

// Each test starts on a running farm, waits for the state it needs and then checks it twice:
// through the widgets' own fields, and by counting pixels near known colours in a captured frame.
// The two window tests tap the building and poll until the window is at rest before reading
// anything, since the window's rows and buttons are reached through its current instance. The
// building test leaves the window closed and compares a frame with the badge to one without it.
class AchievementsScreenshot : public testsupport::OffscreenFarmFixture {
protected:
    AchievementsScreenshot() : OffscreenFarmFixture("achievements-screenshot") {}

    // Goes through the map manager unchecked, so the farm has to be up before this is called.
    static OutmapAchievementsBehaviour* Building() { return MapObjectsManager::Singleton()->achievements.Get(); }
    void TapTheBuilding() {
        BaseMapObjectBehaviour* base = Building()->baseMapObjectBehaviour.Get();
        testsupport::TapOutmapObject(*base);
    }
    // A window that is missing, inactive or still in transition counts as not at rest, so polling
    // can start right after the tap and no frame is taken mid-animation.
    static bool WindowAtRest() {
        const BaseUIBehaviour* window = UIManager::Singleton()->achievementsUI.Get();
        return window != nullptr && window->isActive() && !window->isInTransition();
    }
};

TEST_F(AchievementsScreenshot, TheFarmTabWithAReadyTierIsDrawn) {
    ASSERT_NE(Building(), nullptr);
    ASSERT_TRUE(Building()->isShieldShown());
    TapTheBuilding();
    ASSERT_TRUE(StepUntil([] { return WindowAtRest(); }));
    harness->Step(5);
    const std::vector<std::uint8_t> frame = view->Capture();
    view->Keep(frame, "achievements.png");

    AchievementsUIBehaviour* window = AchievementsUIBehaviour::Current();
    ASSERT_NE(window, nullptr);
    int rows = 0;
    for (auto* row : window->achievementsScrollRect->gameObject().GetComponentsInChildren<AchievementsElementUIBehaviour>()) {
        // Only rows active in the hierarchy are counted and checked; a hidden one may hold no
        // picture or text.
        if (!row->gameObject().activeInHierarchy()) {
            continue;
        }
        ++rows;
        EXPECT_TRUE(MainManagerSprites::IsRealSprite(row->itemImage->sprite())) << row->name_id;
        EXPECT_FALSE(row->headerText->text().empty()) << row->name_id;
        EXPECT_FALSE(row->descriptionText->text().empty()) << row->name_id;
        for (const auto& cell : row->m_Elements) {
            // A cell without an item has no picture to check, and its name could not be read for
            // the failure message.
            if (cell->item() && cell->gameObject().activeInHierarchy()) {
                EXPECT_TRUE(MainManagerSprites::IsRealSprite(cell->itemImage->sprite())) << cell->item()->name_id;
            }
        }
    }
    // The checks in the loop pass when no row is active, so this count is what catches an empty
    // list.
    EXPECT_GE(rows, 4) << "four rows in view";
    // The green collect button of the chicken's row and the bars' green fill.
    const int green = view->Count(frame, [](Rgb p) { return p.Near({102, 189, 61}, 8); });
    EXPECT_GT(green, 15000);
    // The selected tab's amber.
    const int selectedTab = view->Count(frame, [](Rgb p) { return p.Near({252, 194, 77}, 8); });
    EXPECT_GT(selectedTab, 6000);
}

TEST_F(AchievementsScreenshot, TheTrophiesTabWithOneTrophyWonIsDrawn) {
    TapTheBuilding();
    ASSERT_TRUE(StepUntil([] { return WindowAtRest(); }));
    AchievementsUIBehaviour* window = AchievementsUIBehaviour::Current();
    ASSERT_NE(window, nullptr);
    AchievementsElementUIBehaviour* chicken = nullptr;
    for (auto* row : window->achievementsScrollRect->gameObject().GetComponentsInChildren<AchievementsElementUIBehaviour>()) {
        // There is no early exit, so a later row with the same name would win; with no match the
        // pointer stays null and the assertion below ends the test before it is used.
        if (row->gameObject().activeInHierarchy() && row->name_id == "achievement_chicken") {
            chicken = row;
        }
    }
    ASSERT_NE(chicken, nullptr);
    // Emits the click signal directly, whereas the tab below goes through Press(), whose result is
    // asserted.
    chicken->button->onClick().Emit();
    // The player's tap on the trophies tab; the rewards' flights land first.
    harness->StepSeconds(2.0);
    ASSERT_TRUE(window->trophiesButton->button->Press());
    harness->Step(5);
    ASSERT_EQ(window->selectedTab(), AchievementsUIBehaviour::SelectedTab::Trophies);
    const std::vector<std::uint8_t> frame = view->Capture();
    view->Keep(frame, "achievements-trophies.png");

    int shown = 0;
    for (auto* row : window->trophiesScrollRect->gameObject().GetComponentsInChildren<TrophiesElementUIBehaviour>()) {
        if (!row->gameObject().activeInHierarchy()) {
            continue;
        }
        ++shown;
        // The expected text is built from the same localization key with level "1", so rewording
        // the translation does not break the test.
        EXPECT_EQ(row->levelText->text(), LocalizationManager::GetText("ACHIEVEMENTS_WINDOW_NODE_ACHIEVEMENT_LEVEL_TEXT", "1"));
        EXPECT_TRUE(MainManagerSprites::IsRealSprite(row->itemImage->sprite()));
        EXPECT_TRUE(MainManagerSprites::IsRealSprite(row->trophieBackground->sprite()));
    }
    EXPECT_EQ(shown, 1) << "the chicken's trophy alone";
    // Any missing picture with "troph" in its name fails the test, even if no row checked above
    // uses it.
    for (const std::string& picture : MissingContent::Pictures()) {
        EXPECT_EQ(picture.find("troph"), std::string::npos) << picture;
    }
}

TEST_F(AchievementsScreenshot, TheBuildingStandsOnTheFarmWithItsBadge) {
    ASSERT_NE(Building(), nullptr);
    ASSERT_TRUE(Building()->isShieldShown());
    harness->Step(5);
    const engine::Vector3 at = engine::Transform::Of(Building()->baseMapObjectBehaviour->gameObject())->position();
    // Aims one unit above the building's position: at y = 3 the view looks at y = 4.
    view->LookAt(engine::Vector3{at.x, at.y + 1.f, at.z});
    const std::vector<std::uint8_t> frame = view->Capture();
    view->Keep(frame, "achievements-building.png");
    // The hall's red roof and the badge's red disc with its gold cup.
    const int roof = view->Count(frame, [](Rgb p) { return p.Near({170, 60, 50}, 6); });
    // Kept as the baseline for the second capture, not just compared with its own minimum.
    const int badge = view->Count(frame, [](Rgb p) { return p.Near({220, 50, 60}, 6); });
    const int cup = view->Count(frame, [](Rgb p) { return p.Near({250, 205, 60}, 6); });
    EXPECT_GT(roof, 800) << "the building";
    EXPECT_GT(badge, 150) << "its badge";
    EXPECT_GT(cup, 30);
    Building()->SetShield(false);
    // The view is not moved between the captures, so both counts cover the same scene.
    harness->Step();
    const std::vector<std::uint8_t> without = view->Capture();
    // The limit is relative because other pixels may come close to this red. The division is
    // whole-number: a badge of 200 pixels allows at most 49 afterwards, and a count below 4 in the
    // first frame makes this fail too.
    EXPECT_LT(view->Count(without, [](Rgb p) { return p.Near({220, 50, 60}, 6); }), badge / 4) << "the badge is gone";
}

}  // namespace
