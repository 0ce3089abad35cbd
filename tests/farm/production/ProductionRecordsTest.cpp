// The production catalogue's records and the building-type upgrades: what
// the shop rows, the recipes and the settings make of each key.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "engine/data/JSONNode.h"
#include "src/core/ClientReset.h"
#include "src/core/MainManager.h"
#include "src/farm/production/BaseProductionBehaviour.h"
#include "src/farm/production/BaseProductionBehaviourData.h"
#include "src/farm/production/BaseProductionBehaviourUpgradeInfo.h"
#include "src/farm/production/ProductBehaviourData.h"
#include "src/farm/production/ProductBehaviourInfo.h"
#include "src/farm/production/ProductionBehaviourInfo.h"
#include "src/farm/storage/StoreManager.h"
#include "src/farm/storage/UpgradableBehaviour.h"
#include "tests/farm/production/ProductionTestHelpers.h"
#include "tests/support/FrameHarness.h"

namespace {

using Type = BaseProductionBehaviour::UpgradeInfoType;

using productiontests::Json;

// The records under test are filled through static tables: the shop's productions, the recipe
// catalogue, the upgrade settings and the list of bought upgrades. ResetAll runs on both sides of
// each test, so a test meets no rows from an earlier one and leaves none behind for tests outside
// this fixture.
class ProductionRecords : public ::testing::Test {
protected:
    void SetUp() override { ClientReset::ResetAll(); }
    void TearDown() override { ClientReset::ResetAll(); }
};

TEST_F(ProductionRecords, ARecipeIsHiddenUnlessItSaysNo) {
    // Hiding is the default and only the exact lower-case "no" lifts it: a missing key, "yes" and
    // even "No" all leave the recipe hidden.
    const std::vector<std::pair<const char*, bool>> rows = {
        {R"({"sname": "recipe_bread"})", true},
        {R"({"sname": "recipe_bread", "hide": "no"})", false},
        {R"({"sname": "recipe_bread", "hide": "yes"})", true},
        {R"({"sname": "recipe_bread", "hide": "No"})", true},
    };
    for (const auto& [text, hidden] : rows) {
        EXPECT_EQ(ProductBehaviour::Info(Json(text)).isHidden, hidden) << text;
    }
}

TEST_F(ProductionRecords, ARecipeReadsItsKeysAndGivesItsStack) {
    // The recipe list mixes one good ingredient with three entries that must be dropped: the
    // placeholder name "-", a bare number and an object without a name. Only the two wheat may
    // reach consume.
    const ProductBehaviour::Info bread(Json(R"({"sname": "recipe_bread", "building_sname": "building_bakery",
        "product_count": 2, "time": 60, "level": 3, "exp_reward": 4, "hide": "no",
        "sale": {"count_from": 1, "count_to": 5}, "speedupcost": 7,
        "recipe": [{"name": "material_wheat", "count": 2}, {"name": "-", "count": 1}, 5, {"count": 3}]})"));
    EXPECT_EQ(bread.name_id, "recipe_bread") << "kept in the server's form";
    // The building's key changes its prefix from building_ to production_, while the recipe's own
    // key above stays as sent. Code that matches a recipe to its building has to compare the
    // production_ form.
    EXPECT_EQ(bread.building_name_id, "production_bakery");
    EXPECT_EQ(bread.time, 60);
    EXPECT_EQ(bread.lvl, 3);
    EXPECT_EQ(bread.xp, 4);
    EXPECT_TRUE(bread.isInited);
    // The bare number in speedupcost becomes an item priced in rubies, and item() joins the
    // recipe's key with product_count to give the stack of two.
    EXPECT_EQ(bread.speed_up, MainManager::Item("ruby", 7));
    EXPECT_EQ(bread.item(), MainManager::Item("recipe_bread", 2));
    ASSERT_EQ(bread.consume.size(), 1u) << "only the entry that names an item";
    EXPECT_EQ(bread.consume[0], MainManager::Item("material_wheat", 2));
    // Without a building_sname the field stays empty; it does not become a lone production_
    // prefix.
    EXPECT_TRUE(ProductBehaviour::Info(Json(R"({"sname": "recipe_x"})")).building_name_id.empty());
}

TEST_F(ProductionRecords, AMaterialRecipeIsAddedOnceAndOnlyWhenNoRecipeNamesIt) {
    // Rows with no sname, with an empty one, or that are not objects are left out of the result,
    // so one recipe remains of four rows.
    const auto recipes = ProductBehaviour::Info::ParseArray(
        Json(R"([{"sname": "recipe_bread", "hide": "no"}, {"hide": "no"}, 3, {"sname": ""}])"));
    ASSERT_EQ(recipes.size(), 1u);
    // Only the pie is added. The bread is already among the parsed recipes, the wheat's row has
    // neither a recipe name nor a price, and the last row is a plain string. The recipes must
    // therefore be parsed first and handed in.
    const auto hidden = ProductBehaviour::Info::ParseArrayFromMaterials(
        Json(R"([{"sname": "recipe_bread", "cost_from": 1}, {"sname": "recipe_pie", "cost_from": 4, "cost_to": 9},
                 {"sname": "material_wheat"}, "recipe_cake"])"),
        recipes);
    ASSERT_EQ(hidden.size(), 1u);
    EXPECT_EQ(hidden[0].name_id, "recipe_pie");
    EXPECT_TRUE(hidden[0].isHidden);
    // isInited tells the two sources apart: a recipe read from its own row has it set, one made
    // from a material row carries little more than its name and its market range, and its time
    // stays 0.
    EXPECT_FALSE(hidden[0].isInited);
    EXPECT_EQ(hidden[0].market.from, 4);
    EXPECT_EQ(hidden[0].market.to, 9);
    EXPECT_EQ(hidden[0].time, 0);
    EXPECT_FALSE(ProductBehaviour::Info::ParseFromMaterial(Json(R"({"sname": "recipe_bread"})"), recipes));
}

