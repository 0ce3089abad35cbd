// The island's objects on the farm the client opens against the stand-in:
// the managers the farm scene has, the registry's ids, hurdles from the
// world's configuration and their footprints, the left anchor, the draw
// order, walking slots, paced placing, and filling and emptying the island
// with the world's island bundle.
#include "src/sanctuary/SanctuaryMapObjectManager.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/assets/Sprite.h"
#include "engine/scene/Animator.h"
#include "engine/scene/SpriteRenderer.h"
#include "engine/scene/Transform.h"
#include "src/core/MainManager.h"
#include "src/farm/map/CameraManager.h"
#include "src/farm/objects/BaseMapObjectBehaviour.h"
#include "src/net/ProfileManager.h"
#include "src/net/api/WWWManager.h"
#include "src/features/tutorial/TutorialManager.h"
#include "src/sanctuary/OutmapLeoBehaviour.h"
#include "src/sanctuary/SanctuaryAnimalBehaviour.h"
#include "src/sanctuary/SanctuaryHurdleBehaviour.h"
#include "src/sanctuary/SanctuaryManager.h"
#include "src/sanctuary/SanctuaryMapObjectBehaviour.h"
#include "src/sanctuary/SanctuaryTerrainManager.h"
#include "tests/support/OpenFarmFixture.h"
#include "tests/support/client/StubTutorial.h"

namespace {

using Grid = SanctuaryTerrainManager;
using engine::Vector2Int;
using MapId = SanctuaryMapObjectManager::MapId;
using Hurdle = SanctuaryHurdleBehaviour::Data;

// --- configuration, read without a farm ----------------------------------------------------

struct HurdleCase {
    // Added to each expectation, since all cases share one loop and a failure would otherwise not
    // tell which JSON it came from.
    const char* label;
    const char* json;
    Hurdle expected;
};

// Builds the expected side of a case. The atlas is optional because a record without "atlas_name"
// must compare equal to nullopt, which keeps "no atlas named" apart from an atlas with some name.
Hurdle Record(std::optional<std::string> atlas, std::string folder, std::string name, Vector2Int pos,
              Vector2Int size) {
    Hurdle record;
    record.atlasName = std::move(atlas);
    record.spriteFolder = std::move(folder);
    record.name_id = std::move(name);
    record.pos = pos;
    record.size = size;
    return record;
}

TEST(SanctuaryHurdleRecords, EachKeyIsAHurdleWithTheDefaultsOfWhatItLeavesOut) {
    // In the third case "pos" has one number instead of two and "size" is a string. Both fall back
    // to {0, 0} and {1, 1}, and the record is still made: a malformed value costs the hurdle its
    // value, not its existence.
    const HurdleCase cases[] = {
        {"nothing but the key", R"({"rock": {}})", Record(std::nullopt, "Sanctuary", "rock", {0, 0}, {1, 1})},
        {"all four keys", R"({"rock": {"atlas_name": "A", "sprite_folder": "F", "pos": [3, 4], "size": [2, 3]}})",
         Record("A", "F", "rock", {3, 4}, {2, 3})},
        {"a short or wrong vector keeps the default", R"({"rock": {"pos": [3], "size": "big"}})",
         Record(std::nullopt, "Sanctuary", "rock", {0, 0}, {1, 1})},
    };
    for (const HurdleCase& c : cases) {
        const std::vector<Hurdle> records = Hurdle::ParserArray(engine::JSONNode::Parse(c.json));
        // Stops the test before records[0] is read from a list that could be empty.
        ASSERT_EQ(records.size(), 1u) << c.label;
        EXPECT_EQ(records[0].atlasName, c.expected.atlasName) << c.label;
        EXPECT_EQ(records[0].spriteFolder, c.expected.spriteFolder) << c.label;
        EXPECT_EQ(records[0].name_id, c.expected.name_id) << c.label;
        EXPECT_EQ(records[0].pos, c.expected.pos) << c.label;
        EXPECT_EQ(records[0].size, c.expected.size) << c.label;
    }
    // In the keys' order; anything but an object gives none.
    const auto ordered = Hurdle::ParserArray(engine::JSONNode::Parse(R"({"b": {}, "a": {}, "c": {}})"));
    // The keys are given as b, a, c, so the joined names tell the order of the text ("bac") from a
    // sorted one ("abc"). Placement, and with it the ids, follows this order.
    ASSERT_EQ(ordered.size(), 3u);
    EXPECT_EQ(ordered[0].name_id + ordered[1].name_id + ordered[2].name_id, "bac");
    // The text is valid JSON but has no keys to name hurdles by, so the result is an empty list
    // rather than two unnamed records.
    EXPECT_TRUE(Hurdle::ParserArray(engine::JSONNode::Parse("[1, 2]")).empty());
}

// --- the farm scene's island ----------------------------------------------------------------

class SanctuaryObjectsOnTheFarm : public testsupport::OpenFarmFixture {
protected:
    SanctuaryObjectsOnTheFarm() : OpenFarmFixture("sanctuary-objects") {}

