// The common answer handler applying a large answer: a profile with many
// holdings, a long "Events" list and every feature section, each handed to
// its owner; the "Events" reaching held quests, and reaching none. And a
// long quest list applied.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <string>

#include "engine/data/JSONNode.h"
#include "src/core/MainManager.h"
#include "src/core/ClientReset.h"
#include "src/core/Settings.h"
#include "src/core/UserInfo.h"
#include "src/features/quests/QuestsManager.h"
#include "src/net/ProfileManager.h"
#include "src/net/api/WWWManager.h"

namespace {

engine::JSONNode LargeAnswer(int events, int items) {
    engine::JSONNode answer = engine::JSONNode::Object();
    answer["status"] = true;
    answer["current_ts"] = 1'700'000'000;
    engine::JSONNode list = engine::JSONNode::Array();
    for (int i = 0; i < events; ++i) {
        engine::JSONNode entry = engine::JSONNode::Object();
        entry["quest_id"] = i % 40;
        entry["task_id"] = "task_" + std::to_string(i);
        entry["current_progress"] = i;
        list.Add(entry);
    }
    answer["Events"] = list;
    engine::JSONNode profile = engine::JSONNode::Object();
    profile["coins"] = 1000;
    profile["ruby"] = 50;
    profile["exp"] = 300;
    profile["level"] = 12;
    engine::JSONNode sklad = engine::JSONNode::Object();
    for (int i = 0; i < items; ++i) {
        sklad["material_" + std::to_string(i)] = i;
    }
    profile["sklad"] = sklad;
    for (const char* section : {"coop", "storybook", "marius_compete", "archi", "fortune_wheel",
                                "adventure_competition", "gifts", "neighbors", "wildsanctuary"}) {
        engine::JSONNode node = engine::JSONNode::Object();
        for (int i = 0; i < 20; ++i) {
            node["k" + std::to_string(i)] = i;
        }
        profile[section] = node;
    }
    answer["profile"] = profile;
    return answer;
}

// A quest list answer: `quests` main quests of `tasks` tasks each, the
// task ids those of LargeAnswer's "Events" (quest i % 40 holds "task_i").
engine::JSONNode QuestList(int quests, int tasks) {
    engine::JSONNode answer = engine::JSONNode::Object();
    engine::JSONNode list = engine::JSONNode::Array();
    for (int q = 0; q < quests; ++q) {
        engine::JSONNode quest = engine::JSONNode::Object();
        quest["id"] = q;
        quest["hero"] = q % 2 == 0 ? "ben" : "olivia";
        quest["parent_id"] = q > 0 && q % 5 == 0 ? q - 1 : 0;
        engine::JSONNode taskList = engine::JSONNode::Array();
        for (int t = 0; t < tasks; ++t) {
            engine::JSONNode task = engine::JSONNode::Object();
            task["id"] = "task_" + std::to_string(q + 40 * t);
            task["attach_event"] = "collect";
            task["attached_to"] = "material_" + std::to_string(t);
            task["count"] = 1'000'000;
            task["sort"] = t;
            taskList.Add(task);
        }
        quest["tasks"] = taskList;
        engine::JSONNode reward = engine::JSONNode::Array();
        for (const char* name : {"xp", "material_1", "coins"}) {
            engine::JSONNode item = engine::JSONNode::Object();
            item["name"] = name;
            item["count"] = 5;
            reward.Add(item);
        }
        quest["reward"] = reward;
        list.Add(quest);
    }
    answer["list"] = list;
    return answer;
}

// heldQuests 0: the "Events" name no quest the client holds.
void RunLargeAnswer(benchmark::State& state, int heldQuests) {
    ClientReset::ResetAll();
    MainManager::settings = std::make_shared<MainManager::Settings>();
    MainManager::myUserInfo = std::make_shared<MainManager::UserInfo>();
    const int events = static_cast<int>(state.range(0));
    if (heldQuests > 0) {
        QuestsManager::SetInfo(QuestList(heldQuests, std::max(1, events / heldQuests)));
    }
    engine::JSONNode answer = LargeAnswer(events, static_cast<int>(state.range(1)));
    double ts = 1'700'000'000;
    for (auto _ : state) {
        // A newer answer each time, so the profile is applied every round.
        answer["current_ts"] = ++ts;
        WWWManager::CallbackBase(answer);
    }
    ClientReset::ResetAll();
}

void BM_CallbackBaseLargeAnswer(benchmark::State& state) { RunLargeAnswer(state, 40); }
BENCHMARK(BM_CallbackBaseLargeAnswer)->Args({10, 50})->Args({200, 500})->Args({1000, 2000});

void BM_CallbackBaseLargeAnswerNoHeldQuest(benchmark::State& state) { RunLargeAnswer(state, 0); }
BENCHMARK(BM_CallbackBaseLargeAnswerNoHeldQuest)->Args({10, 50})->Args({200, 500})->Args({1000, 2000});

// A quest list of 500 quests applied afresh (parsed, built, sorted, the shown list made).
void BM_QuestListApplied(benchmark::State& state) {
    ClientReset::ResetAll();
    MainManager::settings = std::make_shared<MainManager::Settings>();
    const engine::JSONNode answer = QuestList(static_cast<int>(state.range(0)), 3);
    for (auto _ : state) {
        state.PauseTiming();
        QuestsManager::ResetStaticParams();
        state.ResumeTiming();
        QuestsManager::SetInfo(answer);
        benchmark::DoNotOptimize(QuestsManager::m_Quests.data());
    }
    ClientReset::ResetAll();
}
BENCHMARK(BM_QuestListApplied)->Arg(500);

}  // namespace
