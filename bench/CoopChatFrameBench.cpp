// The open co-op chat taking lines: the player's farm opened against the
// stand-in, the chat window shown over it, and each measured frame 50 new
// lines arriving as one socket text (read, 50 rows made, as many of the
// earliest dropped at the limit, the list laid out again and the reader's
// place kept). Beside it, in the same run: the same farm's frame with the
// chat open and nothing arriving, and with the chat closed; the idle farm
// frame of FarmIdleFrameBench.cpp (BM_IdleFarmFrame) is the floor of both.
#include <benchmark/benchmark.h>
#include <nlohmann/json.hpp>

#include <memory>
#include <string>

#include "bench/BenchFarm.h"
#include "engine/core/GameObject.h"
#include "src/coop/team/CoopChatUIBehaviour.h"
#include "src/coop/team/CoopHouseBehaviour.h"
#include "src/ui/BaseUIBehaviour.h"
#include "src/ui/UIManager.h"
#include "tests/support/CoopMembership.h"
#include "tools/testserver/lib/SocketTexts.h"

namespace {

constexpr int kLines = 50;

struct ChatFarm : benchsupport::BenchFarm {
    explicit ChatFarm(bool open) : BenchFarm("coop_chat_frame_bench") {
        if (!ok) {
            return;
        }
        UIManager* ui = UIManager::Singleton();
        chat = ui != nullptr ? ui->coopChatUIBehaviour.Get() : nullptr;
        if (chat == nullptr) {
            ok = false;
            failedStep = "the farm has no chat window";
            return;
        }
        if (CoopChatUIBehaviour::m_CurrentCoopId != 7) {
            // The player's co-op of the default world, as its record tells it,
            // should the profile not have told the client yet.
            coop_test::Join(7, {"100003"});
        }
        if (open) {
            if (BaseUIBehaviour* window = chat->gameObject().GetComponent<BaseUIBehaviour>()) {
                window->Show();
            }
        }
        harness->Step(60);  // the show transition, outside the measured frames
        nlohmann::json lines = nlohmann::json::array();
        for (int i = 0; i < kLines; ++i) {
            lines.push_back(nlohmann::json::parse(
                testserver::SocketTexts::ChatLine("100003", "a line about the harvest number " + std::to_string(i), "7",
                                                  1700000000 + i)));
        }
        batch = lines.dump();
    }
    CoopChatUIBehaviour* chat = nullptr;
    std::string batch;
};

void BM_OpenChatFrameTaking50Lines(benchmark::State& state) {
    ChatFarm farm(true);
    if (!farm.ok) {
        state.SkipWithError(farm.failedStep.c_str());
        return;
    }
    for (auto _ : state) {
        CoopChatUIBehaviour::UpdateMessages(farm.batch);
        farm.harness->Step();
    }
    state.counters["rows"] = static_cast<double>(farm.chat->rows().size());
}
BENCHMARK(BM_OpenChatFrameTaking50Lines)->Iterations(200)->Unit(benchmark::kMicrosecond);

void BM_OpenChatIdleFrame(benchmark::State& state) {
    ChatFarm farm(true);
    if (!farm.ok) {
        state.SkipWithError(farm.failedStep.c_str());
        return;
    }
    CoopChatUIBehaviour::UpdateMessages(farm.batch);
    farm.harness->Step(5);
    for (auto _ : state) {
        farm.harness->Step();
    }
}
BENCHMARK(BM_OpenChatIdleFrame)->Iterations(500)->Unit(benchmark::kMicrosecond);

void BM_OpenFarmFrameChatClosed(benchmark::State& state) {
    ChatFarm farm(false);
    if (!farm.ok) {
        state.SkipWithError(farm.failedStep.c_str());
        return;
    }
    for (auto _ : state) {
        farm.harness->Step();
    }
}
BENCHMARK(BM_OpenFarmFrameChatClosed)->Iterations(500)->Unit(benchmark::kMicrosecond);

}  // namespace
