// A growing fruit finished by a rewarded video through the radial menu, the
// stand-in's cool-down between two videos, and every tree request the
// stand-in refuses by its own rules, with what the client does then.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Routine.h"
#include "engine/data/JSONNode.h"
#include "engine/sdk/RewardedAd.h"
#include "engine/sdk/ScriptedRewardedAd.h"
#include "engine/ui/Button.h"
#include "src/core/TimeManager.h"
#include "src/farm/objects/RadialUIBehaviour.h"
#include "src/farm/production/FruitBehaviour.h"
#include "src/farm/production/MapObjectSpeedupByAdData.h"
#include "src/farm/production/MapObjectSpeedupByAdInfo.h"
#include "src/net/ProfileManager.h"
#include "src/net/WWWRequestManager.h"
#include "src/net/api/WWWManager.h"
#include "src/ui/UIManager.h"
#include "tests/farm/production/TreesFixture.h"

namespace {

using engine::ScriptedRewardedAd;
using Script = ScriptedRewardedAd::Script;
using trees::Trees;

class TreeVideo : public Trees {
public:
    void SetUp() override {
        Trees::SetUp();
        if (HasFatalFailure()) {
            return;
        }
        engine::RewardedAd::Install(ad);
        // The world's player is below the offer's level; the offer itself is
        // as the world configures it.
        MapObjectSpeedupByAdInfo::startLevel = 1;
        menu = hud->radialUIBehaviour.Get();
        ASSERT_NE(menu, nullptr);
    }
    void TearDown() override {
        ad->JoinWorkers();
        Trees::TearDown();
    }
    // Frames, letting the ad's worker threads and the stand-in answer.
    bool RunUntil(const std::function<bool()>& done, double seconds) {
        for (double run = 0; run < seconds && !done(); run += harness->frameSeconds()) {
            ad->JoinWorkers();
            engine::HttpClient::Wait(1);
            harness->Step();
        }
        return done();
    }
    std::shared_ptr<ScriptedRewardedAd> ad = std::make_shared<ScriptedRewardedAd>();
    RadialUIBehaviour* menu = nullptr;
};

TEST_F(TreeVideo, AVideoRipensTheFruitAndTheStandInHoldsTheCoolDown) {
    TreeBehaviour* tree = Tree(trees::kGrowing);
    ASSERT_NE(tree, nullptr);
    ASSERT_TRUE(tree->canSpeedUp());
    menu->click(Root(tree));
    ASSERT_EQ(menu->m_Press.Get(), Root(tree));
    EXPECT_TRUE(menu->panel.isSpeedup);
    ASSERT_TRUE(menu->panel.isSpeedupAdActive);
    EXPECT_EQ(menu->mapObjectSpeedupByAdSelected, tree);
    EXPECT_EQ(tree->GetMapObjectNameId(), "tree_apple");
    harness->Step();
    ASSERT_TRUE(menu->speedupAdButton->interactable());

    ad->Push(Script{Script::LoadOutcome::Loaded, Script::ShowOutcome::Rewarded, 0.5, "USD"});
    const double pressed = TimeManager::time();
    menu->speedupAdButton->Press();
    // Bounds of game seconds, long for a loaded machine.
    ASSERT_TRUE(RunUntil([&] { return !server.RequestsTo("Map/speedup_by_video").empty(); }, 60));
    const auto sent = server.RequestsTo("Map/speedup_by_video");
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].command, "Map/speedup_by_video/m1042");
    EXPECT_EQ(sent[0].Param("id"), "m1042");
    EXPECT_TRUE(tree->canHarvest()) << "ripe at once";
    const double interval = MapObjectSpeedupByAdInfo::showInterval;
    // The cool-down counts from the video, between the tap and now (many
    // frames apart on a loaded machine).
    EXPECT_LE(MapObjectSpeedupByAdData::GetLeftTime(), interval);
    EXPECT_GE(MapObjectSpeedupByAdData::GetLeftTime(), interval - (TimeManager::time() - pressed));
    // The answer's record of the video replaces the client's own: the
    // stand-in's time of it, a second either way for whole seconds.
    ASSERT_TRUE(RunUntil([] { return MapObjectSpeedupByAdData::lastVideoShowTimeClient == 0; }, 60));
    EXPECT_GE(MapObjectSpeedupByAdData::lastVideoShowTime, pressed - 1);
    EXPECT_LE(MapObjectSpeedupByAdData::lastVideoShowTime, static_cast<double>(server.Now()) + 1);

    // Another growing fruit inside the cool-down: the button waits.
    TreeBehaviour* next = Tree(trees::kRipeFirst);
    Touch();
    SwipeOver(next);
    EndSwipe();
    // The harvest is answered locally first; its real request settles before the next video.
    ASSERT_TRUE(RunUntil([&] {
        return !server.RequestsTo("Treebatch/work").empty() && WWWRequestManager::Singleton().listActiveRequests.empty();
    }, 60));
    ASSERT_TRUE(next->canSpeedUp());
    menu->click(Root(next));
    harness->Step();
    EXPECT_FALSE(menu->speedupAdButton->interactable());
    menu->click(nullptr);

    // After the interval the next video is allowed, and the stand-in takes it.
    AdvanceClocks(static_cast<long long>(interval) + 1);
    EXPECT_EQ(MapObjectSpeedupByAdData::GetLeftTime(), 0);
    next->SpeedupByVideo();
    ASSERT_TRUE(RunUntil([&] { return server.RequestsTo("Map/speedup_by_video").size() == 2; }, 60));
    const int synchronisations = WWWRequestManager::synchronizeRequests;
    // Its answer in, however many frames it took, and a refusal's
    // re-synchronisation would have started.
    ASSERT_TRUE(RunUntil([] { return WWWRequestManager::Singleton().listActiveRequests.empty(); }, 60));
    harness->Step(30);
    EXPECT_EQ(WWWRequestManager::synchronizeRequests, synchronisations) << "accepted";
}

