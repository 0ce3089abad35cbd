// The recipe queue on its own: when each product is ready, the queue's order,
// its slots, loading a map record and the speed-up's shift of the queue, on
// the test clock.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/data/JSONNode.h"
#include "engine/scene/Transform.h"
#include "src/core/ClientReset.h"
#include "src/core/MainManager.h"
#include "src/core/Settings.h"
#include "src/core/Slots.h"
#include "src/core/TimeManager.h"
#include "src/farm/map/MapObjectBehaviour.h"
#include "src/farm/production/BaseProductionBehaviour.h"
#include "src/farm/production/BaseProductionBehaviourData.h"
#include "src/farm/production/BaseProductionBehaviourUpgradeInfo.h"
#include "src/farm/production/ProductBehaviour.h"
#include "src/farm/production/ProductBehaviourData.h"
#include "src/farm/production/ProductBehaviourInfo.h"
#include "src/farm/storage/StoragesManager.h"
#include "src/farm/storage/UpgradableBehaviour.h"
#include "src/net/ProfileManager.h"
#include "tests/farm/production/ProductionTestHelpers.h"
#include "tests/support/FrameHarness.h"

namespace {

using productiontests::Json;

// Fixture for one production queue driven by hand: a test moves the clock with SetNow, runs frames
// through the harness, then compares the queue as plain names, times and slots. Recipes, stock and
// settings are static state that outlives a test, so both SetUp and TearDown reset it. `changed`
// gathers the (speedUp, isAuto) pair of each change event and carries over from one building to
// the next, so a test that makes several either clears it or reads its last entry.
class RecipeQueue : public ::testing::Test {
protected:
    void SetUp() override {
        ClientReset::ResetAll();
        harness = std::make_unique<testsupport::FrameHarness>();
        // The server's start is in milliseconds while the tests count in seconds: 1000000 puts the
        // clock at 1000, the T of the first test.
        TimeManager::SyncServerTime(Json(R"({"start_ms": 1000000})"));
        // A recipe is on offer here when it says "hide": "no". recipe_secret leaves the field out
        // and counts as hidden, and its one wheat is in stock, so a refusal can't come from a lack
        // of ingredients.
        for (const char* recipe : {
                 R"({"sname": "recipe_feed", "time": 60, "product_count": 3, "hide": "no",
                     "recipe": [{"name": "material_wheat", "count": 2}]})",
                 R"({"sname": "recipe_slow", "time": 90, "product_count": 1, "hide": "no"})",
                 R"({"sname": "recipe_secret", "time": 60, "product_count": 1,
                     "recipe": [{"name": "material_wheat", "count": 1}]})"}) {
            const ProductBehaviour::Info info(Json(recipe));
            MainManager::products_info[info.name_id] = info;
        }
        // Ten wheat pay for five starts of recipe_feed at two each; a test that starts more than
        // that needs a larger stock.
        StoragesManager::AddItem("material_wheat", 10);
    }
    void TearDown() override {
        // The scene goes before the static state, so the buildings are taken down while the
        // catalogue and storages they use still stand.
        harness.reset();
        ClientReset::ResetAll();
    }

    // A built building: the queue on its map object, the products' layer beside it.
    BaseProductionBehaviour* Building(int slotsStart = 3, int maxExtra = 3) {
        engine::GameObject* root = harness->scene().CreateObject("production_mill");
        engine::GameObject* mapObject = harness->scene().CreateObject("MapObject");
        mapObject->SetParent(root);
        engine::GameObject* layer = harness->scene().CreateObject("ProductsLayer");
        layer->SetParent(root);
        auto* queue = mapObject->AddComponent<BaseProductionBehaviour>();
        // The layer has to be set before a recipe is placed: without it PlaceProduct makes nothing
        // and takes nothing.
        queue->productsLayer = layer;
        // The second argument holds one price list per slot that can still be unlocked.
        // Building(2, 3) therefore starts with two slots and offers three more at five rubies
        // apiece.
        queue->info(MainManager::Slots(slotsStart, std::vector<std::vector<MainManager::Item>>(
                                                       static_cast<std::size_t>(maxExtra), {MainManager::Item("ruby", 5)})));
        // Subscribing after info() keeps the building's own setup out of `changed`. A second
        // Building() in the same test replaces the subscription held in `changes`, but not the
        // pairs already gathered.
        changes = queue->OnChanged.Subscribe([this](bool speedUp, bool isAuto) { changed.emplace_back(speedUp, isAuto); });
        return queue;
    }
    // Moves the clock by the difference to the wanted second and runs no frame, so products don't
    // finish until the next Step. A target behind the present gives a negative difference: the
    // jump test asks for 900 on a clock that starts at 1000.
    void SetNow(double seconds) { harness->AdvanceRealtime(seconds - TimeManager::time()); }
    static double Now() { return TimeManager::time(); }

    // Flattens the queue, in its own order, to (recipe, finish time) pairs. A finished product's
    // name gets a "*", so one comparison checks order, times and state together: {"recipe_feed*",
    // 1060} was due at 1060 and is done.
    static std::vector<std::pair<std::string, double>> Queue(const BaseProductionBehaviour& queue) {
        std::vector<std::pair<std::string, double>> order;
        for (const auto& product : queue.productBehaviours) {
            order.emplace_back(product->info().name_id + (product->isProduced() ? "*" : ""), product->ts);
        }
        return order;
    }
    // Slot numbers in queue order. They start at 1 and needn't ascend, since the queue is ordered
    // by time and a product keeps its slot.
    static std::vector<int> Slots(const BaseProductionBehaviour& queue) {
        std::vector<int> slots;
        for (const auto& product : queue.productBehaviours) {
            slots.push_back(product->slot);
        }
        return slots;
    }
    // Builds a map record from JSON whose keys carry the slot: "q2" loads into slot 2. `lvl` is
    // the number of slots unlocked beyond the starting ones.
    static BaseProductionBehaviour::Data Record(const std::string& queueJson, int lvl = 0) {
        BaseProductionBehaviour::Data record;
        record.lvl = lvl;
        record.queue = ProductBehaviour::Data::ParserList(Json(queueJson));
        return record;
    }

    std::unique_ptr<testsupport::FrameHarness> harness;
    engine::Subscription changes;
    std::vector<std::pair<bool, bool>> changed;
};

