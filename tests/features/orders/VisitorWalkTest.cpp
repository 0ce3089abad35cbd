// Visitors on a small grid with the visitors' road, placed by the map's own
// queue and driven frame by frame on the test clock with seeded draws: the
// walk in with its extra steps, the walks inside the area, greetings, the
// wait before a deal, the way out to the road and off the map.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <utility>
#include <string>
#include <vector>

#include "engine/assets/Resources.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/data/JSONNode.h"
#include "engine/render/Screenshot.h"
#include "engine/scene/Animator.h"
#include "engine/scene/MeshRenderer.h"
#include "engine/scene/SkeletonAnimation.h"
#include "engine/scene/SpriteRenderer.h"
#include "engine/scene/Transform.h"
#include "tests/support/client/StubTutorial.h"
#include "src/core/ClientReset.h"
#include "src/core/MainManager.h"
#include "src/core/Settings.h"
#include "src/core/TimeManager.h"
#include "src/core/UserInfo.h"
#include "src/farm/map/GrassBehaviour.h"
#include "src/farm/map/MapObjectBehaviour.h"
#include "src/farm/map/MapObjectsManager.h"
#include "src/farm/map/TerrainManager.h"
#include "src/farm/objects/BaseMapObjectBehaviour.h"
#include "src/farm/objects/SkeletonCullingBehaviour.h"
#include "src/features/orders/VisitorBehaviour.h"
#include "src/features/quests/LevelUpUIBehaviour.h"
#include "src/features/tutorial/TutorialManager.h"
#include "src/net/ProfileManager.h"
#include "src/ui/BaseUIBehaviour.h"
#include "src/ui/UIManager.h"
#include "tests/support/FrameHarness.h"
#include "tests/support/PlacedMapObject.h"
#include "tests/support/TempFolder.h"

namespace {

using engine::Vector2Int;
using State = VisitorBehaviour::State;
using Path = std::vector<Vector2Int>;

// In seconds, while the clock sync in SetUp takes milliseconds. The map's creation time and the
// offers' times are set from this one value, so a test chooses whether an offer is due now or lies
// in the past.
constexpr double kNow = 1'700'000'000.0;
// The map id that blocked tiles carry. Block and Free pass the same one, so Free takes off just
// what Block has put on.
constexpr std::uint64_t kSomeoneElse = 999;

// MapObjectBehaviour and VisitorBehaviour sit on the same child object here. The fixture's
// Visitor() relies on it: it goes from the placed map object to its game object and asks that one
// for the visitor.
const char* kVisitorTemplate = R"({"name": "visitor", "tag": "Visitor", "components": ["BaseMapObjectBehaviour"],
  "children": [
    {"name": "MapObject", "components": ["MapObjectBehaviour", "VisitorBehaviour"]},
    {"name": "Sprite", "components": ["SpriteRenderer"]},
    {"name": "TapAreaFrame", "children": [{"name": "TapArea", "components": ["BoxCollider2D"]}]}]})";

Vector2Int operator+(Vector2Int a, Vector2Int b) { return {a.x + b.x, a.y + b.y}; }
Vector2Int operator-(Vector2Int a, Vector2Int b) { return {a.x - b.x, a.y - b.y}; }

// Tiles are compared as text so that a failed check prints both paths in full. The tiles {17,-5}
// and {18,-4} give "(17,-5)(18,-4)", and an empty path gives an empty text.
std::string Show(const Path& path) {
    std::string text;
    for (const Vector2Int& tile : path) {
        text += "(" + std::to_string(tile.x) + "," + std::to_string(tile.y) + ")";
    }
    return text;
}

// The area is x 17..21, y -5..3; visitors enter on row -6 from x 21, and
// leave by row 4 to the road, which runs on to the right.
class VisitorWalkTest : public ::testing::Test {
protected:
    void SetUp() override {
        ClientReset::ResetAll();
        // A frame lasts 0.05 seconds, twenty to the second. The frame counts of the tests follow
        // from it: 1200 frames are one minute and 2400 are two.
        harness = std::make_unique<testsupport::FrameHarness>(0.05);
        engine::Log::SetSink([](engine::LogLevel, std::string_view) {});
        Write("Prefabs/visitor.prefab", kVisitorTemplate);
        engine::Resources::SetRoot(folder.Path());
        // A fixed seed makes the drawn directions, distances and greetings repeat from run to run.
        // The tests that count walks or wait for certain steps depend on it.
        engine::Random::InitState(20261229);

        MainManager::settings = std::make_shared<MainManager::Settings>();
        VisitorBehaviour::Settings& v = settings();
        v.start_level = 1;
        v.appear_delay = 1;
        v.appear_y = -6;
        v.disappear_y = 4;
        v.area_x_min = 17;
        v.area_x_max = 21;
        v.appear_x_tutorial = 19;
        v.speed = 8.f;
        // Equal bounds leave nothing to draw, so the idle time between two decisions is the same
        // each time.
        v.idle_time_min = 1.f;
        v.idle_time_max = 1.f;
        v.walk_distance_min = 2;
        v.walk_distance_max = 3;
        v.walking_limit = 3;
        // At 100 a standing visitor greets instead of starting a walk, so by default it stays on
        // the tile it came to. Tests that need random walks set this to 0.
        v.greet_probability = 100;
        v.pathfinding_delay = 0.5f;
        v.appear_add_inc = 1;
        v.appear_add_dec = 1;
        v.appear_add_limit = 3;
        MainManager::myUserInfo = std::make_shared<MainManager::UserInfo>();
        // With the visitor tutorial marked as done, visitors arrive in the ordinary way. The
        // tutorial test sets it back to false before its visitor comes.
        MainManager::myUserInfo->visitor_tutorial = true;
        ProfileManager::SetLevel(5);
        clock = engine::GameObject::Create("Time")->AddComponent<TimeManager>();
        // The product is printed with six decimals, so the node parsed here holds
        // 1700000000000.000000 as its start_ms.
        TimeManager::SyncServerTime(engine::JSONNode::Parse("{\"start_ms\": " + std::to_string(kNow * 1000.0) + "}"));

        GrassBehaviour::GrassCoords zone;
        zone.pos = {0, 0};
        zone.size = {32, 32};
        GrassBehaviour::GrassCoords::grassCoords = {zone};
        TerrainManager::Initialize();
        // Visitors come from just beyond the entry.
        const engine::Vector3 road = TerrainManager::GetTile(Vector2Int{24, -5}).position;
        // v still refers to the shared settings, so this late write reaches them. It waits until
        // here because the position is read from a tile, and the terrain is initialized just
        // above.
        v.world_position_x = road.x;
        v.world_position_y = road.y;
        manager = MakeMapObjectsManager();
        // Arrive dates its offers against this moment: one dated kNow walks in, and one dated 100
        // seconds earlier counts as come before the map was made.
        manager->createMapTime = kNow;
        // The level-up window that announces visitors was shown long ago.
        auto* ui = engine::GameObject::Create("UI")->AddComponent<UIManager>();
        // The window object gets its components and its place in the UI manager first and is
        // switched off last, so it exists for whoever asks but is not showing.
        engine::GameObject* levelUpObject = engine::GameObject::Create("default_level_up");
        levelUpObject->AddComponent<BaseUIBehaviour>();
        ui->levelUpUI = levelUpObject->AddComponent<LevelUpUIBehaviour>();
        levelUpObject->SetActive(false);
    }
    // The harness goes before the reset, so it can run no more frames over cleared state. The log
    // sink that swallows everything is replaced last, after the reset.
    void TearDown() override {
        harness.reset();
        ClientReset::ResetAll();
        engine::Log::SetSink({});
    }

