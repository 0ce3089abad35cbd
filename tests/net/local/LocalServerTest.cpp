/*
 * Checks the client's local copy of the game state: how it is set up, updated, credited with event
 * points and cleared, and how its scene component is found. The copy is static state shared by the
 * whole process, so each test calls ClientReset::ResetAll first and last. In between,
 * LocalServer::init() has to run before player or inventory is used.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/core/SceneManager.h"
#include "src/core/ClientReset.h"
#include "src/net/local/LocalServer.h"
#include "tests/support/FrameHarness.h"

// The second init() must keep the same player object, or progress already held in the copy would
// be lost.
TEST(LocalServer, InitIsIdempotentAndANullAnswerChangesNothing) {
    ClientReset::ResetAll();
    LocalServer::init();
    auto first = LocalServer::player;
    LocalServer::init();
    EXPECT_EQ(LocalServer::player, first);

    // A non-default count, so a null answer that reset the profile would show.
    LocalServer::player->coins = 17;
    LocalServer::player->dataUpdate(engine::JSONNode(nullptr));
    LocalServer::player->dataUpdate(engine::JSONNode());
    EXPECT_EQ(LocalServer::player->coins, 17);
    // An answer that names itself get_sklad is a storage answer, so its items land in the
    // inventory although it is passed to the player.
    LocalServer::player->dataUpdate(engine::JSONNode::Parse(R"({"lsr":"get_sklad","items":{"a":2}})"));
    EXPECT_EQ(LocalServer::inventory->getCount("a"), 2);
    ClientReset::ResetAll();
    EXPECT_FALSE(LocalServer::inited());
}

namespace {

struct PointsCase {
    std::string name;
    std::string eventName;
    std::string field;
    int count;
    // balloon competition, balloon task event, postman competition after the change.
    int balloon, balloonTasks, postman;
    // The season entry's JSON after the change.
    std::string season;
    // Removes the optional task event before the change; balloonTasks is then -1, which tells a
    // missing event from one with progress 0.
    bool noTaskEvent = false;
};

TEST(LocalServer, EventPointsGoToTheEventNamed) {
    // The season entry as init() leaves it. It is compared as text, so key order counts and a new
    // counter such as drop2 must come after points.
    const std::string season = R"({"eid":1576920401,"points":0})";
    const PointsCase cases[] = {
        {"BalloonCompetition", "balloon_seller_competition_event", "drop", 4, 4, 0, 0, season},
        {"BalloonTasks", "balloon_seller_task_event", "drop", 3, 0, 3, 0, season},
        {"BalloonTasksWithoutATaskEvent", "balloon_seller_task_event", "drop", 3, 0, -1, 0, season, true},
        {"Postman", "postman_competition_event", "drop", 6, 0, 0, 6, season},
        {"SeasonNewCounter", "season1_event", "drop2", 2, 0, 0, 0, R"({"eid":1576920401,"points":0,"drop2":2})"},
        {"SeasonHeldCounter", "season1_event", "points", 5, 0, 0, 0, R"({"eid":1576920401,"points":5})"},
        {"OtherEvent", "season2_event", "points", 5, 0, 0, 0, season},
    };
    for (const PointsCase& c : cases) {
        // Every row starts from a fresh copy, so points from one row cannot add to the next.
        ClientReset::ResetAll();
        LocalServer::init();
        if (c.noTaskEvent) {
            LocalServer::player->balloon_seller_task_event.reset();
        }
        LocalServer::changeEventPointsChange(c.eventName, c.field, c.count);
        const LocalPlayerProfile& p = *LocalServer::player;
        EXPECT_EQ(p.balloon_seller_competition_event.progress, c.balloon) << c.name;
        EXPECT_EQ(p.balloon_seller_task_event ? p.balloon_seller_task_event->progress : -1, c.balloonTasks) << c.name;
        EXPECT_EQ(p.postman_competition_event.progress, c.postman) << c.name;
        EXPECT_EQ(p.season1_event.ToString(), c.season) << c.name;
        // Stays 0 even in the OtherEvent row, which sends 5 points to season2_event.
        EXPECT_EQ(p.season2_event["points"].AsInt(), 0) << c.name;
    }
    // Without a season section there is nothing to count into.
    ClientReset::ResetAll();
    LocalServer::init();
    LocalServer::player->season1_event = engine::JSONNode(nullptr);
    // The null entry must stay null and not turn into an object holding drop1.
    LocalServer::changeEventPointsChange("season1_event", "drop1", 2);
    EXPECT_TRUE(LocalServer::player->season1_event.IsNull());
    ClientReset::ResetAll();
}

TEST(LocalServer, AchievementEventsAreNotMirrored) {
    ClientReset::ResetAll();
    LocalServer::init();
    EXPECT_TRUE(LocalServer::addAchievementEvent("agro_wheat", "collect", 3).empty());
    EXPECT_TRUE((LocalServer::addAchievementEvent<std::string>("tree_apple", "collect", 1).empty()));
    EXPECT_TRUE(LocalQuests::events.empty());
    ClientReset::ResetAll();
}

TEST(LocalServer, TheSingletonIsTheFarmScenesComponentUntilTheSceneChanges) {
    ClientReset::ResetAll();
    testsupport::FrameHarness harness;
    // A lookup that finds nothing must not be remembered, since the component added next has to be
    // found.
    EXPECT_EQ(LocalServer::Singleton(), nullptr);
    auto* component = harness.scene().CreateObject("LocalServer")->AddComponent<LocalServer>();
    EXPECT_EQ(LocalServer::Singleton(), component);
    EXPECT_TRUE(LocalServer::isSingletonSet);
    // A cold start keeps what the scene holds; the copy itself goes.
    LocalServer::init();
    LocalServer::ResetStaticParams();
    EXPECT_TRUE(LocalServer::isSingletonSet);
    EXPECT_EQ(LocalServer::m_Singleton.Get(), component);
    EXPECT_FALSE(LocalServer::inited());
    // Another scene: the component found is forgotten, the next use looks again.
    engine::SceneManager::activeSceneChanged().Emit(nullptr, nullptr);
    // Read from the field directly, because Singleton() would search again and hide that the
    // reference was dropped.
    EXPECT_EQ(LocalServer::m_Singleton.Get(), nullptr);
    EXPECT_EQ(LocalServer::Singleton(), component);
    ClientReset::ResetAll();
}

}  // namespace
