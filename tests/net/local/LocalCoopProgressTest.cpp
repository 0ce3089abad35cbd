// The co-op task progress of local answers: which commands advance which of
// the own task's items, by how much, the "completed" mark, the wait marks,
// and when no "coop_events" is written at all.

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "src/coop/event/CoopEventBehaviour.h"
#include "tests/support/CoopEventRecord.h"
#include "src/coop/team/CoopHouseBehaviour.h"
#include "src/core/ClientReset.h"
#include "src/core/MainManager.h"
#include "src/core/TimeManager.h"
#include "src/net/local/LocalServer.h"
#include "tests/net/local/LocalHandlerFixture.h"
#include "tests/support/CoopMembership.h"

namespace {

using localtest::kNow;

// One item of the own task as a case describes it: the key that commands are matched against, the
// goal, and the progress the server last reported.
struct Item {
    std::string attachedTo;
    int count;
    int progress;
};

// The player in a co-op, the event running, the own task of these items.
std::shared_ptr<CoopEventBehaviour::EventTask> OwnTask(const std::vector<Item>& items) {
    MainManager::SetIsOnMainScene(true);
    CoopHouseBehaviour::data = std::make_shared<CoopHouseBehaviour::Data>();
    coop_test::Join(7);
    coop_event_test::Event(coop_event_test::Phase::Active);
    auto task = coop_event_test::OwnTask("task7");
    // One hour past the synced server time, so the task counts as running. An end time that has
    // passed suppresses the section unless isUnlimitedTime is set.
    task->endTime = kNow + 3600;
    for (std::size_t i = 0; i < items.size(); ++i) {
        CoopEventBehaviour::EventSubTask subtask;
        subtask.attachedTo = items[i].attachedTo;
        subtask.count = items[i].count;
        subtask.progress = items[i].progress;
        // A lone item writes plain "sname" and "progress" keys. With several items the suffix is
        // the position counted from 1, so the third of three writes "sname_3" and "progress_3".
        subtask.paramSuffix = items.size() == 1 ? "" : "_" + std::to_string(i + 1);
        task->subtaskList.push_back(subtask);
    }
    return task;
}

// One command against one task. `changed` holds the signed change of each item's count that the
// command made, and an absent `expected` means that no section may be written.
struct ProgressCase {
    std::string name;
    std::vector<Item> items;
    std::string urlPath;
    std::map<std::string, int> changed;
    // "coop_events" as written, or none.
    std::optional<std::string> expected;
    bool waitsForCompletion = false;
};

// Calls the generator directly, without the router, so `changed` is exactly what the case says and
// no handler has to run.
TEST(LocalCoopProgress, CommandsAdvanceTheItemsTheyBringIn) {
    // One short of the goal: a harvest of 2 would give 11, and the expected answer stops at 10 and
    // is completed.
    const std::vector<Item> wheat{{"agro_wheat", 10, 9}};
    // One item open, one already at its goal and one untouched. With 4 more wheat the first goes
    // from 1 to 5 and meets its goal, yet "completed" stays false because the third is still at 0
    // of 3.
    const std::vector<Item> three{{"agro_wheat", 5, 1}, {"material_milk", 2, 2}, {"boardorder_complete", 3, 0}};
    // "completed" speaks for the whole task, not for the item it stands beside. Orderdesk/complete
    // is given 4 wheat here and still writes only the order counter, so the goods an order moves
    // do not count as gathered.
    const ProgressCase cases[] = {
        {"HarvestCappedAtTheGoalCompletesTheTask", wheat, "Agrobatch/work", {{"agro_wheat", 2}},
         R"([{"result":{"sname":"agro_wheat","progress":10,"completed":true}}])", true},
        {"TreesAndBuildingsCountTheirGoodsToo", {{"material_apple", 10, 1}}, "Crafting/speedup_recipe",
         {{"material_apple", 3}, {"material_wood", -2}},
         R"([{"result":{"sname":"material_apple","progress":4,"completed":false}}])"},
        {"ThreeItemsNumberTheirKeysAndCountTheOthersAsTheyStand", three, "Treebatch/work", {{"agro_wheat", 4}},
         R"([{"result":{"sname_1":"agro_wheat","progress_1":5,"completed":false}}])"},
        {"AnOrderAdvancesOnlyItsCounterByOne", three, "Orderdesk/complete", {{"agro_wheat", 4}},
         R"([{"result":{"sname_3":"boardorder_complete","progress_3":1,"completed":false}}])"},
        {"AVisitorAdvancesItsCounter", {{"visitor_neighbors", 2, 1}}, "Neighbors/buy_and_accept", {},
         R"([{"result":{"sname":"visitor_neighbors","progress":2,"completed":true}}])", true},
        {"TheCollectedAnimalCountsBesideItsGoods", {{"animal_cow", 3, 0}, {"material_milk", 4, 0}, {"x", 1, 1}},
         "Animals/collect/a5", {{"material_milk", 1}},
         R"([{"result":{"sname_1":"animal_cow","progress_1":1,"completed":false}},)"
         R"({"result":{"sname_2":"material_milk","progress_2":1,"completed":false}}])"},
        {"AnAnimalNotOnTheMapCountsItsGoodsOnly", {{"animal_cow", 3, 0}}, "Animals/exchange/zz", {{"material_milk", 1}},
         std::nullopt},
        {"GoodsTakenAreNoProgress", {{"material_wood", 5, 1}}, "Crafting/collect", {{"material_wood", -2}},
         std::nullopt},
        {"ACommandOfNoneOfTheItems", wheat, "Shop/buy_product", {{"agro_wheat", 2}}, std::nullopt},
        {"NoCommand", wheat, "", {{"agro_wheat", 2}}, std::nullopt},
    };
    for (const ProgressCase& c : cases) {
        // The wait marks are static and would add up from case to case; the count of 1 expected
        // below holds only after a reset.
        ClientReset::ResetAll();
        // These milliseconds are kNow in seconds, which puts the end time set by OwnTask in the
        // future.
        TimeManager::SyncServerTime(engine::JSONNode::Parse(R"({"start_ms": 1700000000000})"));
        LocalServer::init();
        // Lets "Animals/collect/a5" be traced from the id in its path to "animal_cow". The id "zz"
        // is not on the map, so that case has no animal to count, and its milk matches no item.
        LocalServer::map->addItem("a5", "animal_cow");
        const auto task = OwnTask(c.items);
        const std::map<std::string, std::string> params{{"uid", "7"}, {"url_path", c.urlPath}};
        const auto answer = CoopEventBehaviour::GenerateRegattaTaskResponse(params, c.changed);
        // An assertion, since the expected text is dereferenced below. A mismatch ends the whole
        // test, not just this case.
        ASSERT_EQ(answer.has_value(), c.expected.has_value()) << c.name;
        // Without a section nothing will be reported, so the wait marks must still be as the reset
        // left them.
        if (!answer) {
            EXPECT_EQ(CoopEventBehaviour::waitTaskDataRequestCount, 0) << c.name;
            EXPECT_EQ(CoopEventBehaviour::waitTaskId, "") << c.name;
            continue;
        }
        // The expected text is parsed and written out again, so both sides have the same
        // formatting.
        EXPECT_EQ(answer->ToString(), engine::JSONNode::Parse(*c.expected).ToString()) << c.name;
        // The request is counted once per section, not per item: the collected cow writes two
        // results and still gives 1.
        EXPECT_EQ(CoopEventBehaviour::waitTaskDataRequestCount, 1) << c.name;
        EXPECT_EQ(CoopEventBehaviour::waitTaskId, "task7") << c.name;
        // The completion marks are set only together with "completed":true. Otherwise the id stays
        // empty although waitTaskId is already set.
        EXPECT_EQ(CoopEventBehaviour::isWaitCompleteTaskData, c.waitsForCompletion) << c.name;
        EXPECT_EQ(CoopEventBehaviour::waitCompleteTaskId, c.waitsForCompletion ? "task7" : "") << c.name;
        // The server's count stays the server's; the local one only rises.
        for (std::size_t i = 0; i < c.items.size(); ++i) {
            EXPECT_EQ(task->subtaskList[i].progress, c.items[i].progress) << c.name;
        }
    }
    ClientReset::ResetAll();
}

TEST(LocalCoopProgress, TheHighestLocalProgressIsKept) {
    ClientReset::ResetAll();
    TimeManager::SyncServerTime(engine::JSONNode::Parse(R"({"start_ms": 1700000000000})"));
    const auto task = OwnTask({{"agro_wheat", 10, 2}});
    const std::map<std::string, std::string> params{{"url_path", "Agrobatch/work"}};
    // Both calls start from the server's 2, not from the earlier local result: the first gives 2 +
    // 5 = 7, the second 2 + 1 = 3. The lower value must not replace the 7, and adding to it would
    // give 8.
    static_cast<void>(CoopEventBehaviour::GenerateRegattaTaskResponse(params, {{"agro_wheat", 5}}));
    static_cast<void>(CoopEventBehaviour::GenerateRegattaTaskResponse(params, {{"agro_wheat", 1}}));
    EXPECT_EQ(task->subtaskList[0].progressFromLocal, 7);
    // The second call raises nothing but still writes a section, so it counts as a request too.
    EXPECT_EQ(CoopEventBehaviour::waitTaskDataRequestCount, 2);
    ClientReset::ResetAll();
}

TEST(LocalCoopProgress, NoSectionWithoutARunningOwnTask) {
    // This command advances its counter by one without any change of goods, which is why the empty
    // map passed below is enough to earn a section.
    const std::map<std::string, std::string> params{{"url_path", "Orderdesk/complete"}};
    const std::vector<Item> order{{"boardorder_complete", 3, 0}};
    // A case is a single change made to a state that would otherwise produce a section.
    struct Case {
        std::string name;
        std::function<void()> change;
    };
    // "Running" changes nothing and proves that the setup itself earns a section; without it the
    // refusals could pass for the wrong reason. The last case repeats the expiry and adds the
    // unlimited flag, which outweighs it.
    const Case cases[] = {
        {"Running", [] {}},
        {"OffTheFarm", [] { MainManager::SetIsOnMainScene(false); }},
        {"NoMembershipData", [] { CoopHouseBehaviour::data.reset(); }},
        {"NotInACoop", [] { coop_test::Leave(); }},
        {"NoEventData", [] { CoopEventBehaviour::data.reset(); }},
        {"EventAnnounced", [] { coop_event_test::SetPhase(coop_event_test::Phase::Announcing); }},
        {"EventRewarding", [] { coop_event_test::SetPhase(coop_event_test::Phase::Rewarding); }},
        {"NoOwnTask", [] { CoopEventBehaviour::data->taskList.clear(); }},
        {"TaskExpired", [] { CoopEventBehaviour::data->taskList.front()->endTime = kNow - 10; }},
        {"ExpiredButUnlimited",
         [] {
             CoopEventBehaviour::data->taskList.front()->endTime = kNow - 10;
             CoopEventBehaviour::data->taskList.front()->isUnlimitedTime = true;
         }},
    };
    for (const Case& c : cases) {
        ClientReset::ResetAll();
        TimeManager::SyncServerTime(engine::JSONNode::Parse(R"({"start_ms": 1700000000000})"));
        // Has to run before the change, because several changes reach into the data and the task
        // list it fills.
        OwnTask(order);
        c.change();
        // The two cases that expect a section are picked by name, so renaming either of them means
        // changing this line too.
        const bool due = c.name == "Running" || c.name == "ExpiredButUnlimited";
        EXPECT_EQ(CoopEventBehaviour::GenerateRegattaTaskResponse(params, {}).has_value(), due) << c.name;
    }
    ClientReset::ResetAll();
}

// Through the router: the section and its mark come after the handler's keys
// and before the profile.
TEST(LocalCoopProgress, TheLocalAnswerCarriesTheSectionBeforeTheProfile) {
    ClientReset::ResetAll();
    TimeManager::SyncServerTime(engine::JSONNode::Parse(R"({"start_ms": 1700000000000})"));
    // With 0 of 2, one accepted offer leads to progress 1 and leaves the task open.
    OwnTask({{"visitor_neighbors", 2, 0}});
    const auto answer = LocalServer::Router("http://host/over_http.php?uid=7&url_path=Neighbors/accept_offer&id=n1");
    ASSERT_TRUE(answer);
    // The handler contributes no keys of its own for this command, so the section comes first.
    EXPECT_EQ(answer->Keys(),
              (std::vector<std::string>{"coop_events", "coop_events_local", "profile", "current_ts", "Events"}));
    EXPECT_EQ((*answer)["coop_events"][0]["result"]["progress"].AsInt(), 1);
    EXPECT_TRUE((*answer)["coop_events_local"].AsBool());

    // This command advances none of the task's items, so neither the section nor its mark may
    // appear, although the task is still running.
    const auto none = LocalServer::Router("http://host/over_http.php?uid=7&url_path=Boat/send");
    ASSERT_TRUE(none);
    EXPECT_FALSE(none->HasKey("coop_events"));
    EXPECT_FALSE(none->HasKey("coop_events_local"));
    ClientReset::ResetAll();
}

}  // namespace
