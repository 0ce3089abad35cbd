// The co-op event window's quiet panels on the farm the client opens against
// the stand-in: the help's pages (paging stops at both ends, the dots follow,
// the arrows wear the league's colour), the no-event sentence by the event's
// state and the player's part, and the loading panel that lets the window
// choose again once the task list arrived and stops checking when it closes.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "src/coop/event/CoopEventBehaviour.h"
#include "src/coop/event/CoopEventData.h"
#include "src/coop/event/CoopEventHelpInfoPanelUIBehaviour.h"
#include "src/coop/event/CoopEventInfo.h"
#include "src/coop/event/CoopEventLoadingUIBehaviour.h"
#include "src/coop/event/CoopEventNoEventPanelUIBehaviour.h"
#include "src/coop/event/CoopEventUIBehaviour.h"
#include "src/coop/team/CoopData.h"
#include "src/coop/team/CoopLeague.h"
#include "src/coop/team/CoopMembership.h"
#include "src/coop/team/CoopUser.h"
#include "src/core/MainManager.h"
#include "src/core/NotInClient.h"
#include "src/net/WWWRequestManager.h"
#include "src/services/LocalizationManager.h"
#include "src/ui/BaseUIBehaviour.h"
#include "src/ui/TargetUIBehaviour.h"
#include "tests/support/CoopEventRecord.h"
#include "tests/support/CoopMembership.h"
#include "tests/support/OpenFarm.h"
#include "tests/support/OpenFarmFixture.h"

namespace {

using Tab = CoopEventUIBehaviour::SelectedTab;
using Phase = coop_event_test::Phase;

class CoopEventHelpPanels : public testsupport::OpenFarmFixture {
protected:
    CoopEventHelpPanels() : OpenFarmFixture("coop-event-help-panels") {}

    void SetUp() override {
        // The assertions inside this call end only the call, hence the question about a fatal
        // failure before the co-op is joined.
        OpenTheFarmOnTheStandIn();
        if (HasFatalFailure()) {
            return;
        }
        coop = coop_test::Join(7, {"100003"}, "owner");
        // Replies still under way from opening and joining have to land first, or one could
        // replace the record made below.
        ASSERT_TRUE(Quiet());
        // A record a test makes stays the one shown.
        server.Script("Regatta/get", testserver::Behaviour{.body = std::string(R"({"status":true})")});
        record = coop_event_test::Event(Phase::Active);
    }

    bool Quiet() {
        // Steps the game until no request waits for its response; false means that did not happen
        // in the time StepUntil allows.
        return StepUntil([] { return WWWRequestManager::Singleton().CountOfActiveWaitResponse() == 0; });
    }

    void OpenWith(Tab tab) {
        CoopEventUIBehaviour::Show(tab);
        // The window may not exist until Show has taken effect, so the null check comes first.
        // Waiting for rest matters for taps, which aim at a control's centre. A failure here ends
        // only this helper, not the test that called it.
        ASSERT_TRUE(StepUntil([] { return Window() != nullptr && testsupport::AtRest(Window()->baseUI.Get()); }, 300));
        harness->Step(2);
    }
    void Close() {
        Window()->baseUI->Hide();
        // Hide only starts the closing, so the helper waits until the window is really inactive
        // before a test opens it again.
        ASSERT_TRUE(StepUntil([] { return !Window()->baseUI->isActive(); }, 300));
        harness->Step(2);
    }

    static CoopEventUIBehaviour* Window() { return CoopEventUIBehaviour::Current(); }
    bool Tap(const engine::Component& control) {
        // True says only that something at the control's centre took the click. What the click did
        // has to be checked by the caller.
        return engine::EventSystem::Click(testsupport::CentreOf(control)) != nullptr;
    }

