// A visit to a trade island on the farm the client opens against the
// stand-in: the curtain, the camera at the island, the HUD's island mode, the
// island's objects on their tiles, the trader, the dig and the way home.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "engine/assets/AnimationClip.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/render/Screenshot.h"
#include "engine/scene/Animator.h"
#include "engine/scene/SpriteRenderer.h"
#include "src/core/MainManager.h"
#include "src/core/NotInClient.h"
#include "src/farm/map/CameraManager.h"
#include "src/farm/map/TerrainManager.h"
#include "src/farm/map/TileEntity.h"
#include "src/farm/objects/BaseMapObjectBehaviour.h"
#include "src/features/trade/IslandContainerBehaviour.h"
#include "src/features/trade/IslandMarketUIBehaviour.h"
#include "src/features/trade/IslandObjectBehaviour.h"
#include "src/features/trade/IslandTraderBehaviour.h"
#include "src/features/trade/IslandTreasureCollectionUIBehaviour.h"
#include "src/features/trade/TreasureIslandBehaviour.h"
#include "src/features/trade/IslandKeyListUIBehaviour.h"
#include "src/net/ProfileManager.h"
#include "src/net/WWWRequestManager.h"
#include "src/ui/BaseUIBehaviour.h"
#include "src/ui/MessageDialogUIBehaviour.h"
#include "src/ui/UIManager.h"
#include "src/ui/UIQueEntity.h"
#include "src/ui/hud/HudUIBehaviour.h"
#include "engine/core/Input.h"
#include "engine/data/JSONNode.h"
#include "engine/ui/Text.h"
#include "src/features/tutorial/TutorialArrowUIBehaviour.h"
#include "src/features/tutorial/TutorialManager.h"
#include "src/features/tutorial/TutorialUIBehaviour.h"
#include "src/services/LocalizationManager.h"
#include "src/services/MainManagerSprites.h"
#include "src/services/MissingContent.h"
#include "tests/features/tutorial/TutorialTestSteps.h"
#include "tests/support/OpenFarm.h"
#include "src/farm/objects/RadialUIBehaviour.h"
#include "tests/farm/objects/FarmTouches.h"
#include "tests/support/OffscreenFarmFixture.h"

namespace {

using Vec = engine::Vector2Int;
constexpr const char* kUid = "100001";

// Opens the farm and waits for the islands' records before the test body runs. The helpers drive a
// whole trip or tap, stepping frames until it is done. Both pointers are plain addresses taken
// once in SetUp, so they hold only as long as the scene and the records do: after a restart of the
// game they must be fetched again.
class IslandVisit : public testsupport::OffscreenFarmFixture {
protected:
    IslandVisit() : OffscreenFarmFixture("island_visit") {}

    void SetUp() override {
        OffscreenFarmFixture::SetUp();
        // A failed ASSERT leaves only the function it stands in. Without this check a farm that
        // did not open would still be searched for its island below.
        if (HasFatalFailure()) {
            return;
        }
        // The records are read a few lines down, so they have to be loaded first.
        ASSERT_TRUE(StepUntil([] { return TreasureIslandBehaviour::isTreasureInited(); }));
        container = IslandContainerBehaviour::Singleton();
        ASSERT_NE(container, nullptr) << "the farm scene holds the island object";
        // The island is reached in two ways, by its own singleton and through MainManager. Both
        // must lead to the same object, or the tests would check one and the client would dress
        // the other.
        ASSERT_EQ(MainManager::Singleton()->islandContainer.Get(), container);
        // Kept as an address, not a copy: tests compare it with currentIslandData and watch the
        // client change its fields.
        amber = TreasureIslandBehaviour::islandDict()->at("island_amber");
        // Greeted already, so no tutorial holds the taps; the greeting's own test clears it.
        amber->greetingsShowTime = 1800000000;
    }

    // A full trip out. VisitIsland raises the travelling flag before it returns, and that is
    // checked first: a refused trip would otherwise satisfy the wait below at once. A failed
    // ASSERT here ends only this helper, which is why some tests ask AtIsland() again after it.
    void Visit(const std::string& island) {
        IslandContainerBehaviour::VisitIsland(island);
        ASSERT_TRUE(IslandContainerBehaviour::isTravelling());
        ASSERT_TRUE(StepUntil([] { return !IslandContainerBehaviour::isTravelling(); }));
    }
    // Waits out the trip back. Unlike Visit it does not check that a trip began, so a refused
    // return passes straight through; tests that depend on the arrival look at AtIsland()
    // afterwards. The flag picks the return that ends at the pirate.
    void Home(bool pirate = false) {
        IslandContainerBehaviour::ReturnToFarm(pirate);
        ASSERT_TRUE(StepUntil([] { return !IslandContainerBehaviour::isTravelling(); }));
    }
    // Tells where the camera is, not whether a trip is running: during a trip it stays false until
    // the camera has moved behind the curtain.
    static bool AtIsland() {
        return CameraManager::Singleton()->cameraLocation == CameraManager::CameraLocation::Island;
    }
    // A finger's tap on the screen point where the object is touched first.
    void Tap(IslandObjectBehaviour& object) {
        CameraManager& camera = *CameraManager::Singleton();
        // The camera moves first, since the screen point worked out next depends on where it
        // looks.
        farmtouches::LookAt(camera, *harness, object);
        const engine::Vector2 at = farmtouches::ScreenOf(camera, object);
        // Down and up carry the same finger id and fall in different frames, so the client sees a
        // press and then its release. The three steps after the release give the tap time to reach
        // the object.
        engine::Input::FeedTouchDown(7, at);
        harness->Step();
        engine::Input::FeedTouchUp(7, at);
        harness->Step(3);
    }

