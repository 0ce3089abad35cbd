// Automatic buildings on the farm the client opens against the stand-in:
// the product bubble, the collection the server checks by its own clock,
// the yield of a listed product and of a random one, and the end of life
// that sells the building off the map.
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/data/JSONNode.h"
#include "tests/support/client/StubTutorial.h"
#include "src/core/MainManager.h"
#include "src/core/TimeManager.h"
#include "src/farm/objects/BaseMapObjectBehaviour.h"
#include "src/farm/objects/FarmPopUpReadiness.h"
#include "src/farm/objects/MovingObjectBehaviour.h"
#include "src/farm/production/AutoBuildingBehaviour.h"
#include "src/farm/storage/StoreManager.h"
#include "src/features/tutorial/TutorialManager.h"
#include "src/net/api/WWWManager.h"
#include "src/ui/MessageDialogByDataUIBehaviour.h"
#include "src/ui/UIManager.h"
#include "tests/farm/objects/SimpleKindsFixture.h"
#include "tests/farm/production/ProductionTestHelpers.h"

namespace {

using simplekinds::SimpleKinds;

using productiontests::Json;

using productiontests::IconsOf;

// Looks a building up by its name instead of its map id. A null result means the building is not
// on the map: most tests assert against null at the start, and the sale test waits for it as the
// sign that the building is gone.
AutoBuildingBehaviour* Building(MapObjectsManager& manager, const std::string& name_id) {
    return manager.GetMapObjectByName<AutoBuildingBehaviour>(name_id);
}

// Translates the client's map id into the id that requests to the server carry. The at() call
// throws for an id the table does not hold, so a test that needs this id after a sale reads it
// while the building still stands.
std::string ServerIdOf(const AutoBuildingBehaviour& building) {
    return WWWManager::Singleton().map_id_server_id.at(building.mapObjectBehaviour->baseMapObjectBehaviour->map_id);
}

// The row's lifetime and products, and the icon its bubble shows (the
// building's own, null here, when the server rolls the product).
TEST(AutoBuildingInfo, TheCatalogueRowGivesLifeTimeProductsAndTheOneProductFallback) {
    struct Case {
        const char* what;
        const char* row;
        double lifeTime;
        std::vector<std::pair<std::string, int>> products;
        // A null single says productItem must be empty; a null icon says the bubble falls back to
        // the building's own name_id.
        const char* single;
        const char* icon;
    };
    // The first row has both a list and a produce_item: the list wins, productItem stays empty and
    // the product_count of 3 goes unused. Its icon is material_wood because experience is passed
    // over while another product is listed; with experience alone the icon is xp.
    const std::vector<Case> cases = {
        {"a list, experience named as the client names it",
         R"({"sname": "building_x", "type": "buildings", "sub_category": "AutoBuilding", "settings": {"lifetime": 7200,
             "produce_time": 600, "produce_items": [{"sname": "exp", "count": 10}, {"sname": "material_wood", "count": 2}],
             "produce_item": "material_egg", "product_count": 3}})",
         7200, {{"xp", 10}, {"material_wood", 2}}, nullptr, "material_wood"},
        {"an object of entries",
         R"({"sname": "building_x", "settings": {"produce_items": {"a": {"sname": "coins", "count": 5}}}})", 0,
         {{"coins", 5}}, nullptr, "coins"},
        {"one product when the list gives none",
         R"({"sname": "building_x", "settings": {"produce_items": [], "produce_item": "material_egg", "product_count": 3}})",
         0, {}, "material_egg", "material_egg"},
        {"experience alone",
         R"({"sname": "building_x", "settings": {"produce_items": [{"sname": "exp", "count": 4}]}})", 0, {{"xp", 4}},
         nullptr, "xp"},
        {"a random building names none", R"({"sname": "building_x", "settings": {"produce_item": "-"}})", 0, {}, nullptr,
         nullptr},
        {"a negative lifetime lives for ever", R"({"sname": "building_x", "settings": {"lifetime": -5}})", 0, {}, nullptr,
         nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const AutoBuildingBehaviour::Info info(Json(c.row));
        // Zero stands for a life without end, so a row without a lifetime and the row with -5 both
        // have to read as 0.
        EXPECT_EQ(info.lifeTime, c.lifeTime);
        // Has to be an ASSERT: the loop below indexes productItems by the length of the expected
        // list and would run past the end of a shorter one.
        ASSERT_EQ(info.productItems.size(), c.products.size());
        for (std::size_t i = 0; i < c.products.size(); ++i) {
            EXPECT_EQ(info.productItems[i].name_id, c.products[i].first);
            EXPECT_EQ(info.productItems[i].amount(), c.products[i].second);
        }
        EXPECT_EQ(info.productItem.has_value(), c.single != nullptr);
        if (c.single != nullptr) {
            EXPECT_EQ(info.productItem->name_id, c.single);
            // The 3 is the product_count of the one row that falls back to a single product.
            EXPECT_EQ(info.productItem->amount(), 3);
        }
        EXPECT_EQ(AutoBuildingBehaviour::ShieldIconId(info), c.icon != nullptr ? c.icon : info.name_id);
        EXPECT_FALSE(info.name_id.empty());
    }
    // The random kind carries a sub_category of its own and still has to count as an automatic
    // building; the type "buildings" alone is not enough.
    EXPECT_TRUE(AutoBuildingBehaviour::Info::IsAutoBuildingRow(
        Json(R"({"type": "buildings", "sub_category": "AutoBuildingRandom"})")));
    EXPECT_FALSE(AutoBuildingBehaviour::Info::IsAutoBuildingRow(Json(R"({"type": "buildings"})")));
}

