// The island's character on the island the client opens against the
// stand-in's default world: taps on the ground walk it, a walk too long or
// across a slope fades it out and in, it faces the way it walks, and the
// objects queued for it are walked to one after the other, worked at with
// the clips and looped sounds of the island's bundles, and cancelled when
// the energy runs out.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/scene/Animator.h"
#include "engine/scene/AnimatorOverrideController.h"
#include "engine/scene/SpriteRenderer.h"
#include "engine/scene/Transform.h"
#include "src/adventure/map/AdventureBlockerManager.h"
#include "src/adventure/map/AdventureInputManager.h"
#include "src/adventure/map/AdventureMapObjectsManager.h"
#include "src/adventure/map/AdventurePlayer.h"
#include "src/adventure/map/AdventureSectorManager.h"
#include "src/adventure/map/AdventureTileManager.h"
#include "src/adventure/objects/AdventureObjectEnergy.h"
#include "src/adventure/windows/AdventureWindowsManager.h"
#include "src/adventure/objects/AdventureObjectStateEnergy.h"
#include "src/net/ProfileManager.h"
#include "engine/assets/AudioClip.h"
#include "src/net/CheckInternetManager.h"
#include "src/services/AudioManager.h"
#include "tests/adventure/travel/AdventureOnTheFarm.h"

namespace playertest {

using Adventures::AdventureObject;
using Adventures::AdventurePlayer;

constexpr const char* kIsland = "campaign_1";

// An energy object as the character meets it: its cost, its work and where
// it stands; it counts the arrivals and cancellations it hears.
class CountingTree : public Adventures::AdventureObjectEnergy {
public:
    int energy = 1;
    int approached = 0;
    int cancelled = 0;
    double approachedAt = -1.0;
    bool spendOnArrival = true;
    engine::Vector3 left{};
    engine::Vector3 right{};
    bool ownSpots = false;

    void OnPlayerApproached() override {
        ++approached;
        approachedAt = engine::Time::time();
        if (spendOnArrival) {
            ProfileManager::SetAdventureEnergy(std::max(0, ProfileManager::AdventureEnergy() - energy));
            energy = 0;
        }
        if (AdventurePlayer* player = AdventurePlayer::Singleton()) player->PlayAnim("idle");
    }
    void OnPlayerCancel() override { ++cancelled; }
    int GetEnergy() const override { return energy; }
    engine::Vector3 GetLeftPlayerPosition() const override {
        return ownSpots ? left : AdventureObjectEnergy::GetLeftPlayerPosition();
    }
    engine::Vector3 GetRightPlayerPosition() const override {
        return ownSpots ? right : AdventureObjectEnergy::GetRightPlayerPosition();
    }
};

class AdventurePlayerIsland : public adventuretest::AdventureOnTheFarm {
protected:
    AdventurePlayerIsland() : AdventureOnTheFarm("adventure-player") {}

    void OnTheIsland() {
        SailToTheIsland(kIsland);
        ASSERT_FALSE(HasFatalFailure());
        harness->StepSeconds(1.5);
        Settle();
        player = AdventurePlayer::Singleton();
        ASSERT_NE(player, nullptr);
        start = Position();
        // Sounds play online; the work loops come from the island's own bundle.
        CheckInternetManager::hasInternet = true;
    }

    engine::Vector3 Position() const { return engine::Transform::Of(player->gameObject())->position(); }
    float Alpha() const { return player->spriteRenderer->color().a; }
    float ScaleX() const { return engine::Transform::Of(player->gameObject())->localScale().x; }

    void BackToStart() {
        player->StopAllQueues();
        player->InitializePosition(start.x, start.y, 2);
    }

    // Steps until the walk ends (bounded), noting the lowest alpha seen.
    float WalkOut(double seconds = 8.0) {
        float lowest = Alpha();
        for (int i = 0; i < static_cast<int>(seconds * 60.0) &&
                        (player->movingCoroutine.IsValid() || player->queueCoroutine.IsValid());
             ++i) {
            harness->Step();
            lowest = std::min(lowest, Alpha());
        }
        return lowest;
    }

    CountingTree* Tree(engine::Vector3 at, int energy, const char* work = "axe") {
        engine::GameObject* object = engine::SceneManager::GetActiveScene().CreateObject("counting_tree");
        engine::Transform::Of(*object)->SetPosition(at);
        auto* tree = object->AddComponent<CountingTree>();
        tree->ObjectType = AdventureObject::Type::EnergyClean;
        tree->CharacterAnimation = work;
        tree->energy = energy;
        return tree;
    }

