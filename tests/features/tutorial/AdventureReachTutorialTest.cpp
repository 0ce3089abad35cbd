// The adventures' introduction, played by taps on the farm of the world's
// player who has not been shown it ("fern" of scripts/run): the list of
// islands comes in, Olivia and Ben tell of them in five texts, the pointer
// shows the compass and then the pick window's first island, and the mark
// reaches the stand-in once. How the player leaves the pick window after it
// is the table's row.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Screen.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "src/adventure/competition/PickAdventureUIBehaviour.h"
#include "src/adventure/travel/AdventureMainManager.h"
#include "src/adventure/ui/AdventurePickUI.h"
#include "src/core/MainManager.h"
#include "src/core/UserInfo.h"
#include "src/features/tutorial/TutorialArrowUIBehaviour.h"
#include "src/features/tutorial/TutorialManager.h"
#include "src/features/tutorial/TutorialUIBehaviour.h"
#include "src/net/WWWRequestManager.h"
#include "src/services/LocalizationManager.h"
#include "src/services/MissingContent.h"
#include "src/ui/BaseUIBehaviour.h"
#include "src/ui/UIManager.h"
#include "src/ui/hud/HudUIBehaviour.h"
#include "tests/features/tutorial/TutorialTestSteps.h"
#include "tests/support/OpenFarm.h"
#include "tests/support/OpenFarmFixture.h"
#include "tests/support/StandInClient.h"

// Named: the unity build joins this file with the other lessons' tests.
namespace adventurereachtest {

using Type = TutorialManager::TutorialType;

// The world's level-3 player without the introduction's mark.
constexpr const char* kIslandsUid = "100035";
constexpr const char* kMark = "\"adventure_reach_level_tutorial\":true";

// What the lesson must show for one text. The rows of kTexts are walked in order, and a text out
// of turn fails the wait for its key.
struct ReachText {
    const char* key;
    // Serves twice: as the expected sprite name and as the key into characterPositionDict.
    const char* character;
    // On the right side the picture must have a negative x scale and stand away from the
    // placement's pos_x; on the left it stands at pos_x unmirrored.
    bool rightSide;
    // The window answers as any window under the lock.
    bool exempt;
};

constexpr std::array<ReachText, 5> kTexts{{
    {"TUTORIAL_ADVENTURE_REACH_LEVEL_WINDOW_TEXT_1", "olivia_unlock_adventure", false, true},
    {"TUTORIAL_ADVENTURE_REACH_LEVEL_WINDOW_TEXT_2", "ben_unlock_adventure", true, true},
    {"TUTORIAL_ADVENTURE_REACH_LEVEL_WINDOW_TEXT_3", "olivia_unlock_adventure", false, true},
    {"TUTORIAL_ADVENTURE_REACH_LEVEL_WINDOW_TEXT_4", "olivia_unlock_adventure", false, true},
    {"TUTORIAL_ADVENTURE_REACH_LEVEL_WINDOW_TEXT_5", "ben_unlock_adventure", true, false},
}};

// Halfway between the opposite corners 0 and 2: corners at (100, 200) and (300, 260) give (200,
// 230). The result is used directly as a finger position.
engine::Vector2 Centre(engine::GameObject& object) {
    const auto corners = engine::RectTransform::Of(object)->GetWorldCorners();
    return {(corners[0].x + corners[2].x) * 0.5f, (corners[0].y + corners[2].y) * 0.5f};
}

class AdventureReachTutorial : public testsupport::OpenFarmFixture {
protected:
    AdventureReachTutorial() : OpenFarmFixture("adventure-reach-tutorial") {}

    // A fatal assertion inside OpenTheFarmAs leaves only that helper, so the failure is asked for
    // again before the singletons are touched. The last check is the precondition of the whole
    // test: with the flag already set there would be no lesson to play.
    void SetUp() override {
        OpenTheFarmAs(kIslandsUid);
        ASSERT_FALSE(HasFatalFailure());
        testsupport::StandInClient::Connect(server);
        ui = UIManager::Singleton();
        ASSERT_NE(ui, nullptr);
        hud = ui->hudUI.Get();
        ASSERT_NE(hud, nullptr);
        window = hud->tutorialUI.Get();
        arrow = hud->tutorialArrowUI.Get();
        ASSERT_NE(window, nullptr);
        ASSERT_NE(arrow, nullptr);
        ASSERT_NE(MainManager::myUserInfo, nullptr);
        ASSERT_FALSE(MainManager::myUserInfo->adventure_reach_level_tutorial) << "the world's player has not seen it";
    }