TEST_F(ProductionRecords, ABuildingTypeReadsItsStepsSlotsTimesAndUpgrades) {
    struct Row {
        const char* what;
        const char* entry;
        std::vector<int> stepLevels;
        int first;
        int later;
    };
    // Steps are read in the order cost, cost2 up to cost5, and reading stops at the first gap. In
    // the first row cost3 is complete with level 5, yet it is never reached because cost2 is
    // missing; the one step left has no level and reads as 0. A construction_time needs both
    // numbers, so a list of one gives 0 for both times.
    const std::vector<Row> rows = {
        {"a missing second step ends the steps",
         R"({"cost": {"name": "coins", "count": 100}, "cost3": {"name": "coins", "count": 300, "level": 5}})", {0}, 0, 0},
        {"a step named - ends them",
         R"({"cost": {"name": "coins", "count": 1, "level": 2}, "cost2": {"name": "-"}, "cost3": {"name": "coins"}})",
         {2}, 0, 0},
        {"five steps", R"({"cost": {"name": "coins", "level": 1}, "cost2": {"name": "coins", "level": 2},
           "cost3": {"name": "coins", "level": 3}, "cost4": {"name": "coins", "level": 4},
           "cost5": {"name": "coins", "level": 5}})", {1, 2, 3, 4, 5}, 0, 0},
        {"one construction time is none", R"({"construction_time": [60]})", {}, 0, 0},
        {"first and later", R"({"construction_time": [60, 3600]})", {}, 60, 3600},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        const ProductionBehaviour::Info info(Json(row.entry));
        std::vector<int> levels;
        for (const auto& step : info.costs) {
            levels.push_back(step.lvl);
        }
        // Comparing the whole list checks the number of steps and their order together with their
        // levels.
        EXPECT_EQ(levels, row.stepLevels);
        EXPECT_EQ(info.build_time_first, row.first);
        EXPECT_EQ(info.build_time, row.later);
    }

    // The slot configuration skips slot_2 on purpose, to show that a gap keeps its place instead
    // of moving slot_3 forward.
    const ProductionBehaviour::Info bakery(Json(R"({"sname": "building_bakery", "slot_start": 2,
        "cost": {"name": "coins", "count": 300, "level": 2},
        "slot_conf": {"slot_1": [{"name": "ruby", "count": 5}], "slot_3": [{"name": "ruby", "count": 15}]},
        "upgrades": {"flag_yellow": 5, "flag_blue": 12, "flag_green": 1}})"));
    EXPECT_EQ(bakery.name_id, "production_bakery");
    // The building's own level and price are those of its first step: level 2 and 300 coins.
    EXPECT_EQ(bakery.GetLvl(), 2);
    EXPECT_EQ(bakery.GetPrice(), std::vector<MainManager::Item>{MainManager::Item("coins", 300)});
    // Two starting slots and three that can be bought make five.
    EXPECT_EQ(bakery.slots.maxSlots(), 5);
    ASSERT_EQ(bakery.slots.upgrades.size(), 3u);
    EXPECT_EQ(bakery.slots.upgrades[0].items, std::vector<MainManager::Item>{MainManager::Item("ruby", 5)});
    // Index 1 belongs to slot_2, which has no price in the entry. It is kept as an empty list, so
    // that an index still leads to the right slot.
    EXPECT_TRUE(bakery.slots.upgrades[1].items.empty());
    ASSERT_TRUE(bakery.upgradeInfo);
    // The upgrade table keeps the building_ key although name_id was converted, because the list
    // of bought upgrades is looked up by that key.
    EXPECT_EQ(bakery.upgradeInfo->sname, "building_bakery") << "the server's form";
    ASSERT_NE(bakery.upgradeInfo->Find(Type::Coins), nullptr);
    EXPECT_EQ(bakery.upgradeInfo->Find(Type::Coins)->cost, MainManager::Item("flag_yellow", 5));
    ASSERT_NE(bakery.upgradeInfo->Find(Type::Time), nullptr);
    EXPECT_EQ(bakery.upgradeInfo->Find(Type::Time)->cost, MainManager::Item("flag_blue", 12));
    // The flag_green entry in the JSON gives no experience upgrade, so callers of Find must expect
    // null for a kind the type does not offer.
    EXPECT_EQ(bakery.upgradeInfo->Find(Type::Experience), nullptr);

    const ProductionBehaviour::Info bare(Json(R"({"sname": "building_mill", "slot_start": 1})"));
    EXPECT_EQ(bare.slots.maxSlots(), 4) << "three extra slots even without their prices";
    EXPECT_EQ(bare.GetLvl(), 0);
    EXPECT_TRUE(bare.GetPrice().empty());
    // The upgrade table exists even when the entry has no upgrades section; it is merely empty,
    // and this line dereferences it on that footing.
    EXPECT_TRUE(bare.upgradeInfo->upgradeInfo.empty());
    // base_id() is asked anew in each round and stored once, so both bounds, 1 and 7 inclusive,
    // judge the same value even if it differs from call to call.
    for (int i = 0; i < 20; ++i) {
        const int base = bare.base_id();
        EXPECT_GE(base, 1);
        EXPECT_LE(base, 7);
    }
}