    // An object's energy and the work clips it takes: one per fifty, rounded up, three at most.
    struct WorkRow {
        int energy, repetitions;
    };
    static constexpr WorkRow kWorkRows[] = {{120, 3}, {60, 2}, {0, 0}};

    // A tree of 120 a step east of the start, worked with `work`, queued for
    // the player and waited on until its work sound loops (600 frames at most).
    CountingTree* WorkOn(const char* work) {
        CountingTree* tree = Tree(start + engine::Vector3{1.f, 0.f, 0.f}, 120, work);
        tree->isWaitingForPlayer = true;
        player->MoveOnQueue(tree);
        const std::string sound = std::string("anim_") + work;
        for (int i = 0; i < 600 && AudioManager::Singleton()->LoopedSource(sound) == nullptr; ++i) harness->Step();
        return tree;
    }

    // A real energy object placed on the island by the map's own manager: a
    // tree of `energy` felled to a stump with the axe. Its visit goes through
    // the object's own payment and cancel.
    Adventures::AdventureObjectEnergy* RealTree(const std::string& id, engine::Vector3 at, int energy) {
        Adventures::AdventureMapObjectsManager* manager = Adventures::AdventureMapObjectsManager::Singleton();
        if (manager == nullptr) return nullptr;
        const std::string templateId = "queue_tree_" + std::to_string(energy);
        engine::JSONNode templates = engine::JSONNode::Parse(
            R"([{"id": ")" + templateId + R"(", "type": 1, "state": "standing", "character_animation": "axe",
                 "states": {"standing": {"energy": )" + std::to_string(energy) + R"(, "next": "stump"},
                            "stump": {}}}])");
        Adventures::AdventureMapObjectsManager::UnpackTemplates(templates, false);
        engine::JSONNode entry = engine::JSONNode::Parse(R"({"id": ")" + id + R"(", "template": ")" + templateId +
                                                         R"(", "position": [)" + std::to_string(at.x) + ", " +
                                                         std::to_string(at.y) + "]}");
        if (!manager->PlaceObjectByJson(entry)) return nullptr;
        return dynamic_cast<Adventures::AdventureObjectEnergy*>(manager->GetObjectByID(id));
    }
    static int Owed(const Adventures::AdventureObjectEnergy& tree) {
        return dynamic_cast<const Adventures::AdventureObjectStateEnergy&>(*tree.GetCurrentState()).energy();
    }

    static float Distance(engine::Vector3 a, engine::Vector3 b) { return std::hypot(a.x - b.x, a.y - b.y); }

    AdventurePlayer* player = nullptr;
    engine::Vector3 start{};
};

TEST(AdventurePlayerRules, PathSamplesFollowTheLongerAxis) {
    struct Row {
        float dx, dy;
        int samples;
    } rows[] = {
        {2.f, 0.f, 11},    // across: a sample each 0.2
        {0.f, 1.f, 11},    // up: a sample each 0.1
        {-2.f, 0.5f, 11},  // mostly across
        {0.3f, 0.2f, 3},   // not twice as wide as high: by the height
        {0.f, 0.f, 1},     // where it stands
    };
    for (const Row& row : rows) {
        EXPECT_EQ(AdventurePlayer::PathSamples(row.dx, row.dy), row.samples) << row.dx << ", " << row.dy;
    }
}

TEST_F(AdventurePlayerIsland, WorkClipRepeatsByEnergyUpToThree) {
    OnTheIsland();
    ASSERT_FALSE(HasFatalFailure());
    struct Row {
        int energy, repetitions;
    } rows[] = {{120, 3}, {60, 2}, {50, 1}, {51, 2}, {0, 0}, {1000, 3}};
    for (const Row& row : rows) EXPECT_EQ(player->WorkRepetitions(row.energy), row.repetitions) << row.energy;
}

TEST_F(AdventurePlayerIsland, LoadsTheCharactersClipsFromTheIslandsBundle) {
    OnTheIsland();
    ASSERT_FALSE(HasFatalFailure());
    engine::AnimatorOverrideController* overrides = player->animatorOverrideController();
    ASSERT_NE(overrides, nullptr);
    for (const char* id : AdventurePlayer::animation_ids) {
        const auto clip = overrides->Get(id);
        ASSERT_NE(clip, nullptr) << id;
        EXPECT_GT(clip->length, 0.f) << id;
    }
}

