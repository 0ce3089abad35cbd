// The stand-in server's quests against the default world: the task list
// with the player's progress, the progress farm commands make (answered as
// "Events"), the completion the client reports, the reward paid once and a
// task bought for rubies.
//
// The world's quests: Ben's 101 (plant 10 crops of any kind, 2 done; 6 wheat
// into the storage, 2 rubies a missing unit for each), Olivia's 102 (12
// fields on the farm, 10 rubies a unit), Ben's greeting 100 (hold 5 wheat,
// done by the start's 12), the board quest 33 (deliver one order, 3 rubies),
// Olivia's 103 (after 102 is paid) and 104, done and waiting for its reward
// (15 coins and a nail). The player starts with 500 coins and 20 rubies.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <map>
#include <set>
#include <string>
#include <vector>

#include "tests/tools/testserver/StandInRules.h"

namespace {

using Json = nlohmann::json;

class QuestRules : public testsupport::StandInRules {
protected:
    QuestRules() : StandInRules(1800000000) {}

    Json TaskList(const std::string& lastCompleted = "0") {
        return Api("url_path=Tasks/get_data&last_completed=" + lastCompleted);
    }
    // Quest id -> its tasks' progress by task id, of one part of the list.
    static std::map<long long, std::map<std::string, long long>> Progress(const Json& answer, const char* part) {
        std::map<long long, std::map<std::string, long long>> progress;
        for (const Json& quest : answer[part]) {
            if (quest.value("hero", "") == "territory") continue;
            auto& tasks = progress[quest["id"].get<long long>()];
            for (const Json& task : quest["tasks"]) tasks[task["id"].get<std::string>()] = task["progress"].get<long long>();
        }
        return progress;
    }
    static std::set<long long> Ids(const Json& answer, const char* part) {
        std::set<long long> ids;
        for (const auto& [id, tasks] : Progress(answer, part)) ids.insert(id);
        return ids;
    }
    // "quest/task" -> the last progress an answer's "Events" reported.
    static std::map<std::string, long long> Reported(const Json& answer) {
        std::map<std::string, long long> reported;
        if (!answer.contains("Events")) return reported;
        for (const Json& event : answer["Events"]) {
            reported[event["quest_id"].get<std::string>() + "/" + event["task_id"].get<std::string>()] =
                event["current_progress"].get<long long>();
        }
        return reported;
    }
};

TEST_F(QuestRules, TheListShowsTheWorldsQuestsWithTheParentRuleAndTheWaitingOne) {
    const Json list = TaskList();
    ASSERT_TRUE(Accepted(list));
    EXPECT_EQ(list["lsr"], "quest_list");
    // 103 waits for 102's reward, the season's 702 and 703 for 701's.
    EXPECT_EQ(Ids(list, "list"), (std::set<long long>{33, 51, 100, 101, 102, 105, 710}));
    EXPECT_EQ(Ids(list, "reward_not_collected"), (std::set<long long>{104, 701}));
    EXPECT_EQ(Progress(list, "list")[101]["1"], 2);
    EXPECT_EQ(Progress(list, "list")[100]["1"], 12) << "a holding task shows what is held";
    EXPECT_EQ(Progress(list, "reward_not_collected")[104]["1"], 2);
    EXPECT_EQ(list["profile"]["quests"], Json::array({104, 701}));
    EXPECT_TRUE(list["profile"]["quests_reward"].empty());
    // The land zones' quests stay in the list for their own rows.
    bool zones = false;
    for (const Json& quest : list["list"]) zones = zones || quest.value("hero", "") == "territory";
    EXPECT_TRUE(zones);
}

TEST_F(QuestRules, FarmCommandsAdvanceTheOpenQuestsAndAnswerWhatMoved) {
    struct Case {
        const char* what;
        std::string query;
        std::map<std::string, long long> reported;
    };
    const std::vector<Case> cases = {
        // Wheat is of the crops' group, which 101's planting task waits for.
        {"two fields sown", "url_path=Shop/buy_seeds&sname=agro_wheat&plot_ids=m1201,m1202&time_shift=0,0",
         {{"101/1", 4}}},
        {"a refused sowing counts nothing", "url_path=Shop/buy_seeds&sname=agro_wheat&plot_ids=m1201&time_shift=0", {}},
        {"two new fields", "url_path=Shop/buy_plots&coords=30:40,32:40&temp_id=5", {{"102/1", 0}}},
        {"an order delivered", "url_path=Orderdesk/complete&slot_id=1", {{"33/1", 1}}},
        {"a second order delivered counts on", "url_path=Orderdesk/complete&slot_id=2", {{"33/1", 2}}},
        // Olivia's 51 waits for a gift to a friend.
        {"a gift sent to a neighbour", "url_path=Gifts/send&friend_id=100004", {{"51/1", 1}}},
        {"a refused second gift to the same one counts nothing", "url_path=Gifts/send&friend_id=100004", {}},
    };
    // The fields counted are those on the farm after the purchase.
    const Json before = TaskList();
    ASSERT_EQ(Progress(before, "list")[102]["1"], 0);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const Json answer = Api(c.query);
        std::map<std::string, long long> expected = c.reported;
        if (expected.count("102/1") != 0) {
            // Whatever the world's farm holds, two more than before.
            std::map<std::string, long long> reported = Reported(answer);
            ASSERT_EQ(reported.count("102/1"), 1u);
            EXPECT_GE(reported["102/1"], 2);
            expected["102/1"] = reported["102/1"];
        }
        EXPECT_EQ(Reported(answer), expected);
    }
    const Json after = TaskList();
    EXPECT_EQ(Progress(after, "list")[101]["1"], 4);
    EXPECT_EQ(Progress(after, "list")[33]["1"], 2);
    EXPECT_GE(Progress(after, "list")[102]["1"], 2);
}

