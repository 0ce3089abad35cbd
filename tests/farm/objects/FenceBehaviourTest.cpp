// Fences on the farm's tile grid: which end pieces a fence shows from the
// fences of its group sharing its end tiles, while being carried, when turned,
// and the template and group rules behind it.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "engine/assets/Resources.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/scene/SpriteRenderer.h"
#include "engine/scene/Transform.h"
#include "src/core/ClientReset.h"
#include "src/core/MainManager.h"
#include "src/farm/map/GrassBehaviour.h"
#include "src/farm/map/MapObjectBehaviour.h"
#include "src/farm/map/MapObjectsManager.h"
#include "src/farm/map/TerrainManager.h"
#include "src/farm/objects/BaseMapObjectBehaviour.h"
#include "src/farm/objects/FenceBehaviour.h"
#include "src/net/api/WWWManager.h"
#include "engine/scene/PolygonCollider2D.h"
#include "tests/support/FrameHarness.h"
#include "tests/support/PassiveMainManager.h"
#include "tests/support/TempFolder.h"

namespace {

using engine::Vector2Int;

// Lays fences on a small grass zone and checks which of their three pieces show. The template text
// made here is written to a temporary folder that serves as the resource root, and Place builds
// each fence from it and puts it on the grid. Laying, lifting or setting down a fence changes what
// its neighbours show, so the tests place several and read the result as a short string. Sizes,
// fence groups and zone are static state, set up before the first fence is placed and reset after
// each test.
std::string FenceTemplate(int pieces) {
    std::string text = R"({"name": "fence", "tag": "Decoration", "components": ["BaseMapObjectBehaviour"],
      "children": [
        {"name": "Sprite", "components": ["SpriteRenderer"]},
        {"name": "Shadow", "components": ["SpriteRenderer"]},
        {"name": "SelectionFrame", "children": [{"name": "Selection", "components": ["SpriteRenderer"]}]},
        {"name": "TapAreaFrame", "children": [{"name": "TapArea", "components": ["BoxCollider2D"]}]},
        {"name": "MapObject", "components": ["MapObjectBehaviour", "DecorationBehaviour", "FenceBehaviour"],
         "children": [)";
    // Pieces are numbered from 1, with a comma before each but the first. For two pieces the list
    // holds Piece1 and Piece2.
    for (int k = 1; k <= pieces; ++k) {
        text += std::string(k > 1 ? "," : "") + R"({"name": "Piece)" + std::to_string(k) +
                R"(", "components": ["SpriteRenderer"]})";
    }
    // Closes, from the inside out, the list of pieces, the MapObject child, the root's children
    // and the root.
    return text + "]}]}";
}

class Fences : public ::testing::Test {
public:
    void SetUp() override {
        engine::Log::SetSink([](engine::LogLevel, std::string_view) {});
        harness = std::make_unique<testsupport::FrameHarness>(0.0625);
        ClientReset::ResetAll();
        main = harness->scene().CreateObject("Main")->AddComponent<testsupport::PassiveMainManager>();
        WriteTemplate(3);
        // Two tiles long and one deep. Unturned at corner (3, 3) a fence stands on (3, 3) and (4,
        // 3); turned, on (3, 3) and (3, 4). The first tile is called the bottom and the second the
        // top.
        MainManager::m_Sizes["fence_white"] = {2, 1};
        MainManager::m_Sizes["fence_white_gate"] = {2, 1};
        MainManager::m_Sizes["fence_stone"] = {2, 1};
        // The order counts: white fence and gate share group 0, and the stone fence is group 1,
        // which a test below reads by index.
        FenceBehaviour::fence_groups = FenceBehaviour::Group::ParseArray(
            engine::JSONNode::Parse(R"([["fence_white", "fence_white_gate"], ["fence_stone"]])"));
        GrassBehaviour::GrassCoords zone;
        zone.pos = {0, 0};
        // The fences of all tests stand within these 32 by 32 tiles; a test using tiles further
        // out needs a larger zone.
        zone.size = {32, 32};
        GrassBehaviour::GrassCoords::grassCoords = {zone};
        TerrainManager::Initialize();
        manager = harness->scene().CreateObject("MapObjectsManager")->AddComponent<MapObjectsManager>();
        // The three parents are set before ClearMapObjects and before any fence is placed.
        manager->player_objects = harness->scene().CreateObject("PlayerObjects");
        manager->static_objects = harness->scene().CreateObject("StaticObjects");
        manager->temp_objects = harness->scene().CreateObject("TempObjects");
        manager->ClearMapObjects();
        harness->Step();
    }
    void TearDown() override {
        // The static state is reset while the scene's objects still exist, before the harness
        // goes.
        ClientReset::ResetAll();
        harness.reset();
        engine::Log::ResetStaticParams();
    }