    // Owned by the scene; the fixture only looks at it.
    IslandContainerBehaviour* container = nullptr;
    // One of the records in islandDict(), marked as greeted in SetUp. A test about the greeting
    // sets the time back to 0, and a test on another island has to mark that island's record
    // itself.
    TreasureIslandBehaviour::Data* amber = nullptr;
};

// Follows one round trip in order: a refused island, the curtain, the camera's move, the dressed
// island, the way home. A second trip then takes the pirate's way back.
TEST_F(IslandVisit, TheCurtainTakesTheCameraToTheDressedIslandAndBack) {
    HudUIBehaviour* hud = HudUIBehaviour::Current();
    ASSERT_NE(hud, nullptr);
    // The refusal shows at once, with no frame stepped: an unknown name must not raise the
    // travelling flag, or the real visit after it would be ignored.
    IslandContainerBehaviour::VisitIsland("island_nowhere");
    EXPECT_FALSE(IslandContainerBehaviour::isTravelling()) << "an island that does not exist is no travel";
    IslandContainerBehaviour::VisitIsland("island_amber");
    BaseUIBehaviour* curtain = UIManager::Singleton()->curtainVisit.Get();
    ASSERT_NE(curtain, nullptr);
    // Stops in the middle of the trip, when the curtain is up but the camera has not moved. The
    // next two requests are only meaningful in this gap.
    ASSERT_TRUE(StepUntil([&] { return curtain->isActive(); })) << "the curtain comes up";
    EXPECT_FALSE(AtIsland()) << "the camera waits behind the curtain";
    // Had either request been taken, the trip would end with granite as the current island or with
    // the camera at the farm. Ending at amber shows both were dropped, not queued.
    IslandContainerBehaviour::VisitIsland("island_granite");
    IslandContainerBehaviour::ReturnToFarm(false);
    ASSERT_TRUE(StepUntil([] { return !IslandContainerBehaviour::isTravelling(); }));
    EXPECT_EQ(IslandContainerBehaviour::currentIslandData, amber) << "a travel asked for during the curtain is ignored";
    EXPECT_TRUE(AtIsland());
    EXPECT_FALSE(hud->hudActiveBase()) << "the HUD is in its island mode";
    EXPECT_FALSE(curtain->isActive());
    EXPECT_TRUE(container->isShown());

    // Each object stands on its island tile, mirrored from the layout.
    struct Placed {
        const char* what;
        IslandObjectBehaviour* object;
        Vec bottom;
        Vec size;
    };
    // The ship is not in this table; it is covered by the registration order below and by its own
    // tap in the last test.
    const std::vector<Placed> placed = {
        {"sign", container->sign.Get(), {1, 1}, {1, 1}},
        {"stone", container->stone.Get(), {6, 1}, {1, 1}},
        {"market stand", container->marketStand.Get(), {3, 6}, {3, 2}},
        {"treasure", container->treasureObject.Get(), {7, 4}, {1, 1}},
        {"trader", container->trader->islandObjectBehaviour.Get(), {2, 5}, {1, 1}},
    };
    for (const Placed& p : placed) {
        SCOPED_TRACE(p.what);
        // Stops the test at a missing object, as the lines after it read through the pointer.
        ASSERT_NE(p.object, nullptr);
        EXPECT_EQ(p.object->bottomIndexes(), p.bottom);
        EXPECT_EQ(p.object->size(), p.size);
        // The object's own idea of its place is not enough: the terrain must carry its map id too.
        // Only the bottom tile is looked up, so the market stand's other tiles are not checked
        // here.
        EXPECT_TRUE(TerrainManager::GetIslandTile(p.bottom).HasMapId(p.object->mapId()));
        EXPECT_TRUE(p.object->baseMapObjectBehaviour->gameObject().activeSelf()) << "its picture loaded";
    }
    EXPECT_EQ(container->trader->islandObjectBehaviour->baseMapObjectBehaviour->name_id(), "character_island_amber");
    // The draw order's pass walks the objects as they were registered, not by id.
    std::vector<IslandObjectBehaviour*> registered;
    // The order list holds ids alone; each is looked up in the map of objects to get the pointer
    // to compare.
    for (const std::uint64_t id : container->registryOrder()) {
        registered.push_back(container->mapObjects().at(id).Get());
    }
    // Comparing whole lists checks the order and the number together, so an object registered
    // twice or left out fails as well. The treasure comes before the stand here, unlike in the
    // table above.
    const std::vector<IslandObjectBehaviour*> expected = {
        container->sign.Get(), container->stone.Get(), container->treasureObject.Get(), container->marketStand.Get(),
        container->shipObject.Get(), container->trader->islandObjectBehaviour.Get()};
    EXPECT_EQ(registered, expected);
    // Further back on the grid is drawn first.
    EXPECT_GT(container->sign->sortingOrder(), container->treasureObject->sortingOrder());
    // A higher order is drawn later and so lies in front. The trader on row 5 must cover the stand
    // whose bottom is on row 6, just as the sign on row 1 comes in front of the treasure on row 4.
    EXPECT_GT(container->trader->islandObjectBehaviour->sortingOrder(), container->marketStand->sortingOrder());

    BaseUIBehaviour* dialog = UIManager::Singleton()->visitingIslandUI->baseUI.Get();
    // The dialog would cover the island in the picture taken next. A null dialog counts as gone.
    ASSERT_TRUE(StepUntil([&] { return dialog == nullptr || !dialog->isActive(); })) << "the travel dialog goes";
    harness->Step(3);
    const auto frame = view->Capture();
    // The frame is kept for a person to look at; nothing in this test checks its pixels.
    view->Keep(frame, "island-visit.png");

    Home();
    EXPECT_FALSE(AtIsland());
    EXPECT_TRUE(hud->hudActiveBase());
    EXPECT_FALSE(container->isShown()) << "the island is put away at home";
    EXPECT_FALSE(container->trader->shadowObject) << "the trader's shadow goes with the way home";
    // Called when already at home, so it must be refused without raising the flag. A trip started
    // here would also block the next Visit.
    IslandContainerBehaviour::ReturnToFarm(false);
    EXPECT_FALSE(IslandContainerBehaviour::isTravelling()) << "no way home from the farm";

    // A second trip shows that the first left nothing behind that blocks travel, and that the
    // pirate's way home ends at the farm too.
    Visit("island_amber");
    Home(true);
    EXPECT_FALSE(AtIsland());
}

// The way home with the pirate flag glides the camera to the pirate; with no
// working pottery on the farm (the world's) the arrow points at him.
TEST_F(IslandVisit, TheWayHomeToThePirateWithoutAPotteryPointsAtHim) {
    const TutorialArrowUIBehaviour* arrow = HudUIBehaviour::Current()->tutorialArrowUI.Get();
    ASSERT_NE(arrow, nullptr);
    // Looked up by his fixed map id, so that the arrow's target can be compared with his very
    // object.
    auto* pirate = MapObjectsManager::GetMapObject<BaseMapObjectBehaviour>(MapObjectsManager::MAP_ID_PIRATE_DRAKE);
    ASSERT_NE(pirate, nullptr);
    // The premise of this test. With a pottery on the farm the same way home may open the key
    // list, as the next test shows.
    ASSERT_TRUE(MapObjectsManager::Singleton()->GetMapObjectsByName<BaseMapObjectBehaviour>("production_pottery").empty());
    Visit("island_granite");
    Home(true);
    // Home() returns when the travel flag falls, but the camera may still be gliding to the
    // pirate. The arrow comes only after that, hence the higher limit on the wait.
    ASSERT_TRUE(StepUntil([&] { return arrow->target.Get() == &pirate->gameObject(); }, 1200))
        << "the arrow stands over the pirate once the camera is there";
    // The two endings exclude each other: arrow here, key list with a pottery.
    EXPECT_FALSE(UIManager::Singleton()->islandKeyListUI->isActive());
}

// A farm with a built pottery: the key list opens on the visited island's tab instead.
class IslandVisitWithPottery : public IslandVisit {
protected:
    void SetUp() override {
        server.SetPlayerMapItem(kUid, "i_pottery",
                                R"({"sname": "building_pottery", "x": 16, "y": 20, "build_complete": 1,
                                    "build_complete_ts": 1700000000, "queue": {}})");
        IslandVisit::SetUp();
    }
};

