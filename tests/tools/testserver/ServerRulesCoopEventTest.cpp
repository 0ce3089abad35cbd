// The stand-in's weekly co-op event on the default world: the event reply
// and the task list on the co-op's own clock, the task rules with their
// limits and prices, the count of farm commands on the running task (held
// back while the server lags), the race points a completed task brings and
// the race messages pushed to the group's chat rooms.
#include <iostream>
#include <chrono>
#include <fstream>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/MainThread.h"
#include "tests/tools/testserver/RoomListener.h"
#include "tests/tools/testserver/StandInRules.h"

namespace testsupport {
namespace {

// The player's co-op's board, in the world's order.
constexpr const char* kWheatTask = "70001";
constexpr const char* kThreeGoalTask = "70002";
constexpr const char* kMatesTask = "70003";
constexpr const char* kOrdersTask = "70004";
// Its ts lies 1800 s after kNow, so it stands on the board but cannot be taken when a test begins.
// Tasks that later fill a slot carry on from id 70006 in the order in which the slots are
// refilled, and the tests below name those ids.
constexpr const char* kWaitingTask = "70005";

// Puts each test on the default world at kNow, when event 42 still has six days and eighteen hours
// to run. The tests change the state through player requests and through server_, and nothing is
// reset in between, so the order of the lines within a test matters.
class ServerRulesCoopEvent : public StandInRules {
protected:
    ServerRulesCoopEvent() : StandInRules(kNow) {}

