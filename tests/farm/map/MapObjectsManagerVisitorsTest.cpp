// The visitors' queue on the farm map, on the test clock: visitors made from
// their template, placed one by one at the entry tile when due and free,
// spaced by the queue's waits.

#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "engine/assets/Resources.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/RoutineScheduler.h"
#include "engine/data/JSONNode.h"
#include "engine/scene/Transform.h"
#include "src/core/ClientReset.h"
#include "src/core/ColdStartSteps.h"
#include "src/core/MainManager.h"
#include "src/core/Settings.h"
#include "src/core/TimeManager.h"
#include "src/core/UserInfo.h"
#include "src/farm/map/GrassBehaviour.h"
#include "src/farm/map/MapObjectBehaviour.h"
#include "src/farm/map/MapObjectsManager.h"
#include "src/farm/map/TerrainManager.h"
#include "src/farm/objects/BaseMapObjectBehaviour.h"
#include "src/features/orders/VisitorBehaviour.h"
#include "src/features/quests/LevelUpUIBehaviour.h"
#include "src/net/ProfileManager.h"
#include "src/net/api/WWWManager.h"
#include "src/ui/BaseUIBehaviour.h"
#include "src/ui/UIManager.h"
#include "tests/support/FrameHarness.h"
#include "tests/support/PlacedMapObject.h"
#include "tests/support/TempFolder.h"

namespace {

using engine::Vector2Int;
using Data = VisitorBehaviour::Data;

// Server time in seconds at the start of each test. Offers and map times are written as offsets
// from it, so kNow - 100 is a visitor who came 100 s ago and kNow + 15 one who is not due yet.
constexpr double kNow = 1'700'000'000.0;
constexpr int kStartLevel = 5;
constexpr int kAppearDelay = 10;
// The entry tile follows from the settings made in SetUp: x is area_x_max (21) and y is appear_y
// (-6). The tutorial's entry shares the row but takes its x from appear_x_tutorial (19). Change
// the settings and these together.
const Vector2Int kEntry{21, -6};
const Vector2Int kTutorialEntry{19, -6};

// MapObjectBehaviour and VisitorBehaviour sit on the same child, which is what lets BehaviourOf
// reach the second from the first. The BaseMapObjectBehaviour is on the root, the object that gets
// parented under static_objects.
const char* kVisitorTemplate = R"({"name": "visitor", "tag": "Visitor", "components": ["BaseMapObjectBehaviour"],
  "children": [
    {"name": "MapObject", "components": ["MapObjectBehaviour", "VisitorBehaviour"]},
    {"name": "Sprite", "components": ["SpriteRenderer"]},
    {"name": "Shadow", "components": ["SpriteRenderer"]},
    {"name": "SelectionFrame", "children": [{"name": "Selection", "components": ["SpriteRenderer"]}]},
    {"name": "TapAreaFrame", "children": [{"name": "TapArea", "components": ["BoxCollider2D"]}]}]})";