TEST_F(AdventurePlayerIsland, WorkSoundsComeFromTheIslandsBundle) {
    OnTheIsland();
    ASSERT_FALSE(HasFatalFailure());
    // Off the farm the client hears the island's sounds only: the work loops
    // travel in its main bundle.
    for (const char* id : {AdventurePlayer::CHARACTER_ANIMATION_AXE, AdventurePlayer::CHARACTER_ANIMATION_PICK,
                           AdventurePlayer::CHARACTER_ANIMATION_SHOVEL}) {
        const auto clip = AudioManager::GetAudioClip(std::string("anim_") + id);
        ASSERT_NE(clip, nullptr) << id;
        EXPECT_GT(clip->length, 0.f) << id;
    }
}

TEST_F(AdventurePlayerIsland, GoingHomeInTheMiddleOfTheWorkEndsTheWorkSound) {
    OnTheIsland();
    ASSERT_FALSE(HasFatalFailure());
    BackToStart();
    ProfileManager::SetAdventureEnergy(500);
    WorkOn("pick");
    ASSERT_NE(AudioManager::Singleton()->LoopedSource("anim_pick"), nullptr) << "the pick is heard at work";
    SailHomeToTheFarm();
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_NE(AudioManager::Singleton(), nullptr);
    EXPECT_EQ(AudioManager::Singleton()->LoopedSource("anim_pick"), nullptr) << "the farm does not hear the pick";
}

TEST_F(AdventurePlayerIsland, SwitchedOffInTheMiddleOfTheWorkItsLoopEnds) {
    OnTheIsland();
    ASSERT_FALSE(HasFatalFailure());
    BackToStart();
    ProfileManager::SetAdventureEnergy(500);
    WorkOn("shovel");
    ASSERT_NE(AudioManager::Singleton()->LoopedSource("anim_shovel"), nullptr) << "the shovel is heard at work";
    // Its routines end with it: nothing would stop the loop later.
    player->gameObject().SetActive(false);
    EXPECT_EQ(AudioManager::Singleton()->LoopedSource("anim_shovel"), nullptr);
    player->gameObject().SetActive(true);
}

TEST_F(AdventurePlayerIsland, GroundTapBelowTheThresholdIsIgnored) {
    OnTheIsland();
    ASSERT_FALSE(HasFatalFailure());
    struct Row {
        float dx;
        bool walks;
    } rows[] = {{0.2f, false}, {-0.2f, false}, {0.3f, true}, {-0.3f, true}};
    for (const Row& row : rows) {
        BackToStart();
        const engine::Vector3 goal = start + engine::Vector3{row.dx, 0.f, 0.f};
        // As the input manager raises a tap on the ground.
        Adventures::AdventureInputManager::Singleton()->OnClickedOnGround.Emit(goal);
        EXPECT_EQ(player->movingCoroutine.IsValid(), row.walks) << row.dx;
        WalkOut();
        EXPECT_LT(Distance(Position(), row.walks ? goal : start), 1e-4f) << row.dx;
        EXPECT_FALSE(player->movingCoroutine.IsValid());
    }
}

