// The co-op event window's milestones tab on the farm the client opens
// against the stand-in, after the world's event "42" ended: co-op 7 sailed
// 120 points with four members, which reaches the first milestone (100) and
// not the others. The columns by the milestone count, the rows' states, a
// slot collected through a tap (the request as received, the pay once, the
// flight), the tooltip of a hold, a refusal, an answer after the row was
// rebound or is gone, and the shuffle through its two taps, its wait and its
// answer.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/data/JSONNode.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "src/bank/RubyApproveBehaviour.h"
#include "src/coop/event/CoopEventBehaviour.h"
#include "src/coop/event/CoopEventData.h"
#include "src/coop/event/CoopEventMilestone.h"
#include "src/coop/event/CoopEventMilestoneElementUIBehaviour.h"
#include "src/coop/event/CoopEventMilestoneRewardElementUIBehaviour.h"
#include "src/coop/event/CoopEventMilestonesPanelUIBehaviour.h"
#include "src/coop/event/CoopEventRanking.h"
#include "src/coop/event/CoopEventUIBehaviour.h"
#include "src/coop/team/CoopLeague.h"
#include "src/core/TimeManager.h"
#include "src/core/UserInfo.h"
#include "src/core/MainManager.h"
#include "src/net/ProfileManager.h"
#include "src/net/WWWRequestManager.h"
#include "src/net/api/WWWManager.h"
#include "src/services/LocalizationManager.h"
#include "src/ui/HintUIBehaviour.h"
#include "src/ui/ScrollRectUIBehaviour.h"
#include "src/ui/TargetUIBehaviour.h"
#include "src/ui/hud/FlyingTextBehaviour.h"
#include "src/ui/hud/HudUIBehaviour.h"
#include "src/ui/hud/MovingUIBehaviour.h"
#include "src/ui/UIManager.h"
#include "tests/coop/event/CoopEventTestHelpers.h"
#include "tests/support/CoopEventRecord.h"
#include "tests/support/CoopMembership.h"
#include "tests/support/HudFlights.h"
#include "tests/support/OpenFarm.h"
#include "tests/support/OpenFarmFixture.h"

namespace {

using coop_event_test::kDay;
using coop_event_test::kHour;
using Event = CoopEventBehaviour;
using Tab = CoopEventUIBehaviour::SelectedTab;
using Row = CoopEventMilestoneElementUIBehaviour;
using RowState = Row::RewardState;
using Slot = CoopEventMilestoneRewardElementUIBehaviour;
using SlotState = Slot::State;

// Every test starts with the event over, its rewards waiting and nothing collected. OpenTab is
// left to the tests, because some change the player's settings before the window opens.
class CoopEventMilestonesTab : public testsupport::OpenFarmFixture {
protected:
    CoopEventMilestonesTab() : OpenFarmFixture("coop-event-milestones") {}

    void SetUp() override {
        OpenTheFarmOnTheStandIn();
        // A fatal failure inside the helper does not end SetUp by itself, and the steps below need
        // an open farm.
        if (HasFatalFailure()) {
            return;
        }
        // Four members are joined, and the count matters: the tab shows the milestones filed under
        // 4 participants, the list a later test extends.
        coop_test::Join(7, {"100003", "100011", "100012", "100013"}, "owner");
        Event* pier = Event::Pier();
        ASSERT_NE(pier, nullptr);
        ASSERT_TRUE(Quiet());
        // The event ended two hours ago; its rewards wait.
        // The co-op keeps its league, so no greeting stands before the tab.
        server.MoveCoopLeagues(false);
        // The shift is made on the server, so it has to come before the forced load that brings
        // the new times to the client.
        server.ShiftCoopEventClockFromNow(7, -(6 * kDay + 20 * kHour));
        pier->LoadEventData(true);
        ASSERT_TRUE(Quiet());
        ASSERT_TRUE(Event::data);
        ASSERT_EQ(Event::data->id, "42");
        ASSERT_EQ(Event::data->state(), Event::EventState::Rewarding);
        // The row states below rest on this number: 120 is past the first milestone's 100 and
        // short of the second's need.
        ASSERT_EQ(Event::data->GetTotalCoopPoints(), 120);
    }

