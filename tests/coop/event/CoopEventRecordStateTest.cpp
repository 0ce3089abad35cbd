// The event record on the farm the client opens against the stand-in, on
// its clock: the state at its edges and how long an event stays shown,
// participation by join time and profile, the co-op's points while the race
// runs and after, ranking rewards and the league change after the end.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "engine/data/JSONNode.h"
#include "src/coop/event/CoopEventBehaviour.h"
#include "src/coop/event/CoopEventData.h"
#include "src/coop/event/CoopEventMilestone.h"
#include "src/coop/event/CoopEventRanking.h"
#include "src/coop/event/CoopEventTask.h"
#include "src/coop/team/CoopData.h"
#include "src/coop/team/CoopHouseBehaviour.h"
#include "src/coop/team/CoopLeague.h"
#include "src/coop/team/CoopMembership.h"
#include "src/coop/team/CoopUser.h"
#include "src/core/MainManager.h"
#include "src/core/TimeManager.h"
#include "src/core/UserInfo.h"
#include "src/net/WWWRequestManager.h"
#include "tests/support/CoopEventRecord.h"
#include "tests/support/CoopMembership.h"
#include "tests/support/OpenFarmFixture.h"

namespace testsupport {
namespace {

using Data = CoopEventBehaviour::Data;
using State = CoopEventBehaviour::EventState;
using League = CoopHouseBehaviour::CoopLeague;

constexpr int kMyCoop = 7;
constexpr double kAnnounce = 3600;

std::string Whole(double seconds) { return std::to_string(static_cast<long long>(seconds)); }

class CoopEventRecordState : public OpenFarmFixture {
protected:
    CoopEventRecordState() : OpenFarmFixture("coop_event_record_state") {}

    void SetUp() override {
        OpenTheFarmOnTheStandIn();
        if (HasFatalFailure()) {
            return;
        }
        coop = coop_test::Join(kMyCoop, {"100003"}, "member");
        coop_event_test::UnlockCoopHouse();
        auto info = std::make_shared<CoopEventBehaviour::Info>();
        info->unlock.emplace();
        info->eventAnnouncementTime = kAnnounce;
        info->showEventAfterFinish = 7200;
        CoopEventBehaviour::info(info);
    }

    static double Now() { return TimeManager::currentTime(); }

    // An event reply: event "42" from `start` to `end` (server seconds),
    // `extra` added at its root.
    static std::shared_ptr<Data> Reply(double start, double end, const std::string& extra = "") {
        const std::string text = R"({"event_date": {"eid": "42", "n": 42, "start_ts": )" + Whole(start) +
                                 R"(, "end_ts": )" + Whole(end) + "}" + (extra.empty() ? "" : ", " + extra) + "}";
        return std::make_shared<Data>(engine::JSONNode::Parse(text), false);
    }

    // A race of `racers` co-ops in league `league`: the player's co-op at
    // `place` with `points`, the others around it; three rewarded places, the
    // first milestone at `threshold` (none when 0).
    std::shared_ptr<Data> Race(int racers, int place, int points, int league, int threshold) {
        auto record = coop_event_test::Event(coop_event_test::Phase::Active);
        std::string members;
        for (int position = 1; position <= racers; ++position) {
            const int coopId = position == place ? kMyCoop : 100 + position;
            // Places above the player's have more points, those below fewer.
            const int score = position == place ? points : position < place ? points + 10 * (place - position)
                                                                              : std::max(0, points - 1 - position);
            members += (members.empty() ? "" : ",") + ("\"" + std::to_string(coopId) + "\": " + std::to_string(score));
        }
        record->participantCountGroup = 4;
        if (threshold > 0) {
            auto first = std::make_shared<CoopEventBehaviour::EventMilestone>(engine::JSONNode(), engine::JSONNode(), 0);
            first->needPoints = threshold;
            record->milestoneByParticipantDict[4] = {first};
        }
        auto reward = std::make_shared<CoopEventBehaviour::EventReward>();
        reward->eventRewardList = {{MainManager::Item("coins", 300)}, {MainManager::Item("coins", 200)},
                                   {MainManager::Item("coins", 100)}};
        record->rewardDictionary[league] = reward;
        record->UpdateGroupData(engine::JSONNode::Parse(R"({"gid": "g42", "eid": "42", "count": 4, "league": )" +
                                                        std::to_string(league) + R"(, "members": {)" + members +
                                                        "}}"));
        return record;
    }

