// The postman's contest window on the farm the client opens against the
// stand-in, driven by taps through the real window on the stand-in's clock:
// the day panel across a day's end and after the last day, the points bar
// toward the current chest, the guidance to the day's material or home from
// a visit, the tabs, and the window after the end and once the results are in.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/data/JSONNode.h"
#include "engine/scene/Animation.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "src/core/MainManager.h"
#include "src/core/TimeManager.h"
#include "src/events/competitions/ChestMilestoneStrip.h"
#include "src/events/competitions/CompetitionChestMilestoneData.h"
#include "src/events/competitions/CompetitionLeaderboardScrollRectUIBehaviour.h"
#include "src/events/competitions/CompetitionLeaderboardUserData.h"
#include "src/events/competitions/CompetitionLeaderboardUserElementUIBehaviour.h"
#include "src/events/competitions/PostmanBehaviour.h"
#include "src/events/competitions/PostmanCompetitionData.h"
#include "src/events/competitions/PostmanCompetitionUIBehaviour.h"
#include "src/events/competitions/PostmanCompetitionWindowMainPrefabUIBehaviour.h"
#include "src/features/tutorial/TutorialArrowUIBehaviour.h"
#include "src/net/ProfileManager.h"
#include "src/net/WWWRequestManager.h"
#include "src/services/LocalizationManager.h"
#include "src/services/MainManagerFormatters.h"
#include "src/ui/CountUIBehaviour.h"
#include "src/ui/TargetUIBehaviour.h"
#include "src/ui/UIManager.h"
#include "src/ui/hud/BaseEventIconUIBehaviour.h"
#include "src/ui/hud/HudUIBehaviour.h"
#include "tests/events/competitions/CompetitionTestHelpers.h"
#include "tests/events/competitions/CompetitionsOnTheStandIn.h"
#include "tests/events/competitions/EventWindowsFixture.h"

namespace {

using competitions_test::kDay;
using competitions_test::Shows;
using competitions_test::kPostmanWindow;
using competitions_test::Window;
using Body = PostmanCompetitionWindowMainPrefabUIBehaviour;
using Record = PostmanBehaviour::PostmanCompetitionData;
using TabState = TargetUIBehaviour::State;

std::string TextOrNone(const engine::Ref<engine::Text>& text) { return text ? text->text() : std::string("(none)"); }

std::string Left(double seconds) { return MainManager::SecondsAuto2MaxNoLeadingZeroes(seconds); }

class PostmanWindow : public competitions_test::EventWindowsFixture {
protected:
    PostmanWindow() : EventWindowsFixture("postman-window") {}

    void SetUp() override {
        EventWindowsFixture::SetUp();
        if (HasFatalFailure()) {
            return;
        }
        record = PostmanBehaviour::m_CompetitionData;
        ASSERT_TRUE(record);
        ASSERT_EQ(record->eventItems.size(), 5u) << "the world's contest runs five days";
        ASSERT_TRUE(record->IsActiveAndNotCollected());
    }

    static double Now() { return TimeManager::currentTime(); }

    // Opens the window as a tap on the postman does and waits for its body's show.
    Body* OpenWindow() {
        Open(kPostmanWindow);
        if (HasFatalFailure()) {
            return nullptr;
        }
        PostmanCompetitionUIBehaviour* shell = PostmanCompetitionUIBehaviour::Current();
        EXPECT_NE(shell, nullptr);
        if (shell == nullptr) {
            return nullptr;
        }
        const bool shown = StepUntil([shell] {
            const Body* body = shell->mainPrefabWindow.Get();
            return body != nullptr && body->data() == PostmanBehaviour::m_CompetitionData &&
                   body->pendingDaySteps() == 0 && !body->isAfterShowRunning();
        });
        EXPECT_TRUE(shown);
        return shown ? shell->mainPrefabWindow.Get() : nullptr;
    }

    void CloseByItsButton(Body& body) {
        ASSERT_TRUE(body.closeWindowButton);
        ASSERT_TRUE(body.closeWindowButton->Press());
        StepUntilClosed(kPostmanWindow);
    }

    // The next tick of the clock, and the frames the day panel's icon takes.
    void Tick(Body& body) {
        harness->StepSeconds(1.05);
        ASSERT_TRUE(StepUntil([&body] { return body.pendingDaySteps() == 0; }));
    }

    // Both sides' clocks jump, then one frame.
    void Jump(double seconds) {
        harness->AdvanceRealtime(seconds);
        harness->Step();
    }

    // Closes whatever window the farm put up meanwhile.
    void DismissWhatShows() {
        UIManager* ui = UIManager::Singleton();
        ASSERT_TRUE(StepUntil([ui] {
            if (const std::optional<std::string> shown = ui->currentShowingBaseUIName()) {
                if (BaseUIBehaviour* window = ui->GetBaseUI(*shown); window != nullptr && !window->isHiding()) {
                    window->Hide();
                }
            }
            return !ui->currentShowingBaseUIName() && ui->emptyAndNotShowing();
        }));
    }