// Finish times chain from the product before, not from the moment of placing: the second recipe
// goes in at T + 5 and is due at T + 120, not T + 65.
TEST_F(RecipeQueue, RecipesQueuedOneAfterAnotherFinishInOrder) {
    BaseProductionBehaviour* queue = Building();
    const double T = 1000;
    SetNow(T);
    queue->PlaceProduct("recipe_feed", false);
    EXPECT_TRUE(queue->isProducing());
    SetNow(T + 5);
    queue->PlaceProduct("recipe_feed", false);
    SetNow(T + 6);
    queue->PlaceProduct("recipe_feed", false);
    EXPECT_EQ(Queue(*queue), (std::vector<std::pair<std::string, double>>{
                                 {"recipe_feed", T + 60}, {"recipe_feed", T + 120}, {"recipe_feed", T + 180}}));
    EXPECT_EQ(ProfileManager::ItemCount("material_wheat"), 10 - 3 * 2) << "each start takes its ingredients at once";
    EXPECT_EQ(changed.size(), 3u);
    EXPECT_FALSE(queue->hasFreeSlots());

    // One product a frame once its time has come, never before.
    SetNow(T + 59.5);
    harness->Step();
    EXPECT_FALSE(queue->productBehaviours.front()->isProduced());
    EXPECT_GT(queue->CurrentLeftTime(), 0);
    // Reaching the exact finish time is enough. The Step is still needed, because a product
    // changes state in a frame and not when the clock moves.
    SetNow(T + 60);
    harness->Step();
    // The finished product leaves the head and goes behind those still running, so the front is
    // again the one in production.
    EXPECT_EQ(Queue(*queue), (std::vector<std::pair<std::string, double>>{
                                 {"recipe_feed", T + 120}, {"recipe_feed", T + 180}, {"recipe_feed*", T + 60}}));
    // The drop is the recipe's product_count, three for one finished product, not one item per
    // product.
    EXPECT_EQ(queue->drops(), std::vector<MainManager::Item>{MainManager::Item("recipe_feed", 3)});
    // Both remaining products are overdue at T + 400, yet a single frame finishes one of them; the
    // second needs a frame of its own.
    SetNow(T + 400);
    harness->Step();
    EXPECT_EQ(queue->drops().size(), 2u) << "one a frame";
    harness->Step(2);
    EXPECT_EQ(queue->drops().size(), 3u);
    EXPECT_FALSE(queue->isProducing());
    EXPECT_GE(queue->CurrentLeftTime(), 0);
    EXPECT_FALSE(queue->canSpeedUp());
}

