// The event record from the two reply shapes on the farm the client opens:
// times, state by the clock, participation, the board, the race group,
// milestones, the ranking reward, points and the timestamp guard.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <utility>
#include <string>
#include <vector>

#include "engine/data/StoredSettings.h"
#include "src/coop/event/CoopEventBehaviour.h"
#include "src/coop/team/CoopHouseBehaviour.h"
#include "src/core/MainManager.h"
#include "src/core/Settings.h"
#include "src/core/TimeManager.h"
#include "src/net/WWWRequestManager.h"
#include "src/ui/BaseUIBehaviour.h"
#include "src/features/quests/LevelUpUIBehaviour.h"
#include "src/ui/UIManager.h"
#include "tests/support/CoopMembership.h"
#include "tests/support/OpenFarmFixture.h"

namespace testsupport {
namespace {

using Data = CoopEventBehaviour::Data;
using State = CoopEventBehaviour::EventState;

// A reply as the server writes it, {NOW} replaced by the server clock's
// whole seconds plus the number after it ("{NOW+3600}").
std::string At(std::string text) {
    // The clock is read once, so all placeholders in one reply share the same base and the spans
    // between them stay exact: {NOW-21600} and {NOW+583200} lie 604800 seconds, seven days, apart.
    const long long now = static_cast<long long>(TimeManager::currentTime());
    // Each pass searches from the start again, which ends because the inserted digits hold no
    // "{NOW". A placeholder needs its closing brace. For "{NOW+3600}" the offset is "+3600", which
    // stoll reads with its sign; a bare "{NOW}" has an empty offset and counts as 0, since stoll
    // throws on an empty string.
    for (std::size_t at = text.find("{NOW"); at != std::string::npos; at = text.find("{NOW")) {
        const std::size_t end = text.find('}', at);
        const std::string offset = text.substr(at + 4, end - at - 4);
        text.replace(at, end - at + 1, std::to_string(now + (offset.empty() ? 0 : std::stoll(offset))));
    }
    return text;
}

// The numbers lean on one another. The group's count of 4 picks the thresholds under "4", though
// five co-ops are named; co-op 7 has 120 race points, which equals 40 + 80 in user_ranking and
// lies between the thresholds 100 and 200. League 2 picks the second rewards list, whose third
// entry "-" gives nothing.
constexpr const char* kReply = R"({
  "conf": {"settings": {"new_task_time": 3600, "speedup_new_task": "0,10,20,30", "tasks_amount": [3, 4, 5, 6]},
           "milestones": {"4": [100, 200, 400, 1000], "5": [120, 240, 480, 1200]},
           "rewards": [[{"name_1": "coins", "count_1": 3000}], [{"name_1": "coins", "count_1": 2000},
                        {"name_1": "coins", "count_1": 1000}, {"name_1": "-"}], [], []]},
  "event_date": {"eid": "42", "n": 42, "start_ts": {NOW-21600}, "end_ts": {NOW+583200}},
  "regatta_timeout": 86400,
  "milestones": {"m1": [{"sname": "coins", "count": 200}, {"sname": "-"}], "m2": [{"sname": "ruby", "count": 5}]},
  "group": {"group_data": {"gid": "g42-2", "eid": "42", "league": 2, "count": 4},
            "members": {"7": 120, "31": 2000, "32": 1300, "33": 700, "34": 0},
            "last_complete": {"7": {NOW-600}, "31": {NOW-700}, "32": {NOW-800}, "33": {NOW-900}}},
  "tasks": {"70001": {"sname": "agro_wheat", "count": 3, "time": 4, "points": 40},
            "70003": {"sname": "material_egg", "count": 2, "progress": 1, "time": 8, "points": 60,
                      "uid": "100003", "expire_ts": {NOW+25200}}},
  "removed_task_count": 2,
  "user_ranking": {"100001": {"points": 40, "completed_task_count": 1}, "100003": {"points": 80}},
  "previous_event": false,
  "profile": {"coop": {"eid": "42", "task_left": 1, "milestones": {"1": 0},
                       "regatta_daily_reset_ts": {NOW-3600}}}
})";