// --- refusals ------------------------------------------------------------------------

struct Refusal {
    const char* what;
    // The stand-in's route that refuses.
    const char* route;
    // Makes the request the stand-in refuses.
    std::function<void(Trees&)> act;
    // Holdings the refusal must leave as they were, on the stand-in.
    std::vector<std::string> kept;
    // The farm as the case needs it before anything is sent.
    std::function<void(Trees&)> prepare = {};
    // What the client shows once the re-synchronisation's farm answer is applied.
    std::function<void(Trees&)> synchronised = {};
};

class TreeRefusals : public Trees {};

TEST_F(TreeRefusals, TheStandInRefusesAndTheClientResynchronisesWithNothingLost) {
    const std::vector<Refusal> cases = {
        {"a harvest before the fruit is ripe", "Treebatch/work",
         [](Trees& t) {
             TreeBehaviour* tree = t.Tree(trees::kGrowing);
             tree->fruit->MakeGrown();
             t.Touch();
             t.SwipeOver(tree);
             t.EndSwipe();
         },
         {"material_apple", "exp"}, {},
         [](Trees& t) {
             TreeBehaviour* tree = t.Tree(trees::kGrowing);
             EXPECT_EQ(tree->harvests, 0) << "the refused harvest is undone";
             EXPECT_TRUE(tree->canSpeedUp()) << "its fruit grows again";
         }},
        {"a speed-up of a fruit already ripe", "Map/speedup",
         [](Trees& t) {
             const auto map_id = t.Tree(trees::kRipeFirst)->mapObjectBehaviour->baseMapObjectBehaviour->map_id;
             WWWManager::Singleton().Speedup_AgroTreeAnimal(map_id, "tree", std::nullopt);
         },
         {"ruby"}},
        {"a speed-up the rubies cannot pay", "Map/speedup",
         [](Trees& t) { t.Tree(trees::kGrowing)->SpeedUp(std::nullopt); }, {"ruby"},
         [](Trees& t) { t.Server().SetPlayerItem(trees::kUid, "ruby", 0); }},
        {"a chop without an axe", "Tree/remove",
         [](Trees& t) {
             t.hud->selectedNameId(std::string("recipe_axe"));
             MapTapRouter::ClickSelected(*t.hud, Trees::Root(t.Tree(trees::kWithered)));
         },
         {"material_wood", "exp", "recipe_axe"},
         [](Trees& t) { t.Server().SetPlayerItem(trees::kUid, "recipe_axe", 0); }},
        {"a friend's tree that is not there", "Tree/help_remove_tree",
         [](Trees& t) {
             TreeBehaviour* tree = t.Tree(trees::kWithered);
             MainManager* main = MainManager::Singleton();
             main->visiting = MainManager::Visiting::Friend;
             main->visiting_uid = "100002";
             WWWManager::Singleton().map_id_server_id[tree->mapObjectBehaviour->baseMapObjectBehaviour->map_id] =
                 "u9999";
             tree->help(true);
             tree->Chop(std::nullopt, false);
         },
         {"material_wood"}},
        {"asking for help on a tree still bearing", "Tree/ask_friends_to_remove",
         [](Trees& t) {
             WWWManager::Singleton().Help_Tree(
                 t.Tree(trees::kGrowing)->mapObjectBehaviour->baseMapObjectBehaviour->map_id);
         },
         {}},
        {"a video inside the cool-down", "Map/speedup_by_video",
         [](Trees& t) {
             t.Tree(trees::kGrowing)->SpeedupByVideo();
             ASSERT_TRUE(t.StepUntil([] { return MapObjectSpeedupByAdData::lastVideoShowTimeClient == 0; }));
             // Another growing fruit, the client's own wait forged away.
             TreeBehaviour* next = t.Tree(trees::kRipeFirst);
             t.Touch();
             t.SwipeOver(next);
             t.EndSwipe();
             ASSERT_TRUE(t.StepUntil([&] { return !t.Server().RequestsTo("Treebatch/work").empty(); }));
             t.Server().ClearRequests();
             MapObjectSpeedupByAdData::lastVideoShowTime = 0;
             next->SpeedupByVideo();
         },
         {}},
    };
    for (const Refusal& c : cases) {
        SCOPED_TRACE(c.what);
        // Every case on the farm as the world has it.
        TearDown();
        server.ResetPlayers();
        server.ClearRequests();
        SetUp();
        ASSERT_FALSE(HasFatalFailure());
        if (c.prepare) {
            c.prepare(*this);
        }
        std::vector<long long> before;
        for (const std::string& name : c.kept) {
            before.push_back(Held(name));
        }
        const int synchronisations = WWWRequestManager::synchronizeRequests;
        c.act(*this);
        ASSERT_FALSE(HasFatalFailure());
        ASSERT_TRUE(StepUntil([&] { return WWWRequestManager::synchronizeRequests > synchronisations; }))
            << "a refusal re-synchronises";
        EXPECT_FALSE(server.RequestsTo(c.route).empty());
        for (std::size_t i = 0; i < c.kept.size(); ++i) {
            EXPECT_EQ(Held(c.kept[i]), before[i]) << c.kept[i] << " stays as it was";
        }
        if (c.synchronised) {
            // The client's own re-synchronisation of the farm, to its end:
            // the objects on the map as the stand-in has them.
            UIManager* ui = UIManager::Singleton();
            ASSERT_TRUE(StepUntil([&] { return !ui->IsSyncActive() && !(ui->errorUI && ui->errorUI->activeSelf()); },
                                  6000));
            EXPECT_FALSE(ui->isErrorReloadGame) << "the farm re-synchronised instead of asking for a restart";
            c.synchronised(*this);
        }
    }
}

}  // namespace
