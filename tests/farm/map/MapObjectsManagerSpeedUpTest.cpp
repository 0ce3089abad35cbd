// The registry's farm-wide services: the level-up speed-up over frames, the
// growth time factor, the outer-map stages and the owner's level.
#include <gtest/gtest.h>

#include "engine/scene/SpriteRenderer.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/core/TaskSource.h"
#include "src/features/quests/LevelUpUIBehaviour.h"
#include "src/net/api/WWWManager.h"
#include "src/net/local/LocalServer.h"
#include "src/core/ClientReset.h"
#include "src/core/MainManager.h"
#include "src/core/NotInClient.h"
#include "src/core/TimeManager.h"
#include "src/farm/map/MapObjectsManager.h"
#include "src/farm/map/UnlockUIBehaviourInfo.h"
#include "src/farm/objects/DecorationBehaviour.h"
#include "src/farm/production/BaseAnimalBehaviour.h"
#include "src/farm/production/FieldBehaviour.h"
#include "src/farm/production/FruitBehaviour.h"
#include "src/farm/production/PlantBehaviour.h"
#include "src/farm/production/TreeBehaviour.h"
#include "src/farm/storage/StoreManager.h"
#include "src/features/quests/PerkManager.h"
#include "src/features/social/ParcelOpenUIBehaviour.h"
#include "src/net/ProfileManager.h"
#include "src/outmap/fishing/FishingBehaviour.h"
#include "src/outmap/adventure/OutmapAdventureCollections.h"
#include "src/outmap/adventure/OutmapAdventureCompetition.h"
#include "src/outmap/adventure/OutmapAdventureCompetitionTrophyStand.h"
#include "src/outmap/club/OutmapCaptainsClubBehaviour.h"
#include "src/outmap/wheel/OutmapFortuneWheelBehaviour.h"
#include "src/outmap/mine/OutmapMineBehaviour.h"
#include "src/outmap/storybook/OutmapStorybookBehaviour.h"
#include "src/events/season/OutmapSeasonEventType1Behaviour.h"
#include "src/events/season/OutmapSeasonEventType2Behaviour.h"
#include "src/sanctuary/OutmapSanctuaryBoatBehaviour.h"
#include "tests/core/FarmBuildFixture.h"
#include "tests/support/FrameHarness.h"
#include "tests/support/PassiveMainManager.h"
#include "tests/support/PlacedMapObject.h"

namespace {

using MapId = MapObjectsManager::MapId;

// The owner's level in most of these tests. A cycle qualifies for the speed-up when it was started
// at a lower level, so crops of kLevel - 1 = 4 finish and crops of 5 do not.
constexpr int kLevel = 5;

// A field on the player objects with a crop planted at `plvl`; ripe when asked.
struct Field {
    PlacedMapObject placed;
    // These references turn false once their object is destroyed, which the removal test relies
    // on.
    engine::Ref<FieldBehaviour> field;
    engine::Ref<PlantBehaviour> crop;
    // The reference is tested first, so an empty field and a field whose crop was destroyed both
    // count as not grown, and neither is dereferenced.
    bool grown() const { return crop && crop->hasGrown(); }
};

// Gives a test a registry, an owner at kLevel and a clock that moves by hand, 0.05 seconds a
// frame. The tests place fields, start the speed-up and step frames to let its pauses run out,
// counting grown crops in between.
class SpeedUpTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::SceneManager::ResetStaticParams();
        ClientReset::ResetAll();
        // Longer than one pause, so each pause ends with the next frame.
        harness = std::make_unique<testsupport::FrameHarness>(0.05);
        manager = MakeMapObjectsManager();
        ProfileManager::SetLevel(kLevel);
    }
    // The harness goes first and the static state last, the reverse of SetUp, so the statics are
    // not cleared under a harness that still exists.
    void TearDown() override {
        harness.reset();
        ClientReset::ResetAll();
        engine::SceneManager::ResetStaticParams();
    }

    // Without a plvl the field stays empty and ripe has no effect. The crop hangs on a child
    // object of its own, so a test can destroy it and leave the field standing.
    Field PlaceField(std::optional<int> plvl, bool ripe = false) {
        Field made;
        made.placed = PlacedMapObject::Make("field", manager->player_objects.Get());
        manager->RegisterMapObjectBehaviour(made.placed.mapObject, 0);
        auto* field = made.placed.own->AddComponent<FieldBehaviour>();
        made.field = field;
        if (plvl) {
            auto* crop = made.placed.own->CreateChild("plant")->AddComponent<PlantBehaviour>();
            crop->info.name_id = "agro_wheat";
            crop->plvl = *plvl;
            // Ten minutes ahead, far beyond the few frames a test steps, so a crop cannot ripen by
            // the clock and a grown one was finished by the speed-up or by MakeGrown.
            crop->ts = TimeManager::currentTime() + 600;
            if (ripe) {
                // Comes after ts is set, so that the future time written above cannot overwrite
                // its effect.
                crop->MakeGrown();
            }
            field->plant = crop;
            made.crop = crop;
        }
        return made;
    }

    // The default level is one below the owner's, so fields made with the count alone all qualify.
    std::vector<Field> PlaceFields(int count, int plvl = kLevel - 1) {
        std::vector<Field> fields;
        for (int i = 0; i < count; ++i) {
            fields.push_back(PlaceField(plvl));
        }
        return fields;
    }

    static int Grown(const std::vector<Field>& fields) {
        int n = 0;
        for (const Field& f : fields) {
            n += f.grown() ? 1 : 0;
        }
        return n;
    }

    std::unique_ptr<testsupport::FrameHarness> harness;
    MapObjectsManager* manager = nullptr;
};