    // The event id is fixed at 42, so this helper fits only while the co-op still sails in that
    // event; once its clock has moved on to 43 a request has to be written out. Without a uid it
    // is the player who takes.
    Json Take(const std::string& task, const std::string& uid = kPlayer) {
        return Regatta("task_get", "eid=42&task_id=" + task, uid);
    }
    // Sends the farm's batch work request and hands back the whole reply, in which coop_events
    // tells what the harvest did for the running task. Indexing a non-const reply adds a missing
    // key as null, so a comparison with nullptr holds both for an absent coop_events and for one
    // that is null.
    Json Harvest(const std::string& ids) {
        return Api("url_path=Agrobatch/work&object_type=agro&check_repeat=0&ids=" + ids);
    }
};

TEST_F(ServerRulesCoopEvent, TheEventReplyTellsTheWeekOnTheCoopsClock) {
    const Json reply = Regatta("get");
    ASSERT_TRUE(Accepted(reply));
    // Whole objects are compared here and for the wheat task and the ranking row below, so a field
    // added to the reply breaks the test just as a changed value does.
    EXPECT_EQ(reply["event_date"], (Json{{"eid", "42"}, {"n", 42}, {"start_ts", kStart},
                                        {"end_ts", kNow + 6 * kDay + 18 * kHour}}));
    EXPECT_EQ(reply["regatta_timeout"], kDay);
    EXPECT_EQ(reply["previous_event"], false) << "the event before ended more than a day ago";
    EXPECT_EQ(reply["conf"]["settings"]["speedup_new_task"], "0,10,20,30");
    // The row is found under the number of members who sail, 4 here. The co-op's 120 points are
    // past the first threshold of 100 and short of the second of 200.
    EXPECT_EQ(reply["conf"]["milestones"]["4"], (Json{100, 200, 400, 1000}));
    EXPECT_EQ(reply["conf"]["rewards"].size(), 4u) << "one per league";
    EXPECT_EQ(reply["milestones"]["m1"][2]["sname"], "-");
    EXPECT_EQ(reply["profile"]["coop"]["eid"], "42") << "the player sails in it";
    // The farm's own answer tells the player's side as every other does.
    const Json farm = Api("");
    ASSERT_TRUE(farm["profile"]["coop"].is_object()) << farm.dump().substr(0, 300);
    EXPECT_EQ(farm["profile"]["coop"]["eid"], "42");
    EXPECT_EQ(farm["profile"]["coop"]["task_eid"], "42");

    const Json& group = reply["group"];
    EXPECT_EQ(group["group_data"], (Json{{"gid", "g42-2"}, {"eid", "42"}, {"league", 2}, {"count", 4}}))
        << "the member who joined after the start does not sail";
    EXPECT_EQ(group["members"], (Json{{"7", 120}, {"31", 2000}, {"32", 1300}, {"33", 700}, {"34", 0}}));
    EXPECT_EQ(group["last_complete"]["31"], kNow - 600);
    EXPECT_FALSE(group["last_complete"].contains("34")) << "a co-op without points has no time";

    const Json& tasks = reply["tasks"];
    ASSERT_EQ(tasks.size(), 5u);
    EXPECT_EQ(tasks[kWheatTask], (Json{{"ts", kStart}, {"time", 4}, {"points", 40}, {"wheels", 2},
                                      {"sname", "agro_wheat"}, {"count", 3}, {"progress", 0}}));
    EXPECT_EQ(tasks[kThreeGoalTask]["time"], 0) << "no time limit";
    EXPECT_EQ(tasks[kThreeGoalTask]["sname_3"], "visitor_neighbors");
    EXPECT_EQ(tasks[kMatesTask]["uid"], "100003");
    EXPECT_EQ(tasks[kMatesTask]["expire_ts"], kNow + 7 * kHour);
    EXPECT_EQ(tasks[kMatesTask]["progress"], 1);
    EXPECT_EQ(tasks[kWaitingTask]["ts"], kNow + 1800);
    EXPECT_EQ(reply["removed_task_count"], 0);
    EXPECT_EQ(reply["user_ranking"]["100003"], (Json{{"points", 50}, {"completed_task_count", 1},
                                                     {"incompleted_task_count", 0}, {"reward_count", 1}}));
    EXPECT_EQ(reply["user_ranking"]["100013"]["points"], 0) << "a zero row for a member who sails";
    EXPECT_FALSE(reply["user_ranking"].contains("100012"));

    const Json& mine = reply["profile"]["coop"];
    EXPECT_EQ(mine["id"], 7);
    EXPECT_EQ(mine["eid"], "42") << "he sails";
    EXPECT_EQ(mine["regatta_tasks"], 0);
    EXPECT_EQ(mine["regatta_daily_reset_ts"], kStart) << "the first day of the event";
    const Json& board = reply["leaderboard"];
    ASSERT_TRUE(board.is_array());
    EXPECT_EQ(board[0]["coop_id"], 8);
    EXPECT_EQ(board[0]["points"], 5400);
    for (const Json& entry : board) {
        EXPECT_EQ(entry["n"], 41) << "every entry counts the last event tallied";
    }

    // A co-op outside the world's group sails in one of its own, on the default board.
    const Json other = Regatta("get", {}, "100021");
    EXPECT_EQ(other["group"]["members"], (Json{{"8", 0}}));
    // The co-op's own id is appended to the gid, so its group stays apart from g42-2, which is of
    // the same event and league.
    EXPECT_EQ(other["group"]["group_data"]["gid"], "g42-2-8");
    EXPECT_EQ(other["tasks"]["80001"]["sname"], "agro_corn");

    // Only asked for, the task list brings the group.
    EXPECT_FALSE(Regatta("get_tasks_only").contains("group"));
    EXPECT_EQ(Regatta("get_tasks_only", "group=1")["group"]["group_data"]["gid"], "g42-2");
    EXPECT_EQ(Regatta("get_tasks_only")["tasks"].size(), 5u);
}

// Event 42 would end 6 days and 18 hours from now. Moving the co-op's clock by 6 days and 20 hours
// puts that end 2 hours into the past, which is within the reward phase of one day.
TEST_F(ServerRulesCoopEvent, AFinishedEventStaysThePreviousOneThroughItsRewardPhase) {
    // The co-op's clock moved on: its event ended two hours ago.
    server_->ShiftCoopEventClock(7, -(6 * kDay + 20 * kHour));
    const Json reply = Regatta("get");
    EXPECT_EQ(reply["event_date"]["eid"], "43") << "the next one is announced";
    const Json& previous = reply["previous_event"];
    // Outside a reward phase previous_event is the boolean false, and indexing a boolean by key
    // throws. The type is therefore asserted before any field is read.
    ASSERT_TRUE(previous.is_object());
    EXPECT_EQ(previous["event"]["eid"], "42");
    EXPECT_EQ(previous["event"]["end_ts"], kNow - 2 * kHour);
    EXPECT_EQ(previous["event"]["milestones"]["m4"][0]["count"], 12);
    EXPECT_EQ(previous["group"]["members"]["7"], 120);
    EXPECT_EQ(previous["coop_event"]["user_ranking"]["100001"]["points"], 40);
    // Until the next one starts, the player's side is about the finished one.
    EXPECT_FALSE(previous.contains("profile"));
    EXPECT_EQ(reply["profile"]["coop"]["eid"], "42");
    EXPECT_EQ(reply["profile"]["coop"]["task_eid"], "42");
    EXPECT_EQ(reply["profile"]["coop"]["milestones"], Json::object());
    EXPECT_FALSE(reply["profile"]["coop"].contains("regatta"));

    // The world leaderboard tallies the finished event half a minute after its end.
    EXPECT_EQ(reply["leaderboard"][0]["n"], 42);
    // Another co-op keeps its own clock.
    EXPECT_EQ(Regatta("get", {}, "100301")["event_date"]["eid"], "42");
    // A day after the end the reward phase is over.
    server_->AdvanceTime(kDay);
    // The end now lies 26 hours back, the 2 from the shift and 24 more, which is past the timeout
    // of one day.
    EXPECT_EQ(Regatta("get")["previous_event"], false);
}

TEST_F(ServerRulesCoopEvent, TasksAreTakenCancelledAndRemovedByTheRules) {
    struct Step {
        const char* what;
        // Holding the request in a function means that building the list sends nothing; the loop
        // below sends the requests one by one. A step starts from the state the earlier ones left,
        // so moving or dropping a row changes what later rows get.
        std::function<Json()> send;
        bool accepted;
    };
    // Enough for both purchases of this test: 15 to end the penalty and 30 to end a slot's wait
    // leave 55.
    server_->SetPlayerItem(kPlayer, "ruby", 100);
    const std::vector<Step> steps = {
        {"a mate's task is not free", [&] { return Take(kMatesTask); }, false},
        {"a waiting slot is not free", [&] { return Take(kWaitingTask); }, false},
        {"a free task", [&] { return Take(kWheatTask); }, true},
        {"one task at a time", [&] { return Take(kOrdersTask); }, false},
        {"another's task is not his to cancel", [&] { return Regatta("task_cancel", "eid=42&task_id=70003"); }, false},
        {"his own", [&] { return Regatta("task_cancel", "eid=42&task_id=70001"); }, true},
        {"the cancel penalty", [&] { return Take(kOrdersTask); }, false},
        {"its end for rubies", [&] { return Regatta("task_cancel_speedup"); }, true},
        {"free again", [&] { return Take(kOrdersTask); }, true},
        {"a member has no right to remove", [&] { return Regatta("task_remove", "eid=42&task_id=70002", "100013"); },
         false},
        {"the owner has", [&] { return Regatta("task_remove", "eid=42&task_id=70002"); }, true},
        {"an elder has", [&] { return Regatta("task_remove", "eid=42&task_id=70005", "100012"); }, true},
        {"another event's task", [&] { return Regatta("task_remove", "eid=41&task_id=70001"); }, false},
        {"a member who joined after the start", [&] { return Take(kThreeGoalTask, "100012"); }, false},
        {"opts in", [&] { return Regatta("optin", "coop_id=7", "100012"); }, true},
        {"and sails", [&] { return Take("70006", "100012"); }, true},
        {"a member opts out", [&] { return Regatta("optout", "coop_id=7", "100013"); }, true},
        {"and takes nothing", [&] { return Take(kThreeGoalTask, "100013"); }, false},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        const Json answer = step.send();
        EXPECT_EQ(Accepted(answer), step.accepted) << answer.dump();
    }
    const Json board = Regatta("get_tasks_only");
    // The slot of the removed task waits an hour; speeding it up costs the
    // price the time left sets: 3600 s at 1200 s a step is past the list's end.
    EXPECT_EQ(board["removed_task_count"], 2);
    // The cancelled 70001 was followed by 70006, so the owner's removal of 70002 is the one that
    // draws 70007. The clock does not move in this test, so the new task still has its full hour
    // to wait.
    EXPECT_EQ(board["tasks"]["70007"]["ts"], kNow + kHour);
    EXPECT_FALSE(board["tasks"].contains("70001")) << "the cancelled task's slot took its next once the penalty ended";
    EXPECT_EQ(board["tasks"]["70006"]["uid"], "100012");
    EXPECT_EQ(board["tasks"]["70004"]["uid"], kPlayer);
    EXPECT_EQ(board["tasks"]["70004"]["expire_ts"], kNow + 6 * kHour);
    EXPECT_EQ(board["user_ranking"][kPlayer]["reward_count"], 1) << "one cancelled";
    EXPECT_EQ(Held("ruby"), 100 - 15) << "1800 s of penalty at 600 s a step: the last price";
    ASSERT_TRUE(Accepted(Regatta("task_speedup", "eid=42&task_id=70007")));
    EXPECT_EQ(Held("ruby"), 100 - 15 - 30);
    // Buying off the wait sets the task's ts to the current time. A second request then finds no
    // time left to sell and is refused.
    EXPECT_EQ(Regatta("get_tasks_only")["tasks"]["70007"]["ts"], kNow);
    EXPECT_FALSE(Accepted(Regatta("task_speedup", "eid=42&task_id=70007"))) << "nothing waits any more";
    // A taken task counts for the day even when it is given up: 70001 was cancelled and 70004
    // still runs, which makes two.
    EXPECT_EQ(Regatta("get")["profile"]["coop"]["regatta_tasks"], 2);
    const Json declined = Regatta("get", {}, "100013")["profile"]["coop"];
    EXPECT_EQ(declined["eid"], "") << "one who declines takes part in no event";
    EXPECT_FALSE(declined.contains("regatta"));
}

// A board of an event that does not run yet stays as it is: the owner's
// remove is not taken.
TEST_F(ServerRulesCoopEvent, ABoardIsClearedOnlyWhileItsEventRuns) {
    server_->ShiftCoopEventClock(7, -(6 * kDay + 20 * kHour));
    ASSERT_EQ(Regatta("get")["event_date"]["eid"], "43") << "announced";
    const Json board = Regatta("get_tasks_only");
    ASSERT_TRUE(board["tasks"].is_object()) << board.dump();
    // The test borrows an id from the board instead of naming one, and an empty object has no
    // first key to read, so this has to stop the test before the next line.
    ASSERT_FALSE(board["tasks"].empty()) << board.dump();
    const std::string task = board["tasks"].items().begin().key();
    EXPECT_FALSE(Accepted(Regatta("task_remove", "eid=43&task_id=" + task)));
    EXPECT_EQ(Regatta("get_tasks_only")["removed_task_count"], 0);
}

TEST_F(ServerRulesCoopEvent, AHeldTaskIsCancelledOnlyWhileItsEventRuns) {
    // The take comes before the shift, so the player really holds the task he then asks to cancel.
    // The request goes on naming event 42, in which he took it.
    ASSERT_TRUE(Accepted(Take(kWheatTask)));
    server_->ShiftCoopEventClock(7, -(6 * kDay + 20 * kHour));
    ASSERT_EQ(Regatta("get")["event_date"]["eid"], "43") << "42 is over";
    // The constant is a plain character pointer; without the conversion this would add two
    // pointers, which does not compile.
    EXPECT_FALSE(Accepted(Regatta("task_cancel", "eid=42&task_id=" + std::string(kWheatTask))));
}

TEST_F(ServerRulesCoopEvent, TheDailyCountByLeagueResetsLateAndExtraTasksAreBought) {
    server_->SetPlayerItem(kPlayer, "ruby", 200);
    // Four tasks a day in the silver league: take and give up four (each
    // cancelled task's slot takes its next as the penalty is bought off).
    for (const char* task : {"70001", "70004", "70006", "70007"}) {
        SCOPED_TRACE(task);
        // The list names tasks that are not on the board when the loop starts: giving up 70001
        // brings 70006, and giving up 70004 brings 70007. The penalty has to be bought off in each
        // round, or the next take would be refused for the penalty and not tell anything about the
        // count.
        ASSERT_TRUE(Accepted(Take(task)));
        ASSERT_TRUE(Accepted(Regatta("task_cancel", "eid=42&task_id=" + std::string(task))));
        ASSERT_TRUE(Accepted(Regatta("task_cancel_speedup")));
    }
    EXPECT_FALSE(Accepted(Take("70008"))) << "the day's four are taken";
    // The new league's allowance holds at once, in the middle of the day: with four tasks used,
    // going from four a day to five leaves one.
    server_->SetCoopLeague(7, 1);
    EXPECT_TRUE(Accepted(Take("70008"))) << "five in the gold league";
    ASSERT_TRUE(Accepted(Regatta("task_cancel", "eid=42&task_id=70008")));
    ASSERT_TRUE(Accepted(Regatta("task_cancel_speedup")));
    EXPECT_FALSE(Accepted(Take("70010"))) << "and those five are taken";
    ASSERT_TRUE(Accepted(Regatta("buy_extra_task", "eid=42")));
    // Five penalties were bought off at 15 each, which is 75, and the extra task cost another 15,
    // so 110 of the 200 are left.
    EXPECT_EQ(Held("ruby"), 200 - 5 * 15 - 15);
    EXPECT_EQ(Regatta("get")["profile"]["coop"]["regatta_extra_tasks"], 1);
    // The bought task raises this day's allowance from five to six, and this take uses it up. The
    // player thus goes into the turn of the day with nothing left.
    ASSERT_TRUE(Accepted(Take("70010")));
    ASSERT_TRUE(Accepted(Regatta("task_cancel", "eid=42&task_id=70010")));
    ASSERT_TRUE(Accepted(Regatta("task_cancel_speedup")));

    // The day turns at the start's hour; the server resets 20 s later.
    server_->SetTime(kStart + kDay + 5);
    EXPECT_EQ(Regatta("get")["profile"]["coop"]["regatta_daily_reset_ts"], kStart);
    // Five seconds into the new day the old count still stands, six used of six, so the take is
    // refused although the penalty was bought off.
    EXPECT_FALSE(Accepted(Take("70011")));
    server_->SetTime(kStart + kDay + 20);
    EXPECT_EQ(Regatta("get")["profile"]["coop"]["regatta_daily_reset_ts"], kStart + kDay);
    EXPECT_EQ(Regatta("get")["profile"]["coop"]["regatta_tasks"], 0);
    // Two limits meet here: at 20 s the count is already fresh, while extra tasks stay blocked for
    // the first 120 s. The take below is accepted at the very same moment.
    EXPECT_FALSE(Accepted(Regatta("buy_extra_task", "eid=42"))) << "not in the day's first two minutes";
    EXPECT_TRUE(Accepted(Take("70011")));
}

// Serves the tests that listen in a chat room with a RoomListener. The engine's main thread is
// bound to the test's thread before the base fixture sets up, and the static state is reset before
// and after, so that no test inherits the binding of another.
class ServerRulesCoopEventRace : public ServerRulesCoopEvent {
protected:
    void SetUp() override {
        engine::MainThread::ResetStaticParams();
        engine::MainThread::BindToCurrentThread();
        ServerRulesCoopEvent::SetUp();
    }
    void TearDown() override { engine::MainThread::ResetStaticParams(); }
};

TEST_F(ServerRulesCoopEventRace, FarmWorkCountsOnTheRunningTaskAndItsCompletionMovesTheRace) {
    // The listener sits in the room of co-op 31, a rival in the same group, and has to be ready
    // before the first request that moves the race.
    RoomListener rival(*server_, "100301", "31");
    ASSERT_TRUE(rival.Ready());
    EXPECT_EQ(Harvest("i_plot_1")["coop_events"], nullptr) << "no task held yet";
    // The harvest above came before the take and is not counted afterwards: the next one brings
    // the progress to 1, not 2.
    ASSERT_TRUE(Accepted(Take(kWheatTask)));

    const Json first = Harvest("m1001");
    EXPECT_EQ(first["coop_events"],
              (Json::array({{{"result", {{"sname", "agro_wheat"}, {"progress", 1}, {"completed", false}}}}})));
    EXPECT_EQ(Harvest("i_plot_2")["coop_events"], nullptr) << "corn is not what the task counts";

    // The rice brings wheat as its extra drop: the third.
    const Json last = Harvest("m1206");
    EXPECT_EQ(last["coop_events"][0]["result"]["progress"], 2);
    server_->AdvanceTime(60);
    const Json done = Harvest("m1204");
    EXPECT_EQ(done["coop_events"],
              (Json::array({{{"result", {{"sname", "agro_wheat"}, {"progress", 3}, {"completed", true}}}}})));
    // The co-op's 120 points and the 40 of the wheat task.
    EXPECT_EQ(server_->CoopEventRacePoints(7), 160);

    const std::vector<Json> races = rival.Races(1);
    ASSERT_EQ(races.size(), 1u) << "the other co-ops of the group hear it";
    EXPECT_EQ(races[0]["coop_state"], "normal");
    EXPECT_EQ(races[0]["coop_id"], "7");
    EXPECT_EQ(races[0]["points"], 160);
    EXPECT_EQ(races[0]["uid"], kPlayer);

    const Json board = Regatta("get", "");
    EXPECT_FALSE(board["tasks"].contains(kWheatTask)) << "a completed task leaves the board";
    EXPECT_EQ(board["tasks"]["70006"]["sname"], "agro_wheat") << "its slot's next one";
    // His own row grows by the same 40 points, from 40 to 80.
    EXPECT_EQ(board["user_ranking"][kPlayer]["points"], 80);
    EXPECT_EQ(board["group"]["members"]["7"], 160);
    EXPECT_EQ(Regatta("ping_event")["completed"], false) << "nothing left to complete";

    // A co-op leaves the race when its last owner leaves it, or when the server says so.
    ASSERT_TRUE(Accepted(Api("url_path=Coop/leave&check_repeat=0&id=33", "100306")));
    server_->RemoveCoopFromRace(34);
    const std::vector<Json> after = rival.Races(3);
    // The listener keeps what it heard, so the list is cumulative: after[0] is the completion's
    // message from above, and the two departures follow at 1 and 2 in the order in which they were
    // caused.
    ASSERT_EQ(after.size(), 3u);
    EXPECT_EQ(after[1]["coop_state"], "removed");
    EXPECT_EQ(after[1]["coop_id"], "33");
    EXPECT_EQ(after[2]["coop_id"], "34");
    // Both co-ops are dropped from the group, not set to zero; 34 had stood there with 0 points
    // until now.
    EXPECT_EQ(Regatta("get")["group"]["members"], (Json{{"7", 160}, {"31", 2000}, {"32", 1300}}));
}

TEST_F(ServerRulesCoopEventRace, ALaggingServerOnlyAcknowledgesAndCountsWhenItCatchesUp) {
    // This listener sits in the player's own co-op, so the test also shows that the race message
    // reaches the room of the co-op that caused it.
    RoomListener own(*server_, kPlayer, "7");
    ASSERT_TRUE(own.Ready());
    ASSERT_TRUE(Accepted(Take(kWheatTask)));
    server_->HoldCoopEventCount(true);
    // While the count is held, the reply only says that nothing is completed; the name and the
    // progress that a counted harvest brings are left out.
    EXPECT_EQ(Harvest("m1001")["coop_events"], (Json::array({{{"result", {{"completed", false}}}}})));
    EXPECT_EQ(Harvest("m1206")["coop_events"], (Json::array({{{"result", {{"completed", false}}}}})));
    server_->AdvanceTime(60);
    Harvest("m1204");
    EXPECT_EQ(Regatta("get_tasks_only")["tasks"][kWheatTask]["progress"], 0) << "the count waits";
    EXPECT_EQ(Regatta("ping_event")["completed"], false) << "by the server's own count it is not done";

    server_->HoldCoopEventCount(false);
    // Letting go of the hold counts the waiting harvests without another farm request. The three
    // wheat complete the task, which brings 120 to 160 points and sends the race message checked
    // below.
    EXPECT_FALSE(Regatta("get_tasks_only")["tasks"].contains(kWheatTask)) << "completed once counted";
    EXPECT_EQ(server_->CoopEventRacePoints(7), 160);
    const std::vector<Json> races = own.Races(1);
    ASSERT_EQ(races.size(), 1u);
    EXPECT_EQ(races[0]["points"], 160);
}

// What the client's configuration shows and what the server charges and
// counts come from one source: a price or a limit told differently would
// take what the window did not say.
TEST(DefaultWorldCoopEvent, TheGameSettingsAgreeWithTheServersEvent) {
    const auto read = [](const char* path) {
        // With exceptions turned off, a file that is missing or malformed gives a discarded value
        // here and no parse error.
        return nlohmann::json::parse(std::ifstream(SourceDir() / "tools/testserver/worlds/default" / path), nullptr,
                                     false);
    };
    const nlohmann::json settings = read("endpoints/game_settings.php");
    // Held by value on purpose: the parsed document is a temporary, and a reference to a part of
    // it would dangle after this statement. The references further down point into settings and
    // event, which live to the end of the test.
    const nlohmann::json event = read("rules.json")["coop_event"];
    const nlohmann::json locale = read("commands/Settings/locale.json")["locale"];
    const nlohmann::json& section = settings["outmap_coop_event"];
    const nlohmann::json& perEvent = event["conf"]["settings"];
    ASSERT_TRUE(section.is_object());
    EXPECT_EQ(section["daily_tasks"], event["daily_tasks"]);
    EXPECT_EQ(section["block_extra_task_first_seconds"], event["block_extra_task_first_seconds"]);
    // The two files use different names for the same value, so a renamed key on either side has to
    // be followed here.
    EXPECT_EQ(section["priceForExtraTask"], perEvent["additional_task_cost"]);
    EXPECT_EQ(section["removeTaskDelayInterval"], perEvent["new_task_time"]);
    EXPECT_EQ(section["cancelTaskDelayInterval"], perEvent["penalty_time_for_new_task"]);
    // The rules keep these prices as one string and the client's settings as a list, so the list
    // is checked against literals. A changed price must be changed here too.
    EXPECT_EQ(section["speedupRemovedTaskPriceList"], (nlohmann::json{10, 20, 30})) << "\"0,10,20,30\" less its first field";
    EXPECT_EQ(section["speedupCanceledTaskPriceList"], (nlohmann::json{5, 10, 15}));
    EXPECT_EQ(section["showEventAfterFinish"], event["regatta_timeout"]);
    // Milestones and leagues are parallel lists, one milestone entry for each league.
    EXPECT_EQ(settings["outmap_coop"]["milestones"].size(), settings["outmap_coop"]["leagues"].size());
    for (const char* language : {"en", "de"}) {
        SCOPED_TRACE(language);
        EXPECT_TRUE(section["time"][language].is_string());
        EXPECT_EQ(section["date"][language]["month_list"].size(), 12u);
    }
    // A help chapter holds locale keys, not text, so both of its keys must be found in the locale
    // file.
    for (const nlohmann::json& chapter : section["coop_event_help"]) {
        EXPECT_TRUE(locale.contains(chapter["title"].get<std::string>())) << chapter.dump();
        EXPECT_TRUE(locale.contains(chapter["desc"].get<std::string>())) << chapter.dump();
    }
    EXPECT_TRUE(locale.contains("outmap_coop_event"));
}

TEST_F(ServerRulesCoopEvent, EachRuleCanBeRefused) {
    for (const char* command :
         {"Regatta/get", "Regatta/get_tasks_only", "Regatta/task_get", "Regatta/task_cancel", "Regatta/task_remove",
          "Regatta/task_speedup", "Regatta/task_cancel_speedup", "Regatta/buy_extra_task", "Regatta/ping_event",
          "Regatta/optin", "Regatta/optout"}) {
        SCOPED_TRACE(command);
        testserver::Behaviour refused;
        refused.refused = true;
        // The scripted refusal belongs to one command, and those of earlier rounds stay in place
        // until ClearScripts.
        server_->Script(command, refused);
        // One query carries the parameters of all the commands in the list, so they can share this
        // line.
        EXPECT_TRUE(Refused(Api(std::string("url_path=") + command + "&eid=42&task_id=70001&coop_id=7")));
    }
    server_->ClearScripts();
    // The take also shows that the refused commands left no trace: had the scripted task_get taken
    // the wheat task or the optout gone through, it would be refused here.
    EXPECT_TRUE(Accepted(Take(kWheatTask))) << "the rule answers again";
}

}  // namespace
}  // namespace testsupport
