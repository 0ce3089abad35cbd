#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/assets/Resources.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/data/Paths.h"
#include "engine/net/HttpClient.h"
#include "src/core/ClientReset.h"
#include "src/core/MainManager.h"
#include "src/core/Settings.h"
#include "src/farm/map/GrassBehaviour.h"
#include "src/farm/map/MapObjectBehaviour.h"
#include "src/farm/map/MapObjectsManager.h"
#include "src/farm/map/TerrainManager.h"
#include "src/farm/objects/BaseMapObjectBehaviour.h"
#include "src/net/CheckInternetManager.h"
#include "src/net/WWWRequestManager.h"
#include "src/net/api/WWWManager.h"
#include "src/services/LocalizationManager.h"
#include "src/services/TextUtil.h"
#include "src/ui/UIManager.h"
#include "tests/support/FrameHarness.h"
#include "tests/support/PassiveMainManager.h"
#include "tests/support/StandInClient.h"
#include "tests/support/TempFolder.h"
#include "tests/support/TestEnv.h"
#include "tools/testserver/lib/TestServer.h"

namespace maptools {

// A map object template of a category, with the children the components
// wire themselves to; `selection` false leaves out the object's own frame.
inline std::string TemplateOf(const std::string& type, const std::string& tag, const std::string& kind = {},
                              bool selection = true) {
    // The comma travels with the optional component, so an empty kind still leaves a valid array
    // with MapObjectBehaviour alone in it.
    const std::string kindComponent = kind.empty() ? std::string() : ", \"" + kind + "\"";
    std::string text = R"({"name": ")" + type + R"(", "tag": ")" + tag + R"(", "components": ["BaseMapObjectBehaviour"],
      "children": [
        {"name": "MapObject", "components": ["MapObjectBehaviour")" + kindComponent + R"(]},
        {"name": "Sprite", "components": ["SpriteRenderer"]},
        {"name": "Shadow", "components": ["SpriteRenderer"]},)";
    // The sibling entries before the tap area end in a comma and the tap area, written last, does
    // not, so the JSON is valid with or without this child.
    if (selection) {
        text += R"({"name": "SelectionFrame", "children": [{"name": "Selection", "components": ["SpriteRenderer"]}]},)";
    }
    text += R"({"name": "TapAreaFrame", "children": [{"name": "TapArea", "components": ["BoxCollider2D"]}]}]})";
    return text;
}

// An opened farm against the stand-in server: the root, the window registry
// with the farm interface (HUD, tools panel, dialogs, error window), the
// world's settings and texts, the tile grid with the client square playable,
// the map registry with its parents, and the category templates.
class MapToolsFixture : public ::testing::Test {
public:
    static constexpr const char* kUid = "100001";
    static constexpr double kFrame = 0.0625;
    static constexpr std::pair<const char*, const char*> kSaleTexts[] = {
        {"NOTIFICATION_WINDOW_QUESTION_SALE_FOR_COINS", "Sell {0} for {1} coins?"},
        {"NOTIFICATION_WINDOW_QUESTION_SALE_FOR_RUBIES", "Sell {0} for {1} rubies?"},
        {"NOTIFICATION_WINDOW_BUTTON_YES", "Yes"},
        {"NOTIFICATION_WINDOW_BUTTON_NO", "No"},
        {"decoration_bench", "Bench"}};

    // If an ASSERT fails here, gtest skips the test body but still runs TearDown, which therefore
    // has to work while root, ui and manager are null.
    void SetUp() override {
        engine::Log::SetSink([](engine::LogLevel, std::string_view) {});
        harness = std::make_unique<testsupport::FrameHarness>();
        engine::Paths::SetDataFolder(data.Path());
        // The tests write statics such as StoreManager::decorations_info and ProfileManager's
        // coins and do not put them back themselves. The fixture relies on this call, made again
        // in TearDown, to keep one test's values out of the next.
        ClientReset::ResetAll();
        LocalizationManager::m_LangSname = "en";
        ASSERT_TRUE(server.Start());
        testsupport::StandInClient::Connect(server);
        CheckInternetManager::hasInternet = true;
        CheckInternetManager::isPingSuccess = true;
        WWWRequestManager::SetMyUID(kUid);
        WWWRequestManager::SetMyUHash("h");

        root = harness->scene().CreateObject("Main")->AddComponent<testsupport::PassiveMainManager>();
        harness->scene().CreateObject("TextUtil")->AddComponent<TextUtil>();
        ui = harness->scene().CreateObject("UI")->AddComponent<UIManager>();
        ui->BuildFarmInterface();
        ui->Initialize();
        LoadSettingsAndTexts();
        MainManager::m_Initialized = true;
        root->isInited = true;
        // Whole sixteenths of a second: the lift's quarters add up exactly.
        harness->SetFrameSeconds(kFrame);
        harness->Step();

        Write("Prefabs/decoration.prefab", TemplateOf("decoration", "Decoration", "DecorationBehaviour"));
        Write("Prefabs/tree.prefab", TemplateOf("tree", "Tree", "TreeBehaviour"));
        Write("Prefabs/field.prefab", TemplateOf("field", "Field", "FieldBehaviour"));
        Write("Prefabs/fence.prefab", TemplateOf("fence", "Fence", "", false));
        engine::Resources::SetRoot(templates.Path());
        GrassBehaviour::GrassCoords zone;
        // The zone is assigned before TerrainManager::Initialize runs. The tests place objects on
        // corners from -8 to 6, so tiles on both sides of the origin have to be playable.
        zone.pos = {0, 0};
        zone.size = {32, 32};
        GrassBehaviour::GrassCoords::grassCoords = {zone};
        TerrainManager::Initialize();
        auto* registry = harness->scene().CreateObject("MapObjectsManager")->AddComponent<MapObjectsManager>();
        registry->player_objects = harness->scene().CreateObject("PlayerObjects");
        registry->static_objects = harness->scene().CreateObject("StaticObjects");
        registry->temp_objects = harness->scene().CreateObject("TempObjects");
        registry->ClearMapObjects();
        // With frames of 0.0625 s a lift or a drop takes 0.25 / 0.0625 = 4 frames; the step counts
        // in the tests are built on this ratio.
        registry->startMovingTime = 0.25f;
        manager = registry;
        // The setup has already talked to the server while loading settings and texts. Clearing
        // the record here lets a test count requests from zero.
        server.ClearRequests();
    }

