// Other members' task lines over the stand-in's real socket: a second
// member acts on the stand-in's board and posts his line to the co-op chat
// as his client does; the line reaches the player's client through the
// co-op room and changes the board the event record holds. Stale lines
// start one reload; a line naming another actor than its author is dropped.
#include <gtest/gtest.h>

#include <httplib.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "src/coop/event/CoopEventBehaviour.h"
#include "src/coop/event/CoopEventData.h"
#include "src/coop/event/CoopEventInfo.h"
#include "src/coop/event/CoopEventRanking.h"
#include "src/coop/event/CoopEventTask.h"
#include "src/coop/event/CoopEventTaskListPanelUIBehaviour.h"
#include "src/coop/event/CoopEventUIBehaviour.h"
#include "src/coop/team/CoopData.h"
#include "src/coop/team/CoopHouseBehaviour.h"
#include "src/coop/team/CoopMembership.h"
#include "src/core/TimeManager.h"
#include "src/net/WWWRequestManager.h"
#include "src/net/api/WWWManager.h"
#include "src/ui/BaseUIBehaviour.h"
#include "tests/coop/event/CoopEventTestHelpers.h"
#include "tests/support/CoopEventRecord.h"
#include "tests/support/OpenFarm.h"
#include "tests/support/OpenFarmFixture.h"
#include "tests/support/OtherPlayer.h"
#include "tests/support/StandInEvent.h"

namespace testsupport {
namespace {

using coop_event_test::kDeputy;
using coop_event_test::Now;
using Data = CoopEventBehaviour::Data;
using Task = CoopEventBehaviour::EventTask;
using TaskPtr = std::shared_ptr<Task>;
using Ranking = CoopEventBehaviour::EventCoopUsersRanking;

// The world's co-op 7: the player leads it; a deputy and members.
constexpr int kCoop = 7;
constexpr const char* kMember = "100003";
constexpr const char* kOtherMember = "100013";

class CoopEventMemberLines : public OpenFarmFixture {
protected:
    CoopEventMemberLines() : OpenFarmFixture("coop_event_member_lines") {}

    void SetUp() override {
        OpenTheFarmOnTheStandIn();
        if (HasFatalFailure()) {
            return;
        }
        helper = std::make_unique<httplib::Client>("127.0.0.1", server.Port());
        helper->set_read_timeout(30, 0);
        ASSERT_TRUE(StepUntil([&] {
            const auto coop = Coop();
            return coop && coop->isMembersInited && Entered();
        })) << "the co-op is loaded and its room entered";
        coop_event_test::UnlockCoopHouse();
        if (!CoopEventBehaviour::m_Info) {
            CoopEventBehaviour::info(std::make_shared<CoopEventBehaviour::Info>());
        }
        if (!CoopEventBehaviour::m_Info->unlock) {
            CoopEventBehaviour::m_Info->unlock.emplace();
        }
        CoopEventBehaviour::m_Info->unlock->lvl = 1;

        // The stand-in's own event and board, as the pier's load reads it.
        const std::optional<engine::JSONNode> answer = StandInEventReply(*harness);
        ASSERT_TRUE(answer.has_value());
        // The record built here stays the one shown: the pier's own loads
        // get answers that leave it alone.
        server.Script("Regatta/get", testserver::Behaviour{.body = std::string(R"({"status":true})")});
        record = std::make_shared<Data>(*answer, false);
        ASSERT_FALSE(record->id.empty()) << answer->ToString();
        CoopEventBehaviour::data = record;
        CoopEventBehaviour::getDataTime = TimeManager::currentTime();
        CoopEventBehaviour::lastUpdateTimestamp = 0;
        ASSERT_GE(FreeTasks().size(), 2u) << "the stand-in's board has free tasks";
    }

    bool StepUntil(const std::function<bool()>& done, int maxFrames = 3000) {
        return StepUntilDelivered(done, maxFrames);
    }

    bool Entered() const {
        const std::string enter =
            "uid=" + WWWRequestManager::myUID + "&coop_room_enter=1&coop_id=" + std::to_string(kCoop);
        const auto texts = server.SocketTextsReceived();
        return std::find(texts.begin(), texts.end(), enter) != texts.end();
    }