TEST_F(IslandVisitWithPottery, TheWayHomeToThePirateOpensTheKeyListOnTheIslandsTab) {
    const auto pottery = MapObjectsManager::Singleton()->GetMapObjectsByName<BaseMapObjectBehaviour>("production_pottery");
    ASSERT_FALSE(pottery.empty());
    // The world draws no pottery, so the stage its built look would set is set here.
    pottery.front()->stage(1);
    Visit("island_granite");
    Home(true);
    BaseUIBehaviour* keys = UIManager::Singleton()->islandKeyListUI.Get();
    // An active window may still be sliding in. Waiting for the end of the transition lets the tab
    // and its list settle before they are read.
    ASSERT_TRUE(StepUntil([&] { return keys->isActive() && !keys->isInTransition(); }, 1200));
    const IslandKeyListUIBehaviour* list = IslandKeyListUIBehaviour::Current();
    ASSERT_NE(list, nullptr);
    // Guards the index below: the second tab needs at least two.
    ASSERT_GT(list->m_Tabs.size(), 1u);
    EXPECT_EQ(list->selectedTab(), list->m_Tabs[1].Get()) << "granite, the second island";
    // Compares addresses: the window must show granite's own price list, not another island's with
    // equal prices.
    EXPECT_EQ(list->currentKeyList, &TreasureIslandBehaviour::islandDict()->at("island_granite")->treasureKeyPriceList);
    // The counterpart of the test before: with the key list open, no arrow points at anything.
    EXPECT_EQ(HudUIBehaviour::Current()->tutorialArrowUI->target.Get(), nullptr);
}

// Follows keys and pieces through three calls: one without a key, one answered on the island, and
// one whose answer is held back until the player has sailed home and on to granite.
TEST_F(IslandVisit, ADigTakesTheKeyRecordsThePiecesAndAnAnswerAtHomeCreditsWithoutFlights) {
    Visit("island_amber");
    ASSERT_TRUE(AtIsland());
    IslandContainerBehaviour::FindTreasure();
    EXPECT_TRUE(server.RequestsTo("Islands/treasure_find").empty()) << "no key, no dig";

    server.SetPlayerItem(kUid, "amber_key", 2);
    ProfileManager::AddItem("amber_key", 2);
    IslandContainerBehaviour::FindTreasure();
    // Checked without a frame in between, so it is the client's own deduction, made before the
    // answer.
    EXPECT_EQ(ProfileManager::ItemCount("amber_key"), 1) << "the key is taken at once";
    // estTime is set by the answer, so a value above 0 means the dig was accepted and the treasure
    // is waiting.
    ASSERT_TRUE(StepUntil([&] { return amber->treasureData.estTime > 0; }));
    const auto sent = server.RequestsTo("Islands/treasure_find");
    // Exactly one request also covers the first call: the dig without a key sent nothing in the
    // frames since.
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].Param("island_id"), "island_amber");
    // Counts pieces, not finished items: an item with two of its pieces found adds 2.
    int pieces = 0;
    for (const auto& item : amber->collectionData.itemList) {
        pieces += static_cast<int>(item.collectedIndexList.size());
    }
    EXPECT_EQ(pieces, 2) << "the world's two pieces a dig";

    // The next dig's answer comes after the player sailed home: it is credited
    // at once, with no flights from a treasure that is not on the screen.
    server.AdvanceTime(601);
    PassSeconds(601);
    // With the answer held, the trip home and on to granite fits between the request and its
    // answer.
    server.Script("Islands/treasure_find", testserver::Behaviour{.hold = true});
    IslandContainerBehaviour::FindTreasure();
    // Frames carry the request out: the transfer moves only while the client polls it.
    ASSERT_TRUE(StepUntilDelivered([&] { return server.WaitForHeld("Islands/treasure_find", 1, 0); }))
        << server.RequestsTo("Islands/treasure_find").size() << " " << ProfileManager::ItemCount("amber_key");
    Home();
    // And on to another island before the answer comes: its pieces are
    // amber's, so neither collection records them.
    Visit("island_granite");
    ASSERT_TRUE(AtIsland());
    // Now granite's record. The check against amber below makes sure the comparison is not made on
    // the island that was dug.
    TreasureIslandBehaviour::Data* granite = IslandContainerBehaviour::currentIslandData;
    ASSERT_NE(granite, nullptr);
    ASSERT_NE(granite, amber);
    const auto collected = [](const TreasureIslandBehaviour::Data& island) {
        int count = 0;
        for (const auto& item : island.collectionData.itemList) {
            count += static_cast<int>(item.collectedIndexList.size());
        }
        return count;
    };
    // Both counts are taken before the release, so what changes after them can be laid to the late
    // answer.
    const int granitePieces = collected(*granite);
    const int coins = ProfileManager::ItemCount("coins");
    server.Release("Islands/treasure_find");
    // The coins are the sign that the answer was handled. At least 50 more is asked for, not
    // exactly 50, so other income in the same frames does no harm.
    ASSERT_TRUE(StepUntil([&] { return ProfileManager::ItemCount("coins") >= coins + 50; }));
    // Two keys, two digs: 2 - 1 - 1 = 0. The late answer neither gives a key back nor takes
    // another.
    EXPECT_EQ(ProfileManager::ItemCount("amber_key"), 0);
    EXPECT_EQ(collected(*granite), granitePieces) << "amber's pieces landed on granite";
}