    // The client is reset while the server and the scene still exist, and the scene goes after the
    // server has stopped. The temporary folders are members, so they outlast this method and are
    // deleted with the fixture.
    void TearDown() override {
        ClientReset::ResetAll();
        server.Stop();
        harness.reset();
        engine::Paths::SetDataFolder({});
        engine::Log::ResetStaticParams();
    }

    void Write(const std::string& inner, const std::string& text) {
        const auto path = templates.Path() / inner;
        std::filesystem::create_directories(path.parent_path());
        // The stream is a temporary: it closes at the end of the statement, so the template is
        // written out before the resources are asked for it.
        std::ofstream(path) << text;
    }

    void LoadSettingsAndTexts() {
        // The world's texts with the sale question's.
        testsupport::StandInClient::LoadSettingsAndTexts(*harness, [](engine::JSONNode& answer) {
            for (const auto& [key, text] : kSaleTexts) {
                answer["locale"][key] = engine::JSONNode(std::string(text));
            }
        });
    }

    bool StepUntil(const std::function<bool()>& done, int maxFrames = 4000) {
        return testsupport::StandInClient::StepUntil(*harness, done, maxFrames);
    }

    // A placed object as a map load leaves it: registered under its map id,
    // on its tiles, known to the server under its key.
    MapObjectBehaviour* Place(const std::string& name_id, std::uint64_t map_id, const std::string& key,
                              engine::Vector2Int corner, bool rotated = false) {
        MapObjectBehaviour* made = MapObjectBehaviour::Instantiate(name_id);
        // EXPECT and an explicit return, because a gtest ASSERT cannot be used in a function that
        // returns a value. The caller gets null and can stop with its own ASSERT.
        EXPECT_NE(made, nullptr) << name_id;
        if (made == nullptr) {
            return nullptr;
        }
        made->SetData(MapObjectBehaviour::Data{map_id, name_id, corner.x, corner.y, rotated}, false);
        // The key becomes part of the command, as in Map/update/k1. An object without a key cannot
        // be picked up, so a placed object needs this entry before a tool is used on it.
        WWWManager::Singleton().map_id_server_id[map_id] = key;
        return made;
    }

    // The requests of a command the stand-in received, once the client has
    // no request in flight.
    std::vector<testserver::RecordedRequest> Received(const std::string& command) {
        // Waiting first gives an empty result its meaning: no request is still on its way. If the
        // wait runs out, the test is marked failed and the list still holds what has arrived so
        // far.
        EXPECT_TRUE(StepUntil([] { return WWWRequestManager::Singleton().listActiveRequests.empty(); }));
        return server.RequestsTo(command);
    }

    // Looks at a single tile. A 2 x 2 object at (3, 4) covers (3, 4) to (4, 5), so a caller who
    // wants the whole footprint must ask for more than the corner.
    static bool HasTile(engine::Vector2Int at, std::uint64_t map_id) {
        return TerrainManager::GetTile(at).HasMapId(map_id);
    }

    testsupport::TempFolder data{"map-tools-data"};
    testsupport::TempFolder templates{"map-tools-templates"};
    testserver::TestServer server{testsupport::SourceDir() / "tools/testserver/worlds/default"};
    std::unique_ptr<testsupport::FrameHarness> harness;
    MainManager* root = nullptr;
    UIManager* ui = nullptr;
    MapObjectsManager* manager = nullptr;
};

}  // namespace maptools