    // The contest ends in a few seconds on both sides; the stand-in's run for
    // days and would refuse the results' claim.
    void EndSoon() {
        server.SetAnswer("Competitionevents/competition_reward", R"({"status": true})");
        record->endTime = static_cast<double>(static_cast<long long>(Now()) + 3);
        ASSERT_TRUE(server.SetCompetitionEnd(record->paramInProfile, static_cast<long long>(record->endTime)));
    }

    // The event runs two days past its last day on both sides.
    void RunPastTheLastDay() {
        record->endTime = record->eventItems.back().endTime + 2 * kDay;
        ASSERT_TRUE(server.SetCompetitionEnd(record->paramInProfile, static_cast<long long>(record->endTime)));
    }

    // The profile section of an answer as the server sends it after chests were opened.
    void ChestsOpened(int count) {
        const engine::JSONNode answer = engine::JSONNode::Parse(R"({"profile": {"archi": {"eid": ")" + record->eid +
                                                                R"(", "milestone": {"collected": )" +
                                                                std::to_string(count) + "}}}}");
        PostmanBehaviour::UpdateProfileData(answer);
    }

    // The player's stamps on both sides, as collects would have left them.
    void SetPoints(int points) {
        server.SetPlayerItem(competitions_test::kUid, CompetitionData::POSTMAN_POINT, points);
        ProfileManager::AddItem(CompetitionData::POSTMAN_POINT,
                                points - ProfileManager::ItemCount(CompetitionData::POSTMAN_POINT));
    }

    // The chest panel: opened by its button, shuffled, a chest picked, and
    // the prize's way to the HUD run to its end.
    void OpenAChest(Body& body, int chest) {
        ChestMilestoneStrip* strip = body.chestStrip.Get();
        ASSERT_NE(strip, nullptr);
        ASSERT_TRUE(body.openMilestoneButton->Press());
        ASSERT_TRUE(strip->isPanelShown());
        ASSERT_TRUE(StepUntil([strip] { return Shows(strip->shuffleChestsButton.Get()); }));
        ASSERT_TRUE(strip->shuffleChestsButton->Press());
        ASSERT_TRUE(StepUntil([strip] { return Shows(strip->chestPanelStateText.Get()); }));
        ASSERT_TRUE(strip->milestoneChestsElements.at(static_cast<std::size_t>(chest))->chestButton->Press());
        ASSERT_TRUE(strip->isRewarding());
        ASSERT_TRUE(StepUntil([strip] { return !strip->isRewarding(); }));
        harness->Step();
    }

    // The postman's HUD badge as shown; empty when hidden.
    static std::string BadgeText() {
        HudUIBehaviour* hud = UIManager::Singleton()->hudUI.Get();
        BaseEventIconUIBehaviour* icon = hud != nullptr ? hud->postmanEventButton.Get() : nullptr;
        if (icon == nullptr || icon->indicatorText.Get() == nullptr) {
            return "(no badge)";
        }
        const engine::GameObject* badge = icon->indicatorText->gameObject().parent();
        return badge != nullptr && badge->activeSelf() ? icon->indicatorText->text() : std::string();
    }

    std::shared_ptr<Record> record;
};

// Days move by the clock: the tick after a day's end shows the next day (its
// icon and number), the tick after that its time left; past the last day
// the panel keeps the last one with its time over while the event runs on.
TEST_F(PostmanWindow, TheDayPanelMovesOnAtADaysEndAndKeepsTheLastDay) {
    RunPastTheLastDay();
    ASSERT_FALSE(HasFatalFailure());
    const double lastEnd = record->eventItems.back().endTime;
    Body* body = OpenWindow();
    ASSERT_NE(body, nullptr);
    const auto& days = record->eventItems;
    struct Row {
        const char* when;
        double at;  // seconds on the server clock
        int day;
        const char* icon;
        // The day's time left, or none for the time-is-over text.
        std::optional<double> leftOf;
    };
    const Row rows[] = {
        {"the first day", Now(), 1, "agro_wheat", days[0].endTime},
        {"just before the first day's end", days[0].endTime - 3, 1, "agro_wheat", days[0].endTime},
        {"into the second day", days[0].endTime + 2, 2, "tree_apple", days[1].endTime},
        {"the fourth day", days[3].endTime - 3600, 4, "agro_corn", days[3].endTime},
        {"after the last day", lastEnd + 60, 5, "tree_cherry", std::nullopt},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.when);
        if (row.at > Now()) {
            Jump(row.at - Now());
        }
        // The tick after a day's end moves the panel, the next one writes its time.
        Tick(*body);
        Tick(*body);
        EXPECT_EQ(TextOrNone(body->descriptionDayText),
                  LocalizationManager::GetText("POSTMAN_WINDOW_ITEM_DAY_TEXT", row.day));
        ASSERT_TRUE(body->m_activeItem.has_value());
        EXPECT_EQ(body->m_activeItem->dayIndex, row.day);
        ASSERT_TRUE(body->activeItemImage);
        EXPECT_EQ(body->activeItemImage->spriteName(), row.icon) << "the day's material";
        if (row.leftOf) {
            EXPECT_EQ(TextOrNone(body->descriptionTimerText), Left(*row.leftOf - Now()));
        } else {
            EXPECT_EQ(TextOrNone(body->descriptionTimerText),
                      LocalizationManager::GetText("POSTMAN_WINDOW_ITEM_TIME_IS_OVER_TEXT"));
        }
        // The event's own timer counts down all along.
        EXPECT_EQ(TextOrNone(body->timerTimeText), Left(record->endTime - Now()));
        EXPECT_TRUE(Shows(body->showButton.Get()));
        EXPECT_TRUE(Shows(body->panelDescription.Get()));
    }
}

