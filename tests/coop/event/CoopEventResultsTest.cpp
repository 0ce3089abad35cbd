// The weekly results window against the stand-in: the top-league co-op's
// four weeks asked for and read, the window opening on the total chapter
// without a fade, paging both ways with the two chapter bodies swapping and
// cross-fading on the test clock, the loading indicator while the weeks are
// on their way, and the picture of the window over the event window's world
// leaderboard it is opened from (docs/coop-event-results.png).
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/data/JSONNode.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Text.h"
#include "src/coop/event/CoopEventBehaviour.h"
#include "src/coop/event/CoopEventData.h"
#include "src/coop/event/CoopEventLeaderboardPanelUIBehaviour.h"
#include "src/coop/event/CoopEventResultWindowElementUI.h"
#include "src/coop/event/CoopEventResultWindowPrefabUI.h"
#include "src/coop/event/CoopEventResultWindowUI.h"
#include "src/coop/event/CoopEventUIBehaviour.h"
#include "src/coop/team/CoopData.h"
#include "src/coop/team/CoopLeague.h"
#include "src/coop/team/CoopMembership.h"
#include "src/net/WWWRequestManager.h"
#include "src/services/LocalizationManager.h"
#include "src/ui/BaseUIBehaviour.h"
#include "src/ui/UIManager.h"
#include "tests/coop/event/CoopEventTestHelpers.h"
#include "tests/coop/team/CoopScreenshotFixture.h"
#include "tests/support/CoopMembership.h"
#include "tests/support/OffscreenFarmFixture.h"
#include "tests/support/OpenFarm.h"
#include "tests/support/StandInEvent.h"

namespace {

using coop_event_test::Shows;
using Event = CoopEventBehaviour;
using Body = CoopEventResultWindowPrefabUI;
using Chapter = CoopEventResultWindowElementUI;
using coop_test::AtRest;

std::string TextOf(const engine::Text* text) { return text != nullptr ? text->text() : std::string(); }

class CoopEventResults : public testsupport::OffscreenFarmFixture {
protected:
    CoopEventResults() : OffscreenFarmFixture("coop-event-results") {}

    void SetUp() override {
        OffscreenFarmFixture::SetUp();
        if (HasFatalFailure()) {
            return;
        }
        // The world's player leads co-op 7, raised to the top league on both sides.
        server.SetCoopLeague(7, 1);
        if (!CoopHouseBehaviour::data->HasCoop()) {
            coop_test::Join(7, {"100003", "100011"}, "owner");
        }
        coop = CoopHouseBehaviour::data->CurrentCoop();
        ASSERT_NE(coop, nullptr);
        coop->league = CoopHouseBehaviour::CoopLeague::GetByIndex(1);
        ASSERT_TRUE(StepUntil([] { return WWWRequestManager::Singleton().CountOfActiveWaitResponse() == 0; }));
        // The event on display as the stand-in tells it.
        const std::optional<engine::JSONNode> answer = testsupport::StandInEventReply(*harness, 600);
        ASSERT_TRUE(answer.has_value());
        Event::data = std::make_shared<Event::Data>(*answer, false);
        Event::prevData = nullptr;
        reply = *answer;
    }

    // The event object's record, loaded from the stand-in.
    void LoadTheWeeks() {
        Event::leaderBoardStats = nullptr;
        Event::InitLeaderboardStats();
        ASSERT_NE(Event::leaderBoardStats, nullptr);
        ASSERT_TRUE(StepUntil([] { return Event::leaderBoardStats->isInited; }, 600));
    }

    CoopEventResultWindowUI& Window() {
        CoopEventResultWindowUI* window = CoopEventResultWindowUI::Current();
        EXPECT_NE(window, nullptr);
        return *window;
    }

    void Open() {
        Window().Show();
        ASSERT_TRUE(StepUntil([this] { return Window().mainPrefabWindow() != nullptr && AtRest(Window().baseUI.Get()); },
                              600));
        harness->Step(2);
    }

    // As the player reaches it: the stats button of the event window's
    // world leaderboard, the results coming up over that window.
    void OpenFromTheBoard() {
        Event::OnLoadLeaderboard(reply);
        CoopEventUIBehaviour::Show(CoopEventUIBehaviour::SelectedTab::Leaderboard);
        ASSERT_TRUE(StepUntil([] {
            CoopEventUIBehaviour* events = CoopEventUIBehaviour::Current();
            return events != nullptr && AtRest(events->baseUI.Get());
        }, 600));
        harness->Step(5);
        CoopEventLeaderboardPanelUIBehaviour* board = CoopEventUIBehaviour::Current()->leaderboardPanel.Get();
        ASSERT_NE(board, nullptr);
        ASSERT_TRUE(engine::EventSystem::Click(testsupport::CentreOf(*board->leaderboardStatsButton)) != nullptr);
        ASSERT_TRUE(StepUntil([this] { return Window().mainPrefabWindow() != nullptr && AtRest(Window().baseUI.Get()); },
                              600));
        harness->Step(2);
        ASSERT_TRUE(CoopEventUIBehaviour::Current()->baseUI->isActive()) << "the event window stays under the results";
    }