TEST_F(SpeedUpTest, NineCropsOfTheLastLevelFinishFourThenFourThenOne) {
    // Ripe, empty and this level's crops stand among them and take no place
    // in a batch of four.
    std::vector<Field> sped;
    // The three that must not change: one already ripe, one empty and one planted at the owner's
    // own level.
    std::vector<Field> untouched;
    untouched.push_back(PlaceField(kLevel - 1, true));
    sped.push_back(PlaceField(kLevel - 1));
    untouched.push_back(PlaceField(std::nullopt));
    sped.push_back(PlaceField(kLevel - 1));
    untouched.push_back(PlaceField(kLevel));
    sped.push_back(PlaceField(1));
    sped.push_back(PlaceField(kLevel - 1));
    // Four qualifying crops were placed singly above; these five make nine, which split into
    // batches of 4, 4 and 1.
    for (Field& f : PlaceFields(5)) {
        sped.push_back(f);
    }
    // This is 1, from the ripe crop alone; the empty field and the level 5 crop add nothing.
    const int ripeBefore = Grown(untouched);
    const double start = TimeManager::currentTime();

    MapObjectsManager::StartSpeedByLvlUp();
    // Read before any frame is stepped, because the first batch finishes inside the start call
    // itself.
    std::vector<int> perFrame = {Grown(sped)};
    EXPECT_TRUE(manager->isSpeedByLvlUpRunning());
    for (int frame = 0; frame < 3; ++frame) {
        harness->Step();
        perFrame.push_back(Grown(sped));
    }
    // Four at the start, eight after one frame and nine after two. The third frame shows that
    // nothing more follows.
    EXPECT_EQ(perFrame, (std::vector<int>{4, 8, 9, 9}));
    EXPECT_FALSE(manager->isSpeedByLvlUpRunning());
    EXPECT_EQ(Grown(untouched), ripeBefore) << "the empty field and this level's crop stay as they were";
    EXPECT_DOUBLE_EQ(sped.front().crop->ts, start) << "a finished crop is ripe from that moment";
    // The last one waited out two pauses of the test clock.
    EXPECT_NEAR(sped.back().crop->ts, start + 2 * harness->frameSeconds(), 1e-6);
}

TEST_F(SpeedUpTest, ObjectsRemovedBeforeTheirTurnArePassedOver) {
    // Fields 0 to 3 finish at the start and 4 to 7 are spoiled during the pause, so the next batch
    // has 8 and 9 left: 4 + 2 = 6. If the spoiled ones still took places in a batch, they would
    // fill it and 8 and 9 would have to wait another frame.
    std::vector<Field> fields = PlaceFields(10);
    MapObjectsManager::StartSpeedByLvlUp();
    ASSERT_EQ(Grown(fields), 4);
    // During the pause two go through the map's own removal, one is
    // destroyed outright and one loses its crop; the frame's end frees them.
    fields[4].placed.mapObject->Remove();
    fields[5].placed.mapObject->Remove();
    engine::Object::Destroy(fields[6].placed.root);
    // This destroys the plant child, not the field, so the field itself stays on the map with no
    // crop to finish.
    engine::Object::Destroy(&fields[7].crop->gameObject());
    harness->Step();
    EXPECT_FALSE(fields[4].field);
    EXPECT_FALSE(fields[6].field);
    EXPECT_EQ(Grown(fields), 6) << "the two that stayed finished in the next step";
    EXPECT_TRUE(fields[8].grown());
    EXPECT_TRUE(fields[9].grown());
    harness->Step(2);
    EXPECT_FALSE(manager->isSpeedByLvlUpRunning());
    // The one destroyed outright left the registry with its object too.
    EXPECT_EQ(manager->GetMapObjects("field").size(), 7u);
}

TEST_F(SpeedUpTest, TheListIsTakenAtTheStartAndAStartReplacesARunningOne) {
    std::vector<Field> fields = PlaceFields(6);
    MapObjectsManager::StartSpeedByLvlUp();
    ASSERT_EQ(Grown(fields), 4);
    const Field late = PlaceField(kLevel - 1);
    // The first step finishes the two crops left over from the batch of four; the second gives the
    // run a further frame in which it could have picked up the late field.
    harness->Step(2);
    EXPECT_EQ(Grown(fields), 6);
    EXPECT_FALSE(late.grown()) << "placed after the start: left for the next level";

    // A second start stops the first and collects afresh.
    std::vector<Field> more = PlaceFields(5);
    MapObjectsManager::StartSpeedByLvlUp();
    EXPECT_TRUE(late.grown());
    // The late field was placed earlier and takes the first place in the new batch, which leaves
    // three of the four for these.
    EXPECT_EQ(Grown(more), 3);
    // The run is in its pause here with two crops still waiting. Starting again does not wait for
    // that pause: it collects the two and finishes them inside the call, 3 + 2 = 5.
    MapObjectsManager::StartSpeedByLvlUp();
    EXPECT_EQ(Grown(more), 5) << "the restart took the two left over at once";
    harness->Step(2);
    EXPECT_FALSE(manager->isSpeedByLvlUpRunning());

    // Stop ends a pause for good.
    std::vector<Field> stopped = PlaceFields(6);
    MapObjectsManager::StartSpeedByLvlUp();
    MapObjectsManager::StopSpeedByLvlUp();
    EXPECT_FALSE(manager->isSpeedByLvlUpRunning());
    // Three frames are more than the one that would have ended the pause, so the two crops still
    // unripe show that the stopped run does not resume.
    harness->Step(3);
    EXPECT_EQ(Grown(stopped), 4);
}