    // Reads through the shared pointer that SetUp fills, so it can be used only after that. Tests
    // change values through it between two visitors and also while one is on the map.
    static VisitorBehaviour::Settings& settings() { return MainManager::settings->visitors; }

    // The path is relative to the temporary folder that serves as the resource root. The stream is
    // a temporary and closes at the end of its statement, so the file is complete when Write
    // returns.
    void Write(const std::string& inner, const std::string& text) {
        const auto path = folder.Path() / inner;
        std::filesystem::create_directories(path.parent_path());
        std::ofstream(path) << text;
    }

    // Looks the visitor up afresh by its map id and gives null once it is off the map. Code that
    // steps frames in which a visitor may go should ask here again instead of using a pointer it
    // kept.
    VisitorBehaviour* Visitor(int server_id) const {
        MapObjectBehaviour* placed =
            manager->GetMapObjectBehaviour(MapObjectsManager::MAP_ID_VISITORS + static_cast<std::uint64_t>(server_id));
        return placed != nullptr ? placed->gameObject().GetComponent<VisitorBehaviour>() : nullptr;
    }
    // Without an argument bottomIndexes reads the tile; the tests call it with a tile to put a
    // visitor somewhere else. The visitor must not be null.
    static Vector2Int Bottom(const VisitorBehaviour* visitor) { return visitor->mapObjectBehaviour()->bottomIndexes(); }

    // Frames until the condition holds, at most `seconds` of the test clock.
    bool StepUntil(const std::function<bool()>& done, double seconds = 60) {
        // The condition is checked before each frame, so one that already holds costs no time, and
        // once more after the last frame. The default of 60 seconds is about 1200 frames.
        for (double t = 0; t < seconds; t += harness->frameSeconds()) {
            if (done()) {
                return true;
            }
            harness->Step();
        }
        return done();
    }

    // A visitor of the queue: due now (it walks in) or come while the
    // player was away (shown at once).
    VisitorBehaviour* Arrive(int server_id, bool whileAway = false, const std::string& name_id = "visitor_maria") {
        VisitorBehaviour::Data offer;
        offer.server_id = server_id;
        offer.name_id = name_id;
        // The date decides the way of arrival: the moment the map was made for a walk in, 100
        // seconds before it for a visitor shown at once.
        offer.ts = whileAway ? kNow - 100 : kNow;
        offer.product = MainManager::Item("material_wheat", 2);
        offer.cost = MainManager::Item("coins", 10);
        offer.xp = 3;
        manager->AddVisiter(offer);
        // AddVisiter only hands the offer to the map's queue, so frames have to run until the
        // visitor is placed. If that takes more than 5 seconds the result is null, which the
        // callers assert on.
        return StepUntil([&] { return Visitor(server_id) != nullptr; }, 5) ? Visitor(server_id) : nullptr;
    }
    // Walked in and standing in the area, its offer to be dealt.
    VisitorBehaviour* ArriveAndStand(int server_id) {
        // Takes Arrive's defaults, so this is a visitor_maria who walks in. When the wait below
        // ends she has just come to stand, and no frame has run since.
        VisitorBehaviour* visitor = Arrive(server_id);
        if (visitor == nullptr ||
            !StepUntil([&] { return visitor->currentState() == State::Idle && visitor->canDeal(); })) {
            return nullptr;
        }
        return visitor;
    }

    // The tiles the visitor stands on, in order, until it is off the map.
    Path WalkOut(int server_id, double seconds = 60) {
        Path path;
        StepUntil(
            [&] {
                // Asked for anew in each frame, since the visitor disappears during this very
                // wait. Its absence is what ends the wait.
                const VisitorBehaviour* visitor = Visitor(server_id);
                if (visitor == nullptr) {
                    return true;
                }
                const Vector2Int at = Bottom(visitor);
                // A visitor stays on a tile for several frames, so a tile is added only when it
                // differs from the last one. The first entry is the tile it stands on at the call.
                // When the time runs out the path so far is returned, so callers check separately
                // that the visitor has gone.
                if (path.empty() || !(path.back() == at)) {
                    path.push_back(at);
                }
                return false;
            },
            seconds);
        return path;
    }

    // Marks a single tile as held by another object. The marks stay in the terrain until they are
    // freed, so a test with several cases has to free its tiles before the next case begins.
    static void Block(Vector2Int tile) { TerrainManager::MarkMapId(tile, {1, 1}, kSomeoneElse); }
    static void Free(Vector2Int tile) { TerrainManager::RemoveMapId(tile, {1, 1}, kSomeoneElse); }

