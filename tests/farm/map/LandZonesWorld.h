/*
 * Builds the small farm on which the land zone tests run. SetUp clears the static state, writes
 * JSON prefabs into a temporary folder, fills the zone, sign, shore, neighbour, requirement and
 * chest tables, and then creates the tile grid and the map objects manager; no zone is placed yet.
 * A test passes a generator to Generate, which steps the frame harness, and reads the result back
 * through Grass, RootOf or the manager. Zones, neighbour lists and signs are matched by position,
 * so an entry added to one table shifts its meaning against the others.
 */
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "engine/assets/Resources.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Routine.h"
#include "engine/core/SceneManager.h"
#include "engine/data/JSONNode.h"
#include "engine/scene/BoxCollider2D.h"
#include "src/core/ClientReset.h"
#include "src/core/MainManager.h"
#include "src/farm/map/GrassBehaviour.h"
#include "src/farm/map/MapObjectsManager.h"
#include "src/farm/map/TerrainManager.h"
#include "src/farm/map/UnlockUIBehaviourInfo.h"
#include "src/farm/objects/BaseMapObjectBehaviour.h"
#include "src/net/api/WWWManager.h"
#include "tests/support/FrameHarness.h"
#include "tests/support/PlacedMapObject.h"
#include "tests/support/TempFolder.h"

inline engine::JSONNode JSON(const std::string& text) { return engine::JSONNode::Parse(text); }

// The client tile of a server tile, for a 1 x 1 object.
inline engine::Vector2Int WWWManagerClient(int x, int y) { return WWWManager::GetCoordinates_Client(x, y, "", false); }

namespace landzones {

// A map object template of the category's shape.
inline std::string Template(const std::string& type, const std::string& tag, const std::string& kind) {
    // The comma is part of the fragment, so an empty kind, as for signs, leaves a valid list
    // holding MapObjectBehaviour alone.
    const std::string kindComponent = kind.empty() ? "" : R"(, ")" + kind + R"(")";
    return R"({"name": ")" + type + R"(", "tag": ")" + tag + R"(", "components": ["BaseMapObjectBehaviour"],
      "children": [
        {"name": "MapObject", "components": ["MapObjectBehaviour")" +
           kindComponent + R"(]},
        {"name": "Sprite", "components": ["SpriteRenderer"]},
        {"name": "Shadow", "components": ["SpriteRenderer"]},
        {"name": "SelectionFrame", "children": [{"name": "Selection", "components": ["SpriteRenderer"]}]},
        {"name": "TapAreaFrame", "children": [{"name": "TapArea", "components": ["BoxCollider2D"]}]}]})";
}

// The size is swapped as in parsed zones, so w 8 and h 10 give (10, 8), while pos stays in server
// coordinates.
inline GrassBehaviour::GrassCoords Zone(int x, int y, int w, int h) {
    GrassBehaviour::GrassCoords zone;
    zone.pos = {x, y};
    zone.size = {h, w};
    return zone;
}