// Both tables are static and outlive the buildings, so the client is reset before they are filled
// and again at the end, where the reset must leave both empty.
TEST(AutoBuildingConfiguration, OffersAndShieldOffsetsFirstEntryWinsAndMalformedCountsAsZero) {
    ClientReset::ResetAll();
    AutoBuildingBehaviour::UpdateMapObjectsFromOfferList(
        Json(R"({"map_objects_by_offers": ["autobuilding_a", "autobuilding_a", 5],
                 "shield_offsets": {"autobuilding_a": [0.2, 1], "autobuilding_b": [3], "autobuilding_c": "x"}})"));
    // A second update adds to what is there. The offset (9, 9) must not replace the (0.2, 1) read
    // first, and a map_objects_by_offers that is an object instead of an array leaves the list as
    // it was.
    AutoBuildingBehaviour::UpdateMapObjectsFromOfferList(
        Json(R"({"shield_offsets": {"autobuilding_a": [9, 9]}, "map_objects_by_offers": {"not": "an array"}})"));
    // The repeated name is kept once, and the number 5 is read as the text "5" instead of being
    // dropped.
    EXPECT_EQ(AutoBuildingBehaviour::mapObjectsFromOfferList, (std::vector<std::string>{"autobuilding_a", "5"}));
    const auto& offsets = AutoBuildingBehaviour::shieldOffsetPositionDict;
    ASSERT_EQ(offsets.size(), 3u);
    EXPECT_FLOAT_EQ(offsets.at("autobuilding_a").x, 0.2f);
    EXPECT_FLOAT_EQ(offsets.at("autobuilding_a").y, 1.f);
    // A malformed offset still gets its entry, with both coordinates zero: the lone 3 of
    // autobuilding_b is not taken as an x.
    for (const char* malformed : {"autobuilding_b", "autobuilding_c"}) {
        EXPECT_EQ(offsets.at(malformed).x, 0.f) << malformed;
        EXPECT_EQ(offsets.at(malformed).y, 0.f) << malformed;
    }
    ClientReset::ResetAll();
    EXPECT_TRUE(AutoBuildingBehaviour::mapObjectsFromOfferList.empty());
    EXPECT_TRUE(AutoBuildingBehaviour::shieldOffsetPositionDict.empty());
}

TEST_F(SimpleKinds, AReadyBuildingShowsItsShieldAndACollectionFliesItsListedProducts) {
    AutoBuildingBehaviour* stand = Building(*manager, "autobuilding_lemonade_stand");
    ASSERT_NE(stand, nullptr);
    EXPECT_EQ(stand->info().productItems.size(), 2u) << "the catalogue's record came with the template";
    // The end of life is derived from the building time: build_ts plus the catalogue's 7200
    // seconds, compared with a small tolerance because both are doubles.
    EXPECT_NEAR(stand->removeTs - stand->build_ts, 7200, 1e-6);
    harness->Step(2);
    ASSERT_TRUE(stand->canCollect());
    ASSERT_NE(stand->shield.Get(), nullptr);
    EXPECT_TRUE(stand->shield->activeSelf());
    EXPECT_EQ(stand->shield->parent(), &stand->mapObjectBehaviour->baseMapObjectBehaviour->gameObject())
        << "the template's own bubble";
    EXPECT_TRUE(stand->m_IsShieldPositionInited) << "placed once the picture was there";

    // Amounts and the ready time are noted before the tap, because the checks after the answer
    // measure differences and do not rely on what the player starts with.
    const long long exp = Held("exp");
    const long long coins = Held("coins");
    const std::string serverId = ServerIdOf(*stand);
    const double readyBefore = stand->produceTs;
    stand->Collect();
    EXPECT_TRUE(stand->collecting());
    stand->Collect();  // a second tap while the answer is on its way sends nothing
    harness->Step();
    EXPECT_FALSE(stand->shield->activeSelf()) << "no bubble while collecting";
    ASSERT_TRUE(StepUntil([&] { return !stand->collecting(); }));
    // One request for two taps: the second Collect() came while collecting() was still true and
    // had to be swallowed on the client.
    const auto sent = server.RequestsTo("Crafting/collectAutoProduce");
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].Param("building_id"), serverId);
    EXPECT_EQ(Held("exp"), exp + 10);
    EXPECT_EQ(Held("coins"), coins + 25);
    // The answer's next ready time: ten minutes after the server's now, which
    // lies after the product's old ready time.
    EXPECT_GE(stand->produceTs, readyBefore + 600) << "the answer's next ready time";
    EXPECT_GT(stand->produceLeftTime, 0);
    EXPECT_GT(IconsOf("coins"), 0);
    // The bubble follows canCollect() during a frame, so one more step runs before it is checked
    // against the new ready time.
    harness->Step();
    EXPECT_FALSE(stand->canCollect());
    EXPECT_FALSE(stand->shield->activeSelf());
    EXPECT_EQ(stand->data().ts, stand->produceTs) << "the snapshot keeps the next ready time";
}