    void Close() {
        Window().CloseWindow();
        ASSERT_TRUE(StepUntil([this] { return !Window().baseUI->isActive(); }, 600));
    }

    // Frames until neither chapter body fades.
    void UntilTheFadeEnds(Body& body) {
        ASSERT_TRUE(StepUntil([&body] {
            return !body.currentElementUI->isTransitionRunning() && !body.animatedElementUI->isTransitionRunning();
        }, 120));
    }

    CoopHouseBehaviour::CoopDataPtr coop;
    engine::JSONNode reply;
};

TEST_F(CoopEventResults, TheStandInsFourWeeksAreReadOldestFirst) {
    LoadTheWeeks();
    ASSERT_FALSE(HasFatalFailure());
    const auto& stats = *Event::leaderBoardStats;
    const auto sent = server.RequestsTo("Regatta/leaderboard_stats");
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent.back().Param("eid").value_or(""), std::to_string(stats.eventId));
    ASSERT_EQ(stats.weekList.size(), 4u);
    int sum = 0;
    for (const auto& week : stats.weekList) {
        EXPECT_EQ(week.totalPoints, week.coopScore + week.positionBonus + week.coopSizeBonus + week.removedTaskPoints);
        EXPECT_LE(week.removedTaskPoints, 0);
        EXPECT_GT(week.participantCount, 0);
        EXPECT_NE(week.weekDate.find(" – "), std::string::npos) << week.weekDate;
        sum += week.totalPoints;
    }
    EXPECT_EQ(stats.totalPoints, sum);
    // Loaded once: asking again sends nothing.
    Event::InitLeaderboardStats();
    harness->Step(5);
    EXPECT_EQ(server.RequestsTo("Regatta/leaderboard_stats").size(), 1u);
}

TEST_F(CoopEventResults, ItOpensOnTheTotalAndPagesBothWays) {
    LoadTheWeeks();
    OpenFromTheBoard();
    ASSERT_FALSE(HasFatalFailure());
    Body& body = *Window().mainPrefabWindow();
    const auto& stats = *Event::leaderBoardStats;
    // The total chapter first, without a fade.
    EXPECT_EQ(body.currentIndex, -1);
    EXPECT_FALSE(body.currentElementUI->isTransitionRunning());
    EXPECT_FALSE(Shows(body.animatedElementUI.Get()));
    EXPECT_FLOAT_EQ(body.currentElementUI->m_Alpha, 1.0f);
    EXPECT_TRUE(Shows(body.currentElementUI->globalStatPanel.Get()));
    EXPECT_FALSE(Shows(body.currentElementUI->weekStatPanel.Get()));
    EXPECT_FALSE(Shows(body.loadingGO.Get()));
    EXPECT_EQ(TextOf(body.currentElementUI->globalTotalPointsText.Get()), std::to_string(stats.totalPoints));
    EXPECT_EQ(TextOf(body.currentElementUI->weekDateTexts[3].Get()), stats.weekList[3].weekDate);
    EXPECT_EQ(TextOf(body.windowTitleText.Get()), LocalizationManager::GetText("REGATTA_LEADERBOARD_STATS_WINDOW_TITLE"));

    struct Step {
        bool next;
        int index;
    };
    const Step steps[] = {{false, 3}, {false, 2}, {true, 3}, {true, -1}, {true, 0}, {false, -1}};
    for (const Step& s : steps) {
        Chapter* before = body.currentElementUI.Get();
        ASSERT_TRUE(engine::EventSystem::Click(testsupport::CentreOf(s.next ? *body.nextChapterButton
                                                                             : *body.prevChapterButton)) != nullptr);
        EXPECT_EQ(body.currentIndex, s.index);
        // The bodies swap; the one shown before fades out.
        EXPECT_NE(body.currentElementUI.Get(), before);
        EXPECT_EQ(body.animatedElementUI.Get(), before);
        EXPECT_TRUE(body.currentElementUI->isTransitionRunning());
        UntilTheFadeEnds(body);
        EXPECT_FLOAT_EQ(body.currentElementUI->m_Alpha, 1.0f);
        EXPECT_FALSE(Shows(body.animatedElementUI.Get()));
        if (s.index >= 0) {
            const auto& week = stats.weekList[static_cast<std::size_t>(s.index)];
            EXPECT_TRUE(Shows(body.currentElementUI->weekStatPanel.Get()));
            EXPECT_EQ(TextOf(body.currentElementUI->chapterTitleText.Get()), week.weekDate);
            EXPECT_EQ(TextOf(body.currentElementUI->weekTotalPointsText.Get()), std::to_string(week.totalPoints));
            EXPECT_EQ(TextOf(body.currentElementUI->tasksRemovedPointsText.Get()),
                      std::to_string(week.removedTaskPoints));
        } else {
            EXPECT_TRUE(Shows(body.currentElementUI->globalStatPanel.Get()));
        }
    }
    // Selecting the chapter shown neither refills nor fades.
    Chapter* shown = body.currentElementUI.Get();
    body.SetSelectedChapter(-1);
    EXPECT_EQ(body.currentElementUI.Get(), shown);
    EXPECT_FALSE(shown->isTransitionRunning());
    view->Keep(view->Capture(), "coop-event-results-total.png");
    body.NextChapterButtonClick();
    UntilTheFadeEnds(body);
    harness->Step(2);
    view->Keep(view->Capture(), "coop-event-results.png");
    EXPECT_TRUE(coop_test::MissingContentWhere([](const std::string& name) {
                    return name.find("REGATTA") != std::string::npos;
                }).empty());
}