    static CoopHouseBehaviour::CoopDataPtr Coop() { return CoopHouseBehaviour::data->CurrentCoop(); }

    std::vector<TaskPtr> FreeTasks() const {
        std::vector<TaskPtr> free;
        for (const TaskPtr& task : record->taskList) {
            if (!task->HasUser() && task->removedTime == 0 && task->completedTime == 0) {
                free.push_back(task);
            }
        }
        return free;
    }

    // `uid`'s client's request to the stand-in about the task.
    nlohmann::json Act(const std::string& uid, const std::string& route, const std::string& taskId) {
        return AsPlayer(*helper, uid, "url_path=" + route + "&eid=" + record->id + "&task_id=" + taskId);
    }

    bool Post(const std::string& uid, const std::string& command, const std::vector<std::string>& fields) {
        return Accepted(PostChatLine(*helper, uid, CoopHouseBehaviour::CommandLine(command, fields)));
    }

    // Everything relayed before it was handled once the player's own marker
    // line came back.
    void Settle() {
        const std::string marker = "9" + std::to_string(++markers);
        ASSERT_TRUE(Post(WWWRequestManager::myUID, "invite_send", {marker}));
        ASSERT_TRUE(StepUntil([&] {
            const auto coop = Coop();
            return coop &&
                   std::any_of(coop->invitedList.begin(), coop->invitedList.end(),
                               [&](const CoopHouseBehaviour::UserPtr& user) { return user->uid == marker; });
        })) << "the marker line came back";
    }

    std::size_t Reloads() const {
        return server.RequestsTo("Regatta/get_tasks_only").size() + server.RequestsTo("Regatta/get").size();
    }

    void OpenWindow() {
        CoopEventUIBehaviour::Show(CoopEventUIBehaviour::SelectedTab::TasksList);
        ASSERT_TRUE(StepUntil([] {
            CoopEventUIBehaviour* window = CoopEventUIBehaviour::Current();
            return window != nullptr && AtRest(window->baseUI.Get());
        }));
        harness->Step(2);
        ASSERT_TRUE(record->IsCoopEventWindowActive());
    }