// One reply with two events: 43 starts in an hour, 42 ended an hour ago. The zero regatta_timeout
// leaves the hide time to the configuration, and with the 7200 seconds from SetUp event 42 stays
// visible for another 3600.
constexpr const char* kWithPrevious = R"({
  "conf": {"settings": {}, "milestones": {"4": [100, 200]}, "rewards": [[], [{"name_1": "ruby", "count_1": 9}]]},
  "event_date": {"eid": "43", "n": 43, "start_ts": {NOW+3600}, "end_ts": {NOW+608400}},
  "regatta_timeout": 0,
  "previous_event": {"event": {"eid": "42", "n": 42, "start_ts": {NOW-608400}, "end_ts": {NOW-3600},
                               "milestones": {"m1": [{"sname": "coins", "count": 100}]}},
                     "group": {"group_data": {"gid": "g42-2", "eid": "42", "league": 2, "count": 4},
                               "members": {"7": 900, "31": 500}},
                     "coop_event": {"tasks": {"1": {"sname": "agro_wheat"}}, "user_ranking": {}}},
  "profile": {"coop": {"eid": "42", "regatta_reward": false}}
})";

class CoopEventData : public OpenFarmFixture {
protected:
    CoopEventData() : OpenFarmFixture("coop_event_data") {}

    void SetUp() override {
        OpenTheFarm();
        // A fatal assertion inside OpenTheFarm ends only that function, so SetUp has to ask before
        // it touches the farm's data.
        if (HasFatalFailure()) {
            return;
        }
        // The replies list co-op 7 in the race group, so the points, place and reward checked for
        // the player's own co-op depend on this id.
        ASSERT_TRUE(CoopHouseBehaviour::data && CoopHouseBehaviour::data->coopId == 7);
        // A configuration of the defaults, open from the start.
        auto info = std::make_shared<CoopEventBehaviour::Info>();
        // state() gives None while unlock is empty, so a default one has to be put in before
        // another state can show.
        info->unlock.emplace();
        info->showEventAfterFinish = 7200;
        // Reading a reply writes its settings into this shared configuration. Installing a new one
        // for each test keeps those amendments from reaching the next.
        CoopEventBehaviour::info(info);
    }

    static std::shared_ptr<Data> Read(const char* reply, bool previous = false) {
        // The placeholders are filled at the call, so the times fit the clock of the test that
        // reads them.
        return std::make_shared<Data>(engine::JSONNode::Parse(At(reply)), previous);
    }
};

