// A collect stroke over 200 grown fields on the farm the client builds
// (opened against the stand-in on 127.0.0.1, whose own farm has every land
// zone open and the 200 fields on its free land, sown and due, so its own
// rules take the harvest): the finger goes
// down with the harvest tool and moves over one field a frame through the
// map's pointer input (each field under it harvested through the tap router:
// drops credited and flown, the field emptied, the harvest gathered), and
// the finger's lift sends the one "Agrobatch/work" with the 200 ids, waited
// for until its answer releases the icons. The floor, measured in the same
// run on the same farm, is that one request with the same 200 ids sent alone
// and waited for the same way. Beside both, the harvest's own work alone:
// the same taps in one frame, to the answer.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <limits>
#include <memory>
#include <optional>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <vector>

#include "bench/BenchFarm.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Input.h"
#include "engine/data/JSONNode.h"
#include "bench/PostAndWait.h"
#include "engine/net/HttpClient.h"
#include "engine/scene/Camera.h"
#include "engine/core/Screen.h"
#include "engine/scene/Transform.h"
#include "src/core/TimeManager.h"
#include "engine/scene/Collider2D.h"
#include "engine/scene/Physics2D.h"
#include "src/core/MainManager.h"
#include "src/farm/map/CameraManager.h"
#include "src/farm/map/GrassBehaviour.h"
#include "src/farm/map/TerrainManager.h"
#include "src/farm/map/VisitorsRoad.h"
#include "src/farm/map/MapObjectBehaviour.h"
#include "src/farm/map/MapObjectsManager.h"
#include "src/farm/objects/BaseMapObjectBehaviour.h"
#include "src/farm/objects/MovingObjectBehaviour.h"
#include "src/farm/objects/MapTapRouter.h"
#include "src/farm/production/FieldBehaviour.h"
#include "src/farm/production/PlantBehaviour.h"
#include "src/farm/storage/CapacityUIBehaviour.h"
#include "src/farm/storage/StoragesManager.h"
#include "src/net/WWWRequestManager.h"
#include "src/net/api/WWWManager.h"
#include "src/ui/UIManager.h"
#include "src/ui/hud/HudUIBehaviour.h"
#include "src/ui/hud/MovingUIBehaviour.h"
#include "tests/support/FrameHarness.h"
#include "tests/support/TestEnv.h"

namespace {

constexpr int kFields = 200;
using benchsupport::kUid;
constexpr int kFinger = 0;
// The crop's growth on the stand-in is a minute: its clock is moved just past
// it after each sowing, no further, or the farm's short-lived decorations
// would end within a run and their notices cover the fields.
constexpr long long kPastGrowth = 61;

std::string FieldId(int i) { return "bench_" + std::to_string(i); }

using benchsupport::Accepted;
using benchsupport::PostAndWait;

struct FieldFarm : benchsupport::BenchFarm {
    // The land is opened and the plots bought and sown on the stand-in in
    // the base's set-up, from the farm the client first opened; the client
    // then starts afresh on that farm. What the set-up answers is kept by
    // the base, as this farm's own members are only made after it.
    FieldFarm()
        : BenchFarm("field-swipe-bench", testsupport::FrameHarness::kDefaultFrameSeconds, Fund, OpenLandAndSow) {
        if (!ok) {
            why = failedStep;
            return;
        }
        camera = CameraManager::Singleton();
        hud = UIManager::Singleton()->hudUI.Get();
        // The postman's ended contest shows its results over the farm at the
        // start (and what follows them): closed, as a player closes them.
        if (!CloseWindows(2000, 30)) {
            why = "a window over the farm did not close";
            ok = false;
            return;
        }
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
        // Every field in view, as a player zoomed out over them sees them,
        // clear of the interface (with the silo's bar up, as it is while the
        // harvest flies in): the view widens until each has a point the
        // finger can take.
        CapacityUIBehaviour::Show("agro_wheat");
        for (int i = 0; i < 600 && (hud->capacityUI.Get() == nullptr || !hud->capacityUI.Get()->isShown()); ++i) {
            harness->Step();
        }
        harness->Step(60);
        camera->isIgnoreMaxSize = true;
        engine::Vector3 centre{};
        for (FieldBehaviour* field : fields) {
            centre = centre + engine::Transform::Of(field->gameObject())->position() * (1.f / kFields);
        }
        const engine::Vector3 shifts[] = {{0.f, 0.f, 0.f}, {0.f, 6.f, 0.f}, {0.f, -6.f, 0.f}, {6.f, 0.f, 0.f},
                                          {-6.f, 0.f, 0.f}};
        for (int tried = 0; tried < 13 * 5 && points.size() != fields.size(); ++tried) {
            const float size = 24.f + 3.f * static_cast<float>(tried / 5);
            camera->SetOrthographicSize(size, true);
            camera->SetPositionForOrthographicSize(centre + shifts[tried % 5] * (size / 30.f), true);
            harness->Step(2);
            points.clear();
            for (FieldBehaviour* field : fields) {
                const std::optional<engine::Vector2> at = TopPointOf(*field);
                if (!at) {
                    break;
                }
                points.push_back(*at);
            }
        }
        if (points.size() != fields.size()) {
            why = "a field is covered wherever it shows (by the map, the interface or the screen's edge)";
            ok = false;
            return;
        }
        CapacityUIBehaviour::ResetUI();
        for (int i = 0; i < 600 && hud->capacityUI.Get() != nullptr && hud->capacityUI.Get()->isShown(); ++i) {
            harness->Step();
        }
        StoragesManager::AddItem("agro_wheat", -StoragesManager::ItemCount("agro_wheat"));
    }