    testsupport::TempFolder folder{"visitor-walks"};
    std::unique_ptr<testsupport::FrameHarness> harness;
    // Plain pointers to objects created in SetUp. The fixture does not own them and TearDown does
    // not delete them.
    MapObjectsManager* manager = nullptr;
    TimeManager* clock = nullptr;
};

TEST_F(VisitorWalkTest, EntryStepsUpWhenFreeAndWalksExtraStepsForEachBlockedTileAbove) {
    struct Case {
        const char* name;
        std::vector<Vector2Int> blocked;
        int inc, dec, limit;
        Vector2Int standsOn;
    };
    // The entry is (21,-6), and a free tile above ends the walk along the row. Each blocked tile
    // above costs one step left and adds inc extra steps, up to limit; each extra step takes dec
    // off again. With two blocked in a row, 21 and 20 add one each, the steps go to 20 and 19, the
    // two extra ones to 18 and 17, and the visitor goes up at 17. With inc 5 and limit 2 it goes
    // to 20, then 19 and 18.
    const std::vector<Case> cases = {
        {"nothing in the way: up at the entry's column", {}, 1, 1, 3, {21, -5}},
        {"one blocked above: one step left, one extra, then up", {{21, -5}}, 1, 1, 3, {19, -5}},
        {"two extra steps for it", {{21, -5}}, 2, 1, 3, {18, -5}},
        {"extra steps are capped by the limit", {{21, -5}}, 5, 1, 2, {18, -5}},
        {"two blocked in a row", {{21, -5}, {20, -5}}, 1, 1, 3, {17, -5}},
    };
    // Each case has a visitor with a server id of its own, so a lookup cannot find the one of the
    // case before.
    int id = 1;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        settings().appear_add_inc = c.inc;
        settings().appear_add_dec = c.dec;
        settings().appear_add_limit = c.limit;
        for (const Vector2Int& tile : c.blocked) {
            Block(tile);
        }
        VisitorBehaviour* visitor = ArriveAndStand(id);
        ASSERT_NE(visitor, nullptr);
        // Greetings are sure in this test, so the visitor has not walked on from the tile where it
        // entered the area.
        EXPECT_EQ(Show({Bottom(visitor)}), Show({c.standsOn}));
        for (const Vector2Int& tile : c.blocked) {
            Free(tile);
        }
        // The removal gets two frames to take effect before the next case queues its visitor on
        // the same entry.
        visitor->RemoveFromMap();
        harness->Step(2);
        ++id;
    }
}

TEST_F(VisitorWalkTest, EntryRowBlockedAboveWalksToTheAreasEndAndWaitsThere) {
    for (int x = 17; x <= 21; ++x) {
        // Closes the whole row above the entry row, so no column from 21 down to 17 lets the
        // visitor up.
        Block({x, -5});
    }
    VisitorBehaviour* visitor = Arrive(1);
    ASSERT_NE(visitor, nullptr);
    ASSERT_TRUE(StepUntil([&] { return Bottom(visitor) == Vector2Int{17, -6}; }));
    // With a pathfinding delay of half a second, five seconds leave room for about ten attempts,
    // none of which may move it.
    harness->StepSeconds(5);
    EXPECT_EQ(Show({Bottom(visitor)}), Show({{17, -6}})) << "it keeps trying where it stands";
    EXPECT_EQ(visitor->currentState(), State::Search);
    EXPECT_FALSE(visitor->canDeal());
    // Opening the one tile above it is enough: the next attempt takes it, well within the three
    // seconds allowed.
    Free({17, -5});
    ASSERT_TRUE(StepUntil([&] { return visitor->currentState() == State::Idle; }, 3));
    EXPECT_EQ(Show({Bottom(visitor)}), Show({{17, -5}}));
}

TEST_F(VisitorWalkTest, LeavingGoesUpRightOrRightThenTheRoadDownToItsRowAndOffTheMap) {
    struct Case {
        const char* name;
        Vector2Int from;
        std::vector<Vector2Int> blocked;
        Path path;
    };
    // A leaving visitor goes up and right at once. Eight such steps lead from row -5 to row 3, so
    // a start at x 17 ends at x 25. One step right around the blocked tile (19,-3) shifts the end
    // to x 26. From x 21 nine steps reach row 4 at x 30, and one step down and right ends at
    // (31,3).
    const std::vector<Case> cases = {
        {"from the left: diagonal to the last column, then down the road to its row",
         {17, -5},
         {},
         {{17, -5}, {18, -4}, {19, -3}, {20, -2}, {21, -1}, {22, 0}, {23, 1}, {24, 2}, {25, 3}}},
        {"a blocked diagonal step goes right",
         {17, -5},
         {{19, -3}},
         {{17, -5}, {18, -4}, {19, -4}, {20, -3}, {21, -2}, {22, -1}, {23, 0}, {24, 1}, {25, 2}, {26, 3}}},
        {"from the last column: up to the leaving row, then one down to the road's",
         {21, -5},
         {},
         {{21, -5}, {22, -4}, {23, -3}, {24, -2}, {25, -1}, {26, 0}, {27, 1}, {28, 2}, {29, 3}, {30, 4}, {31, 3}}},
    };
    int id = 1;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        VisitorBehaviour* visitor = ArriveAndStand(id);
        ASSERT_NE(visitor, nullptr);
        // The walk in ends at (21,-5), so the visitor is put on the tile the case starts from. The
        // tiles are blocked only afterwards, so they do not disturb the walk in.
        visitor->mapObjectBehaviour()->bottomIndexes(c.from);
        for (const Vector2Int& tile : c.blocked) {
            Block(tile);
        }
        // Leaving without a deal. No frame runs between this and WalkOut, so the start tile is the
        // first entry of the path.
        visitor->Cancel();
        const Path path = WalkOut(id);
        EXPECT_EQ(Show(path), Show(c.path));
        EXPECT_EQ(Visitor(id), nullptr) << "gone off the map";
        // A visitor marks the tiles it holds with its map id. None of the tiles it stood on may
        // still carry that id, or they would stay taken after it has gone.
        for (const Vector2Int& tile : path) {
            EXPECT_FALSE(TerrainManager::GetTile(tile).HasMapId(MapObjectsManager::MAP_ID_VISITORS + id))
                << Show({tile});
        }
        for (const Vector2Int& tile : c.blocked) {
            Free(tile);
        }
        ++id;
    }
}

