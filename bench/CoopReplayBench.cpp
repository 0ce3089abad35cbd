// The replay of 256 socket texts held while the farm loaded, on the farm the
// client opens against the stand-in on 127.0.0.1, the player in his co-op:
// chat and command lines (every other one a command: invitations, role
// changes, donations, kicks of players outside the co-op, help notices)
// beside 256 plain chat lines. The ratio is what reading and applying the
// commands adds to the pump's own replay (the chat's reading, the HUD's and
// the stand's passes).
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "bench/BenchFarm.h"
#include "tests/support/StandInClient.h"
#include "src/coop/team/CoopChatUIBehaviour.h"
#include "src/coop/team/CoopHouseBehaviour.h"
#include "src/core/MainManager.h"
#include "tools/testserver/lib/CoopCommandLine.h"
#include "tools/testserver/lib/SocketTexts.h"

namespace {

using testserver::CoopCommandLine;
using testserver::SocketTexts;

constexpr int kTexts = static_cast<int>(CoopChatUIBehaviour::MAX_DEFERRED_SOCKET_MESSAGES);

std::string CommandLine(int i) {
    const std::string n = std::to_string(i);
    switch (i % 6) {
        case 0:
            return CoopCommandLine::Compose("invite_send", {"9" + n});
        case 1:
            return CoopCommandLine::Compose("promote", {"100013", "elder"});
        case 2:
            return CoopCommandLine::Compose("demote", {"100013", "member"});
        case 3:
            return CoopCommandLine::Compose("donate", {"100003", "agro_corn", "10", "3", "100012"});
        case 4:
            return CoopCommandLine::Compose("kick", {"8" + n, "Far%20Away"});
        default:
            return CoopCommandLine::Compose("own_help_to_tree", {"100012", "m" + n});
    }
}

std::vector<std::string> Texts(bool commands) {
    std::vector<std::string> texts;
    texts.reserve(kTexts);
    for (int i = 0; i < kTexts; ++i) {
        const std::string line = commands && i % 2 == 1 ? CommandLine(i) : "hello from the field " + std::to_string(i);
        texts.push_back(SocketTexts::ChatLine(i % 2 == 1 ? "100012" : "100003", line, "7", 1700000000 + i));
    }
    return texts;
}

void Replay(benchmark::State& state, bool commands) {
    benchsupport::BenchFarm farm("coop-replay-bench");
    if (!farm.ok) {
        state.SkipWithError(farm.failedStep.c_str());
        return;
    }
    // The profile's co-op, loaded with its members.
    testsupport::StandInClient::StepUntil(
        *farm.harness,
        [] {
            const auto coop = CoopHouseBehaviour::data->CurrentCoop();
            return coop && coop->isMembersInited;
        },
        3000);
    const auto coop = CoopHouseBehaviour::data->CurrentCoop();
    if (!coop || !coop->isMembersInited) {
        state.SkipWithError("the player's co-op did not load");
        return;
    }
    MainManager* main = MainManager::Singleton();
    const std::vector<std::string> texts = Texts(commands);
    for (auto _ : state) {
        state.PauseTiming();
        // Held as while the farm loads.
        main->isInited = false;
        for (const std::string& text : texts) {
            CoopChatUIBehaviour::UpdateMessages(text);
        }
        main->isInited = true;
        state.ResumeTiming();
        CoopChatUIBehaviour::HandleDeferredSocketMessageList();
    }
    state.SetItemsProcessed(state.iterations() * kTexts);
    if (!coop->HasMember("100012")) {
        state.SkipWithError("a line the elder may not make changed the co-op");
    }
}

void BM_CoopReplayOf256ChatAndCommandLines(benchmark::State& state) { Replay(state, true); }
void BM_CoopReplayOf256PlainLines(benchmark::State& state) { Replay(state, false); }
BENCHMARK(BM_CoopReplayOf256ChatAndCommandLines)->Iterations(200)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_CoopReplayOf256PlainLines)->Iterations(200)->Unit(benchmark::kMicrosecond);

}  // namespace