// A refused recipe must leave no trace: no product, no wheat spent, no change event.
TEST_F(RecipeQueue, ARecipeTheQueueCannotMakeTakesNothing) {
    BaseProductionBehaviour* queue = Building();
    queue->PlaceProduct("recipe_cake", false);    // not in the catalogue
    queue->PlaceProduct("recipe_secret", false);  // hidden, and no event shows it
    EXPECT_TRUE(queue->productBehaviours.empty());
    EXPECT_FALSE(queue->isProducing()) << "an idle building stays idle";
    EXPECT_EQ(ProfileManager::ItemCount("material_wheat"), 10);
    EXPECT_TRUE(changed.empty());

    // A building without its products' layer (not built yet) makes none either.
    queue->productsLayer.Reset();
    // recipe_feed is known, visible and paid for, so the missing layer is the one thing that can
    // stop it here.
    queue->PlaceProduct("recipe_feed", false);
    EXPECT_TRUE(queue->productBehaviours.empty());
    EXPECT_EQ(ProfileManager::ItemCount("material_wheat"), 10);
}

TEST_F(RecipeQueue, LoadingAMapRecord) {
    struct Row {
        const char* what;
        const char* queue;
        std::vector<std::pair<std::string, double>> expected;
        bool producing;
        double finishAll;
    };
    // The clock stands at 2000 for these rows, so a time up to that loads as finished and a later
    // one as running. Running products come first, soonest at the front, whatever their keys: q2
    // at 2500 stands before q1 at 3100.
    const std::vector<Row> rows = {
        {"a past one is finished, a zero time is passed over", R"({"q1": {"sname": "recipe_feed", "ts": 1000},
           "q2": {"sname": "recipe_feed", "ts": 0}})", {{"recipe_feed*", 1000}}, false, 1000},
        {"two to come", R"({"q1": {"sname": "recipe_feed", "ts": 3100}, "q2": {"sname": "recipe_slow", "ts": 2500}})",
         {{"recipe_slow", 2500}, {"recipe_feed", 3100}}, true, 3100},
        {"finished after the running ones", R"({"q1": {"sname": "recipe_feed", "ts": 10},
           "q2": {"sname": "recipe_feed", "ts": 2050}, "q3": {"sname": "recipe_slow", "ts": 2030}})",
         {{"recipe_slow", 2030}, {"recipe_feed", 2050}, {"recipe_feed*", 10}}, true, 2050},
        {"hidden and unknown recipes stay out", R"({"q1": {"sname": "recipe_secret", "ts": 2100},
           "q2": {"sname": "recipe_cake", "ts": 2100}})", {}, false, 0},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        SetNow(2000);
        BaseProductionBehaviour* queue = Building();
        queue->data(Record(row.queue, 1));
        EXPECT_EQ(Queue(*queue), row.expected);
        EXPECT_EQ(queue->isProducing(), row.producing);
        // The end of the whole queue is the latest running time, 2050 in the third row even though
        // a finished product follows it. With nothing running it's the finished product's time,
        // and 0 for an empty queue.
        EXPECT_EQ(queue->ts_FinishAll(), row.finishAll);
        EXPECT_EQ(queue->slots(), 4) << "three to start with, one unlocked";
        // A load reports itself as automatic and not as a speed-up. The last pair is read because
        // `changed` still holds those of the earlier rows.
        EXPECT_EQ(changed.back(), std::make_pair(false, true));
    }

    // The next recipe counts from the last queued one.
    SetNow(2000);
    BaseProductionBehaviour* queue = Building();
    queue->data(Record(R"({"q1": {"sname": "recipe_feed", "ts": 2500}, "q2": {"sname": "recipe_feed", "ts": 3100}})"));
    queue->PlaceProduct("recipe_feed", false);
    // The last queued product ends at 3100, so the new one ends at 3100 + 60 = 3160, although the
    // clock still reads 2000.
    EXPECT_EQ(queue->productBehaviours.back()->ts, 3160);

    // A reload replaces the queue whole.
    queue->SetData(Record(R"({"q2": {"sname": "recipe_slow", "ts": 1500}})"), false);
    harness->Step();
    EXPECT_EQ(Queue(*queue), (std::vector<std::pair<std::string, double>>{{"recipe_slow*", 1500}}));
    // The lone product keeps slot 2 from its key instead of moving up to slot 1.
    EXPECT_EQ(Slots(*queue), std::vector<int>{2});
    EXPECT_FALSE(queue->isProducing());
}

