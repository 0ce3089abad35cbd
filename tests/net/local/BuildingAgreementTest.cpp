// The production buildings' local answers agree with the stand-in server's
// own rules: one scripted sequence through the local answer road (buy a
// building, queue, speed up, collect), each step a row. After each step the
// local copy's prediction is compared field by field with the stand-in's
// state, the local "status" and "Drop" with the real answer's; once the
// real answer is merged, the copy equals the stand-in's state. A step's odd
// fields are the ones the local copy predicts differently on purpose: the
// real answer must correct them.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <set>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "src/core/TimeManager.h"
#include "src/net/WWWRequestManager.h"
#include "src/net/api/WWWManager.h"
#include "src/net/local/LocalServer.h"
#include "tests/support/OpenFarmFixture.h"

namespace {

using Json = nlohmann::json;
using Values = WWWManager::Values;
using Fields = std::map<std::string, std::string>;

constexpr const char* kUid = "100001";
constexpr long long kStart = 1800000000;
// The world's workshop is the first; the one bought here the second.
constexpr const char* kBought = "building_workshop_2";
// What the comparison looks at besides the bought building.
const std::vector<std::string> kItems = {"material_corn", "recipe_hammer"};

struct Step {
    std::string name;
    // Seconds both clocks move before the step.
    long long advance = 0;
    // The road's request name; empty: a plain request with no local answer.
    std::string requestName;
    Values values;
    // Fields the local copy predicts differently on purpose.
    std::set<std::string> odd;
};

class BuildingAgreement : public testsupport::OpenFarmFixture, public ::testing::WithParamInterface<bool> {
public:
    BuildingAgreement() : OpenFarmFixture("building-agreement") {}

protected:
    void SetUp() override {
        server.SetTime(kStart);
        OpenTheFarmOnTheStandIn();
        if (HasFatalFailure()) return;
        // With the ordered sends and resends, or without.
        WWWRequestManager::isFixResortResponses = GetParam();
        // The storage copy as a full storage read leaves it.
        engine::JSONNode items = engine::JSONNode::Object();
        for (const auto& [item, count] : server.PlayerHoldings(kUid).items) items.Add(item, static_cast<int>(count));
        LocalServer::inventory->updateData(items, kStart * 1000);
    }

    // The client's clock ran on with the frames; both now show the same whole second.
    void AlignClocks(long long advance) {
        const double gap = TimeManager::currentTime() - static_cast<double>(server.Now());
        const double up = std::max(0.0, std::ceil(gap));
        server.AdvanceTime(static_cast<long long>(up) + advance);
        harness->AdvanceRealtime(up - gap + static_cast<double>(advance));
    }

    static std::string Queue(const std::vector<std::string>& runs) {
        std::vector<std::string> sorted = runs;
        std::sort(sorted.begin(), sorted.end());
        std::string text;
        for (const std::string& run : sorted) text += run + " ";
        return text;
    }

    // The local copy's view of the compared fields.
    static Fields Mirror() {
        Fields fields{{"coins", std::to_string(LocalServer::player->coins)},
                      {"ruby", std::to_string(LocalServer::player->ruby)},
                      {"exp", std::to_string(LocalServer::player->exp)}};
        for (const std::string& item : kItems) {
            fields["item:" + item] = std::to_string(LocalServer::inventory->getCount(item));
        }
        if (const auto building = LocalServer::map->Item(kBought)) {
            std::vector<std::string> runs;
            for (const auto& [key, slot] : building->queue) {
                if (!slot.sname.empty()) runs.push_back(slot.sname + "@" + std::to_string(slot.ts - kStart));
            }
            fields["queue"] = Queue(runs);
            fields["build_complete_ts"] = std::to_string(building->build_complete_ts - kStart);
        } else {
            fields["queue"] = "none";
        }
        return fields;
    }

    // The stand-in's own state of the same fields.
    Fields StandIn() const {
        const auto held = server.PlayerHoldings(kUid);
        Fields fields{{"coins", std::to_string(held.coins)},
                      {"ruby", std::to_string(held.ruby)},
                      {"exp", std::to_string(held.exp)}};
        for (const std::string& item : kItems) fields["item:" + item] = std::to_string(held.Count(item));
        const Json building = Json::parse(server.PlayerMapItem(kUid, kBought));
        if (building.is_object()) {
            std::vector<std::string> runs;
            const Json queue = building.contains("queue") && building["queue"].is_object() ? building["queue"] : Json::object();
            for (const auto& [key, slot] : queue.items()) {
                runs.push_back(slot.value("sname", "") + "@" + std::to_string(slot.value("ts", 0LL) - kStart));
            }
            fields["queue"] = Queue(runs);
            fields["build_complete_ts"] = std::to_string(building.value("build_complete_ts", 0LL) - kStart);
        } else {
            fields["queue"] = "none";
        }
        return fields;
    }