TEST_F(ProductionRecords, APriceStepIsEmptyWithoutAName) {
    // The name alone decides: a count without a name is still empty, as are null and a bare
    // number.
    const std::vector<std::pair<const char*, bool>> rows = {
        {R"(null)", true}, {R"(5)", true}, {R"({"count": 3})", true}, {R"({"name": ""})", true},
        {R"({"name": "-"})", true}, {R"({"name": "coins", "count": 3})", false}};
    for (const auto& [text, empty] : rows) {
        EXPECT_EQ(ProductionBehaviour::Costs::IsEmpty(Json(text)), empty) << text;
    }
    // An empty string counts as no count, but 0 is a real one, so a step that costs nothing is not
    // taken for a missing step.
    EXPECT_TRUE(ProductionBehaviour::Costs::IsEmptyCount(Json(R"({"name": "coins", "count": ""})")));
    EXPECT_FALSE(ProductionBehaviour::Costs::IsEmptyCount(Json(R"({"name": "coins", "count": 0})")));
}

TEST_F(ProductionRecords, TheShopKeepsBuildingTypesButNotOfferBuildings) {
    // Each of the last three rows fails for one reason: two carry an offer sub-category although
    // their type is buildings, and the bench has another type.
    StoreManager::SetProductionsInfo(Json(R"([
        {"sname": "building_bakery", "type": "buildings", "cost": {"name": "coins", "level": 2},
         "cost2": {"name": "coins", "level": 4}},
        {"sname": "building_lemonade_stand", "type": "buildings", "sub_category": "AutoBuilding"},
        {"sname": "building_stall", "type": "buildings", "sub_category": "AutoBuildingRandom"},
        {"sname": "decoration_bench", "type": "decorations"}])"));
    ASSERT_EQ(StoreManager::productions_info.size(), 1u);
    // The lookup takes the production_ form and gives one level per step. A type that was not kept
    // answers nullopt, which a caller can tell from an empty list.
    EXPECT_EQ(StoreManager::GetProductionCostLevels("production_bakery"), (std::vector<int>{2, 4}));
    EXPECT_EQ(StoreManager::GetProductionCostLevels("production_stall"), std::nullopt);
}