    // Opens the farm and takes the two managers from it. They are looked up after the opening
    // because the scene brings them, and the assertions end the test early if it doesn't.
    void SetUp() override {
        OpenTheFarm();
        // An ASSERT inside OpenTheFarm returns from that function alone, so its failure has to be
        // asked for here before going on.
        ASSERT_FALSE(HasFatalFailure());
        sanctuary = SanctuaryManager::Singleton();
        island = SanctuaryMapObjectManager::Singleton();
        ASSERT_NE(sanctuary, nullptr) << "the farm scene's sanctuary";
        ASSERT_NE(island, nullptr) << "the farm scene's island objects";
    }

    // The island's first visit: its grid generated from the world's map.
    void FirstVisit() {
        // Generation runs over several frames, so the helper steps until it stops and then asks
        // separately whether a grid came out of it. Tests call this inside
        // ASSERT_NO_FATAL_FAILURE, because a failed ASSERT here leaves just the helper and the
        // test would go on without a grid.
        sanctuary->InitializeAfterFirstVisit();
        ASSERT_TRUE(StepUntil([] { return !Grid::IsGenerating(); }));
        ASSERT_TRUE(Grid::IsGenerated());
    }

    // Steps frames until the task is done and hands back StepUntil's answer, so the caller decides
    // whether running out of time ends the test. The caller keeps the task alive meanwhile, as it
    // is taken by reference.
    template <typename T>
    bool Finish(const engine::Task<T>& task) {
        return StepUntil([&] { return task.IsDone(); });
    }

    // A hurdle of the world's template, not yet placed.
    SanctuaryMapObjectBehaviour* NewObject() {
        // Instantiation finishes over frames. The EXPECT lets the function run on after a timeout,
        // so the result is read only once the task is done; otherwise the caller gets null and has
        // to check for it.
        auto made = SanctuaryMapObjectBehaviour::Instantiate(SanctuaryMapObjectManager::kHurdleNameId);
        EXPECT_TRUE(Finish(made));
        return made.IsDone() && made.Result() ? made.Result()->Get() : nullptr;
    }

    // Makes an object and places it by giving it a record. The size is set first because assigning
    // the record does the placing, and tests look at the tiles right after it. The record names no
    // map_id, so the registry hands out the next one.
    SanctuaryMapObjectBehaviour* PlacedAt(Vector2Int bottom, Vector2Int size) {
        SanctuaryMapObjectBehaviour* object = NewObject();
        if (object != nullptr) {
            object->size(size);
            SanctuaryMapObjectBehaviour::Data record;
            record.name_id = "wildhurdle_test";
            record.pos = bottom;
            object->data(record);
        }
        return object;
    }

    // Reads the id from the base behaviour, where it is kept. Both the object and its base
    // behaviour must exist, so tests assert the object before they ask for its id.
    static MapId IdOf(const SanctuaryMapObjectBehaviour* object) { return object->baseMapObjectBehaviour->map_id; }

    // The registered hurdles by id; the world's keeper stands among them.
    std::map<MapId, SanctuaryMapObjectBehaviour*> HurdleObjects() const {
        // Being a std::map, the result runs in ascending id order. As ids are handed out one after
        // the other, that is also the order of placing, which tests use to match objects with the
        // configuration's list.
        std::map<MapId, SanctuaryMapObjectBehaviour*> hurdles;
        for (const auto& [id, held] : island->mapObjects()) {
            // A registry entry may refer to an object that is gone, in which case Get gives null
            // and the entry is left out.
            SanctuaryMapObjectBehaviour* object = held.Get();
            if (object != nullptr &&
                object->baseMapObjectBehaviour->gameObject().GetComponentInChildren<SanctuaryHurdleBehaviour>(true)) {
                hurdles[id] = object;
            }
        }
        return hurdles;
    }

    // Tells whether every tile of the footprint carries the id; one tile without it is enough for
    // false. Tiles outside the footprint are not looked at, so a test that cares about marks
    // reaching too far checks the neighbours itself.
    static bool Marks(Vector2Int bottom, Vector2Int size, MapId id) {
        for (const Vector2Int at : Grid::GetUpperIndexes(bottom, size)) {
            if (!Grid::GetSanctuaryTile(at).HasMapId(id)) {
                return false;
            }
        }
        return true;
    }

