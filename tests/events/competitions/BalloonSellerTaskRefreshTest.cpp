// The balloon seller's task pack refresh in the window, against the stand-in
// on its clock: a pack that runs out while the tasks tab shows is renewed;
// what was finished and not claimed is credited at once and flies to the
// counter in the template's order, the counter counting from the first
// landing and the rows folding after the last; the loading indicator stays
// its least time; a tab switch during the wait ends without animations; a
// second refresh waits for the first's bound; a refused one closes the
// window and takes its credit back, also when the window was opened again
// while it travelled.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/scene/Transform.h"
#include "engine/ui/Button.h"
#include "engine/net/HttpClient.h"
#include "engine/ui/Image.h"
#include "src/core/TimeManager.h"
#include "src/events/competitions/BalloonSellerEventTask.h"
#include "src/events/competitions/BalloonSellerEventTaskPack.h"
#include "src/events/competitions/BalloonSellerTaskEventElementUIBehaviour.h"
#include "src/ui/CountUIBehaviour.h"
#include "src/ui/TargetUIBehaviour.h"
#include "src/ui/UIQueEntity.h"
#include "src/net/WWWRequestManager.h"
#include "src/ui/MessageDialogBaseUIBehaviour.h"
#include "src/ui/UIManager.h"
#include "src/ui/ItemCountElementUIBehaviour.h"
#include "tests/events/competitions/BalloonSellerTaskWindowFixture.h"

namespace {

using competitions_test::BalloonSellerTaskWindowFixture;
using Row = BalloonSellerTaskEventElementUIBehaviour;

constexpr const char* kRefresh = "MariusCompetition/refresh";

class BalloonSellerTaskRefresh : public BalloonSellerTaskWindowFixture {
protected:
    BalloonSellerTaskRefresh() : BalloonSellerTaskWindowFixture("balloon_seller_task_refresh") {}