    static void ExpectSame(const Fields& ours, const Fields& theirs, const std::string& step, const std::string& when,
                           const std::set<std::string>& odd) {
        for (const auto& [field, value] : theirs) {
            const auto it = ours.find(field);
            const std::string mine = it == ours.end() ? "(missing)" : it->second;
            if (odd.contains(field)) {
                EXPECT_NE(mine, value) << step << ", " << when << ": " << field << " was to differ on purpose";
            } else {
                EXPECT_EQ(mine, value) << step << ", " << when << ": " << field;
            }
        }
    }

    void Run(const Step& step) {
        AlignClocks(step.advance);
        Values values{"uid", kUid};
        values.insert(values.end(), step.values.begin(), step.values.end());
        const std::string command = values[3];
        const std::size_t sent = server.RequestsTo(command).size();
        WWWManager& manager = WWWManager::Singleton();
        std::vector<engine::JSONNode> local;
        if (step.requestName.empty()) {
            manager.Coroutine(&WWWManager::CallbackBase, values);
        } else {
            manager.LocalServerCoroutine(step.requestName, [&local](const engine::JSONNode& answer) { local.push_back(answer); },
                                         false, values);
        }
        const Fields predicted = Mirror();
        ASSERT_TRUE(StepUntil([&] {
            return server.RequestsTo(command).size() > sent &&
                   WWWRequestManager::Singleton().CountOfActiveWaitResponse() == 0;
        })) << step.name;
        const Fields real = StandIn();
        ExpectSame(predicted, real, step.name, "predicted", step.odd);
        ExpectSame(Mirror(), real, step.name, "after the real answer", {});
        if (step.requestName.empty()) return;
        ASSERT_EQ(local.size(), 1u) << step.name;
        EXPECT_TRUE(WWWManager::Singleton().isCallbackFromLocal == false);
        // The real answer as the local copy kept its sections; the drops compared as values.
        const auto parsed = [](const engine::JSONNode& node) {
            return node.Exists() ? Json::parse(node.ToString()) : Json("none");
        };
        const engine::JSONNode realAnswer = engine::JSONNode::Parse(server.LastAnswerTo(command).value_or(""));
        EXPECT_EQ(parsed(local[0]["status"]), parsed(realAnswer["status"])) << step.name;
        EXPECT_EQ(parsed(local[0]["Drop"]), lastDropOf(step) ? parsed(realAnswer["Drop"]) : Json("none"))
            << step.name;
    }

    // Whether the real answer of the step's command carries drops.
    static bool lastDropOf(const Step& step) {
        return step.requestName == "crafting" || step.requestName == "crafting_speedup";
    }
};

TEST_P(BuildingAgreement, BuyQueueSpeedUpAndCollectAgreeWithTheServer) {
    const Values building{"building_id", kBought};
    auto with = [&building](Values values) {
        values.insert(values.begin() + 2, building.begin(), building.end());
        return values;
    };
    const std::vector<Step> steps = {
        {"buy a building", 0, "production",
         {"url_path", "Shop/buy_product", "sname", "building_workshop", "x", "30", "y", "30", "temp_id", "1800000000.5"}, {}},
        {"its construction completed", 0, "", with({"url_path", "Crafting/complete_build"}), {}},
        {"queue a hammer", 0, "crafting_add_to_queue", with({"url_path", "Crafting/add_to_queue", "recipe_sname", "recipe_hammer"}), {}},
        {"queue a second hammer", 5, "crafting_add_to_queue",
         with({"url_path", "Crafting/add_to_queue", "recipe_sname", "recipe_hammer"}), {}},
        // Under a minute left: one ruby, as the local copy charges.
        {"speed up the first and collect it", 250, "crafting_speedup",
         with({"url_path", "Crafting/speedup_recipe", "slot_id", "q1", "collect", "1"}), {}},
        // Five minutes left: the server charges more than the local copy's fixed ruby.
        {"speed up the second, dearer on the server", 0, "crafting_speedup",
         with({"url_path", "Crafting/speedup_recipe", "slot_id", "q2"}), {"ruby"}},
        {"collect what is finished", 1, "crafting", with({"url_path", "Crafting/collect"}), {}},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.name);
        Run(step);
        if (HasFatalFailure()) return;
    }
    // The sequence really moved the holdings it compared.
    EXPECT_EQ(server.PlayerHoldings(kUid).Count("recipe_hammer"), 2);
}

INSTANTIATE_TEST_SUITE_P(FixResort, BuildingAgreement, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& info) { return info.param ? "On" : "Off"; });

}  // namespace