    // Each frame once the answers out have landed: frames run on while a
    // loaded machine holds the stand-in back would spend a request's
    // patience, and a paid pick would read as refused.
    bool Quiet() {
        return StepUntilAnswered([] { return WWWRequestManager::Singleton().CountOfActiveWaitResponse() == 0; });
    }

    void OpenTab() {
        CoopEventUIBehaviour::Show(Tab::MilestoneRewards);
        // Taps aim at the centre of a control on the screen, so the tab counts as open only when
        // the window exists and has stopped moving.
        ASSERT_TRUE(StepUntil(
            [] {
                CoopEventUIBehaviour* window = CoopEventUIBehaviour::Current();
                return window != nullptr && testsupport::AtRest(window->baseUI.Get());
            },
            600));
        harness->Step(2);
        ASSERT_EQ(Window().selectedTab(), Tab::MilestoneRewards);
    }

    // Looks the window up at each call and dereferences it, so it may be used only while a window
    // is open.
    static CoopEventUIBehaviour& Window() { return *CoopEventUIBehaviour::Current(); }
    static CoopEventMilestonesPanelUIBehaviour& Tab_() { return *Window().milestonesPanel; }
    // Takes the milestone's position from 0, while requests and the record of taken slots count
    // milestones from 1. The result is null if the list has no such row, and it should be fetched
    // again after the list is rebuilt.
    static Row* RowOf(int milestone) {
        return dynamic_cast<Row*>(Tab_().rewardsScrollRect->GetElementByRealNumber(milestone));
    }
    static Slot& SlotOf(Row& row, int slot) { return *row.elements()[static_cast<std::size_t>(slot)]; }

    // True means that the click landed on something, not that the control acted on it. A tap on a
    // slot being dealt anew returns true and still picks nothing.
    bool Tap(const engine::Component& control) {
        return engine::EventSystem::Click(testsupport::CentreOf(control)) != nullptr;
    }
    bool TapSlot(Row& row, int slot) { return Tap(*SlotOf(row, slot).itemButton); }

