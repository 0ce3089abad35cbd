// The player's own part in an event as his profile's "coop" keys tell it,
// on the farm the client opens against the stand-in and on its clock:
// the left count and whose counters it is, the kept ranking reward, the
// two shapes of collected milestone slots, and the daily period start.
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "src/coop/event/CoopEventBehaviour.h"
#include "src/coop/event/CoopEventData.h"
#include "src/coop/event/CoopEventInfo.h"
#include "src/coop/team/CoopHouseBehaviour.h"
#include "src/coop/team/CoopUser.h"
#include "src/core/TimeManager.h"
#include "src/net/WWWRequestManager.h"
#include "src/net/api/WWWManager.h"
#include "tests/support/OpenFarmFixture.h"
#include "tests/support/StandInEvent.h"

namespace testsupport {
namespace {

using Own = CoopEventBehaviour::CurrentUserEventData;

constexpr double kDaySeconds = 86400;

class CoopEventOwnData : public OpenFarmFixture {
protected:
    CoopEventOwnData() : OpenFarmFixture("coop_event_own_data") {}

    void SetUp() override {
        OpenTheFarm();
        if (HasFatalFailure()) {
            return;
        }
        CoopEventBehaviour::info(std::make_shared<CoopEventBehaviour::Info>());
    }

    static engine::JSONNode Profile(const std::string& text) { return engine::JSONNode::Parse(text); }
};

TEST_F(CoopEventOwnData, ProfileKeysSetTheCountersAsTheyMean) {
    struct Case {
        const char* what;
        std::vector<std::string> profiles;  // applied in order to a record of 5 left
        int left;
        int extra;
        int cancelTime;
        bool rewardTaken;
        std::map<int, int> slots;
    };
    const std::vector<Case> cases = {
        {"a 0 for this event's counters",
         {R"({"eid": "42", "task_eid": "42", "task_left": 0})"},
         0,
         0,
         0,
         false,
         {}},
        {"a 0 for another event's counters",
         {R"({"eid": "42", "task_eid": "41", "task_left": 0})"},
         5,
         0,
         0,
         false,
         {}},
        {"a count above 0, whoever's",
         {R"({"eid": "42", "task_eid": "41", "task_left": 3})"},
         3,
         0,
         0,
         false,
         {}},
        {"no count: kept", {R"({"eid": "42", "task_eid": "41", "extra_task_used": 2})"}, 5, 2, 0, false, {}},
        {"the cancel wait, gone when the key is",
         {R"({"cancel_task_time": 777})", R"({"eid": "42"})"},
         5,
         0,
         0,
         false,
         {}},
        {"the cancel wait", {R"({"eid": "42", "cancel_task_time": 777})"}, 5, 0, 777, false, {}},
        {"a taken reward stays taken", {R"({"rank_reward": 1})", R"({"rank_reward": 0})"}, 5, 0, 0, true, {}},
        {"a reward not taken", {R"({"rank_reward": 0})"}, 5, 0, 0, false, {}},
        {"slots as an array: element 0 and nulls skipped",
         {R"({"milestones": [7, 2, null, 0]})"},
         5,
         0,
         0,
         false,
         {{1, 2}, {3, 0}}},
        {"slots as an object: only whole keys of at least 1",
         {R"({"milestones": {"0": 1, "2": 3, "x": 4, "-1": 5, "4": null}})"},
         5,
         0,
         0,
         false,
         {{2, 3}}},
        {"slots named later replace, others stay",
         {R"({"milestones": {"1": 0, "2": 1}})", R"({"milestones": {"2": 2}})", R"({"milestones": "3"})"},
         5,
         0,
         0,
         false,
         {{1, 0}, {2, 2}}},
    };
    for (const Case& c : cases) {
        Own own(5);
        for (const std::string& profile : c.profiles) {
            own.UpdateFromProfile(Profile(profile), false);
        }
        EXPECT_EQ(own.leftTaskCount, c.left) << c.what;
        EXPECT_EQ(own.extraTaskCount, c.extra) << c.what;
        EXPECT_EQ(own.cancelTaskTime, c.cancelTime) << c.what;
        EXPECT_EQ(own.isCollectedEventReward, c.rewardTaken) << c.what;
        EXPECT_EQ(own.collectedMilestoneSlotsDict, c.slots) << c.what;
    }
}

TEST_F(CoopEventOwnData, TheDailyPeriodStartsAtAWholeNumberOfPeriodsFromTheStart) {
    const double now = TimeManager::currentTime();
    struct Case {
        const char* what;
        double start, end;  // relative to now
        double reset;       // relative to the start
        float period;
        double expected;  // relative to the start
    };
    const float odd = 1000.1f;
    const std::vector<Case> cases = {
        {"2.5 periods after the start", -3 * kDaySeconds, 4 * kDaySeconds, 2.5 * kDaySeconds, 86400.0f,
         2 * kDaySeconds},
        {"before the start", 3600, 7 * kDaySeconds, -100, 86400.0f, 0},
        {"ended, reset before the end: from the end", -4 * kDaySeconds, -0.5 * kDaySeconds, 1.2 * kDaySeconds,
         86400.0f, 3 * kDaySeconds},
        {"ended, reset after the end: from the reset", -4 * kDaySeconds, -0.5 * kDaySeconds,
         3.9 * kDaySeconds, 86400.0f, 3 * kDaySeconds},
        {"the product in single precision", -3 * kDaySeconds, 4 * kDaySeconds, 7.5 * odd, odd,
         static_cast<double>(odd * 7.0f)},
    };
    for (const Case& c : cases) {
        CoopEventBehaviour::m_Info->dailyTaskPeriod = c.period;
        Own own(5);
        own.startTime = std::floor(now + c.start);
        own.endTime = std::floor(now + c.end);
        const std::string profile = R"({"task_reset": )" + std::to_string(own.startTime + c.reset) + "}";
        own.UpdateFromProfile(Profile(profile), false);
        EXPECT_DOUBLE_EQ(own.resetDailyTasksLastTime - own.startTime, c.expected) << c.what;
        EXPECT_GE(own.resetDailyTasksResponseGetTime, now) << c.what;
    }
    // Without daily periods only a reset before the start moves it, and no
    // answer counts as renewing the period.
    CoopEventBehaviour::m_Info->dailyTaskPeriod = 1;
    Own own(5);
    own.startTime = now - kDaySeconds;
    own.resetDailyTasksLastTime = 123;
    own.UpdateFromProfile(Profile(R"({"task_reset": )" + std::to_string(now) + "}"), false);
    EXPECT_EQ(own.resetDailyTasksLastTime, 123);
    own.UpdateFromProfile(Profile(R"({"task_reset": 5})"), false);
    EXPECT_EQ(own.resetDailyTasksLastTime, own.startTime);
    EXPECT_EQ(own.resetDailyTasksResponseGetTime, 0);
}

// No node changes nothing; a node names the player's event on his member
// record, made when he had none.
TEST_F(CoopEventOwnData, TheMemberRecordTakesTheEventTheProfileNames) {
    Own own(4);
    own.participateEventId = "41";
    own.UpdateFromProfile(engine::JSONNode(), false);
    EXPECT_EQ(own.leftTaskCount, 4);
    EXPECT_EQ(own.participateEventId, "41");

    const auto me = CoopHouseBehaviour::User::GetUser(WWWRequestManager::myUID);
    ASSERT_NE(me, nullptr);
    me->participation = nullptr;
    own.UpdateFromProfile(Profile(R"({"eid": "42", "last_eid": "41", "task_eid": "42"})"), false);
    EXPECT_EQ(own.participateEventId, "42");
    EXPECT_EQ(own.participateEventIdPrevious, "41");
    EXPECT_EQ(own.startTaskEid, "42");
    ASSERT_NE(me->participation, nullptr);
    EXPECT_EQ(me->participation->uid, WWWRequestManager::myUID);
    EXPECT_EQ(me->participation->eventId, "42");
}

// The stand-in's own event answer: the record's entry reads the counters
// its profile names.
TEST_F(CoopEventOwnData, TheStandInsProfileReachesTheRecordsEntry) {
    const std::optional<engine::JSONNode> answer = StandInEventReply(*harness);
    ASSERT_TRUE(answer.has_value());
    const engine::JSONNode coop = (*answer)["profile"]["coop"];
    ASSERT_TRUE(coop.HasKey("task_left")) << answer->ToString();
    const auto record = std::make_shared<CoopEventBehaviour::Data>(*answer, false);
    ASSERT_TRUE(!record->id.empty() && record->currentUserEventData);
    const Own& own = *record->currentUserEventData;
    EXPECT_EQ(own.leftTaskCount, coop["task_left"].AsInt());
    EXPECT_EQ(own.extraTaskCount, coop["extra_task_used"].AsInt());
    EXPECT_EQ(own.startTaskEid, coop["task_eid"].Value());
    EXPECT_EQ(own.startTime, record->startTime) << "the entry takes the record's times";
    EXPECT_DOUBLE_EQ(own.resetDailyTasksLastTime, coop["task_reset"].AsDouble() < record->startTime
                                                      ? record->startTime
                                                      : coop["task_reset"].AsDouble());
}

// The stand-in's profile names the one event the player stands in: the
// finished one while its rewards wait and the next has not started, else
// the running one. Both records read it; a newer event named later
// replaces the participation, an older one leaves it.
TEST_F(CoopEventOwnData, TheStandInsProfileNamesTheEventThePlayerStandsIn) {
    constexpr long long kHour = 3600;
    // Event 41 ended 18 hours ago, 42 starts in 6 hours, met by a client
    // that has read no profile of either yet.
    server.ShiftCoopEventClockFromNow(7, 12 * kHour);
    CoopEventBehaviour::Data::currentUserEventDataDictionary().clear();
    std::optional<engine::JSONNode> answer = StandInEventReply(*harness);
    ASSERT_TRUE(answer.has_value());
    ASSERT_TRUE((*answer)["previous_event"].IsObject()) << answer->ToString();
    EXPECT_FALSE((*answer)["previous_event"].HasKey("profile"));
    EXPECT_FALSE((*answer)["profile"]["coop"].HasKey("regatta"));
    EXPECT_EQ((*answer)["profile"]["coop"]["eid"].Value(), "41");
    const auto previous = std::make_shared<CoopEventBehaviour::Data>(*answer, true);
    const auto next = std::make_shared<CoopEventBehaviour::Data>(*answer, false);
    EXPECT_EQ(previous->id, "41");
    EXPECT_TRUE(previous->IsParticipated());
    EXPECT_EQ(next->id, "42");
    EXPECT_FALSE(next->IsParticipated()) << "not started yet";

    // 42 runs and is read alone; then the server's week moves on and back
    // while the record is shown, its answers naming 43, then 42 again.
    server.ShiftCoopEventClock(7, -12 * kHour);
    answer = StandInEventReply(*harness);
    ASSERT_TRUE(answer.has_value());
    const auto record = std::make_shared<CoopEventBehaviour::Data>(*answer, false);
    ASSERT_EQ(record->id, "42");
    ASSERT_TRUE(record->IsParticipated());
    CoopEventBehaviour::data = record;
    CoopEventBehaviour::prevData = nullptr;
    CoopEventBehaviour::nextData = nullptr;
    struct Step {
        const char* what;
        long long shift;
        const char* named;
        const char* participation;
    };
    const Step steps[] = {
        {"a newer event replaces it", -(7 * 24 + 1) * kHour, "43", "43"},
        {"an older one leaves it", (7 * 24 + 1) * kHour, "42", "43"},
    };
    for (const Step& step : steps) {
        server.ShiftCoopEventClock(7, step.shift);
        // The task list read into the record as the pier's reload reads it.
        std::optional<std::string> named;
        WWWManager::Singleton().CoopEvent_GetTasks(
            [&named, &record](const engine::JSONNode& reply) {
                named = reply["profile"]["coop"]["eid"].Value();
                record->OnGetCoopEventTasks(reply, false);
            },
            false, false);
        ASSERT_TRUE(StepUntil([&named] { return named.has_value(); })) << step.what;
        EXPECT_EQ(*named, step.named) << step.what;
        EXPECT_EQ(record->participateEventId, step.participation) << step.what;
    }
    EXPECT_FALSE(record->IsParticipated());
}

}  // namespace
}  // namespace testsupport