    CoopHouseBehaviour::CoopDataPtr coop;
};

// The state at each edge of the event's times, read from a reply.
TEST_F(CoopEventRecordState, TheStateAtItsEdges) {
    struct Case {
        const char* name;
        double start, end;  // from now
        State state;
    };
    // Shown 300 s after the end.
    for (const Case& c : {Case{"an announcement's length before the start", kAnnounce, 600, State::None},
                          Case{"within the announcement", kAnnounce - 1, 600, State::Announcing},
                          Case{"a second before the start", 1, 600, State::Announcing},
                          Case{"at the start", 0, 600, State::Active},
                          Case{"a second before the end", -599, 1, State::Active},
                          Case{"at the end", -600, 0, State::Rewarding},
                          Case{"a second before it hides", -899, -299, State::Rewarding},
                          Case{"when it hides", -900, -300, State::None}}) {
        const double now = Now();
        const auto record = Reply(now + c.start, now + c.end, R"("regatta_timeout": 300)");
        // The reply's whole seconds, then the edge exactly on the clock.
        record->startTime = now + c.start;
        record->endTime = now + c.end;
        record->hideEventTime = record->endTime + 300;
        if (c.start == kAnnounce) {
            CoopEventBehaviour::info()->eventAnnouncementTime = record->startTime - now;
        }
        EXPECT_EQ(record->state(), c.state) << c.name;
        CoopEventBehaviour::info()->eventAnnouncementTime = kAnnounce;
    }
    // And on the clock the stand-in follows: the event moves on by itself.
    const auto record = Reply(std::ceil(Now()) + 5, std::ceil(Now()) + 65, R"("regatta_timeout": 60)");
    EXPECT_EQ(record->state(), State::Announcing);
    for (const State next : {State::Active, State::Rewarding, State::None}) {
        PassSeconds(60);
        EXPECT_EQ(record->state(), next);
    }
}

// "regatta_timeout" decides how long an ended event stays shown: a day when
// missing, the configuration's time when 0.
TEST_F(CoopEventRecordState, AnEndedEventStaysShownForItsTimeout) {
    struct Case {
        const char* timeout;
        double shown;
    };
    for (const Case& c : {Case{"", 86400}, Case{R"("regatta_timeout": 0)", 7200},
                          Case{R"("regatta_timeout": 300)", 300}}) {
        const double end = Now() - 1;
        const auto record = Reply(end - 600, end, c.timeout);
        EXPECT_EQ(record->hideEventTime - record->endTime, c.shown) << c.timeout;
        EXPECT_FALSE(record->active) << "read after its end";
        EXPECT_EQ(record->number, 42);
        EXPECT_FALSE(record->introText.empty());
        record->endTime = Now() - c.shown + 1;
        record->hideEventTime = record->endTime + c.shown;
        EXPECT_EQ(record->state(), State::Rewarding) << c.timeout;
        record->hideEventTime = Now();
        EXPECT_EQ(record->state(), State::None) << c.timeout;
    }
    EXPECT_TRUE(Reply(Now() - 10, Now() + 600)->active) << "read while it runs";
}

// Participation by the profile's event id and, for a member who was in the
// co-op before the start, by the event's standings.
TEST_F(CoopEventRecordState, ParticipationByJoinTimeAndProfile) {
    const std::string me = WWWRequestManager::myUID;
    struct Case {
        const char* name;
        bool joinedBefore;
        bool inStandings;
        std::vector<const char*> profiles;  // "eid" of each profile read in turn; null: no profile
        const char* participation;
        bool participates;
    };
    const std::vector<Case> cases = {
        {"joined after, this event", false, false, {"42"}, "42", true},
        {"joined after, named by the standings only", false, true, {nullptr}, "", false},
        {"joined before, named by the standings", true, true, {nullptr}, "", true},
        {"joined before, not named", true, false, {nullptr}, "", false},
        {"an older event leaves it", false, false, {"42", "41"}, "42", true},
        {"an empty one clears it", false, false, {"42", ""}, "", false},
        {"a newer one replaces it", false, false, {"42", "43"}, "43", false},
        {"no profile keeps it", false, false, {"42", nullptr}, "42", true},
    };
    for (const Case& c : cases) {
        Data::currentUserEventDataDictionary().clear();
        const double start = std::floor(Now()) - 600;
        const auto record = Reply(start, start + 86400);
        CoopEventBehaviour::data = record;
        const auto mine = CoopHouseBehaviour::data->CurrentCoopUser();
        ASSERT_NE(mine, nullptr) << c.name;
        mine->joinCoopTime = c.joinedBefore ? start - 60 : start;
        record->OnGetCoopEventTasks(
            engine::JSONNode::Parse(c.inStandings ? R"({"user_ranking": {")" + me + R"(": {"points": 5}}})" : "{}"),
            false);
        for (const char* eid : c.profiles) {
            if (eid != nullptr) {
                record->UpdateFromProfile(engine::JSONNode::Parse(std::string(R"({"eid": ")") + eid +
                                                                  R"(", "last_eid": "40"})"),
                                          false);
            } else {
                record->OnGetCoopEventTasks(engine::JSONNode::Parse("{}"), false);
            }
        }
        EXPECT_EQ(record->participateEventId, c.participation) << c.name;
        EXPECT_EQ(record->IsParticipate(), c.participates) << c.name;
        if (c.profiles.front() != nullptr) {
            EXPECT_EQ(record->participateEventIdPrevious, "40") << c.name;
        }
    }
}

// Points of completed tasks the race tab has not shown are held back while
// the race runs; once it is over they count as shown.
TEST_F(CoopEventRecordState, PointsWhileTheRaceRunsAndAfter) {
    struct Case {
        coop_event_test::Phase phase;
        int withoutShown;
        bool markedShown;
    };
    for (const Case& c : {Case{coop_event_test::Phase::Active, 440, false},
                          Case{coop_event_test::Phase::Rewarding, 500, true}}) {
        const auto record = Race(2, 1, 500, 2, 0);
        coop_event_test::SetPhase(c.phase);
        auto shown = std::make_shared<CoopEventBehaviour::EventTask>();
        shown->rewardPoints = 30;
        shown->isAnimatedAddPoints = true;
        auto pending = std::make_shared<CoopEventBehaviour::EventTask>();
        pending->rewardPoints = 60;
        record->completedTaskList = {shown, pending};
        EXPECT_EQ(record->GetTotalCoopPoints(), 500);
        EXPECT_EQ(record->raceCoopRankingDict.at(kMyCoop)->regattaPointsIgnoreAnimatedTaskPoints, c.withoutShown);
        EXPECT_EQ(record->GetTotalCoopPointsIgnoreAnimatedTaskPoints(), c.withoutShown);
        EXPECT_EQ(pending->isAnimatedAddPoints, c.markedShown);
    }
}

// A ranking reward needs a place among the rewarded ones and the first
// milestone's points (1 without a ladder).
TEST_F(CoopEventRecordState, RankingRewardsByPlaceAndThreshold) {
    struct Case {
        const char* name;
        int place, points, threshold;
        int coopId;  // whose reward
        int items;   // coins of the reward; 0: none
    };
    const std::vector<Case> cases = {
        {"first with the milestone's points", 1, 150, 100, kMyCoop, 300},
        {"third", 3, 150, 100, kMyCoop, 100},
        {"past the places", 4, 150, 100, kMyCoop, 0},
        {"first below the milestone", 1, 99, 100, kMyCoop, 0},
        {"no ladder: one point is enough", 1, 1, 0, kMyCoop, 300},
        {"no ladder, no points", 1, 0, 0, kMyCoop, 0},
        {"position 0: not in the race", 1, 150, 100, 999, 0},
    };
    for (const Case& c : cases) {
        const auto record = Race(6, c.place, c.points, 2, c.threshold);
        const auto items = record->GetEventRankingRewardForCoop(c.coopId);
        ASSERT_EQ(items.has_value(), c.items > 0) << c.name;
        if (items) {
            ASSERT_EQ(items->size(), 1u) << c.name;
            EXPECT_EQ(items->front().amount(), c.items) << c.name;
        }
        if (c.coopId == kMyCoop) {
            EXPECT_EQ(record->CanEventRankingRewardForCoop(), c.items > 0) << c.name;
        }
        EXPECT_EQ(record->GetCurrentEventRewardList(c.coopId).size(), 3u) << c.name;
    }
    const auto unknown = Race(6, 1, 150, 99, 100);
    EXPECT_FALSE(unknown->GetEventRankingRewardForCoop(kMyCoop)) << "a league the configuration lacks";
    EXPECT_TRUE(unknown->GetCurrentEventRewardList(0).empty());
}

// After the end the co-op's cached league moves up for a rewarded place,
// down for the last four places of a race of more than six or for too few
// points, and stays put where no neighbour league exists.
TEST_F(CoopEventRecordState, TheLeagueChangesAfterTheEnd) {
    int top = 0;
    int bottom = 0;
    for (const auto& [index, league] : League::leagueDictionary) {
        top = top == 0 ? index : std::min(top, index);
        bottom = std::max(bottom, index);
    }
    ASSERT_GE(bottom - top, 2) << "a league between the top and the bottom";
    const int middle = top + 1;
    struct Case {
        const char* name;
        int racers, place, points, league;
        bool receivedAfterTheEnd;
        int after;
    };
    const std::vector<Case> cases = {
        {"10: first moves up", 10, 1, 150, middle, false, middle - 1},
        {"10: fifth stays", 10, 5, 150, middle, false, middle},
        {"10: seventh drops", 10, 7, 150, middle, false, middle + 1},
        {"10: last drops", 10, 10, 150, middle, false, middle + 1},
        {"6: last stays", 6, 6, 150, middle, false, middle},
        {"6: second below the milestone drops", 6, 2, 50, middle, false, middle + 1},
        {"top league: first stays", 10, 1, 150, top, false, top},
        {"bottom league: last stays", 10, 10, 150, bottom, false, bottom},
        {"read after the end: left alone", 10, 10, 150, middle, true, middle},
    };
    for (const Case& c : cases) {
        coop->league = League::GetByIndex(c.league);
        const auto record = Race(c.racers, c.place, c.points, c.league, 100);
        coop_event_test::SetPhase(coop_event_test::Phase::Rewarding);
        CoopEventBehaviour::getDataTime = c.receivedAfterTheEnd ? record->endTime + 1 : record->endTime - 60;
        ASSERT_EQ(record->raceCoopRankingDict.at(kMyCoop)->regattaPosition, c.place) << c.name;
        record->UpdateCoopLeagueAfterFinish();
        const int after = coop->league ? coop->league->index : 0;
        EXPECT_EQ(after, c.after) << c.name;
    }
}

// A member update of another race group changes nothing; one of this group
// moves the points.
TEST_F(CoopEventRecordState, MemberUpdatesOnlyForTheRecordsGroup) {
    const auto record = Race(2, 1, 500, 2, 0);
    for (const auto& [gid, points] : std::vector<std::pair<const char*, int>>{{"g41", 500}, {"g42", 640}}) {
        record->UpdateGroupMembersData(engine::JSONNode::Parse(std::string(R"({"gid": ")") + gid +
                                                               R"(", "members": {"7": 640}})"));
        EXPECT_EQ(record->GetTotalCoopPoints(), points) << gid;
    }
}

// A forced task answer settles every confirmation the pier waits for; an
// unforced one leaves them. Its profile names the co-op the board is for.
TEST_F(CoopEventRecordState, AForcedTaskAnswerSettlesThePiersWaits) {
    for (const bool force : {false, true}) {
        const auto record = coop_event_test::Event(coop_event_test::Phase::Active);
        record->tasksForCoopId.clear();
        CoopEventBehaviour::isWaitCompleteTaskData = true;
        CoopEventBehaviour::waitCompleteTaskId = "9";
        CoopEventBehaviour::waitTaskDataRequestCount = 2;
        CoopEventBehaviour::waitTaskId = "9";
        record->OnGetCoopEventTasks(engine::JSONNode::Parse(R"({"profile": {"coop": {"eid": "1", "id": 7,
            "last_eid": "0", "cancel_task_time": 1234}}, "tasks": {"9": {"sname": "agro_wheat", "count": 3}}})"),
                                    force);
        EXPECT_EQ(record->tasksForCoopId, "7") << force;
        EXPECT_EQ(record->cancelTaskTime, 1234) << force;
        EXPECT_EQ(record->participateEventIdPrevious, "0") << force;
        EXPECT_EQ(CoopEventBehaviour::isWaitCompleteTaskData, !force);
        EXPECT_EQ(CoopEventBehaviour::waitCompleteTaskId.empty(), force);
        EXPECT_EQ(CoopEventBehaviour::waitTaskDataRequestCount, force ? 0 : 2);
        EXPECT_EQ(CoopEventBehaviour::waitTaskId.empty(), force);
    }
}

