// The co-op window's requests tab taking a "donate" line: the player's farm
// opened against the stand-in, the co-op holding 30 members who each ask
// for an item, the window open at its requests tab, and each measured frame
// one member's "donate" line read by the co-op's command handler (the
// request's count raised, the tab's list of 30 rebuilt from its start and
// its shown rows bound again) and the frame run. Beside it, in the same
// run: the same farm's frame with the tab open and no line, and with the
// window closed; the idle farm frame of FarmIdleFrameBench.cpp
// (BM_IdleFarmFrame) is the floor of all three.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <string>
#include <vector>

#include "bench/BenchFarm.h"
#include "engine/data/JSONNode.h"
#include "src/coop/team/CoopData.h"
#include "src/coop/team/CoopHouseBehaviour.h"
#include "src/coop/team/CoopUnlockedRequestsPanelUIBehaviour.h"
#include "src/coop/team/CoopUnlockedUIBehaviour.h"
#include "src/coop/team/CoopUser.h"
#include "src/core/TimeManager.h"
#include "src/ui/BaseUIBehaviour.h"
#include "src/ui/UIManager.h"
#include "tests/support/CoopMembership.h"
#include "tools/testserver/lib/SocketTexts.h"

namespace {

constexpr int kCoopMembers = 30;
constexpr int kAsked = 100000;
constexpr const char* kDonor = "200001";

std::string Line(const std::vector<std::string>& parts) {
    const std::string s = CoopHouseBehaviour::MESSAGE_SEPARATOR;
    std::string text = s;
    for (const std::string& part : parts) {
        text += part + s;
    }
    return text;
}

struct RequestsFarm : benchsupport::BenchFarm {
    explicit RequestsFarm(bool open) : BenchFarm("coop_requests_tab_bench") {
        if (!ok) {
            return;
        }
        harness->Step(30);  // the co-op's own loads, outside the measured frames
        std::vector<std::string> members;
        for (int i = 1; i < kCoopMembers; ++i) {
            members.push_back(std::to_string(200000 + i));
        }
        coop = coop_test::Join(7, members, "owner");
        // Requests of the world's members the record brought stay out: the
        // co-op is these 30 alone.
        for (const auto& [uid, request] : coop->requestDictionary) {
            if (request && std::find(members.begin(), members.end(), uid) == members.end()) {
                request->ResetParams();
            }
        }
        const int now = static_cast<int>(TimeManager::currentTime());
        for (const auto& user : *coop->memberList) {
            const auto request = coop->GetRequest(user);
            request->sname = "agro_corn";
            request->requestedCount = kAsked;
            request->donatedCount = 0;
            request->collectedCount = 0;
            request->ts = now - 60;
            request->bonusXP = 1;
        }
        if (open) {
            UIManager* ui = UIManager::Singleton();
            if (ui == nullptr || !ui->Show("default_coop_unlocked")) {
                ok = false;
                failedStep = "the co-op window did not open";
                return;
            }
            harness->Step(60);  // the show transition
            window = CoopUnlockedUIBehaviour::Current();
            if (window == nullptr || !window->requestsPanel) {
                ok = false;
                failedStep = "the co-op window has no requests tab";
                return;
            }
            window->selectedTab(CoopUnlockedUIBehaviour::SelectedTab::Requests);
            harness->Step(10);
        }
    }

    // The donor's "donate" line raising the request of the member at `index` to `donated`.
    engine::JSONNode DonateLine(int index, int donated) const {
        const std::string requester = index == 0 ? CoopHouseBehaviour::data->CurrentCoopUser()->uid
                                                 : std::to_string(200000 + index);
        return engine::JSONNode::Parse(testserver::SocketTexts::ChatLine(
            kDonor, Line({"donate", requester, "agro_corn", std::to_string(kAsked), std::to_string(donated), kDonor}),
            "7", 1700000000 + donated, true));
    }

    CoopHouseBehaviour::CoopDataPtr coop;
    CoopUnlockedUIBehaviour* window = nullptr;
};

void BM_RequestsTabRebuiltByDonateLine(benchmark::State& state) {
    RequestsFarm farm(true);
    if (!farm.ok) {
        state.SkipWithError(farm.failedStep.c_str());
        return;
    }
    // Lines read ahead, so that the frames measure the command and the tab.
    std::vector<engine::JSONNode> lines;
    for (int i = 0; i < 400; ++i) {
        lines.push_back(farm.DonateLine(1 + i % (kCoopMembers - 1), 1 + i / (kCoopMembers - 1)));
    }
    std::size_t next = 0;
    for (auto _ : state) {
        farm.coop->OnGetChatMessage(lines[next++ % lines.size()]);
        farm.harness->Step();
    }
    state.counters["listed"] = static_cast<double>(farm.window->requestsPanel->requests().size());
}
BENCHMARK(BM_RequestsTabRebuiltByDonateLine)->Iterations(400)->Unit(benchmark::kMicrosecond);

void BM_RequestsTabIdleFrame(benchmark::State& state) {
    RequestsFarm farm(true);
    if (!farm.ok) {
        state.SkipWithError(farm.failedStep.c_str());
        return;
    }
    for (auto _ : state) {
        farm.harness->Step();
    }
    state.counters["listed"] = static_cast<double>(farm.window->requestsPanel->requests().size());
}
BENCHMARK(BM_RequestsTabIdleFrame)->Iterations(400)->Unit(benchmark::kMicrosecond);

void BM_RequestsFarmFrameWindowClosed(benchmark::State& state) {
    RequestsFarm farm(false);
    if (!farm.ok) {
        state.SkipWithError(farm.failedStep.c_str());
        return;
    }
    for (auto _ : state) {
        farm.harness->Step();
    }
}
BENCHMARK(BM_RequestsFarmFrameWindowClosed)->Iterations(400)->Unit(benchmark::kMicrosecond);

}  // namespace