    void TapAt(engine::Vector2 at) { tutorialtests::TapScreen(*harness, at); }

    // Waits for the layout too, because the picture's position and scale are read right after this
    // returns.
    bool Says(const std::string& key) {
        return StepUntil([&] { return tutorialtests::WindowSays(*window, key) && !window->isLayoutPending(); });
    }

    // Steps until the window accepts a back tap, taps the button's centre, then waits until the
    // window is inactive. A failed assertion here returns to the caller, which goes on; the wait
    // for the next text or pointer then fails as well.
    void TapTheWindowAway() {
        ASSERT_TRUE(StepUntil([&] { return tutorialtests::TakesABackTap(*window); }));
        ASSERT_TRUE(window->baseUI->backButton);
        TapAt(testsupport::CentreOf(*window->baseUI->backButton));
        ASSERT_TRUE(StepUntil([&] { return !window->baseUI->isActive(); }));
    }

    // Compares the target's address, so an arrow standing on another object with the same name
    // does not count.
    bool PointsAt(const engine::GameObject& target) {
        return StepUntil([&] { return arrow->isActive() && arrow->target.Get() == &target; });
    }

    // Reads the arrow image's own position and not that of the behaviour's object, since the
    // checks are about where the picture stands relative to its target.
    engine::Vector2 ArrowAt() const {
        const engine::Vector3 at = engine::Transform::Of(arrow->arrowImage->gameObject())->position();
        return {at.x, at.y};
    }

    // The records the stand-in was sent that carry the mark.
    std::size_t MarksSent() const {
        std::size_t count = 0;
        for (const auto& request : server.RequestsTo("flag:save_settings")) {
            // A request without a settings parameter counts as an empty string and so carries no
            // mark.
            if (request.Param("settings").value_or("").find(kMark) != std::string::npos) {
                ++count;
            }
        }
        return count;
    }

    bool Quiet() {
        return StepUntilAnswered([] { return WWWRequestManager::Singleton().listActiveRequests.empty(); });
    }