    // A point of the field's tap area, on the screen, where the field is the
    // first thing a finger meets (neighbouring fields' tap areas overlap at
    // their edges and middles) and no part of the interface lies over it,
    // looked for on a grid over the area, middle rows first.
    static bool Under(const engine::GameObject& object, const engine::GameObject& root) {
        for (const engine::GameObject* at = &object; at != nullptr; at = at->parent()) {
            if (at == &root) {
                return true;
            }
        }
        return false;
    }
    std::optional<engine::Vector2> TopPointOf(const FieldBehaviour& field) const {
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
                if (hits.empty() || !Under(hits.front()->gameObject(), *root)) {
                    continue;
                }
                const engine::Vector3 screen = camera->camera()->WorldToScreenPoint(at);
                if (screen.x >= 0.f && screen.y >= 0.f && screen.x < static_cast<float>(engine::Screen::width()) &&
                    screen.y < static_cast<float>(engine::Screen::height()) && !camera->IsOverUI(screen)) {
                    return engine::Vector2{screen.x, screen.y};
                }
            }
        }
        return std::nullopt;
    }

    // What opening every zone and buying the plots costs, in the player's hands.
    static std::string Fund(testserver::TestServer& standIn) {
        standIn.SetPlayerItem(kUid, "coins", 1 << 30);
        standIn.SetPlayerItem(kUid, "ruby", 1 << 30);
        return {};
    }

    // Whether a finger at the world point meets the ground first, or a
    // locked zone's grass (gone once the zone opens): no taller object
    // standing in front covers it there.
    static bool OpenToTheFinger(engine::Vector3 at) {
        const TerrainManager* terrain = TerrainManager::Singleton();
        const engine::Collider2D* ground = terrain != nullptr ? terrain->floor.Get() : nullptr;
        for (const engine::Collider2D* hit : engine::Physics2D::OverlapPointAll({at.x, at.y})) {
            if (hit == ground) {
                return true;
            }
            bool grass = false;
            for (const engine::GameObject* up = &hit->gameObject(); up != nullptr && !grass; up = up->parent()) {
                grass = up->CompareTag("Grass");
            }
            if (!grass) {
                return false;
            }
        }
        return false;
    }

    // Whether the 2 x 2 plot at server (x, y) stands on land with nothing
    // on it but a locked zone's grass, off the visitors' road, off the plots
    // chosen before, and open to the finger at its middle.
    static bool FreeForPlot(int x, int y, const std::set<std::pair<int, int>>& chosen) {
        const engine::Vector2Int size = MainManager::GetSize("field");
        for (int i = 0; i < size.y; ++i) {
            for (int j = 0; j < size.x; ++j) {
                if (chosen.count({x + i, y + j}) != 0) {
                    return false;
                }
            }
        }
        const engine::Vector2Int bottom = WWWManager::GetCoordinates_Client(x, y, "field", false);
        const std::vector<engine::Vector2Int> tiles = TerrainManager::GetUpperIndexes(bottom, size);
        if (tiles.empty()) {
            return false;
        }
        engine::Vector3 centre{};
        for (const engine::Vector2Int& at : tiles) {
            if (!GrassBehaviour::GrassCoords::IsPlayableArea(at) || VisitorsRoad::Contains(at)) {
                return false;
            }
            for (const std::uint64_t id : TerrainManager::GetTile(at).m_MapIds) {
                const engine::GameObject* root = MapObjectsManager::GetPlacedMapObjectRoot(id);
                if (root == nullptr || !root->CompareTag("Grass")) {
                    return false;
                }
            }
            centre = centre + TerrainManager::GetPosition(at) * (1.f / static_cast<float>(tiles.size()));
        }
        return OpenToTheFinger(centre);
    }

    // The zones the stand-in's farm answer lists open.
    static std::vector<long long> OpenZones(testserver::TestServer& standIn) {
        const std::string farm = PostAndWait(standIn.BaseUrl() + "/over_http.php", {{"uid", kUid}});
        std::vector<long long> zones;
        const engine::JSONNode answer = engine::JSONNode::Parse(farm);
        for (const auto& [unused, zone] : answer["Territories"].Children()) {
            zones.push_back(zone.AsLong());
        }
        return zones;
    }

    // With the client's farm open: every land zone opened on the stand-in
    // (its own quests, bought outright), and 200 plots bought on land the
    // client's map shows free, sown with wheat and due by the stand-in's
    // clock. The client is started afresh on that farm after this.
    static std::string OpenLandAndSow(testserver::TestServer& standIn) {
        const std::string url = standIn.BaseUrl() + "/over_http.php";
        // The zones' items lent for the quests, and the holdings put back
        // after them: the storages hold what they held.
        const testserver::TestServer::Holdings before = standIn.PlayerHoldings(kUid);
        standIn.SetPlayerItem(kUid, "pinecone", 1000);
        standIn.SetPlayerItem(kUid, "material_wheat", 1000);
        for (const auto& [zone, land] : MainManager::lands_info) {
            // Paid with what the player holds, or what is missing bought
            // (the level); a zone open from the start refuses both.
            const std::string opened = PostAndWait(
                url, {{"uid", kUid}, {"url_path", "Tasks/have_charge_batch"}, {"quest_id", land.server_id}});
            if (!Accepted(opened)) {
                PostAndWait(url, {{"uid", kUid}, {"url_path", "Tasks/buy_all"}, {"quest_id", land.server_id}});
            }
        }
        // A silo that holds the whole harvest: raised to its last level, the
        // materials bought with rubies.
        for (int level = 0; level < 100; ++level) {
            if (!Accepted(PostAndWait(url, {{"uid", kUid}, {"url_path", "Sklad/buy_and_upgrade"},
                                            {"storage_type", "silo"}}))) {
                break;
            }
        }
        standIn.SetPlayerItem(kUid, "pinecone", before.Count("pinecone"));
        standIn.SetPlayerItem(kUid, "material_wheat", before.Count("material_wheat"));
        const std::vector<long long> open = OpenZones(standIn);
        for (const auto& [zone, land] : MainManager::lands_info) {
            if (std::find(open.begin(), open.end(), zone + 1) == open.end()) {
                return "the stand-in did not open zone " + std::to_string(zone + 1) + " (quest " + land.server_id + ")";
            }
        }
        int width = 0;
        int height = 0;
        for (const GrassBehaviour::GrassCoords& zone : GrassBehaviour::GrassCoords::grassCoords) {
            width = std::max(width, zone.pos.x + zone.size.y);
            height = std::max(height, zone.pos.y + zone.size.x);
        }
        // Packed from each corner of the land in turn; the fullest packing wins.
        std::vector<std::pair<int, int>> best;
        for (int corner = 0; corner < 4; ++corner) {
            std::vector<std::pair<int, int>> packed;
            std::set<std::pair<int, int>> chosen;
            for (int row = 0; row + 1 < height; ++row) {
                for (int column = 0; column + 1 < width; ++column) {
                    const int x = (corner & 1) != 0 ? width - 2 - column : column;
                    const int y = (corner & 2) != 0 ? height - 2 - row : row;
                    if (!FreeForPlot(x, y, chosen)) {
                        continue;
                    }
                    for (int i = 0; i < 2; ++i) {
                        for (int j = 0; j < 2; ++j) {
                            chosen.insert({x + i, y + j});
                        }
                    }
                    packed.emplace_back(x, y);
                }
            }
            if (packed.size() > best.size()) {
                best = std::move(packed);
            }
        }
        std::string coords;
        std::string plots;
        int count = 0;
        for (; count < kFields && count < static_cast<int>(best.size()); ++count) {
            coords += (count == 0 ? "" : ",") + std::to_string(best[count].first) + ":" +
                      std::to_string(best[count].second);
            plots += (count == 0 ? "" : ",") + FieldId(count);
        }
        if (count < kFields) {
            return "the land holds " + std::to_string(count) + " free plots";
        }
        const std::string bought = PostAndWait(url, {{"uid", kUid}, {"url_path", "Shop/buy_plots"}, {"coords", coords},
                                                     {"plot_ids", plots}});
        if (!Accepted(bought)) {
            return "the stand-in did not sell the plots: " + bought.substr(0, 200);
        }
        if (const std::string sown = Sow(standIn, plots); !sown.empty()) {
            return sown;
        }
        // The world's postman counts the wheat: part-way through a stroke
        // his chest is ready and his toasts stand over the middle of the
        // fields, where no point of them is free for the finger. His
        // contest is over before the client starts on this farm.
        if (!standIn.SetCompetitionEnd("archi", standIn.Now() - 1)) {
            return "the stand-in runs no postman's contest to end";
        }
        return RaiseToTheLastLevel(standIn);
    }

    // The player at the world's last level with a cap (which a stroke's
    // experience, one a field, stays under: no level-up window comes over
    // the fields), raised by the stand-in's own rule: one plot harvested
    // with the experience the levels below ask, less one; then sown again.
    static std::string RaiseToTheLastLevel(testserver::TestServer& standIn) {
        std::ifstream file(testsupport::SourceDir() / "tools/testserver/worlds/default/rules.json");
        const std::string text((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
        const engine::JSONNode levels = engine::JSONNode::Parse(text)["levels"];
        long long level = standIn.PlayerHoldings(kUid).level;
        long long last = level;
        long long needed = 0;
        for (long long at = level; levels[std::to_string(at + 1)]["exp_max"].AsLong() > 0; ++at) {
            needed += levels[std::to_string(at)]["exp_max"].AsLong();
            last = at + 1;
        }
        if (last == level) {
            return {};
        }
        if (levels[std::to_string(last)]["exp_max"].AsLong() <= kFields) {
            return "the last level's cap is below a stroke's experience";
        }
        standIn.SetPlayerItem(kUid, "exp", needed - 1);
        const std::string url = standIn.BaseUrl() + "/over_http.php";
        const std::string harvested = PostAndWait(url, {{"uid", kUid}, {"url_path", "Agrobatch/work"},
                                                        {"object_type", "agro"}, {"ids", FieldId(0)}});
        if (!Accepted(harvested) || standIn.PlayerHoldings(kUid).level != last) {
            return "the stand-in did not raise the level: " + harvested.substr(0, 200);
        }
        standIn.SetPlayerItem(kUid, "exp", 0);
        return Sow(standIn, FieldId(0));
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

    // Frames until the stroke's icons have landed: the map's drops flown
    // off the map, then the interface's icons gone into their counters (the
    // drops start them as they go, so they are counted after); false when
    // they did not within the bound. Looked for through the drops' own count
    // and the interface's icons listed once a round, not a scene walk a frame.
    bool LandIcons() {
        for (int round = 0; round < 100; ++round) {
            for (int i = 0; i < 20000 && MovingObjectBehaviour::LiveCount() > 0; ++i) {
                harness->Step();
                ++landingFrames;
            }
            const std::vector<engine::Ref<MovingUIBehaviour>> icons = hud->MovingIcons();
            if (icons.empty() && MovingObjectBehaviour::LiveCount() == 0) {
                return true;
            }
            std::size_t gone = 0;
            for (int i = 0; i < 20000 && gone < icons.size(); ++i) {
                harness->Step();
                ++landingFrames;
                while (gone < icons.size() && icons[gone].Get() == nullptr) {
                    ++gone;
                }
            }
        }
        return false;
    }
    // What the last stroke put into the silo goes again: each stroke starts
    // with room for its harvest.
    void EmptySilo() { StoragesManager::AddItem("agro_wheat", -StoragesManager::ItemCount("agro_wheat")); }
    // The fields sown again on the stand-in's side, grown, with each
    // harvest's experience from none: it stays under the level's cap.
    bool SowOnTheStandIn() {
        server.SetPlayerItem(kUid, "exp", 0);
        return Sow(server, ids).empty();
    }
    // The fields sown again on both sides, grown.
    bool SowAll() {
        if (!SowOnTheStandIn()) {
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
            if (WWWRequestManager::Singleton().CountOfActiveWaitResponse() == 0 &&
                HarvestsSent() >= count) {
                return true;
            }
            engine::HttpClient::Wait(1);
            harness->Step();
            ++answerFrames;
        }
        return false;
    }
    // Each harvest starts with room in the silo for what it takes and,
    // after the first, every field sown again and grown: on both sides, or
    // on the stand-in's alone for a request sent without the client's taps.
    bool ReadyForAHarvest(bool standInOnly = false) {
        EmptySilo();
        const bool sown = !readied || (standInOnly ? SowOnTheStandIn() : SowAll());
        readied = true;
        return sown;
    }
    std::size_t HarvestsSent() { return server.CountOfRequestsTo("Agrobatch/work"); }
    // Empty when each of the `count` harvests since `before` went to the
    // stand-in as one request of every field, and the last was taken.
    std::string CheckHarvests(std::size_t before, std::size_t count) const {
        const auto requests = server.RequestsTo("Agrobatch/work");
        if (requests.size() != before + count || requests.back().Param("ids") != ids) {
            return "a harvest did not go as one request of all its fields";
        }
        const auto answer = server.LastAnswerTo("Agrobatch/work");
        if (!answer || !Accepted(*answer)) {
            return "the stand-in refused the harvest";
        }
        return {};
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
    bool readied = false;  // the set-up's sowing was harvested
    long long landingFrames = 0;
    long long answerFrames = 0;
};

// The run is skipped, and says why, when the farm did not open.
bool Opened(const FieldFarm& farm, benchmark::State& state) {
    if (!farm.ok) {
        state.SkipWithError(("the farm with the 200 sown fields: " + farm.why).c_str());
    }
    return farm.ok;
}

// The frames to each answer, and the run skipped, saying why, unless each
// iteration's harvest since `before` went as one request of every field and
// the last was taken.
void Report(const FieldFarm& farm, benchmark::State& state, std::size_t before) {
    const auto iterations = static_cast<std::size_t>(state.iterations());
    state.counters["answer_frames"] = static_cast<double>(farm.answerFrames) / static_cast<double>(iterations);
    if (const std::string why = farm.CheckHarvests(before, iterations); !why.empty()) {
        state.SkipWithError(why.c_str());
    }
}

// The stroke: the finger down on the first field with the harvest tool, one
// field a frame under it, then lifted; the stroke ends when the harvest's
// answer has come and its icons have landed. Beside the whole, the part up to
// the answer ("to_answer_ms"), and within it the stroke's own frames from the
// press to the lift ("stroke_ms") and the wait from the lift to the answer
// ("lift_to_answer_ms"); after the answer, the frames until the icons have
// landed ("landing_frames", "landing_ms").
void BM_SwipeHarvestOf200FieldsToOneRequest(benchmark::State& state) {
    FieldFarm farm;
    if (!Opened(farm, state)) {
        return;
    }
    // The set-up's own harvest (the level's) came before.
    const std::size_t before = farm.HarvestsSent();
    std::size_t sent = before;
    double toAnswer = 0.0;
    double stroke = 0.0;
    double landing = 0.0;
    farm.landingFrames = 0;
    farm.answerFrames = 0;
    for (auto _ : state) {
        state.PauseTiming();
        if (!farm.ReadyForAHarvest()) {
            state.SkipWithError("the stand-in did not sow the fields again");
            return;
        }
        state.ResumeTiming();
        const auto start = std::chrono::steady_clock::now();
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
        const auto lifted = std::chrono::steady_clock::now();
        stroke += std::chrono::duration<double, std::milli>(lifted - start).count();
        if (!farm.Answered(++sent)) {
            const std::string what = "the harvest was not answered: " + std::to_string(farm.Harvested()) +
                                     " harvested, " + std::to_string(farm.server.RequestsTo("Agrobatch/work").size()) +
                                     " sent, " +
                                     std::to_string(WWWRequestManager::Singleton().CountOfActiveWaitResponse()) +
                                     " waiting";
            state.SkipWithError(what.c_str());
            return;
        }
        const auto answered = std::chrono::steady_clock::now();
        toAnswer += std::chrono::duration<double, std::milli>(answered - start).count();
        if (!farm.LandIcons()) {
            state.SkipWithError("the stroke's icons did not land");
            return;
        }
        landing += std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - answered).count();
        if (farm.Harvested() != farm.fields.size()) {
            const std::string what = "stroke " + std::to_string(sent - before) + " harvested " +
                                     std::to_string(farm.Harvested()) + " of the fields";
            state.SkipWithError(what.c_str());
            return;
        }
    }
    state.counters["to_answer_ms"] = toAnswer / static_cast<double>(state.iterations());
    state.counters["stroke_ms"] = stroke / static_cast<double>(state.iterations());
    // What the player waits for once the finger is up: the stroke's own
    // frames ran at the finger's pace, one field a frame.
    state.counters["lift_to_answer_ms"] = (toAnswer - stroke) / static_cast<double>(state.iterations());
    state.counters["landing_ms"] = landing / static_cast<double>(state.iterations());
    state.counters["landing_frames"] =
        static_cast<double>(farm.landingFrames) / static_cast<double>(state.iterations());
    Report(farm, state, before);
}
BENCHMARK(BM_SwipeHarvestOf200FieldsToOneRequest)->Iterations(30)->Unit(benchmark::kMillisecond);

// Floors of one stroke frame, on the same farm in the same run: a frame
// with no finger on the screen, and a frame of the finger resting on a
// harvested field with the harvest tool at work (its taps find nothing to
// take: what the stroke costs a frame before any field is harvested).
void BM_SwipeFarmIdleFrame(benchmark::State& state) {
    FieldFarm farm;
    if (!Opened(farm, state)) {
        return;
    }
    farm.harness->Step(2);
    for (auto _ : state) {
        farm.harness->Step();
    }
}
BENCHMARK(BM_SwipeFarmIdleFrame)->Unit(benchmark::kMicrosecond);

void BM_SwipeFarmFrameWithNothingToTake(benchmark::State& state) {
    FieldFarm farm;
    if (!Opened(farm, state)) {
        return;
    }
    // The first field harvested by a stroke of its own, its icons landed.
    farm.hud->selectedNameId(std::string("harvest"));
    engine::Input::FeedTouchDown(kFinger, farm.points.front());
    farm.harness->Step();
    farm.camera->slice(HudUIBehaviour::Slice::Collect);
    farm.camera->sliceTag = "Field";
    farm.harness->Step();
    if (farm.Harvested() != 1 || !farm.LandIcons()) {
        state.SkipWithError("the first field was not harvested");
        return;
    }
    // The finger moves between two points of it, as a stroke's finger does.
    const engine::Vector2 at = farm.points.front();
    bool aside = false;
    for (auto _ : state) {
        aside = !aside;
        engine::Input::FeedTouchMove(kFinger, aside ? engine::Vector2{at.x + 1.f, at.y} : at);
        farm.harness->Step();
    }
    state.counters["harvested"] = static_cast<double>(farm.Harvested());
    engine::Input::FeedTouchUp(kFinger, at);
    farm.harness->Step();
}
BENCHMARK(BM_SwipeFarmFrameWithNothingToTake)->Unit(benchmark::kMicrosecond);

// The floor: the one request of the same 200 ids, sent and answered alone.
void BM_OneHarvestRequestOf200Ids(benchmark::State& state) {
    FieldFarm farm;
    if (!Opened(farm, state)) {
        return;
    }
    const std::size_t before = farm.HarvestsSent();
    std::size_t sent = before;
    farm.answerFrames = 0;
    for (auto _ : state) {
        // The stand-in takes the 200 fields each time, as it does for the
        // harvest's own request: a request for empty fields is refused at
        // its first id and would time less work than the harvest asks.
        state.PauseTiming();
        if (!farm.ReadyForAHarvest(true)) {
            state.SkipWithError("the stand-in did not sow the fields again");
            return;
        }
        state.ResumeTiming();
        WWWRequestManager::Singleton().CreateRequestAPI(
            WWWRequestManager::URL_FOR_API, nullptr, {},
            {"uid", WWWRequestManager::myUID, "url_path", "Agrobatch/work", "object_type", "agro", "ids", farm.ids});
        if (!farm.Answered(++sent)) {
            state.SkipWithError("the request was not answered");
            return;
        }
    }
    Report(farm, state, before);
}
BENCHMARK(BM_OneHarvestRequestOf200Ids)->Iterations(30)->Unit(benchmark::kMillisecond);

// The harvest's own work beside its request: the harvest tool's taps on the
// 200 fields go through the tap router in one frame, as the stroke's frames
// hand it one field each, and frames run until the one request is answered;
// the icons then land outside the timing. The stroke's finger, its 202
// frames of the farm and the landing are in the stroke's own row.
void BM_HarvestOf200FieldsInOneFrameToOneRequest(benchmark::State& state) {
    FieldFarm farm;
    if (!Opened(farm, state)) {
        return;
    }
    const std::size_t before = farm.HarvestsSent();
    std::size_t sent = before;
    double taps = 0.0;
    farm.answerFrames = 0;
    for (auto _ : state) {
        state.PauseTiming();
        if (!farm.LandIcons()) {
            state.SkipWithError("the last harvest's icons did not land");
            return;
        }
        if (!farm.ReadyForAHarvest()) {
            state.SkipWithError("the stand-in did not sow the fields again");
            return;
        }
        state.ResumeTiming();
        const auto start = std::chrono::steady_clock::now();
        farm.hud->selectedNameId(std::string("harvest"));
        farm.camera->slice(HudUIBehaviour::Slice::Collect);
        for (FieldBehaviour* field : farm.fields) {
            MapTapRouter::ClickSelected(*farm.hud, &field->gameObject());
        }
        farm.camera->slice(HudUIBehaviour::Slice::None);
        farm.hud->selectedNameId(std::nullopt);
        taps += std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
        if (!farm.Answered(++sent)) {
            state.SkipWithError("the harvest was not answered");
            return;
        }
        if (farm.Harvested() != farm.fields.size()) {
            state.SkipWithError(("harvested " + std::to_string(farm.Harvested()) + " of the fields").c_str());
            return;
        }
    }
    state.counters["taps_ms"] = taps / static_cast<double>(state.iterations());
    Report(farm, state, before);
}
BENCHMARK(BM_HarvestOf200FieldsInOneFrameToOneRequest)->Iterations(30)->Unit(benchmark::kMillisecond);

}  // namespace
