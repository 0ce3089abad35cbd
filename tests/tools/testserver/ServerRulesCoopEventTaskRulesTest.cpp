// The stand-in's task board rules one by one on the default world: what each
// board request accepts and refuses (with the word the client tells apart),
// that a refusal leaves the board, the counters and the wallet as they were
// and still shows them, the player's own counters under their event keys,
// the race group's fields, the removal's cost in race points with its race
// message, and the members' command lines relayed with their author.
#include <string>
#include <vector>

#include "engine/core/MainThread.h"
#include "tests/support/TempFolder.h"
#include "tests/tools/testserver/RoomListener.h"
#include "tests/tools/testserver/StandInRules.h"
#include "tools/testserver/lib/CoopCommandLine.h"

namespace testsupport {
namespace {

// The co-op's members: owner, a member holding a task, deputy (kDeputy),
// elder, member (kMember).
constexpr const char* kMate = "100003";
constexpr const char* kElder = "100012";
// The board: free wheat, free three goals, the mate's, free orders, a waiting slot.
constexpr const char* kWheat = "70001";
constexpr const char* kThreeGoals = "70002";
constexpr const char* kMates = "70003";
constexpr const char* kOrders = "70004";
constexpr const char* kWaitingSlot = "70005";

class ServerRulesCoopEventTaskRules : public StandInRules {
protected:
    ServerRulesCoopEventTaskRules() : StandInRules(kNow) {}

    static std::string Error(const Json& answer) { return answer.value("error", std::string()); }

    // What a refusal must leave as it was: the board, the player's counters
    // and his wallet.
    Json Snapshot(const std::string& uid) {
        Json board = Regatta("get_tasks_only", "group=1", uid);
        Json coop = board["profile"]["coop"];
        return {{"tasks", board["tasks"]},
                {"removed", board["removed_task_count"]},
                {"ranking", board["user_ranking"]},
                {"race", board["group"]["members"]},
                {"coop", coop},
                {"ruby", Held("ruby", uid)}};
    }