// Builds a farm with a visitors' queue that is free to run: the start level is reached, the
// tutorial is done, both windows are closed and the entry tile is empty. Each test then takes away
// or changes one of these conditions and steps the harness to see whether the queue places, holds
// or drops a visitor.
class MapObjectsManagerVisitorsTest : public ::testing::Test {
protected:
    void SetUp() override {
        ClientReset::ResetAll();
        harness = std::make_unique<testsupport::FrameHarness>();
        // The sink writes into this fixture's logs, so it is valid only while the fixture lives;
        // TearDown replaces it.
        engine::Log::SetSink([this](engine::LogLevel, std::string_view line) { logs.emplace_back(line); });
        Write("Prefabs/visitor.prefab", kVisitorTemplate);
        engine::Resources::SetRoot(folder.Path());

        MainManager::settings = std::make_shared<MainManager::Settings>();
        VisitorBehaviour::Settings& v = MainManager::settings->visitors;
        v.start_level = kStartLevel;
        v.appear_delay = kAppearDelay;
        v.appear_y = -6;
        v.disappear_y = 4;
        v.area_x_min = 17;
        // With columns 17 to 21 and rows between appear_y and disappear_y, the area test below
        // expects both edge columns inside and both edge rows outside.
        v.area_x_max = 21;
        v.appear_x_tutorial = 19;
        v.world_position_x = 100.f;
        v.world_position_y = 50.f;
        // Kept at 2 so that a third walker is enough to reach the limit.
        v.walking_limit = 2;
        MainManager::myUserInfo = std::make_shared<MainManager::UserInfo>();
        // With the tutorial seen, visitor 1 is an ordinary visitor using kEntry. Tests of the
        // tutorial set this back to false before they queue anyone.
        MainManager::myUserInfo->visitor_tutorial = true;
        ProfileManager::SetLevel(kStartLevel);
        // The sync takes milliseconds, hence the factor of 1000. std::to_string writes a double in
        // fixed notation, so the JSON holds the plain number 1700000000000.000000 and not an
        // exponent.
        TimeManager::SyncServerTime(engine::JSONNode::Parse("{\"start_ms\": " + std::to_string(kNow * 1000.0) + "}"));

        // One zone over the server square: the visitors' road lies outside it.
        GrassBehaviour::GrassCoords zone;
        zone.pos = {0, 0};
        zone.size = {32, 32};
        GrassBehaviour::GrassCoords::grassCoords = {zone};
        TerrainManager::Initialize();
        manager = MakeMapObjectsManager();
        // Offers dated before this moment count as having come while the player was away. Tests
        // that need a visitor who is already due but came after the map was made move this time
        // back.
        manager->createMapTime = kNow;

        auto* ui = engine::GameObject::Create("UI")->AddComponent<UIManager>();
        engine::GameObject* levelUpObject = engine::GameObject::Create("default_level_up");
        levelUpWindow = levelUpObject->AddComponent<BaseUIBehaviour>();
        levelUp = levelUpObject->AddComponent<LevelUpUIBehaviour>();
        // An inactive window object is a closed window to the queue. Tests open and close windows
        // just by switching these objects on and off.
        levelUpObject->SetActive(false);
        ui->levelUpUI = levelUp;
        engine::GameObject* visitorObject = engine::GameObject::Create("default_visitor");
        visitorWindow = visitorObject->AddComponent<BaseUIBehaviour>();
        visitorObject->SetActive(false);
        ui->visitorUI = visitorWindow;
    }
    // The harness goes first, while the state it runs on still exists, and the log sink last, so
    // that lines logged during the reset still land in a living vector.
    void TearDown() override {
        harness.reset();
        ClientReset::ResetAll();
        engine::Log::SetSink({});
    }

    void Write(const std::string& inner, const std::string& text) {
        const auto path = folder.Path() / inner;
        std::filesystem::create_directories(path.parent_path());
        // The stream is a temporary, so the file is flushed and closed at the end of this
        // statement, before a resource load can read it.
        std::ofstream(path) << text;
    }

    // Gives the offer just what the queue needs: a number and a time. The name is the same for
    // every number, so a test that checks names by number has to go through the parser instead.
    static Data Offer(int server_id, double ts) {
        Data offer;
        offer.server_id = server_id;
        offer.name_id = "visitor_maria";
        offer.ts = ts;
        return offer;
    }

    MapObjectBehaviour* VisitorOnMap(int server_id) const {
        // A visitor's map id is the base plus its server number: visitor 1 is 211 and visitor 9 is
        // 219. The result is null while the visitor is still queued or has left, and the tests use
        // that as their sign of absence.
        return manager->GetMapObjectBehaviour(MapObjectsManager::MAP_ID_VISITORS + static_cast<std::uint64_t>(server_id));
    }
    VisitorBehaviour* BehaviourOf(int server_id) const {
        MapObjectBehaviour* visitor = VisitorOnMap(server_id);
        return visitor != nullptr ? visitor->gameObject().GetComponent<VisitorBehaviour>() : nullptr;
    }
    // Stands in for the visitor's walk off the entry tile.
    void WalkOn(int server_id) {
        // A fatal assertion in a helper leaves only the helper: the test is marked failed but
        // carries on after the call.
        ASSERT_NE(VisitorOnMap(server_id), nullptr) << server_id;
        // Each number gets its own tile, so visitors moved here do not collide: 1 goes to {18,
        // -4}, 5 to {18, -3} and 9 to {18, -2}. The column is at most 20 for these numbers, so the
        // entry at column 21 becomes free for the next in the queue.
        VisitorOnMap(server_id)->bottomIndexes(Vector2Int{17 + server_id % 4, -4 + server_id / 4});
    }
    // Searches all lines since SetUp, not only those of the latest step.
    bool LogHas(std::string_view text) const {
        for (const std::string& line : logs) {
            if (line.find(text) != std::string::npos) {
                return true;
            }
        }
        return false;
    }

