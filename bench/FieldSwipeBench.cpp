// A collect stroke over 200 grown fields on the farm the client builds
// (opened against the stand-in on 127.0.0.1, whose own farm has the 200
// fields sown and due, so its own rules take the harvest): the finger goes
// down with the harvest tool and moves over one field a frame through the
// map's pointer input (each field under it harvested through the tap router:
// drops credited and flown, the field emptied, the harvest gathered), and
// the finger's lift sends the one "Agrobatch/work" with the 200 ids, waited
// for until its answer releases the icons. The floor, measured in the same
// run on the same farm, is that one request with the same 200 ids sent alone
// and waited for the same way.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "bench/BenchFarm.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Input.h"
#include "engine/net/HttpClient.h"
#include "engine/scene/Camera.h"
#include "engine/core/Screen.h"
#include "engine/scene/Transform.h"
#include "src/core/TimeManager.h"
#include "engine/scene/Collider2D.h"
#include "engine/scene/Physics2D.h"
#include "src/farm/map/CameraManager.h"
#include "src/farm/map/MapObjectBehaviour.h"
#include "src/farm/map/MapObjectsManager.h"
#include "src/farm/objects/BaseMapObjectBehaviour.h"
#include "src/farm/objects/MovingObjectBehaviour.h"
#include "src/farm/production/FieldBehaviour.h"
#include "src/farm/production/PlantBehaviour.h"
#include "src/farm/storage/StoragesManager.h"
#include "src/net/WWWRequestManager.h"
#include "src/net/api/WWWManager.h"
#include "src/ui/UIManager.h"
#include "src/ui/hud/HudUIBehaviour.h"
#include "tests/support/FrameHarness.h"

namespace {

constexpr int kFields = 200;
constexpr int kColumns = 20;
constexpr int kFirstX = 30;
constexpr int kFirstY = 8;
constexpr const char* kUid = "100001";
constexpr int kFinger = 0;
// The crop's growth on the stand-in is a minute: its clock is moved just past
// it after each sowing, no further, or the farm's short-lived decorations
// would end within a run and their notices cover the fields.
constexpr long long kPastGrowth = 61;

std::string FieldId(int i) { return "bench_" + std::to_string(i); }

std::string PostAndWait(const std::string& url, std::initializer_list<std::pair<std::string, std::string>> fields) {
    engine::HttpForm form;
    for (const auto& [name, value] : fields) {
        form.AddField(name, value);
    }
    engine::HttpRequestOptions options;
    options.timeoutSeconds = 10.0;
    const auto request = engine::HttpClient::Post(url, form, options);
    while (!request->IsDone()) {
        engine::HttpClient::Wait(1);
        engine::HttpClient::Poll();
    }
    return std::string(request->Text());
}

bool Accepted(const std::string& answer) { return answer.find(R"("status":true)") != std::string::npos; }

struct FieldFarm : benchsupport::BenchFarm {
    // The plots are bought and sown on the stand-in before the client asks
    // for the farm: what the base's set-up answers is kept by the base, as
    // this farm's own members are only made after it.
    FieldFarm() : BenchFarm("field-swipe-bench", testsupport::FrameHarness::kDefaultFrameSeconds, BuyAndSow) {
        if (!ok) {
            why = failedStep;
            return;
        }
        camera = CameraManager::Singleton();
        hud = UIManager::Singleton()->hudUI.Get();
        // The fields the client built from the stand-in's farm, in the order the stroke meets them.
        std::vector<std::pair<int, FieldBehaviour*>> found;
        for (FieldBehaviour* field : engine::SceneManager::FindObjectsOfType<FieldBehaviour>()) {
            const BaseMapObjectBehaviour* base = field->gameObject().GetComponentInParent<BaseMapObjectBehaviour>();
            const auto id = base != nullptr ? WWWManager::Singleton().map_id_server_id.find(base->map_id)
                                            : WWWManager::Singleton().map_id_server_id.end();
            if (id == WWWManager::Singleton().map_id_server_id.end() || id->second.rfind("bench_", 0) != 0) {
                continue;
            }
            found.emplace_back(std::stoi(id->second.substr(6)), field);
        }
        std::sort(found.begin(), found.end());
        for (const auto& [index, field] : found) {
            fields.push_back(field);
            ids += (ids.empty() ? "" : ",") + FieldId(index);
        }
        if (fields.size() != static_cast<std::size_t>(kFields)) {
            why = "the client built " + std::to_string(fields.size()) + " of the fields";
            ok = false;
            return;
        }
        // The whole block in view, as a player zoomed out over it sees it.
        camera->isIgnoreMaxSize = true;
        camera->SetOrthographicSize(30.f, true);
        engine::Vector3 centre{};
        for (FieldBehaviour* field : fields) {
            centre = centre + engine::Transform::Of(field->gameObject())->position() * (1.f / kFields);
        }
        camera->SetPositionForOrthographicSize(centre, true);
        harness->Step(2);
        for (FieldBehaviour* field : fields) {
            const std::optional<engine::Vector3> top = TopPointOf(*field);
            if (!top) {
                why = "a field is covered wherever it shows";
                ok = false;
                return;
            }
            const engine::Vector3 at = camera->camera()->WorldToScreenPoint(*top);
            if (at.x < 0.f || at.y < 0.f || at.x >= static_cast<float>(engine::Screen::width()) ||
                at.y >= static_cast<float>(engine::Screen::height())) {
                why = "a field lies off the screen";
                ok = false;
                return;
            }
            points.push_back(engine::Vector2{at.x, at.y});
        }
        StoragesManager::AddItem("agro_wheat", -StoragesManager::ItemCount("agro_wheat"));
    }

