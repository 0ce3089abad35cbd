// The island's start-up in the adventure scene the client builds, against
// the stand-in's default world: the travel from the farm, the three steps
// and the build's twenty-six steps in order with the loading bar's
// checkpoints, the configuration asked by the island's type, the character's
// facing, the map bounds and an island the list does not hold.
#include "src/adventure/travel/AdventureMainManager.h"
#include "src/adventure/windows/AdventureUICompleteBonus.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/RoutineScheduler.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Subscription.h"
#include "engine/scene/Transform.h"
#include "src/adventure/map/AdventureInputManager.h"
#include "src/adventure/map/AdventureMapObjectsManager.h"
#include "src/adventure/map/AdventureTileManager.h"
#include "src/adventure/story/AdventureScenarioManager.h"
#include "src/adventure/map/AdventurePlayer.h"
#include "src/adventure/travel/AdventureLocalizationManager.h"
#include "src/adventure/travel/AdventureStartupSteps.h"
#include "src/adventure/ui/AdventureLoadingScreen.h"
#include "src/adventure/ui/AdventureUIManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "engine/core/Input.h"
#include "src/core/ExpeditionSceneSwitcher.h"
#include "src/core/MainManager.h"
#include "src/core/NotInClient.h"
#include "src/core/TimeManager.h"
#include "src/ui/MessageDialogSimpleUIBehaviour.h"
#include "src/ui/UIManager.h"
#include "tests/adventure/travel/AdventureOnTheFarm.h"

namespace {

using Adventures::AdventureMainManager;
using Adventures::AdventureStartupSteps;

// The Part's checkpoints of the island's build, by step: before its await
// (the bundles) and at its end.
struct ExpectedCheckpoint {
    int step;
    // A negative value means the step has no checkpoint at that point. The table test lists a step
    // as soon as either value is zero or more.
    float beforeAwait;
    float atEnd;
};

class AdventureStartup : public adventuretest::AdventureOnTheFarm {
protected:
    AdventureStartup() : AdventureOnTheFarm("adventure-startup") {}