    // Declared first, so it is destroyed after the other members and the prefab files outlast
    // them.
    testsupport::TempFolder folder{"visitors"};
    std::unique_ptr<testsupport::FrameHarness> harness;
    std::vector<std::string> logs;
    MapObjectsManager* manager = nullptr;
    BaseUIBehaviour* levelUpWindow = nullptr;
    LevelUpUIBehaviour* levelUp = nullptr;
    BaseUIBehaviour* visitorWindow = nullptr;
};

TEST_F(MapObjectsManagerVisitorsTest, OffersAreReadPerKeyAndKeysThatNameNoVisitorAreSkipped) {
    // Two of the six keys are usable. An empty record such as n4 still makes an offer, with a time
    // of 0 and a name derived from its number, while n5 is refused although its digit is readable.
    const auto offers = Data::ParseArray(engine::JSONNode::Parse(R"({
        "n1": {"ts": 1699999000, "offer_exp": 12, "sname": "agro_wheat", "amount": 3, "offer_cost": 40},
        "n4": {},
        "n5": {"ts": 1}, "n": {"ts": 1}, "n0": {"ts": 1}, "nx": {"ts": 1}})"));
    ASSERT_EQ(offers.size(), 2u);
    EXPECT_EQ(offers[0].server_id, 1);
    EXPECT_EQ(offers[0].name_id, "visitor_maria");
    EXPECT_DOUBLE_EQ(offers[0].ts, 1699999000.0);
    EXPECT_EQ(offers[0].xp, 12);
    EXPECT_EQ(offers[0].product.name_id, "agro_wheat");
    EXPECT_EQ(offers[0].product.amount(), 3);
    EXPECT_EQ(offers[0].cost.name_id, "coins");
    EXPECT_EQ(offers[0].cost.amount(), 40);
    EXPECT_EQ(offers[1].name_id, "visitor_abby");
    EXPECT_DOUBLE_EQ(offers[1].ts, 0.0);
    // The quotes are part of the searched text; without them "n" would match almost any line and
    // prove nothing.
    for (const char* key : {"\"n5\"", "\"n\"", "\"n0\"", "\"nx\""}) {
        EXPECT_TRUE(LogHas(key)) << key;
    }

    // The server id is the single digit at the key's second character.
    struct Case {
        const char* key;
        int server_id;
    };
    // Characters after the digit are ignored, so n12 is visitor 1 and not 12, and n40 is visitor
    // 4.
    for (const Case& c : {Case{"n12", 1}, Case{"n3x", 3}, Case{"n2", 2}, Case{"n40", 4}}) {
        const auto one = Data::ParseArray(engine::JSONNode::Parse(std::string("{\"") + c.key + "\": {}}"));
        ASSERT_EQ(one.size(), 1u) << c.key;
        EXPECT_EQ(one[0].server_id, c.server_id) << c.key;
    }

    // Visitor 1 is the tutorial's until the player has seen it.
    MainManager::myUserInfo->visitor_tutorial = false;
    // The answer depends on the player's flag at the time of the call: these offers were parsed
    // while the flag was true, and the same object changes its answer when the flag does.
    EXPECT_TRUE(offers[0].isTutorial());
    EXPECT_FALSE(offers[1].isTutorial());
    MainManager::myUserInfo->visitor_tutorial = true;
    EXPECT_FALSE(offers[0].isTutorial());
}

TEST_F(MapObjectsManagerVisitorsTest, NumbersOutsideTheVisitorsIdsAreNotQueued) {
    ProfileManager::SetLevel(1);  // nothing is placed: the queue stays as built
    // With the base at 210, number 41 would give map id 251 and run into the next range of ids.
    // Number 40 gives 250 and is the last one accepted; zero and negative numbers are refused as
    // well.
    manager->AddVisiter(Offer(41, kNow));  // 251 is the first island
    manager->AddVisiter(Offer(0, kNow));
    manager->AddVisiter(Offer(-3, kNow));
    EXPECT_TRUE(manager->m_VisitorsQueIds.empty());
    EXPECT_TRUE(LogHas("visitor 41 leaves"));
    manager->AddVisiter(Offer(40, kNow));
    EXPECT_EQ(manager->m_VisitorsQueIds, std::vector<int>{40});
}