// Past the last day nothing can follow it: the panel is drawn once with its
// time over and then left alone, tick after tick, while the event runs on;
// until then every day's end still moves it on.
TEST_F(PostmanWindow, PastTheLastDayThePanelIsDrawnOnceAndKeepsItsEndText) {
    RunPastTheLastDay();
    ASSERT_FALSE(HasFatalFailure());
    const double lastEnd = record->eventItems.back().endTime;
    Body* body = OpenWindow();
    ASSERT_NE(body, nullptr);
    const std::string over = LocalizationManager::GetText("POSTMAN_WINDOW_ITEM_TIME_IS_OVER_TEXT");

    // The fourth day's end still moves the panel on to the last day.
    const int beforeLastDay = body->dayPanelRedraws();
    Jump(record->eventItems[3].endTime + 2 - Now());
    Tick(*body);
    EXPECT_GT(body->dayPanelRedraws(), beforeLastDay);
    EXPECT_EQ(TextOrNone(body->descriptionDayText), LocalizationManager::GetText("POSTMAN_WINDOW_ITEM_DAY_TEXT", 5));

    Jump(lastEnd + 60 - Now());
    Tick(*body);
    ASSERT_EQ(TextOrNone(body->descriptionTimerText), over);
    const int drawn = body->dayPanelRedraws();
    for (int tick = 0; tick < 4; ++tick) {
        SCOPED_TRACE(tick);
        Tick(*body);
        EXPECT_EQ(body->dayPanelRedraws(), drawn) << "nothing follows the last day";
        EXPECT_EQ(body->pendingDaySteps(), 0);
        EXPECT_EQ(TextOrNone(body->descriptionDayText),
                  LocalizationManager::GetText("POSTMAN_WINDOW_ITEM_DAY_TEXT", 5));
        EXPECT_EQ(TextOrNone(body->descriptionTimerText), over);
        EXPECT_EQ(body->activeItemImage->spriteName(), "tree_cherry");
        EXPECT_EQ(TextOrNone(body->timerTimeText), Left(record->endTime - Now())) << "the event's timer counts on";
    }

    // A new show draws the panel afresh, once, with the same end.
    CloseByItsButton(*body);
    ASSERT_FALSE(HasFatalFailure());
    // The days jumped over may have put up the farm's own windows meanwhile.
    DismissWhatShows();
    ASSERT_FALSE(HasFatalFailure());
    body = OpenWindow();
    ASSERT_NE(body, nullptr);
    const int reopened = body->dayPanelRedraws();
    EXPECT_GT(reopened, drawn);
    Tick(*body);
    Tick(*body);
    EXPECT_EQ(body->dayPanelRedraws(), reopened);
    EXPECT_EQ(TextOrNone(body->descriptionTimerText), over);
}