    // Reads the server's own count for the player. ProfileManager::ItemCount is the client's
    // count, and the tests compare the two to show that a reward was paid once on both sides.
    long long Coins() const { return server.PlayerHoldings("100001").Count("coins"); }
};

// No farm is opened, since both functions are static and depend on the count alone. The columns
// stay between 1 and 5, so 0 gives 1 and 9 gives 5. The width is relative to the visible area:
// negative is narrower, and 180 for five or more is wider, which leaves room to scroll.
TEST(CoopEventMilestonesColumns, FiveOrMoreScrollFewerStandStill) {
    struct Case {
        int n, columns, width;
    };
    const Case cases[] = {{0, 1, -610}, {1, 1, -610}, {2, 2, -306}, {4, 4, -64}, {5, 5, 180}, {9, 5, 180}};
    for (const Case& c : cases) {
        EXPECT_EQ(CoopEventMilestonesPanelUIBehaviour::ColumnsFor(c.n), c.columns) << c.n;
        EXPECT_EQ(CoopEventMilestonesPanelUIBehaviour::ContentWidthFor(c.n), c.width) << c.n;
    }
}

TEST_F(CoopEventMilestonesTab, FourMilestonesStandInFourColumnsAndAFifthScrolls) {
    OpenTab();
    ScrollRectUIBehaviour& list = *Tab_().rewardsScrollRect;
    EXPECT_EQ(list.realElementsCount(), 4);
    EXPECT_EQ(list.elementsCount.x, 4);
    EXPECT_EQ(list.sensitivity.x, 0.0f) << "four columns do not scroll";
    // The -64 of four columns from the table above, added to the visible width.
    EXPECT_EQ(list.contentRectTransform->rect().width, list.scrollRectTransform->rect().width - 64.0f);
    ASSERT_NE(RowOf(0), nullptr);
    EXPECT_EQ(RowOf(0)->milestonePointText->text(), "100");
    EXPECT_EQ(RowOf(3)->milestonePointText->text(), "1000");

    // This is a reference into the live record, so the added milestone is there when the tab is
    // next updated. It is built from empty nodes and gets its points by hand.
    auto& list4 = Event::data->milestoneByParticipantDict[4];
    list4.push_back(std::make_shared<Event::EventMilestone>(engine::JSONNode(), engine::JSONNode(), 4));
    list4.back()->needPoints = 2000;
    // The list does not follow the record by itself; the update binds it to five milestones.
    Window().UpdateMilestonesTab();
    harness->Step();
    EXPECT_EQ(list.realElementsCount(), 5);
    EXPECT_EQ(list.elementsCount.x, 5);
    EXPECT_EQ(list.sensitivity.x, 1.0f) << "five scroll along the row";
    EXPECT_EQ(list.contentRectTransform->rect().width, list.scrollRectTransform->rect().width + 180.0f);
}

// By the event's state, the co-op's points, the league it raced and what
// the player took; locked slots by progress open no tooltip.
TEST_F(CoopEventMilestonesTab, RowStatesFollowThePhasePointsLeagueAndTakenSlot) {
    OpenTab();
    struct Case {
        const char* what;
        coop_event_test::Phase phase;
        int milestone;
        bool leagueAbove;  // the milestone asks for a league above the one raced
        int taken;         // the slot taken of it, -1 none
        RowState row;
        std::vector<SlotState> slots;
        bool tooltip;
    };
    using P = coop_event_test::Phase;
    // The same two milestones are run through both phases. The reached one goes from Locked to
    // Active when the event ends, the unreached one from LockedByEvent to Locked. A league that is
    // too low outranks reached points in both phases.
    const std::vector<Case> cases = {
        {"active, reached", P::Active, 0, false, -1, RowState::Locked, {SlotState::Locked, SlotState::Locked}, false},
        {"active, not reached", P::Active, 1, false, -1, RowState::LockedByEvent,
         {SlotState::LockedByEvent, SlotState::LockedByEvent, SlotState::LockedByEvent}, false},
        {"active, league", P::Active, 0, true, -1, RowState::LockedByLeague,
         {SlotState::LockedByLeague, SlotState::LockedByLeague}, true},
        {"over, reached", P::Rewarding, 0, false, -1, RowState::Active, {SlotState::Active, SlotState::Active}, true},
        {"over, not reached", P::Rewarding, 1, false, -1, RowState::Locked,
         {SlotState::Locked, SlotState::Locked, SlotState::Locked}, false},
        {"over, league", P::Rewarding, 0, true, -1, RowState::LockedByLeague,
         {SlotState::LockedByLeague, SlotState::LockedByLeague}, true},
        {"over, slot 1 taken", P::Rewarding, 0, false, 1, RowState::Collected,
         {SlotState::Unlocked, SlotState::Collected}, true},
    };
    // Shares the live record with the client, so the changes made for a case are what the row
    // reads.
    const auto record = Event::data;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Phase, required league and taken slot are all set anew for each case, so no case depends
        // on the one before it.
        coop_event_test::SetPhase(c.phase);
        record->leagueIndexGroup = 2;
        Row* row = RowOf(c.milestone);
        ASSERT_NE(row, nullptr);
        // Index 1 is the top league, so a smaller number is a higher league. The co-op raced in
        // league 2: a milestone asking for 2 is open to it, one asking for 1 is locked.
        row->rewardData()->leagueLevelRequire = CoopHouseBehaviour::CoopLeague::GetByIndex(c.leagueAbove ? 1 : 2);
        auto& taken = record->currentUserEventData->collectedMilestoneSlotsDict;
        taken.clear();
        if (c.taken >= 0) {
            // The key counts milestones from 1, the value counts slots from 0. The last case,
            // milestone 0 with slot 1 taken, is stored as {1: 1}.
            taken[c.milestone + 1] = c.taken;
        }
        // The row works its state out here from the record and the milestone's data, so the
        // changes above must come first.
        row->CheckState();
        EXPECT_EQ(row->state(), c.row);
        for (std::size_t i = 0; i < c.slots.size(); ++i) {
            EXPECT_EQ(SlotOf(*row, static_cast<int>(i)).state(), c.slots[i]) << "slot " << i;
        }
        // This leaves Active and Collected as the states in which the row's button responds.
        EXPECT_EQ(row->elementButton->IsInteractable(),
                  c.row != RowState::Locked && c.row != RowState::LockedByEvent && c.row != RowState::LockedByLeague);
        Slot& first = SlotOf(*row, 0);
        // The flag is cleared before the call, so that finding it set proves this call opened a
        // tooltip, and again afterwards, because a set flag makes the next release count as the
        // end of a hold and not as a pick.
        first.m_IsHint = false;
        first.OnHintShow();
        EXPECT_EQ(first.m_IsHint, c.tooltip);
        first.m_IsHint = false;
    }
    EXPECT_FALSE(SlotOf(*RowOf(0), 2).gameObject().activeSelf()) << "the world's empty slot of milestone 1 hides";
}

