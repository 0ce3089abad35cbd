// The co-op event window on the farm the client opens against the stand-in:
// the panel the event's state chooses, the tab buttons, the league's
// background and tabs, the event panel, both badges and the end of the event
// while the window is open. Taps go through the real hit test.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/data/JSONNode.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "src/coop/event/CoopEventBehaviour.h"
#include "src/coop/event/CoopEventDerbyCoopIconElementUIBehaviour.h"
#include "src/coop/event/CoopEventDerbyPanelUIBehaviour.h"
#include "src/coop/event/CoopEventHelpInfoPanelUIBehaviour.h"
#include "src/coop/event/CoopEventLadderRewardPanelUIBehaviour.h"
#include "src/coop/event/CoopEventLeaderboardPanelUIBehaviour.h"
#include "src/coop/event/CoopEventLeagueStatusPanelUIBehaviour.h"
#include "src/coop/event/CoopEventLoadingUIBehaviour.h"
#include "src/coop/event/CoopEventNoEventPanelUIBehaviour.h"
#include "src/coop/event/CoopEventTaskListPanelUIBehaviour.h"
#include "src/coop/event/CoopEventData.h"
#include "src/coop/event/CoopEventInfo.h"
#include "src/coop/event/CoopEventTask.h"
#include "src/coop/event/CoopEventUIBehaviour.h"
#include "src/coop/event/CoopEventDerbyPanelData.h"
#include "src/coop/team/CoopInfoUIBehaviour.h"
#include "src/coop/team/CoopData.h"
#include "src/coop/team/CoopLeague.h"
#include "src/coop/team/CoopMembership.h"
#include "src/core/MainManager.h"
#include "src/core/UserInfo.h"
#include "src/core/NotInClient.h"
#include "src/core/TimeManager.h"
#include "src/net/WWWRequestManager.h"
#include "src/farm/map/UnlockUIBehaviour.h"
#include "src/services/LocalizationManager.h"
#include "src/ui/ScrollRect2DimensionUIBehaviour.h"
#include "src/ui/BaseUIBehaviour.h"
#include "src/ui/TargetUIBehaviour.h"
#include "src/ui/UIManager.h"
#include "tests/coop/event/CoopEventBoardFixture.h"
#include "tests/coop/event/CoopEventTestHelpers.h"
#include "tests/support/CoopMembership.h"
#include "tests/support/OpenFarm.h"
#include "tests/support/OpenFarmFixture.h"
#include "tests/support/StandInEvent.h"

namespace {

using board_test::Tap;
using board_test::Window;
using coop_event_test::Shows;
using Tab = CoopEventUIBehaviour::SelectedTab;
using Data = CoopEventBehaviour::Data;
using TargetState = TargetUIBehaviour::State;

using testsupport::AtRest;

// Reads the state through the button's target graphic. A null button, or a graphic that is no
// TargetUIBehaviour, also reads as Normal, so Selected and Disabled are the answers that prove a
// target was found.
TargetState StateOf(const engine::Button* button) {
    const auto* target = button != nullptr ? dynamic_cast<const TargetUIBehaviour*>(button->targetGraphic()) : nullptr;
    return target != nullptr ? target->state() : TargetState::Normal;
}

// A missing holder and a holder without a text below it both give an empty string, so comparing
// with a non-empty text also proves that the label exists.
std::string TextUnder(const engine::Component* holder) {
    const engine::Text* text =
        holder != nullptr ? holder->gameObject().GetComponentInChildren<engine::Text>(true) : nullptr;
    return text != nullptr ? text->text() : std::string();
}

// What a record of the event holds for the window, relative to the clock.
struct EventSetup {
    // Left as they are, the defaults describe an event that began an hour ago, ends in an hour and
    // is hidden an hour after that, with the player in it and its data arrived. A case therefore
    // names just what differs.
    double startIn = -3600;  // seconds from now
    double endIn = 3600;
    double hideIn = 7200;
    bool participant = true;
    bool tasksArrived = true;
    bool groupArrived = true;
};

// Opens the farm, puts the player in a co-op and unlocks the event, but leaves the record to the
// test: each sets CoopEventBehaviour::data and then opens the window. Record, co-op data and event
// info are static, so a test must set whatever it depends on.
class CoopEventWindow : public testsupport::OpenFarmFixture {
protected:
    CoopEventWindow() : OpenFarmFixture("coop-event-window") {}

