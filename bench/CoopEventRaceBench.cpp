// The co-op race on the player's farm opened against the stand-in. A frame
// of the race tab with 50 other co-ops sailing (the visible lanes step their
// boats, the others jump), each time the boats come to rest the whole group
// gaining points again; beside it, the same farm's frame without the race.
// Then 500 race messages through the socket pump, one text each, applied
// to a group of 50 co-ops, beside 500 chat lines through the same pump.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "bench/BenchFarm.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "src/coop/event/CoopEventBehaviour.h"
#include "src/coop/event/CoopEventDerbyAnimatedElementUIBehaviour.h"
#include "src/coop/event/CoopEventDerbyPanelLook.h"
#include "src/coop/event/CoopEventDerbyPanelUIBehaviour.h"
#include "src/coop/team/CoopChatUIBehaviour.h"
#include "src/ui/ScrollRect2DimensionUIBehaviour.h"
#include "src/ui/UIManager.h"
#include "tests/support/CoopEventRecord.h"
#include "tests/support/CoopMembership.h"
#include "tools/testserver/lib/SocketTexts.h"

namespace {

constexpr int kRaceCoops = 50;

// The group's points: co-op 7 (the player's) and 50 more from id 101, spread
// along the track, each `round` rounds of gains on.
std::string Group(int round) {
    std::string members = "\"7\":" + std::to_string(400 + round * 60);
    for (int i = 0; i < kRaceCoops; ++i) {
        members += ",\"" + std::to_string(101 + i) + "\":" + std::to_string((i * 37) % 1500 + round * (40 + i % 7));
    }
    return "{\"members\":{" + members + "}}";
}

struct RaceFarm : benchsupport::BenchFarm {
    explicit RaceFarm(bool withPanel) : BenchFarm("coop_event_race_bench") {
        if (!ok) {
            return;
        }
        coop_test::Join(7, {"100003"});
        auto race = coop_event_test::Event(coop_event_test::Phase::Active);
        for (const int points : {100, 200, 400, 1000}) {
            auto milestone = std::make_shared<CoopEventBehaviour::EventMilestone>(engine::JSONNode(), engine::JSONNode(), -1);
            milestone->needPoints = points;
            race->milestoneList.push_back(milestone);
        }
        CoopEventBehaviour::EventCoopRanking::ParserArray(engine::JSONNode::Parse(Group(0)), race->eventRankingList,
                                                          race->raceCoopRankingDict);
        CoopEventBehaviour::data = race;
        harness->Step(30);  // the co-ops' records arrive outside the measured frames
        if (withPanel) {
            UIManager* ui = UIManager::Singleton();
            if (ui == nullptr || !ui->canvas) {
                ok = false;
                failedStep = "the farm has no interface canvas";
                return;
            }
            panel = CoopEventDerbyPanelLook::Build(ui->canvas->gameObject());
            panel->Set();
        }
    }
    bool Sailing() const {
        ScrollRect2DimensionUIBehaviour* track = panel->otherCoopAnimatedScrollRect2D.Get();
        for (int i = 0; i < track->poolSize(); ++i) {
            auto* lane = dynamic_cast<CoopEventDerbyAnimatedElementUIBehaviour*>(track->GetElement(i));
            if (lane && lane->IsOnAnimate()) {
                return true;
            }
        }
        return panel->myAnimatedElement->IsOnAnimate();
    }
    CoopEventDerbyPanelUIBehaviour* panel = nullptr;
    int round = 0;
};

void BM_RaceFrame50LanesSailing(benchmark::State& state) {
    RaceFarm farm(true);
    if (!farm.ok) {
        state.SkipWithError(farm.failedStep.c_str());
        return;
    }
    int restarts = 0;
    for (auto _ : state) {
        if (!farm.Sailing()) {
            auto& race = *CoopEventBehaviour::data;
            CoopEventBehaviour::EventCoopRanking::ParserArray(engine::JSONNode::Parse(Group(++farm.round)),
                                                              race.eventRankingList, race.raceCoopRankingDict);
            farm.panel->CheckAnimate();
            ++restarts;
        }
        farm.harness->Step();
    }
    state.counters["lanes"] = static_cast<double>(farm.panel->coopElementList.size());
    state.counters["restarts"] = restarts;
}
BENCHMARK(BM_RaceFrame50LanesSailing)->Iterations(500)->Unit(benchmark::kMicrosecond);

void BM_RaceFarmIdleFrame(benchmark::State& state) {
    RaceFarm farm(false);
    if (!farm.ok) {
        state.SkipWithError(farm.failedStep.c_str());
        return;
    }
    for (auto _ : state) {
        farm.harness->Step();
    }
}
BENCHMARK(BM_RaceFarmIdleFrame)->Iterations(500)->Unit(benchmark::kMicrosecond);

std::vector<std::string> RaceTexts() {
    std::vector<std::string> texts;
    for (int i = 0; i < 500; ++i) {
        // Points that change every time, so each message moves the standings.
        texts.push_back(testserver::SocketTexts::Regatta(std::to_string(101 + i % kRaceCoops), 2000 + i, 1700000000 + i,
                                                         "normal", "100003"));
    }
    return texts;
}

void BM_Pump500RaceMessages(benchmark::State& state) {
    RaceFarm farm(false);
    if (!farm.ok) {
        state.SkipWithError(farm.failedStep.c_str());
        return;
    }
    const std::vector<std::string> texts = RaceTexts();
    for (auto _ : state) {
        for (const std::string& text : texts) {
            CoopChatUIBehaviour::UpdateMessages(text);
        }
    }
    state.counters["coops"] = static_cast<double>(CoopEventBehaviour::data->eventRankingList.size());
}
BENCHMARK(BM_Pump500RaceMessages)->Iterations(20)->Unit(benchmark::kMicrosecond);

void BM_Pump500ChatLines(benchmark::State& state) {
    RaceFarm farm(false);
    if (!farm.ok) {
        state.SkipWithError(farm.failedStep.c_str());
        return;
    }
    std::vector<std::string> texts;
    for (int i = 0; i < 500; ++i) {
        texts.push_back(testserver::SocketTexts::ChatLine("100003", "a line about the harvest number " + std::to_string(i),
                                                          "7", 1700000000 + i));
    }
    for (auto _ : state) {
        for (const std::string& text : texts) {
            CoopChatUIBehaviour::UpdateMessages(text);
        }
    }
}
BENCHMARK(BM_Pump500ChatLines)->Iterations(20)->Unit(benchmark::kMicrosecond);

}  // namespace