TEST_F(SpeedUpTest, InactiveObjectsAndAnotherFarmAreLeftAlone) {
    Field hidden = PlaceField(kLevel - 1);
    // The crop is of a qualifying level, so being inactive is the one thing that keeps it out. The
    // whole root is switched off, not just the field component.
    hidden.placed.root->SetActive(false);
    Field shown = PlaceField(kLevel - 1);
    MapObjectsManager::StartSpeedByLvlUp();
    EXPECT_TRUE(shown.grown());
    EXPECT_FALSE(hidden.grown());

    auto* root = harness->scene().CreateObject("Main")->AddComponent<testsupport::PassiveMainManager>();
    // The visit is set on this component but has to be seen through the MainManager singleton, so
    // the test first makes sure they are the same object.
    ASSERT_EQ(MainManager::Singleton(), root);
    // This crop would qualify on the own farm. During a visit the start neither finishes a batch
    // nor leaves a run going.
    Field visited = PlaceField(kLevel - 1);
    root->visiting = MainManager::Visiting::Friend;
    MapObjectsManager::StartSpeedByLvlUp();
    EXPECT_FALSE(visited.grown());
    EXPECT_FALSE(manager->isSpeedByLvlUpRunning());
}

// The first batch is the first four in the container's depth-first child
// order, whatever order the objects were made in: a root moved to the front
// goes first, and two fields under one root go in their own child order.
TEST_F(SpeedUpTest, TheBatchesFollowTheContainersChildOrder) {
    std::vector<Field> fields = PlaceFields(5);
    fields.back().placed.root->SetSiblingIndex(0);
    // A second field under the third root, placed before the first in that
    // root's children: it goes just before its neighbour.
    Field nested;
    // This field is never passed to RegisterMapObjectBehaviour here, yet it is expected to finish.
    // Candidates are therefore found by walking the container's children, not by reading the
    // registry's records.
    auto* second = fields[2].placed.root->CreateChild("second");
    second->SetSiblingIndex(0);
    nested.field = second->AddComponent<FieldBehaviour>();
    auto* crop = second->CreateChild("plant")->AddComponent<PlantBehaviour>();
    crop->info.name_id = "agro_wheat";
    crop->plvl = kLevel - 1;
    crop->ts = TimeManager::currentTime() + 600;
    nested.field->plant = crop;
    nested.crop = crop;

    MapObjectsManager::StartSpeedByLvlUp();
    // Child order: fields[4], fields[0], fields[1], nested, fields[2], fields[3].
    EXPECT_TRUE(fields[4].grown());
    EXPECT_TRUE(fields[0].grown());
    EXPECT_TRUE(fields[1].grown());
    EXPECT_TRUE(nested.grown());
    EXPECT_FALSE(fields[2].grown());
    EXPECT_FALSE(fields[3].grown());
    // Six crops in all: four went at the start, so this one frame completes the remaining two.
    harness->Step();
    EXPECT_TRUE(fields[2].grown());
    EXPECT_TRUE(fields[3].grown());
}