TEST_F(CoopEventData, TheCurrentEventFromTheReply) {
    const auto data = Read(kReply);
    const double now = TimeManager::currentTime();
    EXPECT_EQ(data->id, "42");
    EXPECT_TRUE(data->isInited);
    // At cuts the clock to whole seconds, while now is a later reading that may keep its fraction;
    // the tolerance of one second covers the difference.
    EXPECT_NEAR(data->startTime, now - 21600, 1);
    EXPECT_NEAR(data->hideEventTime - data->endTime, 86400, 0.1);
    EXPECT_EQ(data->state(), State::Active);
    EXPECT_TRUE(data->IsParticipated());
    EXPECT_EQ(data->currentUserEventData->leftTaskCount, 1);
    EXPECT_EQ(data->currentUserEventData->collectedMilestoneSlotsDict.count(1), 1u);
    // A profile written before a collect was carried out, read after it,
    // gives no taken slot back; it adds the ones it knows.
    const int taken = data->currentUserEventData->collectedMilestoneSlotsDict.at(1);
    data->UpdateFromProfile(engine::JSONNode::Parse(R"({"eid": "42", "milestones": {"2": 1}})"), false);
    EXPECT_EQ(data->currentUserEventData->collectedMilestoneSlotsDict, (std::map<int, int>{{1, taken}, {2, 1}}));
    EXPECT_EQ(data->removedTaskCount, 2);
    ASSERT_EQ(data->taskList.size(), 2u);
    EXPECT_TRUE(data->isTasksInited);
    // 70003 carries a uid and so has a holder; 70001 has none and is still free to take.
    EXPECT_EQ(data->GetTaskById("70003")->user->uid, "100003");
    EXPECT_EQ(CoopEventBehaviour::info()->removeTaskDelayInterval, 3600) << "the settings amend the configuration";
    // 1200 is a third of the 3600 seconds in new_task_time, with three prices after the leading 0
    // in speedup_new_task.
    EXPECT_EQ(CoopEventBehaviour::info()->speedupRemovedTaskPriceStep, 1200);

    // The race group: order by points, then who got there first.
    EXPECT_TRUE(data->m_IsGroupInited);
    EXPECT_EQ(data->leagueIndexGroup, 2);
    EXPECT_EQ(data->participantCountGroup, 4);
    std::vector<int> order;
    for (const auto& entry : data->eventRankingList) {
        order.push_back(entry->coopId);
    }
    // The points are 2000, 1300, 700, 120 and 0, all different, so here they settle the order
    // alone. Co-op 34 has no last_complete entry and still gets its place at the end.
    EXPECT_EQ(order, (std::vector<int>{31, 32, 33, 7, 34}));
    EXPECT_EQ(data->GetTotalCoopPoints(), 120);
    EXPECT_EQ(data->pointsDiff, 0) << "120 race points, 40 + 80 by the members";

    // Milestones of four participants, slots shared.
    const auto& milestones = data->GetMilestoneList();
    ASSERT_EQ(milestones.size(), 4u);
    EXPECT_EQ(milestones[1]->needPoints, 200);
    // 120 points pass the threshold of 100 and fall short of 200.
    EXPECT_EQ(data->GetReachedMilestonesCount(), 1);
    EXPECT_EQ(data->GetAvailableMilestoneRewardCount(), 0) << "milestone 1's slot was collected";
    EXPECT_EQ(data->GetAvailableTaskCount(), 5) << "league 2";
}

// The ranking reward: a place within the league's list, the first
// milestone reached, items to give.
TEST_F(CoopEventData, TheRankingRewardTests) {
    const auto data = Read(kReply);
    struct Case {
        int coopId;
        // Two kinds of nothing are kept apart: no value means the co-op gets no reward entry at
        // all, while 0 means its place has an entry with nothing in it to give.
        std::optional<std::size_t> items;
    };
    // League 2's list is coins 2000, coins 1000, "-". Places 1 and 2 (31 and 32) get one item
    // each, and place 3 (33) meets the "-" and gets an empty list. Co-op 7 is fourth, past the end
    // of the list; 34 comes behind it with no points, and 99 is not in the group.
    for (const Case& c : {Case{31, 1}, Case{32, 1}, Case{33, 0}, Case{7, std::nullopt}, Case{34, std::nullopt},
                          Case{99, std::nullopt}}) {
        const auto items = data->GetEventRankingRewardForCoop(c.coopId);
        // This has to stop the test on a mismatch: the block below dereferences c.items, which is
        // valid only once both sides agree.
        ASSERT_EQ(items.has_value(), c.items.has_value()) << "co-op " << c.coopId;
        if (items) {
            EXPECT_EQ(items->size(), *c.items) << "co-op " << c.coopId;
        }
    }
    EXPECT_FALSE(data->CanEventRankingRewardForCoop()) << "co-op 7 is fourth: no reward for that place";
    EXPECT_FALSE(data->isEventRewardCollected());
    data->OnEventRewardCollected();
    EXPECT_TRUE(data->isEventRewardCollected());
}