    // Kept so that a test can change the league of the joined co-op, or the fields of the event,
    // and then redraw a panel.
    CoopHouseBehaviour::CoopDataPtr coop;
    std::shared_ptr<CoopEventBehaviour::Data> record;
};

TEST_F(CoopEventHelpPanels, HelpPagesStopAtBothEndsAndTheDotsFollow) {
    const auto& chapters = CoopEventBehaviour::info()->chapterList;
    ASSERT_EQ(chapters.size(), 4u) << "the world's four chapters";
    OpenWith(Tab::Info);
    CoopEventHelpInfoPanelUIBehaviour& help = *Window()->infoPanel;
    ASSERT_EQ(help.dotTargets.size(), 8u);
    for (std::size_t k = 0; k < help.dotTargets.size(); ++k) {
        // Eight dots exist for four chapters; the spare ones, 4 to 7, are switched off.
        EXPECT_EQ(help.dotTargets[k]->gameObject().activeSelf(), k < 4) << "dot " << k;
    }
    // Checks everything that depends on the page together: texts, arrows and dots. With four
    // chapters the pages run from 0 to 3, so the left arrow locks on 0 and the right one on 3, and
    // exactly one dot is selected.
    auto expectPage = [&](int page) {
        EXPECT_EQ(help.currentChapterIndex(), page);
        EXPECT_EQ(help.titleText->text(), LocalizationManager::GetText(chapters[static_cast<std::size_t>(page)].localeTitle));
        EXPECT_EQ(help.descText->text(), LocalizationManager::GetText(chapters[static_cast<std::size_t>(page)].localeDesc));
        EXPECT_EQ(help.prevButton->IsInteractable(), page > 0);
        EXPECT_EQ(help.nextButton->IsInteractable(), page < 3);
        for (std::size_t k = 0; k < help.dotTargets.size(); ++k) {
            EXPECT_EQ(help.dotTargets[k]->state(), static_cast<int>(k) == page ? TargetUIBehaviour::State::Selected
                                                                               : TargetUIBehaviour::State::Normal)
                << "dot " << k << " on page " << page;
        }
    };
    expectPage(0);
    // The locked arrow may swallow the tap or let it through to something else; either is fine as
    // long as the page stays 0.
    EXPECT_FALSE(Tap(*help.prevButton) && help.currentChapterIndex() != 0) << "no page before the first";
    expectPage(0);
    for (int page = 1; page <= 3; ++page) {
        ASSERT_TRUE(Tap(*help.nextButton));
        expectPage(page);
    }
    // Called directly because a locked button would not pass the tap on: the method has to stop at
    // the last page by itself.
    help.NextChapter();
    expectPage(3);
    // This also leaves the help on page 2, so finding page 0 after the reopening shows a real
    // reset.
    help.PrevChapter();
    expectPage(2);
    // Every showing starts again at the first chapter.
    Close();
    OpenWith(Tab::Info);
    expectPage(0);
}

TEST_F(CoopEventHelpPanels, HelpWithoutChaptersShowsNoDotsAndLocksBothArrows) {
    OpenWith(Tab::Info);
    CoopEventHelpInfoPanelUIBehaviour& help = *Window()->infoPanel;
    const std::string title = help.titleText->text();
    // This has to be a copy, not a reference, because the next line empties the live list.
    auto saved = CoopEventBehaviour::info()->chapterList;
    CoopEventBehaviour::info()->chapterList.clear();
    // The open panel is redrawn by hand, since emptying the list does not by itself change what is
    // shown.
    Window()->UpdateInfoTab();
    for (const auto& dot : help.dotTargets) {
        EXPECT_FALSE(dot->gameObject().activeSelf());
    }
    EXPECT_FALSE(help.prevButton->IsInteractable());
    EXPECT_FALSE(help.nextButton->IsInteractable());
    EXPECT_EQ(help.titleText->text(), title) << "the text stays as it was";
    // The configuration is shared, so the chapters go back. The checks above are EXPECTs, which do
    // not leave the test early, so this line is reached even if one fails.
    CoopEventBehaviour::info()->chapterList = saved;
}

TEST_F(CoopEventHelpPanels, TheArrowsWearTheColourOfTheCoopsLeague) {
    struct Case {
        const char* what;
        int league;  // 1..4 by index; 0 a league not in the list; -1 no co-op
        int colour[3];
    };
    // Colours are given as 0 to 255 per channel. A league outside the list and a missing co-op
    // both fall back to the fourth league's colour. The case without a co-op stands last because
    // it clears the membership, and nothing in the loop puts it back.
    const Case cases[] = {
        {"first league", 1, {239, 167, 0}}, {"second", 2, {129, 85, 162}},   {"third", 3, {80, 180, 165}},
        {"fourth", 4, {127, 188, 128}},     {"not listed", 0, {127, 188, 128}}, {"no co-op", -1, {127, 188, 128}},
    };
    OpenWith(Tab::Info);
    CoopEventHelpInfoPanelUIBehaviour& help = *Window()->infoPanel;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        if (c.league < 0) {
            CoopHouseBehaviour::data->coopId = 0;
            CoopHouseBehaviour::data->m_CurrentCoop = nullptr;
        } else {
            // Index 0 stands for a default-made league, an object that is not one of the listed
            // four.
            coop->league = c.league > 0 ? CoopHouseBehaviour::CoopLeague::GetByIndex(c.league)
                                        : std::make_shared<CoopHouseBehaviour::CoopLeague>();
        }
        help.Set();
        for (const engine::Image* arrow : {help.prevButtonBackground.Get(), help.nextButtonBackground.Get()}) {
            const engine::Color colour = arrow->color();
            // Channels are floats from 0 to 1. Adding 0.5 rounds to the nearest whole number; a
            // plain cast could turn 238.99998 into 238 where 239 is meant.
            EXPECT_EQ(static_cast<int>(colour.r * 255.0f + 0.5f), c.colour[0]);
            EXPECT_EQ(static_cast<int>(colour.g * 255.0f + 0.5f), c.colour[1]);
            EXPECT_EQ(static_cast<int>(colour.b * 255.0f + 0.5f), c.colour[2]);
        }
    }
}