    // Every good of every task of the shown pack as the client counts it
    // delivered (the stand-in, which counted nothing, pays none of them).
    static int FinishEveryTaskHere(Body& body) {
        int points = 0;
        for (int i = 0; i < body.TaskCount(); ++i) {
            BalloonSellerEventTask* task = body.TaskAt(i);
            for (BalloonSellerEventSubTask& subtask : task->subtaskList) {
                subtask.progress = subtask.item->amount();
            }
            points += task->rewardPoints;
        }
        return points;
    }
    // The pack's time runs out on both peers; the window's tick sees it.
    void RunThePackOut(const Body& body) {
        PassSeconds(static_cast<long long>(body.shownPack()->endTime - TimeManager::currentTime()) + 1);
        ASSERT_TRUE(StepUntil([&body] { return body.isWaitTaskRefreshCoroutine; }));
    }
    // Frames run (the request goes out on them) until the stand-in holds `count` refreshes.
    bool HeldRefreshes(std::size_t count) {
        return StepUntil([this, count] { return server.WaitForHeld(kRefresh, count, 1); });
    }
    static float RowScale(const Body& body, std::size_t row) {
        return engine::Transform::Of(body.taskElements[row]->gameObject())->localScale().x;
    }
    // Taps OK on each notice the windows' queue shows until it is idle.
    void TapAwayTheNotices() {
        ASSERT_TRUE(StepUntil([] {
            UIQueEntity* queue = UIManager::Singleton()->GetUIQue(0);
            const BaseUIBehaviour* showing = queue != nullptr ? queue->showingBaseUI.Get() : nullptr;
            const auto* notice = showing != nullptr
                                     ? showing->gameObject().GetComponent<MessageDialogBaseUIBehaviour>()
                                     : nullptr;
            if (notice != nullptr && testsupport::AtRest(showing) && notice->okButton) {
                Tap(*notice->okButton);
            }
            return UIManager::Singleton()->emptyAndNotShowing();
        }));
    }
    void SwitchTabs(Body& body, bool toTasks) {
        Tap(toTasks ? *body.tabTasks : *body.tabLeaderboard);
        harness->Step();
    }
};

TEST_F(BalloonSellerTaskRefresh, FinishedTasksFlyInTheTemplatesOrderAndTheRowsFoldAfterTheLast) {
    OpenTaskWindow();
    Body* body = TheBody();
    ASSERT_EQ(body->taskRewardOrderList, (std::vector<int>{2, 1, 0})) << "the template's order";
    ASSERT_GE(body->animatedTaskRewardRefreshElements.size(), 3u);
    const int points = FinishEveryTaskHere(*body);
    const long long before = ClientPoints();
    const int shown = body->pointsCountUI->value();
    server.Script(kRefresh, testserver::Behaviour{.hold = true});
    RunThePackOut(*body);
    EXPECT_EQ(ClientPoints(), before + points) << "all three credited when the refresh starts";
    for (int i = 0; i < 3; ++i) {
        EXPECT_TRUE(body->TaskAt(i)->isRewarded);
    }
    // Frame by frame: when each flight shows and lands, when the counter
    // starts counting, when the rows start folding.
    std::map<int, std::int64_t> shownAt;
    std::map<int, std::int64_t> landedAt;
    std::int64_t countingAt = -1;
    std::int64_t foldingAt = -1;
    const std::int64_t start = harness->frame();
    while (harness->frame() - start < 200 && foldingAt < 0) {
        harness->Step();
        for (int k = 0; k < 3; ++k) {
            const bool up = body->animatedTaskRewardRefreshElements[static_cast<std::size_t>(k)]->gameObject().activeSelf();
            if (up && !shownAt.count(k)) {
                shownAt[k] = harness->frame();
                const auto& item = body->animatedTaskRewardRefreshElements[static_cast<std::size_t>(k)]->item();
                ASSERT_TRUE(item.has_value());
                EXPECT_EQ(item->amount(), body->TaskAt(body->taskRewardOrderList[static_cast<std::size_t>(k)])->rewardPoints)
                    << "flight " << k << " carries its task's points";
            }
            if (!up && shownAt.count(k) && !landedAt.count(k)) {
                landedAt[k] = harness->frame();
            }
        }
        if (countingAt < 0 && body->pointsCountUI->target() != shown) {
            countingAt = harness->frame();
        }
        if (foldingAt < 0 && (RowScale(*body, 0) < 1.0f || RowScale(*body, 2) < 1.0f)) {
            foldingAt = harness->frame();
        }
    }
    ASSERT_EQ(shownAt.size(), 3u);
    ASSERT_EQ(landedAt.size(), 3u);
    // 0.1 s apart on a frame of 1/32 s: three or four frames.
    for (int k = 1; k < 3; ++k) {
        EXPECT_GE(shownAt[k] - shownAt[k - 1], 3);
        EXPECT_LE(shownAt[k] - shownAt[k - 1], 4);
    }
    EXPECT_EQ(countingAt, landedAt[0]) << "the counter counts from the first landing";
    EXPECT_GE(foldingAt, landedAt[2]) << "the rows fold after the last landing";
    EXPECT_TRUE(body->panelLoadingTasks->activeSelf());

    // While the new rows come in, the claimed task of the old pack stays
    // the selection: no new row reads as chosen, and its panel stays away.
    const BalloonSellerEventTaskPack* oldPack = body->shownPack();
    const BalloonSellerEventTask* selected = body->CurrentTask();
    ASSERT_NE(selected, nullptr);
    server.Release(kRefresh);
    int framesOfNewRows = 0;
    ASSERT_TRUE(StepUntil([&] {
        if (body->isWaitTaskRefreshCoroutine && body->shownPack() != oldPack) {
            ++framesOfNewRows;
            EXPECT_EQ(body->CurrentTask(), selected);
            EXPECT_FALSE(body->taskInfoPanel->activeSelf());
            for (std::size_t row = 0; row < 3; ++row) {
                EXPECT_EQ(body->taskElements[row]->targetUI->state(), TargetUIBehaviour::State::Normal)
                    << "row " << row << " of the new pack";
            }
        }
        return !body->isWaitTaskRefreshCoroutine;
    }));
    EXPECT_GT(framesOfNewRows, 3) << "the new rows came in over the hide time";
    ASSERT_NE(body->CurrentTask(), nullptr);
    EXPECT_EQ(body->CurrentTask(), body->TaskAt(0)) << "the refresh picks the first open task";
    EXPECT_EQ(body->taskElements[0]->targetUI->state(), TargetUIBehaviour::State::Selected);
    EXPECT_FALSE(body->panelLoadingTasks->activeSelf());
    // The rows come back one after another.
    harness->StepSeconds(0.5);
    for (std::size_t row = 0; row < 3; ++row) {
        EXPECT_FLOAT_EQ(RowScale(*body, row), 1.0f);
    }
    EXPECT_GT(body->shownPack()->endTime, TimeManager::currentTime()) << "the new pack's rows";
    EXPECT_FALSE(body->TaskAt(0)->isRewarded);
    Settle();
    EXPECT_EQ(ClientPoints(), Held(kPoints)) << "the holdings follow the answer's profile";
    EXPECT_EQ(server.RequestsTo(kRefresh).size(), 1u);
}

// A refresh starts only with the tasks tab in view; it finds the tab out of
// view when its own first redraw turns the window away, as the redraw does
// once the fair is over: the player taps the tasks tab in the moment the fair
// ends, before the window's next second has redrawn it.
TEST_F(BalloonSellerTaskRefresh, OutOfViewEverythingIsCreditedAtOnceAndTheRowsGoWithoutAnimation) {
    OpenTaskWindow();
    Body* body = TheBody();
    const int points = FinishEveryTaskHere(*body);
    const long long before = ClientPoints();
    const long long held = Held(kPoints);
    const int shown = body->pointsCountUI->value();
    // The fair ends a few seconds after the pack, on both peers.
    const std::shared_ptr<Record> record = TheRecord();
    const long long fairEnd = static_cast<long long>(body->shownPack()->endTime) + 5;
    ASSERT_TRUE(server.SetCompetitionEnd("marius_compete", fairEnd));
    record->endTime = static_cast<double>(fairEnd);
    // The pack runs out while the player looks at the leaderboard: nothing is asked.
    SwitchTabs(*body, false);
    PassSeconds(static_cast<long long>(body->shownPack()->endTime - TimeManager::currentTime()) + 1);
    harness->Step(3);
    ASSERT_TRUE(record->IsActiveAndNotCollected());
    EXPECT_TRUE(server.RequestsTo(kRefresh).empty());
    EXPECT_FALSE(body->isWaitTaskRefreshCoroutine);
    EXPECT_EQ(ClientPoints(), before);
    server.Script(kRefresh, testserver::Behaviour{.hold = true});
    harness->AdvanceRealtime(static_cast<double>(fairEnd) - TimeManager::currentTime() + 1);
    ASSERT_FALSE(record->IsActiveAndNotCollected()) << "the fair is over";
    ASSERT_EQ(Tap(*body->tabTasks), &body->tabTasks->gameObject());
    ASSERT_TRUE(body->isWaitTaskRefreshCoroutine) << "the refresh started with the tab in view";
    EXPECT_FALSE(body->IsPanelTaskVisible()) << "its redraw turned the window to the leaderboard";
    EXPECT_TRUE(body->panelLeaderboard->activeSelf());
    EXPECT_EQ(ClientPoints(), before + points) << "everything credited at once";
    for (int i = 0; i < 3; ++i) {
        EXPECT_TRUE(body->TaskAt(i)->isRewarded);
    }
    EXPECT_NE(body->pointsCountUI->target(), shown) << "the counter counts at once";
    for (std::size_t row = 0; row < 3; ++row) {
        EXPECT_FLOAT_EQ(RowScale(*body, row), 0.0f) << "the rows go without folding";
    }
    EXPECT_FALSE(body->animatedTaskRewardPanel->activeSelf());
    for (int frame = 0; frame < 60; ++frame) {
        harness->Step();
        for (const auto& flying : body->animatedTaskRewardRefreshElements) {
            ASSERT_FALSE(flying->gameObject().activeSelf()) << "no flight";
        }
    }
    // The server renews no pack once its fair is over: the refusal closes
    // the window and the holdings are the server's again.
    ASSERT_TRUE(HeldRefreshes(1));
    server.Release(kRefresh);
    StepUntilClosed(competitions_test::kTaskEventWindow);
    ASSERT_TRUE(StepUntil([held] {
        engine::HttpClient::Wait(1);
        return ClientPoints() == held;
    }));
    EXPECT_FALSE(body->isWaitTaskRefreshResponse);
}

TEST_F(BalloonSellerTaskRefresh, AQuickAnswerStillLeavesTheIndicatorItsLeastTime) {
    OpenTaskWindow();
    Body* body = TheBody();
    RunThePackOut(*body);
    const double started = body->taskRefreshResponseStartTime;
    // The answer comes within frames that take no time, however slow the machine.
    const double frame = harness->frameSeconds();
    harness->SetFrameSeconds(0.0);
    ASSERT_TRUE(StepUntil([body] {
        engine::HttpClient::Wait(2);
        return !body->isWaitTaskRefreshResponse;
    }));
    harness->SetFrameSeconds(frame);
    const double answered = TimeManager::currentTime();
    while (body->isWaitTaskRefreshCoroutine) {
        ASSERT_TRUE(body->panelLoadingTasks->activeSelf());
        harness->Step();
        ASSERT_LT(TimeManager::currentTime() - started, 30.0);
    }
    ASSERT_GE(answered, 0.0);
    const double fold = body->taskElements.front()->animatedTaskRefreshDurationStepDelay * 3;
    const double least = BalloonSellerBehaviour::info.taskWaitRefreshTimeMin;
    EXPECT_LT(answered - started, least) << "the answer came quickly";
    EXPECT_GE(TimeManager::currentTime() - started, fold + least) << "and the indicator stayed its least time";
    EXPECT_FALSE(body->panelLoadingTasks->activeSelf());
}

TEST_F(BalloonSellerTaskRefresh, ATabSwitchDuringTheWaitShowsTheNewRowsAtOnce) {
    OpenTaskWindow();
    Body* body = TheBody();
    server.Script(kRefresh, testserver::Behaviour{.hold = true});
    RunThePackOut(*body);
    ASSERT_TRUE(HeldRefreshes(1));
    harness->StepSeconds(0.5);
    SwitchTabs(*body, false);
    server.Release(kRefresh);
    ASSERT_TRUE(StepUntil([body] {
        engine::HttpClient::Wait(1);
        return !body->isWaitTaskRefreshCoroutine;
    }));
    for (std::size_t row = 0; row < 3; ++row) {
        EXPECT_FLOAT_EQ(RowScale(*body, row), 1.0f) << "shown without animation";
    }
    EXPECT_FALSE(body->panelLoadingTasks->activeSelf());
    EXPECT_FLOAT_EQ(body->loadingTaskImage->color().a, 0.0f);
    EXPECT_GT(body->shownPack()->endTime, TimeManager::currentTime());
}

TEST_F(BalloonSellerTaskRefresh, ASecondRefreshWaitsForTheFirstsBound) {
    OpenTaskWindow();
    Body* body = TheBody();
    server.Script(kRefresh, testserver::Behaviour{.hold = true});
    RunThePackOut(*body);
    ASSERT_TRUE(HeldRefreshes(1));
    // Back to the tasks tab asks again: held back while the first is young.
    SwitchTabs(*body, false);
    SwitchTabs(*body, true);
    harness->Step(10);
    EXPECT_EQ(server.RequestsTo(kRefresh).size() + 0u, 1u);
    const double first = body->taskRefreshResponseStartTime;
    PassSeconds(static_cast<long long>(BalloonSellerBehaviour::info.taskWaitRefreshTimeMax) + 1);
    SwitchTabs(*body, false);
    SwitchTabs(*body, true);
    EXPECT_TRUE(HeldRefreshes(2)) << "past the bound a new refresh replaces the first";
    EXPECT_GT(body->taskRefreshResponseStartTime, first);
    EXPECT_TRUE(body->isWaitTaskRefreshCoroutine);
    // The stand-in renewed the pack on the first; the second is turned down
    // (the new pack runs), which closes the window as any refused refresh.
    server.Release(kRefresh, 2);
    StepUntilClosed(competitions_test::kTaskEventWindow);
    EXPECT_FALSE(body->isWaitTaskRefreshResponse);
    EXPECT_EQ(server.RequestsTo(kRefresh).size(), 2u);
}

TEST_F(BalloonSellerTaskRefresh, ARefusedRefreshClosesTheWindowAndTakesItsCreditBack) {
    OpenTaskWindow();
    Body* body = TheBody();
    FinishEveryTaskHere(*body);
    const long long held = Held(kPoints);
    server.Script(kRefresh, testserver::Behaviour{.refused = true, .times = 1});
    RunThePackOut(*body);
    EXPECT_GT(ClientPoints(), held) << "credited before the answer";
    StepUntilClosed(competitions_test::kTaskEventWindow);
    EXPECT_FALSE(body->isWaitTaskRefreshResponse);
    ASSERT_TRUE(StepUntil([held] {
        engine::HttpClient::Wait(1);
        return ClientPoints() == held;
    })) << "the holdings are the server's again";
    Settle();
    EXPECT_EQ(Held(kPoints), held);
}

// The window closed and opened again while a refresh travels: the refusal
// that comes then still takes back what that refresh credited, though the
// window showing now credited nothing.
TEST_F(BalloonSellerTaskRefresh, ARefusedRefreshAfterTheWindowWasOpenedAgainTakesItsCreditBack) {
    // One task finished as the client counts it: its points stay below the
    // first chest, so no leaderboard is asked for (its answer would tell the
    // server's points, without the credit) while the refresh travels.
    OpenTaskWindow();
    BalloonSellerEventTask* feed = TheBody()->TaskAt(1);
    ASSERT_EQ(feed->id.rfind(kFeedTask, 0), 0u);
    for (BalloonSellerEventSubTask& subtask : feed->subtaskList) {
        subtask.progress = subtask.item->amount();
    }
    const auto firstChest = TheRecord()->GetCurrentBSMilestone();
    ASSERT_NE(firstChest, nullptr);
    ASSERT_LT(feed->rewardPoints, firstChest->totalMaxPoints);
    CloseTaskWindow();
    ASSERT_FALSE(HasFatalFailure());
    // The pack runs out while the window is closed; the hours it ran took a
    // lantern's lifetime, whose notice is tapped away.
    PassSeconds(static_cast<long long>(TheRecord()->taskPack->endTime - TimeManager::currentTime()) + 1);
    TapAwayTheNotices();
    ASSERT_FALSE(HasFatalFailure());
    Settle();
    const long long held = Held(kPoints);
    // Every refresh of this test held, then turned down.
    server.Script(kRefresh, testserver::Behaviour{.refused = true, .hold = true});
    OpenTaskWindow();
    ASSERT_FALSE(HasFatalFailure());
    Body* body = TheBody();
    ASSERT_TRUE(HeldRefreshes(1)) << "the window asks for a new pack once it is open";
    const long long credited = ClientPoints();
    EXPECT_EQ(credited, held + feed->rewardPoints) << "credited before the answer";
    CloseTaskWindow();
    ASSERT_FALSE(HasFatalFailure());
    OpenTaskWindow();
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_EQ(TheBody(), body);
    // The pack still ran out: the window opened again asks once more, and
    // credits nothing more.
    ASSERT_TRUE(HeldRefreshes(2));
    ASSERT_TRUE(StepUntil([] { return WWWRequestManager::Singleton().CountOfActiveWaitResponse() == 2; }));
    EXPECT_EQ(ClientPoints(), credited);
    // The stand-in carries them out as they came: the first, whose answer
    // the client stopped waiting for, then the second, turned down.
    server.Release(kRefresh, 2);
    StepUntilClosed(competitions_test::kTaskEventWindow);
    EXPECT_FALSE(body->isWaitTaskRefreshResponse);
    ASSERT_TRUE(StepUntil([held] {
        engine::HttpClient::Wait(1);
        return ClientPoints() == held;
    })) << "the holdings are the server's again";
    server.Release(kRefresh);
    Settle();
    EXPECT_EQ(Held(kPoints), held);
    EXPECT_EQ(ClientPoints(), held);
    EXPECT_EQ(server.RequestsTo(kRefresh).size(), 2u);
}

}  // namespace