// The advanced player's own quests: Olivia's 201 (put 2 wheat up on the
// market stand, and 2 of the wheat group), Ben's 202 (a trade on Amber
// island, a tree chopped). Each task moves on its own command and on no other.
TEST_F(QuestRules, TheAdvancedPlayersStandIslandAndChopTasksCountTheirCommands) {
    constexpr const char* kAdvanced = "100020";
    struct Case {
        const char* what;
        std::string query;
        bool accepted;
        std::map<std::string, long long> reported;  // of 201 and 202
    };
    const auto putUp = [](int slot, const std::string& good, int count) {
        return "url_path=Market/add_product&slot_id=" + std::to_string(slot) + "&product_sname=" + good +
               "&product_count=" + std::to_string(count) + "&total_cost=" + std::to_string(2 * count);
    };
    const std::string amber = "url_path=Islands/buy&island_id=island_amber&slot_id=s1";
    const std::vector<Case> cases = {
        {"two wheat on the stand count for the good and its group", putUp(1, "material_wheat", 2), true,
         {{"201/1", 2}, {"201/2", 2}}},
        {"a slot already taken counts nothing", putUp(1, "material_wheat", 2), false, {}},
        {"corn is of neither", putUp(2, "material_corn", 3), true, {}},
        {"a trade on another island", "url_path=Islands/buy&island_id=island_granite&slot_id=s1", true, {}},
        {"a trade on Amber island", amber, true, {{"202/1", 1}}},
        {"Amber's slot resting refuses and counts nothing", amber, false, {}},
        {"the withered apple chopped", "url_path=Tree/remove/m1041", true, {{"202/2", 1}}},
        {"a tree no longer there", "url_path=Tree/remove/m1041", false, {}},
    };
    const auto ours = [](const Json& answer) {
        std::map<std::string, long long> reported = Reported(answer);
        std::erase_if(reported, [](const auto& row) {
            return row.first.rfind("201/", 0) != 0 && row.first.rfind("202/", 0) != 0;
        });
        return reported;
    };
    const Json before = Api("url_path=Tasks/get_data&last_completed=0", kAdvanced);
    ASSERT_EQ(Progress(before, "list")[201], (std::map<std::string, long long>{{"1", 0}, {"2", 0}}));
    ASSERT_EQ(Progress(before, "list")[202], (std::map<std::string, long long>{{"1", 0}, {"2", 0}}));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const Json answer = Api(c.query, kAdvanced);
        EXPECT_EQ(Accepted(answer), c.accepted) << answer.dump();
        EXPECT_EQ(ours(answer), c.reported);
    }
    const Json after = Api("url_path=Tasks/get_data&last_completed=0", kAdvanced);
    EXPECT_EQ(Progress(after, "list")[201], (std::map<std::string, long long>{{"1", 2}, {"2", 2}}));
    EXPECT_EQ(Progress(after, "list")[202], (std::map<std::string, long long>{{"1", 1}, {"2", 1}}));
}