TEST_F(CoopEventData, ThePreviousEventAndTheNext) {
    const auto previous = Read(kWithPrevious, true);
    const auto next = Read(kWithPrevious, false);
    EXPECT_EQ(previous->id, "42");
    EXPECT_EQ(next->id, "43");
    EXPECT_EQ(previous->state(), State::Rewarding);
    EXPECT_EQ(next->state(), State::None) << "no announcement time configured";
    EXPECT_NEAR(previous->hideEventTime - previous->endTime, 7200, 0.1) << "no timeout: shown the configured time";
    EXPECT_TRUE(previous->IsParticipated()) << "the profile names the event whose rewards wait";
    EXPECT_FALSE(next->IsParticipated()) << "until 43 starts the profile is about 42";
    // The single task sits in previous_event's coop_event. The reply has no tasks at its top
    // level, so the next event's board is empty.
    ASSERT_EQ(previous->taskList.size(), 1u);
    EXPECT_TRUE(next->taskList.empty());
    // The count follows the two thresholds in conf, 100 and 200, not the single m1 slot the event
    // brings.
    EXPECT_EQ(previous->GetMilestoneList().size(), 2u);
    EXPECT_EQ(previous->eventRankingList.front()->coopId, 7);
    // League 2's list holds one entry, ruby 9, so only the first place is covered, and 900 points
    // are past the first threshold of 100.
    EXPECT_TRUE(previous->CanEventRankingRewardForCoop()) << "first in league 2 with 900 points";
}

// State by the clock, around the start, end and hide time.
TEST_F(CoopEventData, StateByTheClock) {
    CoopEventBehaviour::info()->eventAnnouncementTime = 3600;
    // One record serves all the cases with new times each round, which works because state()
    // answers from the times it finds at the call.
    const auto data = std::make_shared<Data>();
    const double now = TimeManager::currentTime();
    struct Case {
        double start, end, hide;
        State state;
    };
    // Starts 3601 and 3599 seconds ahead fall on either side of the 3600-second announcement time.
    // The other three put the start, end and hide time at now in turn: a time equal to the clock
    // counts as reached, so the event is already active, already rewarding or already gone.
    for (const Case& c : {Case{now + 3601, now + 9000, now + 9999, State::None},
                          Case{now + 3599, now + 9000, now + 9999, State::Announcing},
                          Case{now, now + 9000, now + 9999, State::Active},
                          Case{now - 9000, now, now + 9999, State::Rewarding},
                          Case{now - 9000, now - 10, now, State::None}}) {
        data->startTime = c.start;
        data->endTime = c.end;
        data->hideEventTime = c.hide;
        EXPECT_EQ(data->state(), c.state) << "start " << c.start - now;
    }
    // The clock now stands in the middle of the event, which would give Active, so a None below
    // can only come from the unlock rule.
    data->startTime = now - 10;
    data->endTime = now + 10;
    CoopEventBehaviour::info()->unlock->lvl = 999;
    EXPECT_EQ(data->state(), State::None) << "below the unlock level";
    // A missing unlock closes the event; it does not open it to everyone.
    CoopEventBehaviour::info()->unlock.reset();
    EXPECT_EQ(data->state(), State::None) << "no unlock";
}

TEST_F(CoopEventData, TheTimestampGuardRefusesOlderUpdatesAndAsksOnceForFreshData) {
    const auto data = Read(kReply);
    // These fields are static and outlive a Data object, so the test sets them itself instead of
    // relying on what opening the farm left there.
    CoopEventBehaviour::data = data;
    CoopEventBehaviour::getDataTime = TimeManager::currentTime();
    // The farm's own first load of the event came before.
    CoopEventBehaviour::lastUpdateTimestamp = 0;
    const int now = static_cast<int>(TimeManager::currentTime());
    // Either of two requests counts as a refresh, so their numbers are added up, and only the
    // growth from this starting value is checked.
    const std::size_t before =
        server.RequestsTo("Regatta/get_tasks_only").size() + server.RequestsTo("Regatta/get").size();
    EXPECT_TRUE(data->CheckTimestamp(0));
    // The first call raises the newest stamp seen to now - 100. The second carries an equal stamp
    // and still passes; the next one is older by a single second and is refused.
    EXPECT_TRUE(data->CheckTimestamp(now - 100));
    EXPECT_TRUE(data->CheckTimestamp(now - 100));
    EXPECT_FALSE(data->CheckTimestamp(now - 101));
    EXPECT_TRUE(CoopEventBehaviour::lastUpdateCorrection);
    // The correction flag is still up from the refusal before, so this update is turned down
    // without a second request.
    EXPECT_FALSE(data->CheckTimestamp(now - 102));
    ASSERT_TRUE(StepUntil([] { return !CoopEventBehaviour::lastUpdateCorrection; }));
    const std::size_t after =
        server.RequestsTo("Regatta/get_tasks_only").size() + server.RequestsTo("Regatta/get").size();
    EXPECT_EQ(after - before, 1u) << "one refresh for both refusals";
    EXPECT_GE(CoopEventBehaviour::lastUpdateTimestamp, now - 100) << "the refresh's own time stamp is newer";
}