    void WriteTemplate(int pieces) {
        const auto path = templates.Path() / "Prefabs/fence.prefab";
        std::filesystem::create_directories(path.parent_path());
        // The stream is a temporary that closes at the end of the statement, so the whole template
        // is on disk before the root is set. A second call overwrites the first template.
        std::ofstream(path) << FenceTemplate(pieces);
        engine::Resources::SetRoot(templates.Path());
    }

    FenceBehaviour* Place(const std::string& name_id, Vector2Int corner, bool rotated = false) {
        MapObjectBehaviour* made = MapObjectBehaviour::Instantiate(name_id);
        // Records a failure without stopping, since a function that returns a value can't use a
        // fatal assertion. Callers therefore check for null themselves.
        EXPECT_NE(made, nullptr) << name_id;
        if (made == nullptr) {
            return nullptr;
        }
        // Each fence gets a fresh id, the first one 20001, so no two on the grid share one.
        made->SetData(MapObjectBehaviour::Data{++next_id, name_id, corner.x, corner.y, rotated}, false);
        return made->gameObject().GetComponent<FenceBehaviour>();
    }

    // Which of pieces 1, 2, 3 show, as "123" with a '-' for a hidden one.
    static std::string Shown(const FenceBehaviour& fence) {
        std::string shown;
        for (std::size_t piece = 1; piece <= 3; ++piece) {
            // PieceShown counts from 1, while spriteRenderers counts from 0: piece 3 is
            // spriteRenderers[2]. A fence with only its top post hidden gives "12-".
            shown += fence.PieceShown(piece) ? static_cast<char>('0' + piece) : '-';
        }
        return shown;
    }

    testsupport::TempFolder templates{"fence-templates"};
    std::unique_ptr<testsupport::FrameHarness> harness;
    MainManager* main = nullptr;
    MapObjectsManager* manager = nullptr;
    std::uint64_t next_id = 20000;
};

TEST_F(Fences, AFenceTakesItsPiecesPicturesAndPutsTheTopPostOnItsTopTile) {
    FenceBehaviour* fence = Place("fence_white", {3, 3});
    ASSERT_NE(fence, nullptr);
    ASSERT_EQ(fence->spriteRenderers.size(), 3u);
    EXPECT_EQ(fence->info().name_id, "fence_white");
    const engine::Vector2 top = fence->mapObjectBehaviour()->localTop();
    // The third piece is the top post. Its depth is twice OFFSET_Z, matching its index 2.
    const engine::Vector3 third = engine::Transform::Of(fence->spriteRenderers[2]->gameObject())->localPosition();
    EXPECT_FLOAT_EQ(third.x, top.x);
    EXPECT_FLOAT_EQ(third.y, top.y);
    EXPECT_FLOAT_EQ(third.z, 2.f * FenceBehaviour::OFFSET_Z);
    EXPECT_EQ(Shown(*fence), "123") << "alone on its tiles";
}

// Each case lays fences on the grid and expects the pieces of the first.
struct JoinCase {
    const char* name;
    struct Laid {
        const char* name_id;
        Vector2Int corner;
        bool rotated;
    };
    // Laid in this order. The first entry is the fence that is checked, so swapping two entries
    // checks the other side of the same joint.
    std::vector<Laid> fences;
    const char* firstShows;
};

class FenceJoins : public Fences, public ::testing::WithParamInterface<JoinCase> {};

// For the straight line, the first fence covers (8, 8) and (9, 8), and the gate covers (9, 8) and
// (10, 8). They share (9, 8), the top tile of the first, which gives "12-". With the gate laid
// first, the shared tile is the bottom tile of the fence checked, and it keeps all its pieces.
TEST_P(FenceJoins, TheFirstFenceShowsItsPieces) {
    const JoinCase& c = GetParam();
    std::vector<FenceBehaviour*> laid;
    for (const auto& fence : c.fences) {
        // The null check comes after the push, so a fence that could not be made ends the test
        // before it is read.
        laid.push_back(Place(fence.name_id, fence.corner, fence.rotated));
        ASSERT_NE(laid.back(), nullptr);
    }
    // Laying each fence re-checked them all; the order is that of the grid.
    EXPECT_EQ(Shown(*laid.front()), c.firstShows);
}