TEST_F(MapObjectsManagerVisitorsTest, DueVisitorComesAtOnceALaterOneAfterItsTimeAndTheWait) {
    // Relative to kNow, visitor 1 is 100 s overdue and visitor 2 is due in 15 s. The first
    // placement happens inside this call, so the checks below need no frame step.
    MapObjectsManager::UpdateVisitors(engine::JSONNode::Parse(R"({"profile": {"neighbors": {
        "n1": {"ts": 1699999900}, "n2": {"ts": 1700000015}}}})"));
    // Visitor 1 came while the player was away: on the map at once, shown
    // without its walk in, its root on the road off the map.
    MapObjectBehaviour* first = VisitorOnMap(1);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->bottomIndexes(), kEntry);
    EXPECT_TRUE(TerrainManager::GetTile(kEntry).HasMapId(211));
    EXPECT_EQ(first->baseMapObjectBehaviour->name_id(), "visitor_maria");
    EXPECT_EQ(first->baseMapObjectBehaviour->gameObject().parent(), manager->static_objects.Get());
    EXPECT_TRUE(BehaviourOf(1)->isShowImmediately);
    ASSERT_NE(BehaviourOf(1)->data(), nullptr);
    EXPECT_EQ(BehaviourOf(1)->data()->server_id, 1);
    // The root stands at world_position_x and world_position_y from the settings, although the map
    // object already occupies the entry tile.
    const engine::Vector3 root = first->parentPosition();
    EXPECT_FLOAT_EQ(root.x, 100.f);
    EXPECT_FLOAT_EQ(root.y, 50.f);
    EXPECT_EQ(manager->visitorsOnMapIds, std::vector<int>{1});
    EXPECT_EQ(manager->m_VisitorsQueIds, std::vector<int>{2});
    // Clears the entry, so that from here on time alone keeps visitor 2 back.
    WalkOn(1);

    // Visitor 2 is due 15 s from now; the queue looks again every
    // appear_delay (10 s) once a pass found nobody due after the map was made.
    harness->StepSeconds(19);
    EXPECT_EQ(VisitorOnMap(2), nullptr);
    harness->StepSeconds(2);
    ASSERT_NE(VisitorOnMap(2), nullptr);
    EXPECT_FALSE(BehaviourOf(2)->isShowImmediately) << "it came after the map was made: it walks in";
    EXPECT_TRUE(manager->m_VisitorsQueIds.empty());
    // The queue's last visitor came after the map was made: the routine
    // waits appear_delay, then finds the queue empty and ends.
    harness->StepSeconds(kAppearDelay - 3);
    EXPECT_TRUE(engine::RoutineScheduler::IsRunning(manager->addVisitersCoroutine));
    harness->StepSeconds(4);
    EXPECT_FALSE(engine::RoutineScheduler::IsRunning(manager->addVisitersCoroutine));
}

TEST_F(MapObjectsManagerVisitorsTest, VisitorsWhoCameWhileAwayFollowAtOnceFourTimesThenWait) {
    // Visitor 9 stands on the map; a newer record of it waits at the head of
    // the queue for it to leave, so each visitor placed is the queue's last.
    manager->AddVisiter(Offer(9, kNow - 100));
    WalkOn(9);
    // The number is already on the map, so this record cannot be placed and keeps the queue from
    // running empty, which would end the routine and its count of quick placements.
    manager->AddVisiter(Offer(9, kNow - 50));
    harness->Step(3);
    for (int id = 1; id <= 5; ++id) {
        SCOPED_TRACE(id);
        manager->AddVisiter(Offer(id, kNow - 100));
        // Long enough for about three polls of 0.03 s, yet far shorter than appear_delay, so a
        // visitor seen after it cannot have waited the full delay.
        harness->StepSeconds(0.1);
        ASSERT_NE(VisitorOnMap(id), nullptr) << "the queue polls every 0.03 s between passes";
        WalkOn(id);
    }
    // The fifth one used up the allowance: the queue now waits appear_delay.
    manager->AddVisiter(Offer(6, kNow - 100));
    // 9 s is short of the 10 s wait, and the 2 s step after it carries the clock past it.
    harness->StepSeconds(kAppearDelay - 1);
    EXPECT_EQ(VisitorOnMap(6), nullptr);
    harness->StepSeconds(2);
    ASSERT_NE(VisitorOnMap(6), nullptr);
    WalkOn(6);
    // The allowance is back.
    manager->AddVisiter(Offer(7, kNow - 100));
    harness->StepSeconds(0.1);
    EXPECT_NE(VisitorOnMap(7), nullptr);
}