// Each owner that refuses a tap on the ground: the bomb tool's window, ground
// no one walks on, fog, a blocker, an object that stops fog clearing close
// by, a fence. The same tap, the refusal lifted, walks.
TEST_F(AdventurePlayerIsland, GroundTapRefusals) {
    OnTheIsland();
    ASSERT_FALSE(HasFatalFailure());
    BackToStart();
    Adventures::AdventureSectorManager* fog = Adventures::AdventureSectorManager::Singleton();
    Adventures::AdventureBlockerManager* blockers = Adventures::AdventureBlockerManager::Singleton();
    Adventures::AdventureWindowsManager* windows = Adventures::AdventureWindowsManager::Singleton();
    ASSERT_NE(fog, nullptr);
    ASSERT_NE(blockers, nullptr);
    ASSERT_NE(windows, nullptr);
    // A point the character walks to from its start, and one over ground no
    // one walks on (the sea off the island, along its row).
    const engine::Vector3 goal = start + engine::Vector3{0.5f, -0.25f, 0.f};
    ASSERT_TRUE(Adventures::AdventureTileManager::IsTileAtPointWalkable(goal));
    ASSERT_NE(fog->GetCell(goal), nullptr);
    ASSERT_TRUE(fog->IsClearToClick(goal));
    engine::Vector3 sea = start;
    for (int i = 1; i < 400 && Adventures::AdventureTileManager::IsTileAtPointWalkable(sea); ++i) {
        sea = start + engine::Vector3{0.5f * static_cast<float>(i), 0.f, 0.f};
    }
    ASSERT_FALSE(Adventures::AdventureTileManager::IsTileAtPointWalkable(sea)) << "the island has a shore";
    // An island object that stops fog clearing, brought within 0.3 of the point and back.
    Adventures::AdventureObject* near = Adventures::AdventureMapObjectsManager::Singleton()->GetObjectByID("tree_birch_1");
    ASSERT_NE(near, nullptr);
    const engine::Vector3 nearAt = engine::Transform::Of(near->gameObject())->position();
    ASSERT_TRUE(Adventures::AdventureMapObjectsManager::IsClearFromObjects(goal, 0.3f));
    ASSERT_TRUE(fog->IsClearFromFence(goal));
    const engine::Vector3 subtile = Adventures::AdventureTileManager::GetSubtile(goal);
    const std::string blocker = R"([{"id": "tap_blocker", "positions": [[)" + std::to_string(subtile.x) + ", " +
                                std::to_string(subtile.y) + R"(]], "depends": ["tree_birch_1"]}])";
    struct Row {
        const char* name;
        engine::Vector3 point;
        std::function<void()> raise;
        std::function<void()> lift;
    };
    const Row rows[] = {
        {"the bomb tool's window is stacked", goal, [&] { windows->ShowStackWindow("bonus_bomb"); },
         [&] { windows->HideStackWindow("bonus_bomb"); }},
        {"ground no one walks on", sea, [] {}, [] {}},
        {"fog over the point", goal, [&] { fog->GetCell(goal)->isFog = true; }, [&] { fog->GetCell(goal)->isFog = false; }},
        {"a blocker over the point",
         goal,
         [&] {
             EXPECT_TRUE(blockers->GenerateBlockers(engine::JSONNode::Parse(blocker)).IsDone());
             ASSERT_FALSE(blockers->IsClearToClick(goal, false)) << "the blocker waits for the birch";
         },
         [&] { blockers->blockersList.clear(); }},
        {"an object that stops fog clearing within 0.3 of the point", goal,
         [&] {
             ASSERT_TRUE(near->needStopFogClearing);
             engine::Transform::Of(near->gameObject())->SetPosition(goal + engine::Vector3{0.2f, 0.f, 0.f});
             ASSERT_FALSE(Adventures::AdventureMapObjectsManager::IsClearFromObjects(goal, 0.3f));
         },
         [&] { engine::Transform::Of(near->gameObject())->SetPosition(nearAt); }},
        {"a fence over the point", goal,
         [&] {
             fog->GetCell(goal)->isFence = true;
             ASSERT_FALSE(fog->IsClearFromFence(goal));
         },
         [&] { fog->GetCell(goal)->isFence = false; }},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        BackToStart();
        row.raise();
        Adventures::AdventureInputManager::Singleton()->OnClickedOnGround.Emit(row.point);
        EXPECT_FALSE(player->movingCoroutine.IsValid()) << "no walk starts";
        harness->StepSeconds(0.5);
        EXPECT_LT(Distance(Position(), start), 1e-4f) << "it stays where it stood";
        row.lift();
    }
    // Every refusal lifted, the same tap walks it there.
    BackToStart();
    Adventures::AdventureInputManager::Singleton()->OnClickedOnGround.Emit(goal);
    EXPECT_TRUE(player->movingCoroutine.IsValid());
    WalkOut();
    EXPECT_LT(Distance(Position(), goal), 1e-4f);
}

TEST_F(AdventurePlayerIsland, TapsDuringAQueueWalkAreIgnoredAndSpeedZeroEndsAWalk) {
    OnTheIsland();
    ASSERT_FALSE(HasFatalFailure());
    BackToStart();
    ProfileManager::SetAdventureEnergy(500);
    CountingTree* tree = Tree(start + engine::Vector3{1.5f, 0.f, 0.f}, 10);
    player->MoveOnQueue(tree);
    Adventures::AdventureInputManager::Singleton()->OnClickedOnGround.Emit(start + engine::Vector3{-0.5f, 0.f, 0.f});
    EXPECT_FALSE(player->movingCoroutine.IsValid()) << "the queue walk goes on";
    WalkOut();
    EXPECT_EQ(tree->approached, 1);

    // A character that cannot move is put on the point rather than walking for ever.
    BackToStart();
    player->moveSpeed = 0.f;
    const engine::Vector3 goal = start + engine::Vector3{0.4f, 0.f, 0.f};
    Adventures::AdventureInputManager::Singleton()->OnClickedOnGround.Emit(goal);
    EXPECT_FALSE(player->movingCoroutine.IsValid()) << "the walk ended as it started";
    EXPECT_LT(Distance(Position(), goal), 1e-4f);
}