// The collection's window opens by itself two seconds after the dig that
// finds the last piece, and only then.
TEST_F(IslandVisit, TheDigThatCompletesTheCollectionOpensItsWindowTwoSecondsLater) {
    // The loop digs until the last item is found, checking after each dig that the window is still
    // closed, and remembers when the latest answer came. The two seconds are measured from that
    // moment.
    Visit("island_amber");
    const BaseUIBehaviour* window = UIManager::Singleton()->islandTreasureCollectionUI.Get();
    ASSERT_NE(window, nullptr);
    // Counts finished items, not pieces. A list without items would count as complete at once, and
    // no dig would be made.
    const auto complete = [&] {
        return amber->collectionData.CollectedItemCount() >= static_cast<int>(amber->collectionData.itemList.size());
    };
    double answered = 0.0;
    // Which pieces come up is left to the digs, so the loop runs until the collection is full; 20
    // digs is the limit that keeps it from running on.
    for (int dig = 0; dig < 20 && !complete(); ++dig) {
        server.SetPlayerItem(kUid, "amber_key", 1);
        ProfileManager::AddItem("amber_key", 1 - ProfileManager::ItemCount("amber_key"));
        const int before = amber->collectionData.CollectedItemCount();
        IslandContainerBehaviour::FindTreasure();
        ASSERT_TRUE(StepUntil([&] { return amber->treasureData.estTime > 0; })) << dig;
        answered = engine::Time::time();
        EXPECT_FALSE(window->isActive()) << "not at the answer, dig " << dig << " from " << before;
        // Leaves before the speedup and its steps, so nothing more happens between the completing
        // answer and the wait for the window.
        if (complete()) {
            break;
        }
        // The treasure's wait is bought off rather than waited out: the
        // clocks stay, so nothing timed on the farm (a decoration leaving)
        // comes between.
        server.SetPlayerItem(kUid, "ruby", 999);
        // The requests of earlier rounds stay in the log. Waiting for the number to grow keeps a
        // round from being satisfied by the speedup of the one before.
        const std::size_t speedups = server.RequestsTo("Islands/treasure_speedup").size();
        amber->treasureData.Speedup();
        ASSERT_TRUE(StepUntil([&] {
            return server.RequestsTo("Islands/treasure_speedup").size() > speedups &&
                   server.LastAnswerTo("Islands/treasure_speedup").has_value();
        }));
        // A few frames for the client to take in the answer, and a chance for a window opened
        // wrongly to show itself.
        harness->Step(3);
        EXPECT_FALSE(window->isActive()) << "an incomplete collection opens nothing";
    }
    ASSERT_TRUE(complete());
    // The text after the check is built only when the check fails. It names the window showing in
    // each of three queues, with its visible lines, or a dash for an empty one, so a failure tells
    // what stood in the way.
    ASSERT_TRUE(StepUntil([&] { return window->isActive(); }, 600)) << [] {
        std::string up;
        for (int q = 0; q < 3; ++q) {
            const BaseUIBehaviour* shown = UIManager::Singleton()->GetUIQue(q)->showingBaseUI.Get();
            up += shown != nullptr ? shown->gameObject().name() + " " : std::string("- ");
            if (shown != nullptr) {
                for (const engine::Text* line : shown->gameObject().GetComponentsInChildren<engine::Text>(false)) {
                    up += "[" + line->text() + "] ";
                }
            }
        }
        return up;
    }();
    // Not before its two seconds; how soon after depends on the frames' length.
    EXPECT_GE(engine::Time::time() - answered, 2.0);
    // Closed, it stays closed: the dig opened it once.
    UIManager::Singleton()->islandTreasureCollectionUI->Hide();
    ASSERT_TRUE(StepUntil([&] { return !window->isActive(); }));
    // Long enough for a second, repeated opening to show up if the dig's timer had not ended with
    // the first.
    harness->Step(300);
    EXPECT_FALSE(window->isActive());
}