TEST_F(MapObjectsManagerVisitorsTest, WhoIsShownWithoutTheWalkIn) {
    // Holds the unpauseTime that the cases set; the fixture itself makes no such component.
    auto* clock = engine::GameObject::Create("Time")->AddComponent<TimeManager>();
    struct Case {
        const char* name;
        double ts;
        double unpauseTime;
        double tutorialCompletePlaceTime;
        bool immediately;
    };
    // The map was made at kNow - 100.
    const Case cases[] = {
        {"came before the map was made", kNow - 200, 0, 0, true},
        {"came while the game was paused", kNow - 50, kNow - 10, 0, true},
        {"came while paused, but before the tutorial visitor's turn ended", kNow - 50, kNow - 10, kNow - 40, false},
        {"came after the last resume", kNow - 50, kNow - 60, 0, false},
    };
    // Moved back so that a visitor from kNow - 50 came after the map was made and is nevertheless
    // due already.
    manager->createMapTime = kNow - 100;
    int id = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ++id;
        clock->unpauseTime = c.unpauseTime;
        VisitorBehaviour::tutorialCompletePlaceTime(c.tutorialCompletePlaceTime);
        manager->AddVisiter(Offer(id, c.ts));
        ASSERT_NE(BehaviourOf(id), nullptr);
        EXPECT_EQ(BehaviourOf(id)->isShowImmediately, c.immediately);
        // Frees the entry tile for the next case, whose visitor has a different number.
        BehaviourOf(id)->RemoveFromMap();
        // Past the queue's wait after a visitor who came after the map.
        harness->StepSeconds(kAppearDelay + 1);
    }
}

TEST_F(MapObjectsManagerVisitorsTest, ABusyEntryOrTheSameVisitorOnTheMapHoldsAVisitorBack) {
    // Any map id on the tile makes it busy; 99 belongs to no visitor. The offer is due, so only
    // the tile holds it back, and it must stay queued rather than be dropped.
    TerrainManager::GetTile(kEntry).AddMapId(99);
    manager->AddVisiter(Offer(1, kNow - 100));
    harness->StepSeconds(1);
    EXPECT_EQ(VisitorOnMap(1), nullptr);
    EXPECT_EQ(manager->m_VisitorsQueIds, std::vector<int>{1});
    TerrainManager::GetTile(kEntry).RemoveMapId(99);
    harness->StepSeconds(0.1);
    ASSERT_NE(VisitorOnMap(1), nullptr);
    WalkOn(1);

    // A new offer of visitor 1 waits while it stands on the map...
    manager->AddVisiter(Offer(1, kNow - 10));
    harness->StepSeconds(1);
    EXPECT_EQ(manager->m_VisitorsQueIds, std::vector<int>{1});
    // ...and comes when it has left.
    BehaviourOf(1)->RemoveFromMap();
    EXPECT_TRUE(manager->visitorsOnMapIds.empty());
    harness->StepSeconds(0.1);
    ASSERT_NE(VisitorOnMap(1), nullptr);
    // The time shows which record was placed: the newer offer, not the one that stood here before.
    EXPECT_DOUBLE_EQ(BehaviourOf(1)->data()->ts, kNow - 10);
    WalkOn(1);

    // A visitor removed without leaving its own way (a map object removal)
    // no longer holds its number.
    manager->AddVisiter(Offer(1, kNow - 5));
    harness->StepSeconds(0.1);
    // Goes through the map object instead of VisitorBehaviour::RemoveFromMap. The number must
    // still become free, and the closing check wants it listed once, not twice.
    VisitorOnMap(1)->Remove();
    harness->StepSeconds(0.1);
    ASSERT_NE(VisitorOnMap(1), nullptr);
    EXPECT_DOUBLE_EQ(BehaviourOf(1)->data()->ts, kNow - 5);
    EXPECT_EQ(manager->visitorsOnMapIds, std::vector<int>{1});
}