// Slots are picked by the lowest gap, not by the number of products: with 1 and 3 taken the answer
// is 2, with 2 and 3 taken it is 1.
TEST_F(RecipeQueue, ANewProductTakesTheSmallestFreeSlot) {
    struct Row {
        const char* queue;
        int expected;
    };
    // The times lie far ahead of the clock at 1000, so the loaded products are still running and
    // the new one ends up last, where back() finds it. The rows share one stock, and four starts
    // use eight of the ten wheat.
    const std::vector<Row> rows = {
        {R"({})", 1},
        {R"({"q1": {"sname": "recipe_feed", "ts": 5000}, "q3": {"sname": "recipe_feed", "ts": 5000}})", 2},
        {R"({"q2": {"sname": "recipe_feed", "ts": 5000}, "q3": {"sname": "recipe_feed", "ts": 5000}})", 1},
        {R"({"q1": {"sname": "recipe_feed", "ts": 5000}, "q2": {"sname": "recipe_feed", "ts": 5000}})", 3},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.queue);
        BaseProductionBehaviour* queue = Building();
        queue->data(Record(row.queue));
        EXPECT_EQ(queue->slotNumber(), row.expected);
        queue->PlaceProduct("recipe_feed", false);
        EXPECT_EQ(queue->productBehaviours.back()->slot, row.expected);
    }
}

TEST_F(RecipeQueue, TheSnapshotKeepsEachProductsSlot) {
    SetNow(2000);
    BaseProductionBehaviour* queue = Building();
    queue->data(Record(R"({"q3": {"sname": "recipe_feed", "ts": 2100}, "q1": {"sname": "recipe_slow", "ts": 1900}})", 2));
    // A product's own record has no slot; the queue's snapshot adds it.
    EXPECT_EQ(queue->productBehaviours.front()->data().slot, 0);
    // The queue's data() walks the products in queue order: the running one from slot 3 first,
    // then the one finished at 1900 from slot 1. Order and slot must both survive, or a rebuilt
    // building would show its products in other places.
    const BaseProductionBehaviour::Data snapshot = queue->data();
    EXPECT_EQ(snapshot.lvl, 2);
    std::vector<std::pair<std::string, int>> kept;
    for (const auto& product : snapshot.queue) {
        kept.emplace_back(product.name_id, product.slot);
    }
    EXPECT_EQ(kept, (std::vector<std::pair<std::string, int>>{{"recipe_feed", 3}, {"recipe_slow", 1}}));

    // Rebuilt from the snapshot, the products stand in the same slots.
    BaseProductionBehaviour* rebuilt = Building();
    rebuilt->data(snapshot);
    EXPECT_EQ(Slots(*rebuilt), (std::vector<int>{3, 1}));
}

// The shift equals what the first product still lacks: at 5000 it's due at 5030, so all three move
// 30 seconds earlier, to 5000, 5060 and 5120.
TEST_F(RecipeQueue, ASpeedUpMovesTheWholeQueueForward) {
    SetNow(5000);
    BaseProductionBehaviour* queue = Building();
    queue->data(Record(R"({"q1": {"sname": "recipe_feed", "ts": 5030}, "q2": {"sname": "recipe_feed", "ts": 5090},
                         "q3": {"sname": "recipe_feed", "ts": 5150}})"));
    ASSERT_TRUE(queue->canSpeedUp());
    changed.clear();
    queue->SpeedUp();
    // The first is ready now; no storage lacks room, so it is collected at once.
    EXPECT_EQ(Queue(*queue), (std::vector<std::pair<std::string, double>>{{"recipe_feed", 5060}, {"recipe_feed", 5120}}));
    EXPECT_EQ(queue->ts_FinishAll(), 5120);
    // The speed-up's own event comes first; front() is read so that later events, such as one from
    // collecting, don't matter.
    EXPECT_EQ(changed.front(), std::make_pair(true, false));

    // Long after every product's time the left time stays at 0.
    SetNow(90000);
    // Two products are overdue and finish one a frame, so three frames are more than enough.
    harness->Step(3);
    EXPECT_EQ(queue->CurrentLeftTime(), 0);
    EXPECT_FALSE(queue->canSpeedUp());
    queue->SpeedUp();  // nothing in production: nothing moves
    EXPECT_EQ(queue->drops().size(), 2u);
}