TEST_F(CoopEventMilestonesTab, ATapCollectsTheSlotOnceWithItsFlight) {
    OpenTab();
    Row& row = *RowOf(0);
    ASSERT_EQ(row.state(), RowState::Active);
    // The server's coins, the client's coins and the icons already in flight are noted first, so
    // the checks below measure only what this pick changes.
    const long long coins = Coins();
    const int shownCoins = ProfileManager::ItemCount("coins");
    const std::size_t flying = testsupport::FlyingIcons(*UIManager::Singleton()->hudUI).size();
    // A hold on the slot explains its reward; letting go then picks nothing.
    HintUIBehaviour* hint = HintUIBehaviour::Current();
    ASSERT_NE(hint, nullptr);
    ASSERT_FALSE(hint->gameObject().activeInHierarchy());
    Slot& wheat = SlotOf(row, 1);
    // The point is kept so that press and release fall on the same spot.
    const engine::Vector2 held = testsupport::CentreOf(*wheat.itemTargetUIBehaviour);
    // A press with no release is a hold. The frames stepped next supply the time after which the
    // tooltip opens.
    engine::EventSystem::PointerDown(held);
    ASSERT_TRUE(StepUntil([&] { return hint->gameObject().activeInHierarchy(); }, 600)) << "the tooltip opens";
    ASSERT_FALSE(hint->textUIs.empty());
    EXPECT_EQ(hint->textUIs[0]->text(), "WHEAT") << "the title of the held reward";
    EXPECT_TRUE(wheat.m_IsHint);
    engine::EventSystem::PointerUp(held);
    harness->Step(3);
    EXPECT_FALSE(hint->gameObject().activeInHierarchy()) << "the release closes it";
    EXPECT_FALSE(row.isOnCollect());
    EXPECT_TRUE(server.RequestsTo("Regatta/milestone_get").empty()) << "the release after the tooltip is no pick";
    EXPECT_EQ(row.state(), RowState::Active);
    EXPECT_FALSE(wheat.m_IsHint) << "the next tap is a tap again";

    ASSERT_TRUE(TapSlot(row, 0));
    // Checked with no frame in between: the row marks itself busy within the tap, which is what
    // stops a second tap from sending another request.
    EXPECT_TRUE(row.isOnCollect());
    // Whether the second tap lands does not matter; the check fails only if it also brings a
    // second request. The count is taken again once the answer is in.
    EXPECT_FALSE(TapSlot(row, 1) && server.RequestsTo("Regatta/milestone_get").size() > 1);
    ASSERT_TRUE(Quiet());
    // An answered request and a freed row are separate conditions, so the row is waited for as
    // well before its state is read.
    ASSERT_TRUE(StepUntilAnswered([&] { return !row.isOnCollect(); })) << "the answer lands";
    const auto sent = server.RequestsTo("Regatta/milestone_get");
    ASSERT_EQ(sent.size(), 1u) << "a second tap while one is out sends nothing";
    EXPECT_EQ(sent[0].Param("eid"), "42");
    // Row 0 is sent as milestone 1, while the slot is sent as it is, counted from 0.
    EXPECT_EQ(sent[0].Param("milestone_index"), "1");
    EXPECT_EQ(sent[0].Param("milestone_slot"), "0");
    EXPECT_EQ(Coins(), coins + 200);
    EXPECT_EQ(ProfileManager::ItemCount("coins"), shownCoins + 200) << "the holdings are the stand-in's";
    EXPECT_EQ(Coins(), ProfileManager::ItemCount("coins"));
    EXPECT_EQ(Event::data->currentUserEventData->collectedMilestoneSlotsDict, (std::map<int, int>{{1, 0}}));
    EXPECT_EQ(row.state(), RowState::Collected);
    EXPECT_EQ(SlotOf(row, 0).state(), SlotState::Collected);
    EXPECT_EQ(SlotOf(row, 1).state(), SlotState::Unlocked);
    const auto flights = testsupport::FlyingIcons(*UIManager::Singleton()->hudUI);
    ASSERT_EQ(flights.size(), flying + 1);
    EXPECT_EQ(flights.back()->m_Data.name_id, "coins");
    EXPECT_EQ(flights.back()->resourceCount, 200) << "currencies fly with their amount";
    // Taken: the tab says so and the shuffle is gone for this event.
    EXPECT_EQ(Tab_().descriptionText->text(),
              LocalizationManager::GetText("COOP_EVENT_WINDOW_MILESTONE_PANEL_DESCRIPTION_EVENT_OVER_NO_MILESTONES", 120));
    EXPECT_FALSE(Tab_().shuffleButton->gameObject().activeSelf());
    // One pick uses up the milestone. Slot 1 is now Unlocked, not Active, and tapping it must send
    // nothing, even after the extra frames below.
    ASSERT_FALSE(TapSlot(row, 1) && server.RequestsTo("Regatta/milestone_get").size() > 1);
    harness->Step(3);
    EXPECT_EQ(server.RequestsTo("Regatta/milestone_get").size(), 1u);
}