// The bar toward the current chest: its part of the milestone's step, its
// button calling for attention once the chest waits, and both gone once
// every chest is open.
TEST_F(PostmanWindow, ThePointsBarShowsTheWayToTheCurrentChest) {
    // The world's chests: 20, 40, 60 and 90 stamps a step.
    ASSERT_EQ(record->archiMilestoneRewardList.size(), 4u);
    struct Row {
        const char* what;
        int points;
        int opened;
        bool shown;
        int value;
        int max;
        bool calling;
    };
    const Row rows[] = {
        {"on the way to the first chest", 12, 0, true, 12, 20, false},
        {"the first chest reached", 20, 0, true, 20, 20, true},
        {"the first chest opened, on the way to the second", 30, 1, true, 10, 40, false},
        {"the second chest reached", 75, 1, true, 40, 40, true},
        {"the third chest on its way", 75, 2, true, 15, 60, false},
        {"every chest opened", 300, 4, false, 90, 90, false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        SetPoints(row.points);
        ChestsOpened(row.opened);
        Body* body = OpenWindow();
        ASSERT_NE(body, nullptr);
        CountUIBehaviour* bar = body->pointsCountUI.Get();
        ASSERT_NE(bar, nullptr);
        EXPECT_EQ(Shows(bar), row.shown);
        EXPECT_EQ(Shows(body->openMilestoneButton.Get()), row.shown);
        EXPECT_EQ(bar->GetMax(), row.max);
        EXPECT_EQ(bar->value(), row.value);
        EXPECT_FALSE(bar->hasTransition()) << "the bar is set at once, not counted up";
        if (row.shown) {
            EXPECT_EQ(TextOrNone(bar->text), std::to_string(row.value) + "/" + std::to_string(row.max));
        }
        ASSERT_TRUE(body->openMilestoneButtonAnimation);
        EXPECT_EQ(body->openMilestoneButtonAnimation->isPlaying(), row.calling);
        if (!row.calling) {
            EXPECT_EQ(body->openMilestoneButtonRT->localScale().x, 1.0f);
        }
        CloseByItsButton(*body);
        ASSERT_FALSE(HasFatalFailure());
    }
}

// A contest without chests shows neither the bar nor its button.
TEST_F(PostmanWindow, WithoutChestsTheBarAndItsButtonAreHidden) {
    record->archiMilestoneRewardList.clear();
    Body* body = OpenWindow();
    ASSERT_NE(body, nullptr);
    EXPECT_FALSE(Shows(body->pointsCountUI.Get()));
    EXPECT_FALSE(Shows(body->openMilestoneButton.Get()));
    EXPECT_EQ(body->pointsCountUI->value(), 0);
}

// The guidance closes the window and points at where the day's material is
// collected on the farm: a wheat field on the first day, an apple tree on
// the second.
TEST_F(PostmanWindow, TheGuidanceButtonClosesTheWindowAndShowsWhereTheDaysMaterialIsCollected) {
    HudUIBehaviour* hud = UIManager::Singleton()->hudUI.Get();
    ASSERT_NE(hud, nullptr);
    TutorialArrowUIBehaviour* arrow = hud->tutorialArrowUI.Get();
    ASSERT_NE(arrow, nullptr);
    struct Row {
        const char* day;
        double at;
        const char* pointedAt;
    };
    const Row rows[] = {
        {"the first day", Now(), "field"},
        {"the second day", record->eventItems[0].endTime + 60, "tree_apple"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.day);
        if (row.at > Now()) {
            Jump(row.at - Now());
        }
        arrow->Hide();
        // A day on, what the farm has to say meanwhile (a decoration's
        // lifetime ending) is put away first.
        DismissWhatShows();
        Body* body = OpenWindow();
        ASSERT_NE(body, nullptr);
        const engine::Text* label = body->showButton->gameObject().GetComponentInChildren<engine::Text>(true);
        ASSERT_NE(label, nullptr);
        EXPECT_EQ(label->text(), LocalizationManager::GetText("POSTMAN_WINDOW_BUTTON_ORDER_BOARD"));
        ASSERT_TRUE(body->showButton->Press());
        StepUntilClosed(kPostmanWindow);
        ASSERT_FALSE(HasFatalFailure());
        ASSERT_TRUE(StepUntil([arrow] { return arrow->isActive() && arrow->target; }));
        std::string pointed;
        for (const engine::GameObject* at = arrow->target.Get(); at != nullptr; at = at->parent()) {
            pointed += at->name() + "/";
        }
        EXPECT_NE(pointed.find(row.pointedAt), std::string::npos) << pointed;
    }
}

// While visiting another farm the same button reads "home" and takes the
// player home after closing the window.
TEST_F(PostmanWindow, WhileVisitingTheGuidanceButtonTakesThePlayerHome) {
    MainManager& main = *MainManager::Singleton();
    main.StartVisitingPlayer("100003", true);
    ASSERT_TRUE(StepUntil([&] { return !main.isLoading && !main.isVisitRunning(); }));
    ASSERT_TRUE(main.visitingSomebody());
    Body* body = OpenWindow();
    ASSERT_NE(body, nullptr);
    const engine::Text* label = body->showButton->gameObject().GetComponentInChildren<engine::Text>(true);
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->text(), LocalizationManager::GetText("TRAVEL_TO_HOME_BUTTON"));
    ASSERT_TRUE(body->showButton->Press());
    StepUntilClosed(kPostmanWindow);
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_TRUE(StepUntil([&] { return !main.visitingSomebody() && !main.isLoading && !main.isVisitRunning(); }));
    // Home again, the same window offers the guidance.
    body = OpenWindow();
    ASSERT_NE(body, nullptr);
    EXPECT_EQ(body->showButton->gameObject().GetComponentInChildren<engine::Text>(true)->text(),
              LocalizationManager::GetText("POSTMAN_WINDOW_BUTTON_ORDER_BOARD"));
}