// Each kind's own rule, as the speed-up meets it.
TEST_F(SpeedUpTest, TreesAndAnimalsFinishOnlyCyclesOfALowerLevel) {
    using State = BaseAnimalBehaviour::State;
    // Read once and used for all the expected times. No frame is stepped in this test, so the
    // clock still shows this value when the cycles finish and the times can be compared exactly.
    const double now = TimeManager::currentTime();
    struct AnimalRow {
        const char* name;
        State state;
        int plvl;
        // Seconds from now until the cycle ends; a negative value means the end has already
        // passed.
        double endsIn;
        bool waiting;
        BaseAnimalBehaviour::Age age;
        bool sped;
    };
    // The first row is the pattern, and each row that expects no speed-up changes one of its
    // values, so a failure points at one condition. Levels 1 and 0 mark the lower edge: a cycle
    // started at 1 is finished, while 0 is not taken as a lower level although it is below 5.
    const AnimalRow animals[] = {
        {"producing, last level", State::Produce, kLevel - 1, 300, false, BaseAnimalBehaviour::Age::Adult, true},
        {"eating, level 1", State::Eat, 1, 300, false, BaseAnimalBehaviour::Age::None, true},
        {"started at level 0", State::Produce, 0, 300, false, BaseAnimalBehaviour::Age::Adult, false},
        {"this level", State::Produce, kLevel, 300, false, BaseAnimalBehaviour::Age::Adult, false},
        {"idle", State::Idle, kLevel - 1, 300, false, BaseAnimalBehaviour::Age::Adult, false},
        {"ready", State::Ready, kLevel - 1, 300, false, BaseAnimalBehaviour::Age::Adult, false},
        {"no time left", State::Produce, kLevel - 1, -1, false, BaseAnimalBehaviour::Age::Adult, false},
        {"waiting for an answer", State::Produce, kLevel - 1, 300, true, BaseAnimalBehaviour::Age::Adult, false},
        {"a statue", State::Produce, kLevel - 1, 300, false, BaseAnimalBehaviour::Age::Stone, false},
    };
    std::vector<BaseAnimalBehaviour*> placedAnimals;
    for (const AnimalRow& row : animals) {
        PlacedMapObject placed = PlacedMapObject::Make("animal_cow_adult", manager->player_objects.Get());
        manager->RegisterMapObjectBehaviour(placed.mapObject, 0);
        auto* animal = placed.own->AddComponent<BaseAnimalBehaviour>();
        // The fields alone: applying a record would already finish a cycle of a lower level.
        animal->ts = now + row.endsIn;
        animal->plvl = row.plvl;
        animal->m_State = row.state;
        animal->isWaitResponse = row.waiting;
        animal->m_Age = row.age;
        placedAnimals.push_back(animal);
    }
    struct TreeRow {
        const char* name;
        std::optional<int> plvl;  // none: no fruit
        bool ripe;
        bool sped;
    };
    // Again one condition at a time against the first row: the level, the ripeness, then the
    // presence of a fruit. The tree without fruit must be passed over without its empty reference
    // being followed.
    const TreeRow trees[] = {
        {"fruit of the last level", kLevel - 1, false, true},
        {"fruit of this level", kLevel, false, false},
        {"ripe fruit", kLevel - 1, true, false},
        {"no fruit", std::nullopt, false, false},
    };
    std::vector<TreeBehaviour*> placedTrees;
    for (const TreeRow& row : trees) {
        PlacedMapObject placed = PlacedMapObject::Make("tree_apple", manager->player_objects.Get());
        manager->RegisterMapObjectBehaviour(placed.mapObject, 0);
        auto* tree = placed.own->AddComponent<TreeBehaviour>();
        if (row.plvl) {
            auto* fruit = placed.own->CreateChild("fruit")->AddComponent<FruitBehaviour>();
            fruit->plvl = *row.plvl;
            fruit->ts = now + 600;
            if (row.ripe) {
                fruit->MakeGrown();
            }
            tree->fruit = fruit;
        }
        placedTrees.push_back(tree);
    }
    // Three qualify: fewer than a batch, all done before the start returns.
    MapObjectsManager::StartSpeedByLvlUp();
    EXPECT_FALSE(manager->isSpeedByLvlUpRunning());
    for (std::size_t i = 0; i < placedAnimals.size(); ++i) {
        // A sped cycle ends now, while the others keep the exact time they were given. That
        // includes the row that ended a second ago, whose ts must stay at now - 1 and not be
        // pulled up to now.
        EXPECT_DOUBLE_EQ(placedAnimals[i]->ts, animals[i].sped ? now : now + animals[i].endsIn) << animals[i].name;
        if (animals[i].sped) {
            // The remaining time is a stored value. With no frame stepped, it has to be refreshed
            // by hand after ts has changed.
            placedAnimals[i]->UpdateLeftTime();
            EXPECT_EQ(placedAnimals[i]->leftTime, 0.0) << animals[i].name;
        }
    }
    for (std::size_t i = 0; i < placedTrees.size(); ++i) {
        const FruitBehaviour* fruit = placedTrees[i]->fruit.Get();
        const bool ripe = fruit != nullptr && fruit->hasGrown();
        // A fruit ends up ripe either because the speed-up finished it or because it started out
        // ripe.
        EXPECT_EQ(ripe, trees[i].sped || trees[i].ripe) << trees[i].name;
    }
}

// --- growth time factor --------------------------------------------------

class GrowthFactorTest : public ::testing::Test {
protected:
    // The factor comes from static functions, so this fixture needs neither a manager nor frames,
    // just cleared tables of perks and decorations.
    void SetUp() override { ClientReset::ResetAll(); }
    void TearDown() override { ClientReset::ResetAll(); }
};

TEST_F(GrowthFactorTest, DecorationsAndThePerkShortenTheTimeDownToZero) {
    struct Row {
        const char* name;
        std::vector<std::pair<int, float>> decorations;  // placed count, ability percent
        float perk;
        float factor;
    };
    // The factor is 1 minus the summed percentages over 100, where a decoration counts once for
    // each copy placed. So 2 x 5 + 10 = 20 gives 0.8, and 1 x 5 + 3 x 2 = 11 gives 0.89. A sum of
    // 3 x 30 + 20 = 110 would give -0.1 and is held at 0, so a growth time cannot turn negative.
    const Row rows[] = {
        {"nothing", {}, 0, 1.f},
        {"one decoration of 5 placed twice and a perk of 10", {{2, 5.f}}, 10, 0.8f},
        {"two kinds of decoration", {{1, 5.f}, {3, 2.f}}, 0, 0.89f},
        {"a listed decoration none of which stands", {{0, 50.f}}, 0, 1.f},
        {"the perk alone", {}, 25, 0.75f},
        {"more than a hundred percent", {{3, 30.f}}, 20, 0.f},
        {"exactly a hundred percent", {{1, 50.f}}, 50, 0.f},
    };
    for (const Row& row : rows) {
        EXPECT_NEAR(MapObjectsManager::GetTimeMultiplier(row.decorations, row.perk), row.factor, 1e-6f) << row.name;
    }
}