// A refusal pays nothing, frees the row at once and re-synchronises the
// holdings; a refused shuffle's rubies come back with them.
TEST_F(CoopEventMilestonesTab, RefusalsPayNothingAndGiveTheRubiesBack) {
    OpenTab();
    // Both refusals are scripted before the first tap, so that no request can get a normal answer.
    server.Script("Regatta/milestone_get", testserver::Behaviour{.refused = true});
    server.Script("Regatta/shuffle_milestones", testserver::Behaviour{.refused = true});
    const int coins = ProfileManager::ItemCount("coins");
    const int rubies = ProfileManager::ItemCount("ruby");
    Row& row = *RowOf(0);
    ASSERT_TRUE(TapSlot(row, 1));
    ASSERT_TRUE(StepUntil([&] { return !row.isOnCollect(); }, 600));
    EXPECT_EQ(row.state(), RowState::Active) << "the milestone stays to pick";
    // The slot must not be recorded under key 1, since a recorded slot would turn the row to
    // Collected and take the choice away.
    EXPECT_EQ(Event::data->currentUserEventData->collectedMilestoneSlotsDict.count(1), 0u);
    ASSERT_TRUE(Quiet());
    EXPECT_EQ(ProfileManager::ItemCount("coins"), coins);

    CoopEventMilestonesPanelUIBehaviour& tab = Tab_();
    // Shuffle is called directly, so the two-tap confirmation plays no part and the spending can
    // be checked at once.
    tab.rubyApproveBehaviour->ResetState();
    tab.Shuffle();
    EXPECT_EQ(ProfileManager::ItemCount("ruby"), rubies - 5) << "taken ahead of the answer";
    // The client has already taken the 5 rubies off its own count, and the refusal alone does not
    // say what the wallet holds. The test waits for the count itself to return to its old value.
    ASSERT_TRUE(StepUntil([&] { return ProfileManager::ItemCount("ruby") == rubies; }))
        << "the re-synchronised wallet gives the rubies back";
    ASSERT_TRUE(Quiet());
    EXPECT_FALSE(tab.isWaitShuffleData);
    EXPECT_EQ(ProfileManager::ItemCount("ruby"), server.PlayerHoldings("100001").Count("ruby"));
}

// The answer comes after the row was destroyed: the slot is recorded and
// paid once, without a flight.
TEST_F(CoopEventMilestonesTab, AnAnswerAfterTheRowIsGoneStillPaysOnce) {
    OpenTab();
    // The answer is held back until Release, which gives the test a gap between the request going
    // out and its answer in which to destroy the row.
    server.Script("Regatta/milestone_get", testserver::Behaviour{.times = 1, .hold = true});
    const int shown = ProfileManager::ItemCount("coins");
    Row* row = RowOf(0);
    ASSERT_TRUE(TapSlot(*row, 0));
    // The request must have reached the server before the row goes, or the test would not show
    // what a late answer does.
    ASSERT_TRUE(StepUntilDelivered([&] { return server.WaitForHeld("Regatta/milestone_get", 1, 0); }));
    // The row pointer is not used after this. What follows is read from the event record, the
    // holdings and the icons in flight.
    engine::GameObject::Destroy(&row->gameObject());
    harness->Step(2);
    // Counted after the row is gone and before the answer is released, so a flight started by the
    // answer would show as one more.
    const std::size_t flying = testsupport::FlyingIcons(*UIManager::Singleton()->hudUI).size();
    server.Release("Regatta/milestone_get");
    ASSERT_TRUE(Quiet());
    harness->Step(2);
    EXPECT_EQ(Event::data->currentUserEventData->collectedMilestoneSlotsDict, (std::map<int, int>{{1, 0}}));
    EXPECT_EQ(ProfileManager::ItemCount("coins"), shown + 200);
    EXPECT_EQ(ProfileManager::ItemCount("coins"), Coins());
    EXPECT_EQ(testsupport::FlyingIcons(*UIManager::Singleton()->hudUI).size(), flying);
}

