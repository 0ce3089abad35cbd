// Map objects on the game clock wait off the update list and still change in
// the first frame whose clock reached their moment, whatever moved the clock:
// frames, time passing between two frames or while paused, the server's clock
// correcting ours.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/DueTimeQueue.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/data/JSONNode.h"
#include "engine/scene/SpriteRenderer.h"
#include "src/core/ClientReset.h"
#include "src/core/MainManager.h"
#include "src/core/Slots.h"
#include "src/core/TimeManager.h"
#include "src/farm/map/MapObjectsManager.h"
#include "src/farm/objects/DecorationBehaviour.h"
#include "src/farm/objects/DecorationLifeTimeBehaviour.h"
#include "src/farm/production/AnimalBehaviour.h"
#include "src/farm/production/BaseAnimalBehaviour.h"
#include "src/farm/production/BaseProductionBehaviour.h"
#include "src/farm/production/BaseProductionBehaviourData.h"
#include "src/farm/production/FieldBehaviour.h"
#include "src/farm/production/PlantBehaviour.h"
#include "src/farm/production/ProductBehaviourData.h"
#include "src/farm/production/ProductBehaviourInfo.h"
#include "src/farm/storage/StoreManager.h"
#include "tests/support/FrameHarness.h"
#include "tests/support/PlacedMapObject.h"