TEST_F(GrowthFactorTest, TheKindComesFromTheCategoryAndPicksItsDecorationsAndPerk) {
    using Ability = DecorationBehaviour::AbilityType;
    // The scarecrow has to be entered twice: here in the list of decorations for the ability, and
    // below in the store's table with its 5 percent.
    DecorationBehaviour::dictionaryMapObjectsWithAbility[Ability::SpeedGrowTree] = {"decoration_scarecrow"};
    StoreManager::decorations_info["decoration_scarecrow"] = {.name_id = "decoration_scarecrow", .ability = Ability::SpeedGrowTree, .abilityValue = 5.f, .cost = std::nullopt};
    const double later = TimeManager::currentTime() + 3600;
    // The perks have different percentages, so the factor itself tells which one was picked. The
    // silo perk does not concern growth; if it were taken by mistake, a row would show 0.6.
    PerkManager::SetActivePerk(PerkAbilityType::SpeedGrowPlant, 10, 0, static_cast<int>(later));
    PerkManager::SetActivePerk(PerkAbilityType::SpeedGrowTree, 20, 0, static_cast<int>(later));
    PerkManager::SetActivePerk(PerkAbilityType::SpeedGrowAnimal, 30, 0, static_cast<int>(later));
    PerkManager::SetActivePerk(PerkAbilityType::IncreaseSilo, 40, 0, static_cast<int>(later));
    struct Row {
        std::string name_id;
        float factor;
    };
    // The placed scarecrows are counted on the local copy of the map, which
    // holds none here: only the perks tell.
    const Row rows[] = {
        {"", 1.f},
        {"agro_wheat", 0.9f},
        {"tree_apple", 0.8f},
        {"animal_cow", 0.7f},
        {"rareanimal_panda", 0.7f},
        {"production_bakery", 1.f},
        {"decoration_scarecrow", 1.f},
    };
    for (const Row& row : rows) {
        EXPECT_NEAR(MapObjectsManager::GetTimeMultiplier(row.name_id), row.factor, 1e-6f) << row.name_id;
    }
    // An ended perk no longer counts.
    PerkManager::SetActivePerk(PerkAbilityType::SpeedGrowAnimal, 30, 0, static_cast<int>(TimeManager::currentTime()) - 1);
    EXPECT_FLOAT_EQ(MapObjectsManager::GetTimeMultiplier("animal_cow"), 1.f);
    // Placed objects are counted over the local copy of the map.
    LocalServer::init();
    // The item goes in under the server's form of the name but is counted by the client's form, so
    // the count has to translate between the two.
    LocalServer::map->addItem("s900", WWWManager::GetNameId_Server("decoration_gnome"));
    EXPECT_EQ(MapObjectsManager::GetMapObjectsCountByName("decoration_gnome"), 1);
}

// --- stages and the owner ----------------------------------------------------

class StagesTest : public SpeedUpTest {
protected:
    // The id must be one that GetOutmapNameId has a name for, since the result is dereferenced at
    // once. The object goes under static_objects, unlike the player's fields and trees, and the
    // base component is returned because that is where the stage is read.
    BaseMapObjectBehaviour* PlaceOutmap(MapId id) {
        PlacedMapObject placed = PlacedMapObject::Make(*MapObjectsManager::GetOutmapNameId(id), manager->static_objects.Get());
        manager->RegisterMapObjectBehaviour(placed.mapObject, id);
        return placed.base;
    }
};

TEST_F(StagesTest, ParcelFollowsTheOwnersLevelAndTheLockedFeaturesStayClosed) {
    ParcelOpenUIBehaviour::info = std::make_shared<ParcelOpenUIBehaviour::Info>();
    // The 6 is the level that opens the parcel; the rows below lie around it.
    ParcelOpenUIBehaviour::info->unlock = UnlockUIBehaviour::Info({}, 6, 0);
    BaseMapObjectBehaviour* parcel = PlaceOutmap(MapObjectsManager::MAP_ID_PARCEL);
    BaseMapObjectBehaviour* newspaper = PlaceOutmap(MapObjectsManager::MAP_ID_NEWSPAPER);
    BaseMapObjectBehaviour* mine = PlaceOutmap(MapObjectsManager::MAP_ID_MINE);
    BaseMapObjectBehaviour* islands = PlaceOutmap(MapObjectsManager::MAP_ID_ISLAND_ADVENTURES_MAIN);
    auto* root = harness->scene().CreateObject("Main")->AddComponent<testsupport::PassiveMainManager>();

    struct Row {
        const char* name;
        int level;
        MainManager::Visiting visiting;
        // Has a say only during a visit. The last row leaves 40 here while at home and still
        // expects the own level, 5, to decide.
        int visitedLevel;
        int parcel;
    };
    const Row rows[] = {
        {"below the parcel's level", 5, MainManager::Visiting::None, 0, 0},
        {"at it", 6, MainManager::Visiting::None, 0, 1},
        {"above it", 30, MainManager::Visiting::None, 0, 1},
        {"a visited farm below it, own above", 30, MainManager::Visiting::Friend, 4, 0},
        {"a visited co-op farm at it, own below", 2, MainManager::Visiting::Coop, 6, 1},
        {"back home below it", 5, MainManager::Visiting::None, 40, 0},
    };
    // The rows run on the same objects one after another, so the stage must be able to fall as
    // well as rise: the parcel opens in the second row, closes in the fourth, opens in the fifth
    // and closes again in the last.
    for (const Row& row : rows) {
        ProfileManager::SetLevel(row.level);
        root->visiting = row.visiting;
        root->visitingLvl = row.visitedLevel;
        // The level of whoever owns the farm on show: the player's own at home, the host's on a
        // visit to a friend or a co-op member.
        EXPECT_EQ(MapObjectsManager::ownerLvl(), row.visiting == MainManager::Visiting::None ? row.level : row.visitedLevel)
            << row.name;
        MapObjectsManager::UpdateStages();
        EXPECT_EQ(parcel->stage(), row.parcel) << row.name;
        // Features the player has not opened show closed.
        EXPECT_EQ(mine->stage(), 0) << row.name;
        EXPECT_EQ(islands->stage(), 0) << row.name;
        // The newspaper's requirement is the newspaper's own, which the
        // client does not have yet: its stage is left as it is.
        EXPECT_EQ(newspaper->stage(), -1) << row.name;
    }
}