TEST_F(AdventurePlayerIsland, FacesTheWayItWalks) {
    OnTheIsland();
    ASSERT_FALSE(HasFatalFailure());
    struct Row {
        float dx, dy, scaleX;
    } rows[] = {
        {-0.4f, -0.2f, -1.f},  // down-left: mirrored, walking towards the viewer
        {0.4f, -0.2f, 1.f},    // down-right
        {0.4f, 0.2f, -1.f},    // up-right: mirrored, walking away
        {-0.4f, 0.2f, 1.f},    // up-left
        {0.f, -0.3f, 1.f},     // straight down
        {0.f, 0.3f, 1.f},      // straight up
    };
    for (const Row& row : rows) {
        BackToStart();
        player->movingCoroutine = player->StartRoutine(player->Move(start + engine::Vector3{row.dx, row.dy, 0.f}, true));
        EXPECT_EQ(ScaleX(), row.scaleX) << row.dx << ", " << row.dy;
        WalkOut();
    }
}

TEST_F(AdventurePlayerIsland, FarGoalIsReachedByFadingOutAndIn) {
    OnTheIsland();
    ASSERT_FALSE(HasFatalFailure());
    BackToStart();
    // Beyond the longest walk: faded out, then in at the goal.
    const engine::Vector3 far = start + engine::Vector3{0.f, -(player->teleportDistance + 1.f), 0.f};
    ASSERT_TRUE(player->IsOutsideWalkRange(far));
    player->movingCoroutine = player->StartRoutine(player->Move(far, true));
    EXPECT_LT(WalkOut(), 0.2f) << "faded out on the way";
    EXPECT_FLOAT_EQ(Alpha(), 1.f);
    EXPECT_LT(Distance(Position(), far), 1e-4f);

    // A step to the next sub-tile stays a walk.
    BackToStart();
    const engine::Vector3 near = start + engine::Vector3{0.4f, 0.f, 0.f};
    EXPECT_FALSE(player->IsOutsideWalkRange(near));
    player->movingCoroutine = player->StartRoutine(player->Move(near, true));
    EXPECT_FLOAT_EQ(WalkOut(), 1.f) << "never faded";
}

TEST_F(AdventurePlayerIsland, WalkRangeByFogCells) {
    OnTheIsland();
    ASSERT_FALSE(HasFatalFailure());
    BackToStart();
    // Sub-tiles are steps of (0.5, 0.25) apart along the grid's diagonals.
    struct Row {
        const char* name;
        float dx, dy;
        bool outside;
    } rows[] = {
        {"the same sub-tile", 0.1f, 0.05f, false},
        {"the next one up-right", 0.5f, 0.25f, false},
        {"two steps on, through a common neighbour", 1.0f, 0.5f, false},
        {"two steps round a corner", 1.0f, 0.f, false},
        {"three steps on: near, but not linked", 1.5f, -0.75f, true},
        {"four steps across", 2.0f, 0.f, true},
    };
    for (const Row& row : rows) {
        const engine::Vector3 goal = start + engine::Vector3{row.dx, row.dy, 0.f};
        ASSERT_NE(Adventures::AdventureSectorManager::Singleton()->GetCell(goal), nullptr) << row.name;
        EXPECT_EQ(player->IsOutsideWalkRange(goal), row.outside) << row.name;
    }
}

TEST_F(AdventurePlayerIsland, WalkAcrossASlopeFades) {
    OnTheIsland();
    ASSERT_FALSE(HasFatalFailure());
    // The nearest slope tile to the start, along the rows of the map, and a
    // point a little past it on the same line.
    engine::Vector3 slope{};
    bool found = false;
    for (float r = 0.5f; r < 12.f && !found; r += 0.1f) {
        for (int k = 0; k < 64 && !found; ++k) {
            const float a = static_cast<float>(k) * 6.2831853f / 64.f;
            const engine::Vector3 p = start + engine::Vector3{r * std::cos(a), r * std::sin(a), 0.f};
            if (Adventures::AdventureTileManager::GetTileTypeFromWorldPos(p).find("slope") != std::string::npos) {
                slope = p;
                found = true;
            }
        }
    }
    ASSERT_TRUE(found) << "the island's ground has a slope";
    BackToStart();
    const engine::Vector3 past = slope + (slope - start) * (0.2f / Distance(slope, start));
    player->movingCoroutine = player->StartRoutine(player->Move(past, true));
    EXPECT_LT(WalkOut(), 0.5f) << "faded across the slope";
    EXPECT_LT(Distance(Position(), past), 1e-4f);
}