// The row is rebound while the collect is out (the tab left and selected
// again): the answer books the milestone and slot it was sent for, pays
// once, and no shuffle could start meanwhile.
TEST_F(CoopEventMilestonesTab, ACollectOutWhileTheRowIsReboundIsBookedAsSent) {
    OpenTab();
    server.Script("Regatta/milestone_get", testserver::Behaviour{.times = 1, .hold = true});
    // The tap goes to slot 1, which holds ten wheat, so the pay is measured in wheat and not in
    // coins.
    const int wheat = ProfileManager::ItemCount("material_wheat");
    engine::Button& shuffle = *Tab_().shuffleButton;
    ASSERT_TRUE(shuffle.IsInteractable());
    ASSERT_TRUE(TapSlot(*RowOf(0), 1));
    ASSERT_TRUE(StepUntilDelivered([&] { return server.WaitForHeld("Regatta/milestone_get", 1, 0); }));
    EXPECT_FALSE(shuffle.IsInteractable()) << "no shuffle while a pick is out";
    // The tap may land on the button, but it must not start the confirmation.
    EXPECT_FALSE(Tap(shuffle) && Tab_().rubyApproveBehaviour->isSecondClick());

    // Leaving the tab and coming back binds the rows again, which clears the row's chosen slot
    // while the request is still held.
    Window().OnClickToLeagueStatusTab();
    ASSERT_TRUE(StepUntil([] { return Window().selectedTab() == Tab::LeagueStatus; }, 600));
    Window().OnClickToMilestonesTab();
    ASSERT_TRUE(StepUntil([] { return Window().selectedTab() == Tab::MilestoneRewards; }, 600));
    harness->Step(2);
    // Fetched again, because the list was bound anew since the tap.
    Row& row = *RowOf(0);
    // With -1 here the row no longer knows which slot was tapped. The answer therefore has to be
    // booked from what was sent, giving {1: 1} below.
    EXPECT_EQ(row.selectedSlotIndex(), -1) << "rebound";
    EXPECT_TRUE(row.isOnCollect()) << "still waits for the pick it sent";
    // The row is still busy with its first pick, so a tap on another slot must not send a second
    // one.
    EXPECT_FALSE(TapSlot(row, 0) && server.RequestsTo("Regatta/milestone_get").size() > 1);
    EXPECT_FALSE(shuffle.IsInteractable());

    server.Release("Regatta/milestone_get");
    ASSERT_TRUE(Quiet());
    harness->Step(2);
    EXPECT_EQ(server.RequestsTo("Regatta/milestone_get").size(), 1u);
    EXPECT_TRUE(server.RequestsTo("Regatta/shuffle_milestones").empty());
    EXPECT_EQ(Event::data->currentUserEventData->collectedMilestoneSlotsDict, (std::map<int, int>{{1, 1}}));
    EXPECT_EQ(ProfileManager::ItemCount("material_wheat"), wheat + 10) << "paid once";
    EXPECT_EQ(ProfileManager::ItemCount("material_wheat"), server.PlayerHoldings("100001").Count("material_wheat"));
    EXPECT_FALSE(row.isOnCollect());
    EXPECT_EQ(row.state(), RowState::Collected);
    EXPECT_EQ(SlotOf(row, 1).state(), SlotState::Collected);
    EXPECT_FALSE(shuffle.gameObject().activeSelf()) << "a slot is taken";
}