// A refresh a refused update asked for that ends under the level-up window
// drops its callbacks; a later refusal still asks again.
TEST_F(CoopEventData, ARefreshEndingUnderTheLevelUpWindowLetsTheGuardAskAgain) {
    const auto data = Read(kReply);
    CoopEventBehaviour::data = data;
    CoopEventBehaviour::getDataTime = TimeManager::currentTime();
    MainManager::settings->is_clear_window_queue_after_level_up = true;
    UIManager* ui = UIManager::Singleton();
    // levelUpUI may be unset; the null result then fails the assertion below instead of crashing
    // here.
    BaseUIBehaviour* levelUp = ui->levelUpUI ? ui->levelUpUI->gameObject().GetComponent<BaseUIBehaviour>() : nullptr;
    ASSERT_NE(levelUp, nullptr);
    ASSERT_TRUE(ui->Show(levelUp->gameObject().name()));
    // Show alone is not enough: the refusal has to come while the level-up window is the current
    // one.
    ASSERT_TRUE(StepUntil([] { return UIManager::IsCurrentWindowLevelUp(); }));
    const int now = static_cast<int>(TimeManager::currentTime());
    const auto asked = [this] {
        return server.RequestsTo("Regatta/get_tasks_only").size() + server.RequestsTo("Regatta/get").size();
    };
    // A newest stamp 1000 seconds ahead makes now look old, so the guard refuses it at once.
    CoopEventBehaviour::lastUpdateTimestamp = now + 1000;
    const std::size_t before = asked();
    EXPECT_FALSE(data->CheckTimestamp(now));
    EXPECT_TRUE(CoopEventBehaviour::lastUpdateCorrection);
    // The flag has to come down although the refresh's callbacks were dropped. If it stayed up,
    // the guard would take a refresh to be under way and would not ask again.
    ASSERT_TRUE(StepUntil([] { return !CoopEventBehaviour::lastUpdateCorrection; }));
    ASSERT_TRUE(StepUntil([&] { return WWWRequestManager::Singleton().CountOfActiveWaitResponse() == 0; }));
    // The refresh may have brought a stamp of its own, so the future one is set again to be sure
    // of the second refusal.
    CoopEventBehaviour::lastUpdateTimestamp = now + 1000;
    EXPECT_FALSE(data->CheckTimestamp(now));
    EXPECT_TRUE(CoopEventBehaviour::lastUpdateCorrection) << "the second refusal asks again";
    // One request for each refusal makes two more than at the start. The wait gives the second one
    // time to reach the server.
    ASSERT_TRUE(StepUntil([&] { return asked() >= before + 2; }));
}