TEST_F(VisitorWalkTest, LeavingWaitsWhileBothStepsAreBlocked) {
    VisitorBehaviour* visitor = ArriveAndStand(1);
    ASSERT_NE(visitor, nullptr);
    visitor->mapObjectBehaviour()->bottomIndexes({18, 0});
    // From (18,0) the preferred step is up and right to (19,1) and the other choice is right to
    // (19,0). With both taken nothing is left to try.
    Block({19, 1});
    Block({19, 0});
    visitor->Cancel();
    harness->StepSeconds(4);
    EXPECT_EQ(Show({Bottom(visitor)}), Show({{18, 0}}));
    EXPECT_EQ(visitor->currentState(), State::Search);
    // Only the step to the right is opened. The diagonal stays blocked, so the visitor has to end
    // up on (19,0).
    Free({19, 0});
    ASSERT_TRUE(StepUntil([&] { return !(Bottom(visitor) == Vector2Int{18, 0}); }, 2));
    EXPECT_EQ(Show({Bottom(visitor)}), Show({{19, 0}}));
}

TEST_F(VisitorWalkTest, RandomWalksAreAsLongAsTheDrawnDistance) {
    struct Case {
        int min, max;
        int longest;
    };
    // The upper bound is not drawn itself: 2..3 gives walks of at most 2 tiles, 1..2 of 1 and 1..4
    // of 3.
    for (const Case& c : {Case{2, 3, 2}, Case{1, 2, 1}, Case{1, 4, 3}}) {
        SCOPED_TRACE(std::to_string(c.min) + ".." + std::to_string(c.max));
        settings().walk_distance_min = c.min;
        settings().walk_distance_max = c.max;
        settings().greet_probability = 0;
        VisitorBehaviour* visitor = ArriveAndStand(1);
        ASSERT_NE(visitor, nullptr);
        // The middle of the area, with two tiles to either side and four above and below. From
        // here even the longest walk of 3 tiles fits upwards and downwards.
        visitor->mapObjectBehaviour()->bottomIndexes({19, -1});
        int walks = 0;
        int longest = 0;
        Vector2Int start{};
        State before = visitor->currentState();
        for (int frame = 0; frame < 2400; ++frame) {
            harness->Step();
            const State now = visitor->currentState();
            // A walk is measured between two changes of state: the tile in the frame it turns to
            // Walk and the tile in the frame it leaves Walk.
            if (before != State::Walk && now == State::Walk) {
                start = Bottom(visitor);
            }
            if (before == State::Walk && now != State::Walk) {
                const Vector2Int end = Bottom(visitor);
                // A walk is straight, so one of the two differences is 0 and the sum is the number
                // of tiles walked.
                const int length = std::abs(end.x - start.x) + std::abs(end.y - start.y);
                EXPECT_TRUE(end.x == start.x || end.y == start.y) << "a walk keeps its direction";
                EXPECT_LE(length, c.longest);
                longest = std::max(longest, length);
                ++walks;
            }
            before = now;
        }
        // Several walks are needed for the next check to mean something: the longest one has to
        // reach the bound exactly, not just stay below it.
        EXPECT_GT(walks, 5);
        EXPECT_EQ(longest, c.longest);
        visitor->RemoveFromMap();
        harness->Step(2);
    }
}

TEST_F(VisitorWalkTest, NoMoreVisitorsWalkAtOnceThanTheLimit) {
    for (int limit : {1, 2}) {
        SCOPED_TRACE(limit);
        settings().walking_limit = limit;
        settings().greet_probability = 0;
        settings().walk_distance_min = 3;
        settings().walk_distance_max = 4;
        std::vector<VisitorBehaviour*> visitors;
        for (int id = 1; id <= 3; ++id) {
            visitors.push_back(ArriveAndStand(id));
            ASSERT_NE(visitors.back(), nullptr);
        }
        // The limit is checked from both sides. No frame may show more walkers than allowed, and
        // at least one has to show exactly that many, so a limit that held back too many would
        // fail as well. Counting starts once all three are on the map.
        int most = 0;
        for (int frame = 0; frame < 2400; ++frame) {
            harness->Step();
            int walking = 0;
            for (const VisitorBehaviour* visitor : visitors) {
                walking += visitor->currentState() == State::Walk ? 1 : 0;
            }
            ASSERT_LE(walking, limit) << frame;
            most = std::max(most, walking);
        }
        EXPECT_EQ(most, limit);
        for (VisitorBehaviour* visitor : visitors) {
            visitor->RemoveFromMap();
        }
        harness->Step(2);
    }
}

