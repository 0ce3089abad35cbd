// The balloon seller's task event window on the farm the client opens
// against the stand-in, on its clock, by taps: the screen's scale and
// particles by the canvas, the tabs' highlights over the first frames, the
// timers, the points counter's four cases, the selection of a row, a claim
// (sent once, credited once, counted up) and a refused one.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/assets/ObjectTemplateBuilder.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "src/core/TimeManager.h"
#include "src/events/competitions/BalloonSellerEventTask.h"
#include "src/events/competitions/BalloonSellerEventTaskPack.h"
#include "src/events/competitions/BalloonSellerTaskEventElementUIBehaviour.h"
#include "src/events/competitions/CompetitionChestMilestoneData.h"
#include "src/net/ProfileManager.h"
#include "src/services/LocalizationManager.h"
#include "src/services/MainManagerFormatters.h"
#include "src/ui/CountUIBehaviour.h"
#include "src/ui/ItemCountElementUIBehaviour.h"
#include "src/ui/UIManager.h"
#include "src/ui/ItemProgressElementUIBehaviour.h"
#include "src/ui/TargetUIBehaviour.h"
#include "tests/events/competitions/BalloonSellerTaskWindowFixture.h"

namespace {

using competitions_test::BalloonSellerTaskWindowFixture;
using State = TargetUIBehaviour::State;

// SetUp has already asserted that the seller is active and that the record holds a task pack, so
// the tests below read TheRecord() and its pack without checking them again.
class BalloonSellerTaskWindow : public BalloonSellerTaskWindowFixture {
protected:

