// A field's whole cycle in the running client against the stand-in on
// 127.0.0.1, on clocks the test holds: a planting swipe, growth through the
// three pictures, a harvest swipe, and what the server refused.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/SceneManager.h"
#include "src/core/TimeManager.h"
#include "engine/ui/Text.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "src/ui/BaseUIBehaviour.h"
#include "src/farm/objects/MovingObjectBehaviour.h"
#include "src/farm/storage/ShopElementUIBehaviour.h"
#include "src/farm/storage/ShopUIBehaviour.h"
#include "src/farm/storage/StoragesManager.h"
#include "src/farm/storage/StoreManager.h"
#include "src/net/ProfileManager.h"
#include "src/net/WWWRequestManager.h"
#include "tests/farm/production/FieldsFixture.h"

namespace fields {
namespace {

int HeldIcons() {
    int held = 0;
    for (MovingObjectBehaviour* icon : engine::SceneManager::FindObjectsOfType<MovingObjectBehaviour>()) {
        held += icon->endMove() ? 0 : 1;
    }
    return held;
}

TEST_F(Fields, ASwipePlantsThreeFieldsThatGrowAndOneSwipeHarvestsThem) {
    const std::vector<std::string> keys = {"m1201", "m1202", "m1203"};
    std::vector<FieldBehaviour*> row;
    for (const std::string& key : keys) {
        FieldBehaviour* field = Field(key);
        ASSERT_NE(field, nullptr) << key;
        ASSERT_TRUE(field->canPlant()) << key;
        row.push_back(field);
    }
    const PlantBehaviour::Info wheat = StoreManager::plants_info.at("agro_wheat");
    ASSERT_EQ(wheat.cost.size(), 1u);
    const long long coins = Held("coins");
    const int clientCoins = ProfileManager::coins();

    // One stroke with the seed selected plants all three and buys them at once.
    Swipe(row, HudUIBehaviour::Slice::Plant, std::string("agro_wheat"));
    for (FieldBehaviour* field : row) {
        ASSERT_FALSE(field->canPlant());
        EXPECT_EQ(field->plant->info.name_id, "agro_wheat");
        EXPECT_EQ(field->plant->stage(), 1);
    }
    EXPECT_EQ(ProfileManager::coins(), clientCoins - 3 * wheat.cost[0].amount());
    ASSERT_TRUE(StepUntil([&] { return !server.RequestsTo("Shop/buy_seeds").empty(); }));
    harness->Step(5);
    const auto bought = server.RequestsTo("Shop/buy_seeds");
    ASSERT_EQ(bought.size(), 1u);
    EXPECT_EQ(bought[0].Param("sname"), "agro_wheat");
    EXPECT_EQ(bought[0].Param("plot_ids"), "m1201,m1202,m1203");
    EXPECT_EQ(bought[0].Param("time_shift"), "0,0,0");
    // The answer's "plot" names the extra item the server rolled for each.
    ASSERT_TRUE(StepUntil([&] { return row.back()->plant->rm == "agro_rice"; }));
    for (FieldBehaviour* field : row) {
        EXPECT_EQ(field->plant->rm, "agro_rice");
    }
    EXPECT_EQ(Held("coins"), coins - 3 * wheat.cost[0].amount());

    // Half of the catalogue time left: the second picture; then grown.
    const double growth = row.front()->plant->ts - TimeManager::currentTime();
    ASSERT_GT(growth, wheat.time * 0.5);
    Advance(growth - wheat.time * 0.5 + 1);
    for (FieldBehaviour* field : row) {
        EXPECT_EQ(field->plant->stage(), 2);
        EXPECT_TRUE(field->canSpeedUp());
    }

    // A harvest forged before its time (the client believes the first crop
    // grown): the server's rule refuses it, the client re-synchronises and
    // the crop comes back, nothing given.
    const int synchronisations = WWWRequestManager::synchronizeRequests;
    row.front()->plant->MakeFullyGrown();
    Swipe({row.front()}, HudUIBehaviour::Slice::Collect, std::string("harvest"));
    ASSERT_TRUE(StepUntil([&] { return WWWRequestManager::synchronizeRequests > synchronisations; }));
    ASSERT_EQ(server.RequestsTo("Agrobatch/work").size(), 1u);
    EXPECT_EQ(Held("agro_wheat"), 0) << "nothing harvested on the server";
    EXPECT_TRUE(StepUntil([&] {
        const FieldBehaviour* field = Field("m1201");
        return !UIManager::Singleton()->IsSyncActive() && field != nullptr && !field->canPlant();
    }));
    row = {Field("m1201"), Field("m1202"), Field("m1203")};
    EXPECT_FALSE(row.front()->canHarvest()) << "the crop is back, growing";

    // Grown by both clocks: the third picture.
    Advance(wheat.time * 0.5 + 4);
    harness->Step(2);
    for (FieldBehaviour* field : row) {
        ASSERT_TRUE(field->canHarvest());
        EXPECT_EQ(field->plant->stage(), 3);
    }

    // One stroke harvests all three into one command; the icons wait for its answer.
    const int silo = StoragesManager::ItemCount("agro_wheat");
    const int extra = StoragesManager::ItemCount("agro_rice");
    const std::size_t before = server.RequestsTo("Agrobatch/work").size();
    Swipe(row, HudUIBehaviour::Slice::Collect, std::string("harvest"), [&] {
        for (FieldBehaviour* field : row) {
            EXPECT_TRUE(field->canPlant()) << "empty at once";
        }
        EXPECT_GE(HeldIcons(), 6) << "a crop and an extra item per field, held";
        EXPECT_EQ(server.RequestsTo("Agrobatch/work").size(), before) << "nothing sent before the finger lifts";
    });
    ASSERT_TRUE(StepUntil([&] { return server.RequestsTo("Agrobatch/work").size() > before; }));
    const auto harvested = server.RequestsTo("Agrobatch/work");
    ASSERT_EQ(harvested.size(), before + 1);
    EXPECT_EQ(harvested.back().Param("object_type"), "agro");
    EXPECT_EQ(harvested.back().Param("ids"), "m1201,m1202,m1203");
    ASSERT_TRUE(StepUntil([&] { return HeldIcons() == 0; }));
    // The local answer released the icons; the server's count follows its own answer.
    ASSERT_TRUE(StepUntil([] { return WWWRequestManager::Singleton().listActiveRequests.empty(); }));
    EXPECT_EQ(StoragesManager::ItemCount("agro_wheat"), silo + 3);
    EXPECT_EQ(StoragesManager::ItemCount("agro_rice"), extra + 3);
    // The real request may still be on its way: the stand-in may have taken
    // it in and not run it yet.
    EXPECT_TRUE(StepUntilDelivered([&] { return Held("agro_wheat") == 3 && Held("agro_rice") == 3; }))
        << Held("agro_wheat") << " " << Held("agro_rice");
}

}  // namespace
}  // namespace fields