TEST_F(CoopEventResults, AFadeCutShortStartsAgainFromNothing) {
    LoadTheWeeks();
    Open();
    ASSERT_FALSE(HasFatalFailure());
    Body& body = *Window().mainPrefabWindow();
    body.NextChapterButtonClick();  // to week 0: body B fades in, A fades out
    Chapter* first = body.currentElementUI.Get();
    harness->Step(3);
    const float dt = static_cast<float>(engine::Time::deltaTime());
    ASSERT_GT(dt, 0.0f);
    // Half way the body fading out comes back as the current one, from t = 0.
    body.NextChapterButtonClick();  // to week 1
    Chapter* second = body.currentElementUI.Get();
    EXPECT_NE(second, first);
    EXPECT_TRUE(second->isTransitionRunning());
    // The restarted fade already took its first step.
    const float expected = body.elementAlphaEasyingOn.Evaluate(std::min(dt / body.elementChangeAnimationDuration, 1.0f));
    EXPECT_NEAR(second->m_Alpha, expected, 1e-4f);
    // Every drawn part of the chapter follows its alpha.
    ASSERT_FALSE(second->m_CanvasRenderers.empty());
    for (const auto& part : second->m_CanvasRenderers) {
        if (part) {
            EXPECT_NEAR(part->canvasAlpha(), expected, 1e-4f);
        }
    }
    UntilTheFadeEnds(body);
    EXPECT_EQ(body.currentIndex, 1);
    EXPECT_FLOAT_EQ(second->m_Alpha, 1.0f);
    EXPECT_FALSE(Shows(first));
}