TEST_F(ProductionRecords, SettingsGiveEachUpgradeKindItsPercent) {
    // Percentages come both as text with a sign and as plain numbers, and both forms must read
    // alike. The flag names checked below are not in this JSON; the reader supplies them for each
    // kind.
    BaseProductionBehaviour::InitStaticValues(
        Json(R"({"production_upgrades_improves": {"coins": "10%", "xp": "15%", "time": 20, "gold": 5}})"));
    const auto& dict = BaseProductionBehaviour::upgradeTypeStaticValuesDict;
    ASSERT_EQ(dict.size(), 3u) << "a further key is passed over";
    EXPECT_EQ(dict.at(Type::Coins).upgradeValue, 10);
    EXPECT_EQ(dict.at(Type::Coins).flagSname, "flag_yellow");
    EXPECT_EQ(dict.at(Type::Experience).upgradeValue, 15);
    EXPECT_EQ(dict.at(Type::Experience).typeSname, "xp");
    EXPECT_EQ(dict.at(Type::Time).upgradeValue, 20);
    EXPECT_EQ(dict.at(Type::Time).flagSname, "flag_blue");
    EXPECT_TRUE(dict.at(Type::Time).upgradeImage.empty());

    // Without the section nothing is read, and a type's kinds then have no
    // settings row: nothing can be marked bought.
    BaseProductionBehaviour::ResetStaticParams();
    BaseProductionBehaviour::InitStaticValues(Json(R"({})"));
    EXPECT_TRUE(BaseProductionBehaviour::upgradeTypeStaticValuesDict.empty());
    // The flag's price gives the table a time entry, which is why Find below may be dereferenced
    // without a check. What stays absent is only the settings row.
    BaseProductionBehaviour::UpgradeInfo table("building_bakery", Json(R"({"flag_blue": 3})"));
    BaseProductionBehaviour::jsonUpgradedList = Json(R"({"building_bakery": {"time": 1}})");
    // ResetData copies the bought marks out of jsonUpgradedList, so the list has to be assigned
    // before the call.
    table.ResetData();
    EXPECT_FALSE(table.Find(Type::Time)->isUpgraded);
    EXPECT_FALSE(table.TimeUpgradeValue());
}