TEST_F(SimpleKinds, ARandomBuildingCreditsWhatTheAnswersDropCarries) {
    AutoBuildingBehaviour* well = Building(*manager, "autobuilding_wishing_well");
    ASSERT_NE(well, nullptr);
    EXPECT_TRUE(well->info().productItems.empty());
    EXPECT_FALSE(well->info().productItem.has_value());
    // A removeTs of 0 is the mark of a building without an end, not a moment in the past that
    // would have it sold at once.
    EXPECT_EQ(well->removeTs, 0) << "it lives for ever";
    const long long rubies = Held("ruby");
    ASSERT_TRUE(well->canCollect());
    well->Collect();
    ASSERT_TRUE(StepUntil([&] { return !well->collecting(); }));
    EXPECT_EQ(Held("ruby"), rubies + 1) << "the server's first drop of the well";
    EXPECT_EQ(IconsOf("ruby"), 1);

    // The yield read from answers, without a list of the building's own.
    struct Case {
        const char* answer;
        int exp;
        const char* item;
        int count;
    };
    // Experience goes into its own number and not into the items: 7 exp gives exp 7 and an empty
    // list. The second entry of a two-entry Drop adds nothing, a lone object is read like a list
    // of one, and an empty Drop or a count of 0 yields nothing.
    for (const Case& c : std::vector<Case>{{R"({"Drop": [{"material": "exp", "count": 7}]})", 7, nullptr, 0},
                                           {R"({"Drop": [{"material": "ruby", "count": 2}, {"material": "x", "count": 9}]})",
                                            0, "ruby", 2},
                                           {R"({"Drop": {"material": "coins", "count": 4}})", 0, "coins", 4},
                                           {R"({"Drop": []})", 0, nullptr, 0},
                                           {R"({"Drop": [{"material": "coins", "count": 0}]})", 0, nullptr, 0}}) {
        SCOPED_TRACE(c.answer);
        const AutoBuildingBehaviour::Yield yield = well->YieldOf(Json(c.answer));
        EXPECT_EQ(yield.exp, c.exp);
        ASSERT_EQ(yield.items.size(), c.item != nullptr ? 1u : 0u);
        if (c.item != nullptr) {
            EXPECT_EQ(yield.items[0].name_id, c.item);
            EXPECT_EQ(yield.items[0].amount(), c.count);
        }
    }
}

TEST_F(SimpleKinds, WhileVisitingOrWithoutAProductTheShieldNeverShowsAndATapDoesNothing) {
    AutoBuildingBehaviour* stand = Building(*manager, "autobuilding_lemonade_stand");
    ASSERT_NE(stand, nullptr);
    struct Case {
        const char* what;
        double ts;
        MainManager::Visiting visiting;
        bool ready;
    };
    // Taken once, so all the cases are placed around the same moment; 60 seconds ahead is far
    // enough that the frames stepped below do not make that product due.
    const double now = TimeManager::currentTime();
    for (const Case& c : std::vector<Case>{{"a record with ts 0", 0, MainManager::Visiting::None, false},
                                           {"not due yet", now + 60, MainManager::Visiting::None, false},
                                           {"due, on a friend's farm", now - 5, MainManager::Visiting::Friend, false},
                                           {"due, at home", now - 5, MainManager::Visiting::None, true}}) {
        SCOPED_TRACE(c.what);
        // The record is a copy: changing its ts does nothing to the building until SetData hands
        // it back.
        AutoBuildingBehaviour::Data record = stand->data();
        record.ts = c.ts;
        stand->SetData(record, false);
        MainManager::Singleton()->visiting = c.visiting;
        harness->Step(2);
        EXPECT_EQ(stand->canCollect(), c.ready);
        EXPECT_EQ(stand->shield->activeSelf(), c.ready);
        // For a product due five seconds ago the time left stops at 0 and does not go to -5.
        EXPECT_GE(stand->produceLeftTime, 0);
        if (!c.ready) {
            // Collect() is tried in the refused cases only. The last case could really collect,
            // and its request would spoil the check after the loop that nothing was sent.
            stand->Collect();
            EXPECT_FALSE(stand->collecting());
        }
        // The visiting state belongs to the whole client, so it is put back before the next record
        // is set.
        MainManager::Singleton()->visiting = MainManager::Visiting::None;
    }
    // A few more frames give a request sent by mistake the time to reach the server before its
    // absence is checked.
    harness->Step(5);
    EXPECT_TRUE(server.RequestsTo("Crafting/collectAutoProduce").empty());
}

