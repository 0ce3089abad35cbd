// A frame of the competitions' leaderboard list while it scrolls over 500
// places (three prize bands and 500 place rows from the world's template,
// every place taken): the content moves each frame and the list lays its
// rows out again and keeps the player's row pinned. Beside it the idle
// frame of the same list, in the same run.
#include <benchmark/benchmark.h>

#include <fstream>
#include <memory>
#include <sstream>
#include <string>

#include "engine/assets/ObjectTemplateBuilder.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/data/JSONNode.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIComponentTypes.h"
#include "src/core/ClientReset.h"
#include "src/core/UserData.h"
#include "src/events/competitions/CompetitionData.h"
#include "src/events/competitions/CompetitionLeaderboardScrollRectUIBehaviour.h"
#include "src/events/competitions/EventWindowComponentTypes.h"
#include "src/net/WWWRequestManager.h"
#include "tests/support/FrameHarness.h"
#include "tests/support/TestEnv.h"

namespace {

constexpr int kListPlaces = 500;
constexpr int kHeaders = 3;

// The world's list with its pools grown to the bench's bands and places.
engine::JSONNode ListTemplate() {
    std::ifstream in(testsupport::SourceDir() /
                     "tools/testserver/worlds/default/bundle-src/event_marius/Prefabs/CompetitionLeaderboardList.prefab");
    std::stringstream text;
    text << in.rdbuf();
    engine::JSONNode list = engine::JSONNode::Parse(text.str());
    engine::JSONNode content = list["children"][0];
    engine::JSONNode header;
    engine::JSONNode row;
    for (const auto& [key, child] : content["children"].Children()) {
        const std::string name = child["name"].Value();
        if (name == "BandHeader1") {
            header = child.Clone();
        } else if (name == "PlaceRow1") {
            row = child.Clone();
        }
    }
    engine::JSONNode children = engine::JSONNode::Array();
    for (int i = 1; i <= kHeaders; ++i) {
        engine::JSONNode node = header.Clone();
        node["name"] = "BandHeader" + std::to_string(i);
        children.Add(node);
    }
    for (int p = 1; p <= kListPlaces; ++p) {
        engine::JSONNode node = row.Clone();
        node["name"] = "PlaceRow" + std::to_string(p);
        children.Add(node);
    }
    content["children"] = children;
    return list;
}

std::shared_ptr<CompetitionData> Board() {
    auto model = std::make_shared<CompetitionData>();
    model->InitLeaderboardRewards(engine::JSONNode::Parse(
        R"({"competition_positions": {"a": "1-3", "b": "4-100", "c": "101-500"},
            "competition_prizes": {"a": [{"name": "coins", "count": 100}], "b": [{"name": "coins", "count": 10}]}})"));
    engine::JSONNode answer = engine::JSONNode::Object();
    for (int i = 0; i < kListPlaces; ++i) {
        answer["group"]["members"]["m" + std::to_string(i)] = 1000 - i;
        answer["group"]["points_ts"]["m" + std::to_string(i)] = 1700000000 + i;
    }
    model->UpdateLeaderboardData(answer);
    return model;
}

struct ListScene {
    ListScene() {
        engine::Log::SetSink([](engine::LogLevel, std::string_view) {});
        testsupport::FrameHarness::ResetEngine();
        ClientReset::ResetAll();
        engine::UIComponentTypes::Register();
        EventWindowComponentTypes::Register();
        // No server: a player's record stays as it is.
        MainManager::UserData::recordRequest = [](const std::string&, std::function<void(const engine::JSONNode&)>) {};
        WWWRequestManager::myUID = "me";
        harness = std::make_unique<testsupport::FrameHarness>();
        const auto built = engine::ObjectTemplateBuilder::BuildParsed(ListTemplate(), nullptr);
        list = built.root != nullptr ? built.root->GetComponent<CompetitionLeaderboardScrollRectUIBehaviour>() : nullptr;
        if (list == nullptr) {
            return;
        }
        list->Initialize();
        model = Board();
        const auto own = model->GetLeaderboardUserData("me");
        own->isFirstMilestoneCollected = true;
        own->points = 700;
        model->SortLeaderboard(true, false);
        list->SetData(model);
        list->OnShowScrollRect();
        harness->Step(60);
    }
    ~ListScene() {
        harness.reset();
        ClientReset::ResetAll();
        testsupport::FrameHarness::ResetEngine();
        engine::ObjectTemplateBuilder::ResetStaticParams();
        engine::Log::SetSink({});
    }
    std::unique_ptr<testsupport::FrameHarness> harness;
    CompetitionLeaderboardScrollRectUIBehaviour* list = nullptr;
    std::shared_ptr<CompetitionData> model;
};

// Arg 0: the list at rest; 1: the content moving 37 units a frame over the
// whole board and back, as a drag or the scroll to the player's place moves it.
void BM_CompetitionLeaderboardListFrame(benchmark::State& state) {
    ListScene scene;
    if (scene.list == nullptr) {
        state.SkipWithError("no list template");
        return;
    }
    const bool scrolling = state.range(0) != 0;
    const float end = scene.list->scrollRectContentHeight - scene.list->scrollRectSize.y;
    float y = 0.0f;
    float step = 37.0f;
    for (auto _ : state) {
        if (scrolling) {
            y += step;
            if (y > end || y < 0.0f) {
                step = -step;
                y += 2 * step;
            }
            scene.list->SetScrollRectPositionY(y);
        }
        scene.harness->Step();
    }
    state.counters["rows"] = static_cast<double>(scene.list->elementList.size());
    state.counters["pinned"] = scene.list->myElementUI ? 1 : 0;
}
BENCHMARK(BM_CompetitionLeaderboardListFrame)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

}  // namespace