// The tabs: a fresh show opens the day's tab, with its highlight put on
// after the show; the leaderboard stays locked until the first chest is
// opened; a redraw keeps the open tab and a reopening starts on the day's.
TEST_F(PostmanWindow, TheTabsStartOnTheDayAndTheLeaderboardIsLockedUntilTheFirstChest) {
    Body* body = OpenWindow();
    ASSERT_NE(body, nullptr);
    ASSERT_TRUE(body->tabDescriptionTargetUI);
    ASSERT_TRUE(body->tabLeaderboardTargetUI);
    EXPECT_EQ(body->tabDescriptionTargetUI->state(), TabState::Selected);
    EXPECT_EQ(body->tabLeaderboardTargetUI->state(), TabState::Normal);
    EXPECT_FALSE(body->tabDescription->interactable()) << "the open tab takes no taps";
    EXPECT_TRUE(body->tabLeaderboard->interactable());
    EXPECT_TRUE(Shows(body->characterImage.Get()));

    ASSERT_TRUE(body->tabLeaderboard->Press());
    harness->Step();
    EXPECT_TRUE(Shows(body->panelLeaderboard.Get()));
    EXPECT_FALSE(Shows(body->panelDescription.Get()));
    EXPECT_FALSE(Shows(body->characterImage.Get()));
    EXPECT_EQ(body->tabLeaderboardTargetUI->state(), TabState::Selected);
    EXPECT_TRUE(Shows(body->panelLeaderboardBlock.Get())) << "locked before the first chest";
    EXPECT_FALSE(Shows(body->leaderboardScrollRect.Get()));
    EXPECT_EQ(TextOrNone(body->leaderboardBlockText),
              LocalizationManager::GetText("BALLOON_SELLER_WINDOW_LEADERBOARD_BLOCK_TEXT"));

    // The first chest opened (as its answer's profile says): the list shows
    // and a redraw keeps the leaderboard tab.
    SetPoints(25);
    ChestsOpened(1);
    body->UpdateUIElements(false);
    EXPECT_TRUE(Shows(body->panelLeaderboard.Get()));
    EXPECT_TRUE(Shows(body->leaderboardScrollRect.Get()));
    EXPECT_FALSE(Shows(body->panelLeaderboardBlock.Get()));

    CloseByItsButton(*body);
    ASSERT_FALSE(HasFatalFailure());
    body = OpenWindow();
    ASSERT_NE(body, nullptr);
    EXPECT_TRUE(Shows(body->panelDescription.Get())) << "a reopening during the event starts on the day";
    EXPECT_FALSE(Shows(body->panelLeaderboard.Get()));
    EXPECT_EQ(body->tabDescriptionTargetUI->state(), TabState::Selected);
}

// On every show the tabs' highlights come on the wrong way round for two
// frames and then right, so the open tab's highlight plays in.
TEST_F(PostmanWindow, TheTabHighlightsPlayInOverTheFirstFramesOfAShow) {
    Body* body = OpenWindow();
    ASSERT_NE(body, nullptr);
    body->OnStartShow();
    EXPECT_TRUE(body->isAfterShowRunning());
    std::vector<std::pair<TabState, TabState>> seen;
    for (int frame = 0; frame < 4; ++frame) {
        harness->Step();
        seen.emplace_back(body->tabDescriptionTargetUI->state(), body->tabLeaderboardTargetUI->state());
    }
    const std::vector<std::pair<TabState, TabState>> expected = {{TabState::Normal, TabState::Selected},
                                                                 {TabState::Normal, TabState::Selected},
                                                                 {TabState::Selected, TabState::Normal},
                                                                 {TabState::Selected, TabState::Normal}};
    EXPECT_EQ(seen, expected);
    ASSERT_TRUE(StepUntil([body] { return !body->isAfterShowRunning(); }));
}