namespace {

// Growing time of the test's crop. It's both the time in the plant catalogue and the base for the
// half-grown moment, so the two can't drift apart.
constexpr int kCropSeconds = 600;

// One timed object on the map: made with its moment `due` seconds of the
// game clock ahead, it tells whether it has changed yet and which component
// waits.
struct Timed {
    // Owns nothing: the test destroys `root` at the end of a row. Some of the callbacks keep bare
    // pointers to components under it, so they must not be called after that.
    engine::GameObject* root = nullptr;
    std::function<engine::Component*()> waiter;
    std::function<bool()> changed;
};

// Pairs a name for the failure trace with the function that builds the object. `due` is counted
// from the clock at the time of the call, so no frame may run between building and noting the
// expected moment.
struct Kind {
    const char* name;
    Timed (*make)(MapObjectsManager& manager, double due);
};

// An animal fed once and not yet collected, whose product is ready at record.ts.
Timed MakeAnimal(MapObjectsManager& manager, double due) {
    const AnimalBehaviour::Info chicken(engine::JSONNode::Parse(
        R"({"sname": "animal_chicken", "level": 1, "normal_food": "material_wheat", "normal_food_amount": 1,
            "normal_max_feeds": 100, "normal_feed_interval": 3600,
            "drop_resource": [{"name": "material_egg", "count": 1}]})"));
    PlacedMapObject placed = PlacedMapObject::Make("animal_chicken", manager.player_objects.Get());
    placed.root->SetTag("Animal");
    auto* kind = placed.own->AddComponent<AnimalBehaviour>();
    kind->info(chicken);
    BaseAnimalBehaviour::Data record;
    record.feedings = 1;
    record.isCollected = false;
    record.ts = TimeManager::currentTime() + due;
    record.plvl = 1;
    kind->SetData(record, true);
    // Read after SetData, because the component that waits is the animal held by AnimalBehaviour,
    // not AnimalBehaviour itself.
    BaseAnimalBehaviour* animal = kind->baseAnimalBehaviour.Get();
    return {placed.root, [animal] { return animal; }, [animal] { return animal->isReadyToCollect(); }};
}

// A field with a crop that ripens at the given moment.
Timed MakeCrop(MapObjectsManager& manager, double due) {
    PlacedMapObject placed = PlacedMapObject::Make("field", manager.player_objects.Get());
    placed.root->SetTag("Field");
    auto* field = placed.own->AddComponent<FieldBehaviour>();
    field->Plant("agro_wheat", TimeManager::currentTime() + due, "", "", 0, true);
    const engine::Ref<FieldBehaviour> ref(field);
    // The crop is looked up through the field at each call instead of being kept, so a field or
    // plant that has gone gives null. Callers of the waiter have to expect that.
    const auto crop = [ref] { return ref ? ref->plant.Get() : nullptr; };
    return {placed.root, crop, [crop] {
                const PlantBehaviour* plant = crop();
                return plant != nullptr && plant->state() == PlantBehaviour::State::FullyGrown;
            }};
}

// The crop shows its second picture once half its time is left.
Timed MakeHalfGrownCrop(MapObjectsManager& manager, double due) {
    // Ripening is set 300 seconds, half of 600, after the wanted moment. With due at 90 the crop
    // ripens at 390, and at 90 exactly half its time is left.
    Timed made = MakeCrop(manager, due + kCropSeconds * 0.5);
    const auto crop = made.waiter;
    made.changed = [crop] {
        const auto* plant = static_cast<const PlantBehaviour*>(crop());
        // Any state past Planted counts, so a crop that a large clock jump carried further along
        // still reads as changed. The cast holds because MakeCrop's waiter returns the field's
        // plant.
        return plant != nullptr && plant->state() != PlantBehaviour::State::Planted;
    };
    return made;
}

// A bakery with two breads queued, the first of them due at the given moment.
Timed MakeProduct(MapObjectsManager& manager, double due) {
    PlacedMapObject placed = PlacedMapObject::Make("production_bakery", manager.player_objects.Get());
    placed.base->spriteRenderer = placed.root->CreateChild("Sprite")->AddComponent<engine::SpriteRenderer>();
    auto* queue = placed.own->AddComponent<BaseProductionBehaviour>();
    queue->productsLayer = placed.root->CreateChild("ProductsLayer");
    queue->particlesLayer = placed.root->CreateChild("ParticlesLayer");
    queue->info(MainManager::Slots(3, {{}, {}, {}}));
    BaseProductionBehaviour::Data record;
    record.queue.emplace_back("recipe_bread", TimeManager::currentTime() + due, 1);
    // The second bread ends an hour later, the recipe's own time, so the building still has
    // something to wait for once the first is done.
    record.queue.emplace_back("recipe_bread", TimeManager::currentTime() + due + 3600, 2);
    queue->data(record);
    return {placed.root, [queue] { return queue; }, [queue] {
                // Looks through all products, since a finished one is moved behind those still
                // running and the front would show the second bread.
                return std::any_of(queue->productBehaviours.begin(), queue->productBehaviours.end(),
                                   [](const auto& product) { return product && product->isProduced(); });
            }};
}

// A decoration of limited life reaches its end: built an hour before its
// moment, with an hour of life.
Timed MakeDecorationEnd(MapObjectsManager& manager, double due) {
    constexpr double kLife = 3600;
    PlacedMapObject placed = PlacedMapObject::Make("decorationlifetime_lantern", manager.player_objects.Get());
    auto* decoration = placed.own->AddComponent<DecorationBehaviour>();
    decoration->mapObjectBehaviour = placed.mapObject;
    auto* life = placed.own->AddComponent<DecorationLifeTimeBehaviour>();
    DecorationBehaviour::Info info;
    info.name_id = "decorationlifetime_lantern";
    info.lifeTime = kLife;
    life->info(info);
    DecorationBehaviour::Data record;
    // The end is build_ts plus the life, so the build time is put back by that life: with due at
    // 90 the decoration was built 3510 seconds ago and ends 90 seconds from now.
    record.build_ts = TimeManager::currentTime() + due - kLife;
    life->data(record);
    return {placed.root, [life] { return life; }, [life] { return life->removeLeftTime == 0; }};
}

// Runs a whole client with its MainManager and map manager, since the objects under test are woken
// by the running frames and not by direct calls.
class TimersWake : public testing::Test {
protected:
    void SetUp() override {
        // Log output is swallowed from before the first reset until the last step of TearDown,
        // which covers messages from building up and taking down as well.
        engine::Log::SetSink([](engine::LogLevel, std::string_view) {});
        testsupport::FrameHarness::ResetEngine();
        ClientReset::ResetAll();
        harness = std::make_unique<testsupport::FrameHarness>();
        main = harness->scene().CreateObject("MainManager")->AddComponent<MainManager>();
        manager = MakeMapObjectsManager();
        // The client's first frames start it up; the farm's records come after.
        harness->Step(2);
        // Puts the clock at 1.8 billion seconds, the size of a real date. A double still tells
        // steps of about 0.24 microseconds apart there, so the row that is due 1e-6 after a frame
        // keeps its meaning.
        TimeManager::SyncServerTime(engine::JSONNode::Parse(R"({"start_ms": 1800000000000})"));
        const ProductBehaviour::Info recipe(
            engine::JSONNode::Parse(R"({"sname": "recipe_bread", "time": 3600, "product_count": 1, "hide": "no"})"));
        // Both catalogues are filled before a test makes its objects, because records name their
        // recipe or crop by id alone.
        MainManager::products_info[recipe.name_id] = recipe;
        PlantBehaviour::Info crop;
        crop.name_id = "agro_wheat";
        crop.time = kCropSeconds;
        StoreManager::plants_info[crop.name_id] = crop;
    }
    void TearDown() override {
        harness.reset();
        ClientReset::ResetAll();
        testsupport::FrameHarness::ResetEngine();
        engine::Log::SetSink({});
    }

