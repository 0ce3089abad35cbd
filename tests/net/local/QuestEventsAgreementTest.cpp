// The quest progress of farm actions as the client's local copy counts it
// and as the stand-in counts it: one sequence through the local answer road,
// the local answer's "Events" against the real answer's after each step, and
// the copy's quests against the stand-in's task list at the end. Were they
// to differ, a task's progress would go down and up as the answers arrive.

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "src/net/local/LocalQuests.h"
#include "tests/net/local/FarmAgreementFixture.h"

namespace {

using farmagreement::FarmAgreement;
// "quest/task" -> the progress reported last.
using Progress = std::map<std::string, long long>;

class QuestEventsAgreement : public FarmAgreementFixture {
protected:
    static std::vector<std::string> WithUid(std::vector<std::string> values) {
        values.insert(values.begin(), {"uid", kUid});
        return values;
    }
    Progress LocalReports() const {
        Progress reported;
        for (std::size_t i = 0; i < agreement->heard.size(); ++i) {
            if (!agreement->heardLocal[i]) continue;
            for (const auto& [unused, event] : agreement->heard[i]["Events"].Children()) {
                reported[event["quest_id"].Value() + "/" + event["task_id"].Value()] = event["current_progress"].AsInt();
            }
        }
        return reported;
    }
    Progress ServerReports(const std::string& route) const {
        Progress reported;
        const std::optional<std::string> body = server.LastAnswerTo(route);
        if (!body) return reported;
        const nlohmann::json answer = nlohmann::json::parse(*body, nullptr, false);
        if (!answer.is_object() || !answer.contains("Events")) return reported;
        for (const nlohmann::json& event : answer["Events"]) {
            reported[event["quest_id"].get<std::string>() + "/" + event["task_id"].get<std::string>()] =
                event["current_progress"].get<long long>();
        }
        return reported;
    }
    static Progress CopyProgress() {
        Progress progress;
        for (const LocalQuest& quest : LocalQuests::questList) {
            for (const LocalQuestTaskItem& task : *quest.tasks) progress[task.quest_id + "/" + task.id] = task.progress;
        }
        return progress;
    }
};

TEST_F(QuestEventsAgreement, TheStandInCountsEachFarmActionAsTheLocalCopyDoes) {
    ASSERT_TRUE(agreement->SendReal(WithUid({"url_path", "Tasks/get_data", "last_completed", "0"})));
    ASSERT_FALSE(LocalQuests::questList.empty());

    struct Row {
        const char* what;
        std::function<void(FarmAgreement&)> act;
        // The command whose real answer is compared.
        std::string route;
        // Tasks the step must move (its local answer reports them).
        std::set<std::string> moves;
    };
    std::vector<std::string> plots;
    const std::vector<Row> rows = {
        {"buy plots",
         [](FarmAgreement& a) {
             a.Road("field", WithUid({"url_path", "Shop/buy_plots", "coords", "30:40,32:40", "temp_id", "1"}));
         },
         "Shop/buy_plots", {"102/1"}},
        {"plant wheat",
         [&](FarmAgreement& a) {
             plots = NewPlots();
             a.Road("buy_plants", WithUid({"url_path", "Shop/buy_seeds", "sname", "agro_wheat", "plot_ids",
                                           Joined(plots), "time_shift", "0,0"}));
         },
         "Shop/buy_seeds", {"101/1"}},
        {"harvest crops",
         [&](FarmAgreement& a) {
             a.AdvanceTime(60);
             std::vector<std::string> keys = plots;
             keys.insert(keys.end(), {"i_plot_1", "m1206"});
             a.HarvestFields(keys);
         },
         "Agrobatch/work", {"101/2"}},
        {"feed the dog", [](FarmAgreement& a) { a.Feed("m1303"); }, "Animals/feed", {}},
        {"complete an order",
         [](FarmAgreement& a) {
             a.Road("orderdesk_buy_and_complete", {"uid", kUid, "url_path", "Orderdesk/complete", "slot_id", "1"});
         },
         "Orderdesk/complete", {"33/1"}},
        {"its bonus with the truck's materials", [](FarmAgreement& a) { a.OrderBonus(0); }, "Orderdesk/get_bonus", {}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        agreement->heard.clear();
        agreement->heardLocal.clear();
        row.act(*agreement);
        ASSERT_TRUE(agreement->Pump([&] { return agreement->Settled(); }));
        const Progress local = LocalReports();
        EXPECT_EQ(ServerReports(row.route), local);
        for (const std::string& task : row.moves) EXPECT_EQ(local.count(task), 1u) << task;
    }

    // The copy as the local answers left it, against the stand-in's list.
    const Progress copy = CopyProgress();
    EXPECT_EQ(copy.at("101/1"), 4);
    EXPECT_EQ(copy.at("33/1"), 1);
    EXPECT_GE(copy.at("101/2"), 3);
    ASSERT_TRUE(agreement->SendReal(WithUid({"url_path", "Tasks/get_data", "last_completed", "0"})));
    const nlohmann::json list = nlohmann::json::parse(server.LastAnswerTo("Tasks/get_data").value_or("{}"));
    Progress listed;
    for (const nlohmann::json& quest : list["list"]) {
        if (!quest.contains("tasks") || quest.value("hero", "") == "territory") continue;
        for (const nlohmann::json& task : quest["tasks"]) {
            listed[task["quest_id"].get<std::string>() + "/" + task["id"].get<std::string>()] =
                task["progress"].get<long long>();
        }
    }
    // "have" tasks show what is held, which the copy counts only when told.
    listed.erase("100/1");
    Progress counted = copy;
    counted.erase("100/1");
    EXPECT_EQ(listed, counted);
}

}  // namespace