TEST_F(ProductionRecords, TheBoughtTimeUpgradeShortensNewRecipesByTheFloatPercent) {
    struct Row {
        const char* improves;
        const char* bought;
        int time;
        int expected;
    };
    // In the second row a float 0.01 lies a hair under one hundredth, so slightly less than 27 of
    // the 90 seconds is taken off and the remainder, just above 63, is cut to 63. The later rows
    // cover a kind listed as 0, which is not bought, another kind being bought, which leaves the
    // time alone, and 150%, which stops at 0 instead of going negative.
    const std::vector<Row> rows = {
        {R"({"time": "10%"})", R"({"time": 1})", 3600, 3240},
        {R"({"time": 30})", R"({"time": 1})", 90, 63},  // 62 with an exact 0.01
        {R"({"time": "7%"})", R"({"time": 1})", 500, 465},
        {R"({"time": "20%"})", R"({"time": 1})", 100, 80},
        {R"({"time": "20%"})", R"({"time": 0})", 100, 100},
        {R"({"time": "20%"})", R"({"coins": 1})", 100, 100},
        {R"({"time": "150%"})", R"({"time": 1})", 100, 0},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(std::string(row.improves) + " " + row.bought);
        // The settings are static, so each row clears the percentage of the row before it.
        BaseProductionBehaviour::ResetStaticParams();
        BaseProductionBehaviour::InitStaticValues(
            Json(std::string(R"({"production_upgrades_improves": )") + row.improves + "}"));
        BaseProductionBehaviour::UpgradeInfo table("building_bakery", Json(R"({"flag_blue": 3, "flag_yellow": 2})"));
        BaseProductionBehaviour::jsonUpgradedList = Json(std::string(R"({"building_bakery": )") + row.bought + "}");
        table.ResetData();
        EXPECT_EQ(BaseProductionBehaviour::UpgradedTime(row.time, &table), row.expected);
    }
    // A building without an upgrade table keeps its plain time.
    EXPECT_EQ(BaseProductionBehaviour::UpgradedTime(100, nullptr), 100);
}

TEST_F(ProductionRecords, UpgradingARecordedKindMarksTheSharedTableAndAnUnknownOneNothing) {
    BaseProductionBehaviour::InitStaticValues(Json(R"({"production_upgrades_improves": {"time": 10}})"));
    auto table = std::make_shared<BaseProductionBehaviour::UpgradeInfo>("building_bakery",
                                                                          Json(R"({"flag_blue": 3, "flag_yellow": 2})"));
    // A second pointer to the same table plays the part of another building of this type.
    const std::shared_ptr<const BaseProductionBehaviour::UpgradeInfo> otherBuilding = table;
    // The table does price coins through flag_yellow, yet the call changes nothing: a kind needs
    // both an entry in the table and a settings row to be marked.
    table->Upgrade(Type::Coins);  // no settings row for coins
    EXPECT_FALSE(table->Find(Type::Coins)->isUpgraded);
    table->Upgrade(Type::Experience);  // the type has none
    table->Upgrade(Type::Time);
    EXPECT_TRUE(otherBuilding->Find(Type::Time)->isUpgraded) << "every building of the type sees it";
    // A visited farm's node that does not list it takes it back.
    BaseProductionBehaviour::jsonUpgradedList = Json(R"({"building_bakery": {}})");
    // ResetData also clears marks. The building is listed without time, so the mark set by Upgrade
    // above goes away.
    table->ResetData();
    EXPECT_FALSE(table->Find(Type::Time)->isUpgraded);
}