    BalloonSellerTaskWindow() : BalloonSellerTaskWindowFixture("balloon_seller_task_window") {}
};

TEST_F(BalloonSellerTaskWindow, TheCanvasHeightSetsTheScreensScaleAndItsParticles) {
    // One canvas height with the container scale and particle multiplier expected from it.
    struct Case {
        float height;
        float scale;
        float particles;
    };
    // The scale changes between 1040 and 1041: up to 1040 the container shows at 0.85, above it at
    // full size. The particle multiplier is the height over 1080, so 540 gives 0.5. A height of
    // zero is the edge case: it gives 1.0 and not 0.
    for (const Case c : {Case{1040.0f, 0.85f, 1040.0f / 1080.0f}, Case{1041.0f, 1.0f, 1041.0f / 1080.0f},
                         Case{540.0f, 0.85f, 0.5f}, Case{0.0f, 0.85f, 1.0f}}) {
        SCOPED_TRACE(c.height);
        engine::RectTransform* canvas = UIManager::Singleton()->canvasRectTransform.Get();
        ASSERT_NE(canvas, nullptr);
        // The width is kept and only the height changes. It is set while the window is closed, so
        // the opening that follows meets the new height.
        canvas->SetSizeDelta({canvas->sizeDelta().x, c.height});
        // The expected numbers hold only if the canvas rectangle really took the height, so that
        // is asserted before the window opens.
        ASSERT_NEAR(canvas->rect().height, c.height, 0.01f);
        OpenTaskWindow();
        Body* body = TheBody();
        ASSERT_NE(body, nullptr);
        ASSERT_NE(body->windowContainer.Get(), nullptr);
        EXPECT_FLOAT_EQ(body->windowContainer->localScale().x, c.scale);
        EXPECT_FLOAT_EQ(body->windowContainer->localScale().y, c.scale);
        EXPECT_FLOAT_EQ(body->particleMultiplier, c.particles);
        // Closing here lets the next case open the window afresh under its own height.
        CloseTaskWindow();
    }
}

// The frames of the opening phase are counted one by one, so the test shows the window itself
// instead of using OpenTaskWindow, which steps past that phase. The first open and close is there
// so that TheBody() has a body to return straight after Show, before a frame has run; the code
// below uses that pointer unchecked.
TEST_F(BalloonSellerTaskWindow, TheTabsPassThroughTheOtherHighlightForTwoFramesAndSettleOnTheTasks) {
    OpenTaskWindow();
    CloseTaskWindow();
    ASSERT_TRUE(UIManager::Singleton()->Show(competitions_test::kTaskEventWindow));
    Body* body = TheBody();
    // Stops at the first frame on which the opening phase is seen running, so the loop below
    // counts from its start.
    ASSERT_TRUE(StepUntil([body] { return body->isShowingWindow; }));
    const std::string caption = LocalizationManager::GetText("BALLOON_SELLER_WINDOW_EVENT_TIMER");
    int opposite = 0;
    int captionCleared = 0;
    while (body->isShowingWindow) {
        harness->Step();
        const bool tasks = body->tabTasksTargetUI->state() == State::Selected;
        const bool board = body->tabLeaderboardTargetUI->state() == State::Selected;
        // Exactly one of the two is selected on each sampled frame: both or neither would make the
        // two flags equal.
        EXPECT_NE(tasks, board) << "one tab is highlighted at a time";
        opposite += board ? 1 : 0;
        captionCleared += body->eventTimerDescText->text().empty() ? 1 : 0;
        // A bound on the harness's frame number, so a phase that never ends fails the test and
        // does not hang it.
        ASSERT_LT(harness->frame(), 100000);
    }
    // Exactly two frames had the leaderboard highlighted and exactly two had no caption. The
    // counts are kept apart, so they do not show that these were the same two frames.
    EXPECT_EQ(opposite, 2);
    EXPECT_EQ(captionCleared, 2);
    EXPECT_EQ(body->tabTasksTargetUI->state(), State::Selected);
    EXPECT_EQ(body->tabLeaderboardTargetUI->state(), State::Normal);
    EXPECT_EQ(body->eventTimerDescText->text(), caption);
    EXPECT_TRUE(body->panelTasks->activeSelf());
    EXPECT_FALSE(body->panelLeaderboard->activeSelf());
}

TEST_F(BalloonSellerTaskWindow, TheTimersTellTheEventAndThePackAndARunOutPackAsksOnceForANewOne) {
    OpenTaskWindow();
    Body* body = TheBody();
    ASSERT_NE(body->shownPack(), nullptr);
    // Just over a second, so that at least one tick of the per-second redraw has written the
    // texts.
    harness->StepSeconds(1.1);
    const double now = TimeManager::currentTime();
    const double packLeft = body->shownPack()->endTime - now;
    // The texts are written at the window's own tick, which may fall anywhere
    // in the last second, and the seller counts on a tick of its own: each
    // reads a time left of some moment of that second.
    auto taskTimer = [](double left) {
        return LocalizationManager::GetText("BALLOON_SELLER_WINDOW_TASK_TIMER_TEXT",
                                            MainManager::SecondsAuto2MaxNoLeadingZeroes(left));
    };
    EXPECT_THAT(body->taskTimerText->text(), testing::AnyOf(taskTimer(packLeft), taskTimer(packLeft + 1.0)));
    const double eventLeft = BalloonSellerBehaviour::OnMap()->leftTime();
    EXPECT_THAT(body->eventTimerTimeText->text(),
                testing::AnyOf(MainManager::SecondsAuto2MaxNoLeadingZeroes(eventLeft - 1.0),
                               MainManager::SecondsAuto2MaxNoLeadingZeroes(eventLeft),
                               MainManager::SecondsAuto2MaxNoLeadingZeroes(eventLeft + 1.0)));
    // The subscription is asserted here so that its absence after the close, at the end of the
    // test, means something.
    ASSERT_TRUE(body->isSubscribedPerSecond());
    ASSERT_NE(body->CurrentTask(), nullptr);
    ASSERT_TRUE(body->taskInfoPanel->activeSelf());

    // The pack runs out while the window shows: one refresh, the task panel goes.
    server.Script("MariusCompetition/refresh", testserver::Behaviour{.hold = true});
    // The cast drops the fraction and one second is added, so the clock always ends up past the
    // pack's end: 100.4 s left passes 101 s, and 100.0 s left passes 101 s too.
    PassSeconds(static_cast<long long>(packLeft) + 1);
    // Several ticks go by with the pack run out and the answer held back. The single request
    // counted further down therefore also shows that later ticks do not ask again.
    harness->StepSeconds(3.0);
    ASSERT_TRUE(server.WaitForHeld("MariusCompetition/refresh", 1, 5000));
    EXPECT_EQ(body->taskTimerText->text(), "");
    EXPECT_FALSE(body->taskInfoPanel->activeSelf());
    EXPECT_TRUE(body->panelLoadingTasks->activeSelf());
    server.Release("MariusCompetition/refresh");
    ASSERT_TRUE(StepUntil([body] { return !body->isWaitTaskRefreshCoroutine; }));
    EXPECT_EQ(server.RequestsTo("MariusCompetition/refresh").size(), 1u);
    EXPECT_GT(body->shownPack()->endTime, TimeManager::currentTime()) << "the next pack is shown";
    EXPECT_TRUE(body->taskInfoPanel->activeSelf());

    // Hidden, the window hears the tick no more.
    CloseTaskWindow();
    EXPECT_FALSE(body->isSubscribedPerSecond());
}

TEST_F(BalloonSellerTaskWindow, TheEventsEndWritesTheOverTextOnceAndKeepsRedrawing) {
    OpenTaskWindow();
    Body* body = TheBody();
    std::shared_ptr<Record> record = TheRecord();
    ASSERT_TRUE(server.SetCompetitionEnd("marius_compete", server.Now() + 3));
    record->endTime = TimeManager::currentTime() + 3;
    // Five seconds pass the end at three and leave room for a tick after it, which is the one that
    // writes the over text.
    harness->StepSeconds(5.0);
    const std::string over = LocalizationManager::GetText("BALLOON_SELLER_WINDOW_EVENT_TIME_IS_OVER_TEXT");
    EXPECT_TRUE(body->isEventOverEventFired);
    EXPECT_EQ(body->eventTimerTimeText->text(), over);
    EXPECT_TRUE(body->isSubscribedPerSecond()) << "the window redraws every second until the results are in";
    // Later ticks redraw, and the over text is written once only.
    body->eventTimerTimeText->SetText("-");
    // At least two ticks fall into this time. The dash put in by hand survives them only if
    // neither writes the text again.
    harness->StepSeconds(2.1);
    EXPECT_EQ(body->eventTimerTimeText->text(), "-");
    EXPECT_TRUE(body->isEventOverEventFired);
}

TEST_F(BalloonSellerTaskWindow, ThePointsCounterFollowsTheCurrentChest) {
    std::shared_ptr<Record> record = TheRecord();
    ASSERT_GE(record->mariusMilestoneRewardList.size(), 2u);
    const auto first = record->mariusMilestoneRewardList.front();
    ASSERT_EQ(first->needPoints, 30);
    // This copies the list but not the milestones: its entries point to the same objects, so the
    // flags set through it below are the ones the record reads.
    const auto milestones = record->mariusMilestoneRewardList;
    // The expected counter for one state of the chests. A negative max means that the counter's
    // maximum is not checked, as in the case without milestones.
    struct Case {
        const char* name;
        int points;
        bool noMilestones;
        bool allCollected;
        bool counter;
        bool button;
        int value;
        int max;
    };
    // The counter never shows more than its maximum: 160 points with all chests opened read 150 of
    // 150, and 34 points towards a chest of 30 read 30 of 30. Only below the goal does it show the
    // points themselves, 12 of 30.
    for (const Case c : {Case{"none", 0, true, false, false, false, 0, -1}, Case{"all opened", 160, false, true, true, false, 150, 150},
                         Case{"below", 12, false, false, true, true, 12, 30}, Case{"reached", 34, false, false, true, true, 30, 30}}) {
        SCOPED_TRACE(c.name);
        record->mariusMilestoneRewardList = c.noMilestones ? decltype(milestones){} : milestones;
        // The flag is written in every case, cleared as well as set, because the case with all
        // chests opened would otherwise leave its mark on the ones after it.
        for (const auto& milestone : milestones) {
            milestone->isMilestoneRewardCollected = c.allCollected;
        }
        // AddItem takes a difference, so the wanted count is reached by adding what is missing,
        // which may be negative: going from 160 to 12 adds -148.
        ProfileManager::AddItem("material_balloon_seller_point",
                                c.points - ProfileManager::ItemCount("material_balloon_seller_point"));
        ASSERT_EQ(record->GetPointsCountFromProfile(), c.points);
        OpenTaskWindow();
        Body* body = TheBody();
        CountUIBehaviour* counter = body->pointsCountUI.Get();
        ASSERT_NE(counter, nullptr);
        EXPECT_EQ(counter->gameObject().activeSelf(), c.counter);
        EXPECT_EQ(counter->value(), c.value);
        if (c.max >= 0) {
            EXPECT_EQ(counter->GetMax(), c.max);
        }
        // The strip and its button are optional here; without them the case checks the counter
        // alone.
        if (engine::Button* open = body->chestStrip ? body->chestStrip->openMilestoneButton.Get() : nullptr) {
            EXPECT_EQ(open->gameObject().activeSelf(), c.button);
            EXPECT_EQ(counter->text->gameObject().activeSelf(), c.button) << "the number follows the button";
        }
        // The next case changes the record while the window is closed and reads the result from a
        // new opening.
        CloseTaskWindow();
    }
    record->mariusMilestoneRewardList = milestones;
}

TEST_F(BalloonSellerTaskWindow, ATappedRowIsSelectedAndItsGoodsDecideTheCollectButton) {
    // Done before the window opens, since the selection made at the show is what the first checks
    // look at.
    FinishTheFeedTask();
    OpenTaskWindow();
    Body* body = TheBody();
    ASSERT_EQ(body->taskElements.size(), 3u);
    // The finished task is selected at the show.
    ASSERT_NE(body->CurrentTask(), nullptr);
    // rfind with position 0 is a prefix test: it gives 0 only when the id begins with the feed
    // task's name, so the id may carry a suffix.
    EXPECT_EQ(body->CurrentTask()->id.rfind(kFeedTask, 0), 0u);
    EXPECT_TRUE(body->taskRewardCollectButton->interactable());
    for (int row = 0; row < 3; ++row) {
        SCOPED_TRACE(row);
        BalloonSellerTaskEventElementUIBehaviour* element = body->taskElements[static_cast<std::size_t>(row)].Get();
        // Tap returns the object whose click ran, so this also proves that nothing else caught the
        // finger at the button's middle.
        ASSERT_EQ(Tap(*element->taskSelectButton), &element->taskSelectButton->gameObject());
        EXPECT_EQ(body->CurrentTask(), body->TaskAt(row));
        EXPECT_TRUE(body->taskInfoPanel->activeSelf());
        // The expectation comes from the task itself, so the finished feed task and the unfinished
        // ones are both covered by the same line.
        EXPECT_EQ(body->taskRewardCollectButton->interactable(), body->TaskAt(row)->CanBeRewarded());
        for (int other = 0; other < 3; ++other) {
            EXPECT_EQ(body->taskElements[static_cast<std::size_t>(other)]->targetUI->state(),
                      other == row ? State::Selected : State::Normal);
        }
    }
    // A task asking for more goods than the panel shows never takes the tap.
    BalloonSellerEventTask* feed = body->TaskAt(1);
    ASSERT_TRUE(feed->CanBeRewarded());
    // The list is filled up to four goods with copies of a finished one. The task stays
    // rewardable, as the next line asserts, so only the number of goods can be what disables the
    // button.
    feed->subtaskList.resize(4, feed->subtaskList.front());
    ASSERT_TRUE(feed->CanBeRewarded());
    // The row is tapped again because the list was changed behind the window's back; selecting the
    // row makes the panel look at it anew.
    Tap(*body->taskElements[1]->taskSelectButton);
    EXPECT_FALSE(body->taskRewardCollectButton->interactable());
    // One asking for nothing takes it, and the tap does nothing.
    BalloonSellerEventTask& bread = *body->TaskAt(0);
    // A copy to put back at the end, because the next line empties the list of the live task.
    const auto goods = bread.subtaskList;
    bread.subtaskList.clear();
    Tap(*body->taskElements[0]->taskSelectButton);
    EXPECT_TRUE(body->taskRewardCollectButton->interactable());
    const long long points = ClientPoints();
    Tap(*body->taskRewardCollectButton);
    // A few frames run so that a claim, had the tap caused one, would have had time to go out
    // before the requests are counted.
    harness->Step(5);
    EXPECT_EQ(ClientPoints(), points);
    EXPECT_TRUE(server.RequestsTo("MariusCompetition/claim").empty());
    bread.subtaskList = goods;
}

TEST_F(BalloonSellerTaskWindow, AClaimIsSentOnceCreditedOnceAndCountedUp) {
    FinishTheFeedTask();
    OpenTaskWindow();
    Body* body = TheBody();
    BalloonSellerEventTask* feed = body->CurrentTask();
    ASSERT_NE(feed, nullptr);
    ASSERT_TRUE(feed->CanBeRewarded());
    const int paid = feed->rewardPoints;
    // Three counts are followed separately: the client's holdings, which rise at the tap; the
    // server's, which rise with its answer; and the number on the counter, which rises after the
    // flight.
    const long long before = ClientPoints();
    const long long held = Held("material_balloon_seller_point");
    const int shown = body->pointsCountUI->value();

    ASSERT_NE(Tap(*body->taskRewardCollectButton), nullptr);
    // The second tap comes before any frame has run. What it hits is not checked, only that the
    // credit and the request still happen once.
    Tap(*body->taskRewardCollectButton);
    EXPECT_EQ(ClientPoints(), before + paid) << "credited before the answer";
    EXPECT_TRUE(feed->isRewarded);
    EXPECT_TRUE(body->animatedTaskRewardPanel->activeSelf());
    // The counter counts the reward up once the flight has landed.
    ASSERT_TRUE(StepUntil([body] { return !body->animatedTaskRewardElement->gameObject().activeSelf() &&
                                          body->pointsCountUI->target() != body->pointsCountUI->value(); }));
    // Once the counter starts, its target is already the full sum while its value is still on the
    // way there.
    EXPECT_EQ(body->pointsCountUI->target(), shown + paid);
    // The reward panel goes away last, so by then the counter's value has caught up with its
    // target.
    ASSERT_TRUE(StepUntil([body] { return !body->animatedTaskRewardPanel->activeSelf(); }));
    EXPECT_EQ(body->pointsCountUI->value(), shown + paid);
    Settle();
    EXPECT_EQ(server.RequestsTo("MariusCompetition/claim").size(), 1u);
    EXPECT_EQ(Held("material_balloon_seller_point"), held + paid);
    // Checked again after the answer: the holdings it brings must replace the early credit and not
    // add to it.
    EXPECT_EQ(ClientPoints(), before + paid) << "paid once";
    EXPECT_TRUE(feed->isRewarded);
    // The claimed row shows its done face and no longer takes taps.
    const BalloonSellerTaskEventElementUIBehaviour* row = body->taskElements[1].Get();
    EXPECT_TRUE(row->completedPanel->activeSelf());
    EXPECT_FALSE(row->normalPanel->activeSelf());
    EXPECT_FALSE(row->taskSelectButton->interactable());
    EXPECT_NE(body->CurrentTask(), feed) << "the next open task is selected";
}

// A finished task whose reward the client cannot name: nothing is credited or
// flown, and the claim still goes out and the window moves on as after any.
TEST_F(BalloonSellerTaskWindow, AClaimOfATaskWithoutARewardStillEndsAsAClaim) {
    FinishTheFeedTask();
    OpenTaskWindow();
    Body* body = TheBody();
    BalloonSellerEventTask* feed = body->CurrentTask();
    ASSERT_TRUE(feed != nullptr && feed->CanBeRewarded());
    // Only the reward item is taken away. The task stays finished, which was asserted just before,
    // so the claim itself can still be made.
    feed->rewardItem.reset();
    const long long before = ClientPoints();
    Tap(*body->taskRewardCollectButton);
    // No frame has run since the tap, so these checks see what the tap did by itself.
    EXPECT_EQ(ClientPoints(), before) << "nothing credited by the client";
    EXPECT_TRUE(feed->isRewarded);
    EXPECT_FALSE(body->animatedTaskRewardPanel->activeSelf()) << "no flight";
    EXPECT_NE(body->CurrentTask(), feed) << "the next open task is selected";
    EXPECT_TRUE(body->taskElements[1]->completedPanel->activeSelf());
    // The request goes out on later frames, so the test steps until it arrives; the answer is not
    // waited for.
    ASSERT_TRUE(StepUntil([this] { return !server.RequestsTo("MariusCompetition/claim").empty(); }));
}

// A template may set the rows' refresh timings and easing and the claim
// flight's easing over the code's defaults; a value of the wrong kind is
// reported and leaves the default.
TEST_F(BalloonSellerTaskWindow, TheTemplateSetsTheRowsTimingsAndTheFlightsEasing) {
    // The template is built on its own, without opening the window. The hide duration is given as
    // a word on purpose, to be the one wrong value among valid ones.
    const auto built = engine::ObjectTemplateBuilder::Build(
        R"({"name":"screen","components":["BalloonSellerTaskEventWindowMainPrefabUIBehaviour"],
            "balloonSellerTaskEvent":{"bonusFlyAnimationEasying":"linear","animatedTaskRewardDurationStep1":0.5},
            "children":[{"name":"row","components":["BalloonSellerTaskEventElementUIBehaviour"],
                         "balloonSellerTaskRow":{"animatedTaskRefreshDurationStepDelay":0.2,
                                                 "animatedTaskRefreshDurationStepShow":0.6,
                                                 "animatedTaskRefreshDurationStepHide":"slow",
                                                 "animatedTaskRefreshAlphaEasying":"easeInOut"}}]})",
        nullptr);
    ASSERT_NE(built.root, nullptr);
    const Body* screen = built.root->GetComponent<Body>();
    const auto* row = built.root->GetComponentInChildren<BalloonSellerTaskEventElementUIBehaviour>(true);
    ASSERT_TRUE(screen != nullptr && row != nullptr);
    EXPECT_FLOAT_EQ(screen->animatedTaskRewardDurationStep1, 0.5f);
    // A linear easing is stored as no easing at all, so the optional is empty.
    EXPECT_FALSE(screen->bonusFlyAnimationEasying.has_value()) << "linear";
    EXPECT_FLOAT_EQ(row->animatedTaskRefreshDurationStepDelay, 0.2f);
    EXPECT_FLOAT_EQ(row->animatedTaskRefreshDurationStepShow, 0.6f);
    EXPECT_FLOAT_EQ(row->animatedTaskRefreshDurationStepHide, 0.3f) << "the default stays";
    ASSERT_TRUE(row->animatedTaskRefreshAlphaEasying.has_value());
    // A linear curve would give exactly 0.25 at a quarter of the way; a lower value shows that the
    // curve starts slowly.
    EXPECT_LT(row->animatedTaskRefreshAlphaEasying->Evaluate(0.25f), 0.25f) << "eased in";
    // The whole list is compared, so the valid settings must have reported nothing. The message
    // starts with the name of the object that carries the wrong value.
    EXPECT_EQ(built.problems,
              std::vector<std::string>{"row: balloonSellerTaskRow.animatedTaskRefreshDurationStepHide is no number"});
    // The built tree belongs to the test, which removes it itself.
    engine::Object::Destroy(built.root);
}