    // Ask for the manager again on each trip. The singleton is null once the farm is back, so a
    // pointer taken on one island must not be used after the return home.
    AdventureMainManager* Manager() const { return AdventureMainManager::Singleton(); }
};

// Reads the static table alone, so it needs neither the farm nor the server.
TEST(AdventureStartupTable, TheBuildRunsItsTwentySixStepsInOrderWithTheirCheckpoints) {
    const auto& steps = AdventureStartupSteps::Build();
    ASSERT_EQ(steps.size(), 26u);
    // The steps with a checkpoint are gathered first and compared as a whole list, so a checkpoint
    // added to some other step fails the test just as a missing one does.
    std::vector<ExpectedCheckpoint> checkpoints;
    for (std::size_t i = 0; i < steps.size(); ++i) {
        // Numbers start at 1 and follow the table's order: the entry at index 0 is step 1, the one
        // at index 25 is step 26. The lookup of the awaited steps further down relies on this.
        EXPECT_EQ(steps[i].number, static_cast<int>(i) + 1);
        EXPECT_TRUE(steps[i].run != nullptr || steps[i].await != nullptr) << steps[i].name;
        if (steps[i].checkpointBeforeAwait >= 0.f || steps[i].checkpoint >= 0.f) {
            checkpoints.push_back({steps[i].number, steps[i].checkpointBeforeAwait, steps[i].checkpoint});
        }
    }
    // Read as {step, {before its await, at its end}}, with -1 where nothing is set. Step 3 has
    // just the value before its await, the others just the one at their end. Steps 17 and 19 share
    // 0.5, so the bar stands still between them.
    const std::vector<std::pair<int, std::pair<float, float>>> expected = {
        {2, {-1.f, 0.15f}}, {3, {0.2f, -1.f}}, {8, {-1.f, 0.25f}}, {12, {-1.f, 0.3f}},
        {14, {-1.f, 0.4f}}, {17, {-1.f, 0.5f}}, {19, {-1.f, 0.5f}}, {21, {-1.f, 1.f}}};
    // Stops here on a different count, since the loop below indexes both lists by the same
    // position.
    ASSERT_EQ(checkpoints.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(checkpoints[i].step, expected[i].first);
        EXPECT_FLOAT_EQ(checkpoints[i].beforeAwait, expected[i].second.first) << "step " << checkpoints[i].step;
        EXPECT_FLOAT_EQ(checkpoints[i].atEnd, expected[i].second.second) << "step " << checkpoints[i].step;
    }
    // The long steps are the awaited ones.
    for (int awaited : {3, 14, 17, 19, 21, 23}) {
        // Turns a step number into an index: step 3 is steps[2], step 23 is steps[22]. The check
        // goes one way: it would not notice a further step gaining an await.
        EXPECT_NE(steps[static_cast<std::size_t>(awaited - 1)].await, nullptr) << "step " << awaited;
    }
}

// A "player_rotation" in the map decides first: true gives 1, false gives 2. The island's id
// counts only when the key is absent, and then campaign_7 gives 1 and the other campaign tried
// here gives 0.
TEST(AdventureStartupTable, FacingFollowsTheMapsRotationAndElseTheSeventhCampaign) {
    struct Case {
        const char* map;
        const char* id;
        int facing;
    };
    // The second case sets the two rules against each other: campaign_7 alone would give 1, but
    // the map's false makes it 2. The last one shows that a timed island's map is read in the same
    // way.
    for (const Case& c : {Case{R"({"player_rotation": true})", "campaign_1", 1},
                          Case{R"({"player_rotation": false})", "campaign_7", 2},
                          Case{R"({})", "campaign_7", 1},
                          Case{R"({})", "campaign_1", 0},
                          Case{R"({"player_rotation": false})", "limited_1", 2}}) {
        EXPECT_EQ(AdventureStartupSteps::Facing(engine::JSONNode::Parse(c.map), c.id), c.facing) << c.map << c.id;
    }
}

TEST_F(AdventureStartup, AnIslandFromTheFarmRunsItsStepsInOrderAndEndsInitialised) {
    // The farm's list asks the islands' configurations for their backpacks.
    const std::size_t campaignAsked = server.CountOfRequestsTo("Adventures/adventure");
    // Both counts are taken before the trip and subtracted later, so what the farm has already
    // asked does not count towards the island.
    const std::size_t timedAsked = server.CountOfRequestsTo("AdventuresEvents/adventure");
    TravelFromTheFarm("campaign_1");
    AdventureMainManager* manager = Manager();
    std::vector<int> order;
    std::vector<float> bar;
    // The subscription has to be in place before the first step reports. A step that ran earlier
    // would be missing from the order, and the comparison with 1 to 26 would fail.
    auto watch = manager->onStartupStep.Subscribe([&](int step) {
        order.push_back(step);
        // The bar is read inside the callback, at the moment the step reports, so bar[i] belongs
        // to step i + 1: bar[13] is what step 14 left.
        bar.push_back(Adventures::AdventureLoadingScreen::Singleton()->Checkpoint());
    });
    ASSERT_TRUE(StepUntilAnswered([] { return AdventureMainManager::isInitialized; }));

    std::vector<int> all;
    for (int i = 1; i <= 26; ++i) {
        all.push_back(i);
    }
    // Comparing the whole list catches a step left out, one run twice and two that changed places.
    EXPECT_EQ(order, all);
    // Guards the fixed indexes below, which go up to bar[20].
    ASSERT_EQ(bar.size(), 26u);
    // The bar never goes back, reaches the Part's checkpoints at their steps
    // and the bundles' end (0.3) within the third.
    for (std::size_t i = 1; i < bar.size(); ++i) {
        // Equal values are allowed, because many steps set no checkpoint. Step 8 is the telling
        // case: its checkpoint is 0.25, but the bar already stands at 0.3 after step 3, so setting
        // a lower checkpoint must leave the bar where it is.
        EXPECT_GE(bar[i], bar[i - 1]) << "step " << i + 1;
    }
    EXPECT_FLOAT_EQ(bar[1], 0.15f);
    // The table gives step 3 just 0.2, before its await, and nothing at its end. The rest of the
    // way to 0.3 is therefore covered while the step waits, and step 12's own 0.3 adds nothing.
    EXPECT_FLOAT_EQ(bar[2], 0.3f);
    EXPECT_FLOAT_EQ(bar[13], 0.4f);
    EXPECT_FLOAT_EQ(bar[16], 0.5f);
    EXPECT_FLOAT_EQ(bar[20], 1.f);

    EXPECT_EQ(manager->currentAdventureId, "campaign_1");
    EXPECT_FALSE(manager->isLimitedAdventure);
    EXPECT_FALSE(MainManager::isChangeScene);
    ASSERT_NE(Adventures::AdventureInputManager::Singleton(), nullptr);
    EXPECT_EQ(Adventures::AdventureInputManager::Singleton()->LockInput(), 0) << "input given back";
    EXPECT_FALSE(Adventures::AdventureLoadingScreen::Singleton()->isActive()) << "the loading screen closed";
    // The campaign island asks the campaign controller, once.
    EXPECT_EQ(server.CountOfRequestsTo("Adventures/adventure") - campaignAsked, 1u);
    EXPECT_EQ(server.CountOfRequestsTo("AdventuresEvents/adventure") - timedAsked, 0u);
    // As received: the configuration's "data" with the world's map.
    EXPECT_EQ(manager->currentAdventureConfig["id"].Value(), "campaign_1");
    EXPECT_TRUE(manager->currentAdventureConfig["map"]["ground"].IsArray());
    // The world's map faces the character left from its start.
    Adventures::AdventurePlayer* player = Adventures::AdventurePlayer::Singleton();
    ASSERT_NE(player, nullptr);
    const engine::Transform* at = engine::Transform::Find(player->gameObject());
    ASSERT_NE(at, nullptr);
    // The expected place is read from the configuration the island was built from, so the test
    // holds when the world's map moves the start.
    const engine::JSONNode start = manager->currentAdventureConfig["map"]["player_position"];
    EXPECT_FLOAT_EQ(at->position().x, start[0].AsFloat());
    EXPECT_FLOAT_EQ(at->position().y, start[1].AsFloat());
    EXPECT_FLOAT_EQ(at->localScale().x, -1.f);
}

TEST_F(AdventureStartup, TheHomeButtonSailsBackToTheFarmWithNoStartUp) {
    TravelFromTheFarm("campaign_1");
    const std::size_t asked = server.CountOfRequestsTo("Adventures/adventure");
    ASSERT_TRUE(StepUntilAnswered([] { return AdventureMainManager::isInitialized; }));
    AdventureMainManager* manager = Manager();
    // Both calls must be refused without starting a trip, or the island would be left before its
    // home button is tried.
    EXPECT_FALSE(manager->TryTravel("")) << "no island";
    EXPECT_FALSE(manager->TryTravel("campaign_1")) << "the island being played";
    Adventures::AdventureUIManager* ui = Adventures::AdventureUIManager::Singleton();
    ASSERT_NE(ui, nullptr);
    ASSERT_TRUE(ui->hudUI && ui->hudUI->homeButton);
    // The island's welcome stands over the HUD until it is read.
    ReadTheDialogues();
    ASSERT_FALSE(HasFatalFailure());
    // A finger on the button, as the window feeds it: the scene's own event
    // system hands it to the button.
    const engine::Vector2 home{90.f, 90.f};
    // This shows that something takes a touch at this point, not that it is the home button. The
    // return to the farm further down proves which control it was.
    ASSERT_NE(engine::EventSystem::RaycastTop(home), nullptr);
    engine::Input::FeedTouchDown(0, home);
    // A frame runs between the two touches, so the press is handled before the release is fed.
    // Without it both would arrive ahead of the same frame.
    harness->Step();
    engine::Input::FeedTouchUp(0, home);
    ASSERT_TRUE(StepUntilAnswered(&FarmIsBack)) << "the farm is back";
    EXPECT_EQ(AdventureMainManager::Singleton(), nullptr);
    ASSERT_NE(ExpeditionSceneSwitcher::Singleton(), nullptr);
    // An id still held here would name an island to start, so the switcher has to be empty after a
    // plain trip home.
    EXPECT_FALSE(ExpeditionSceneSwitcher::Singleton()->id.has_value()) << "no start-up follows";
    EXPECT_LE(server.CountOfRequestsTo("Adventures/adventure"), asked + 1) << "the farm's backpacks at most";
}

TEST_F(AdventureStartup, ASecondTripInOneRunBuildsTheIslandAgain) {
    // What one trip leaves in the class-wide state must not hold the next
    // start-up back: each builds the same island from the same map.
    std::vector<std::size_t> objects;
    // The island's name as the farm's list read it, under the timed meta's texts.
    const std::string name = Adventures::AdventureLocalizationManager::GetLocalization("campaign_1", true);
    ASSERT_FALSE(name.empty());
    // If the lookup gave back the key itself, the equal names checked on each trip would prove
    // nothing about the texts being loaded.
    ASSERT_NE(name, "campaign_1");
    for (int trip = 0; trip < 2; ++trip) {
        SCOPED_TRACE(trip);
        TravelFromTheFarm("campaign_1");
        // Counted afresh for each trip. On the second one the flag is still up from the first, so
        // waiting for it alone would end at once with nothing built.
        int steps = 0;
        auto watch = Manager()->onStartupStep.Subscribe([&](int) { ++steps; });
        // The flag stays up from the last trip until this start-up's first step.
        ASSERT_TRUE(StepUntilAnswered([&] { return steps == 26 && AdventureMainManager::isInitialized; }));
        const Adventures::AdventureMapObjectsManager* registry = Adventures::AdventureMapObjectsManager::Singleton();
        ASSERT_NE(registry, nullptr);
        // Noted while the island is still up; the two trips' counts are compared after the loop.
        objects.push_back(registry->mapObjectsPerID.size());
        EXPECT_EQ(Adventures::AdventureLocalizationManager::GetLocalization("campaign_1", true), name)
            << "the campaign texts on the island";
        const engine::JSONNode start = Manager()->currentAdventureConfig["map"]["player_position"];
        const engine::Vector3 at{start[0].AsFloat(), start[1].AsFloat(), 0.f};
        // The tile lookup is class-wide, so on the second trip this also shows that the ground was
        // laid anew after the first island was left.
        EXPECT_TRUE(Adventures::AdventureTileManager::IsTileAtPointWalkable(at)) << "the ground is laid";
        // The next round starts with a trip from the farm, so the player has to be back there
        // before the loop goes on.
        SailHomeToTheFarm();
        ASSERT_FALSE(HasFatalFailure());
        EXPECT_EQ(Adventures::AdventureLocalizationManager::GetLocalization("campaign_1", true), name)
            << "the campaign texts back on the farm";
    }
    ASSERT_EQ(objects.size(), 2u);
    EXPECT_GT(objects[0], 0u);
    EXPECT_EQ(objects[1], objects[0]) << "no object kept from the first trip, none missing";
}

TEST_F(AdventureStartup, ATimedIslandAsksTheEventsController) {
    // The island's type picks the controller: limited_1 must add one request to the events route
    // and none to the campaign route, the reverse of what campaign_1 does.
    const std::size_t campaignAsked = server.CountOfRequestsTo("Adventures/adventure");
    const std::size_t timedAsked = server.CountOfRequestsTo("AdventuresEvents/adventure");
    SailToTheIsland("limited_1");
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_TRUE(Manager()->isLimitedAdventure);
    EXPECT_EQ(server.CountOfRequestsTo("AdventuresEvents/adventure") - timedAsked, 1u);
    EXPECT_EQ(server.CountOfRequestsTo("Adventures/adventure") - campaignAsked, 0u);
}

TEST_F(AdventureStartup, TheExpiryTimersEndOnTheIsland) {
    SailToTheIsland("campaign_1");
    ASSERT_FALSE(HasFatalFailure());
    AdventureMainManager* manager = Manager();
    // A timed island's end opens the island's completion window.
    auto timed = std::make_shared<Adventures::AdventureInfo>("limited_4", false, std::vector<MainManager::BundlePtr>{},
                                                             Adventures::AdventureType::TimeLimited);
    // Two seconds ahead leaves room for the single frame below, which must find the window still
    // closed.
    timed->ts_end = AdventureMainManager::Now() + 2;
    timed->isInventoryInited = true;
    timed->inventoryItems["adv_gold"] = {"adv_gold", 2};
    // The id is part of the test because the player is on campaign_1: a completion window opened
    // for that island must not count as limited_4's.
    const auto completionShown = [] {
        Adventures::AdventureUIManager* ui = Adventures::AdventureUIManager::Singleton();
        const auto* window = ui != nullptr ? ui->completeBonus.Get() : nullptr;
        return window != nullptr && window->isActive() && window->adventureId == "limited_4";
    };
    const engine::RoutineHandle limited = manager->StartRoutine(manager->LimitedAdventureTimer(timed));
    harness->Step();
    EXPECT_FALSE(completionShown()) << "not before its end";
    // At most six passes of one second for an end two seconds away. A timer that never finishes
    // then fails the check after the loop instead of hanging the test.
    for (int i = 0; i < 6 && engine::RoutineScheduler::IsRunning(limited); ++i) {
        PassSeconds(1);
    }
    EXPECT_FALSE(engine::RoutineScheduler::IsRunning(limited));
    EXPECT_TRUE(StepUntil(completionShown));
    // Closed so that the window does not stand over the island during the competition part.
    Adventures::AdventureUIManager::Singleton()->completeBonus->Close();

    // A competition's end sends the player home through the competition's
    // travel, once and only from its own island.
    int sceneChanges = 0;
    // Subscribed once the player is already on the island, so the arrival is not counted. The
    // counter is declared before the subscription that captures it by reference, and so outlives
    // it.
    const engine::Subscription changes = engine::SceneManager::activeSceneChanged().Subscribe(
        [&](engine::Scene*, engine::Scene*) { ++sceneChanges; });
    // The order matters. The other island's timer has to run out while the player is still on
    // campaign_1; the second timer ends that stay, and the island's manager goes with it.
    for (const char* id : {"comp_other", "campaign_1"}) {
        SCOPED_TRACE(id);
        auto island = std::make_shared<Adventures::AdventureInfo>(id, false, std::vector<MainManager::BundlePtr>{},
                                                                  Adventures::AdventureType::Competition);
        island->eventData = std::make_shared<Adventures::AdventureCompetitionEventManager::EventData>();
        // This end is set on TimeManager's clock, while the timed island above uses
        // AdventureMainManager::Now() and a field of its own. The two timers read different ends.
        island->eventData->endTime = TimeManager::time() + 2.0;
        const engine::RoutineHandle timer = manager->StartRoutine(manager->CompetitionAdventureTimer(island));
        for (int i = 0; i < 6 && engine::RoutineScheduler::IsRunning(timer); ++i) {
            PassSeconds(1);
        }
        EXPECT_FALSE(engine::RoutineScheduler::IsRunning(timer));
    }
    ASSERT_TRUE(StepUntilAnswered(&FarmIsBack)) << "the farm is back";
    // Exactly one change is expected, the trip home from campaign_1. A second would mean that
    // comp_other's end had moved the player as well.
    EXPECT_EQ(sceneChanges, 1) << "the other island's end sent nobody home";
}

TEST_F(AdventureStartup, AnIslandTheListDoesNotHoldTakesThePlayerHomeWithAMessage) {
    const std::size_t asked = server.CountOfRequestsTo("Adventures/adventure");
    TravelFromTheFarm("campaign_99");
    ASSERT_TRUE(StepUntilAnswered(&FarmIsBack)) << "the farm is back";
    EXPECT_FALSE(AdventureMainManager::isInitialized);
    // One more request is allowed because the farm's own list may ask again on the return.
    EXPECT_LE(server.CountOfRequestsTo("Adventures/adventure"), asked + 1) << "no configuration of its own";
    UIManager* ui = UIManager::Singleton();
    ASSERT_NE(ui, nullptr);
    // Fetched after the return, since the message is shown by the farm's interface and not by the
    // island's.
    MessageDialogSimpleUIBehaviour* dialog = ui->messageDialogSimpleOverUI.Get();
    ASSERT_NE(dialog, nullptr);
    // The message may come some frames after the farm is up, so the test steps on until the dialog
    // has been given its data.
    ASSERT_TRUE(StepUntil([&] { return dialog->currentData.has_value(); })) << "the farm says why";
    EXPECT_FALSE(dialog->currentData->description.empty());
}

TEST_F(AdventureStartup, ARefusedConfigurationOrMetaTakesThePlayerHomeWithAMessage) {
    // The island's scene has no farm error window to resend from: each
    // refusal ends the start-up by its name, the farm keeps the islands'
    // texts, and the next trip still works.
    const std::string name = Adventures::AdventureLocalizationManager::GetLocalization("campaign_1", true);
    // Makes the later comparisons meaningful: the name must be a real text before the refusals,
    // not the bare id.
    ASSERT_NE(name, "campaign_1");
    // The first round refuses the island's configuration, the second the islands' meta, so the
    // start-up is broken off at two different requests.
    for (const char* route : {"Adventures/adventure", "Adventures/get"}) {
        SCOPED_TRACE(route);
        // One request is refused and the route then answers again. The farm can load its own data
        // on the return, and the next trip is not held back.
        server.Script(route, {.refused = true, .times = 1});
        TravelFromTheFarm("campaign_1");
        ASSERT_TRUE(StepUntilAnswered(&FarmIsBack)) << "the farm is back";
        MessageDialogSimpleUIBehaviour* dialog = UIManager::Singleton()->messageDialogSimpleOverUI.Get();
        ASSERT_NE(dialog, nullptr);
        ASSERT_TRUE(StepUntil([&] { return dialog->currentData.has_value(); })) << "the farm says why";
        EXPECT_FALSE(dialog->currentData->description.empty());
        // Emptied so that this round's message cannot satisfy the next round's wait.
        dialog->currentData.reset();
        EXPECT_EQ(Adventures::AdventureLocalizationManager::GetLocalization("campaign_1", true), name);
        EXPECT_TRUE(AdventureMainManager::HasCachedMetaData());
    }
    TravelFromTheFarm("campaign_1");
    int steps = 0;
    auto watch = Manager()->onStartupStep.Subscribe([&](int) { ++steps; });
    // Waits on the step count and not on the initialised flag, so the trip has to run the build
    // through to its last step.
    EXPECT_TRUE(StepUntilAnswered([&] { return steps == 26; })) << "a trip after the refusals builds the island";
}

TEST_F(AdventureStartup, WithoutTheScenesBundleTheFarmStaysAndSaysWhy) {
    // The bundle that names the island's scene is not at hand.
    std::vector<MainManager::BundlePtr> kept;
    // A reference, so the erasing below changes the list the client itself searches. That is why
    // the removed bundles are kept aside and put back for the last trip.
    auto& list = MainManager::m_StaticAssetBundleMainList;
    for (auto it = list.begin(); it != list.end();) {
        if ((*it)->GetSceneName()) {
            // Copied out before the erase, which ends the list's own element.
            kept.push_back(*it);
            // The erase hands back the following element, so the iterator moves on by itself here
            // and is advanced by hand only in the other branch. Advancing in both would skip a
            // bundle.
            it = list.erase(it);
        } else {
            ++it;
        }
    }
    // With nothing removed the trip would simply go, and the rest of the test would check the
    // wrong thing.
    ASSERT_FALSE(kept.empty());
    MainManager* farm = MainManager::Singleton();
    // The call still answers true: the missing scene shows only later, as a message on the farm
    // and not as a refusal here.
    ASSERT_TRUE(MainManager::TryTravelAdventure("campaign_1"));
    MessageDialogSimpleUIBehaviour* dialog = UIManager::Singleton()->messageDialogSimpleOverUI.Get();
    ASSERT_NE(dialog, nullptr);
    ASSERT_TRUE(StepUntil([&] { return dialog->currentData.has_value(); })) << "the farm says why";
    // The same object as before the attempt, so the farm was never left and rebuilt.
    EXPECT_EQ(MainManager::Singleton(), farm) << "the farm stays";
    EXPECT_EQ(AdventureMainManager::Singleton(), nullptr);
    EXPECT_FALSE(ExpeditionSceneSwitcher::Singleton()->id.has_value());
    // The travel flag and the switcher's id must both be cleared after the failed attempt, leaving
    // the state as it was before it.
    EXPECT_FALSE(MainManager::isTravelingToAdventure);
    // With the bundle back the trip goes.
    dialog->currentData.reset();
    // The bundles return at the end of the list, so their place in it may differ from before; the
    // trip has to work all the same.
    list.insert(list.end(), kept.begin(), kept.end());
    TravelFromTheFarm("campaign_1");
}

TEST_F(AdventureStartup, TheWorldsAdventureTextAssetsAreReadWhereTheirReadersLook) {
    // The hidden objects when the farm's list loads, before any island's
    // bundle is open; the tunables on the island, after the farm's closed.
    EXPECT_EQ(Adventures::AdventureMapObjectsManager::hiddenMapObjectTemplateIDList,
              (std::vector<std::string>{"chest_wooden", "workshop_east"}));
    SailToTheIsland("campaign_1");
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_FLOAT_EQ(Adventures::AdventureTileManager::AdventureGroundTile::reloadSpriteWaitTime(), 2.5f);
    EXPECT_FLOAT_EQ(Adventures::AdventureScenarioManager::afterMoveCameraAndTeleportObjectsDelayTime, 0.75f);
}

TEST_F(AdventureStartup, ASingleTileGivesTwentyByTenAroundIt) {
    TravelFromTheFarm("campaign_1");
    AdventureMainManager* manager = Manager();
    // Called directly with a small map, replacing the bounds held so far. The ground comes as
    // groups by type, each with its own list of cells.
    manager->GenerateMapBounds(engine::JSONNode::Parse(R"([{"type": "grass", "coords": [[2, 1, 0]]}])"));
    // The expected centre goes through the tile manager's own conversion from cell to position, so
    // no cell size is written into the test.
    const auto centre = Adventures::AdventureTileManager::GetTileCenterIndex(engine::Vector3Int{2, 1, 0});
    EXPECT_FLOAT_EQ(manager->MapBounds.width, 10.f) << "half the width given";
    EXPECT_FLOAT_EQ(manager->MapBounds.height, 10.f);
    EXPECT_FLOAT_EQ(manager->MapBounds.center.x, centre.x);
    EXPECT_FLOAT_EQ(manager->MapBounds.center.y, centre.y);
    // No tile: the same size around the origin.
    manager->GenerateMapBounds(engine::JSONNode::Parse("[]"));
    // The manager still holds the bounds of the call before, so an empty list has to write its own
    // values and must not just return early.
    EXPECT_FLOAT_EQ(manager->MapBounds.width, 10.f);
    EXPECT_FLOAT_EQ(manager->MapBounds.center.x, 0.f);
    // Two tiles: twice their span, centred between them.
    manager->GenerateMapBounds(engine::JSONNode::Parse(R"([{"type": "a", "coords": [[0, 0, 0]]},
                                                          {"type": "b", "coords": [[4, 0, 0]]}])"));
    const auto right = Adventures::AdventureTileManager::GetTileCenterIndex(engine::Vector3Int{4, 0, 0});
    const auto left = Adventures::AdventureTileManager::GetTileCenterIndex(engine::Vector3Int{0, 0, 0});
    // The doubled span is halved again when it is stored, so the kept width equals the distance
    // between the two centres. If they stood 4 apart, 8 would be given and 4 kept.
    EXPECT_FLOAT_EQ(manager->MapBounds.width, std::fabs(right.x - left.x));
    // The centre is the midpoint of the outermost tiles' centres; with cells 0 and 4 in a row it
    // falls on the middle of the two, whichever group each came from.
    EXPECT_FLOAT_EQ(manager->MapBounds.center.x, (right.x + left.x) / 2.f);
}

}  // namespace