TEST_F(VisitorWalkTest, GreetingsOfAllVisitorsAreSpacedAndPickTheirVariant) {
    VisitorBehaviour::Info::InitInfoParams(engine::JSONNode::Parse(R"({
        "visitor_maria": {"greet": [{"name": "greet", "prob": 70}, {"name": "greet_wave", "prob": 30}]},
        "visitor_kevin": {"greet": [{"name": "greet", "prob": 100}]}})"));
    settings().greet_time_min = 3.f;
    // The list is evaluated from left to right, so the first visitor already stands when the
    // second one arrives.
    std::vector<VisitorBehaviour*> visitors = {ArriveAndStand(1), ArriveAndStand(2)};
    ASSERT_NE(visitors[0], nullptr);
    ASSERT_NE(visitors[1], nullptr);
    std::vector<double> greetings;
    std::vector<int> variants;
    // The greeting time is shared by all visitors, so a change of it means that one of them
    // greeted. It is read after both have arrived, which leaves earlier greetings out of the
    // count.
    double last = VisitorBehaviour::m_GreetTime();
    for (int frame = 0; frame < 1200; ++frame) {
        harness->Step();
        if (VisitorBehaviour::m_GreetTime() != last) {
            last = VisitorBehaviour::m_GreetTime();
            greetings.push_back(last);
            // The greeting's animator went into the greeting's state this frame.
            for (VisitorBehaviour* visitor : visitors) {
                const engine::Animator* animator = visitor->animator.Get();
                const engine::AnimatorStateInfo now = animator->GetCurrentAnimatorStateInfo(0);
                // Normalized time multiplied by the length is the number of seconds spent in the
                // state. At most one and a half frames, 0.075 seconds, picks the animator that has
                // just begun and skips one still in an older greeting.
                if (now.name.starts_with("greet") && now.normalizedTime * now.length <= 1.5 * harness->frameSeconds()) {
                    const int variant = animator->GetInteger(VisitorBehaviour::greetTypeI);
                    variants.push_back(variant);
                    EXPECT_EQ(now.name, variant == 2 ? "greet_wave" : "greet") << variant;
                }
            }
        }
    }
    ASSERT_GT(greetings.size(), 5u);
    for (std::size_t i = 1; i < greetings.size(); ++i) {
        // The shared time spaces the greetings across both visitors, not for each on its own. The
        // small allowance takes up rounding in the subtraction.
        EXPECT_GE(greetings[i] - greetings[i - 1], 3.0 - 1e-6) << i;
    }
    EXPECT_EQ(variants.size(), greetings.size()) << "each greeting is one visitor's";
    for (int variant : variants) {
        EXPECT_TRUE(variant == 1 || variant == 2) << variant;
    }
    EXPECT_EQ(visitors[0]->currentState(), State::Idle) << "a sure greeting leaves no walk";
}

TEST_F(VisitorWalkTest, GreetVariantByItsShareOfTheDraw) {
    struct Case {
        const char* json;
        std::vector<int> drawn;
    };
    // The result counts from 1 in the order of the list, and 0 means that no variant was drawn. A
    // list of one entry gives 0 just like an empty one. With two entries the weights count against
    // their sum, not against 100: 0 and 5 give the second one every time.
    const std::vector<Case> cases = {
        {R"({"visitor_maria": {"greet": []}})", {0}},
        {R"({"visitor_maria": {"greet": [{"name": "greet", "prob": 10}]}})", {0}},
        {R"({"visitor_maria": {"greet": [{"name": "a", "prob": 50}, {"name": "b", "prob": 50}]}})", {1, 2}},
        {R"({"visitor_maria": {"greet": [{"name": "a", "prob": 0}, {"name": "b", "prob": 5}]}})", {2}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.json);
        VisitorBehaviour::Info::InitInfoParams(engine::JSONNode::Parse(c.json));
        const VisitorBehaviour::Info& info = VisitorBehaviour::infoDict().at("visitor_maria");
        std::vector<int> seen;
        // With even shares, 200 draws leave practically no chance that one of the two variants is
        // missed.
        for (int i = 0; i < 200; ++i) {
            const int variant = info.GetGreetAnimationType();
            if (std::find(seen.begin(), seen.end(), variant) == seen.end()) {
                seen.push_back(variant);
            }
        }
        // The order in which the variants first turn up depends on the draws, so they are sorted
        // to match the ascending lists of the cases.
        std::sort(seen.begin(), seen.end());
        EXPECT_EQ(seen, c.drawn);
    }
}

TEST_F(VisitorWalkTest, ADealWaitsUntilTheVisitorHasStoodStillForThreeTenths) {
    for (const bool walking : {false, true}) {
        SCOPED_TRACE(walking ? "taken while it walks" : "taken while it idles");
        // Without greetings the visitor starts a walk that the deal can interrupt; with sure ones
        // it stays idle.
        settings().greet_probability = walking ? 0 : 100;
        VisitorBehaviour* visitor = ArriveAndStand(walking ? 2 : 1);
        ASSERT_NE(visitor, nullptr);
        visitor->mapObjectBehaviour()->bottomIndexes({19, -1});
        if (walking) {
            ASSERT_TRUE(StepUntil([&] { return visitor->currentState() == State::Walk; }));
        }
        // The offer is closed at once, while the deal itself starts only after the visitor has
        // stood still long enough.
        visitor->Deal(false);
        EXPECT_FALSE(visitor->canDeal());
        ASSERT_TRUE(StepUntil([&] { return visitor->currentState() == State::Idle; }, 5))
            << "a walk ends with its current step";
        // For the idling visitor the wait above returns without a frame, so this is the time of
        // the Deal call. For the walking one it is the first frame in which it stands again.
        const double stood = engine::Time::time();
        ASSERT_TRUE(StepUntil([&] { return visitor->isDealing(); }, 5));
        const double waited = engine::Time::time() - stood;
        EXPECT_GT(waited, 0.3);
        // The start is seen only at frame borders, which allows two frames more: with frames of
        // 0.05 seconds the wait lies above 0.3 and at most at 0.4.
        EXPECT_LE(waited, 0.3 + 2 * harness->frameSeconds());
        ASSERT_TRUE(StepUntil([&] { return visitor->currentState() == State::Search ||
                                           visitor->currentState() == State::Disappear; }, 5))
            << "then it leaves";
        visitor->RemoveFromMap();
        harness->Step(2);
    }
}

