// The common answer handler applying a large answer: a profile with many
// holdings, a long "Events" list and every feature section, each handed to
// its owner.

#include <benchmark/benchmark.h>

#include <string>

#include "engine/data/JSONNode.h"
#include "src/core/MainManager.h"
#include "src/core/ClientReset.h"
#include "src/core/Settings.h"
#include "src/core/UserInfo.h"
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

void BM_CallbackBaseLargeAnswer(benchmark::State& state) {
    ClientReset::ResetAll();
    MainManager::settings = std::make_shared<MainManager::Settings>();
    MainManager::myUserInfo = std::make_shared<MainManager::UserInfo>();
    engine::JSONNode answer = LargeAnswer(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
    double ts = 1'700'000'000;
    for (auto _ : state) {
        // A newer answer each time, so the profile is applied every round.
        answer["current_ts"] = ++ts;
        WWWManager::CallbackBase(answer);
    }
    ClientReset::ResetAll();
}
BENCHMARK(BM_CallbackBaseLargeAnswer)->Args({10, 50})->Args({200, 500})->Args({1000, 2000});

}  // namespace