    std::unique_ptr<httplib::Client> helper;
    std::shared_ptr<Data> record;
    int markers = 0;
};

// Each member line as it changes the board the player holds.
TEST_F(CoopEventMemberLines, EachLineChangesTheBoardAsItSays) {
    // A member holding no task yet, so the stand-in lets him take one.
    const char* const kTaker = kOtherMember;
    const TaskPtr taken = FreeTasks()[0];
    const TaskPtr waiting = FreeTasks()[1];
    struct Case {
        const char* what;
        std::function<void()> act;  // the member's request and line
        std::function<bool()> applied;
    };
    const std::vector<Case> cases = {
        {"take",
         [&] {
             const nlohmann::json answer = Act(kTaker, "Regatta/task_get", taken->id);
             EXPECT_TRUE(Accepted(answer)) << answer.dump();
             ASSERT_TRUE(Accepted(
                 PostTaskLine(*helper, kTaker, "task_take", taken->id, Now() + taken->timeToComplete)));
         },
         [&] {
             return taken->HasUser() && taken->user->uid == kTaker &&
                    taken->endTime - taken->startTime == taken->timeToComplete;
         }},
        {"cancel",
         [&] {
             const nlohmann::json answer = Act(kTaker, "Regatta/task_cancel", taken->id);
             EXPECT_TRUE(Accepted(answer)) << answer.dump();
             ASSERT_TRUE(Accepted(PostTaskLine(*helper, kTaker, "task_cancel", taken->id, Now())));
         },
         [&] { return taken->isCanceled; }},
        {"speed-up of a waiting task",
         [&] {
             waiting->availableToTakeTime = Now() + 3000;
             ASSERT_TRUE(Accepted(PostTaskLine(*helper, kDeputy, "task_speedup", waiting->id, Now())));
         },
         [&] { return waiting->availableToTakeTime <= Now(); }},
        {"complete of a member's task",
         [&] {
             taken->isCanceled = false;
             ASSERT_TRUE(
                 Post(kTaker, "task_complete",
                      {kTaker, taken->id, std::to_string(Now()), std::to_string(taken->rewardPoints)}));
         },
         [&] { return taken->completedTime >= 2 && taken->isAnimatedAddPoints; }},
    };
    const int pointsBefore = Ranking::GetUserRanking(record->userRankingList, kTaker)->points;
    const int completedBefore = Ranking::GetUserRanking(record->userRankingList, kTaker)->completedTaskCount;
    for (const Case& c : cases) {
        c.act();
        EXPECT_TRUE(StepUntil(c.applied)) << c.what;
    }
    const auto standing = Ranking::GetUserRanking(record->userRankingList, kTaker);
    EXPECT_EQ(standing->points, pointsBefore + taken->rewardPoints);
    EXPECT_EQ(standing->completedTaskCount, completedBefore + 1);

    // The same completion once more credits nothing again.
    ASSERT_TRUE(Post(kTaker, "task_complete", {kTaker, taken->id, std::to_string(Now()), "1"}));
    Settle();
    EXPECT_EQ(standing->completedTaskCount, completedBefore + 1);
}

// A member's removal stays shown as removed while the board's fresh data is
// on its way, and leaves the removed list once it came.
TEST_F(CoopEventMemberLines, AnotherMembersRemovalShowsUntilTheRefreshEnds) {
    OpenWindow();
    ASSERT_TRUE(StepUntil([] { return !WWWManager::Singleton().IsCoopEventDataUpdating(); }));
    const TaskPtr task = FreeTasks()[0];
    const int removedBefore = record->removedTaskCount;
    server.Script("Regatta/get_tasks_only", testserver::Behaviour{.times = 1, .hold = true});
    const nlohmann::json answer = Act(kDeputy, "Regatta/task_remove", task->id);
    EXPECT_TRUE(Accepted(answer)) << answer.dump();
    const int at = Now();
    ASSERT_TRUE(Accepted(PostTaskLine(*helper, kDeputy, "task_remove", task->id, at)));
    ASSERT_TRUE(StepUntil([&] { return task->removedTime > 0; }));
    EXPECT_EQ(task->removedTime, at);
    EXPECT_EQ(record->removedTaskCount, removedBefore + 1);
    ASSERT_TRUE(StepUntilDelivered([&] { return server.WaitForHeld("Regatta/get_tasks_only", 1, 0); }));
    harness->Step(5);
    const auto& removed = CoopEventTaskListPanelUIBehaviour::removedTasks;
    EXPECT_NE(std::find(removed.begin(), removed.end(), task), removed.end())
        << "shown while the refresh runs";
    server.Release("Regatta/get_tasks_only");
    EXPECT_TRUE(StepUntil([&] { return std::find(removed.begin(), removed.end(), task) == removed.end(); }))
        << "gone once the fresh data came";
}

// The player's own removal line clears at once; another member's removal of
// the player's running task and his completion of it change nothing.
TEST_F(CoopEventMemberLines, LinesAboutThePlayersOwnTaskLeaveItToHim) {
    const TaskPtr mine = FreeTasks()[0];
    mine->user = CoopHouseBehaviour::User::GetUser(WWWRequestManager::myUID);
    mine->startTime = Now() - 60;
    mine->endTime = mine->startTime + std::max(mine->timeToComplete, 3600);
    record->participateEventId = record->id;
    ASSERT_EQ(record->currentUserTask(), mine);
    const int before = record->removedTaskCount;
    ASSERT_TRUE(Accepted(PostTaskLine(*helper, kDeputy, "task_remove", mine->id, Now())));
    ASSERT_TRUE(Post(kMember, "task_complete", {kMember, mine->id, std::to_string(Now()), "50"}));
    Settle();
    EXPECT_EQ(mine->removedTime, 0);
    EXPECT_EQ(record->removedTaskCount, before);
    EXPECT_LT(mine->completedTime, 2);

    const TaskPtr own = FreeTasks()[0];
    ASSERT_TRUE(Accepted(PostTaskLine(*helper, WWWRequestManager::myUID, "task_remove", own->id, Now())));
    ASSERT_TRUE(StepUntil([&] { return own->removedTime > 0; }));
    const auto& removed = CoopEventTaskListPanelUIBehaviour::removedTasks;
    EXPECT_EQ(std::find(removed.begin(), removed.end(), own), removed.end())
        << "the own removal clears at once";
}

// A take older than the newest applied time is dropped and starts one
// reload; a second stale line during it starts none.
TEST_F(CoopEventMemberLines, AStaleLineStartsOneReload) {
    const TaskPtr first = FreeTasks()[0];
    const TaskPtr second = FreeTasks()[1];
    ASSERT_TRUE(StepUntil([] { return !WWWManager::Singleton().IsCoopEventDataUpdating(); }));
    CoopEventBehaviour::lastUpdateTimestamp = Now();
    const std::size_t before = Reloads();
    // The reload's answer waits until the second line has been handled, so
    // that line comes during the reload however quick the stand-in is.
    server.Script("Regatta/get_tasks_only", testserver::Behaviour{.times = 1, .hold = true});
    ASSERT_TRUE(Accepted(
        PostTaskLine(*helper, kMember, "task_take", first->id, Now() - 100 + first->timeToComplete)));
    ASSERT_TRUE(StepUntil([] { return CoopEventBehaviour::lastUpdateCorrection; }));
    ASSERT_TRUE(Accepted(
        PostTaskLine(*helper, kMember, "task_take", second->id, Now() - 50 + second->timeToComplete)));
    Settle();
    server.Release("Regatta/get_tasks_only");
    ASSERT_TRUE(StepUntil([] { return !CoopEventBehaviour::lastUpdateCorrection; }));
    EXPECT_EQ(Reloads(), before + 1);
    EXPECT_FALSE(first->HasUser());
    EXPECT_FALSE(second->HasUser());
}

// A line that names another actor than its author, or an author the loaded
// member list does not hold, is dropped.
TEST_F(CoopEventMemberLines, AForgedLineIsDropped) {
    const TaskPtr task = FreeTasks()[0];
    struct Case {
        const char* what;
        const char* author;
        const char* named;
    };
    const std::vector<Case> cases = {
        {"another member named", kMember, kDeputy},
        {"the player named", kMember, WWWRequestManager::myUID.c_str()},
        {"an author gone from the member list", kOtherMember, kOtherMember},
    };
    auto& members = *Coop()->memberList;
    members.erase(
        std::remove_if(members.begin(), members.end(),
                       [](const CoopHouseBehaviour::UserPtr& user) { return user->uid == kOtherMember; }),
        members.end());
    for (const Case& c : cases) {
        ASSERT_TRUE(Accepted(
            PostTaskLine(*helper, c.author, "task_take", task->id, Now() + task->timeToComplete, c.named)))
            << c.what;
        Settle();
        EXPECT_FALSE(task->HasUser()) << c.what;
    }
    ASSERT_TRUE(
        Accepted(PostTaskLine(*helper, kMember, "task_take", task->id, Now() + task->timeToComplete)));
    EXPECT_TRUE(StepUntil([&] { return task->HasUser(); })) << "the author's own line";
}

// The board's reload waits a second, then for a refresh already running,
// then asks once; it leaves the stale guard's mark alone.
TEST_F(CoopEventMemberLines, TheBoardsReloadWaitsForTheRunningRefresh) {
    ASSERT_TRUE(StepUntil([] { return !WWWManager::Singleton().IsCoopEventDataUpdating(); }));
    server.Script("Regatta/get_tasks_only", testserver::Behaviour{.times = 1, .hold = true});
    WWWManager::Singleton().PreloadCoopEventData(nullptr, false, false);
    ASSERT_TRUE(StepUntilDelivered([&] { return server.WaitForHeld("Regatta/get_tasks_only", 1, 0); }));
    const std::size_t before = Reloads();
    record->UpdateTasks();
    PassSeconds(2);
    harness->Step(30);
    EXPECT_EQ(Reloads(), before) << "the running refresh is waited for";
    server.Release("Regatta/get_tasks_only");
    ASSERT_TRUE(StepUntil([&] { return Reloads() == before + 1; })) << "then one reload";
    ASSERT_TRUE(StepUntil([] { return !WWWManager::Singleton().IsCoopEventDataUpdating(); }));
    harness->Step(30);
    EXPECT_EQ(Reloads(), before + 1);
    EXPECT_FALSE(CoopEventBehaviour::lastUpdateCorrection);
}

}  // namespace
}  // namespace testsupport