TEST_F(VisitorWalkTest, AfterALongPauseLeavingVisitorsAreGoneAndTheOthersStay) {
    // One second on either side of the limit of 60 seconds: after 59 the leaving visitor is still
    // there, after 61 it is gone.
    for (const double paused : {59.0, 61.0}) {
        SCOPED_TRACE(paused);
        VisitorBehaviour* staying = ArriveAndStand(1);
        VisitorBehaviour* leaving = ArriveAndStand(2);
        ASSERT_NE(staying, nullptr);
        ASSERT_NE(leaving, nullptr);
        leaving->Cancel();
        // The pause has to fall into the way out, so the test waits until the visitor is really in
        // its leaving state.
        ASSERT_TRUE(StepUntil([&] { return leaving->currentState() == State::Disappear; }, 5));
        harness->Pause();
        harness->AdvanceRealtime(paused);
        harness->Resume();
        harness->Step(2);
        EXPECT_NE(Visitor(1), nullptr);
        EXPECT_EQ(Visitor(2) == nullptr, paused > 60.0);
        for (int id : {1, 2}) {
            // After the longer pause the second visitor no longer exists, hence the check. Both
            // server ids are used again in the next round, so whoever is left has to go.
            if (VisitorBehaviour* visitor = Visitor(id)) {
                visitor->RemoveFromMap();
            }
        }
        harness->Step(2);
    }
}

TEST_F(VisitorWalkTest, NoRandomWalkStartsWhileATutorialRuns) {
    // Without greetings an idle visitor would soon start a walk, so a full minute without one is
    // due to the tutorial. The walk after its end confirms that nothing else held the visitor
    // back.
    settings().greet_probability = 0;
    VisitorBehaviour* visitor = ArriveAndStand(1);
    ASSERT_NE(visitor, nullptr);
    EXPECT_TRUE(testsupport::StubTutorial::Run());
    bool walked = false;
    for (int frame = 0; frame < 1200 && !walked; ++frame) {
        harness->Step();
        walked = visitor->currentState() == State::Walk;
    }
    EXPECT_FALSE(walked);
    testsupport::StubTutorial::EndRunning();
    EXPECT_TRUE(StepUntil([&] { return visitor->currentState() == State::Walk; }, 10)) << "and walks once it ended";
}

TEST_F(VisitorWalkTest, AVisitorShownAtOnceTakesAFreeTileOrElseWalksIn) {
    struct Case {
        const char* name;
        // Tiles of the area left free; all others are taken.
        std::vector<Vector2Int> free;
        bool walksIn;
    };
    const std::vector<Case> cases = {
        {"a lone free tile among taken ones", {{18, 1}}, false},
        {"the whole area taken", {}, true},
    };
    int id = 1;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The area has 5 by 9 tiles, 45 in all. The first case takes 44 and leaves (18,1), the
        // second takes all of them. The list remembers which ones to free again.
        std::vector<Vector2Int> taken;
        for (int x = 17; x <= 21; ++x) {
            for (int y = -5; y <= 3; ++y) {
                if (std::find(c.free.begin(), c.free.end(), Vector2Int{x, y}) == c.free.end()) {
                    taken.push_back({x, y});
                    Block({x, y});
                }
            }
        }
        VisitorBehaviour* visitor = Arrive(id, true);
        ASSERT_NE(visitor, nullptr);
        harness->Step(2);
        if (c.walksIn) {
            // With no tile to be shown on, the visitor falls back to walking in, so after two
            // frames it neither stands nor takes a deal.
            EXPECT_NE(visitor->currentState(), State::Idle);
            EXPECT_FALSE(visitor->canDeal());
        } else {
            EXPECT_EQ(visitor->currentState(), State::Idle);
            EXPECT_EQ(Show({Bottom(visitor)}), Show({c.free.front()}));
            EXPECT_TRUE(visitor->canDeal());
        }
        for (const Vector2Int& tile : taken) {
            Free(tile);
        }
        visitor->RemoveFromMap();
        harness->Step(2);
        ++id;
    }
}

TEST_F(VisitorWalkTest, TheTutorialVisitorStartsOnItsTileWithItsMarkAndStartsItsTutorial) {
    // Has to be set before the visitor arrives, as it makes this arrival the tutorial's.
    MainManager::myUserInfo->visitor_tutorial = false;
    VisitorBehaviour* visitor = Arrive(1);
    ASSERT_NE(visitor, nullptr);
    harness->Step();
    // No walk in: it stands on the tile above its entry at once, walking on the spot.
    const Vector2Int place{settings().appear_x_tutorial, settings().appear_y + 1};
    EXPECT_EQ(Show({Bottom(visitor)}), Show({place}));
    EXPECT_EQ(visitor->mapObjectBehaviour()->parentPosition(), TerrainManager::GetTile(place).position);
    EXPECT_TRUE(visitor->readyMark->activeSelf()) << "shown though the player has none of the goods";
    // In Appear, its arrival makes it dealable and starts the visitor tutorial.
    ASSERT_TRUE(StepUntil([&] { return visitor->currentState() == State::Idle; }, 1));
    EXPECT_TRUE(visitor->canDeal());
    EXPECT_TRUE(visitor->productBubble->activeSelf());
    EXPECT_TRUE(visitor->readyMark->activeSelf());
    const auto handedIn = [] {
        // The tutorial may be running already or still wait in the queue, so both places are
        // counted. The sum has to be exactly one.
        std::size_t count = TutorialManager::TutorialCoroutine().name() == "TutorialManager::VisitorTutorial" ? 1 : 0;
        for (const TutorialRoutine& queued : TutorialManager::QueuedTutorials()) {
            count += queued.name() == "TutorialManager::VisitorTutorial" ? 1 : 0;
        }
        return count;
    };
    EXPECT_EQ(handedIn(), 1u);
    // More frames in the standing state must not hand the tutorial in a second time.
    harness->Step(5);
    EXPECT_EQ(handedIn(), 1u) << "handed in once";
}