// Products are spread by the number of slots; with a single slot there's nothing to spread, which
// leaves the plain origin and its depth offset.
TEST_F(RecipeQueue, ProductsStandApartByTheBuildingsSlots) {
    BaseProductionBehaviour* single = Building(1, 0);
    single->PlaceProduct("recipe_feed", false);
    const engine::Vector3 at =
        engine::Transform::Of(*single->productBehaviours.front()->productObject())->localPosition();
    EXPECT_FLOAT_EQ(at.x, 0.f);
    EXPECT_FLOAT_EQ(at.y, 0.f);
    EXPECT_FLOAT_EQ(at.z, -0.01f) << "one slot: the origin, one depth step in front";
}

TEST_F(RecipeQueue, UnlockingASlotRaisesTheLevel) {
    BaseProductionBehaviour* queue = Building(2, 3);
    EXPECT_EQ(queue->upgradableBehaviour().upgradeItems(), std::vector<MainManager::Item>{MainManager::Item("ruby", 5)});
    // One upgrade adds one slot and one level: 2 + 1 = 3 slots at level 1. The event is reported
    // as automatic, like a load.
    queue->MakeUpgrade();
    EXPECT_EQ(queue->slots(), 3);
    EXPECT_EQ(queue->upgradableBehaviour().lvl(), 1);
    EXPECT_EQ(changed.back(), std::make_pair(false, true));
}

TEST_F(RecipeQueue, NothingFinishedCollectsNothing) {
    SetNow(2000);
    BaseProductionBehaviour* queue = Building();
    queue->data(Record(R"({"q1": {"sname": "recipe_feed", "ts": 2100}})"));
    // Loading has already reported a change, so the list is emptied first; whatever appears
    // afterwards would come from the failed attempts to collect.
    changed.clear();
    EXPECT_FALSE(queue->canCollect());
    EXPECT_FALSE(queue->TryCollectNoText());
    EXPECT_FALSE(queue->TryCollect(-1, false, 2, false, 0, 0)) << "slot 2 holds nothing";
    EXPECT_EQ(queue->productBehaviours.size(), 1u);
    EXPECT_TRUE(changed.empty());
}

}  // namespace

namespace {

TEST_F(RecipeQueue, OnlyTheFirstAddedFinishedProductJumpsAtWholeIntervals) {
    struct Row {
        const char* what;
        float interval;
        double at;
        bool jumps;
    };
    // With an interval of 5, 1005 and 1010 are due moments and 1003 isn't. They fit whether
    // counted from zero, from 800 or from 1000, so the rows don't settle where the count starts.
    // An interval of 0 turns the jump off, even at 1010 where the last row jumps.
    const std::vector<Row> rows = {
        {"no interval", 0.f, 1010.0, false},
        {"between two due moments", 5.f, 1003.0, false},
        {"just after a whole interval", 5.f, 1005.0, true},
        {"two intervals on", 5.f, 1010.0, true},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        MainManager::settings = std::make_shared<MainManager::Settings>();
        MainManager::settings->product_jump_animation_interval = row.interval;
        // The clock has to stand between 800 and 1000 at loading, so that one product loads as
        // finished and the other still has to finish in the frame below. Later rows come here from
        // a later time and go back.
        SetNow(900);
        BaseProductionBehaviour* queue = Building();
        queue->data(Record(R"({"q1": {"sname": "recipe_feed", "ts": 800}, "q2": {"sname": "recipe_feed", "ts": 1000}})"));
        SetNow(row.at);
        harness->Step();
        EXPECT_EQ(queue->isProductJumping, row.jumps);
        if (row.jumps) {
            EXPECT_EQ(queue->jumpingProduct.Get(), queue->productBehaviours.back().Get()) << "the one added first";
            // One second ends the jump and stays clear of the next due moment, five seconds on,
            // which would start another.
            harness->StepSeconds(1.0);
            EXPECT_FALSE(queue->isProductJumping) << "the jump ends";
        }
    }
}

}  // namespace