// Leaving the co-op mid-event, by the member record or by the profile,
// takes the player out of the event: no running task is left.
TEST_F(CoopEventData, LeavingTheCoopMidEventLeavesNoCurrentTask) {
    const std::string me = WWWRequestManager::myUID;
    // The uid is spliced in between two raw strings. Of the four braces after NOW+3600 the first
    // closes the placeholder and is replaced with it; the other three close the task, the task
    // list and the reply.
    const std::string board = At(R"({"tasks": {"9": {"sname": "agro_wheat", "count": 3, "time": 4, "uid": ")" + me +
                                 R"(", "expire_ts": {NOW+3600}}}})");
    const std::vector<std::pair<const char*, std::function<void()>>> ways = {
        {"the member record", [] { coop_test::Leave(); }},
        {"the profile", [] { CoopHouseBehaviour::UpdateProfileData(engine::JSONNode::Parse(R"({"profile": {"coop": {}}})")); }},
    };
    for (const auto& [way, leave] : ways) {
        // The way before ended with the player out of the co-op, so each round has to join again
        // before it reads its record.
        coop_test::Join(7);
        const auto data = Read(kReply);
        CoopEventBehaviour::data = data;
        data->OnGetCoopEventTasks(engine::JSONNode::Parse(board), false);
        // Without a running task at this point, the null check after leaving would prove nothing.
        ASSERT_NE(data->currentUserTask(), nullptr) << way;
        leave();
        // The check goes through the shared pointer rather than the local data, so it also covers
        // a record put in its place on leaving.
        ASSERT_FALSE(CoopEventBehaviour::data->IsParticipated()) << way;
        EXPECT_EQ(CoopEventBehaviour::data->currentUserTask(), nullptr) << way;
    }
}

// The co-op configuration's "milestones" give each milestone position the
// league it needs: one position a league, from the lowest league up.
TEST_F(CoopEventData, MilestonesNeedTheLeaguesTheCoopConfigurationNames) {
    const auto& leagues = CoopHouseBehaviour::CoopLeague::leagueList;
    ASSERT_EQ(leagues.size(), 4u);
    const auto data = Read(kReply);
    const auto& milestones = data->GetMilestoneList();
    ASSERT_EQ(milestones.size(), 4u);
    for (std::size_t i = 0; i < milestones.size(); ++i) {
        // The league list runs from the highest down, so it is read from its end: milestone 0
        // needs leagues[3] and milestone 3 needs leagues[0]. The two size checks keep the index in
        // range.
        EXPECT_EQ(milestones[i]->leagueLevelRequire, leagues[leagues.size() - 1 - i]) << "milestone " << i;
    }
}

// Members' command lines change the board as they say.
TEST_F(CoopEventData, MembersCommandLines) {
    const auto data = Read(kReply);
    CoopEventBehaviour::data = data;
    CoopEventBehaviour::getDataTime = TimeManager::currentTime();
    const int now = static_cast<int>(TimeManager::currentTime());
    // Both pointers are kept across the commands below, so the checks see a change only if it is
    // made in the existing task and not in a new object.
    const auto free = data->GetTaskById("70001");
    const auto held = data->GetTaskById("70003");

    // Taking and completing name the member first and the task second; cancelling, removing and
    // speeding up name the task first. Both are strings, so the compiler does not notice a swap.
    data->OnTakeTask("100011", "70001", now + 4 * 3600);
    ASSERT_TRUE(free->user);
    EXPECT_EQ(free->user->uid, "100011");
    EXPECT_EQ(free->endTime - free->startTime, 4 * 3600);

    data->OnCompleteTask("100003", "70003", now);
    EXPECT_GT(held->completedTime, 0);
    EXPECT_TRUE(held->isAnimatedAddPoints);
    // 100003 starts with 80 points and no completed_task_count in the reply. Task 70003 is worth
    // 60, which makes 140 points and a count of 1.
    const auto member = CoopEventBehaviour::EventCoopUsersRanking::GetUserRanking(data->userRankingList, "100003");
    EXPECT_EQ(member->points, 80 + 60);
    EXPECT_EQ(member->completedTaskCount, 1);
    data->OnCompleteTask("100003", "70003", now);
    EXPECT_EQ(member->completedTaskCount, 1) << "once";

    data->OnCancelTask("70001", "100011", now);
    EXPECT_TRUE(free->isCanceled);
    // 100011 is not in the reply's user_ranking, yet the result is dereferenced, so by now the
    // list has to yield an entry for that member.
    EXPECT_EQ(CoopEventBehaviour::EventCoopUsersRanking::GetUserRanking(data->userRankingList, "100011")
                  ->canceledTaskCount,
              0)
        << "another member's cancel count is the server's";

    // The removal count goes from the reply's 2 to 3, and the stamp now + 1 is later than those
    // before it, which the last step builds on.
    data->OnRemoveTask("70001", "100011", now + 1);
    EXPECT_EQ(free->removedTime, now + 1);
    EXPECT_EQ(data->removedTaskCount, 3);

    // An older line than the newest seen is refused.
    free->removedTime = 0;
    free->user = nullptr;
    // A wait of 500 seconds is something a speed-up would change. The line below carries now -
    // 100, behind the removal's now + 1, so the wait has to stay as it is.
    free->availableToTakeTime = now + 500;
    data->OnSpeedupTask("70001", "100011", now - 100);
    EXPECT_EQ(free->availableToTakeTime, now + 500);
}