namespace fields {
namespace {

// A quick stroke moves the finger further in one frame than a field is
// wide: the fields between two frames' places are under the stroke too,
// for the seed as for the sickle.
class QuickStroke : public Fields, public ::testing::WithParamInterface<HudUIBehaviour::Slice> {};

TEST_P(QuickStroke, ReachesTheFieldsBetweenTwoFramesOfIt) {
    const bool harvest = GetParam() == HudUIBehaviour::Slice::Collect;
    std::vector<FieldBehaviour*> row;
    for (const char* key : {"m1201", "m1202", "m1203"}) {
        row.push_back(Field(key));
        ASSERT_NE(row.back(), nullptr) << key;
        ASSERT_TRUE(row.back()->canPlant()) << key;
    }
    if (harvest) {
        // Planted with a stroke over each, then grown by both clocks.
        Swipe(row, HudUIBehaviour::Slice::Plant, std::string("agro_wheat"));
        ASSERT_TRUE(StepUntil([&] { return !server.RequestsTo("Shop/buy_seeds").empty(); }));
        Advance(StoreManager::plants_info.at("agro_wheat").time + 4);
        harness->Step(2);
        for (FieldBehaviour* field : row) {
            ASSERT_TRUE(field->canHarvest());
        }
    }
    LookAt(row);
    const engine::Vector2 from = ScreenOf(*row.front());
    const engine::Vector2 to = ScreenOf(*row.back());
    hud->selectedNameId(std::string(harvest ? "harvest" : "agro_wheat"));
    camera->slice(GetParam());
    engine::Input::FeedTouchDown(kFinger, from);
    harness->Step();
    engine::Input::FeedTouchMove(kFinger, to);
    harness->Step();
    engine::Input::FeedTouchUp(kFinger, to);
    harness->Step(2);
    for (FieldBehaviour* field : row) {
        EXPECT_EQ(harvest ? field->canPlant() : !field->canPlant(), true)
            << field->mapObjectBehaviour->baseMapObjectBehaviour->gameObject().name();
    }
    const char* command = harvest ? "Agrobatch/work" : "Shop/buy_seeds";
    const char* ids = harvest ? "ids" : "plot_ids";
    ASSERT_TRUE(StepUntil([&] { return server.RequestsTo(command).size() == 1; }));
    harness->Step(5);
    EXPECT_EQ(server.RequestsTo(command).back().Param(ids), "m1201,m1202,m1203");
}

INSTANTIATE_TEST_SUITE_P(Tools, QuickStroke,
                         ::testing::Values(HudUIBehaviour::Slice::Plant, HudUIBehaviour::Slice::Collect),
                         [](const auto& info) { return info.param == HudUIBehaviour::Slice::Plant ? "Seed" : "Sickle"; });

// The seed pulled out of the shop plants the fields the finger crosses in
// the frames right after the card left the shop, while the shop hides.
TEST_F(Fields, ASeedPulledQuicklyOutOfTheShopPlantsEveryFieldItCrosses) {
    std::vector<FieldBehaviour*> row;
    for (const char* key : {"m1201", "m1202", "m1203"}) {
        row.push_back(Field(key));
        ASSERT_NE(row.back(), nullptr) << key;
    }
    LookAt(row);
    ShopUIBehaviour::search_name_id = "agro_wheat";
    hud->shopButton->onClick().Emit();
    ShopUIBehaviour* shop = ShopUIBehaviour::Registered();
    ASSERT_NE(shop, nullptr);
    BaseUIBehaviour* window = shop->gameObject().GetComponent<BaseUIBehaviour>();
    ASSERT_TRUE(StepUntil([&] { return window->isActive() && !window->isInTransition(); }));
    harness->Step(2);
    ShopElementUIBehaviour* card = nullptr;
    for (ShopElementUIBehaviour* each : shop->gameObject().GetComponentsInChildren<ShopElementUIBehaviour>()) {
        if (each->full_name_id() == "agro_wheat") card = each;
    }
    ASSERT_NE(card, nullptr);
    const engine::Vector3 from = card->startDragArea->position();
    engine::Input::FeedTouchDown(kFinger, {from.x, from.y});
    harness->Step();
    // Sideways out of the card, then over the fields, one frame for each.
    for (float dx : {40.f, 120.f}) {
        engine::Input::FeedTouchMove(kFinger, {from.x + dx, from.y});
        harness->Step();
    }
    for (FieldBehaviour* field : row) {
        engine::Input::FeedTouchMove(kFinger, ScreenOf(*field));
        harness->Step();
    }
    engine::Input::FeedTouchUp(kFinger, ScreenOf(*row.back()));
    harness->Step(2);
    for (FieldBehaviour* field : row) {
        EXPECT_FALSE(field->canPlant()) << field->mapObjectBehaviour->baseMapObjectBehaviour->gameObject().name();
    }
}

}  // namespace
}  // namespace fields