TEST_F(AdventurePlayerIsland, WorkLastsOneClipPerFiftyEnergy) {
    OnTheIsland();
    ASSERT_FALSE(HasFatalFailure());
    const auto axe = player->animatorOverrideController()->Get("axe");
    ASSERT_NE(axe, nullptr);
    const float clip = axe->length;
    for (const WorkRow& row : kWorkRows) {
        BackToStart();
        ProfileManager::SetAdventureEnergy(500);
        CountingTree* tree = Tree(start + engine::Vector3{1.5f, 0.f, 0.f}, row.energy);
        tree->spendOnArrival = false;
        player->MoveOnQueue(tree);
        double workFrom = -1.0;
        bool soundSeen = false;
        engine::Vector3 before = Position();
        for (int i = 0; i < 600 && tree->approached == 0; ++i) {
            harness->Step();
            // The work starts the frame the character stands still at its spot.
            if (workFrom < 0.0 && player->currentObject && Distance(Position(), before) == 0.f) {
                workFrom = engine::Time::time() - engine::Time::deltaTime();
            }
            // Told in the frame it arrived: no work to wait for.
            if (workFrom < 0.0 && tree->approached > 0) workFrom = tree->approachedAt;
            before = Position();
            if (AudioManager::Singleton()->LoopedSource("anim_axe") != nullptr) soundSeen = true;
        }
        ASSERT_EQ(tree->approached, 1) << row.energy;
        EXPECT_NEAR(tree->approachedAt - workFrom, row.repetitions * clip, 2.0 / 60.0) << row.energy;
        if (row.repetitions > 0) {
            EXPECT_TRUE(soundSeen) << row.energy;
        }
        EXPECT_EQ(AudioManager::Singleton()->LoopedSource("anim_axe"), nullptr) << "the work sound stops";
        EXPECT_FALSE(player->IsObjInteracting(*tree));
        engine::Object::Destroy(&tree->gameObject());
        harness->Step();
    }
}

TEST_F(AdventurePlayerIsland, FiveTreesWithOneEnergyLeftCancelTheLastFour) {
    OnTheIsland();
    ASSERT_FALSE(HasFatalFailure());
    BackToStart();
    ProfileManager::SetAdventureEnergy(1);
    std::vector<CountingTree*> trees;
    for (int i = 0; i < 5; ++i) {
        trees.push_back(Tree(start + engine::Vector3{1.f + 0.5f * static_cast<float>(i), -0.5f, 0.f}, 1));
        player->MoveOnQueue(trees.back());
    }
    for (CountingTree* tree : trees) EXPECT_TRUE(player->IsObjInteracting(*tree));
    WalkOut(20.0);
    EXPECT_FALSE(player->queueCoroutine.IsValid());
    EXPECT_EQ(ProfileManager::AdventureEnergy(), 0);
    EXPECT_EQ(trees[0]->approached, 1);
    EXPECT_EQ(trees[0]->cancelled, 0);
    for (int i = 1; i < 5; ++i) {
        EXPECT_EQ(trees[i]->approached, 0) << i;
        EXPECT_EQ(trees[i]->cancelled, 1) << i;
        EXPECT_FALSE(player->IsObjInteracting(*trees[i])) << i;
    }
}

TEST_F(AdventurePlayerIsland, FiveRealTreesConfirmedWithOneEnergyArePaidOnceAndTheRestCancelled) {
    OnTheIsland();
    ASSERT_FALSE(HasFatalFailure());
    BackToStart();
    ProfileManager::SetAdventureEnergy(1);
    std::vector<Adventures::AdventureObjectEnergy*> trees;
    for (int i = 0; i < 5; ++i) {
        const engine::Vector3 at = start + engine::Vector3{1.f + 0.5f * static_cast<float>(i), -0.5f, 0.f};
        Adventures::AdventureObjectEnergy* tree = RealTree("queue_tree_" + std::to_string(i), at, 1);
        ASSERT_NE(tree, nullptr) << i;
        // The bubble's press: each is queued for the character with energy still held.
        tree->OnEnergyConfirmed();
        ASSERT_TRUE(tree->isWaitingForPlayer) << i;
        trees.push_back(tree);
    }
    for (auto* tree : trees) EXPECT_TRUE(player->IsObjInteracting(*tree));
    WalkOut(20.0);
    EXPECT_FALSE(player->queueCoroutine.IsValid());
    EXPECT_EQ(ProfileManager::AdventureEnergy(), 0);
    EXPECT_EQ(trees[0]->currentStateID, "stump") << "the first is felled with the one energy";
    EXPECT_FALSE(trees[0]->isWaitingForPlayer);
    for (int i = 1; i < 5; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(trees[i]->currentStateID, "standing");
        EXPECT_EQ(Owed(*trees[i]), 1) << "nothing paid";
        EXPECT_FALSE(trees[i]->isWaitingForPlayer);
        EXPECT_TRUE(trees[i]->isActive) << "idle again: a tap opens its bubble";
        EXPECT_FALSE(player->IsObjInteracting(*trees[i]));
    }
    // Cancelled, not queued still: energy bought later does not send the character by itself.
    ProfileManager::SetAdventureEnergy(10);
    harness->StepSeconds(2.0);
    for (int i = 1; i < 5; ++i) EXPECT_EQ(trees[i]->currentStateID, "standing") << i;
}