// A farm of nine zones as the game settings give them (server [x, y, w, h]):
// 0..3 the open square 0..31, then
//   4: [32, 0, 8, 10]   10 deep in client x: a second grass piece; sign at (33, 2)
//   5: [32, 10, 9, 8]   9 deep in client y; its sign a balloon's; asks for pinecones
//   6: [32, 18, 8, 8]   8 x 8; first right-shore row (zone number 7)
//   7: [5000, 0, 8, 8]  outside the grid
//   8: [40, 0, 8, 8]    no sign entry; first right-shore row (zone number 9)
// Zone number 5 borders zone 1; zone 6 borders zone 5. Chests: 1 on open
// land, 2 on zone 4, 3 on zone 5; 4 far outside the grid, 250 beyond the
// chests' map ids and 5 without its x are never placed.
class ZoneWorld : public ::testing::Test {
protected:
    void SetUp() override {
        ClientReset::ResetAll();
        engine::Log::SetSink([](engine::LogLevel, std::string_view) {});
        harness = std::make_unique<testsupport::FrameHarness>();
        Write("Prefabs/grass.prefab", Template("grass", "Grass", "GrassBehaviour"));
        Write("Prefabs/sign.prefab", Template("sign", "Sign", ""));
        Write("Prefabs/sign_pinecone.prefab", Template("sign", "Sign", ""));
        Write("Prefabs/chest.prefab", Template("chest", "Chest", "ChestBehaviour"));
        Write("Prefabs/hurdle.prefab", Template("hurdle", "Hurdle", "HurdleBehaviour"));
        Write("Prefabs/fireworks.prefab", R"({"name": "fireworks"})");
        engine::Resources::SetRoot(folder.Path());

        // The outer position is the zone index, but the values inside the neighbour lists are zone
        // numbers from 1: the [5] at index 0 names the zone at index 4.
        GrassBehaviour::GrassCoords::ParseArray(
            JSON(R"([[0, 0, 16, 16], [16, 0, 16, 16], [0, 16, 16, 16], [16, 16, 16, 16],
                     [32, 0, 8, 10], [32, 10, 9, 8], [32, 18, 8, 8], [5000, 0, 8, 8], [40, 0, 8, 8]])"),
            JSON(R"([[5], [], [], [], [6], [], [], [], []])"));
        // The empty entries only hold the places of zones 0 to 3, so that the sign at (33, 2)
        // falls to zone 4. The list ends at index 7, which leaves zone 8 without a sign.
        GrassBehaviour::SignCoords::ParseArray(JSON(R"([{}, {}, {}, {}, {"x": 33, "y": 2},
            {"x": 37, "y": 15, "type": "balloon"}, {"x": 34, "y": 20}, {"x": 1, "y": 1}])"));
        GrassBehaviour::SetShoreZoneLists(JSON("[7, 9]"), JSON("[2]"));
        // Pushed in zone order, so an index into lands_neighbors stays a zone index.
        for (auto& neighbours : GrassBehaviour::GrassCoords::GetNeighbors()) {
            MainManager::lands_neighbors.push_back(neighbours);
        }
        GrassBehaviour::Info meadow;
        meadow.server_id = "zone_q5";
        meadow.territory_id = 4;
        meadow.title = "Meadow";
        meadow.unlock = std::make_shared<const UnlockUIBehaviour::Info>(
            JSON(R"([{"attached_to": "level_up", "count": 3, "total_cost": 0}])"));
        // The key is the zone index, equal to territory_id, and not the zone number 5.
        MainManager::lands_info[4] = meadow;
        GrassBehaviour::Info pines;
        pines.server_id = "zone_q6";
        pines.territory_id = 5;
        pines.title = "Pines";
        pines.unlock = std::make_shared<const UnlockUIBehaviour::Info>(
            JSON(R"([{"attached_to": "pinecone", "count": 2, "total_cost": 0}])"));
        MainManager::lands_info[5] = pines;
        // Chest 3 at (35, 13) lies in zone 5, which spans x 32 to 40 and y 10 to 17.
        MainManager::chestsLocation =
            JSON(R"({"chest_1": {"x": 5, "y": 5}, "chest_2": {"x": 35, "y": 4}, "chest_3": {"x": 35, "y": 13},
                     "chest_4": {"x": 900000, "y": 5}, "chest_250": {"x": 6, "y": 6}, "chest_5": {"x": "", "y": 7}})");

        TerrainManager::Initialize();
        manager = MakeMapObjectsManager();
        manager->temp_objects = engine::GameObject::Create("TempObjects");
    }

    void TearDown() override {
        harness.reset();
        ClientReset::ResetAll();
        // The temporary folder is a member and goes only after TearDown, so Resources lets go of
        // the path while the folder still exists.
        engine::Resources::ResetStaticParams();
        engine::Log::ResetStaticParams();
    }

    void Write(const std::string& inner, const std::string& text) {
        const auto path = folder.Path() / inner;
        // An ofstream creates no directories, so without this the write would fail silently.
        std::filesystem::create_directories(path.parent_path());
        // The stream is a temporary: it is flushed and closed at the end of this statement, so the
        // prefab is complete before it is loaded.
        std::ofstream(path) << text;
    }

    // Runs a generator on the registry to its end.
    void Generate(engine::Routine routine) {
        manager->StartRoutine(std::move(routine));
        // Twenty frames are the limit; a generator that needs more would still be unfinished on
        // return.
        harness->Step(20);
    }

    // Takes the zone index and gives null for a zone without grass, which the tests use to check
    // that none was placed.
    static GrassBehaviour* Grass(int zone) {
        return MapObjectsManager::GetMapObject<GrassBehaviour>(MapObjectsManager::MAP_ID_GRASS + zone);
    }
    static BaseMapObjectBehaviour* RootOf(MapObjectsManager::MapId id) {
        return MapObjectsManager::GetMapObject<BaseMapObjectBehaviour>(id);
    }
    static bool TapAreaEnabled(const BaseMapObjectBehaviour& base) {
        const auto* tap = base.gameObject().GetComponentInChildren<engine::BoxCollider2D>(true);
        // A missing collider counts as disabled.
        return tap != nullptr && tap->enabled();
    }

    void ClearMap() {
        manager->ClearMapObjects();
        harness->Step();
        // The grid is rebuilt so that the next pass starts on tiles without ids from the cleared
        // map.
        TerrainManager::Initialize();
    }

    // Another player's farm is shown.
    static void Visit() {
        auto* main = engine::GameObject::Create("Main")->AddComponent<MainManager>();
        // The component is here only to carry the visiting state, so it is switched off.
        main->SetEnabled(false);
        main->visiting = MainManager::Visiting::Friend;
    }

    testsupport::TempFolder folder{"land-zones"};
    std::unique_ptr<testsupport::FrameHarness> harness;
    // Set in SetUp and not owned by the fixture, which never deletes it.
    MapObjectsManager* manager = nullptr;
};

}  // namespace landzones