    void SetUp() override {
        // The hook has to come first: a derived fixture uses it to change the server's settings,
        // which must be in place when the client opens the farm.
        BeforeTheFarmOpens();
        OpenTheFarmOnTheStandIn();
        // A fatal assertion inside a called function returns from that function alone. Without
        // this check SetUp would go on to join a co-op and wait for replies on a farm that did not
        // open.
        if (HasFatalFailure()) {
            return;
        }
        // The world's player leads co-op 7 beside player 100003.
        coop = coop_test::Join(7, {"100003"}, "owner");
        // League 2 is the starting point because it is not the top one: its last tab is the league
        // status, which the blocked-tabs test taps.
        LeagueOfMyCoop(2);
        // The event exists from level 1 on, as the world's configuration says.
        if (!CoopEventBehaviour::m_Info) {
            CoopEventBehaviour::info(std::make_shared<CoopEventBehaviour::Info>());
        }
        // The unlock part is optional, so it must hold a value before its level is written through
        // it.
        if (!CoopEventBehaviour::m_Info->unlock) {
            CoopEventBehaviour::m_Info->unlock.emplace();
        }
        CoopEventBehaviour::m_Info->unlock->lvl = 1;
        CoopEventBehaviour::m_Info->eventAnnouncementTime = 86400;
        // An event left over from an earlier test would count as a previous one and could keep
        // tabs open that the announced case expects to be greyed.
        CoopEventBehaviour::prevData = nullptr;
        ASSERT_NE(UIManager::Singleton(), nullptr);
        // The farm's own load of the event is back before a test sets its record.
        ASSERT_TRUE(StepUntil([] { return WWWRequestManager::Singleton().CountOfActiveWaitResponse() == 0; }));
        // This comes after the wait on purpose. Scripted sooner, the reply without an event could
        // answer the farm's own load, and a load still under way could replace the record a test
        // has just set.
        KeepTheRecord();
    }
    virtual void BeforeTheFarmOpens() {}

    // A record a test makes or moves by hand stays the one shown: the pier's
    // reloads at the start and the end get answers that leave it alone.
    void KeepTheRecord() { server.Script("Regatta/get", testserver::Behaviour{.body = std::string(R"({"status":true})")}); }

    static double Now() { return TimeManager::currentTime(); }

    // Counts from 1, as the league cases do. The case with index 0 builds an empty league itself
    // instead of coming through here.
    void LeagueOfMyCoop(int index) { coop->league = CoopHouseBehaviour::CoopLeague::GetByIndex(index); }

    // The current record as an event reply would leave it.
    static std::shared_ptr<Data> Record(const EventSetup& e) {
        // Makes a fresh record with its times measured from the client's clock at the moment of
        // the call. Build it just before opening the window, since a record made early has less of
        // its time left.
        auto record = std::make_shared<Data>();
        record->id = "e39";
        record->isInited = true;
        record->startTime = Now() + e.startIn;
        record->endTime = Now() + e.endIn;
        record->hideEventTime = Now() + e.hideIn;
        // A participant's record repeats the id given above, so the two literals have to change
        // together.
        record->participateEventId = e.participant ? "e39" : "";
        record->isTasksInited = e.tasksArrived;
        record->m_IsGroupInited = e.groupArrived;
        return record;
    }

    // With Tab::None the event's state picks the panel; another tab is a request for that showing.
    // The window may not exist right after Show, so the null test has to precede the look at its
    // base UI. The helper stays void because ASSERT_TRUE returns without a value.
    void OpenWith(Tab tab = Tab::None) {
        CoopEventUIBehaviour::Show(tab);
        ASSERT_TRUE(StepUntil([] { return Window() != nullptr && AtRest(Window()->baseUI.Get()); }, 300));
        harness->Step(2);
    }

    // Time runs on until the window has closed and stands open again.
    void WaitForTheWindowToReopen() {
        BaseUIBehaviour* base = Window()->baseUI.Get();
        // The window stands open and at rest when the wait begins, so AtRest alone would succeed
        // at once. This flag remembers that the window was seen closing or closed, and only after
        // that does being at rest count as reopened.
        bool hid = false;
        ASSERT_TRUE(StepUntil(
            [&] {
                // Each check moves the clock on by half a second, so an event ending in 5 seconds
                // is over after about ten checks and one ending in 3 after about six. Stepping
                // frames alone need not bring the end within the limit.
                harness->AdvanceRealtime(0.5);
                hid = hid || !base->isActive() || base->isHiding();
                return hid && AtRest(base);
            },
            600));
        harness->Step(2);
    }