// A refused dig: the key taken at once comes back with the server's holdings,
// the treasure does not start waiting, and the player can dig again.
TEST_F(IslandVisit, ARefusedDigReSynchronisesTheKeyAndTheTreasure) {
    Visit("island_amber");
    server.SetPlayerItem(kUid, "amber_key", 2);
    ProfileManager::AddItem("amber_key", 2 - ProfileManager::ItemCount("amber_key"));
    // Only the next dig is refused; the later one must be able to succeed.
    server.Script("Islands/treasure_find", testserver::Behaviour{.refused = true, .times = 1});
    // The counter is static and may not start at 0, so the test looks for growth.
    const int synchronisations = WWWRequestManager::synchronizeRequests;
    IslandContainerBehaviour::FindTreasure();
    EXPECT_EQ(ProfileManager::ItemCount("amber_key"), 1);
    ASSERT_TRUE(StepUntil([&] { return WWWRequestManager::synchronizeRequests > synchronisations; }));
    engine::GameObject* fixing = UIManager::Singleton()->errorUI.Get();
    ASSERT_NE(fixing, nullptr);
    // The re-synchronisation is over when its window is gone and the loading flag is down. Reading
    // the key count earlier could still give the client's own 1. It takes longer than a plain
    // answer, so the limit is higher.
    ASSERT_TRUE(StepUntil([&] { return !fixing->activeSelf() && !MainManager::Singleton()->isLoading; }, 3000));
    harness->Step(10);
    EXPECT_EQ(ProfileManager::ItemCount("amber_key"), 2) << "the server's count";
    EXPECT_EQ(amber->treasureData.estTime, 0) << "no wait from a dig that did not happen";
    server.ClearScripts();
    IslandContainerBehaviour::FindTreasure();
    ASSERT_TRUE(StepUntil([&] { return amber->treasureData.estTime > 0; })) << "the next dig goes through";
    EXPECT_EQ(server.PlayerHoldings(kUid).Count("amber_key"), 1);
}

TEST_F(IslandVisit, TheTraderWalksOnFreeTilesOfItsAreaAndStandsWhenHemmedIn) {
    Visit("island_amber");
    IslandTraderBehaviour* trader = container->trader.Get();
    ASSERT_NE(trader, nullptr);
    IslandObjectBehaviour* object = trader->islandObjectBehaviour.Get();
    // Hemmed in on all four sides it stays, drawing new idle periods.
    const std::vector<Vec> around = {{1, 5}, {3, 5}, {2, 4}, {2, 6}};
    for (const Vec& tile : around) {
        TerrainManager::MarkIslandMapId(tile, {1, 1}, 9001);
    }
    // Thirty separate seconds, not one jump of thirty, so that several idle periods can run out
    // and a walk begun in between has a chance to be seen.
    for (int i = 0; i < 30; ++i) {
        PassSeconds(1);
        EXPECT_EQ(trader->state(), IslandTraderBehaviour::State::Idle);
    }
    EXPECT_EQ(object->bottomIndexes(), (Vec{2, 5}));
    // Cleared with the same size and id they were marked with, or the tiles would stay taken and
    // he could not walk below.
    for (const Vec& tile : around) {
        TerrainManager::RemoveIslandMapId(tile, {1, 1}, 9001);
    }
    // Free again, it walks: on the seeded draw, only ever onto tiles of its area.
    engine::Random::InitState(11);
    engine::Animator* animator = trader->animator();
    ASSERT_NE(animator, nullptr);
    // The character's own clip, from the islands' bundle: one that moves the picture.
    const auto playsOwnWalk = [&] {
        // The list of clips can be empty, so that is tested before the first one is read. A clip
        // without curves moves nothing and does not count as his walk.
        const std::vector<engine::AnimatorClipInfo> clips = animator->GetCurrentAnimatorClipInfo(0);
        return !clips.empty() && clips.front().clip && clips.front().clip->hasCurves();
    };
    EXPECT_EQ(animator->GetCurrentAnimatorStateInfo(0).name, IslandTraderBehaviour::IDLE);
    bool walked = false;
    bool sawWalkClip = false;
    // Stops as soon as he is on another tile. Until then each frame checks that the tile belongs
    // to his area and that the animator's walking flag agrees with his state.
    for (int i = 0; i < 600 && !walked; ++i) {
        harness->Step();
        const Vec at = object->bottomIndexes();
        ASSERT_TRUE(IslandTraderBehaviour::IsInTradersArea(at.x, at.y)) << at.x << "," << at.y;
        ASSERT_EQ(animator->GetBool(IslandTraderBehaviour::m_AnimatorWalkB_ID),
                  trader->state() == IslandTraderBehaviour::State::Walk);
        if (trader->state() == IslandTraderBehaviour::State::Walk) {
            // One frame with the right clip is enough. The animator may enter its walking state
            // later than the flag is set, so asking for it in each frame would be too strict.
            sawWalkClip = sawWalkClip || (animator->GetCurrentAnimatorStateInfo(0).name == IslandTraderBehaviour::WALK &&
                                          playsOwnWalk());
        }
        walked = !(at == Vec{2, 5});
    }
    EXPECT_TRUE(walked);
    EXPECT_TRUE(sawWalkClip) << "the character's own walking clip plays while it walks";
    // His tile can change while he is still on the way, so the walk is stepped to its end first.
    for (int i = 0; i < 600 && trader->state() == IslandTraderBehaviour::State::Walk; ++i) {
        harness->Step();
    }
    // One more frame lets the animator follow the flag back to the idle state.
    harness->Step();
    EXPECT_EQ(animator->GetCurrentAnimatorStateInfo(0).name, IslandTraderBehaviour::IDLE) << "standing again";
}