    // Both pointers are borrowed from the opened farm and are filled in SetUp before each test.
    SanctuaryManager* sanctuary = nullptr;
    SanctuaryMapObjectManager* island = nullptr;
};

TEST_F(SanctuaryObjectsOnTheFarm, AScenesIdsStartAtOneAndAnIdTakenAgainRemovesItsHolder) {
    ASSERT_NO_FATAL_FAILURE(FirstVisit());
    SanctuaryMapObjectBehaviour* first = PlacedAt({0, 0}, {1, 1});
    SanctuaryMapObjectBehaviour* second = PlacedAt({4, 0}, {1, 1});
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    // Neither record named an id, so these two come from the counter: 1, then 2.
    EXPECT_EQ(IdOf(first), 1u);
    EXPECT_EQ(IdOf(second), 2u);
    EXPECT_TRUE(Grid::GetSanctuaryTile(0, 0).HasMapId(1));

    // The reference turns false once its object is destroyed. The raw pointer can't be asked about
    // that, because after the destruction it must no longer be used.
    const engine::Ref<SanctuaryMapObjectBehaviour> firstHeld(first);
    SanctuaryMapObjectBehaviour* third = NewObject();
    ASSERT_NE(third, nullptr);
    SanctuaryMapObjectBehaviour::Data record;
    // Names an id the first object still holds, which makes the registry evict that object instead
    // of handing out a new id.
    record.map_id = 1;
    record.name_id = "wildhurdle_test";
    record.pos = {8, 0};
    third->data(record);
    // The registry has changed hands as soon as the record is set, with no frame in between, and
    // the holder of id 2 is untouched.
    EXPECT_EQ(island->GetMapObjectBehaviour(1), third);
    EXPECT_EQ(island->GetMapObjectBehaviour(2), second);
    EXPECT_FALSE(Grid::GetSanctuaryTile(0, 0).HasMapId(1)) << "the first one's footprint went with it";
    // The marks are gone at once, but the object itself is checked after a frame has passed, when
    // its destruction has taken effect.
    harness->Step();
    EXPECT_FALSE(firstHeld) << "the first one is destroyed";
    // The counter goes on from where it stood.
    SanctuaryMapObjectBehaviour* fourth = PlacedAt({12, 0}, {1, 1});
    ASSERT_NE(fourth, nullptr);
    // Naming id 1 outright did not move the counter: it had handed out 1 and 2, so the next free
    // id is 3 although four objects were made.
    EXPECT_EQ(IdOf(fourth), 3u);
}

TEST_F(SanctuaryObjectsOnTheFarm, APictureAnchoredLeftIsDrawnAtItsLeftCornerAndMarksFromItsBottom) {
    ASSERT_NO_FATAL_FAILURE(FirstVisit());
    SanctuaryMapObjectBehaviour* object = NewObject();
    ASSERT_NE(object, nullptr);
    // Set before the record, like the size, so that both are known when the object is placed and
    // its picture positioned.
    object->isSpriteAtLeftIndexes = true;
    object->size({3, 2});
    SanctuaryMapObjectBehaviour::Data record;
    record.name_id = "wildhurdle_test";
    record.pos = {10, 10};
    object->data(record);
    const engine::Vector3 drawn = engine::Transform::Of(object->baseMapObjectBehaviour->gameObject())->position();
    // The left corner is the far end of the footprint along x: 10 + 3 - 1 = 12, with y still 10.
    // The marks below still start from the bottom tile {10, 10}.
    const engine::Vector3 left = Grid::GetPosition({12, 10});
    EXPECT_FLOAT_EQ(drawn.x, left.x);
    EXPECT_FLOAT_EQ(drawn.y, left.y);
    EXPECT_TRUE(Marks({10, 10}, {3, 2}, IdOf(object)));
    // The footprint covers x from 10 to 12, so 13 and 9 are the nearest tiles on either side. They
    // catch a footprint that is too wide or that starts from the left corner instead of the
    // bottom.
    EXPECT_FALSE(Grid::GetSanctuaryTile(13, 10).HasMapId(IdOf(object)));
    EXPECT_FALSE(Grid::GetSanctuaryTile(9, 10).HasMapId(IdOf(object)));

    // A move unmarks the old footprint with the size it was marked with.
    object->bottomIndexes({20, 20});
    EXPECT_FALSE(Grid::GetSanctuaryTile(10, 10).HasMapId(IdOf(object)));
    EXPECT_TRUE(Marks({20, 20}, {3, 2}, IdOf(object)));
    // The flag is set although the object has just been moved, so it doesn't stop code that
    // assigns the bottom tile directly.
    EXPECT_TRUE(object->isUnmovable);
}

TEST_F(SanctuaryObjectsOnTheFarm, TheDrawOrderPutsWhatStandsInFrontOverWhatStandsBehind) {
    ASSERT_NO_FATAL_FAILURE(FirstVisit());
    // Far back, middle and front of the island's view (larger X + Y is further up).
    SanctuaryMapObjectBehaviour* back = PlacedAt({6, 6}, {1, 1});
    // Placed second although it stands foremost, so an order that merely followed the placing
    // would fail the comparisons below.
    SanctuaryMapObjectBehaviour* front = PlacedAt({0, 0}, {1, 1});
    SanctuaryMapObjectBehaviour* middle = PlacedAt({3, 3}, {2, 2});
    ASSERT_TRUE(back != nullptr && front != nullptr && middle != nullptr);
    // A higher sorting order is drawn later, on top. By X + Y the three stand at 12, 6 and 0, so
    // the orders must rise from back to middle to front.
    EXPECT_LT(back->sortingOrder(), middle->sortingOrder());
    EXPECT_LT(middle->sortingOrder(), front->sortingOrder());
    // Moving the back one to the front re-sorts the island.
    back->bottomIndexes({-3, -3});
    // At {-3, -3} the sum is -6, below the front one's 0, so the two have changed places without
    // any explicit call to sort.
    EXPECT_GT(back->sortingOrder(), front->sortingOrder());
}

TEST_F(SanctuaryObjectsOnTheFarm, WalkingSlotsStopAtTheLimitAndFreeUpAgain) {
    // A limit of two lets a short list of steps fill the slots, meet a refusal and free a slot
    // again.
    SanctuaryMapObjectManager::wildAnimalSettings.walking_limit = 2;
    struct Step {
        const char* what;
        bool walk;
        MapId id;
        // Compared for steps that ask for a slot; stopping gives no answer to compare, so the
        // value in the stopping row is not used.
        bool expected;
    };
    // With two slots, 11 and 12 fill them and 13 is refused. 11 asking again is told yes without
    // taking a second slot. Once 11 stops, 13 gets its place, and 11 is now the one refused.
    const Step steps[] = {
        {"the first", true, 11, true},  {"the second", true, 12, true},
        {"a third at the limit", true, 13, false}, {"one already walking", true, 11, true},
        {"the first stops", false, 11, true},      {"the third again", true, 13, true},
        {"the first again, now at the limit", true, 11, false},
    };
    for (const Step& step : steps) {
        if (step.walk) {
            EXPECT_EQ(island->RegisterWalking(step.id), step.expected) << step.what;
        } else {
            island->UnregisterWalking(step.id);
        }
    }
    // The list keeps the order of registering. It also shows that the refusals left nothing behind
    // and that the repeated 11 was not entered twice, since one stop removed it completely.
    EXPECT_EQ(island->m_WalkingAnimals, (std::vector<MapId>{12, 13}));
}

// Stands in for a placing loop: it waits on the counter once per object and notes the frame on
// which it was let go on. Both pointers are kept across frames, so what they point to must outlive
// the routine; the test ensures that by running it to its end.
engine::Routine PlaceTwelve(SanctuaryMapObjectManager* island, std::vector<std::int64_t>* frames) {
    for (int i = 0; i < 12; ++i) {
        co_await island->UpdatePlacedObjectByFrameCounter();
        frames->push_back(engine::Time::frameCount());
    }
}

TEST_F(SanctuaryObjectsOnTheFarm, PlacingEndsTheFrameAfterEachOfTheFarmsBatches) {
    MainManager::placedObjectByFrameCountInFrame = 5;
    // Starting from zero puts the ends of the batches at the fifth and tenth object, whatever was
    // counted before.
    island->placedObjectByFrameCounter = 0;
    std::vector<std::int64_t> frames;
    // Taken before the routine starts, so the frames can be compared as distances from it and not
    // as absolute counts.
    const std::int64_t start = engine::Time::frameCount();
    RunToEnd(*island, PlaceTwelve(island, &frames));
    ASSERT_EQ(frames.size(), 12u);
    std::vector<std::int64_t> perObject;
    for (const std::int64_t frame : frames) {
        perObject.push_back(frame - start);
    }
    // The first four go on in frame 0. The fifth brings the count to 5 and has to wait, so it is
    // noted in frame 1 along with the sixth to ninth. The tenth waits again and lands in frame 2
    // with the last two: four, five and three entries.
    EXPECT_EQ(perObject, (std::vector<std::int64_t>{0, 0, 0, 0, 1, 1, 1, 1, 1, 2, 2, 2}))
        << "five objects a frame: the fifth and tenth end theirs";
    // The counter is a running total and is not set back when a batch ends.
    EXPECT_EQ(island->placedObjectByFrameCounter, 12);
}

TEST_F(SanctuaryObjectsOnTheFarm, TheArrivalPlacesTheWorldsHurdlesAfterTheGridAndTheReturnTakesAllAway) {
    // Opening the farm alone builds no grid, so the generation seen below is the one this test
    // starts.
    ASSERT_FALSE(Grid::IsGenerated());
    // The arrival starts while the first visit's grid is still being built:
    // the hurdles' marks must survive it.
    sanctuary->InitializeAfterFirstVisit();
    // Without this check the test could pass on a grid that was already finished, and the overlap
    // of placing and generating would go untested.
    ASSERT_TRUE(Grid::IsGenerating());
    const engine::Task<> place = island->PlaceMapObjects();
    ASSERT_TRUE(Finish(place));
    // Nothing in the test waits for the grid itself, so finding it complete here shows that the
    // placing waited for it.
    ASSERT_TRUE(Grid::IsGenerated());

    const std::vector<Hurdle>& hurdles = SanctuaryMapObjectManager::hurdles_location;
    ASSERT_EQ(hurdles.size(), 4u) << "the world's hurdles";
    ASSERT_EQ(HurdleObjects().size(), hurdles.size()) << "the world's hurdles, beside its keeper";
    EXPECT_EQ(island->mapObjects().size(), hurdles.size() + 1) << "and the keeper";
    // The highest id given out so far. It is noted now because the registry will be empty after
    // the removal, and the second stay is measured against it.
    const MapId lastId = island->mapObjects().rbegin()->first;
    std::vector<MapId> ids;
    for (const auto& [id, held] : HurdleObjects()) {
        const SanctuaryMapObjectBehaviour* object = held;
        ASSERT_NE(object, nullptr);
        const auto* hurdle = object->baseMapObjectBehaviour->gameObject().GetComponentInChildren<SanctuaryHurdleBehaviour>(true);
        ASSERT_NE(hurdle, nullptr);
        // Position and size come from the hurdle's own data, so this checks each object against
        // the record it was given. Whether the records are the right ones, in the right order, is
        // checked in the next loop.
        EXPECT_TRUE(Marks(hurdle->data().pos, hurdle->data().size, id)) << hurdle->data().name_id;
        EXPECT_EQ(object->bottomIndexes(), hurdle->data().pos);
        // Kept for the checks after the removal, when the registry can no longer tell which id
        // stood on which tile.
        ids.push_back(id);
    }
    // Placed in the keys' order, each with its own picture (from the atlas or alone).
    for (std::size_t i = 0; i < hurdles.size(); ++i) {
        // The ids were gathered in ascending order, so the i-th belongs to the i-th hurdle placed
        // and can be compared with the i-th record of the configuration.
        const SanctuaryMapObjectBehaviour* object = island->GetMapObjectBehaviour(ids[i]);
        const auto* hurdle = object->baseMapObjectBehaviour->gameObject().GetComponentInChildren<SanctuaryHurdleBehaviour>(true);
        EXPECT_EQ(hurdle->data().name_id, hurdles[i].name_id);
        // The placing may finish before a picture has arrived, so the sprite is read anew on each
        // step, and null counts as "not yet".
        ASSERT_TRUE(StepUntil([&] {
            const auto sprite = object->baseMapObjectBehaviour->spriteRenderer->sprite();
            return sprite != nullptr && sprite->name == hurdles[i].name_id;
        })) << hurdles[i].name_id;
    }
    // The rocks' footprint of 3 by 2 keeps walkers off.
    EXPECT_FALSE(Grid::IsCanPlace({4, -14}, {1, 1}, 999, nullptr, false));

    const engine::Task<> removal = island->RemoveMapObjects();
    // Several objects stand on the island, so a removal spread over frames can't be finished right
    // after the call.
    EXPECT_FALSE(removal.IsDone()) << "one object a frame";
    ASSERT_TRUE(Finish(removal));
    EXPECT_TRUE(island->mapObjects().empty());
    EXPECT_TRUE(island->animalsDict.empty());
    EXPECT_FALSE(island->leo);
    for (std::size_t i = 0; i < hurdles.size(); ++i) {
        // The tiles are asked for the old ids: removing an object must take its marks along, or
        // its tiles would stay blocked.
        EXPECT_FALSE(Grid::GetSanctuaryTile(hurdles[i].pos).HasMapId(ids[i])) << hurdles[i].name_id;
    }
    // A second stay counts on.
    const engine::Task<> again = island->PlaceMapObjects();
    ASSERT_TRUE(Finish(again));
    // Emptying the island does not set the counter back, so an id from the first stay is not given
    // to another object in the second.
    EXPECT_EQ(island->mapObjects().begin()->first, lastId + 1);
}

TEST_F(SanctuaryObjectsOnTheFarm, CollectedAnimalsStandUnderTheirOrderIdsAndALandedOneJoinsThem) {
    ASSERT_NO_FATAL_FAILURE(FirstVisit());
    // The ship bought on the stand-in, the world's animals loaded, the zebra taken already.
    server.SetPlayerLevel("100001", 10);
    server.SetPlayerItem("100001", "coins", 5000);
    ProfileManager::SetLevel(10);
    WWWManager::Singleton().Unlock_WildSanctuary(false);
    ASSERT_TRUE(StepUntilAnswered([&] { return server.CountOfRequestsTo("WildSanctuary/unlock") > 0; }));
    sanctuary->GetSanctuaryData();
    // The collection has to be loaded before the next line, because at("zebra") throws for a
    // missing key.
    ASSERT_TRUE(StepUntilAnswered([] { return SanctuaryManager::isDataInited; }));
    // Set by hand before the placing, which puts collected animals on the island. The dictionary
    // then holds this one animal and no other.
    SanctuaryManager::collectionDict.at("zebra").isCollected = true;
    const engine::Task<> place = island->PlaceMapObjects();
    ASSERT_TRUE(Finish(place));
    ASSERT_EQ(island->animalsDict.size(), 1u);
    // The dictionary's key is the short order id, while the names of pictures and of the animal to
    // land carry the prefix "wildanimal_".
    ASSERT_TRUE(island->animalsDict.contains("zebra"));
    SanctuaryAnimalBehaviour* zebra = island->animalsDict.at("zebra").Get();
    ASSERT_NE(zebra, nullptr);
    SanctuaryMapObjectBehaviour* zebraObject = zebra->mapObject();
    ASSERT_NE(zebraObject, nullptr);
    EXPECT_EQ(island->GetMapObjectBehaviour(IdOf(zebraObject)), zebraObject);
    EXPECT_EQ(zebraObject->bottomIndexes(), zebra->info().startPosition);
    // Uses the object's own size, so the marks must agree with whatever footprint the animal came
    // with.
    EXPECT_TRUE(Marks(zebraObject->bottomIndexes(), zebraObject->size(), IdOf(zebraObject)));
    // Its own shadow from the island's bundle, in the configuration's shape.
    ASSERT_NE(zebraObject->shadow, nullptr);
    ASSERT_NE(zebraObject->shadow->sprite(), nullptr);
    EXPECT_EQ(zebraObject->shadow->sprite()->name, "wildanimal_zebra");
    const engine::Vector3 scale = zebraObject->shadow->transform().localScale();
    EXPECT_FLOAT_EQ(scale.x, 1.6f);
    EXPECT_FLOAT_EQ(scale.y, 1.0f);
    // The flag records that the shape was taken from the configuration, here the scale of 1.6 by 1
    // checked above.
    EXPECT_TRUE(zebraObject->isShadowChangedFromConfig);
    // The keeper's shadow, kept in the same bundle, lies under him.
    ASSERT_TRUE(island->leo);
    engine::GameObject* keeperShadow = island->leo->shadowObject.Get();
    ASSERT_NE(keeperShadow, nullptr) << "the keeper's shadow";
    const auto* keeperShadowRenderer = keeperShadow->GetComponentInChildren<engine::SpriteRenderer>(true);
    ASSERT_NE(keeperShadowRenderer, nullptr);
    ASSERT_NE(keeperShadowRenderer->sprite(), nullptr);
    EXPECT_EQ(keeperShadowRenderer->sprite()->name, "outmap_leo");
    // And he plays his walk while he walks, not his standing picture.
    engine::Animator* keeperAnimator = island->leo->mapObject()->baseMapObjectBehaviour->animator.Get();
    ASSERT_NE(keeperAnimator, nullptr);
    // Raised by hand for the wait below and lowered after it, so the landing that follows runs
    // with the flag down again.
    island->isMapObjectsPlaced = true;
    // Both must hold in the same frame. The state alone could say Walk while the animator still
    // shows another clip.
    EXPECT_TRUE(StepUntil([&] {
        return island->leo->state() == OutmapLeoBehaviour::State::Walk &&
               keeperAnimator->GetCurrentAnimatorStateInfo(0).name == "walk";
    }));
    island->isMapObjectsPlaced = false;

    // The giraffe just taken lands, and the landing ends with it on the island.
    const engine::Task<> landing = island->PlaceAnimal("wildanimal_giraffe");
    // The giraffe is entered in the dictionary before the landing task ends, which lets the test
    // look at it halfway through.
    ASSERT_TRUE(StepUntil([&] { return island->animalsDict.contains("giraffe"); }));
    SanctuaryAnimalBehaviour* giraffe = island->animalsDict.at("giraffe").Get();
    ASSERT_NE(giraffe, nullptr);
    // The landing state holds while the task runs and must be left by the time the task is done;
    // an animal stuck in it would fail the second comparison below.
    EXPECT_EQ(giraffe->state(), SanctuaryAnimalBehaviour::State::WaitEndAnimationPlaceToMap);
    ASSERT_TRUE(Finish(landing));
    EXPECT_NE(giraffe->state(), SanctuaryAnimalBehaviour::State::WaitEndAnimationPlaceToMap);
    EXPECT_EQ(giraffe->mapObject()->bottomIndexes(), giraffe->info().startPosition);

    // The return takes both away with everything else.
    const engine::Task<> removal = island->RemoveMapObjects();
    ASSERT_TRUE(Finish(removal));
    EXPECT_TRUE(island->mapObjects().empty());
    EXPECT_TRUE(island->animalsDict.empty());
    // Removal has to free the walking slots too, or animals that are gone would count against the
    // limit on the next stay.
    EXPECT_TRUE(island->m_WalkingAnimals.empty());
}

TEST_F(SanctuaryObjectsOnTheFarm, DuringTheUnlockLessonThePlacingLeavesTheKeeperToIt) {
    ASSERT_NO_FATAL_FAILURE(FirstVisit());
    // The lesson lasts as long as this object, so it has to be a named variable that lives to the
    // end of the test.
    const testsupport::StubTutorial lesson(TutorialManager::TutorialType::WildSanctuaryUnlockTutorial);
    ASSERT_TRUE(lesson.running());
    const engine::Task<> place = island->PlaceMapObjects();
    ASSERT_TRUE(Finish(place));
    // Gives a keeper who arrives late some frames to show up before his absence is checked.
    harness->Step(10);
    EXPECT_FALSE(island->leo);
    // Equal counts mean that each registered object is a hurdle. In an ordinary arrival the
    // registry holds one more, the keeper.
    EXPECT_EQ(HurdleObjects().size(), island->mapObjects().size()) << "hurdles only";
}

TEST_F(SanctuaryObjectsOnTheFarm, AHurdleNamingAPathShowsNoPictureAndStillBlocksItsTiles) {
    ASSERT_NO_FATAL_FAILURE(FirstVisit());
    // Replaces the world's list before the placing reads it. Each record has a path in a different
    // field: the atlas, the folder and the name. The last two leave out the size and so cover a
    // single tile.
    SanctuaryMapObjectManager::hurdles_location = Hurdle::ParserArray(engine::JSONNode::Parse(R"({
        "sanctuary_rocks": {"atlas_name": "../farm_map/Images/Atlas", "pos": [0, 0], "size": [2, 2]},
        "sanctuary_palm": {"sprite_folder": "../../../etc", "pos": [5, 0]},
        "../sanctuary_bush": {"pos": [9, 0]}})"));
    const engine::Task<> place = island->PlaceMapObjects();
    ASSERT_TRUE(Finish(place));
    // A field that can't be used costs a hurdle its picture at most; all three objects are still
    // made and registered.
    ASSERT_EQ(HurdleObjects().size(), 3u);
    harness->Step(5);
    std::vector<std::string> shown;
    for (const auto& [id, held] : HurdleObjects()) {
        const auto sprite = held->baseMapObjectBehaviour->spriteRenderer->sprite();
        // A missing sprite is written down as "none", so one comparison covers both the pictures
        // shown and the one withheld, in the order of placing.
        shown.push_back(sprite != nullptr ? sprite->name : std::string("none"));
        const auto* hurdle = held->baseMapObjectBehaviour->gameObject().GetComponentInChildren<SanctuaryHurdleBehaviour>(true);
        EXPECT_TRUE(Marks(hurdle->data().pos, hurdle->data().size, id)) << hurdle->data().name_id;
    }
    // The rocks fall back to the hurdles' atlas, the palm to the sanctuary's
    // folder; a name that is a path gets no picture.
    EXPECT_EQ(shown, (std::vector<std::string>{"sanctuary_rocks", "sanctuary_palm", "none"}));
}

TEST_F(SanctuaryObjectsOnTheFarm, TheIslandPictureTakesTheWorldsPiecesInHierarchyOrderOnce) {
    // Called twice in a row with no frame between, so the second call comes before the first one's
    // pieces have been waited for.
    island->CreateIsland();
    island->CreateIsland();
    ASSERT_TRUE(StepUntil([&] {
        // The list must be seen to hold something first: the loop below finds no fault with an
        // empty list, and the wait would end too early.
        if (!island->islandObject || island->islandImageList.empty()) {
            return false;
        }
        for (const auto& renderer : island->islandImageList) {
            // A renderer can be there before its sprite is, so the wait goes on until each piece
            // has its picture.
            if (!renderer || renderer->sprite() == nullptr) {
                return false;
            }
        }
        return true;
    }));
    // Four pieces and not eight: the second call added none of its own.
    ASSERT_EQ(island->islandImageList.size(), 4u);
    for (std::size_t i = 0; i < island->islandImageList.size(); ++i) {
        // The list counts from 0 and the pictures from 1, so entry 0 shows "map_sanctuary_1" and
        // entry 3 "map_sanctuary_4".
        EXPECT_EQ(island->islandImageList[i]->sprite()->name, "map_sanctuary_" + std::to_string(i + 1));
    }
    EXPECT_EQ(island->mainTransform->children().size(), 1u) << "one island for two calls";
    island->RemoveIsland();
    // The child leaves the hierarchy with the frame's step, so the checks come after it.
    harness->Step();
    EXPECT_TRUE(island->mainTransform->children().empty());
    EXPECT_FALSE(island->islandObject);
}

TEST_F(SanctuaryObjectsOnTheFarm, TheConfigurationReadsTheIslandsKeysAndTheWildAnimalsShadows) {
    // Each section mixes full, missing and malformed entries: one vector has a single number, one
    // animal has two records, and settings not named here have to keep their defaults.
    const engine::JSONNode config = engine::JSONNode::Parse(R"({
        "sanctuary_data": {"wildanimal_settings": {"walking_limit": 3, "speed": 2.5},
                           "visit_wild_sanctuary_zoom_speed": 12,
                           "visit_wild_sanctuary_position_before_zoom": [4, -420],
                           "visit_from_wild_sanctuary_position": [7],
                           "hurdles": {"stone": {"pos": [1, 2]}}},
        "shadows": {"wildanimals": [
            {"server_name_id": "wildanimal_fox", "scale_x": 2, "scale_y": 0.5},
            {"server_name_id": "wildanimal_fox", "scale_x": 9},
            {"server_name_id": "wildanimal_bear", "rotation": 15}]}})");
    // Two of the positions read are written into the camera manager and not into the island's own
    // settings, so it has to exist before Initialize.
    CameraManager* camera = CameraManager::Singleton();
    ASSERT_NE(camera, nullptr);
    // Copied beforehand, since the check is that Initialize leaves this value as it found it.
    const engine::Vector2 returnBefore = camera->RETURN_FROM_SANCTUARY_POSITION;
    SanctuaryMapObjectManager::Initialize(config, engine::JSONNode());
    EXPECT_EQ(SanctuaryMapObjectManager::wildAnimalSettings.walking_limit, 3);
    EXPECT_FLOAT_EQ(SanctuaryMapObjectManager::wildAnimalSettings.speed, 2.5f);
    EXPECT_EQ(SanctuaryMapObjectManager::wildAnimalSettings.walk_distance_max, 5) << "a default kept";
    EXPECT_FLOAT_EQ(SanctuaryMapObjectManager::orthographicSizeSpeed, 12.f);
    EXPECT_FLOAT_EQ(camera->ON_SANCTUARY_POSITION.x, 4.f);
    EXPECT_FLOAT_EQ(camera->ON_SANCTUARY_POSITION.y, -420.f);
    // The vector [7] has no second number, so it is dropped as a whole; its 7 is not taken as x.
    EXPECT_FLOAT_EQ(camera->RETURN_FROM_SANCTUARY_POSITION.x, returnBefore.x) << "a short vector keeps the value";
    ASSERT_EQ(SanctuaryMapObjectManager::hurdles_location.size(), 1u);
    EXPECT_EQ(SanctuaryMapObjectManager::hurdles_location[0].pos, (Vector2Int{1, 2}));
    const auto& shadows = SanctuaryMapObjectManager::shadowsConfig;
    // The list keeps all three records, while the dictionary has one per animal name. The fox's
    // second record, with scale 9, is therefore in the list but not in the dictionary.
    EXPECT_EQ(shadows.wildanimals.size(), 3u);
    ASSERT_EQ(shadows.wildAnimalDict.size(), 2u);
    EXPECT_FLOAT_EQ(shadows.wildAnimalDict.at("wildanimal_fox").scale_x, 2.f) << "the first record wins";
    EXPECT_FLOAT_EQ(shadows.wildAnimalDict.at("wildanimal_bear").rotation, 15.f);

    // Without "sanctuary_data" only the shadows are read; the reset gives the defaults.
    SanctuaryMapObjectManager::Initialize(engine::JSONNode::Parse(R"({"shadows": {}})"), engine::JSONNode());
    // The stone read before is still there: a missing section leaves earlier values alone. The
    // "shadows" section is present but has no animals, and that does empty the dictionary.
    EXPECT_EQ(SanctuaryMapObjectManager::hurdles_location.size(), 1u);
    EXPECT_TRUE(SanctuaryMapObjectManager::shadowsConfig.wildAnimalDict.empty());
    SanctuaryMapObjectManager::ResetStaticParams();
    // The values read above, a limit of 3 and a speed of 12, are gone, so the reset undoes earlier
    // configuration and not just unset fields.
    EXPECT_EQ(SanctuaryMapObjectManager::wildAnimalSettings.walking_limit, 5);
    EXPECT_FLOAT_EQ(SanctuaryMapObjectManager::orthographicSizeSpeed, 8.f);
    EXPECT_FLOAT_EQ(SanctuaryMapObjectManager::animalLandingEffectDuration, 1.5f);
    EXPECT_TRUE(SanctuaryMapObjectManager::hurdles_location.empty());
}

}  // namespace