TEST_F(ProductionRecords, QueueKeysAreQAndAWholeSlotNumber) {
    testsupport::FrameHarness harness;
    // The recipes are registered before the queue is parsed, since an entry is kept only if its
    // recipe is known and not hidden. The pie has no "hide" key and is therefore hidden.
    MainManager::products_info["recipe_bread"] = ProductBehaviour::Info(Json(R"({"sname": "recipe_bread", "hide": "no"})"));
    MainManager::products_info["recipe_pie"] = ProductBehaviour::Info(Json(R"({"sname": "recipe_pie"})"));
    // Only q1 and q10 survive. The next keys fail on their form: no digits, another letter, a
    // trailing letter, slot 0, a sign, or a number too large for an int. Then come a ts that is
    // zero, missing or not a number, the unknown cake, the hidden pie, and a value that is not an
    // object.
    const auto list = ProductBehaviour::Data::ParserList(Json(R"({
        "q1": {"sname": "recipe_bread", "ts": 100}, "q10": {"sname": "recipe_bread", "ts": 200},
        "q": {"sname": "recipe_bread", "ts": 1}, "x2": {"sname": "recipe_bread", "ts": 1},
        "q2a": {"sname": "recipe_bread", "ts": 1}, "q0": {"sname": "recipe_bread", "ts": 1},
        "q-3": {"sname": "recipe_bread", "ts": 1}, "q+4": {"sname": "recipe_bread", "ts": 1},
        "q99999999999": {"sname": "recipe_bread", "ts": 1},
        "q3": {"sname": "recipe_bread", "ts": 0}, "q4": {"sname": "recipe_bread"},
        "q5": {"sname": "recipe_bread", "ts": "later"}, "q6": {"sname": "recipe_cake", "ts": 5},
        "q7": {"sname": "recipe_pie", "ts": 5}, "q8": 12})"));
    std::vector<std::pair<int, double>> got;
    for (const auto& entry : list) {
        got.emplace_back(entry.slot, entry.ts);
    }
    EXPECT_EQ(got, (std::vector<std::pair<int, double>>{{1, 100}, {10, 200}}));
    EXPECT_TRUE(ProductBehaviour::Data::ParserList(Json("[1]")).empty());

    // The building's level is the number of its unlocked slots.
    const engine::JSONNode unlock = Json(R"({"p_1": {"slot_3": 1, "slot_4": 1}, "p_2": 1})");
    // With an empty server id the entry's own id picks the row, and its two slots give level 2. A
    // given server id wins over the entry's, and an id with no row gives 0.
    EXPECT_EQ(BaseProductionBehaviour::Data(Json(R"({"id": "p_1"})"), unlock, "").lvl, 2) << "the entry's id";
    EXPECT_EQ(BaseProductionBehaviour::Data(Json(R"({"id": "x"})"), unlock, "p_1").lvl, 2) << "the server id first";
    EXPECT_EQ(BaseProductionBehaviour::Data(Json(R"({})"), unlock, "p_3").lvl, 0);
}

TEST_F(ProductionRecords, TheLevelHolderPricesEachLevelUntilTheLast) {
    testsupport::FrameHarness harness;
    UpgradableBehaviour* holder = harness.scene().CreateObject("building")->AddComponent<UpgradableBehaviour>();
    // The list is indexed by the current level: the price at level 0 is the first entry, and after
    // two upgrades it is the third, 15 rubies.
    holder->info = {UpgradableBehaviour::Info({MainManager::Item("ruby", 5)}),
                    UpgradableBehaviour::Info({MainManager::Item("ruby", 10)}),
                    UpgradableBehaviour::Info({MainManager::Item("ruby", 15)})};
    EXPECT_EQ(holder->lvl(), 0);
    EXPECT_EQ(holder->upgradeItems(), std::vector<MainManager::Item>{MainManager::Item("ruby", 5)});
    int actions = 0;
    // The callback runs once, for its own upgrade only, and a null one is accepted and still
    // raises the level.
    holder->MakeUpgrade([&] { ++actions; });
    holder->MakeUpgrade(nullptr);
    EXPECT_EQ(actions, 1);
    EXPECT_EQ(holder->upgradeItems(), std::vector<MainManager::Item>{MainManager::Item("ruby", 15)});
    holder->MakeUpgrade(nullptr);
    EXPECT_EQ(holder->lvl(), 3);
    // At level 3 the index has reached the end of the list, so there is no price at all, which
    // differs from an empty one.
    EXPECT_EQ(holder->upgradeItems(), std::nullopt) << "every level made";
}

}  // namespace