TEST_F(CoopEventHelpPanels, TheNoEventSentenceFollowsTheStateAndThePlayersPart) {
    struct Case {
        const char* what;
        Phase phase;
        bool participant;
        bool declined;
        const char* key;
        bool withTime;
        bool results;
    };
    // Declining goes before taking part: the last case has both set and still reads as refused.
    // While the event is active a refusal has its own sentence, and the results button is hidden;
    // in the other two phases it shows.
    const Case cases[] = {
        {"active, taking part", Phase::Active, true, false, "COOP_EVENT_WINDOW_NO_EVENT_PANEL_NO_EVENT_TEXT", true, false},
        {"active, declined", Phase::Active, false, true,
         "COOP_EVENT_WINDOW_NO_EVENT_PANEL_REFUSED_PARTICIPATE_IN_CURRENT_REGATTA_TEXT", false, false},
        {"active, joined late", Phase::Active, false, false, "COOP_EVENT_WINDOW_NO_EVENT_PANEL_PARTICIPATE_EVENT_TEXT",
         false, false},
        {"over, declined", Phase::Rewarding, false, true, "COOP_EVENT_WINDOW_NO_EVENT_PANEL_REFUSED_PARTICIPATE_TEXT",
         false, true},
        {"over, nothing waits", Phase::Rewarding, true, false, "COOP_EVENT_WINDOW_NO_EVENT_PANEL_NO_EVENT_TEXT", true,
         true},
        {"announced", Phase::Announcing, true, false, "COOP_EVENT_WINDOW_NO_EVENT_PANEL_NO_EVENT_TEXT", true, true},
        {"announced, declined", Phase::Announcing, true, true,
         "COOP_EVENT_WINDOW_NO_EVENT_PANEL_REFUSED_PARTICIPATE_TEXT", false, true},
    };
    OpenWith(Tab::NoEvent);
    CoopEventNoEventPanelUIBehaviour& panel = *Window()->noEventPanel;
    EXPECT_EQ(panel.showResultsButton->gameObject().GetComponentInChildren<engine::Text>(true)->text(),
              LocalizationManager::GetText("COOP_EVENT_WINDOW_NO_EVENT_PANEL_SHOW_RESULTS_BUTTON"));
    const auto me = CoopHouseBehaviour::data->CurrentCoopUser();
    ASSERT_NE(me, nullptr);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A new record and, below, a new participation for each case keep fields set for one case
        // from leaking into the next.
        record = coop_event_test::Event(c.phase);
        record->participateEventId = c.participant ? "1" : "";
        record->m_IsGroupInited = true;
        // A fixed text makes the expected sentence independent of the clock.
        record->localizedTimeText = "Monday 10:00";
        me->participation = std::make_shared<CoopHouseBehaviour::UserEventParticipation>(me->uid);
        me->participation->declineByUser = c.declined;
        Window()->UpdateNoEventTab();
        EXPECT_EQ(CoopEventNoEventPanelUIBehaviour::DescriptionKey(), c.key);
        EXPECT_EQ(panel.descriptionText->text(),
                  c.withTime ? LocalizationManager::GetText(c.key, std::string("Monday 10:00"))
                             : LocalizationManager::GetText(c.key));
        // Comparing with GetText alone would also pass if the sentence had no place for the time,
        // so the time is looked for in the text itself.
        if (c.withTime) {
            EXPECT_NE(panel.descriptionText->text().find("Monday 10:00"), std::string::npos)
                << "the world's text shows the time: " << panel.descriptionText->text();
        }
        // This button follows the refusal alone, whatever the phase or the taking part.
        EXPECT_EQ(panel.changeStatusButton->gameObject().activeSelf(), c.declined);
        EXPECT_EQ(panel.showResultsButton->gameObject().activeSelf(), c.results);
    }
    // No record: the results are hidden and the time is empty.
    CoopEventBehaviour::data = nullptr;
    // The last case left the refusal set, which would choose the refused sentence instead of the
    // one expected here.
    me->participation->declineByUser = false;
    Window()->UpdateNoEventTab();
    EXPECT_FALSE(panel.showResultsButton->gameObject().activeSelf());
    EXPECT_EQ(panel.descriptionText->text(),
              LocalizationManager::GetText("COOP_EVENT_WINDOW_NO_EVENT_PANEL_NO_EVENT_TEXT", std::string()));
}