TEST_F(MapObjectsManagerVisitorsTest, ANewerRecordOfAQueuedVisitorTakesItsPlace) {
    // Below the start level nothing is placed, so even the overdue record stays in the queue where
    // it can be inspected.
    ProfileManager::SetLevel(1);
    manager->AddVisiter(Offer(2, kNow + 100));
    manager->AddVisiter(Offer(3, kNow + 100));
    manager->AddVisiter(Offer(2, kNow - 100));
    // The newer record of visitor 2 takes over the old position at the head instead of joining
    // behind visitor 3, and the saved copy is replaced along with it.
    EXPECT_EQ(manager->m_VisitorsQueIds, (std::vector<int>{2, 3}));
    EXPECT_DOUBLE_EQ(manager->m_VisitorsQueData[0].ts, kNow - 100);
    EXPECT_DOUBLE_EQ(MapObjectsManager::savedVisitorDataDict().at(2).ts, kNow - 100);
}

TEST_F(MapObjectsManagerVisitorsTest, NoVisitorBeforeTheStartLevelAndItsLevelUpWindow) {
    ProfileManager::SetLevel(kStartLevel - 1);
    manager->AddVisiter(Offer(1, kNow - 100));
    harness->StepSeconds(5);
    EXPECT_EQ(VisitorOnMap(1), nullptr);

    // The level is reached; its window is asked for but not open yet.
    ProfileManager::SetLevel(kStartLevel);
    // A waited level above the last shown one (5 against 4) means the level-up window is still to
    // come, and the queue holds until it has opened.
    levelUp->waitShownLevel = kStartLevel;
    levelUp->lastShownLevel = kStartLevel - 1;
    harness->StepSeconds(5);
    EXPECT_EQ(VisitorOnMap(1), nullptr);
    // Opening is enough here: the visitor is placed within two frames while the window is still
    // active.
    levelUp->gameObject().SetActive(true);
    harness->Step(2);
    EXPECT_NE(VisitorOnMap(1), nullptr);
}

TEST_F(MapObjectsManagerVisitorsTest, WithoutALevelUpWindowNoVisitorComes) {
    // The level is reached, the visitor is due and the entry is free, so the absent window is the
    // one thing that stops the placement.
    UIManager::Singleton()->levelUpUI = nullptr;
    manager->AddVisiter(Offer(1, kNow - 100));
    harness->StepSeconds(5);
    EXPECT_EQ(VisitorOnMap(1), nullptr);
}

TEST_F(MapObjectsManagerVisitorsTest, TutorialVisitorStandsAtItsEntryAndTheNextWaitsForItsWindowAndTheDelay) {
    MainManager::myUserInfo->visitor_tutorial = false;
    // Puts visitor 1, at -10, after the making of the map and visitor 2, at -100, before it, so
    // the tutorial visitor is not shown immediately.
    manager->createMapTime = kNow - 50;
    // The open window does not stop the tutorial visitor, which is placed inside its AddVisiter
    // call, but it does delay the step that follows.
    levelUp->gameObject().SetActive(true);
    manager->AddVisiter(Offer(1, kNow - 10));
    manager->AddVisiter(Offer(2, kNow - 100));
    MapObjectBehaviour* tutorial = VisitorOnMap(1);
    ASSERT_NE(tutorial, nullptr);
    EXPECT_EQ(tutorial->bottomIndexes(), kTutorialEntry);
    EXPECT_EQ(tutorial->parentPosition(), TerrainManager::GetTile(kTutorialEntry).position) << "not sent off the map";
    EXPECT_FALSE(BehaviourOf(1)->isShowImmediately);

    // The ordinary entry is free, yet visitor 2 waits: for the level-up
    // window to close, then for the visitor window to open and close...
    harness->StepSeconds(3);
    EXPECT_EQ(VisitorOnMap(2), nullptr);
    levelUp->gameObject().SetActive(false);
    // Closing the level-up window alone does not release visitor 2. The visitor window must be
    // seen open and then closed, so each state is held for some time before the next change.
    harness->StepSeconds(3);
    visitorWindow->gameObject().SetActive(true);
    harness->StepSeconds(3);
    visitorWindow->gameObject().SetActive(false);
    harness->Step(2);
    // The delay counts from the closing of the visitor window, and the final check measures
    // against this time.
    const double closed = TimeManager::time();
    // ...then for the delay after the tutorial.
    harness->StepSeconds(VisitorBehaviour::delayAfterTutorialComplete - 1);
    EXPECT_EQ(VisitorOnMap(2), nullptr);
    // The stamp stays at 0 until the delay is over, so it marks the end of the tutorial's turn and
    // not the closing of the window.
    EXPECT_DOUBLE_EQ(VisitorBehaviour::tutorialCompletePlaceTime(), 0.0);
    harness->StepSeconds(2);
    EXPECT_NE(VisitorOnMap(2), nullptr);
    // The one second taken off leaves room for the frames between the close and this reading.
    EXPECT_GE(VisitorBehaviour::tutorialCompletePlaceTime(), closed + VisitorBehaviour::delayAfterTutorialComplete - 1);
}