// The wheel's stage is its own: active on the own farm at its level while the
// cycle's bonus waits, idle otherwise.
TEST_F(StagesTest, TheWheelFollowsItsLevelTheVisitAndItsBonus) {
    BaseMapObjectBehaviour* base = PlaceOutmap(MapObjectsManager::MAP_ID_FORTUNE_WHEEL);
    auto* animator = base->gameObject().AddComponent<engine::Animator>();
    // The wheel's stage is checked as an integer parameter of this animator, so the animator is
    // attached by hand and tied to the base.
    base->animator = animator;
    auto* wheel = base->gameObject().GetChild(0)->AddComponent<OutmapFortuneWheelBehaviour>();
    wheel->baseMapObjectBehaviour = base;
    // The manager holds the wheel in a field of its own, and this component is linked to its
    // building through baseMapObjectBehaviour above. Both links are made by hand, as nothing here
    // loads a real building.
    manager->fortuneWheel = wheel;
    auto* root = harness->scene().CreateObject("Main")->AddComponent<testsupport::PassiveMainManager>();
    OutmapFortuneWheelBehaviour::info(OutmapFortuneWheelBehaviour::Info(
        engine::JSONNode::Parse(R"({"active": true, "unlock": {"lvl": 6}})")));
    struct Row {
        const char* name;
        int level;
        MainManager::Visiting visiting;
        bool bonusTaken;
        int stage;
    };
    // The second row meets all the conditions. The others each fail one: the level is too low, the
    // farm is a friend's, or the bonus has been collected.
    const Row rows[] = {
        {"below its level", 5, MainManager::Visiting::None, false, 0},
        {"at it", 6, MainManager::Visiting::None, false, 1},
        {"visiting", 30, MainManager::Visiting::Friend, false, 0},
        {"bonus taken", 30, MainManager::Visiting::None, true, 0},
    };
    for (const Row& row : rows) {
        ProfileManager::SetLevel(row.level);
        root->visiting = row.visiting;
        OutmapFortuneWheelBehaviour::data().isBonusCollected = row.bonusTaken;
        // Put back to -1 before each update, so that a stage left by the previous row cannot pass
        // for a new one. The last two rows both expect 0 and would otherwise look alike even if
        // nothing were written.
        animator->SetInteger(BaseMapObjectBehaviour::animatorStageI_ID, -1);
        MapObjectsManager::UpdateStages();
        EXPECT_EQ(animator->GetInteger(BaseMapObjectBehaviour::animatorStageI_ID), row.stage) << row.name;
    }
}

TEST_F(StagesTest, HelpShieldsShowForATreeAskingForHelp) {
    EXPECT_FALSE(MapObjectsManager::hasHelpShields());
    PlacedMapObject placed = PlacedMapObject::Make("tree_apple", manager->player_objects.Get());
    manager->RegisterMapObjectBehaviour(placed.mapObject, 0);
    auto* tree = placed.own->AddComponent<TreeBehaviour>();
    // A registered tree is not enough; it has to be asking for help.
    EXPECT_FALSE(MapObjectsManager::hasHelpShields());
    tree->isHelpActive = true;
    EXPECT_TRUE(MapObjectsManager::hasHelpShields());
    // No frame is stepped after the removal, so the tree must stop counting at once and not when
    // the frame's end frees it.
    placed.mapObject->Remove();
    EXPECT_FALSE(MapObjectsManager::hasHelpShields());
}

// A building kind's base component, telling when it is set up.
class RecordingBuilding : public BaseMapObjectBehaviour {
public:
    // Owned by the test and shared by all the buildings, so the ids collect in the order of the
    // calls. It must be set before InitializeContent runs, which writes through it
    // unconditionally.
    std::vector<MapId>* setUps = nullptr;
    engine::Task<> InitializeContent() override {
        setUps->push_back(map_id);
        // The task returned is already complete, so a caller that awaits one building before going
        // on to the next is not held up and needs no frames.
        engine::TaskSource<> done;
        done.SetResult();
        return done.GetTask();
    }
};

// The feature buildings are set up through their kind components, which
// the registry holds; each kind asks its building's visual component.
template <typename Kind>
void HoldKind(engine::Ref<Kind>& field, engine::GameObject& object, BaseMapObjectBehaviour* base) {
    Kind* kind = object.AddComponent<Kind>();
    kind->baseMapObjectBehaviour = base;
    // The parameter is a reference to one of the manager's own members, so this assignment is what
    // makes the manager hold the component.
    field = kind;
}