// The trader's shadow comes from the scene's template with its shape and
// lies on the shadows' layer, under his feet: where it meets his picture,
// he is drawn over it. A second visit dresses him again with the same one.
// Four frames, the trader and his animation held still: the ground alone,
// the shadow alone, the trader alone, both.
TEST_F(IslandVisit, TheTradersShadowLiesUnderHisFeetAndHeIsDrawnOverIt) {
    Visit("island_amber");
    Home();
    Visit("island_amber");
    IslandTraderBehaviour* trader = container->trader.Get();
    ASSERT_NE(trader, nullptr);
    // The shadow may come some frames after the arrival, so it is waited for, not read straight
    // away.
    ASSERT_TRUE(StepUntil([&] { return trader->shadowObject.Get() != nullptr; })) << "its picture loads";
    engine::GameObject* shadow = trader->shadowObject.Get();
    EXPECT_EQ(shadow->name(), "TraderShadow") << "made from the scene's template";
    // Counted among his children by name, since the reference alone would not show a shadow left
    // over from the first visit.
    int shadows = 0;
    for (const engine::GameObject* child : trader->gameObject().children()) {
        shadows += child->name() == "TraderShadow" ? 1 : 0;
    }
    EXPECT_EQ(shadows, 1) << "one shadow however often he is dressed";
    const auto* shadowPicture = shadow->GetComponent<engine::SpriteRenderer>();
    ASSERT_NE(shadowPicture, nullptr);
    EXPECT_EQ(shadowPicture->sortingLayerName(), "Shadows");
    engine::GameObject* picture = trader->picture.Get();
    ASSERT_NE(picture, nullptr);
    BaseUIBehaviour* dialog = UIManager::Singleton()->visitingIslandUI->baseUI.Get();
    ASSERT_TRUE(StepUntil([&] { return dialog == nullptr || !dialog->isActive(); }));
    // The four frames are compared pixel by pixel. If he walked or his animation ran on between
    // them, that movement would be taken for his shape or his shadow.
    trader->SetEnabled(false);
    if (engine::Animator* animator = trader->animator()) {
        animator->SetEnabled(false);
    }
    // Switches the two pictures, steps so that the change reaches the screen, then takes the
    // frame. All else on the island is the same in each call.
    const auto capture = [&](bool withShadow, bool withTrader) {
        shadow->SetActive(withShadow);
        picture->SetActive(withTrader);
        harness->Step(2);
        return view->Capture();
    };
    const auto ground = capture(false, false);
    const auto shadowOnly = capture(true, false);
    const auto traderOnly = capture(false, true);
    const auto both = capture(true, true);
    view->Keep(both, "island-trader-shadow.png");
    // Starts inside out, left at the full width and right at -1, so the first pixel sets all four
    // sides: adding (10, 20) gives left and right 10, top and bottom 20. y grows downwards, so
    // bottom is the larger number.
    struct Box {
        int left = testsupport::OffscreenView::kWidth, right = -1, top = testsupport::OffscreenView::kHeight,
            bottom = -1, count = 0;
        void Add(int x, int y) {
            left = std::min(left, x), right = std::max(right, x), top = std::min(top, y), bottom = std::max(bottom, y);
            ++count;
        }
    };
    Box shadowBox, traderBox;
    int overlap = 0;
    int traderOnTop = 0;
    for (int y = 0; y < testsupport::OffscreenView::kHeight; ++y) {
        for (int x = 0; x < testsupport::OffscreenView::kWidth; ++x) {
            const auto g = testsupport::OffscreenView::At(ground, x, y);
            const auto s = testsupport::OffscreenView::At(shadowOnly, x, y);
            const auto t = testsupport::OffscreenView::At(traderOnly, x, y);
            // A pixel belongs to the shadow if it differs from the bare ground by more than the
            // tolerance; the next line does the same for the trader. Small differences between
            // frames are thus left out.
            if (!s.Near(g, 8)) shadowBox.Add(x, y);
            if (!t.Near(g, 8)) traderBox.Add(x, y);
            // Only pixels that both of them change count as overlap, and only where the two look
            // different: where they look alike, the last frame could not tell which is on top.
            if (s.Near(g, 8) || t.Near(g, 8) || s.Near(t, 8)) continue;
            ++overlap;
            // The tolerance is tighter here, 4 and not 8, since the pixel must show the trader
            // himself and not the trader darkened by his shadow.
            traderOnTop += testsupport::OffscreenView::At(both, x, y).Near(t, 4) ? 1 : 0;
        }
    }
    ASSERT_GT(shadowBox.count, 100) << "the shadow darkens the island";
    ASSERT_GT(traderBox.count, 100);
    // His feet are the bottom of his picture: the shadow's middle lies there.
    const int shadowX = (shadowBox.left + shadowBox.right) / 2;
    // The middle must lie within a fifth of his height from the bottom of his picture. With a
    // trader from 100 to 200 the height is 100, so anything from 181 to 219 passes.
    const int shadowY = (shadowBox.top + shadowBox.bottom) / 2;
    const int height = traderBox.bottom - traderBox.top;
    EXPECT_GT(shadowX, traderBox.left);
    EXPECT_LT(shadowX, traderBox.right);
    EXPECT_GT(shadowY, traderBox.bottom - height / 5) << "shadow " << shadowY << ", trader " << traderBox.top << ".."
                                                      << traderBox.bottom;
    EXPECT_LT(shadowY, traderBox.bottom + height / 5);
    // Needed before the share is judged: with no overlap at all, 0 >= 0 would pass.
    ASSERT_GT(overlap, 20) << "the shadow lies under the trader's feet";
    // Nine tenths, written in whole numbers: of 50 shared pixels at least 45 must show him, as 45
    // * 10 = 450 = 50 * 9.
    EXPECT_GE(traderOnTop * 10, overlap * 9) << traderOnTop << " of " << overlap << " pixels show the trader";
}

// Opal's collection earns the campfire, whose icon only the shop's icon
// bundle holds, and nothing has loaded that bundle when the player first
// sails there: arriving fills the collection unseen and waits for the icon
// as the window's own opening does, instead of looking among the loaded
// bundles and finding nothing.
TEST_F(IslandVisit, ArrivingWaitsForTheCollectionRewardsIconFromItsBundle) {
    TreasureIslandBehaviour::Data* opal = TreasureIslandBehaviour::islandDict()->at("island_opal");
    // The test stands on this reward. If the world's data named another one, the icon might come
    // from elsewhere and the wait would prove nothing.
    ASSERT_EQ(opal->collectionData.rewardDecorationSname, "decoration_campfire");
    // SetUp marks only amber as greeted, so opal needs it here.
    opal->greetingsShowTime = 1800000000;
    Visit("island_opal");
    IslandTreasureCollectionUIBehaviour* window = IslandTreasureCollectionUIBehaviour::Current();
    ASSERT_NE(window, nullptr);
    ASSERT_NE(window->rewardImage.Get(), nullptr);
    ASSERT_TRUE(StepUntil([&] { return MainManagerSprites::IsRealSprite(window->rewardImage->sprite()); }))
        << "the collection's reward shows the campfire";
    // A real picture at the end is not enough: the client must not have looked too early and noted
    // the icon as missing on the way.
    EXPECT_FALSE(MissingContent::WasReported(MissingContent::Kind::Picture, "Images/Icons/decoration_campfire"));
    HudUIBehaviour* hud = HudUIBehaviour::Current();
    ASSERT_NE(hud->islandTreasureCollectionButtonImage.Get(), nullptr);
    // The HUD's button shows the same reward and must have its picture by now, with no wait of its
    // own.
    EXPECT_TRUE(MainManagerSprites::IsRealSprite(hud->islandTreasureCollectionButtonImage->sprite()));
}