TEST_F(VisitorWalkTest, ARandomStepNeedsTheSixCellsBeyondItClear) {
    // The visitor stands at (19,-5) with left and right taken, so its only
    // step is up to (19,-4); the cells checked lie around (19,-3), without
    // its far row y = -2.
    const Vector2Int stand{19, -5};
    struct Case {
        Vector2Int someone;
        bool walks;
    };
    // The cells that count are x 18..20 on rows -4 and -3. Five of them are tried here; the sixth
    // is the step's own target (19,-4). A taken tile on row -2 does not keep the walk from
    // starting.
    const std::vector<Case> cases = {
        {{18, -4}, false}, {{20, -4}, false}, {{18, -3}, false}, {{19, -3}, false}, {{20, -3}, false},
        {{18, -2}, true},  {{19, -2}, true},  {{20, -2}, true},
    };
    settings().greet_probability = 0;
    int id = 1;
    for (const Case& c : cases) {
        SCOPED_TRACE(Show({c.someone}));
        std::vector<Vector2Int> taken;
        for (int x = 17; x <= 21; ++x) {
            for (int y = -5; y <= 3; ++y) {
                // With each tile but one taken, a visitor shown at once can only appear on the
                // wanted one. The tiles are freed again once it stands there.
                if (!(Vector2Int{x, y} == stand)) {
                    taken.push_back({x, y});
                    Block({x, y});
                }
            }
        }
        VisitorBehaviour* visitor = Arrive(id, true);
        ASSERT_NE(visitor, nullptr);
        harness->Step(2);
        ASSERT_EQ(Show({Bottom(visitor)}), Show({stand}));
        for (const Vector2Int& tile : taken) {
            Free(tile);
        }
        // Left and right are closed and row -6 below is outside the area, so up is the one
        // direction left. Whether it is taken depends on the third tile alone.
        for (const Vector2Int& tile : {Vector2Int{18, -5}, Vector2Int{20, -5}, c.someone}) {
            Block(tile);
        }
        // Three seconds are well over the idle time of one second, so a visitor that is free to
        // walk has started by then.
        const bool walked = StepUntil([&] { return visitor->currentState() == State::Walk; }, 3);
        EXPECT_EQ(walked, c.walks);
        if (walked) {
            EXPECT_EQ(Show({*visitor->targetTile()}), Show({stand + Vector2Int{0, 1}}));
        }
        for (const Vector2Int& tile : {Vector2Int{18, -5}, Vector2Int{20, -5}, c.someone}) {
            Free(tile);
        }
        visitor->RemoveFromMap();
        harness->Step(2);
        ++id;
    }
}

TEST_F(VisitorWalkTest, StepsRightOrDownShowTheVisitorMirroredWithItsIconAndMarkTurned) {
    // Every step of a walk in, random walks, and the walk out, with the
    // facing it showed when it chose the step.
    settings().greet_probability = 0;
    settings().walk_distance_min = 3;
    settings().walk_distance_max = 5;
    VisitorBehaviour* visitor = Arrive(1);
    ASSERT_NE(visitor, nullptr);
    std::set<std::pair<int, int>> steps;
    std::optional<Vector2Int> lastTarget;
    const auto watch = [&] {
        const std::optional<Vector2Int> target = visitor->targetTile();
        // Each new target is looked at once, in the first frame it is seen. The visitor is then
        // still on the tile it leaves, so the target less that tile is the step it chose.
        if (!target || (lastTarget && *lastTarget == *target)) {
            return;
        }
        lastTarget = target;
        const Vector2Int step = *target - Bottom(visitor);
        steps.insert({step.x, step.y});
        // Mirrored are the steps with a part to the right and the one straight down; left and
        // straight up show the picture as it is.
        const bool mirrored = (step == Vector2Int{1, 0}) || (step == Vector2Int{0, -1}) ||
                              (step == Vector2Int{1, -1}) || (step == Vector2Int{1, 1});
        SCOPED_TRACE(Show({step}));
        EXPECT_EQ(visitor->mapObjectBehaviour()->isRotated(), mirrored);
        const float icon = engine::Transform::Of(visitor->productIcon->gameObject())->localScale().x;
        // The visitor's mirroring would flip the icon too, so the icon gets a negative scale of
        // its own, and the two cancel out.
        EXPECT_EQ(icon < 0.f, mirrored) << "the icon turned back to read the right way";
        EXPECT_NEAR(engine::Transform::Of(*visitor->readyMark)->localPosition().x, mirrored ? -0.0333333f : 0.0333333f,
                    1e-6f);
    };
    // Random walks go on until a step down and a sideways step have been seen and the visitor
    // stands again. The diagonal steps come with the way out, so the full list is checked only
    // after that.
    ASSERT_TRUE(StepUntil([&] {
        watch();
        return steps.count({0, -1}) != 0 && steps.count({1, 0}) + steps.count({-1, 0}) != 0 &&
               visitor->currentState() == State::Idle;
    }, 120));
    visitor->Deal(false);
    StepUntil([&] {
        // The lookup has to come before watch(), which uses the kept pointer and must not run once
        // the visitor is off the map.
        if (Visitor(1) == nullptr) {
            return true;
        }
        watch();
        return false;
    });
    for (const std::pair<int, int>& step :
         {std::pair{-1, 0}, std::pair{0, 1}, std::pair{0, -1}, std::pair{1, 1}, std::pair{1, 0}}) {
        EXPECT_EQ(steps.count(step), 1u) << step.first << "," << step.second << " taken on the way";
    }
}