TEST_F(QuestRules, LastCompletedMovesACompleteQuestToTheWaitingOnesAndZeroChangesNothing) {
    ASSERT_TRUE(Accepted(Api("url_path=Orderdesk/complete&slot_id=1")));
    // Complete by the count, but not reported: it stays open.
    Json list = TaskList("0");
    EXPECT_EQ(Ids(list, "list").count(33), 1u);
    EXPECT_EQ(Ids(list, "reward_not_collected").count(33), 0u);
    // An open quest named changes nothing either.
    list = TaskList("101");
    EXPECT_EQ(Ids(list, "list").count(101), 1u);
    EXPECT_EQ(Ids(list, "reward_not_collected"), (std::set<long long>{104, 701}));

    list = TaskList("33");
    EXPECT_EQ(Ids(list, "list").count(33), 0u);
    EXPECT_EQ(Ids(list, "reward_not_collected"), (std::set<long long>{33, 104, 701}));
    EXPECT_EQ(Progress(list, "reward_not_collected")[33]["1"], 1);
    EXPECT_EQ(list["profile"]["quests"], Json::array({33, 104, 701}));
    // A waiting quest counts no more.
    EXPECT_TRUE(Reported(Api("url_path=Orderdesk/complete&slot_id=2")).empty());
}

TEST_F(QuestRules, TheRewardIsPaidOnceForAQuestThatIsDone) {
    struct Case {
        const char* what;
        std::string quest;
        bool accepted;
    };
    const std::vector<Case> cases = {
        {"no quest named", "", false},
        {"an unknown quest", "999", false},
        {"an open quest", "101", false},
        {"the waiting quest", "104", true},
        {"paid already", "104", false},
        // Done by its count (the wheat held), though never reported.
        {"the greeting", "100", true},
        {"the greeting again", "100", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(Accepted(Api("url_path=Tasks/get_bonus&quest_id=" + c.quest)), c.accepted);
    }
    EXPECT_EQ(Held("coins"), 500 + 15 + 20);
    EXPECT_EQ(Held("material_nail"), 3 + 1);
    const Json list = TaskList();
    EXPECT_EQ(Ids(list, "reward_not_collected"), (std::set<long long>{701})) << "the season's, not collected";
    EXPECT_EQ(Ids(list, "list").count(100), 0u);
    EXPECT_EQ(list["profile"]["quests_reward"], (Json{{"100", 1}, {"104", 1}}));
}

TEST_F(QuestRules, ATaskIsBoughtAtItsCostForEachMissingUnit) {
    struct Case {
        const char* what;
        std::string query;
        bool accepted;
        long long rubiesAfter;
    };
    const std::vector<Case> cases = {
        {"no such task", "quest_id=101&task_id=9", false, 20},
        {"a quest that is not open", "quest_id=104&task_id=1", false, 20},
        {"a quest behind its parent", "quest_id=103&task_id=1", false, 20},
        // 12 fields at 10 rubies: 120 of 20.
        {"too few rubies", "quest_id=102&task_id=1", false, 20},
        // 8 plantings missing at 2 rubies.
        {"the planting task", "quest_id=101&task_id=1", true, 4},
        {"bought already", "quest_id=101&task_id=1", false, 4},
        {"a task already done", "quest_id=100&task_id=1", false, 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const Json answer = Api("url_path=Tasks/buy_task&" + c.query);
        EXPECT_EQ(Accepted(answer), c.accepted);
        EXPECT_EQ(Held("ruby"), c.rubiesAfter);
        if (c.accepted) {
            EXPECT_EQ(Reported(answer), (std::map<std::string, long long>{{"101/1", 10}}));
            EXPECT_EQ(answer["profile"]["ruby"], c.rubiesAfter);
        }
    }
    EXPECT_EQ(Progress(TaskList(), "list")[101]["1"], 10);

    // Paid for and collected, Olivia's first quest lets her next one in.
    server_->SetPlayerItem(kPlayer, "ruby", 130);
    ASSERT_TRUE(Accepted(Api("url_path=Tasks/buy_task&quest_id=102&task_id=1")));
    EXPECT_EQ(Held("ruby"), 10);
    ASSERT_TRUE(Accepted(Api("url_path=Tasks/get_bonus&quest_id=102")));
    EXPECT_EQ(Held("ruby"), 11);
    EXPECT_EQ(Ids(TaskList(), "list").count(103), 1u);
}

}  // namespace