TEST_F(AdventurePlayerIsland, RealTreesAreWorkedOneClipPerFiftyEnergyAndPaidOnArrival) {
    OnTheIsland();
    ASSERT_FALSE(HasFatalFailure());
    const auto axe = player->animatorOverrideController()->Get("axe");
    ASSERT_NE(axe, nullptr);
    const float clip = axe->length;
    int index = 0;
    for (const WorkRow& row : kWorkRows) {
        SCOPED_TRACE(row.energy);
        BackToStart();
        ProfileManager::SetAdventureEnergy(500);
        Adventures::AdventureObjectEnergy* tree =
            RealTree("work_tree_" + std::to_string(index++), start + engine::Vector3{1.5f, 0.f, 0.f}, row.energy);
        ASSERT_NE(tree, nullptr);
        tree->OnEnergyConfirmed();
        ASSERT_TRUE(tree->isWaitingForPlayer);
        double workFrom = -1.0;
        double paidAt = -1.0;
        engine::Vector3 before = Position();
        for (int i = 0; i < 600 && paidAt < 0.0; ++i) {
            harness->Step();
            if (workFrom < 0.0 && player->currentObject && Distance(Position(), before) == 0.f) {
                workFrom = engine::Time::time() - engine::Time::deltaTime();
            }
            if (!tree->isWaitingForPlayer) {
                paidAt = engine::Time::time();
                if (workFrom < 0.0) workFrom = paidAt;  // no work to wait for
            }
            before = Position();
        }
        ASSERT_GE(paidAt, 0.0) << "the character never arrived";
        EXPECT_NEAR(paidAt - workFrom, row.repetitions * clip, 2.0 / 60.0);
        EXPECT_EQ(tree->currentStateID, "stump");
        EXPECT_EQ(ProfileManager::AdventureEnergy(), 500 - row.energy) << "paid once, on arrival";
        EXPECT_FALSE(player->IsObjInteracting(*tree));
    }
}

TEST_F(AdventurePlayerIsland, TreeGoneWhileQueuedIsSkippedAndStopEndsTheWorkSound) {
    OnTheIsland();
    ASSERT_FALSE(HasFatalFailure());
    BackToStart();
    ProfileManager::SetAdventureEnergy(500);
    CountingTree* first = Tree(start + engine::Vector3{1.f, 0.f, 0.f}, 120);
    CountingTree* gone = Tree(start + engine::Vector3{2.f, 0.f, 0.f}, 10);
    CountingTree* last = Tree(start + engine::Vector3{1.5f, -0.5f, 0.f}, 10);
    player->MoveOnQueue(first);
    player->MoveOnQueue(gone);
    player->MoveOnQueue(last);
    engine::Object::Destroy(&gone->gameObject());
    WalkOut(20.0);
    EXPECT_EQ(first->approached, 1);
    EXPECT_EQ(last->approached, 1);
    EXPECT_FALSE(player->queueCoroutine.IsValid());

    // Stopped in the middle of its work: the loop ends with it.
    CountingTree* again = WorkOn("axe");
    ASSERT_NE(AudioManager::Singleton()->LoopedSource("anim_axe"), nullptr) << "the axe is heard at work";
    player->StopAllQueues();
    EXPECT_EQ(AudioManager::Singleton()->LoopedSource("anim_axe"), nullptr);
    EXPECT_FALSE(again->isWaitingForPlayer);
    EXPECT_FALSE(player->IsObjInteracting(*again));
    harness->StepSeconds(3.0);
    EXPECT_EQ(again->approached, 0) << "a stopped visit never arrives";
}