// The area's first row lies on the island's edge: the tiles beyond it were
// never made, and a look around there finds nothing in the way.
TEST_F(IslandVisit, TheTraderWalksDownIntoTheAreasFirstRow) {
    Visit("island_amber");
    IslandTraderBehaviour* trader = container->trader.Get();
    ASSERT_NE(trader, nullptr);
    IslandObjectBehaviour* object = trader->islandObjectBehaviour.Get();
    // Puts him one row above the edge, so that a single step down reaches row 0.
    trader->Set("character_island_amber", {3, 1});
    ASSERT_EQ(object->bottomIndexes(), (Vec{3, 1}));
    // Looking down from row 0 leads to row -1, where there is no tile. The answer must be a plain
    // no, as his walk makes this check near the edge.
    EXPECT_FALSE(trader->HaveOtherVisitorsNear({3, 0}, {0, -1}));
    // Every other way is taken: down is the only walk.
    const std::vector<Vec> around = {{2, 1}, {4, 1}, {3, 2}};
    for (const Vec& tile : around) {
        TerrainManager::MarkIslandMapId(tile, {1, 1}, 9001);
    }
    bool entered = false;
    // Each round lets a second pass so that an idle period can end, then steps a walk that has
    // begun to its end, at most 120 frames. When he starts is drawn, so several rounds may go by
    // first.
    for (int i = 0; i < 60 && !entered; ++i) {
        PassSeconds(1);
        for (int f = 0; f < 120 && trader->state() == IslandTraderBehaviour::State::Walk; ++f) {
            harness->Step();
        }
        entered = object->bottomIndexes() == Vec{3, 0};
    }
    EXPECT_TRUE(entered) << "at " << object->bottomIndexes().x << "," << object->bottomIndexes().y;
    EXPECT_EQ(trader->state(), IslandTraderBehaviour::State::Idle) << "row 0 ends the area: it stands there";
    for (const Vec& tile : around) {
        TerrainManager::RemoveIslandMapId(tile, {1, 1}, 9001);
    }
}

TEST_F(IslandVisit, TheFirstVisitGreetsByTheTraderAndTheStandInKeepsTheTime) {
    // Takes back SetUp's mark: at 0 the island counts as not yet greeted.
    amber->greetingsShowTime = 0;
    // Empties the log, so that the settings request found further down was sent after this point.
    server.ClearRequests();
    Visit("island_amber");
    HudUIBehaviour* hud = HudUIBehaviour::Current();
    TutorialUIBehaviour* window = hud->tutorialUI.Get();
    TutorialArrowUIBehaviour* arrow = hud->tutorialArrowUI.Get();
    ASSERT_NE(window, nullptr);
    ASSERT_NE(arrow, nullptr);
    // Waits for the window to be settled and to hold the right text, since it can be active before
    // its line is set. The null checks let it poll while the parts are still coming.
    ASSERT_TRUE(StepUntil([&] {
        const BaseUIBehaviour* base = window->baseUI.Get();
        return base != nullptr && base->isActive() && !base->isInTransition() && window->descriptionText &&
               window->descriptionText->text() == LocalizationManager::GetText("ISLAND_AMBER_GREETINGS");
    })) << "the trader says the island's greeting";
    // A lookup that handed back its own key would make the comparison above match a key with
    // itself. This makes sure there is a real text.
    EXPECT_NE(LocalizationManager::GetText("ISLAND_AMBER_GREETINGS"), "ISLAND_AMBER_GREETINGS") << "the world's text";
    EXPECT_EQ(TutorialManager::currentTutorialType(), TutorialManager::TutorialType::IslandTraderTutorial);
    // The window has to be ready for a tap before one is fed, or the tap would be lost and the
    // window would stay open.
    ASSERT_TRUE(StepUntil([&] { return tutorialtests::TakesABackTap(*window); }));
    const engine::Vector2 away = testsupport::CentreOf(*window->baseUI->backButton);
    engine::Input::FeedTouchDown(0, away);
    harness->Step();
    engine::Input::FeedTouchUp(0, away);
    harness->Step();
    ASSERT_TRUE(StepUntil([&] { return !window->baseUI->isActive(); }));

    // The pointer shows the stand; its tap opens the market and ends the greeting.
    ASSERT_TRUE(StepUntil([&] { return arrow->isActive() && arrow->target.Get() == &container->marketStand->gameObject(); }));
    // Closing the window does not end the greeting: it runs on until the stand is tapped.
    EXPECT_TRUE(TutorialManager::isTutorial());
    // While the greeting runs the trader keeps his place beside the stand
    // (free, on the same seeded draw, he walks within seconds).
    engine::Random::InitState(11);
    const Vec standing = container->trader->islandObjectBehaviour->bottomIndexes();
    // The seed is the one with which the free trader leaves his tile in the walking test, so
    // twenty seconds without a step are the greeting's doing and not a lucky draw.
    harness->StepSeconds(20.0);
    EXPECT_EQ(container->trader->islandObjectBehaviour->bottomIndexes(), standing);
    EXPECT_TRUE(TutorialManager::isTutorial());
    Tap(*container->marketStand.Get());
    BaseUIBehaviour* market = UIManager::Singleton()->islandMarketUI.Get();
    ASSERT_TRUE(StepUntil([&] { return market->isActive(); }));
    // Both must be over: the running coroutine and the flag. The next visit would otherwise still
    // find a tutorial under way.
    ASSERT_TRUE(StepUntil([] { return !TutorialManager::TutorialCoroutine() && !TutorialManager::isTutorial(); }));
    EXPECT_FALSE(arrow->isActive());
    EXPECT_GT(amber->greetingsShowTime, 0);
    // The time is kept in two places, the island's record and the list that is saved; they must
    // agree.
    EXPECT_EQ(TreasureIslandBehaviour::showGreetingsTimeList().at("island_amber"), amber->greetingsShowTime);

    // What the stand-in keeps is the map of islands to their greeting's time.
    ASSERT_TRUE(StepUntil([&] { return !server.RequestsTo("flag:save_settings").empty(); }));
    // The latest request is read. A missing parameter becomes an empty text, so the comparison
    // below fails with its message instead of reading an empty optional.
    const std::string settings = server.RequestsTo("flag:save_settings").back().Param("settings").value_or("");
    const engine::JSONNode saved = engine::JSONNode::Parse(settings);
    // The list is itself JSON written as a string inside the settings, so it is parsed a second
    // time.
    const engine::JSONNode list = engine::JSONNode::Parse(saved["show_greetings_island_list"].Value());
    EXPECT_EQ(list["island_amber"].AsInt(), amber->greetingsShowTime) << settings;

    // Greeted: the next visit goes straight to the island.
    market->Hide();
    // The market must be closed before sailing, so that the second visit starts from a clear
    // screen.
    ASSERT_TRUE(StepUntil([&] { return !market->isActive(); }));
    Home();
    Visit("island_amber");
    // The greeting shows only after the travel flag has fallen. A second is stepped so that one
    // started by mistake would be seen.
    harness->StepSeconds(1.0);
    EXPECT_FALSE(TutorialManager::isTutorial());
    EXPECT_FALSE(window->baseUI->isActive());
}