// The stand-in's event ended with a milestone reward waiting: the event-over
// sentence, whatever the player's part.
TEST_F(CoopEventHelpPanels, AWaitingRewardReadsAsTheEventIsOver) {
    // SetUp scripted a bare status as the reply to Regatta/get; it has to go, or the load below
    // would bring no event.
    server.ClearScripts();
    // Moves the event's clock by 590400 seconds, 6 days and 20 hours. The two assertions after the
    // load confirm that this reaches the rewarding state with a reward waiting.
    server.ShiftCoopEventClockFromNow(7, -(6 * 86400 + 20 * 3600));
    CoopEventBehaviour::Pier()->LoadEventData(true);
    ASSERT_TRUE(Quiet());
    ASSERT_EQ(CoopEventBehaviour::data->state(), CoopEventBehaviour::EventState::Rewarding);
    ASSERT_TRUE(CoopEventBehaviour::hasReward());
    const auto me = CoopHouseBehaviour::data->CurrentCoopUser();
    // Without a waiting reward a refusal after the event has its own sentence, so the true case
    // shows that the reward goes first. The key is worked out from shared state, and no window has
    // to be open.
    for (const bool declined : {false, true}) {
        me->participation = std::make_shared<CoopHouseBehaviour::UserEventParticipation>(me->uid);
        me->participation->declineByUser = declined;
        EXPECT_EQ(CoopEventNoEventPanelUIBehaviour::DescriptionKey(),
                  "COOP_EVENT_WINDOW_NO_EVENT_PANEL_EVENT_IS_OVER_TEXT")
            << declined;
    }
}