TEST_F(AdventurePlayerIsland, IsDrawnByTheRowItStandsOnAsItWalksAndAfterATeleport) {
    OnTheIsland();
    ASSERT_FALSE(HasFatalFailure());
    BackToStart();
    engine::SpriteRenderer* renderer = player->spriteRenderer.Get();
    ASSERT_NE(renderer, nullptr);
    auto orderHere = [&] { return Adventures::AdventureMapObjectsManager::SortingOrderAt(Position().y); };
    EXPECT_EQ(renderer->sortingOrder(), orderHere());
    // A walk down the screen: every frame drawn by the row it has reached.
    const int startOrder = renderer->sortingOrder();
    player->movingCoroutine = player->StartRoutine(player->Move(start + engine::Vector3{0.5f, -0.25f, 0.f}, true));
    for (int i = 0; i < 600 && player->movingCoroutine.IsValid(); ++i) {
        harness->Step();
        ASSERT_EQ(renderer->sortingOrder(), orderHere()) << "frame " << i;
    }
    WalkOut();
    EXPECT_EQ(renderer->sortingOrder(), orderHere());
    EXPECT_GT(renderer->sortingOrder(), startOrder) << "nearer now: in front of what stands at its first row";
    // A fade far up the screen ends drawn by the row it landed on.
    player->movingCoroutine = player->StartRoutine(player->TeleportToPoint(start + engine::Vector3{0.5f, 0.75f, 0.f}));
    WalkOut();
    EXPECT_NEAR(Position().y, start.y + 0.75f, 1e-4f);
    EXPECT_EQ(renderer->sortingOrder(), orderHere());
    EXPECT_LT(renderer->sortingOrder(), startOrder);
}

TEST_F(AdventurePlayerIsland, SpotChoice) {
    OnTheIsland();
    ASSERT_FALSE(HasFatalFailure());
    BackToStart();
    const engine::Vector3 sea{-200.f, -200.f, 0.f};  // no fog cell: neither level nor clear
    struct Row {
        const char* name;
        float objectDx;
        const char* side;
        bool flip;
        bool leftAtSea;
        bool right;  // the right spot is chosen
        bool leftFogged = false;  // the left spot's cell under fog, on the object's level still
        // From the object to its right spot (the left one the other way).
        engine::Vector3 spread{0.3f, 0.f, 0.f};
    } rows[] = {
        {"object left of the character, no side", -1.f, "", false, false, true},
        {"object right of the character, no side", 1.f, "", false, false, false},
        {"R unflipped", 1.f, "R", false, false, true},
        {"L flipped", 1.f, "L", true, false, true},
        {"L unflipped", -1.f, "L", false, false, false},
        {"R flipped", -1.f, "R", true, false, false},
        {"only the right spot on the object's level", 1.f, "L", false, true, true},
        // Both on the level: the fog decides alone, over the side and the lie
        // that would both choose the left.
        {"both on the object's level, only the right clear of fog", 1.f, "L", false, false, true, true, {0.5f, 0.25f, 0.f}},
    };
    Adventures::AdventureSectorManager* fog = Adventures::AdventureSectorManager::Singleton();
    ASSERT_NE(fog, nullptr);
    for (const Row& row : rows) {
        const engine::Vector3 at = start + engine::Vector3{row.objectDx, 0.f, 0.f};
        CountingTree* tree = Tree(at, 10);
        tree->ownSpots = true;
        tree->left = row.leftAtSea ? sea : at - row.spread;
        tree->right = at + row.spread;
        tree->characterWorkPosition = row.side;
        tree->flip = row.flip;
        Adventures::AdventureSectorManager::CellMech* fogged = nullptr;
        if (row.leftFogged) {
            fogged = fog->GetCell(tree->left);
            ASSERT_NE(fogged, nullptr);
            ASSERT_NE(fogged, fog->GetCell(tree->right)) << "the spots stand on two cells";
            ASSERT_TRUE(AdventurePlayer::IsSameGroundZLevel(tree->left - engine::Vector3{0.1f, 0.f, 0.f}, at));
            ASSERT_TRUE(AdventurePlayer::IsSameGroundZLevel(tree->right + engine::Vector3{0.1f, 0.f, 0.f}, at));
            fogged->isFog = true;
            ASSERT_FALSE(fog->IsClearToClick(tree->left));
            ASSERT_TRUE(fog->IsClearToClick(tree->right));
        }
        const engine::Vector3 spot = player->ChooseSpot(*tree);
        EXPECT_EQ(spot == tree->right, row.right) << row.name;
        if (fogged != nullptr) {
            fogged->isFog = false;
        }
        engine::Object::Destroy(&tree->gameObject());
    }
}

}  // namespace playertest