    // Plain pointers into the client that SetUp opened. After RestartTheClient the test fetches
    // the HUD and the pick window again and does not go through these.
    UIManager* ui = nullptr;
    HudUIBehaviour* hud = nullptr;
    TutorialUIBehaviour* window = nullptr;
    TutorialArrowUIBehaviour* arrow = nullptr;
};

// --- how the player leaves the pick window the pointer shows ----------------------------------

struct LeaveRow {
    // Shown in failure messages and, with its spaces removed, used as the test's name suffix.
    const char* name;
    // Where the finger comes down once the pointer stands on the first island.
    std::function<engine::Vector2(PickAdventureUIBehaviour&)> at;
    // Expects the tap to start the journey; staysOpen is not looked at for such a row.
    bool travels;
    // The window is still up after the tap.
    bool staysOpen;
    friend void PrintTo(const LeaveRow& row, std::ostream* os) { *os << row.name; }
};

class AdventureReachLeave : public AdventureReachTutorial, public ::testing::WithParamInterface<LeaveRow> {};

// Plays the lesson once per row. Everything up to the tap is the same for all rows; the row
// decides where that tap lands and what must be true of the pick window afterwards.
TEST_P(AdventureReachLeave, FiveTextsThenTheCompassThenTheFirstIslandAndTheMarkOnce) {
    const LeaveRow& row = GetParam();
    // The lesson tells of the islands, so their list has to be in before its first text is
    // expected.
    ASSERT_TRUE(StepUntilAnswered([] { return Adventures::AdventureMainManager::isListLoaded; }));
    MissingContent::ResetStaticParams();

    // Olivia and Ben, each text closed by its back button.
    for (const ReachText& text : kTexts) {
        SCOPED_TRACE(text.key);
        ASSERT_TRUE(Says(text.key));
        // A window showing the key itself would mean that no text was found for it.
        EXPECT_NE(window->descriptionText->text(), text.key) << "the world has the text";
        EXPECT_TRUE(TutorialManager::IsRunning(Type::AdventureReachLevelTutorial));
        EXPECT_TRUE(TutorialManager::IsControlsLocked());
        engine::Image* picture = window->background.Get();
        ASSERT_NE(picture, nullptr);
        ASSERT_TRUE(picture->gameObject().activeInHierarchy()) << "the character stands beside the text";
        ASSERT_TRUE(picture->sprite());
        EXPECT_EQ(picture->sprite()->name, text.character);
        const auto placement = TutorialUIBehaviour::characterPositionDict().find(text.character);
        ASSERT_NE(placement, TutorialUIBehaviour::characterPositionDict().end()) << "the world places the character";
        const float x = engine::RectTransform::Of(picture->gameObject())->anchoredPosition().x;
        const float placed = static_cast<float>(placement->second->pos_x);
        EXPECT_EQ(engine::RectTransform::Of(picture->gameObject())->localScale().x < 0.f, text.rightSide);
        // Both sides are booleans that must differ. With pos_x at -300, a picture at -300 gives
        // true against rightSide false; one mirrored to 300 is 600 away and gives false against
        // true.
        EXPECT_NE(std::abs(x - placed) < 1.f, text.rightSide) << "mirrored to the right side or at its place";
        // The interactable state is compared once the show is over, so that the transition cannot
        // influence it.
        ASSERT_TRUE(StepUntil([&] { return !window->baseUI->isInTransition(); }));
        // False for the fifth text alone, yet that window is still closed through its back button
        // like the others.
        EXPECT_EQ(window->baseUI->isInteractable(), text.exempt);
        // The mark must not go out while the texts are still being told.
        EXPECT_EQ(MarksSent(), 0u);
        TapTheWindowAway();
    }

    // The pointer stands over the compass.
    engine::Button* compass = hud->adventureButton.Get();
    ASSERT_NE(compass, nullptr);
    ASSERT_TRUE(PointsAt(compass->gameObject()));
    {
        const engine::Vector2 centre = Centre(compass->gameObject());
        const engine::Vector2 at = ArrowAt();
        // Screen y grows upwards here, so a greater y is higher. Sideways the arrow may be up to
        // 40 off the compass's centre.
        EXPECT_GT(at.y, centre.y) << "above the compass";
        EXPECT_NEAR(at.x, centre.x, 40.f);
    }
    BaseUIBehaviour* picker = ui->pickAdventureUI.Get();
    ASSERT_NE(picker, nullptr);
    // Checked before the tap, so that the window seen afterwards was opened by the compass.
    EXPECT_FALSE(picker->isActive());
    TapAt(testsupport::CentreOf(*compass));
    ASSERT_TRUE(StepUntil([&] { return testsupport::AtRest(picker); })) << "the compass opens the pick window";

    // The first island, tappable under the lock; the mark is already kept.
    PickAdventureUIBehaviour* pick = PickAdventureUIBehaviour::Current();
    ASSERT_NE(pick, nullptr);
    engine::GameObject* first = pick->pickUI.GetFirstElement();
    ASSERT_NE(first, nullptr);
    ASSERT_TRUE(PointsAt(*first));
    {
        // Corner 0 is the lower left and corner 2 the upper right. The arrow must stand beyond the
        // right edge and between the lower and upper edges.
        const auto corners = engine::RectTransform::Of(*first)->GetWorldCorners();
        const engine::Vector2 at = ArrowAt();
        EXPECT_GT(at.x, corners[2].x) << "right of the row";
        EXPECT_GT(at.y, corners[0].y);
        EXPECT_LT(at.y, corners[2].y);
    }
    EXPECT_EQ(pick->rows.front()->data.id, "campaign_1");
    EXPECT_TRUE(TutorialManager::IsControlsLocked());
    EXPECT_TRUE(picker->isInteractable()) << "the pick window answers under the lock";
    EXPECT_TRUE(TutorialManager::IsRunning(Type::AdventureReachLevelTutorial));
    // The player's own flag is already set while the lesson is still running, one step ahead of
    // its end.
    EXPECT_TRUE(MainManager::myUserInfo->adventure_reach_level_tutorial);
    ASSERT_TRUE(StepUntilAnswered([&] { return MarksSent() == 1; })) << "sent without waiting for the end";
    {
        // What a finger on the row finds is the row.
        const engine::GameObject* hit = engine::EventSystem::RaycastTop(Centre(*first));
        // The ray may hit a child graphic of the row, so the walk climbs the parents until it
        // meets the row. A hit elsewhere runs out of parents and ends at null, which fails the
        // comparison.
        while (hit != nullptr && hit != first) {
            hit = hit->parent();
        }
        EXPECT_EQ(hit, first) << "the row takes a finger under the lock";
    }

    TapAt(row.at(*pick));
    // Both have to clear: the coroutine and the running state are separate, and the lock and arrow
    // checks below belong to a finished lesson.
    ASSERT_TRUE(StepUntil([] { return !TutorialManager::TutorialCoroutine() && !TutorialManager::isTutorial(); }));
    EXPECT_FALSE(TutorialManager::IsControlsLocked());
    EXPECT_FALSE(arrow->isActive());
    if (row.travels) {
        ASSERT_TRUE(StepUntilAnswered([] { return Adventures::AdventureMainManager::Singleton() != nullptr; }))
            << "the tap on the island sails there";
    } else {
        // Gives a journey started by mistake a second to show itself before its absence is
        // checked.
        harness->StepSeconds(1.0);
        EXPECT_FALSE(MainManager::isTravelingToAdventure);
        EXPECT_EQ(picker->isActive(), row.staysOpen);
        // The first tap beside the panel ended the lesson and left the window up. The same point
        // tapped again must now close it, which shows that the window behaves normally once more.
        if (row.staysOpen) {
            // Given back to the player: a tap beside it closes it now.
            TapAt(row.at(*pick));
            EXPECT_TRUE(StepUntil([&] { return !picker->isActive(); }));
        }
    }
    // A second mark still on its way would be missed without this wait.
    ASSERT_TRUE(Quiet());
    EXPECT_EQ(MarksSent(), 1u) << "sent once";
    EXPECT_NE(server.PlayerSettings(kIslandsUid).find(kMark), std::string::npos);
    EXPECT_EQ(MissingContent::Pictures(), std::vector<std::string>{});
    EXPECT_EQ(MissingContent::Texts(), std::vector<std::string>{});

    // The next start, on the same stand-in: nothing to tell, the compass opens the pick window.
    RestartTheClient();
    ASSERT_TRUE(testsupport::OpenFarm(*harness, server));
    ASSERT_TRUE(StepUntilAnswered([] { return Adventures::AdventureMainManager::isListLoaded; }));
    ASSERT_TRUE(Quiet());
    // Time for a lesson to be queued or started if the saved mark were ignored.
    harness->StepSeconds(2.0);
    EXPECT_FALSE(TutorialManager::TutorialCoroutine());
    EXPECT_TRUE(TutorialManager::QueuedTutorials().empty());
    HudUIBehaviour* again = UIManager::Singleton()->hudUI.Get();
    ASSERT_NE(again, nullptr);
    ASSERT_TRUE(again->adventureButton);
    TapAt(testsupport::CentreOf(*again->adventureButton));
    BaseUIBehaviour* pickAgain = UIManager::Singleton()->pickAdventureUI.Get();
    EXPECT_TRUE(StepUntil([&] { return testsupport::AtRest(pickAgain); }));
    EXPECT_FALSE(TutorialManager::TutorialCoroutine());
}

// Evaluated when the tap is made, so it follows the row's position at that moment.
engine::Vector2 FirstIsland(PickAdventureUIBehaviour& pick) { return Centre(*pick.pickUI.GetFirstElement()); }
// Near the left edge at half height: a screen 1080 high gives (40, 540).
engine::Vector2 BesideThePanel(PickAdventureUIBehaviour&) {
    return {40.f, static_cast<float>(engine::Screen::height()) * 0.5f};
}
engine::Vector2 TheClose(PickAdventureUIBehaviour& pick) { return testsupport::CentreOf(*pick.baseUI->backButton); }

INSTANTIATE_TEST_SUITE_P(
    Taps, AdventureReachLeave,
    ::testing::Values(LeaveRow{"the first island", &FirstIsland, true, false},
                      LeaveRow{"beside the panel", &BesideThePanel, false, true},
                      LeaveRow{"the close", &TheClose, false, false}),
    [](const ::testing::TestParamInfo<LeaveRow>& info) {
        // Test names may not contain spaces: "beside the panel" becomes "besidethepanel".
        std::string name;
        for (const char c : std::string(info.param.name)) {
            if (c != ' ') {
                name += c;
            }
        }
        return name;
    });

}  // namespace adventurereachtest