TEST_F(CoopEventMilestonesTab, TheShuffleTakesTwoTapsWaitsAndDealsAnew) {
    OpenTab();
    CoopEventMilestonesPanelUIBehaviour& tab = Tab_();
    engine::Button& shuffle = *tab.shuffleButton;
    ASSERT_TRUE(shuffle.gameObject().activeInHierarchy()) << "nothing taken yet";
    EXPECT_EQ(tab.shuffleButtonCountText->text(), "5");
    EXPECT_EQ(tab.shuffleButtonText->text(), LocalizationManager::GetText("COOP_EVENT_WINDOW_MILESTONE_PANEL_SHUFFLE_BUTTON"));
    const int rubies = ProfileManager::ItemCount("ruby");
    // Held back so that the waiting state can be looked at for as long as the test needs.
    server.Script("Regatta/shuffle_milestones", testserver::Behaviour{.times = 1, .hold = true});
    ASSERT_TRUE(Tap(shuffle));
    harness->Step(2);
    RubyApproveBehaviour& approve = *tab.rubyApproveBehaviour;
    // The first tap arms the confirmation: from here the next tap is the one that spends.
    EXPECT_TRUE(approve.isSecondClick());
    EXPECT_TRUE(server.RequestsTo("Regatta/shuffle_milestones").empty()) << "the first tap only asks";
    // The ask: a text rising over the button and the button swelling.
    ASSERT_NE(approve.flyingTextBehaviour(), nullptr);
    EXPECT_EQ(approve.flyingTextBehaviour()->textUI->text(), "Tap again to spend rubies");
    ASSERT_NE(approve.animation.Get(), nullptr);
    EXPECT_TRUE(approve.animation->IsPlaying(RubyApproveBehaviour::kAttentionClip));
    harness->Step(10);
    // Only shows that the pulse has changed the scale by now. The exact size depends on the frame,
    // so it is not compared.
    EXPECT_NE(engine::RectTransform::Of(shuffle.gameObject())->localScale().x, 1.f) << "the pulse moves the button";
    ASSERT_TRUE(Tap(shuffle));
    // No frame is stepped after the second tap, so the tap itself must remove the text, stop the
    // animation and put the scale back to 1. Stopping the clip without resetting the scale would
    // leave the button at a size from the middle of the pulse.
    EXPECT_EQ(approve.flyingTextBehaviour(), nullptr) << "the second tap ends the ask";
    EXPECT_FALSE(approve.animation->isPlaying());
    EXPECT_EQ(engine::RectTransform::Of(shuffle.gameObject())->localScale().x, 1.f);
    ASSERT_TRUE(StepUntilDelivered([&] { return server.WaitForHeld("Regatta/shuffle_milestones", 1, 0); }));
    // The answer is still held, so these 5 rubies come off the client's count before the server
    // has replied.
    EXPECT_EQ(ProfileManager::ItemCount("ruby"), rubies - 5) << "paid at once";
    EXPECT_TRUE(tab.isWaitShuffleData);
    EXPECT_FALSE(shuffle.IsInteractable()) << "no second shuffle while one is awaited";
    EXPECT_EQ(SlotOf(*RowOf(0), 0).state(), SlotState::WaitNewData);
    // The tap is asserted to land, so the lack of a pick below comes from the slot's state and not
    // from a missed button.
    ASSERT_TRUE(TapSlot(*RowOf(0), 0));
    EXPECT_FALSE(RowOf(0)->isOnCollect()) << "a slot being dealt anew is not picked";
    EXPECT_EQ(server.RequestsTo("Regatta/shuffle_milestones")[0].Param("eid"), "42");
    server.Release("Regatta/shuffle_milestones");
    ASSERT_TRUE(Quiet());
    EXPECT_FALSE(tab.isWaitShuffleData);
    // Two waits have to end: isWaitShuffleData with the answer, and waitCoroutine with the least
    // waiting time. The slots become Active again only after both.
    ASSERT_TRUE(StepUntil([&] { return tab.waitCoroutine == engine::RoutineHandle{}; }, 600)) << "the wait ends";
    EXPECT_TRUE(server.RequestsTo("Regatta/milestone_get").empty());
    EXPECT_TRUE(shuffle.IsInteractable());
    EXPECT_EQ(SlotOf(*RowOf(0), 0).state(), SlotState::Active);
    EXPECT_EQ(ProfileManager::ItemCount("ruby"), server.PlayerHoldings("100001").Count("ruby"));
    // The slots shown are the stand-in's new deal.
    engine::JSONNode dealt;
    bool got = false;
    // Asks the server for the event once more and compares its deal with the slots on screen. The
    // event is over, so it stands under "previous_event".
    WWWManager::Singleton().CoopEvent_Get([&](const engine::JSONNode& answer) {
        dealt = answer["previous_event"]["event"]["milestones"];
        got = true;
    });
    // The callback writes to the locals above, so nothing is read from them until it has run.
    ASSERT_TRUE(StepUntil([&] { return got; }, 600));
    Row& row = *RowOf(1);
    for (int i = 0; i < 3; ++i) {
        const std::optional<MainManager::Item>& item = SlotOf(row, i).item();
        ASSERT_TRUE(item.has_value()) << i;
        // The server's reward name is turned into the client's name before the comparison. Row 1
        // is the second milestone and so matches "m2".
        EXPECT_EQ(WWWManager::GetNameId_Client(dealt["m2"][static_cast<std::size_t>(i)]["sname"].Value()), item->name_id)
            << i;
    }
}