// After the end: only the leaderboard, no taps on the tabs, no guidance;
// while the results are due no help and no bottom panel; once they have
// loaded the results button shows, the once-a-second update stops, and the
// button hands over to the finish window.
TEST_F(PostmanWindow, AfterTheEndOnlyTheLeaderboardShowsAndTheResultsButtonOnceTheyAreIn) {
    SetPoints(25);
    ChestsOpened(1);
    Body* body = OpenWindow();
    ASSERT_NE(body, nullptr);
    EXPECT_TRUE(body->isPerSecondSubscribed());
    EXPECT_FALSE(Shows(body->completeEventButton.Get()));
    // The final places are held back for a while; the window's own preload
    // is answered first, before the end.
    ASSERT_TRUE(StepUntil([] { return WWWRequestManager::Singleton().CountOfActiveWaitResponse() == 0; }));
    server.Script("Competitionevents/get", {.hold = true});
    EndSoon();
    ASSERT_FALSE(HasFatalFailure());
    harness->StepSeconds(4.5);
    EXPECT_EQ(TextOrNone(body->timerTimeText), LocalizationManager::GetText("POSTMAN_WINDOW_ITEM_TIME_IS_OVER_TEXT"));
    EXPECT_FALSE(Shows(body->showButton.Get()));
    EXPECT_TRUE(Shows(body->panelLeaderboard.Get()));
    EXPECT_FALSE(Shows(body->panelDescription.Get()));
    EXPECT_FALSE(body->tabDescription->interactable());
    EXPECT_FALSE(body->tabLeaderboard->interactable());
    ASSERT_TRUE(record->IsNeedShowResults());
    EXPECT_FALSE(record->IsLoadedResults());
    EXPECT_FALSE(body->helpButton->interactable());
    EXPECT_FALSE(Shows(body->bottomPanel.Get()));
    EXPECT_TRUE(Shows(body->loadingPanel.Get())) << "the final places load";
    EXPECT_FALSE(Shows(body->leaderboardScrollRect.Get()));
    EXPECT_EQ(TextOrNone(body->loadingText), LocalizationManager::GetText("COMPETITION_WINDOW_LEADERBOARD_LOADING"));
    EXPECT_FALSE(Shows(body->completeEventButton.Get()));
    EXPECT_TRUE(body->isPerSecondSubscribed()) << "redrawn every second until the results are in";

    server.ClearScripts();
    server.Release("Competitionevents/get", 100);
    ASSERT_TRUE(StepUntil([this] { return record->IsLoadedResults(); }, 6000));
    harness->StepSeconds(1.1);
    EXPECT_TRUE(Shows(body->completeEventButton.Get()));
    EXPECT_FALSE(body->isPerSecondSubscribed()) << "nothing left to count";
    EXPECT_FALSE(body->helpButton->interactable());
    EXPECT_FALSE(Shows(body->bottomPanel.Get()));
    EXPECT_FALSE(Shows(body->loadingPanel.Get()));
    EXPECT_TRUE(Shows(body->leaderboardScrollRect.Get()));
    EXPECT_EQ(TextOrNone(engine::Ref<engine::Text>(
                  body->completeEventButton->gameObject().GetComponentInChildren<engine::Text>(true))),
              LocalizationManager::GetText("COMPETITION_WINDOW_BUTTON_FINISH"));
    ASSERT_TRUE(body->completeEventButton->Press());
    StepUntilClosed(kPostmanWindow);
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_TRUE(StepUntil([] {
        const BaseUIBehaviour* finish = Window(competitions_test::kFinishWindow);
        return finish != nullptr && finish->isActive();
    }));
}

// Every chest in turn through the window: the first one opens the
// leaderboard and shows its tab, a later one keeps the tab
// that is open; the bar moves on to the next chest each time, the postman's
// badge follows, and after the last chest the bar and its button go.
TEST_F(PostmanWindow, EachChestOpenedMovesTheBarOnAndTheFirstOpensTheLeaderboard) {
    // Enough stamps for all four chests.
    SetPoints(210);
    Body* body = OpenWindow();
    ASSERT_NE(body, nullptr);
    EXPECT_EQ(BadgeText(), "4");
    struct Row {
        const char* chest;
        bool leaderboardAfter;
        bool barAfter;
        int maxAfter;
        const char* badgeAfter;
    };
    const Row rows[] = {
        {"the first chest", true, true, 40, "3"},
        {"the second chest", false, true, 60, "2"},
        {"the third chest", false, true, 90, "1"},
        {"the last chest", false, false, 90, ""},
    };
    int index = 0;
    for (const Row& row : rows) {
        SCOPED_TRACE(row.chest);
        if (!Shows(body->panelDescription.Get())) {
            ASSERT_TRUE(body->tabDescription->Press());
        }
        // The tutorial's call on the guidance button stops when the chests show.
        PostmanCompetitionUIBehaviour::Current()->AnimateShowButton();
        ASSERT_TRUE(body->showButtonAnimation->isPlaying());
        OpenAChest(*body, index++ % 9);
        ASSERT_FALSE(HasFatalFailure());
        EXPECT_FALSE(body->showButtonAnimation->isPlaying());
        EXPECT_FALSE(body->chestStrip->isPanelShown()) << "the panel closes after the prize";
        EXPECT_TRUE(Shows(body->mainWindowPanel.Get()));
        EXPECT_EQ(Shows(body->panelLeaderboard.Get()), row.leaderboardAfter);
        EXPECT_EQ(Shows(body->panelDescription.Get()), !row.leaderboardAfter);
        EXPECT_TRUE(record->IsFirstMilestoneCollected());
        EXPECT_FALSE(Shows(body->panelLeaderboardBlock.Get())) << "the leaderboard is open to the player";
        EXPECT_EQ(Shows(body->pointsCountUI.Get()), row.barAfter);
        EXPECT_EQ(Shows(body->openMilestoneButton.Get()), row.barAfter);
        EXPECT_EQ(body->pointsCountUI->GetMax(), row.maxAfter);
        EXPECT_EQ(body->pointsCountUI->value(), row.maxAfter) << "the next chest is reached too";
        EXPECT_EQ(body->openMilestoneButtonAnimation->isPlaying(), row.barAfter);
        EXPECT_EQ(BadgeText(), row.badgeAfter);
    }
    EXPECT_EQ(server.RequestsTo("Competitionevents/milestone_reward").size(), 4u);
}