    struct Step {
        const char* what;
        const char* uid;
        const char* action;
        std::string extra;
        // Empty: accepted; else the refusal's word.
        std::string refusal;
    };
    // Runs the steps in order: each is accepted or refused as it says; every
    // answer shows the board as "event", the counters and its time; a refused
    // one changed nothing.
    void Run(const std::vector<Step>& steps) {
        for (const Step& step : steps) {
            SCOPED_TRACE(step.what);
            const Json before = Snapshot(step.uid);
            const Json answer = Regatta(step.action, step.extra, step.uid);
            if (step.refusal.empty()) {
                EXPECT_TRUE(Accepted(answer)) << answer.dump();
            } else {
                EXPECT_FALSE(Accepted(answer)) << answer.dump();
                EXPECT_EQ(Error(answer), step.refusal);
                EXPECT_EQ(Snapshot(step.uid), before) << "a refusal leaves the state as it was";
            }
            EXPECT_TRUE(answer["event"]["tasks"].is_object()) << answer.dump();
            EXPECT_EQ(answer["event"]["tasks"], answer["tasks"]);
            EXPECT_TRUE(answer["event"].contains("removed_task_count"));
            EXPECT_TRUE(answer["event"]["user_ranking"].is_object());
            EXPECT_EQ(answer["profile"]["coop"]["task_eid"], "42");
            EXPECT_GE(answer.value("current_ts", 0.0), static_cast<double>(kNow));
        }
    }
    static std::string Task(const char* id) { return std::string("eid=42&task_id=") + id; }
};

TEST_F(ServerRulesCoopEventTaskRules, TakingCancellingAndRemovingFollowTheRules) {
    server_->SetPlayerItem(kPlayer, "ruby", 100);
    Run({
        {"a mate's task is held", kPlayer, "task_get", Task(kMates), "refused"},
        {"a waiting slot is not free yet", kPlayer, "task_get", Task(kWaitingSlot), "refused"},
        {"another event's task", kPlayer, "task_get", "eid=41&task_id=70001", "refused"},
        {"a free task", kPlayer, "task_get", Task(kWheat), ""},
        {"a second running one", kPlayer, "task_get", Task(kOrders), "refused"},
        {"a free task is nobody's to cancel", kPlayer, "task_cancel", Task(kOrders), "refused"},
        {"only the holder cancels", kPlayer, "task_cancel", Task(kMates), "refused"},
        {"the holder", kPlayer, "task_cancel", Task(kWheat), ""},
        {"a cancelled task is not cancelled twice", kPlayer, "task_cancel", Task(kWheat), "refused"},
        {"the cancel penalty bars the next take", kPlayer, "task_get", Task(kOrders), "refused"},
        {"a member has no right to remove", kMember, "task_remove", Task(kThreeGoals), "refused"},
        {"a deputy has", kDeputy, "task_remove", Task(kThreeGoals), ""},
        {"a task removed already", kPlayer, "task_remove", Task(kThreeGoals), "ERORR 1"},
        {"a removed task is not taken", kDeputy, "task_get", Task(kThreeGoals), "refused"},
        {"a mate's running task is not removed", kPlayer, "task_remove", Task(kMates), "refused"},
        {"the deputy takes one", kDeputy, "task_get", Task(kOrders), ""},
        {"and cancels, not removes, his own", kDeputy, "task_remove", Task(kOrders), "refused"},
        {"an elder removes a waiting slot", kElder, "task_remove", Task(kWaitingSlot), ""},
        {"a task that never was", kPlayer, "task_remove", Task("79999"), "refused"},
    });
    const Json board = Regatta("get_tasks_only");
    EXPECT_EQ(board["removed_task_count"], 2);
    EXPECT_EQ(board["profile"]["coop"]["cancel_task_time"], kNow + 1800) << "the penalty started with the cancel";
    EXPECT_EQ(board["user_ranking"][kPlayer]["reward_count"], 1) << "one cancelled";
}

TEST_F(ServerRulesCoopEventTaskRules, NoTaskIsTakenWhenNoneIsLeft) {
    // A league the allowance has no entry for leaves no task to take.
    server_->SetCoopLeague(7, 5);
    Run({{"none left", kPlayer, "task_get", Task(kWheat), "refused"}});
    EXPECT_EQ(Regatta("get")["profile"]["coop"]["task_left"], 0);
}

TEST_F(ServerRulesCoopEventTaskRules, ARemovalCostsTheCoopsPointsAndIsRefusedWhenTheyFallShort) {
    // The co-op holds 120 race points.
    server_->SetCoopEventRemovalCost(200);
    EXPECT_EQ(Regatta("get")["conf"]["settings"]["remove_task_points"], 200) << "the client is told the cost";
    Run({{"120 points do not pay 200", kPlayer, "task_remove", Task(kOrders), "points"}});
    server_->SetCoopEventRemovalCost(50);
    Run({{"they pay 50", kPlayer, "task_remove", Task(kOrders), ""},
         {"and 50 more", kPlayer, "task_remove", Task(kWheat), ""},
         {"but not a third time", kPlayer, "task_remove", Task(kThreeGoals), "points"}});
    EXPECT_EQ(server_->CoopEventRacePoints(7), 20);
    server_->SetCoopEventRemovalCost(std::nullopt);
    EXPECT_EQ(Regatta("get")["conf"]["settings"]["remove_task_points"], 0) << "the world's removals are free";
}

TEST_F(ServerRulesCoopEventTaskRules, SpeedUpsAndExtraTasksChargeTheConfiguredStepsAndRefuseWhenShortOrBlocked) {
    // Rubies are set before each step; what is left after it is what it charged.
    struct Case {
        const char* what;
        long long time;
        long long rubies;
        const char* action;
        std::string extra;
        std::string refusal;
        long long charged;
    };
    // The waiting slot has 1800 s left of its 3600: the second of three steps.
    const std::vector<Case> cases = {
        {"short of the wait's price", kNow, 19, "task_speedup", Task(kWaitingSlot), "not enought founds", 0},
        {"the wait's price", kNow, 100, "task_speedup", Task(kWaitingSlot), "", 20},
        {"nothing waits any more", kNow, 100, "task_speedup", Task(kWaitingSlot), "refused", 0},
        {"no cancel penalty to end", kNow, 100, "task_cancel_speedup", "", "refused", 0},
        {"short of an extra task", kNow, 14, "buy_extra_task", "eid=42", "not enought founds", 0},
        {"an extra task", kNow, 100, "buy_extra_task", "eid=42", "", 15},
        {"the day ended, its reset is due", kStart + kDay + 5, 100, "buy_extra_task", "eid=42", "refused", 0},
        {"the new day's first seconds", kStart + kDay + 119, 100, "buy_extra_task", "eid=42", "refused", 0},
        {"after them", kStart + kDay + 120, 100, "buy_extra_task", "eid=42", "", 15},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        server_->SetTime(c.time);
        server_->SetPlayerItem(kPlayer, "ruby", c.rubies);
        const Json before = Snapshot(kPlayer);
        const Json answer = Regatta(c.action, c.extra);
        EXPECT_EQ(Accepted(answer), c.refusal.empty()) << answer.dump();
        EXPECT_EQ(Error(answer), c.refusal);
        EXPECT_EQ(Held("ruby"), c.rubies - c.charged);
        EXPECT_EQ(answer["profile"]["ruby"], c.rubies - c.charged) << "the answer shows the wallet";
        EXPECT_TRUE(answer["event"]["tasks"].is_object());
        if (!c.refusal.empty()) {
            EXPECT_EQ(Snapshot(kPlayer), before);
        }
    }
    // The penalty's price follows the time left, 600 s a step of its three
    // prices: 1199 s left is the second.
    server_->SetTime(kNow);
    server_->SetPlayerItem(kPlayer, "ruby", 100);
    ASSERT_TRUE(Accepted(Regatta("task_get", Task(kWheat))));
    ASSERT_TRUE(Accepted(Regatta("task_cancel", Task(kWheat))));
    server_->AdvanceTime(601);
    ASSERT_TRUE(Accepted(Regatta("task_cancel_speedup")));
    EXPECT_EQ(Held("ruby"), 100 - 10);
    EXPECT_EQ(Regatta("get")["profile"]["coop"]["cancel_task_time"], kNow + 601) << "the penalty ends now";

    // An announced event's slots wait for its start: no rubies end that wait.
    server_->ShiftCoopEventClock(7, -(6 * kDay + 20 * kHour));
    const Json announced = Regatta("get_tasks_only");
    ASSERT_FALSE(announced["tasks"].empty()) << announced.dump();
    const std::string slot = announced["tasks"].items().begin().key();
    ASSERT_GT(announced["tasks"][slot].value("ts", 0LL), server_->Now());
    EXPECT_EQ(Error(Regatta("task_speedup", "eid=43&task_id=" + slot)), "refused");
    EXPECT_EQ(Held("ruby"), 100 - 10);
}

// A server that keeps its state in a file knows after a restart which
// tasks were removed: the second removal is still told apart.
TEST_F(ServerRulesCoopEventTaskRules, ARemovedTaskIsKnownAsRemovedAfterARestart) {
    const TempFolder folder("standin-removed");
    const auto file = folder.Path() / "state.json";
    const auto start = [&] {
        client_.reset();
        server_ = std::make_unique<testserver::TestServer>(SourceDir() / "tools/testserver/worlds/default");
        server_->SetTime(kNow);
        EXPECT_EQ(server_->KeepPlayersIn(file), std::nullopt);
        ASSERT_TRUE(server_->Start());
        client_ = std::make_unique<httplib::Client>("127.0.0.1", server_->Port());
        client_->set_read_timeout(5, 0);
    };
    start();
    ASSERT_TRUE(Accepted(Regatta("task_remove", Task(kThreeGoals))));
    server_->Stop();
    start();
    EXPECT_EQ(Error(Regatta("task_remove", Task(kThreeGoals))), "ERORR 1");
    EXPECT_EQ(Regatta("get_tasks_only")["removed_task_count"], 1);
}

TEST_F(ServerRulesCoopEventTaskRules, TheProfileTellsThePlayersCountersUnderTheEventsKeys) {
    server_->SetPlayerItem(kPlayer, "ruby", 100);
    struct Case {
        const char* what;
        const char* action;
        std::string extra;
        Json expected;
    };
    // Four tasks a day in the co-op's league; the day began with the event.
    const std::vector<Case> cases = {
        {"at first", "get", "",
         {{"id", 7}, {"eid", "42"}, {"task_eid", "42"}, {"task_left", 4}, {"extra_task_used", 0},
          {"cancel_task_time", 0}, {"rank_reward", 0}, {"task_reset", kStart}, {"last_eid", "41"}}},
        {"a task taken", "task_get", Task(kWheat), {{"task_left", 3}, {"extra_task_used", 0}}},
        {"one bought", "buy_extra_task", "eid=42", {{"task_left", 4}, {"extra_task_used", 1}}},
        {"cancelled", "task_cancel", Task(kWheat), {{"task_left", 4}, {"cancel_task_time", kNow + 1800}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const Json answer = Regatta(c.action, c.extra);
        ASSERT_TRUE(Accepted(answer)) << answer.dump();
        for (const auto& [key, value] : c.expected.items()) {
            EXPECT_EQ(answer["profile"]["coop"][key], value) << key;
        }
    }
    // A new day resets the count once the server turned it.
    server_->SetTime(kStart + kDay + 20);
    const Json day = Regatta("get")["profile"]["coop"];
    EXPECT_EQ(day["task_reset"], kStart + kDay);
    EXPECT_EQ(day["task_left"], 4);
    EXPECT_EQ(day["extra_task_used"], 0);
    // A member who joined after the start does not sail, and his counters
    // still name the event they belong to.
    const Json elder = Regatta("get", {}, kElder)["profile"]["coop"];
    EXPECT_EQ(elder["eid"], "");
    EXPECT_EQ(elder["task_eid"], "42");
}

TEST_F(ServerRulesCoopEventTaskRules, TheEventReplyCarriesTheGroupsFieldsAndTheRulesSettings) {
    const Json reply = Regatta("get");
    const Json& group = reply["group"];
    const Json about = {{"gid", "g42-2"}, {"eid", "42"}, {"league", 2}, {"count", 4}};
    for (const auto& [key, value] : about.items()) {
        EXPECT_EQ(group[key], value) << key;
        EXPECT_EQ(group["group_data"][key], value) << key;
    }
    EXPECT_EQ(Regatta("get_tasks_only", "group=1")["group"]["gid"], "g42-2");
    const Json& settings = reply["conf"]["settings"];
    EXPECT_EQ(settings["block_extra_task_first_seconds"], 120);
    EXPECT_EQ(settings["daily_tasks"]["task_period"], kDay);
    EXPECT_EQ(settings["additional_task_cost"], 15);
    EXPECT_EQ(reply["tasks"][kMates]["uid"], kMate) << "the holder";
    EXPECT_EQ(reply["tasks"][kMates]["expire_ts"], kNow + 7 * kHour) << "and his time";
}

class ServerRulesCoopEventMates : public ServerRulesCoopEventTaskRules {
protected:
    void SetUp() override {
        engine::MainThread::ResetStaticParams();
        engine::MainThread::BindToCurrentThread();
        ServerRulesCoopEventTaskRules::SetUp();
    }
    void TearDown() override { engine::MainThread::ResetStaticParams(); }

    Json Post(const std::string& uid, const std::string& line, bool system) {
        return Api("url_path=Coop/chat_send&check_repeat=0&system=" + std::string(system ? "1" : "0") +
                       "&message=" + line,
                   uid);
    }
};

// Each member's command line reaches every client of the room as he sent
// it, with his uid as its author: a line naming another player is still his.
TEST_F(ServerRulesCoopEventMates, CommandLinesAreRelayedToTheRoomWithTheirAuthor) {
    RoomListener player(*server_, kPlayer, "7");
    ASSERT_TRUE(player.Ready());
    using testserver::CoopCommandLine;
    struct Case {
        const char* what;
        std::string line;
        bool system;
    };
    const std::string ts = std::to_string(kNow);
    const std::vector<Case> cases = {
        {"take", CoopCommandLine::Compose("task_take", {kMate, kWheat, std::to_string(kNow + 4 * kHour)}), true},
        {"cancel", CoopCommandLine::Compose("task_cancel", {kMate, kWheat, ts}), true},
        {"speed-up", CoopCommandLine::Compose("task_speedup", {kMate, kWaitingSlot, ts}), true},
        {"remove", CoopCommandLine::Compose("task_remove", {kMate, kOrders, ts}), true},
        {"complete", CoopCommandLine::Compose("task_complete", {kMate, kMates, ts, "60"}), false},
        {"forged", CoopCommandLine::Compose("task_take", {kDeputy, kOrders, ts}), true},
    };
    std::size_t system = 0;
    std::size_t chat = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_TRUE(Accepted(Post(kMate, c.line, c.system)));
        const std::size_t count = c.system ? ++system : ++chat;
        const std::vector<Json> heard = player.Heard(c.system ? "system" : "chat", count);
        ASSERT_EQ(heard.size(), count);
        EXPECT_EQ(heard.back()["message"], c.line);
        EXPECT_EQ(heard.back()["uid"], kMate) << "the author is the sender";
        EXPECT_EQ(heard.back()["coop_id"], 7);
        EXPECT_EQ(heard.back()["membership_type"], "member");
    }
}

// The race hears every change of a co-op's points: a removal's cost and a
// mate's completed task, with who caused it.
TEST_F(ServerRulesCoopEventMates, ARemovalsCostAndAMatesCompletionArePushedToTheRace) {
    RoomListener rival(*server_, "100301", "31");
    ASSERT_TRUE(rival.Ready());
    server_->SetCoopEventRemovalCost(50);
    ASSERT_TRUE(Accepted(Regatta("task_remove", Task(kOrders))));
    EXPECT_FALSE(server_->CompleteCoopEventTask(kMember)) << "he runs no task";
    ASSERT_TRUE(server_->CompleteCoopEventTask(kMate));
    const std::vector<Json> races = rival.Races(2);
    ASSERT_EQ(races.size(), 2u);
    EXPECT_EQ(races[0]["points"], 70);
    EXPECT_EQ(races[0]["uid"], kPlayer);
    EXPECT_EQ(races[1]["points"], 130) << "the mate's 60";
    EXPECT_EQ(races[1]["uid"], kMate);
    EXPECT_EQ(races[1]["coop_id"], "7");
    const Json board = Regatta("get");
    EXPECT_FALSE(board["tasks"].contains(kMates)) << "a completed task leaves the board";
    EXPECT_EQ(board["user_ranking"][kMate]["completed_task_count"], 2);
    EXPECT_EQ(board["group"]["members"]["7"], 130);
    // A removal that costs nothing moves no points and tells the race
    // nothing: the next message is the next paid removal's.
    server_->SetCoopEventRemovalCost(0);
    ASSERT_TRUE(Accepted(Regatta("task_remove", Task(kWheat))));
    server_->SetCoopEventRemovalCost(50);
    ASSERT_TRUE(Accepted(Regatta("task_remove", Task(kThreeGoals))));
    const std::vector<Json> after = rival.Races(3);
    ASSERT_EQ(after.size(), 3u);
    EXPECT_EQ(after[2]["points"], 80);
}

}  // namespace
}  // namespace testsupport