TEST_F(CoopEventResults, WhileTheWeeksLoadItWaitsAndClosingLeavesNoSubscription) {
    // A record whose answer has not come yet.
    Event::leaderBoardStats = std::make_shared<Event::CoopEventResultTotal>(5, coop->coopId);
    Open();
    ASSERT_FALSE(HasFatalFailure());
    Body& body = *Window().mainPrefabWindow();
    EXPECT_TRUE(Shows(body.loadingGO.Get()));
    EXPECT_FALSE(Shows(body.prevChapterButton.Get()));
    EXPECT_FALSE(Shows(body.nextChapterButton.Get()));
    EXPECT_FALSE(Shows(body.currentElementUI.Get()));
    EXPECT_EQ(Event::leaderBoardStats->OnLoadCallback.HandlerCount(), 1u);
    // Paging does nothing before the weeks are in.
    body.NextChapterButtonClick();
    EXPECT_EQ(body.currentIndex, -1);
    Close();
    EXPECT_EQ(Event::leaderBoardStats->OnLoadCallback.HandlerCount(), 0u);

    // A body that arrives while the window hides lets go of the record too.
    Open();
    ASSERT_EQ(Event::leaderBoardStats->OnLoadCallback.HandlerCount(), 1u);
    Window().CloseWindow();
    ASSERT_TRUE(Window().baseUI->isHiding());
    ASSERT_EQ(Event::leaderBoardStats->OnLoadCallback.HandlerCount(), 0u);
    Window().isPrefabContentInited = false;  // as for a body just loaded
    Window().EndInitializePrefabWindow();
    EXPECT_TRUE(Window().isPrefabContentInited);
    EXPECT_EQ(Event::leaderBoardStats->OnLoadCallback.HandlerCount(), 0u);
    ASSERT_TRUE(StepUntil([this] { return !Window().baseUI->isActive(); }, 600));

    // Opened again, the window fills itself when an answer of two weeks
    // arrives: the other two are weeks without results.
    Open();
    EXPECT_EQ(Event::leaderBoardStats->OnLoadCallback.HandlerCount(), 1u);
    const engine::JSONNode answer = engine::JSONNode::Parse(
        R"({"history":[{"eid":"3","start_ts":1,"end_ts":2,"points":10,"position_bonus":5,"members_bonus":3,)"
        R"("removed_tasks":-2,"total":16,"members_count":2},{"eid":4,"start_ts":3,"end_ts":4,"points":20,"total":20}]})");
    Event::leaderBoardStats->OnLoadData(answer);
    EXPECT_EQ(Event::leaderBoardStats->OnLoadCallback.HandlerCount(), 0u);
    EXPECT_FALSE(Shows(body.loadingGO.Get()));
    EXPECT_EQ(body.currentIndex, -1);
    EXPECT_EQ(TextOf(body.currentElementUI->weekPointsTexts[0].Get()), "0") << "event 2";
    EXPECT_EQ(TextOf(body.currentElementUI->weekPointsTexts[1].Get()), "16");
    EXPECT_EQ(TextOf(body.currentElementUI->weekPointsTexts[2].Get()), "20");
    EXPECT_EQ(TextOf(body.currentElementUI->weekPointsTexts[3].Get()), "0") << "event 5";
    EXPECT_EQ(TextOf(body.currentElementUI->globalTotalPointsText.Get()), "36");
    // Previous from the total goes to the last week.
    body.PrevChapterButtonClick();
    EXPECT_EQ(body.currentIndex, 3);
}

TEST_F(CoopEventResults, ARefusedLoadEndsTheWaitShowsAnEmptyTotalAndAsksAgainOnTheNextOpening) {
    server.Script("Regatta/leaderboard_stats", testserver::Behaviour{.refused = true, .times = 1});
    server.ClearRequests();
    Event::leaderBoardStats = nullptr;
    Event::InitLeaderboardStats();
    ASSERT_NE(Event::leaderBoardStats, nullptr);
    Open();
    ASSERT_FALSE(HasFatalFailure());
    Body& body = *Window().mainPrefabWindow();
    // The refusal ends the loading: neither resent nor waited on for ever.
    ASSERT_TRUE(StepUntil([] { return Event::leaderBoardStats->isFailed; }, 600));
    ASSERT_TRUE(StepUntil([] { return WWWRequestManager::Singleton().CountOfActiveWaitResponse() == 0; }, 600));
    harness->Step(5);
    EXPECT_EQ(server.RequestsTo("Regatta/leaderboard_stats").size(), 1u);
    EXPECT_FALSE(Event::leaderBoardStats->isInited);
    EXPECT_FALSE(Event::leaderBoardStats->isLoading);
    EXPECT_FALSE(Shows(body.loadingGO.Get()));
    EXPECT_TRUE(Shows(body.currentElementUI.Get()));
    EXPECT_EQ(body.currentIndex, -1);
    EXPECT_EQ(TextOf(body.currentElementUI->weekPointsTexts[0].Get()), "0") << "a week without results";
    EXPECT_EQ(TextOf(body.currentElementUI->globalTotalPointsText.Get()), "0");
    EXPECT_FALSE(Shows(body.prevChapterButton.Get()));
    EXPECT_FALSE(Shows(body.nextChapterButton.Get()));
    EXPECT_EQ(Event::leaderBoardStats->OnLoadCallback.HandlerCount(), 0u);
    Close();

    // Opened again, the window asks once more and shows the weeks the stand-in now gives.
    Open();
    ASSERT_TRUE(StepUntil([] { return Event::leaderBoardStats->isInited; }, 600));
    harness->Step(2);
    EXPECT_EQ(server.RequestsTo("Regatta/leaderboard_stats").size(), 2u);
    EXPECT_FALSE(Event::leaderBoardStats->isFailed);
    EXPECT_FALSE(Shows(body.loadingGO.Get()));
    EXPECT_TRUE(Shows(body.nextChapterButton.Get()));
    EXPECT_EQ(Event::leaderBoardStats->weekList.size(), 4u);
}

}  // namespace