    // Does nothing when there is no window or it is already closed. Otherwise it waits until the
    // window is inactive, so that the next OpenWith is a new showing that chooses its panel again
    // and not a call on a window still hiding.
    void Close() {
        if (Window() != nullptr && Window()->baseUI && Window()->baseUI->isActive()) {
            Window()->baseUI->Hide();
            StepUntil([] { return !Window()->baseUI->isActive(); }, 300);
            harness->Step(2);
        }
    }

    // The co-op last joined, through which tests change its league. After leaving and joining
    // again it must be assigned anew, or the changes would go to the old object.
    CoopHouseBehaviour::CoopDataPtr coop;
};

// Each showing chooses its panel by the event's state and the player's part.
TEST_F(CoopEventWindow, TheStateChoosesThePanel) {
    struct Case {
        const char* name;
        bool withRecord;
        EventSetup event;
        bool inCoop;
        Tab expected;
    };
    // The two cases past the end share their times: ended a minute ago, hidden in an hour. They
    // differ in the co-op alone. Likewise the two cases without participation differ only in
    // whether the tasks have arrived, which decides between the loading panel and the no-event
    // panel.
    const Case cases[] = {
        {"no record", false, {}, true, Tab::NoEvent},
        {"active, taking part", true, {}, true, Tab::TasksList},
        {"active, not taking part, tasks arrived", true, {.participant = false}, true, Tab::NoEvent},
        {"active, not taking part, tasks on their way", true, {.participant = false, .tasksArrived = false}, true,
         Tab::LoadingData},
        {"announced", true, {.startIn = 600, .endIn = 4200, .hideIn = 8000}, true, Tab::NoEvent},
        {"rewarding, nothing to collect", true, {.startIn = -7200, .endIn = -60, .hideIn = 3600}, true, Tab::NoEvent},
        {"over, no co-op", true, {.startIn = -7200, .endIn = -60, .hideIn = 3600}, false, Tab::NoEvent},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CoopEventBehaviour::data = c.withRecord ? Record(c.event) : nullptr;
        if (!c.inCoop) {
            // Both the id and the co-op object are cleared, so that neither still says the player
            // belongs to one.
            CoopHouseBehaviour::data->coopId = -1;
            CoopHouseBehaviour::data->m_CurrentCoop = nullptr;
        }
        OpenWith();
        CoopEventUIBehaviour& window = *Window();
        EXPECT_EQ(window.selectedTab(), c.expected);
        // Exactly the chosen tab's panel shows.
        const std::pair<Tab, const engine::Component*> panels[] = {
            {Tab::TasksList, window.taskListPanel.Get()},
            {Tab::NoEvent, window.noEventPanel.Get()},
            {Tab::LoadingData, window.loadingPanel.Get()},
            {Tab::Info, window.infoPanel.Get()},
            {Tab::LeagueStatus, window.leagueStatusPanel.Get()},
        };
        // The panels that are not expected are checked as well. No case expects the help or the
        // league status, so these two must stay hidden throughout, and a panel left over from an
        // earlier case fails here.
        for (const auto& [tab, panel] : panels) {
            EXPECT_EQ(Shows(panel), tab == c.expected) << static_cast<int>(tab);
        }
        Close();
        // Hiding leaves the window object in place, so it can still be asked after Close.
        EXPECT_EQ(Window()->selectedTab(), Tab::None) << "a closed window shows no panel";
        if (!c.inCoop) {
            // Restores the membership for whatever case follows and renews the fixture's pointer
            // to it.
            coop = coop_test::Join(7, {"100003"}, "owner");
        }
    }
}

// The record is a running event with the player in it, for which the state picks the task list.
// Seeing the help first and the task list on the second showing proves that the request was used
// up by the first.
TEST_F(CoopEventWindow, ANamedTabShowsOnceThenTheStateChoosesAgain) {
    CoopEventBehaviour::data = Record({});
    OpenWith(Tab::Info);
    EXPECT_EQ(Window()->selectedTab(), Tab::Info) << "the state alone would choose the tasks";
    EXPECT_TRUE(Shows(Window()->infoPanel.Get()));
    Close();
    EXPECT_EQ(Window()->selectedTabDelayed(), Tab::None);
    OpenWith();
    EXPECT_EQ(Window()->selectedTab(), Tab::TasksList);
}

// The board's wait flag serves as a marker. It is set by hand, survives a tap on the tab already
// shown, and is gone once the player has been to other tabs and come back, which shows when the
// board was refilled.
TEST_F(CoopEventWindow, TheTabsSwitchByTapAndTheShownOneKeepsItsContent) {
    CoopEventBehaviour::data = Record({});
    OpenWith();
    CoopEventUIBehaviour& window = *Window();
    ASSERT_EQ(window.selectedTab(), Tab::TasksList);
    EXPECT_EQ(StateOf(window.tasksTabButton.Get()), TargetState::Selected);
    EXPECT_EQ(TextUnder(window.tasksTabButton.Get()), LocalizationManager::GetText("COOP_EVENT_WINDOW_TAB_TASK_LIST"));
    // A refill clears the board's waits: a wait left standing shows none came.
    CoopEventTaskListPanelUIBehaviour& board = *window.taskListPanel;
    board.isWaitBuyNewTaskResponse = true;
    ASSERT_TRUE(Tap(*window.tasksTabButton));
    harness->Step();
    EXPECT_TRUE(board.isWaitBuyNewTaskResponse) << "the shown tab is not refilled";
    EXPECT_EQ(StateOf(window.tasksTabButton.Get()), TargetState::Selected);

    ASSERT_TRUE(Tap(*window.derbyTabButton));
    harness->Step();
    EXPECT_EQ(window.selectedTab(), Tab::Derby);
    EXPECT_TRUE(Shows(window.derbyPanel.Get()));
    EXPECT_FALSE(Shows(window.taskListPanel.Get()));
    EXPECT_EQ(StateOf(window.derbyTabButton.Get()), TargetState::Selected);
    EXPECT_EQ(StateOf(window.tasksTabButton.Get()), TargetState::Normal);

    ASSERT_TRUE(Tap(*window.infoButton));
    harness->Step();
    EXPECT_EQ(window.selectedTab(), Tab::Info);
    EXPECT_EQ(StateOf(window.derbyTabButton.Get()), TargetState::Normal) << "the help marks no tab";

    ASSERT_TRUE(Tap(*window.tasksTabButton));
    harness->Step();
    EXPECT_EQ(window.selectedTab(), Tab::TasksList);
    EXPECT_FALSE(board.isWaitBuyNewTaskResponse) << "selected again, the tab is refilled";
}

TEST_F(CoopEventWindow, TabsTheEventDoesNotOfferAreGreyed) {
    struct Case {
        const char* name;
        EventSetup event;
        bool tasks, race, milestones;
    };
    // The race and the milestones do not go together: a player who takes no part may still watch
    // the race but has no milestones to look at. While the group is missing both are closed, and
    // the tasks stay open.
    const Case cases[] = {
        {"active, all there", {}, true, true, true},
        {"active, race group on its way", {.groupArrived = false}, true, false, false},
        {"active, not taking part", {.participant = false}, false, true, false},
        {"announced, no earlier event", {.startIn = 600, .endIn = 4200, .hideIn = 8000}, false, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CoopEventBehaviour::data = Record(c.event);
        OpenWith();
        CoopEventUIBehaviour& window = *Window();
        const std::pair<engine::Button*, bool> buttons[] = {{window.tasksTabButton.Get(), c.tasks},
                                                            {window.derbyTabButton.Get(), c.race},
                                                            {window.milestoneRewardsTabButton.Get(), c.milestones}};
        for (const auto& [button, offered] : buttons) {
            EXPECT_EQ(button->IsInteractable(), offered) << button->gameObject().name();
            // Only greyed tabs have one certain state. An offered tab can be Normal or Selected,
            // as the task tab is when the window opens on it.
            if (!offered) {
                EXPECT_EQ(StateOf(button), TargetState::Disabled) << button->gameObject().name();
            }
        }
        Close();
    }
}

// Only the top league reaches the world leaderboard; the others see their league's status.
TEST_F(CoopEventWindow, TheLeagueChoosesTheBackgroundAndTheLastTab) {
    const int leagues = static_cast<int>(CoopHouseBehaviour::CoopLeague::leagueList.size());
    // The cases below ask for leagues 1 to 4 by index, so the list must have that many before the
    // loop begins.
    ASSERT_EQ(leagues, 4) << "the world configures four leagues";
    struct Case {
        int index;
        int background;
        bool leaderboard;
    };
    // The last case pins the fallback: a league without a proper index gets background 4 and the
    // league status tab, the same as the lowest league.
    const Case cases[] = {{1, 1, true}, {2, 2, false}, {3, 3, false}, {4, 4, false}, {0, 4, false}};
    // One record serves all the cases, because only the league changes between showings.
    CoopEventBehaviour::data = Record({});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.index);
        if (c.index > 0) {
            LeagueOfMyCoop(c.index);
        } else {
            coop->league = std::make_shared<CoopHouseBehaviour::CoopLeague>();  // an index below 1
        }
        OpenWith();
        CoopEventUIBehaviour& window = *Window();
        const engine::Image* backgrounds[] = {window.backgroundLeague1.Get(), window.backgroundLeague2.Get(),
                                              window.backgroundLeague3.Get(), window.backgroundLeague4.Get()};
        for (int i = 0; i < 4; ++i) {
            // The array counts from 0 and the backgrounds from 1. For league 2 only i = 1 may
            // show, and the other three must be hidden.
            EXPECT_EQ(Shows(backgrounds[i]), i + 1 == c.background) << "background " << i + 1;
        }
        EXPECT_EQ(Shows(window.leaderboardTabButton.Get()), c.leaderboard);
        EXPECT_EQ(Shows(window.leagueStatusTabButton.Get()), !c.leaderboard);
        // Of the two last tabs only one is shown for a league, and a tap needs a visible button to
        // land on.
        engine::Button* last = c.leaderboard ? window.leaderboardTabButton.Get() : window.leagueStatusTabButton.Get();
        ASSERT_TRUE(Tap(*last));
        harness->Step();
        EXPECT_EQ(window.selectedTab(), c.leaderboard ? Tab::Leaderboard : Tab::LeagueStatus);
        if (c.leaderboard) {
            EXPECT_FALSE(Shows(window.pointsPanel.Get())) << "the leaderboard hides the co-op's points";
            EXPECT_FALSE(Shows(window.coopUsersRankingButton.Get()));
        }
        Close();
    }
}