TEST_F(MapObjectsManagerVisitorsTest, ATutorialVisitorGoneBeforeItsWindowDoesNotHoldTheQueue) {
    MainManager::myUserInfo->visitor_tutorial = false;
    manager->createMapTime = kNow - 50;
    manager->AddVisiter(Offer(1, kNow - 10));
    manager->AddVisiter(Offer(2, kNow - 100));
    ASSERT_NE(VisitorOnMap(1), nullptr);
    harness->StepSeconds(1);
    // Leaves before the visitor window was ever opened. The half second that follows is enough for
    // visitor 2, so neither the window nor the tutorial delay is waited for.
    BehaviourOf(1)->RemoveFromMap();
    harness->StepSeconds(0.5);
    EXPECT_NE(VisitorOnMap(2), nullptr);
    EXPECT_DOUBLE_EQ(VisitorBehaviour::tutorialCompletePlaceTime(), 0.0) << "no tutorial took place";
}

TEST_F(MapObjectsManagerVisitorsTest, AMapPlacementStopsTheQueueAndAnAdventureReturnQueuesTheSavedOnesAgain) {
    manager->AddVisiter(Offer(1, kNow - 100));
    manager->AddVisiter(Offer(2, kNow + 1000));
    ASSERT_NE(VisitorOnMap(1), nullptr);
    // Empties the queue, the list of visitors on the map and the map itself, and ends the routine,
    // but keeps the saved records that the next call reads.
    manager->ClearMapObjects();
    EXPECT_TRUE(manager->m_VisitorsQueIds.empty());
    EXPECT_TRUE(manager->visitorsOnMapIds.empty());
    EXPECT_FALSE(engine::RoutineScheduler::IsRunning(manager->addVisitersCoroutine));
    EXPECT_EQ(VisitorOnMap(1), nullptr);

    // The farm scene made again after an adventure: the saved records come back.
    MapObjectsManager::UpdateVisitorsByStaticParams();
    EXPECT_NE(VisitorOnMap(1), nullptr);
    EXPECT_EQ(manager->m_VisitorsQueIds, std::vector<int>{2});
    EXPECT_EQ(MapObjectsManager::savedVisitorDataDict().size(), 2u);

    // A cold start forgets them.
    ColdStartSteps::RunResets();
    EXPECT_TRUE(MapObjectsManager::savedVisitorDataDict().empty());
}

TEST_F(MapObjectsManagerVisitorsTest, AnotherFarmShownTakesNoVisitors) {
    manager->AddVisiter(Offer(2, kNow + 1000));
    // The record of visitor 2 remains saved after the stop, and that is what the last call of this
    // test queues again.
    manager->StopAddVisiters();
    auto* main = engine::GameObject::Create("Main")->AddComponent<MainManager>();
    main->SetEnabled(false);
    main->visiting = MainManager::Visiting::Friend;
    // An answer that arrives while a friend's farm is shown is neither queued nor saved: the count
    // of saved records stays at 1, without visitor 1.
    MapObjectsManager::UpdateVisitors(engine::JSONNode::Parse(R"({"profile": {"neighbors": {"n1": {}}}})"));
    MapObjectsManager::UpdateVisitorsByStaticParams();
    EXPECT_TRUE(manager->m_VisitorsQueIds.empty());
    EXPECT_EQ(MapObjectsManager::savedVisitorDataDict().size(), 1u) << "kept for the own farm";
    main->visiting = MainManager::Visiting::None;
    MapObjectsManager::UpdateVisitorsByStaticParams();
    EXPECT_EQ(manager->m_VisitorsQueIds, std::vector<int>{2});
}