    std::unique_ptr<testsupport::FrameHarness> harness;
    MainManager* main = nullptr;
    MapObjectsManager* manager = nullptr;
};

// Runs each kind of object through each way the clock can move and compares two frame numbers: the
// first whose clock reached the moment, and the first in which the object had changed. Both late
// and early changes fail: an early one ends the loop with expectedAt still -1.
TEST_F(TimersWake, AnObjectWaitingOnTheClockChangesInTheFirstFrameThatReachedItsMoment) {
    const Kind kinds[] = {
        {"an animal's product", &MakeAnimal},
        {"a crop ripening", &MakeCrop},
        {"a crop half grown", &MakeHalfGrownCrop},
        {"a building's product", &MakeProduct},
        {"a decoration's end of life", &MakeDecorationEnd},
    };
    struct Row {
        const char* what;
        double due;
        // What happens before each frame; the frame it runs before counts.
        std::function<void(testsupport::FrameHarness&, int frame)> between;
    };
    const double frame = testsupport::FrameHarness::kDefaultFrameSeconds;
    const auto nothing = [](testsupport::FrameHarness&, int) {};
    // The first three rows probe the edges of a frame. Frame rounding aside, a moment at 4 frames
    // belongs to the fourth frame, and one at 4.5 frames or a hair past 4 belongs to the fifth.
    const std::vector<Row> rows = {
        {"on a frame's time", 4 * frame, nothing},
        {"between two frames", 4.5 * frame, nothing},
        {"a hair after a frame's time", 4 * frame + 1e-6, nothing},
        {"a second ahead", 1.0, nothing},
        {"real time jumped past it between two frames", 90,
         [](testsupport::FrameHarness& h, int n) {
             // Three frames have run by now, so the object has had time to settle into waiting.
             // The jump of 120 then clears the 90 it waits for, and the very next frame must show
             // the change.
             if (n == 3) {
                 h.AdvanceRealtime(120);
             }
         }},
        {"paused past it", 90,
         [](testsupport::FrameHarness& h, int n) {
             if (n == 3) {
                 h.Pause();
                 h.AdvanceRealtime(120);
                 h.Resume();
             }
         }},
        {"the server's clock put ours past it", 90,
         [](testsupport::FrameHarness&, int n) {
             if (n == 3) {
                 // Server time is in milliseconds, hence the factor 1000. The cast writes it as a
                 // whole number and drops less than a millisecond, which is nothing against the 30
                 // seconds of margin.
                 const double ahead = (TimeManager::currentTime() + 120) * 1000;
                 TimeManager::SyncServerTime(
                     engine::JSONNode::Parse("{\"start_ms\": " + std::to_string(static_cast<long long>(ahead)) + "}"));
             }
         }},
    };
    for (const Kind& kind : kinds) {
        for (const Row& row : rows) {
            SCOPED_TRACE(std::string(kind.name) + ", " + row.what);
            Timed timed = kind.make(*manager, row.due);
            // Taken from the clock again and not from the row alone, since earlier rows have moved
            // it on. No frame has run since the object was built, so this is the moment it was
            // given.
            const double due = TimeManager::currentTime() + row.due;
            bool waited = false;
            int changedAt = -1;
            int expectedAt = -1;
            // Stops at the first change. The cap of 200 frames turns an object that never wakes
            // into a failed comparison instead of an endless loop.
            for (int n = 0; n < 200 && changedAt < 0; ++n) {
                row.between(*harness, n);
                harness->Step();
                const double now = TimeManager::currentTime();
                // Noted before the object is asked, so that reaching the moment and changing can
                // fall in the same frame.
                if (expectedAt < 0 && now >= due) {
                    expectedAt = n;
                }
                if (timed.changed()) {
                    changedAt = n;
                } else {
                    // One sighting in the queue is enough. An object may be back on the update
                    // list shortly before its moment, so it isn't expected to wait in each frame.
                    waited = waited || engine::DueTimeQueue::IsWaiting(timed.waiter());
                }
            }
            EXPECT_GE(expectedAt, 0);
            EXPECT_EQ(changedAt, expectedAt);
            // Waiting is demanded just for moments far enough ahead; for one only a few frames
            // off, going through the queue isn't required, while the right frame still is.
            if (row.due > 2 * engine::DueTimeQueue::kEarly + frame) {
                EXPECT_TRUE(waited) << "it waited off the update list";
            }
            engine::Object::Destroy(timed.root);
            // Lets a frame pass after the destruction before the next row puts its own object on
            // the same map.
            harness->Step();
        }
    }
}

}  // namespace