// A chest opened once the contest is over and its results are due: the
// panel closes and the window redraws as over, on its leaderboard.
TEST_F(PostmanWindow, AChestOpenedAfterTheEndLeavesTheWindowOnItsResults) {
    SetPoints(25);
    Body* body = OpenWindow();
    ASSERT_NE(body, nullptr);
    EndSoon();
    ASSERT_FALSE(HasFatalFailure());
    harness->StepSeconds(4.5);
    EXPECT_TRUE(Shows(body->pointsCountUI.Get())) << "a reached chest still waits after the end";
    EXPECT_FALSE(record->IsNeedShowResults());
    OpenAChest(*body, 2);
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_TRUE(record->IsNeedShowResults());
    EXPECT_FALSE(body->chestStrip->isPanelShown());
    EXPECT_TRUE(Shows(body->panelLeaderboard.Get()));
    EXPECT_FALSE(Shows(body->panelDescription.Get()));
    EXPECT_FALSE(body->tabDescription->interactable());
    EXPECT_FALSE(body->helpButton->interactable());
    EXPECT_FALSE(Shows(body->bottomPanel.Get()));
}

// The help area over the window stops the chests' shuffle; back from it the
// open button calls for attention again while a chest waits.
TEST_F(PostmanWindow, TheHelpAreaStopsTheShuffleAndItsCloseCallsForTheChestAgain) {
    SetPoints(25);
    Body* body = OpenWindow();
    ASSERT_NE(body, nullptr);
    ChestMilestoneStrip* strip = body->chestStrip.Get();
    ASSERT_NE(strip, nullptr);
    ASSERT_TRUE(body->openMilestoneButton->Press());
    ASSERT_TRUE(StepUntil([strip] { return Shows(strip->shuffleChestsButton.Get()); }));
    ASSERT_TRUE(strip->shuffleChestsButton->Press());
    harness->Step(3);
    ASSERT_TRUE(strip->isWaitChestShuffleCoroutine);
    // The help button's action (the button itself is under the chest panel).
    PostmanCompetitionUIBehaviour* shell = PostmanCompetitionUIBehaviour::Current();
    shell->ShowHintPanel();
    EXPECT_TRUE(Shows(shell->panelHint.Get()));
    EXPECT_FALSE(strip->isWaitChestShuffleCoroutine) << "the shuffle stops under the help area";
    // The chest panel closed meanwhile; the help area's back button returns.
    body->CloseChestsPanelClick();
    body->openMilestoneButtonAnimation->Stop();
    ASSERT_TRUE(shell->hintPrefabPanel->hintBackButton->Press());
    EXPECT_TRUE(body->openMilestoneButtonAnimation->isPlaying()) << "the reached chest calls again";
}

// A neighbour's row on the leaderboard tab visits that farm: the window goes
// and stops counting.
TEST_F(PostmanWindow, ANeighboursRowVisitsTheirFarmAndTheWindowStopsCounting) {
    SetPoints(25);
    ChestsOpened(1);
    Body* body = OpenWindow();
    ASSERT_NE(body, nullptr);
    ASSERT_TRUE(body->tabLeaderboard->Press());
    ASSERT_TRUE(StepUntil([this] { return record->isLeaderboardInited; }));
    body->UpdateUIElements(false);
    harness->Step(3);
    CompetitionLeaderboardScrollRectUIBehaviour* list = body->leaderboardScrollRect.Get();
    ASSERT_TRUE(Shows(list));
    CompetitionLeaderboardUserElementUIBehaviour* neighbour = nullptr;
    for (const auto& row : list->leaderboardUserElements) {
        if (row && row->userData && !row->userData->IsEmpty() && !row->IsMyElement() && row->CanVisit() &&
            row->buttonVisit && row->buttonVisit->interactable()) {
            neighbour = row.Get();
            break;
        }
    }
    ASSERT_NE(neighbour, nullptr) << "the world's neighbours race in the group";
    const std::string uid = neighbour->userData->uid;
    ASSERT_TRUE(neighbour->buttonVisit->Press());
    StepUntilClosed(kPostmanWindow);
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_FALSE(body->isPerSecondSubscribed());
    MainManager& main = *MainManager::Singleton();
    ASSERT_TRUE(StepUntil([&] { return main.visitingSomebody() && !main.isLoading && !main.isVisitRunning(); }));
    EXPECT_EQ(main.visiting_uid, uid);
}