// Picks the manager's field that belongs to an id. Ids without a case are plain outer-map objects,
// which get no kind component and are reached through their registration alone.
void HoldKindOf(MapObjectsManager& manager, MapId id, engine::GameObject& object, BaseMapObjectBehaviour* base) {
    switch (id) {
        case MapObjectsManager::MAP_ID_FORTUNE_WHEEL: HoldKind(manager.fortuneWheel, object, base); break;
        case MapObjectsManager::MAP_ID_STORYBOOK: HoldKind(manager.storybook, object, base); break;
        case MapObjectsManager::MAP_ID_FISHING: HoldKind(manager.fishing, object, base); break;
        case MapObjectsManager::MAP_ID_CAPTAINS_CLUB: HoldKind(manager.captainsClub, object, base); break;
        case MapObjectsManager::MAP_ID_MINE: HoldKind(manager.mine, object, base); break;
        case MapObjectsManager::MAP_ID_ADVENTURE_COLLECTIONS: HoldKind(manager.adventureCollections, object, base); break;
        case MapObjectsManager::MAP_ID_ADVENTURE_PERK_STORE: HoldKind(manager.adventureCompetition, object, base); break;
        case MapObjectsManager::MAP_ID_ADVENTURE_TROPHY_STAND:
            HoldKind(manager.adventureCompetitionTrophyStand, object, base);
            break;
        case MapObjectsManager::MAP_ID_SEASON_EVENT_ORDERS:
            // The season kinds are held without a link to the base, unlike the ones that go
            // through HoldKind.
            manager.seasonEventType1 = object.AddComponent<OutmapSeasonEventType1Behaviour>();
            break;
        case MapObjectsManager::MAP_ID_SEASON_EVENT_RECIPES:
            manager.seasonEventType2 = object.AddComponent<OutmapSeasonEventType2Behaviour>();
            break;
        case MapObjectsManager::MAP_ID_SANCTUARY_BOAT: HoldKind(manager.sanctuaryBoat, object, base); break;
        default: break;
    }
}

TEST_F(StagesTest, StartObjectsAreSetUpInTheirOrderAndMissingOnesAreSkipped) {
    // The farm's own outer-map objects, then the feature buildings: the
    // wheel, the storybook, the pier, the club, the mine, the two season
    // buildings, the sanctuary boat, the flagpole, the competition building
    // and the trophy stand.
    const std::vector<MapId> order = {3,  4,  5,  6,  7,  9,  24, 25, 27, 29, 30, 34,
                                      36, 42, 26, 12, 40, 1,  32, 33, 39, 41, 43, 44};
    std::vector<MapId> setUps;
    // Registered in the reverse order, the waterfall missing.
    for (auto it = order.rbegin(); it != order.rend(); ++it) {
        // The waterfall is left out of the registry but stays in the order, so the start-up has to
        // step over an id that has no object.
        if (*it == MapObjectsManager::MAP_ID_WATERFALL) {
            continue;
        }
        engine::GameObject* root = manager->static_objects->CreateChild("building");
        auto* base = root->AddComponent<RecordingBuilding>();
        base->setUps = &setUps;
        base->name_id(*MapObjectsManager::GetOutmapNameId(*it));
        auto* object = root->CreateChild("object")->AddComponent<MapObjectBehaviour>();
        // The base is linked before the registration. The test sets no map_id on the base itself,
        // yet RecordingBuilding reports that id, so it has to arrive through the registering call.
        object->baseMapObjectBehaviour = base;
        manager->RegisterMapObjectBehaviour(object, *it);
        HoldKindOf(*manager, *it, object->gameObject(), base);
    }
    // No frame is stepped afterwards, so all the set-ups must have run by the time this returns.
    MapObjectsManager::UpdateStartObjects();
    // The season buildings make their content only while their event shows
    // them, so their start-up hook sets nothing up.
    std::vector<MapId> expected;
    for (const MapId id : order) {
        if (id != MapObjectsManager::MAP_ID_WATERFALL && id != MapObjectsManager::MAP_ID_SEASON_EVENT_ORDERS &&
            id != MapObjectsManager::MAP_ID_SEASON_EVENT_RECIPES) {
            expected.push_back(id);
        }
    }
    // Comparing whole vectors checks the order, and also that nothing is left out or set up twice.
    EXPECT_EQ(setUps, expected);
}