    // A point of the field's tap area where the field is the first thing a
    // finger meets (neighbouring fields' tap areas overlap at their edges
    // and middles), looked for on a grid over the area, middle rows first.
    static bool Under(const engine::GameObject& object, const engine::GameObject& root) {
        for (const engine::GameObject* at = &object; at != nullptr; at = at->parent()) {
            if (at == &root) {
                return true;
            }
        }
        return false;
    }
    static std::optional<engine::Vector3> TopPointOf(const FieldBehaviour& field) {
        const engine::GameObject* root = field.gameObject().parent();
        const engine::Collider2D* area = root != nullptr ? root->GetComponentInChildren<engine::Collider2D>() : nullptr;
        if (area == nullptr) {
            return std::nullopt;
        }
        const engine::Bounds box = area->bounds();
        constexpr int kSteps = 9;
        for (int row = 0; row < kSteps; ++row) {
            const int r = kSteps / 2 + (row % 2 == 0 ? row / 2 : -(row + 1) / 2);
            for (int column = 0; column < kSteps; ++column) {
                const int c = kSteps / 2 + (column % 2 == 0 ? column / 2 : -(column + 1) / 2);
                const engine::Vector3 at{box.min().x + box.size.x * (static_cast<float>(c) + 0.5f) / kSteps,
                                         box.min().y + box.size.y * (static_cast<float>(r) + 0.5f) / kSteps, 0.f};
                const std::vector<engine::Collider2D*> hits = engine::Physics2D::OverlapPointAll({at.x, at.y});
                if (!hits.empty() && Under(hits.front()->gameObject(), *root)) {
                    return at;
                }
            }
        }
        return std::nullopt;
    }

    // 200 plots in a block beside the farm's own objects, sown with wheat and
    // due by the stand-in's clock, before the client opens the farm; what
    // the stand-in refused, or nothing.
    static std::string BuyAndSow(testserver::TestServer& standIn) {
        standIn.SetPlayerItem(kUid, "coins", 1 << 30);
        std::string coords;
        std::string plots;
        for (int i = 0; i < kFields; ++i) {
            coords += (i == 0 ? "" : ",") + std::to_string(kFirstX + 2 * (i % kColumns)) + ":" +
                      std::to_string(kFirstY + 2 * (i / kColumns));
            plots += (i == 0 ? "" : ",") + FieldId(i);
        }
        const std::string url = standIn.BaseUrl() + "/over_http.php";
        const std::string bought = PostAndWait(url, {{"uid", kUid}, {"url_path", "Shop/buy_plots"}, {"coords", coords},
                                                     {"plot_ids", plots}});
        if (!Accepted(bought)) {
            return "the stand-in did not sell the plots: " + bought.substr(0, 200);
        }
        return Sow(standIn, plots);
    }
    static std::string Sow(testserver::TestServer& standIn, const std::string& plots) {
        const std::string paid = PostAndWait(standIn.BaseUrl() + "/over_http.php",
                                             {{"uid", kUid}, {"url_path", "Shop/buy_seeds"}, {"sname", "agro_wheat"},
                                              {"plot_ids", plots}});
        if (!Accepted(paid)) {
            return "the stand-in did not sow the plots: " + paid.substr(0, 200);
        }
        standIn.AdvanceTime(kPastGrowth);
        return {};
    }