TEST_F(SimpleKinds, AtTheEndOfItsLifeTheNoticeWaitsForTheFarmThenTheBuildingIsSoldOnce) {
    AutoBuildingBehaviour* stand = Building(*manager, "autobuilding_lemonade_stand");
    ASSERT_NE(stand, nullptr);
    MessageDialogByDataUIBehaviour* dialog = UIManager::Singleton()->messageDialogByDataUI.Get();
    ASSERT_NE(dialog, nullptr);
    // Read now, since the building and its map id are gone when the server's farm is checked at
    // the end.
    const std::string serverId = ServerIdOf(*stand);
    const long long coins = Held("coins");

    // Its life has ended: built three hours ago.
    AutoBuildingBehaviour::Data record = stand->data();
    // Three hours are 10800 seconds against a life of 7200, so the building is an hour past its
    // end as soon as the record is set.
    record.build_ts = TimeManager::currentTime() - 3 * 3600;
    // The tutorial has to be running before the expired record is set, or the first frame could
    // already open the notice.
    EXPECT_TRUE(testsupport::StubTutorial::Run());
    stand->SetData(record, false);
    harness->Step(10);
    EXPECT_EQ(stand->removeLeftTime, 0);
    EXPECT_FALSE(stand->m_Removing) << "a running tutorial goes first";
    EXPECT_FALSE(dialog->currentData.has_value());
    testsupport::StubTutorial::EndRunning();
    harness->Step(2);
    ASSERT_TRUE(stand->m_Removing);
    ASSERT_TRUE(dialog->currentData.has_value());
    // The expected text is built from the dialog's own header, so the check does not depend on the
    // building's displayed name.
    EXPECT_EQ(dialog->currentData->description, "The offer of " + dialog->currentData->header + " has ended")
        << "the world names the stand among the offer buildings";
    EXPECT_EQ(dialog->currentData->descFontSize, 40);
    harness->Step(10);
    EXPECT_TRUE(server.RequestsTo("Map/remove").empty()) << "sold only when the notice goes";

    dialog->Hide();
    // Two things are awaited together: the request at the server and the building's disappearance
    // from the client's map.
    ASSERT_TRUE(StepUntil([&] {
        return !server.RequestsTo("Map/remove").empty() && Building(*manager, "autobuilding_lemonade_stand") == nullptr;
    }));
    const auto sent = server.RequestsTo("Map/remove");
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].command, "Map/remove/" + serverId);
    EXPECT_EQ(sent[0].Param("sell_item"), "1");
    EXPECT_TRUE(StepUntil([&] { return Held("coins") == coins + 50; })) << "the server paid its sale price";
    EXPECT_FALSE(server.PlayerFarm(simplekinds::kUid).Has(serverId));
}

TEST_F(SimpleKinds, ABuildingNotFromAnOfferSaysItLeavesTheFarm) {
    AutoBuildingBehaviour* stand = Building(*manager, "autobuilding_lemonade_stand");
    ASSERT_NE(stand, nullptr);
    MessageDialogByDataUIBehaviour* dialog = UIManager::Singleton()->messageDialogByDataUI.Get();
    // The offer list alone decides between the two farewell texts, so it is emptied before the
    // expired record is set and the notice opens.
    AutoBuildingBehaviour::mapObjectsFromOfferList.clear();
    AutoBuildingBehaviour::Data record = stand->data();
    record.build_ts = TimeManager::currentTime() - 3 * 3600;
    stand->SetData(record, false);
    harness->Step(3);
    ASSERT_TRUE(dialog->currentData.has_value());
    EXPECT_EQ(dialog->currentData->description, dialog->currentData->header + " leaves the farm");
}

}  // namespace