TEST_F(IslandVisit, ARestartBehindTheCurtainLeavesTheNextVisitFree) {
    IslandContainerBehaviour::VisitIsland("island_amber");
    BaseUIBehaviour* curtain = UIManager::Singleton()->curtainVisit.Get();
    // The restart has to fall inside the trip, so the curtain and the travelling flag are both
    // checked before it.
    ASSERT_TRUE(StepUntil([&] { return curtain->isActive(); }));
    ASSERT_TRUE(IslandContainerBehaviour::isTravelling());
    MainManager::RestartGame();
    // The restart builds the scene and the records anew. All of these must be back before the next
    // lines use them; the fixture's container and amber belong to the old ones and are not touched
    // again in this test.
    ASSERT_TRUE(StepUntil([] {
        return MainManager::isInitialized() && TreasureIslandBehaviour::isTreasureInited() &&
               IslandContainerBehaviour::Singleton() != nullptr && CameraManager::Singleton() != nullptr;
    }));
    // The flag is static and does not go away with the scene. Left up, it would make the client
    // ignore each later visit.
    EXPECT_FALSE(IslandContainerBehaviour::isTravelling());
    EXPECT_EQ(IslandContainerBehaviour::currentIslandData, nullptr) << "no island kept from the freed records";
    harness->Step(5);
    Visit("island_granite");
    EXPECT_TRUE(AtIsland());
    // Looked up afresh, since the records were replaced by the restart.
    EXPECT_EQ(IslandContainerBehaviour::currentIslandData, TreasureIslandBehaviour::islandDict()->at("island_granite"));
}

TEST_F(IslandVisit, TapsOnTheIslandReachItsObjects) {
    Visit("island_amber");
    ASSERT_TRUE(AtIsland());
    BaseUIBehaviour* dialog = UIManager::Singleton()->visitingIslandUI->baseUI.Get();
    // While it is up, the dialog could take the taps meant for the island.
    ASSERT_TRUE(StepUntil([&] { return dialog == nullptr || !dialog->isActive(); }));
    HudUIBehaviour* hud = HudUIBehaviour::Current();
    IslandMarketUIBehaviour* market = IslandMarketUIBehaviour::Current();
    ASSERT_NE(market, nullptr);
    // Emptied first, so that only the opening caused by this tap can fill it.
    market->currentIslandData = nullptr;
    Tap(*container->marketStand.Get());
    EXPECT_EQ(hud->lastRoutedTap.Get(), &container->marketStand->gameObject());
    EXPECT_EQ(market->currentIslandData, IslandContainerBehaviour::currentIslandData) << "the stand opens the market";
    BaseUIBehaviour* marketWindow = UIManager::Singleton()->islandMarketUI.Get();
    ASSERT_NE(marketWindow, nullptr);
    // Shared by the two taps that open the market. It waits until the window is really gone,
    // because the next tap must reach the island and not the window.
    const auto closeMarket = [&] {
        EXPECT_TRUE(marketWindow->isActive());
        marketWindow->Hide();
        ASSERT_TRUE(StepUntil([&] { return !marketWindow->isActive(); }));
    };
    closeMarket();

    IslandObjectBehaviour* trader = container->trader->islandObjectBehaviour.Get();
    EXPECT_EQ(trader->mapId(), MapObjectsManager::MAP_ID_ISLAND_TRADER);
    // Emptied again: the stand's tap has set it, and the trader's would pass without doing
    // anything.
    market->currentIslandData = nullptr;
    Tap(*trader);
    EXPECT_EQ(market->currentIslandData, IslandContainerBehaviour::currentIslandData)
        << "the trader opens the market too";
    closeMarket();

    RadialUIBehaviour* radial = hud->radialUIBehaviour.Get();
    ASSERT_NE(radial, nullptr);
    Tap(*container->treasureObject.Get());
    EXPECT_EQ(radial->pressNameId, std::optional<std::string>("outmap_island_treasure")) << "the dig's menu opens";
    // The dig's menu is put away before the ship is tapped, so the tap does not land on it.
    RadialUIBehaviour::ClearClick();
    harness->Step(2);

    Tap(*container->shipObject.Get());
    // The tap steps only a few frames, so the trip home is still running when the flag is read.
    EXPECT_TRUE(IslandContainerBehaviour::isTravelling()) << "the ship sails home";
    ASSERT_TRUE(StepUntil([] { return !IslandContainerBehaviour::isTravelling(); }));
    EXPECT_FALSE(AtIsland());
}

}  // namespace