TEST_F(MapObjectsManagerVisitorsTest, AnswersWhileTheFarmLoadsQueueNoVisitors) {
    auto* main = engine::GameObject::Create("Main")->AddComponent<MainManager>();
    main->SetEnabled(false);
    const engine::JSONNode answer =
        engine::JSONNode::Parse(R"({"status": true, "profile": {"level": 5, "neighbors": {"n2": {"ts": 1699999000}}}})");
    // The same answer is delivered twice and only this flag differs, so loading is what keeps the
    // visitor out the first time.
    main->isLoading = true;
    WWWManager::CallbackBase(answer);
    harness->StepSeconds(1);
    EXPECT_TRUE(manager->m_VisitorsQueIds.empty());
    EXPECT_EQ(VisitorOnMap(2), nullptr);
    main->isLoading = false;
    WWWManager::CallbackBase(answer);
    ASSERT_NE(VisitorOnMap(2), nullptr);
    // The record carries no name, so this one was derived from the number 2 in its key.
    EXPECT_EQ(BehaviourOf(2)->data()->name_id, "visitor_kevin");
}

TEST_F(MapObjectsManagerVisitorsTest, VisitorsAreaKeepsTheRowsOutAndTheColumnsIn) {
    struct Row {
        Vector2Int at;
        bool inside;
    };
    // The corners {17, -5} and {21, 3} are the extreme tiles still inside. One column further (16
    // or 22), or on the rows -6 and 4, a tile is outside.
    for (const Row row : {Row{{17, -5}, true}, Row{{21, 3}, true}, Row{{19, 0}, true}, Row{{19, -6}, false},
                          Row{{19, 4}, false}, Row{{16, 0}, false}, Row{{22, 0}, false}}) {
        EXPECT_EQ(MapObjectsManager::IsInVisitorsArea(row.at), row.inside) << row.at.x << "," << row.at.y;
    }
}

TEST_F(MapObjectsManagerVisitorsTest, AVisitorGivesItsWalkingSlotBackWhenItStopsOrLeaves) {
    manager->AddVisiter(Offer(1, kNow - 100));
    WalkOn(1);
    harness->StepSeconds(0.1);
    manager->AddVisiter(Offer(2, kNow - 100));
    harness->StepSeconds(0.1);
    ASSERT_NE(VisitorOnMap(2), nullptr);
    // Slots are held by map id, 211 and 212 for visitors 1 and 2. Two holders reach walking_limit,
    // so a third is refused until one slot is returned.
    ASSERT_TRUE(manager->RegisterWalking(211, "Visitor"));
    ASSERT_TRUE(manager->RegisterWalking(212, "Visitor"));
    EXPECT_FALSE(manager->RegisterWalking(213, "Visitor")) << "walking_limit 2";
    BehaviourOf(1)->RemoveFromMap();
    EXPECT_EQ(VisitorOnMap(1), nullptr);
    EXPECT_TRUE(manager->RegisterWalking(213, "Visitor"));
    // Stopping returns the slot of 212 without removing the visitor, and 211 went with the removal
    // above, which leaves 213 alone.
    BehaviourOf(2)->StopBase();
    EXPECT_EQ(manager->m_WalkingVisitors, std::vector<MapObjectsManager::MapId>{213});
}

TEST_F(MapObjectsManagerVisitorsTest, AMissingTemplateDropsTheVisitor) {
    // SetUp has already written the prefab, so it is deleted before the first visitor asks for it.
    std::filesystem::remove(folder.Path() / "Prefabs/visitor.prefab");
    manager->AddVisiter(Offer(1, kNow - 100));
    harness->StepSeconds(1);
    EXPECT_EQ(VisitorOnMap(1), nullptr);
    // The offer is dropped after the failed creation instead of staying queued, so it does not
    // block the visitors behind it.
    EXPECT_TRUE(manager->m_VisitorsQueIds.empty());
    EXPECT_TRUE(LogHas("has no template"));
}

}  // namespace