TEST_F(CoopEventWindow, TheEventPanelCountsTheTimeDown) {
    struct Case {
        const char* name;
        EventSetup event;
        bool running;
        float boxWidth;
        float rankingX;
        bool overText;
    };
    // The layout depends on whether the points are shown. Without them the time box grows from 235
    // to 400 and the ranking button moves right from 310 to 476. The event-over text stands before
    // the start as well as after the end.
    const Case cases[] = {
        {"running", {}, true, 235.0f, 310.0f, false},
        {"before the start", {.startIn = 600, .endIn = 4200, .hideIn = 8000}, false, 400.0f, 476.0f, true},
        {"after the end", {.startIn = -7200, .endIn = -60, .hideIn = 3600}, false, 400.0f, 476.0f, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CoopEventBehaviour::data = Record(c.event);
        OpenWith();
        CoopEventUIBehaviour& window = *Window();
        EXPECT_TRUE(Shows(window.currentCoopEventPanel.Get()));
        EXPECT_EQ(Shows(window.pointsPanel.Get()), c.running);
        EXPECT_FLOAT_EQ(window.currentCoopEventLeftSubPanel->sizeDelta().y, c.running ? 80.0f : 100.0f);
        EXPECT_FLOAT_EQ(window.timePanel->sizeDelta().x, c.boxWidth);
        EXPECT_FLOAT_EQ(window.coopUsersRankingButton->targetGraphic()->rectTransform().anchoredPosition().x,
                        c.rankingX);
        const std::string over = LocalizationManager::GetText("COOP_EVENT_WINDOW_EVENT_IS_OVER_TEXT");
        // While the event runs the text must be something other than the event-over line. The next
        // check rules out that it differs merely by being empty.
        EXPECT_EQ(window.eventTimeText->text() == over, c.overText) << window.eventTimeText->text();
        EXPECT_FALSE(window.eventTimeText->text().empty());
        EXPECT_EQ(window.coopPointsText->text(), "0");
        Close();
    }
    // Without a co-op the panel is hidden and the points read 0.
    CoopHouseBehaviour::data->coopId = -1;
    CoopHouseBehaviour::data->m_CurrentCoop = nullptr;
    // The ended record of the last case is still set, and with a co-op it showed the panel. What
    // hides it here is the missing co-op alone.
    OpenWith();
    EXPECT_FALSE(Shows(Window()->currentCoopEventPanel.Get()));
    EXPECT_EQ(Window()->coopPointsText->text(), "0");
}

// When the event ends under the open window, it closes and opens again on
// what the end brings.
TEST_F(CoopEventWindow, TheEndWhileOpenReopensTheWindow) {
    // The 5 seconds must outlast the opening, since the task list has to be seen before the end
    // arrives.
    CoopEventBehaviour::data = Record({.startIn = -3600, .endIn = 5, .hideIn = 3600});
    OpenWith();
    ASSERT_EQ(Window()->selectedTab(), Tab::TasksList);
    WaitForTheWindowToReopen();
    EXPECT_EQ(Window()->selectedTab(), Tab::NoEvent) << "no ranking reward waits";
    EXPECT_EQ(Window()->eventTimeText->text(), LocalizationManager::GetText("COOP_EVENT_WINDOW_EVENT_IS_OVER_TEXT"));
    EXPECT_FLOAT_EQ(Window()->timePanel->sizeDelta().x, 400.0f);
}

// The stand-in's running event of co-op 7 (fourth of five with 120 points,
// past its first milestone), read from its reply, then moved by its times.
class CoopEventWindowOnTheStandIn : public CoopEventWindow {
protected:
    std::shared_ptr<Data> StandInEvent() {
        server.Script("Regatta/get", testserver::Behaviour{.times = 0});
        const std::optional<engine::JSONNode> answer = testsupport::StandInEventReply(*harness, 600);
        // The function returns a value, so a fatal assertion cannot be used here. A missing answer
        // is recorded as a failure and value_or then supplies an empty node, which avoids reading
        // an empty optional.
        EXPECT_TRUE(answer.has_value());
        auto record = std::make_shared<Data>(answer.value_or(engine::JSONNode()), false);
        // The player sails with his co-op in league 2 among four, as the
        // stand-in counts them.
        EXPECT_TRUE(record->IsParticipated());
        EXPECT_EQ(record->leagueIndexGroup, 2);
        EXPECT_EQ(record->participantCountGroup, 4);
        KeepTheRecord();
        return record;
    }
    // Changes the three times in place and leaves standings, points and milestones as the reply
    // gave them. Whoever shares the record, CoopEventBehaviour::data included, sees the new phase.
    void MoveTo(Data& record, double startIn, double endIn, double hideIn) {
        record.startTime = Now() + startIn;
        record.endTime = Now() + endIn;
        record.hideEventTime = Now() + hideIn;
    }
};

TEST_F(CoopEventWindowOnTheStandIn, TheBadgesShowWhatWaitsOnceTheEventIsOver) {
    std::shared_ptr<Data> record = StandInEvent();
    ASSERT_TRUE(record->m_IsGroupInited);
    CoopEventBehaviour::data = record;
    OpenWith();
    CoopEventUIBehaviour& window = *Window();
    EXPECT_EQ(window.coopPointsText->text(), "120");
    // Makes the hidden badge below meaningful: a reward does exist, so it is the running race that
    // keeps the badge away.
    EXPECT_GE(record->GetAvailableMilestoneRewardCount(), 1) << "a milestone is passed while the race runs";
    EXPECT_FALSE(Shows(window.milestoneIndicator.Get())) << "its badge waits for the end";
    EXPECT_FALSE(Shows(window.derbyIndicator.Get()));
    Close();

    // The record already set as the current one is moved past its end while the window is closed,
    // so the next showing meets the same standings in a new phase.
    MoveTo(*record, -7200, -60, 3600);
    ASSERT_TRUE(record->CanEventRankingRewardForCoop());
    OpenWith();
    EXPECT_EQ(window.selectedTab(), Tab::EventRankingReward) << "the ranking reward waits";
    EXPECT_TRUE(Shows(window.eventRankingRewardPanel.Get()));
    ASSERT_TRUE(Shows(window.derbyIndicator.Get()));
    EXPECT_EQ(TextUnder(window.derbyIndicator.Get()), "1");
    ASSERT_TRUE(Shows(window.milestoneIndicator.Get()));
    EXPECT_EQ(TextUnder(window.milestoneIndicator.Get()), std::to_string(record->GetAvailableMilestoneRewardCount()));
    window.ReturnFromEventRankingRewardPanel();
    EXPECT_EQ(window.selectedTab(), Tab::NoEvent);
}

// When the race ends under the open task board with a ranking reward waiting,
// the window opens again on the reward.
TEST_F(CoopEventWindowOnTheStandIn, TheEndWithARewardReopensOnIt) {
    std::shared_ptr<Data> record = StandInEvent();
    // The place moves the co-op a league up at the end; that greeting was
    // already shown, so the reward comes next.
    MainManager::myUserInfo->coop_league_change_last_eid = record->eidGroup;
    // Three seconds remain, enough to open on the task list first. The reopening then finds the
    // reward, unlike the hand-made record, which ends on the no-event panel.
    MoveTo(*record, -3600, 3, 3600);
    CoopEventBehaviour::data = record;
    OpenWith();
    ASSERT_EQ(Window()->selectedTab(), Tab::TasksList);
    WaitForTheWindowToReopen();
    EXPECT_EQ(Window()->selectedTab(), Tab::EventRankingReward);
}

// Hands the message straight to the socket handler, without a connection. Push(7, 260, 100) gives
// coop_id 7, points 260 and ts 100. The calls in the next test use rising ts values, from 100 to
// 400, and a new call there should keep that order.
void Push(int coopId, int points, int ts) {
    CoopEventBehaviour::SocketMessage::OnGetSocketMessage(engine::JSONNode::Parse(
        R"({"type":"regatta","coop_state":"normal","coop_id":)" + std::to_string(coopId) + R"(,"points":)" +
        std::to_string(points) + R"(,"ts":)" + std::to_string(ts) + "}"));
}

// A live message moves the header's points on any tab; after a reload
// replaced the record the race was built from, the messages move the new
// record's standings.
TEST_F(CoopEventWindowOnTheStandIn, LiveMessagesMoveTheHeaderAndAReloadedRecord) {
    CoopEventBehaviour::data = StandInEvent();
    OpenWith(Tab::Derby);
    CoopEventUIBehaviour& window = *Window();
    // The race has to be built from the first record here, or the later check that it still holds
    // the old one would prove nothing.
    ASSERT_TRUE(window.derbyPanel->isInited);
    ASSERT_EQ(window.coopPointsText->text(), "120");
    Push(7, 260, 100);
    EXPECT_EQ(window.coopPointsText->text(), "260");
    Close();

    // Each call builds a new record from a new reply, so this is a different object from the
    // first, again with the reply's points and not the 260 just pushed.
    const std::shared_ptr<Data> reloaded = StandInEvent();
    CoopEventBehaviour::data = reloaded;
    // Opens on the tasks so that the race panel is not shown and keeps its old record. The message
    // that follows must reach the new record by another way than that panel.
    OpenWith(Tab::TasksList);
    ASSERT_NE(window.derbyPanel->currentEvent, reloaded) << "the race still holds the record it was built from";
    Push(7, 300, 200);
    EXPECT_EQ(reloaded->raceCoopRankingDict.at(7)->regattaPoints, 300);
    EXPECT_EQ(window.coopPointsText->text(), "300");
    int other = 0;
    for (const auto& entry : reloaded->eventRankingList) {
        // Any co-op of the group but the player's own will do; the loop ends with the last one
        // found. Zero means none was found, which the assertion below catches.
        if (entry->coopId != 7) {
            other = entry->coopId;
        }
    }
    ASSERT_NE(other, 0);
    Close();
    Push(other, 5000, 300);
    EXPECT_EQ(reloaded->eventRankingList.front()->coopId, other) << "the leader, with the window closed";
    // The size is taken before the message from the unknown co-op 424242, so an added entry would
    // show as one more.
    const std::size_t group = reloaded->eventRankingList.size();
    Push(424242, 900, 400);
    EXPECT_EQ(reloaded->eventRankingList.size(), group) << "a co-op outside the group is not raced in";

    // Shown again, the race takes the new record with its points.
    OpenWith(Tab::Derby);
    EXPECT_EQ(window.derbyPanel->currentEvent, reloaded);
    EXPECT_EQ(window.derbyPanel->otherCoopRankingList.front()->coopId, other);
}

// A co-op's logo beside the track opens its info window, with the event
// marks, in the event window's place; its back button reopens the race
// where it was.
TEST_F(CoopEventWindowOnTheStandIn, ACoopsLogoOnTheTrackOpensItsInfoAndItsBackReturnsToTheRace) {
    CoopEventBehaviour::data = StandInEvent();
    OpenWith(Tab::Derby);
    CoopEventUIBehaviour& window = *Window();
    ScrollRect2DimensionUIBehaviour* icons = window.derbyPanel->otherCoopScrollRect2D.Get();
    CoopEventDerbyCoopIconElementUIBehaviour* icon = nullptr;
    // The scroll view keeps a pool of elements, and not each of them need be in use. The search
    // takes the first that is active and has data, since only such an icon can be tapped and names
    // a co-op.
    for (int i = 0; i < icons->poolSize() && icon == nullptr; ++i) {
        auto* element = dynamic_cast<CoopEventDerbyCoopIconElementUIBehaviour*>(icons->GetElement(i));
        if (element != nullptr && element->gameObject().activeInHierarchy() && element->elementData()) {
            icon = element;
        }
    }
    ASSERT_NE(icon, nullptr);
    const auto coop = icon->elementData()->ranking->coopData;
    // Cleared first, so that finding it set after the tap is the tap's doing.
    MainManager::block_curtain_hide = false;
    ASSERT_TRUE(Tap(*icon->coopImageButton));
    harness->Step();
    EXPECT_TRUE(MainManager::block_curtain_hide) << "the curtain stays up for the info window";
    CoopInfoUIBehaviour* info = CoopInfoUIBehaviour::Current();
    ASSERT_NE(info, nullptr);
    // Being at rest is not enough: the event window must be gone too, and the info window's main
    // panel must exist and be active before its contents are checked.
    ASSERT_TRUE(StepUntil(
        [&] {
            return AtRest(info->baseUI.Get()) && !window.baseUI->isActive() && info->mainPanel &&
                   info->mainPanel->gameObject().activeSelf();
        },
        600));
    EXPECT_FALSE(MainManager::block_curtain_hide) << "cleared once the info window is up";
    EXPECT_TRUE(info->needShowParticipanceInEvent);
    EXPECT_EQ(info->coopData(), coop);

    ASSERT_TRUE(Tap(*info->baseUI->backButton));
    ASSERT_TRUE(StepUntil([] { return AtRest(Window()->baseUI.Get()); }, 300));
    harness->Step(2);
    EXPECT_FALSE(info->baseUI->isActive());
    // The state alone would choose the task list for a participant in a running event, so the race
    // tab shows that the back button asked for it.
    EXPECT_EQ(window.selectedTab(), Tab::Derby);
    EXPECT_FALSE(window.derbyPanel->dontReset) << "the race was shown without a reset";
}

// A server that wants the window read-only blocks the five tabs at start.
class CoopEventWindowBlocked : public CoopEventWindow {
protected:
    void BeforeTheFarmOpens() override { server.SwitchGameSetting("coop_event_block_all_tabs", "true"); }
};

TEST_F(CoopEventWindowBlocked, OnlyTheHelpAndTheRankingReact) {
    CoopEventBehaviour::data = Record({});
    OpenWith();
    CoopEventUIBehaviour& window = *Window();
    ASSERT_EQ(window.selectedTab(), Tab::TasksList);
    // The task tab is left out because it is the one shown, and a tap on it would prove nothing
    // yet. It is tried at the end, from the help. The results of these taps are not asserted; what
    // counts is that the tab stays the same.
    for (engine::Button* tab : {window.derbyTabButton.Get(), window.milestoneRewardsTabButton.Get(),
                                window.leagueStatusTabButton.Get()}) {
        Tap(*tab);
        harness->Step();
        EXPECT_EQ(window.selectedTab(), Tab::TasksList) << tab->gameObject().name();
    }
    ASSERT_TRUE(Tap(*window.infoButton));
    harness->Step();
    EXPECT_EQ(window.selectedTab(), Tab::Info);
    Tap(*window.tasksTabButton);
    harness->Step();
    EXPECT_EQ(window.selectedTab(), Tab::Info);
}

}  // namespace