// The least wait after a shuffle is time the player sees pass: an answer that
// sets the server clock ahead does not cut it short.
TEST_F(CoopEventMilestonesTab, TheShuffleWaitCountsFramesNotTheServerClock) {
    // With the confirmation off the single tap below goes straight to the shuffle.
    MainManager::myUserInfo->ruby_approve = false;
    OpenTab();
    CoopEventMilestonesPanelUIBehaviour& tab = Tab_();
    // Set before the tap, since the wait starts with the shuffle. Twenty seconds are long enough
    // for the answer to arrive while the wait still runs.
    tab.waitTime = 20.f;
    ASSERT_TRUE(Tap(*tab.shuffleButton));
    ASSERT_TRUE(Quiet());
    // The answer is in and the coroutine is still running, so only the least waiting time now
    // keeps the slots in WaitNewData.
    ASSERT_FALSE(tab.isWaitShuffleData) << "the answer came";
    ASSERT_NE(tab.waitCoroutine, engine::RoutineHandle{});
    // Moves the server clock 60 seconds ahead, given in milliseconds. That is well past the 20
    // seconds of the wait, so a wait measured by this clock would end within the next few frames.
    TimeManager::SyncServerTime(engine::JSONNode::Parse(
        "{\"start_ms\": " + std::to_string((TimeManager::currentTime() + 60) * 1000.0) + "}"));
    harness->Step(3);
    EXPECT_NE(tab.waitCoroutine, engine::RoutineHandle{}) << "the wait still runs";
    EXPECT_EQ(SlotOf(*RowOf(0), 0).state(), SlotState::WaitNewData);
    // Half a second more than the wait, so that it is over whichever frame it ends on.
    harness->StepSeconds(20.5);
    EXPECT_EQ(tab.waitCoroutine, engine::RoutineHandle{}) << "twenty seconds of frames end it";
    EXPECT_EQ(SlotOf(*RowOf(0), 0).state(), SlotState::Active);
}

// With the player's confirmation setting off one tap spends.
TEST_F(CoopEventMilestonesTab, WithTheConfirmationOffOneTapShuffles) {
    ASSERT_TRUE(MainManager::myUserInfo && MainManager::myUserInfo->isInited);
    // The setting must start switched on; otherwise turning it off would change nothing and the
    // test would prove nothing.
    ASSERT_TRUE(MainManager::myUserInfo->ruby_approve) << "the world's player asks for a second tap";
    MainManager::myUserInfo->ruby_approve = false;
    OpenTab();
    CoopEventMilestonesPanelUIBehaviour& tab = Tab_();
    const int rubies = ProfileManager::ItemCount("ruby");
    ASSERT_TRUE(Tap(*tab.shuffleButton));
    // The confirmation was skipped, not merely answered: nothing is armed and no text has risen.
    EXPECT_FALSE(tab.rubyApproveBehaviour->isSecondClick());
    EXPECT_EQ(tab.rubyApproveBehaviour->flyingTextBehaviour(), nullptr);
    // Read straight after the tap, with no frame stepped, so the single tap did the spending.
    EXPECT_EQ(ProfileManager::ItemCount("ruby"), rubies - 5);
    ASSERT_TRUE(Quiet());
    // One tap makes one request; counting after the answer is in would also show a repeated one.
    EXPECT_EQ(server.RequestsTo("Regatta/shuffle_milestones").size(), 1u);
}

}  // namespace