// The answer of a task action: its profile, its board under "event" and
// its race under "group_data".
TEST_F(CoopEventRecordState, ATaskActionsAnswer) {
    const auto record = coop_event_test::Event(coop_event_test::Phase::Active);
    record->UpdateFromResponse(engine::JSONNode::Parse(R"({"profile": {"coop": {"eid": "1", "cancel_task_time": 77}},
        "event": {"tasks": {"5": {"sname": "agro_wheat", "count": 3}}, "removed_task_count": 2},
        "group_data": {"gid": "g1", "eid": "1", "count": 3, "league": 2, "members": {"7": 90, "8": 120}}})"));
    EXPECT_EQ(record->cancelTaskTime, 77);
    ASSERT_NE(record->GetTaskById("5"), nullptr);
    EXPECT_EQ(record->removedTaskCount, 2);
    EXPECT_TRUE(record->isGroupInited());
    EXPECT_EQ(record->idGroup, "g1");
    EXPECT_EQ(record->participantCountGroup, 3);
    EXPECT_EQ(record->GetParticipantCount(), 3);
    EXPECT_EQ(record->raceCoopRankingDict.at(kMyCoop)->regattaPosition, 2);
}

// The greeting of a new event: once per event id, for an owner or a member
// who was in the co-op before the start, while the event runs.
TEST_F(CoopEventRecordState, TheGreetingOncePerEvent) {
    CoopEventBehaviour* pier = CoopEventBehaviour::Pier();
    ASSERT_NE(pier, nullptr);
    ASSERT_NE(MainManager::myUserInfo, nullptr);
    struct Case {
        const char* name;
        bool joinedBefore;
        coop_event_test::Phase phase;
        const char* startEid;  // the user-info's last started event
        bool greets;
    };
    const std::vector<Case> cases = {
        {"a member since before the start", true, coop_event_test::Phase::Active, "", true},
        {"a member who joined after it", false, coop_event_test::Phase::Active, "", false},
        {"before the start", true, coop_event_test::Phase::Announcing, "", false},
        {"the event already started for him", true, coop_event_test::Phase::Active, "1", false},
    };
    for (const Case& c : cases) {
        pier->lastShowGreetingsId.clear();
        MainManager::myUserInfo->coop_event_start_eid = c.startEid;
        const auto record = coop_event_test::Event(c.phase);
        const double now = Now();
        record->active = record->startTime <= now && now < record->endTime;
        const auto mine = CoopHouseBehaviour::data->CurrentCoopUser();
        ASSERT_NE(mine, nullptr) << c.name;
        mine->joinCoopTime = c.joinedBefore ? record->startTime - 60 : record->startTime + 60;
        Data::TryStartTutorial(false);
        EXPECT_EQ(pier->lastShowGreetingsId, c.greets ? "1" : "") << c.name;
        if (c.greets) {
            pier->lastShowGreetingsId = "1";
            Data::TryStartTutorial(false);
            EXPECT_EQ(pier->lastShowGreetingsId, "1") << "once";
        }
    }
}

}  // namespace
}  // namespace testsupport