TEST_F(VisitorWalkTest, AVisitorWithAFigureGoesThroughTheSkeletalSetUpAndPlaysItsClipsByState) {
    struct Case {
        const char* name_id;
        bool baked;
    };
    // Maria with her live skeleton, Kevin with a baked animation.
    const std::vector<Case> cases = {{"visitor_maria", false}, {"visitor_kevin", true}};
    for (const Case& c : cases) {
        const std::string name = c.name_id;
        // The lengths of the clips are used further down: the deal of 0.75 seconds sets how long
        // the dealing state lasts. Of the two skins, head_big is the one the visitor has to
        // choose.
        Write("SpineImages/visitors/" + name + "/" + name + "_SkeletonData.asset",
              R"({"animations": {"idle": {"duration": 2}, "walk": {"duration": 0.5}, "greet": {"duration": 1},
                  "deal": {"duration": 0.75}}, "skins": [{"name": "default"}, {"name": "head_big"}]})");
        // The outline the hidden picture keeps for taps.
        std::filesystem::create_directories(folder.Path() / "MapObjectMaskImages/visitor");
        // A white picture 4 wide and 8 high with four bytes to a pixel, 128 bytes in all. Its
        // height of 8 is how the test recognizes it later as the sprite of the hidden picture.
        ASSERT_TRUE(engine::Screenshot::WritePng(folder.Path() / ("MapObjectMaskImages/visitor/" + name + ".png"), 4,
                                                 8, std::vector<std::uint8_t>(4 * 8 * 4, 255)));
        // Only this prefab makes the difference between the two visitors; the skeleton data and
        // the mask are written for both.
        if (c.baked) {
            Write("SpineImages/visitors/" + name + "/Baked/" + name + ".prefab",
                  R"({"name": "Baked", "components": ["Animator"],
                      "children": [{"name": "Look", "components": ["SpriteRenderer"]}]})");
        }
    }
    int id = 1;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name_id);
        VisitorBehaviour* visitor = Arrive(id, false, c.name_id);
        ASSERT_NE(visitor, nullptr);
        BaseMapObjectBehaviour* base = visitor->mapObjectBehaviour()->baseMapObjectBehaviour.Get();
        engine::SkeletonAnimation* figure = visitor->skeleton.Get();
        ASSERT_NE(figure, nullptr);
        ASSERT_TRUE(StepUntil([&] { return visitor->currentState() == State::AppearWorld; }, 1));
        harness->Step(3);
        EXPECT_EQ(figure->skinName(), "head_big");
        ASSERT_NE(figure->skeletonDataAsset(), nullptr);
        // The skeleton's animator is the object's.
        engine::Animator* figureAnimator = figure->gameObject().GetComponent<engine::Animator>();
        ASSERT_NE(figureAnimator, nullptr);
        EXPECT_EQ(base->animator.Get(), figureAnimator);
        EXPECT_EQ(visitor->animator.Get(), figureAnimator);
        // The picture is hidden and holds the mask image.
        EXPECT_FALSE(base->spriteRenderer->enabled());
        ASSERT_NE(base->spriteRenderer->sprite(), nullptr);
        EXPECT_EQ(base->spriteRenderer->sprite()->rect.height, 8.f);
        // The baked animation stands for the live skeleton; the skeleton's
        // renderer draws on the object's layer.
        EXPECT_EQ(base->bakedSpineAnimation.Get() != nullptr, c.baked);
        EXPECT_EQ(figure->gameObject().activeSelf(), !c.baked);
        const engine::MeshRenderer* mesh = figure->gameObject().GetComponent<engine::MeshRenderer>();
        ASSERT_NE(mesh, nullptr);
        EXPECT_EQ(mesh->sortingLayerName(), base->spriteRenderer->sortingLayerName());
        EXPECT_EQ(mesh->sortingOrder(), base->spriteRenderer->sortingOrder());

        // What plays: the skeleton's animator, or the baked animation's in its place.
        engine::Animator* playing = c.baked ? base->bakedSpineAnimationAnimator.Get() : figureAnimator;
        ASSERT_NE(playing, nullptr);
        if (!c.baked) {
            EXPECT_EQ(figure->GetCurrent(0)->animation, "walk");
        }
        ASSERT_TRUE(StepUntil([&] { return visitor->currentState() == State::Idle && visitor->canDeal(); }));
        EXPECT_EQ(playing->GetCurrentAnimatorStateInfo(0).name, "idle");

        // A greeting plays once and the figure goes back to idle; one out of
        // view (its baked animation culled) does not start.
        settings().greet_time_min = 0.f;
        settings().idle_time_min = settings().idle_time_max = 0.2f;
        if (c.baked) {
            auto* culling = base->bakedSpineAnimation->GetComponent<SkeletonCullingBehaviour>();
            ASSERT_NE(culling, nullptr);
            culling->SetCullingState(SkeletonCullingBehaviour::CullState::Invisible);
            // Twenty frames are one second, several idle times of 0.2 seconds, so a greeting would
            // have been due more than once.
            harness->Step(20);
            EXPECT_EQ(playing->GetCurrentAnimatorStateInfo(0).name, "idle") << "no greeting out of view";
            // The trigger must not be left set either, or a greeting could still follow from it
            // later.
            EXPECT_FALSE(playing->IsTriggerSet(VisitorBehaviour::greetT));
            culling->SetCullingState(SkeletonCullingBehaviour::CullState::Visible);
        }
        ASSERT_TRUE(StepUntil([&] { return playing->GetCurrentAnimatorStateInfo(0).name == "greet"; }, 3));
        if (!c.baked) {
            EXPECT_EQ(figure->GetCurrent(0)->animation, "greet");
        }
        // Holds off the next greeting, so the return to idle can be seen. The clip runs for one
        // second and the wait allows two.
        settings().greet_time_min = 1000.f;
        ASSERT_TRUE(StepUntil([&] { return playing->GetCurrentAnimatorStateInfo(0).name == "idle"; }, 2));
        if (!c.baked) {
            EXPECT_EQ(figure->GetCurrent(0)->animation, "idle");
        }

        // The deal plays its clip, and the visitor leaves once it has run.
        visitor->Deal(false);
        ASSERT_TRUE(StepUntil([&] { return visitor->isDealing(); }, 2));
        // The dealing state is seen first; the animator gets one more frame to go into the clip.
        harness->Step();
        EXPECT_EQ(playing->GetCurrentAnimatorStateInfo(0).name, "deal");
        if (!c.baked) {
            EXPECT_EQ(figure->GetCurrent(0)->animation, "deal");
        }
        const double dealt = engine::Time::time();
        ASSERT_TRUE(StepUntil([&] { return !visitor->isDealing(); }, 3));
        // The dealing state ends with the clip, within three frames or 0.15 seconds either way.
        EXPECT_NEAR(engine::Time::time() - dealt, 0.75, 3 * harness->frameSeconds());
        visitor->RemoveFromMap();
        harness->Step(2);
        // The settings are shared by both cases. The long greeting time would otherwise keep the
        // next visitor from greeting at all.
        settings().greet_time_min = 0.f;
        settings().idle_time_min = settings().idle_time_max = 1.f;
        ++id;
    }
}

}  // namespace
