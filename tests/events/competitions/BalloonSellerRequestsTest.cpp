// The balloon seller's task event on the farm the client opens against the
// stand-in: production requests name the event, the stand-in counts what they
// produce into the pack and its answer's section makes a task ready, which
// tells the player; a ready task's claim is paid once, a second refused; the
// pack's refresh is refused while it runs and gives a later pack after it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/data/JSONNode.h"
#include "engine/ui/Text.h"
#include "src/core/MainManager.h"
#include "src/core/TimeManager.h"
#include "src/events/competitions/BalloonSellerBehaviour.h"
#include "src/farm/map/MapObjectsManager.h"
#include "src/farm/production/BaseProductionBehaviour.h"
#include "src/net/WWWRequestManager.h"
#include "src/net/api/WWWManager.h"
#include "src/ui/UIManager.h"
#include "src/ui/hud/BaseEventIconUIBehaviour.h"
#include "src/ui/hud/HudNotificationManager.h"
#include "src/ui/hud/HudNotificationUIBehaviour.h"
#include "src/ui/hud/HudUIBehaviour.h"
#include "src/services/LocalizationManager.h"
#include "tests/events/competitions/CompetitionsOnTheStandIn.h"

namespace {

using competitions_test::CompetitionsOnTheStandIn;
using Record = BalloonSellerBehaviour::BalloonSellerCompetitionData;

// Its three chicken feeds are ready at the world's start; the world's first
// pack asks for three of them.
constexpr const char* kFeedMill = "building_feed_mill_1";
constexpr const char* kFeedTask = "bs_feed";

class BalloonSellerRequests : public CompetitionsOnTheStandIn {
protected:
    BalloonSellerRequests() : CompetitionsOnTheStandIn("balloon_seller_requests") {}

    void SetUp() override {
        CompetitionsOnTheStandIn::SetUp();
        if (HasFatalFailure()) {
            return;
        }
        MainManager::m_Initialized = true;
        record = std::dynamic_pointer_cast<Record>(BalloonSellerBehaviour::m_CompetitionData);
        if (record == nullptr) {
            // The requests need the class-wide record only: read it as the start does.
            record = std::make_shared<Record>(BalloonSellerNode(), CompetitionData::CompetitionType::MariusTaskEvent);
            BalloonSellerBehaviour::m_CompetitionData = record;
        }
        ASSERT_NE(record->taskPack, nullptr);
    }
    // The production pairs and the pack's progress need the seller standing.
    static bool SellerStands() { return BalloonSellerBehaviour::IsActiveCompetition(); }

    static BaseProductionBehaviour* Building(const std::string& serverKey) {
        return MapObjectsManager::GetMapObject<BaseProductionBehaviour>(
            WWWManager::Singleton().GetClientMapId(serverKey));
    }
    // The stand-in numbers a task's id by its pack ("bs_feed-1").
    BalloonSellerEventTask* Task(const std::string& id) const {
        for (BalloonSellerEventTask& task : record->taskPack->taskList) {
            if (task.id == id || task.id.rfind(id + "-", 0) == 0) {
                return &task;
            }
        }
        return nullptr;
    }
    static std::size_t ToastsSaying(const std::string& key) {
        const std::string text = LocalizationManager::GetText(key);
        std::size_t count = 0;
        if (const HudNotificationManager* toasts = UIManager::Singleton()->hudNotificationManager.Get()) {
            for (const auto& slot : toasts->visibleNotifications) {
                count += slot->shownText() == text ? 1 : 0;
            }
        }
        return count;
    }
    void ExpectTheEventsPairs(const testserver::RecordedRequest& request) const {
        EXPECT_EQ(request.Param("bs_event"), "1");
        EXPECT_EQ(request.Param("event"), "marius_compete");
        EXPECT_EQ(request.Param("eid"), record->eid);
        EXPECT_EQ(request.Param("zone"), Zone());
    }
    void ExpectTheClaimsPairs(const testserver::RecordedRequest& claim, const std::string& taskId) const {
        EXPECT_EQ(claim.Param("task_id"), taskId);
        EXPECT_EQ(claim.Param("eid"), record->eid);
        EXPECT_EQ(claim.Param("zone"), Zone());
        EXPECT_EQ(claim.Param("check_repeat"), "1");
    }
    // The mill's ready feed collected with the seller standing: the feed
    // task is ready to claim.
    void CollectTheFeed() {
        ASSERT_TRUE(SellerStands()) << "the seller stands on the world's farm";
        BaseProductionBehaviour* mill = Building(kFeedMill);
        ASSERT_NE(mill, nullptr);
        ASSERT_TRUE(mill->TryCollect(-1, true, -1, false, 0, 0));
        ASSERT_TRUE(Answered("Crafting/collect", 1));
        ASSERT_TRUE(Task(kFeedTask)->CanBeRewarded());
    }
    // Sends and waits for the answers.
    // A refused claim is an answer, not a lost connection: the holdings are
    // read again and the error window stays shut.
    bool ReadAgainQuietly(std::size_t readsBefore) {
        bool errorShown = false;
        const bool read = StepUntil([&] {
            const UIManager* ui = UIManager::Singleton();
            errorShown = errorShown || (ui != nullptr && ui->errorUI && ui->errorUI->activeInHierarchy());
            return server.RequestsTo("Sklad/get_sklad").size() > readsBefore &&
                   WWWRequestManager::Singleton().CountOfActiveWaitResponse() == 0;
        });
        EXPECT_TRUE(read) << "the holdings are read again";
        EXPECT_FALSE(errorShown) << "no error window";
        return read && !errorShown;
    }
    bool Answered(const std::string& command, std::size_t count) {
        return StepUntil([&] { return server.RequestsTo(command).size() >= count; }) &&
               StepUntil([] { return WWWRequestManager::Singleton().CountOfActiveWaitResponse() == 0; });
    }