// The shared tiles follow from corner and turn. In the case of four, each covers (5, 5): two start
// there, one reaches it from (4, 5) and the turned gate from (5, 4). In the case of three, each
// ends on (13, 12). The stone fence stands on (17, 16), the white one's top tile, and still leaves
// it whole.
INSTANTIATE_TEST_SUITE_P(
    Cases, FenceJoins,
    ::testing::Values(
        // A 2-wide fence at (0,0) and a turned one standing on the same bottom
        // tile: both neighbours of the shared tile share an object with it.
        JoinCase{"CornerHidesTheWideFencesBottomPost",
                 {{"fence_white", {0, 0}, false}, {"fence_white", {0, 0}, true}}, "-23"},
        JoinCase{"CornerKeepsTheNarrowFencesBottomPost",
                 {{"fence_white", {0, 0}, true}, {"fence_white", {0, 0}, false}}, "123"},
        // Four fences on one bottom tile: its post is drawn by the others.
        JoinCase{"FourOnTheBottomTile",
                 {{"fence_white", {5, 5}, false},
                  {"fence_white", {5, 5}, true},
                  {"fence_white", {4, 5}, false},
                  {"fence_white_gate", {5, 4}, true}},
                 "-23"},
        // In a straight line the next fence draws the joint.
        JoinCase{"StraightLineHidesTheTopPost",
                 {{"fence_white", {8, 8}, false}, {"fence_white_gate", {9, 8}, false}}, "12-"},
        JoinCase{"StraightLineKeepsTheNextFencesBottomPost",
                 {{"fence_white_gate", {9, 8}, false}, {"fence_white", {8, 8}, false}}, "123"},
        // Three ending on the top tile, no neighbour shared: hidden whatever
        // the draw order.
        JoinCase{"ThreeOnTheTopTile",
                 {{"fence_white", {12, 12}, false},
                  {"fence_white", {13, 11}, true},
                  {"fence_white_gate", {12, 12}, false}},
                 "12-"},
        // Another group's fence on the tile is not a join.
        JoinCase{"AnotherGroupDoesNotJoin",
                 {{"fence_white", {16, 16}, false}, {"fence_stone", {17, 16}, false}}, "123"}),
    [](const ::testing::TestParamInfo<JoinCase>& info) { return std::string(info.param.name); });

TEST_F(Fences, TwoOnTheTopTileWithNoSharedNeighbourHideTheTopPostUnlessTheOtherIsDrawnAbove) {
    // The first's top tile is (11,10); the turned one ends there from below.
    FenceBehaviour* first = Place("fence_white", {10, 10});
    FenceBehaviour* other = Place("fence_white", {11, 9}, true);
    ASSERT_TRUE(first && other);
    // The draw order is set by hand, so that the result does not depend on what the grid worked
    // out. Check is then called explicitly to choose the pieces again under the new order.
    first->mapObjectBehaviour()->sortingOrder(8);
    other->mapObjectBehaviour()->sortingOrder(3);
    first->Check();
    EXPECT_EQ(Shown(*first), "12-") << "drawn highest: its post would cover the other's";
    // 12 is above the first fence's 8, so the same two fences on the same tiles now give the
    // opposite answer.
    other->mapObjectBehaviour()->sortingOrder(12);
    first->Check();
    EXPECT_EQ(Shown(*first), "123") << "the other is drawn above";
}

TEST_F(Fences, ACarriedFenceShowsEveryPieceAndDoesNotCountOnTheTilesItLeaves) {
    FenceBehaviour* first = Place("fence_white", {8, 8});
    FenceBehaviour* next = Place("fence_white", {9, 8});
    ASSERT_TRUE(first && next);
    ASSERT_EQ(Shown(*first), "12-");
    // Lifting the fence takes effect at once on both: no frame is run before the pieces are read.
    next->mapObjectBehaviour()->MovingStart();
    EXPECT_EQ(Shown(*next), "123");
    EXPECT_EQ(Shown(*first), "123") << "the carried fence no longer joins";
    next->mapObjectBehaviour()->MovingCancel(true);
    // Unlike lifting, setting down is given several frames before the joint is checked.
    harness->Step(8);
    EXPECT_EQ(Shown(*first), "12-") << "set down again, it joins again";
}

TEST_F(Fences, TurningMirrorsTheEndPostsAndTurningBackRestoresThem) {
    FenceBehaviour* fence = Place("fence_white", {3, 3});
    ASSERT_NE(fence, nullptr);
    harness->Step();
    MapObjectBehaviour* mapObject = fence->mapObjectBehaviour();
    EXPECT_FALSE(fence->spriteRenderers[0]->flipX());
    // The end posts are mirrored by the call itself, without a frame in between. Turning back is
    // checked as well, because a flip that only toggled or was never cleared would show there.
    mapObject->isRotated(true);
    EXPECT_TRUE(fence->spriteRenderers[0]->flipX());
    EXPECT_TRUE(fence->spriteRenderers[2]->flipX());
    EXPECT_FALSE(fence->spriteRenderers[1]->flipX()) << "the rails are not an end";
    mapObject->isRotated(false);
    EXPECT_FALSE(fence->spriteRenderers[0]->flipX());
    EXPECT_FALSE(fence->spriteRenderers[2]->flipX());
}