TEST_F(StagesTest, TheAchievementsStageIsReplayedOverFramesAndItsRetriesEnd) {
    PlacedMapObject placed = PlacedMapObject::Make("outmap_achievements", manager->static_objects.Get());
    manager->RegisterMapObjectBehaviour(placed.mapObject, MapObjectsManager::MAP_ID_ACHIEVEMENTS);
    BaseMapObjectBehaviour* achievements = placed.base;
    // A stage that none of the later calls ask for, so a stage that was kept can be told from one
    // that was set: the calls ask for 1, 2 and 4.
    achievements->stage(3);
    const int reloads = achievements->animationUpdateCount();

    MapObjectsManager::ResetAchievementStage(false, 1);
    EXPECT_EQ(achievements->animationUpdateCount(), reloads + 1);
    // Longer than the 20 frames the replay takes further down, so a replay started by mistake
    // would have shown by now. The stage stays 3 although 1 was asked for.
    harness->Step(25);
    EXPECT_EQ(achievements->stage(), 3) << "a picture-drawn building only reloads";

    // With the animations marked as loaded, the same call sets up the skeleton at once and then
    // replays the stage over the following frames.
    achievements->isAnimationsInited = true;
    MapObjectsManager::ResetAchievementStage(true, 2);
    EXPECT_EQ(achievements->skeletonSetUpCount(), 1);
    std::vector<int> stages;
    for (int frame = 0; frame < 22; ++frame) {
        harness->Step();
        stages.push_back(achievements->stage());
    }
    const std::vector<int> expected = [] {
        // Frames 1 to 9 still show the old stage 3, frames 10 to 19 show -1, and frames 20 to 22
        // show the requested 2. Passing through -1 makes the stage change even when the requested
        // one equals the old one.
        std::vector<int> v(9, 3);
        v.insert(v.end(), 10, -1);
        v.insert(v.end(), 3, 2);
        return v;
    }();
    EXPECT_EQ(stages, expected);

    // Animations that never load are waited for a bounded number of times:
    // a picture that never comes never lets the tap collider be rebuilt.
    achievements->spriteRenderer = placed.root->CreateChild("Sprite")->AddComponent<engine::SpriteRenderer>();
    achievements->isAnimationsInited = false;
    MapObjectsManager::ResetAchievementStage(true, 4);
    // Two frames for each try plus 40 more leave room for the retries to run out and for the
    // replay that comes after them.
    harness->Step(2 * MapObjectsManager::RESET_ACHIEVEMENT_STAGE_TRIES + 40);
    // The 1 is the set-up counted in the replay above; the rest are the retries, one set-up for
    // each.
    EXPECT_EQ(achievements->skeletonSetUpCount(), 1 + MapObjectsManager::RESET_ACHIEVEMENT_STAGE_TRIES);
    // Running out of tries does not drop the request: the stage still arrives at 4.
    EXPECT_EQ(achievements->stage(), 4);
    harness->Step(10);
    // Ten more frames add no set-up, so the retries have ended and are not merely slow.
    EXPECT_EQ(achievements->skeletonSetUpCount(), 1 + MapObjectsManager::RESET_ACHIEVEMENT_STAGE_TRIES);
}

// --- the running client's wiring --------------------------------------------

class LevelUpWiring : public FarmBuildFixture {};

TEST_F(LevelUpWiring, ALevelUpAfterTheFarmBuildFinishesCropsAndSetsStages) {
    MainManager* root = MakeRoot();
    // The prepared answers bring the profile to kLevel, which is checked again once the farm is
    // built.
    FillAnswers(*root, kLevel);
    MapObjectsManager* manager = MakeMapObjectsManager();
    // The windows the farm opens, the level-up window among them.
    ui->BuildFarmInterface();
    // The start-up runs as a routine spread over frames, so it has to be stepped until it reports
    // that it is done.
    root->initializeRoutine = root->StartRoutine(root->Initialize());
    StepUntil([&] { return root->isInited; });
    // The stepping may give up before the condition holds, so the result is checked separately.
    ASSERT_TRUE(root->isInited);
    // The farm build placed the answer's map; these stand on it afterwards.
    ParcelOpenUIBehaviour::info = std::make_shared<ParcelOpenUIBehaviour::Info>();
    // Opens at level 6, one above the starting level, so the level-up further down is exactly what
    // opens the parcel.
    ParcelOpenUIBehaviour::info->unlock = UnlockUIBehaviour::Info({}, kLevel + 1, 0);
    PlacedMapObject parcel = PlacedMapObject::Make("outmap_parcel", manager->static_objects.Get());
    manager->RegisterMapObjectBehaviour(parcel.mapObject, MapObjectsManager::MAP_ID_PARCEL);
    std::vector<PlantBehaviour*> crops;
    for (int i = 0; i < 6; ++i) {
        PlacedMapObject field = PlacedMapObject::Make("field", manager->player_objects.Get());
        manager->RegisterMapObjectBehaviour(field.mapObject, 0);
        auto* crop = field.own->CreateChild("plant")->AddComponent<PlantBehaviour>();
        // Planted at the present level, unlike in the tests above. These crops do not qualify
        // until the owner reaches 6, when 5 becomes a lower level.
        crop->plvl = kLevel;
        field.own->AddComponent<FieldBehaviour>()->plant = crop;
        crops.push_back(crop);
    }
    ASSERT_EQ(ProfileManager::level(), kLevel);
    const auto grown = [&crops] {
        int n = 0;
        for (const PlantBehaviour* crop : crops) {
            n += crop->hasGrown() ? 1 : 0;
        }
        return n;
    };
    // The baseline: the farm build alone must not have finished any of the six crops.
    EXPECT_EQ(grown(), 0);

    // The profile's level moves on as an answer would move it; the crops
    // finish once the level-up window comes up, after its delay.
    ProfileManager::SetLevel(kLevel + 1);
    ProfileManager::SetLevelShow(kLevel + 1);
    // The stage follows the level change at once, before any frame is stepped, while the crops are
    // still waiting for the window.
    EXPECT_EQ(parcel.base->stage(), 1);
    EXPECT_EQ(grown(), 0);
    ASSERT_TRUE(ui->levelUpUI);
    StepUntil([&] { return manager->isSpeedByLvlUpRunning(); }, 60);
    // The speed-up was first seen running on this frame, and the level-up window must be the one
    // showing, which ties the start of the run to the window and not to the change of level.
    EXPECT_EQ(ui->currentShowingBaseUIName(), std::optional<std::string>(ui->levelUpUI->gameObject().name()));
    // Of the six crops four finish with the start; the other two follow after one pause, by which
    // time the run has ended.
    EXPECT_EQ(grown(), 4);
    StepUntil([&] { return !manager->isSpeedByLvlUpRunning(); }, 10);
    EXPECT_EQ(grown(), 6);
}

}  // namespace