TEST_F(BalloonSellerTaskWindow, ARefusedClaimShowsTheTaskOpenAgainAndTakesTheCreditBack) {
    FinishTheFeedTask();
    OpenTaskWindow();
    Body* body = TheBody();
    BalloonSellerEventTask* feed = body->CurrentTask();
    ASSERT_TRUE(feed != nullptr && feed->CanBeRewarded());
    // The id is copied because the task is looked up again by it after the refusal, when the
    // pointer taken before may no longer be the pack's task.
    const std::string id = feed->id;
    const long long before = ClientPoints();
    const long long held = Held("material_balloon_seller_point");
    // Only one claim is refused; the script must be in place before the tap sends it.
    server.Script("MariusCompetition/claim", testserver::Behaviour{.refused = true, .times = 1});
    Tap(*body->taskRewardCollectButton);
    EXPECT_EQ(ClientPoints(), before + feed->rewardPoints);
    ASSERT_TRUE(StepUntil([this] { return !server.RequestsTo("MariusCompetition/claim").empty(); }));
    // A refusal is an answer, not a lost connection: the holdings are read
    // again without the error window ever opening.
    bool errorShown = false;
    // The flag latches: once the error window has been seen it stays true, even if the window
    // closes again before the test ends.
    const auto noteError = [&errorShown] {
        const UIManager* ui = UIManager::Singleton();
        errorShown = errorShown || (ui != nullptr && ui->errorUI && ui->errorUI->activeInHierarchy());
    };
    // The condition is polled as the frames run, so the error window is looked for during the
    // whole wait and not only at its end.
    ASSERT_TRUE(StepUntil([this, held, &noteError] {
        noteError();
        return ClientPoints() == held;
    })) << "the holdings follow the server's";
    Settle();
    // One more look after the remaining answers are in, since Settle does not watch the error
    // window.
    noteError();
    EXPECT_FALSE(errorShown) << "no error window for a refused claim";
    EXPECT_EQ(Held("material_balloon_seller_point"), held) << "the server paid nothing";
    const BalloonSellerEventTask* again = TaskOfId(id);
    ASSERT_NE(again, nullptr);
    EXPECT_FALSE(again->isRewarded) << "the task is open again";
    // The goods' progress has outlived the refusal, so the player could claim the task again.
    EXPECT_TRUE(again->CanBeRewarded());
}

}  // namespace