    std::shared_ptr<Record> record;
};

TEST_F(BalloonSellerRequests, AProductionCollectCountsIntoThePackAndTheReadyTaskTellsThePlayer) {
    ASSERT_TRUE(SellerStands()) << "the seller stands on the world's farm";
    BaseProductionBehaviour* mill = Building(kFeedMill);
    ASSERT_NE(mill, nullptr);
    BalloonSellerEventTask* feed = Task(kFeedTask);
    ASSERT_NE(feed, nullptr);
    ASSERT_FALSE(feed->CanBeRewarded());
    HudNotificationManager* notifications = UIManager::Singleton()->hudNotificationManager.Get();
    ASSERT_NE(notifications, nullptr) << "the HUD's toasts are built";
    // Other answers in flight on a loaded machine can outlast a toast's few
    // seconds of frames; the toasts stay up here so the count is what showed.
    for (const auto& slot : notifications->notificationElements) {
        slot->time = 1e6f;
    }
    const std::size_t toasts = ToastsSaying("BALLOON_SELLER_NOTIFICATION_TASK_REWARD_READY_TEXT");

    ASSERT_TRUE(mill->TryCollect(-1, true, -1, false, 0, 0));
    ASSERT_TRUE(Answered("Crafting/collect", 1));
    ExpectTheEventsPairs(server.RequestsTo("Crafting/collect").back());
    feed = Task(kFeedTask);
    ASSERT_NE(feed, nullptr);
    EXPECT_TRUE(feed->CanBeRewarded()) << "the answer's section carried the stand-in's count";
    EXPECT_EQ(record->CanTakeTaskRewardCount(), 1);
    EXPECT_EQ(ToastsSaying("BALLOON_SELLER_NOTIFICATION_TASK_REWARD_READY_TEXT"), toasts + 1);

    // A section that changes nothing shows nothing more.
    WWWManager::Singleton().LoadBalloonSeller([](const engine::JSONNode&) {}, 0);
    ASSERT_TRUE(Answered("MariusCompetition/get", 1));
    EXPECT_EQ(ToastsSaying("BALLOON_SELLER_NOTIFICATION_TASK_REWARD_READY_TEXT"), toasts + 1);
}

TEST_F(BalloonSellerRequests, AClaimIsPaidOnceAndARefusalTakesTheMarkBack) {
    ASSERT_NO_FATAL_FAILURE(CollectTheFeed());
    const long long points = Held("material_balloon_seller_point");
    const int paid = Task(kFeedTask)->rewardPoints;

    Task(kFeedTask)->ClaimReward();
    ASSERT_TRUE(Answered("MariusCompetition/claim", 1));
    ExpectTheClaimsPairs(server.RequestsTo("MariusCompetition/claim").back(), Task(kFeedTask)->id);
    EXPECT_TRUE(Task(kFeedTask)->isRewarded);
    EXPECT_EQ(Held("material_balloon_seller_point"), points + paid);

    // Claimed again (the window would not, a stale one might): refused, the
    // mark goes back, the client reads the server's holdings again, quietly.
    const std::size_t reads = server.RequestsTo("Sklad/get_sklad").size();
    Task(kFeedTask)->ClaimReward();
    ASSERT_TRUE(Answered("MariusCompetition/claim", 2));
    EXPECT_FALSE(Task(kFeedTask)->isRewarded);
    EXPECT_TRUE(ReadAgainQuietly(reads));
    EXPECT_EQ(Held("material_balloon_seller_point"), points + paid) << "paid once";
}

TEST_F(BalloonSellerRequests, ARefreshIsRefusedWhileThePackRunsAndGivesALaterPackAfterIt) {
    const int issued = record->taskPack->startTime;
    record->RefreshTasks();
    ASSERT_TRUE(Answered("MariusCompetition/refresh", 1));
    const auto refused = server.RequestsTo("MariusCompetition/refresh").back();
    EXPECT_EQ(refused.Param("eid"), record->eid);
    EXPECT_EQ(refused.Param("zone"), Zone());
    EXPECT_EQ(refused.Param("check_repeat"), "1");
    EXPECT_EQ(record->taskPack->startTime, issued);

    ASSERT_TRUE(SellerStands()) << "the answer's section reaches the record through the seller";
    PassSeconds(72001);
    record->RefreshTasks();
    ASSERT_TRUE(Answered("MariusCompetition/refresh", 2));
    ASSERT_NE(record->taskPack, nullptr);
    EXPECT_GT(record->taskPack->startTime, issued) << "the answer's section brought the next pack";
}

// A pack whose life ran out with a task done still calls the player in: the
// window's refresh pays that task, so the seller's HUD badge keeps its "!"
// while the event itself runs, though the pack counts no claimable task.
TEST_F(BalloonSellerRequests, AnEndedPacksReadyTaskKeepsTheSellersBadge) {
    ASSERT_NO_FATAL_FAILURE(CollectTheFeed());
    PassSeconds(static_cast<long long>(record->taskPack->endTime - TimeManager::currentTime()) + 1);
    ASSERT_LT(TimeManager::currentTime(), record->endTime) << "the event still runs";
    ASSERT_TRUE(Task(kFeedTask)->CanBeRewarded());
    EXPECT_EQ(record->CanTakeTaskRewardCount(), 0) << "nothing to claim in an ended pack";
    BalloonSellerBehaviour* seller = MapObjectsManager::Singleton()->balloonSeller.Get();
    ASSERT_NE(seller, nullptr);
    EXPECT_GE(seller->canTakeRewardCount(), 1);
    BalloonSellerBehaviour::CheckIconState();
    BaseEventIconUIBehaviour* icon = HudUIBehaviour::Current()->balloonSellerEventButton.Get();
    ASSERT_NE(icon, nullptr);
    ASSERT_TRUE(icon->indicatorText);
    EXPECT_EQ(icon->indicatorText->text(), "!");
    EXPECT_TRUE(icon->indicatorText->gameObject().parent()->activeSelf()) << "the badge shows";
}

// Whatever the seller does: an unfinished task's claim is refused, its mark
// goes back and the holdings are read again; nothing is paid.
TEST_F(BalloonSellerRequests, AnUnfinishedTasksClaimIsRefusedAsReceived) {
    BalloonSellerEventTask& task = record->taskPack->taskList.front();
    ASSERT_FALSE(task.CanBeRewarded());
    const std::string id = task.id;
    const long long points = Held("material_balloon_seller_point");
    const std::size_t reads = server.RequestsTo("Sklad/get_sklad").size();
    // The window marks the task as it credits the points, before the answer.
    task.isRewarded = true;
    task.ClaimReward();
    ASSERT_TRUE(Answered("MariusCompetition/claim", 1));
    ExpectTheClaimsPairs(server.RequestsTo("MariusCompetition/claim").back(), id);
    ASSERT_NE(Task(id), nullptr);
    EXPECT_FALSE(Task(id)->isRewarded);
    EXPECT_TRUE(ReadAgainQuietly(reads));
    EXPECT_EQ(Held("material_balloon_seller_point"), points);
}

}  // namespace