// The button that leads to the event stance's settings: this client has no
// such window yet, so the tap leaves the event window open and notes it.
TEST_F(CoopEventHelpPanels, TheParticipationButtonKeepsTheWindowUntilTheSettingsExist) {
    const auto me = CoopHouseBehaviour::data->CurrentCoopUser();
    ASSERT_NE(me, nullptr);
    // Set before the window opens, because the panel decides on showing the button when it is
    // drawn.
    me->participation = std::make_shared<CoopHouseBehaviour::UserEventParticipation>(me->uid);
    me->participation->declineByUser = true;
    OpenWith(Tab::NoEvent);
    engine::Button* button = Window()->noEventPanel->changeStatusButton.Get();
    ASSERT_NE(button, nullptr);
    ASSERT_TRUE(button->gameObject().activeInHierarchy()) << "shown to one who declined";
    // Starts from a known value, so the check at the end shows that the tap did not leave the
    // block switched on.
    MainManager::block_curtain_hide = false;
    // The counter may already hold earlier notes, so only the growth by one is checked.
    const std::size_t reached = NotInClient::Count("AdvancedSettingsUIBehaviour::Set");
    ASSERT_TRUE(Tap(*button));
    // Thirty steps give a closing time to begin; after them the window must be neither hidden nor
    // in transition.
    harness->Step(30);
    EXPECT_EQ(NotInClient::Count("AdvancedSettingsUIBehaviour::Set"), reached + 1);
    EXPECT_TRUE(Window()->baseUI->isActive()) << "the window stays";
    EXPECT_FALSE(Window()->baseUI->isInTransition());
    EXPECT_FALSE(MainManager::block_curtain_hide);
    me->participation->declineByUser = false;
}

TEST_F(CoopEventHelpPanels, LoadingSwitchesOnceTheTasksArriveAndStopsWhenTheWindowCloses) {
    // No part in the event and no task list yet: with Tab::None the window chooses for itself, and
    // this is what makes it choose the loading panel.
    record->participateEventId = "";
    record->isTasksInited = false;
    OpenWith(Tab::None);
    ASSERT_EQ(Window()->selectedTab(), Tab::LoadingData);
    CoopEventLoadingUIBehaviour& loading = *Window()->loadingPanel;
    EXPECT_TRUE(loading.isChecking());
    EXPECT_EQ(loading.descriptionText->text(), LocalizationManager::GetText("COOP_EVENT_WINDOW_LOADING_TEXT"));
    // Time has to pass for the check to come due, and the steps after it let the check run.
    PassSeconds(2);
    harness->Step(3);
    EXPECT_EQ(Window()->selectedTab(), Tab::LoadingData) << "nothing arrived";

    // Closed while loading: the check ends at its next tick.
    Close();
    // Closing does not end the check at once, so time has to pass here too before isChecking can
    // turn false.
    PassSeconds(2);
    harness->Step(3);
    EXPECT_FALSE(loading.isChecking());

    // Open again: it checks again, and the arrival switches the panel once.
    OpenWith(Tab::None);
    ASSERT_EQ(Window()->selectedTab(), Tab::LoadingData);
    EXPECT_TRUE(loading.isChecking());
    // The flag is all the panel waits for, so setting it stands in for the arrival of the tasks.
    // The player still takes no part, hence the no-event panel as the next choice.
    record->isTasksInited = true;
    PassSeconds(2);
    harness->Step(3);
    EXPECT_EQ(Window()->selectedTab(), Tab::NoEvent) << "the window chose again";
    EXPECT_FALSE(loading.isChecking());
}

}  // namespace