TEST_F(Fences, ALongPressOnAPiecePicksTheFenceUp) {
    FenceBehaviour* fence = Place("fence_white", {3, 3});
    ASSERT_NE(fence, nullptr);
    MapObjectBehaviour* mapObject = fence->mapObjectBehaviour();
    // Place gives the fence a map id but no server key, so the test enters one for it before
    // picking it up.
    WWWManager::Singleton().map_id_server_id[mapObject->baseMapObjectBehaviour->map_id] = "k1";
    // Each piece takes taps with a collider of its own picture's shape.
    engine::GameObject& post = fence->spriteRenderers[2]->gameObject();
    EXPECT_NE(post.GetComponent<engine::PolygonCollider2D>(), nullptr);
    // The object pressed is only the post, deep inside the template, yet what is picked up must be
    // the whole map object it belongs to.
    manager->SelectMoving(&post, nullptr);
    EXPECT_EQ(manager->movingMapObjectBehaviour(), mapObject);
}

TEST_F(Fences, AFenceTemplateWithFewerThanThreePiecesIsRefused) {
    // Replaces the three-piece template written in SetUp. The third piece is used as the top post,
    // so with two there is nothing to put on the top tile.
    WriteTemplate(2);
    EXPECT_EQ(MapObjectBehaviour::Instantiate("fence_white"), nullptr);
    // A frame runs before the children are counted, so objects whose removal waits for the frame
    // are gone.
    harness->Step();
    EXPECT_TRUE(manager->player_objects->children().empty()) << "nothing half made is left";
}

TEST_F(Fences, GroupsComeFromTheSettingsAndAnUngroupedFenceIsItsOwnGroup) {
    EXPECT_EQ(FenceBehaviour::GetFenceNameIds("fence_white_gate"),
              (std::vector<std::string>{"fence_white", "fence_white_gate"}));
    // This name is in neither group, and the answer is a list with just the name itself, not an
    // empty one.
    EXPECT_EQ(FenceBehaviour::GetFenceNameIds("fence_iron"), (std::vector<std::string>{"fence_iron"}));
    // An object where an array of groups is expected gives no groups instead of an error.
    EXPECT_TRUE(FenceBehaviour::Group::ParseArray(engine::JSONNode::Parse("{}")).empty());
    EXPECT_TRUE(FenceBehaviour::fence_groups[1].Contains("fence_stone"));
    EXPECT_FALSE(FenceBehaviour::fence_groups[1].Contains("fence_white"));
}

TEST_F(Fences, TheNeighbourQueriesFindFencesOfTheGroupAcrossTiles) {
    FenceBehaviour* first = Place("fence_white", {8, 8});
    FenceBehaviour* next = Place("fence_white_gate", {9, 8});
    Place("fence_stone", {8, 9});
    ASSERT_TRUE(first && next);
    // Fence and gate meet on (9, 8): the first covers it as its top tile, the second as its bottom
    // one.
    EXPECT_EQ(first->FenceCount(Vector2Int{9, 8}), 2);
    // Asked from (8, 8), this counts on the tile to its right, again (9, 8). The query for the top
    // looks at (8, 9), where only the stone fence stands.
    EXPECT_EQ(first->FenceCountOnTheRight(Vector2Int{8, 8}), 2);
    EXPECT_EQ(first->FenceCountOnTheTop(Vector2Int{8, 8}), 0) << "the stone fence is of another group";
    EXPECT_TRUE(first->HasFenceOnTheRight(Vector2Int{9, 8}));
    // True because one and the same fence, the gate, covers both (9, 8) and (10, 8). The query
    // above needs only some fence of the group on the neighbouring tile.
    EXPECT_TRUE(FenceBehaviour::SameFenceOnTheRight(Vector2Int{9, 8}));
    EXPECT_FALSE(FenceBehaviour::SameFenceOnTheTop(Vector2Int{9, 8}));
    // From the tile right of the line: a fence on the left not shared with it.
    Vector2Int at{11, 8};
    // Starts as true so that the false expected below has to be written by the call. The tile is
    // changed too: it goes in as (11, 8) and comes back as (10, 8), where the gate ends.
    bool rotate = true;
    EXPECT_TRUE(first->HasFenceNear(at, rotate));
    EXPECT_FALSE(rotate);
    EXPECT_EQ(at, (Vector2Int{10, 8}));
    // Set again before each query, since the one before has moved it onto the fence it found.
    at = {11, 8};
    EXPECT_TRUE(first->HasFenceLeftRight(at));
    EXPECT_EQ(at, (Vector2Int{10, 8}));
    at = {11, 8};
    // Nothing stands on (11, 9) or (11, 7); the stone fence reaches only to (9, 9).
    EXPECT_FALSE(first->HasFenceTopBot(at));
}

}  // namespace