// Small screens get the window drawn smaller; the prizes' particles follow
// the canvas height.
TEST_F(PostmanWindow, TheCanvasHeightScalesTheWindowAndThePrizesParticles) {
    UIManager* ui = UIManager::Singleton();
    ASSERT_TRUE(ui->canvasRectTransform);
    const engine::Vector2 kept = ui->canvasRectTransform->sizeDelta();
    struct Row {
        float height;
        float scale;
        float particles;
    };
    const Row rows[] = {{1040.0f, 0.85f, 1040.0f / 1080.0f}, {1041.0f, 1.0f, 1041.0f / 1080.0f}, {2160.0f, 1.0f, 2.0f}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.height);
        ui->canvasRectTransform->SetSizeDelta({kept.x, row.height});
        Body* body = OpenWindow();
        ASSERT_NE(body, nullptr);
        ASSERT_TRUE(body->windowContainer);
        EXPECT_FLOAT_EQ(body->windowContainer->localScale().x, row.scale);
        EXPECT_FLOAT_EQ(body->windowContainer->localScale().y, row.scale);
        EXPECT_FLOAT_EQ(body->windowContainer->localScale().z, row.scale);
        EXPECT_FLOAT_EQ(body->particleMultiplier, row.particles);
        ASSERT_TRUE(body->chestStrip);
        EXPECT_FLOAT_EQ(body->chestStrip->particleMultiplier, row.particles) << "handed to the chest panel";
        CloseByItsButton(*body);
        ASSERT_FALSE(HasFatalFailure());
    }
    ui->canvasRectTransform->SetSizeDelta(kept);
}

// The once-a-second update keeps one subscription through showings and
// stops when the window goes, whoever puts it away.
TEST_F(PostmanWindow, TheOnceASecondUpdateRunsOnlyWhileTheWindowShows) {
    TimeManager* clock = TimeManager::Singleton();
    ASSERT_NE(clock, nullptr);
    const std::size_t before = clock->UpdatePerSecondAction.HandlerCount();
    Body* body = OpenWindow();
    ASSERT_NE(body, nullptr);
    EXPECT_EQ(clock->UpdatePerSecondAction.HandlerCount(), before + 1);
    body->OnStartShow();
    EXPECT_EQ(clock->UpdatePerSecondAction.HandlerCount(), before + 1) << "one subscription however often it shows";
    CloseByItsButton(*body);
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_FALSE(body->isPerSecondSubscribed());
    EXPECT_EQ(clock->UpdatePerSecondAction.HandlerCount(), before);

    // Put away by the registry, as a visit's start or a quest's way home
    // does, without its shell: the next tick leaves the clock.
    body = OpenWindow();
    ASSERT_NE(body, nullptr);
    UIManager::Singleton()->Hide(UIManager::GetTypeId("default"));
    StepUntilClosed(kPostmanWindow);
    ASSERT_FALSE(HasFatalFailure());
    harness->StepSeconds(1.1);
    EXPECT_FALSE(body->isPerSecondSubscribed());
    EXPECT_EQ(clock->UpdatePerSecondAction.HandlerCount(), before);
}

// The help panel only covers the main screen: the window counts on behind
// it, and a window closed from its help panel opens again on its main screen,
// counting.
TEST_F(PostmanWindow, TheWindowCountsOnBehindItsHelpPanelAndReopensOnItsMainScreen) {
    Body* body = OpenWindow();
    ASSERT_NE(body, nullptr);
    PostmanCompetitionUIBehaviour* shell = PostmanCompetitionUIBehaviour::Current();
    ASSERT_NE(shell, nullptr);
    ASSERT_TRUE(body->helpButton->Press());
    ASSERT_TRUE(Shows(shell->panelHint.Get()));
    harness->StepSeconds(2.1);
    EXPECT_TRUE(body->isPerSecondSubscribed()) << "counting behind the help panel";
    ASSERT_TRUE(shell->hintPrefabPanel->hintBackButton->Press());
    EXPECT_TRUE(body->isPerSecondSubscribed());

    ASSERT_TRUE(body->helpButton->Press());
    shell->CloseWindow();
    StepUntilClosed(kPostmanWindow);
    ASSERT_FALSE(HasFatalFailure());
    body = OpenWindow();
    ASSERT_NE(body, nullptr);
    EXPECT_TRUE(body->gameObject().activeInHierarchy()) << "the main screen shows";
    EXPECT_FALSE(Shows(shell->panelHint.Get()));
    harness->StepSeconds(1.1);
    EXPECT_TRUE(body->isPerSecondSubscribed()) << "counting again";
}

}  // namespace