    // The last stroke's icons land and go: each stroke starts on a quiet farm.
    void LandIcons() {
        for (int i = 0; i < 20000 && !engine::SceneManager::FindObjectsOfType<MovingObjectBehaviour>().empty(); ++i) {
            harness->Step();
        }
        StoragesManager::AddItem("agro_wheat", -StoragesManager::ItemCount("agro_wheat"));
    }
    // The fields sown again on both sides, grown.
    bool SowAll() {
        if (!Sow(server, ids).empty()) {
            return false;
        }
        for (FieldBehaviour* field : fields) {
            field->Plant("agro_wheat", 1.0, "", "", 0, true);
            field->plant->MakeFullyGrown();
        }
        return true;
    }
    // Frames (each lets the transfer progress) until the requests so far are answered.
    bool Answered(std::size_t count) {
        for (int i = 0; i < 20000; ++i) {
            if (server.RequestsTo("Agrobatch/work").size() >= count &&
                WWWRequestManager::Singleton().CountOfActiveWaitResponse() == 0) {
                return true;
            }
            engine::HttpClient::Wait(1);
            harness->Step();
        }
        return false;
    }
    std::size_t Harvested() const {
        return static_cast<std::size_t>(std::count_if(fields.begin(), fields.end(),
                                                      [](FieldBehaviour* field) { return field->plant == nullptr; }));
    }

    std::string why;
    CameraManager* camera = nullptr;
    HudUIBehaviour* hud = nullptr;
    std::vector<FieldBehaviour*> fields;
    std::vector<engine::Vector2> points;  // each field's middle on the screen
    std::string ids;
};

// The stroke: the finger down on the first field with the harvest tool, one
// field a frame under it, then lifted; the stroke ends when the harvest's
// answer has come.
void BM_SwipeHarvestOf200FieldsToOneRequest(benchmark::State& state) {
    FieldFarm farm;
    if (!farm.ok) {
        state.SkipWithError(("the farm with the 200 sown fields: " + farm.why).c_str());
        return;
    }
    std::size_t sent = 0;
    bool first = true;
    for (auto _ : state) {
        state.PauseTiming();
        farm.LandIcons();
        if (!first && !farm.SowAll()) {
            state.SkipWithError("the stand-in did not sow the fields again");
            return;
        }
        first = false;
        state.ResumeTiming();
        farm.hud->selectedNameId(std::string("harvest"));
        engine::Input::FeedTouchDown(kFinger, farm.points.front());
        farm.harness->Step();
        farm.camera->slice(HudUIBehaviour::Slice::Collect);
        farm.camera->sliceTag = "Field";
        for (const engine::Vector2& at : farm.points) {
            engine::Input::FeedTouchMove(kFinger, at);
            farm.harness->Step();
        }
        engine::Input::FeedTouchUp(kFinger, farm.points.back());
        farm.harness->Step();
        farm.hud->selectedNameId(std::nullopt);
        if (!farm.Answered(++sent)) {
            state.SkipWithError("the harvest was not answered");
            return;
        }
        if (farm.Harvested() != farm.fields.size()) {
            state.SkipWithError("the stroke did not harvest every field");
            return;
        }
    }
    const auto requests = farm.server.RequestsTo("Agrobatch/work");
    if (requests.size() != static_cast<std::size_t>(state.iterations()) || requests.back().Param("ids") != farm.ids) {
        state.SkipWithError("a stroke did not go as one request of all its fields");
    }
    const auto answer = farm.server.LastAnswerTo("Agrobatch/work");
    if (!answer || !Accepted(*answer)) {
        state.SkipWithError("the stand-in refused the harvest");
    }
}
BENCHMARK(BM_SwipeHarvestOf200FieldsToOneRequest)->Iterations(30)->Unit(benchmark::kMillisecond);

// The floor: the one request of the same 200 ids, sent and answered alone.
void BM_OneHarvestRequestOf200Ids(benchmark::State& state) {
    FieldFarm farm;
    if (!farm.ok) {
        state.SkipWithError(("the farm with the 200 sown fields: " + farm.why).c_str());
        return;
    }
    std::size_t sent = 0;
    for (auto _ : state) {
        WWWRequestManager::Singleton().CreateRequestAPI(
            WWWRequestManager::URL_FOR_API, nullptr, {},
            {"uid", WWWRequestManager::myUID, "url_path", "Agrobatch/work", "object_type", "agro", "ids", farm.ids});
        if (!farm.Answered(++sent)) {
            state.SkipWithError("the request was not answered");
            return;
        }
    }
}
BENCHMARK(BM_OneHarvestRequestOf200Ids)->Iterations(30)->Unit(benchmark::kMillisecond);

}  // namespace