// The player's own tasks that ran out unfinished count once, also after a restart.
TEST_F(CoopEventData, IncompleteOwnTasksCountOnceAndAreStored) {
    MainManager::settings->save_regatta_incompleted_tasks = true;
    const std::string me = WWWRequestManager::myUID;
    const std::string board = At(R"({"tasks": {"9": {"sname": "agro_wheat", "count": 3, "time": 1, "uid": ")" + me +
                                 R"(", "expire_ts": {NOW-10}}}})");
    const auto data = Read(kReply);
    data->OnGetCoopEventTasks(engine::JSONNode::Parse(board), false);
    data->OnIncompleteTask(data->GetTaskById("9"), me);
    data->OnIncompleteTask(data->GetTaskById("9"), me);
    const auto mine = CoopEventBehaviour::EventCoopUsersRanking::GetUserRanking(data->userRankingList, me);
    EXPECT_EQ(mine->incompletedTaskCount, 1);
    const auto stored = engine::JSONNode::Parse(
        engine::StoredSettings::GetString(CoopEventBehaviour::KEY_REGATTA_INCOMPLETED_TASK));
    // The event and the co-op are stored beside the task ids, which tells this list apart from one
    // kept for another event or co-op.
    EXPECT_EQ(stored["eid"].Value(), "42");
    EXPECT_EQ(stored["coop_id"].Value(), "7");
    EXPECT_EQ(stored["tasks"][0].Value(), "9");

    // A second record read from the same reply stands for the restart: it shares no memory of the
    // task with the first, only the stored settings.
    const auto again = Read(kReply);
    again->OnGetCoopEventTasks(engine::JSONNode::Parse(board), false);
    // Loading has to come before the expiry is reported; otherwise the new record would not know
    // the task and would count it again.
    again->LoadIncompletedTasks("7");
    again->OnIncompleteTask(again->GetTaskById("9"), me);
    EXPECT_EQ(CoopEventBehaviour::EventCoopUsersRanking::GetUserRanking(again->userRankingList, me)
                  ->incompletedTaskCount,
              0)
        << "counted before the restart";
}

// With the game setting off nothing is stored, yet a task counts once.
TEST_F(CoopEventData, IncompleteOwnTasksCountOnceWithoutBeingStored) {
    MainManager::settings->save_regatta_incompleted_tasks = false;
    // A key left by an earlier test would fail the last check whatever this test does.
    engine::StoredSettings::DeleteKey(CoopEventBehaviour::KEY_REGATTA_INCOMPLETED_TASK);
    const std::string me = WWWRequestManager::myUID;
    const std::string board = At(R"({"tasks": {"9": {"sname": "agro_wheat", "count": 3, "time": 1, "uid": ")" + me +
                                 R"(", "expire_ts": {NOW-10}}}})");
    const auto data = Read(kReply);
    data->OnGetCoopEventTasks(engine::JSONNode::Parse(board), false);
    // Three reports give one count, so the record itself remembers the task when nothing is
    // stored.
    for (int expiry = 0; expiry < 3; ++expiry) {
        data->OnIncompleteTask(data->GetTaskById("9"), me);
    }
    EXPECT_EQ(CoopEventBehaviour::EventCoopUsersRanking::GetUserRanking(data->userRankingList, me)
                  ->incompletedTaskCount,
              1);
    EXPECT_FALSE(engine::StoredSettings::HasKey(CoopEventBehaviour::KEY_REGATTA_INCOMPLETED_TASK));
}

}  // namespace
}  // namespace testsupport
