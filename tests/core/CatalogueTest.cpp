/*
 * Reads small catalogue answers into records, installs them into the static tables of MainManager
 * and checks what those tables answer. Build() joins three fixture files with two inline nodes
 * into one Info; SetInfo spreads it over the lookup tables and SetConfig adds the sizes. The
 * tables are static, so every test starts and ends with a full client reset, and a test that reads
 * them has to install them first. The last test needs no tables: it makes unlock requirements
 * straight from JSON.
 */
#include <gtest/gtest.h>

#include "src/core/NotInClient.h"
#include "src/core/CatalogueInfo.h"
#include "src/core/Config.h"
#include "src/core/LimitsManager.h"
#include "src/core/Settings.h"
#include "src/core/MainManager.h"
#include "src/outmap/mine/OutmapMineBehaviour.h"
#include "src/farm/map/MapObjectBehaviour.h"
#include "src/farm/map/UnlockUIBehaviourInfo.h"
#include "tests/core/CoreFixtures.h"
#include "src/core/ClientReset.h"

namespace {

using engine::JSONNode;

class CatalogueTest : public ::testing::Test {
protected:
    void SetUp() override { ClientReset::ResetAll(); }
    void TearDown() override { ClientReset::ResetAll(); }

    static MainManager::Info Build() {
        JSONNode data = JSONNode::Object();
        // Hurdle kinds come from this inline node, not from a fixture: hurdle_stone has an item
        // that removes it, hurdle_bush is an empty object. Both must yield an entry, which makes
        // the 2 kinds counted after the install.
        data["chests_and_hurdles"]["conf_hurdles"] =
            JSONNode::Parse(R"({"hurdle_stone":{"remove_item":{"name":"axe","count":1}},"hurdle_bush":{}})");
        return MainManager::Info(corefixtures::Load("catalogue/config.json"), corefixtures::Load("catalogue/info.json"),
                                 data, corefixtures::Load("catalogue/quests.json"), JSONNode::Parse(R"({"list":[]})"));
    }
};

TEST_F(CatalogueTest, EmptyAnswersGiveEmptyRecordsWithFeatureSectionsPresent) {
    const MainManager::Info info(JSONNode::Object(), JSONNode::Object(), JSONNode(), JSONNode(), JSONNode());
    EXPECT_TRUE(info.products.empty());
    EXPECT_TRUE(info.materials.empty());
    EXPECT_EQ(info.hurdles_info.Count(), 0u);
    EXPECT_TRUE(info.hurdles_location.IsArray());
    EXPECT_EQ(info.limits.fields_start, 0);
    // The section exists although no input named it, so a reader finds an object there. The ASSERT
    // guards the at() below, which throws on a missing key.
    ASSERT_TRUE(info.featureInfos.count("outmap_dirigible"));
    EXPECT_TRUE(info.featureInfos.at("outmap_dirigible").IsObject());

    const MainManager::Config config = MainManager::Config::FromJson(JSONNode::Object());
    EXPECT_TRUE(config.sizes.empty());
    EXPECT_TRUE(config.speedup.crops.empty());
    const MainManager::Config wrong = MainManager::Config::FromJson(JSONNode::Parse(R"({"sizes":{"a":1},"speedup":3})"));
    EXPECT_TRUE(wrong.sizes.empty());
}

TEST_F(CatalogueTest, RecordsReadFromTheFixture) {
    const MainManager::Info info = Build();
    // Materials: only "material..." with "material_sell"; an empty sell name gives no instant price.
    ASSERT_EQ(info.materials.size(), 2u);
    EXPECT_EQ(info.materials[0].name_id, "material_wood");
    EXPECT_EQ(info.materials[0].market, MainManager::Range(3, 9));
    ASSERT_EQ(info.materials[0].instant.size(), 1u);
    EXPECT_EQ(info.materials[0].instant[0].amount(), 2);
    EXPECT_TRUE(info.materials[1].instant.empty());

    ASSERT_EQ(info.products.size(), 3u);
    EXPECT_FALSE(info.products[0].isHidden);
    // Hidden products come in two forms: one flagged isHidden stays in products, while
    // recipe_hidden_pie is kept in a list of its own.
    EXPECT_TRUE(info.products[2].isHidden);
    EXPECT_EQ(info.products[1].consume.size(), 2u);
    ASSERT_EQ(info.products_hidden.size(), 1u);
    EXPECT_EQ(info.products_hidden[0].name_id, "recipe_hidden_pie");

    ASSERT_EQ(info.outmap_unlocks.size(), 2u);
    ASSERT_TRUE(info.outmap_unlocks[0].unlock.has_value());
    EXPECT_EQ(info.outmap_unlocks[0].unlock->lvl, 12);
    EXPECT_EQ(info.outmap_unlocks[0].unlock->items.size(), 1u);
    EXPECT_EQ(info.outmap_unlocks[0].unlock->unlocks, std::vector<std::uint64_t>{301});

    ASSERT_EQ(info.currency_instant.size(), 1u);
    ASSERT_EQ(info.lands_info.size(), 2u);
    EXPECT_EQ(info.lands_info[0].territory_id, 4);
}

TEST_F(CatalogueTest, InstallFillsTheTables) {
    NotInClient::ResetStaticParams();
    MainManager::SetInfo(Build());
    MainManager::SetConfig(MainManager::Config::FromJson(corefixtures::Load("catalogue/config.json")));

    EXPECT_EQ(MainManager::GetSize("production_bakery"), (engine::Vector2Int{3, 5}));
    EXPECT_EQ(MainManager::products_info.size(), 3u);
    EXPECT_EQ(MainManager::buildings_products["production_bakery"],
              (std::vector<std::string>{"recipe_bread", "recipe_cake"}));
    EXPECT_EQ(MainManager::buildings_products_hidden["production_bakery"], std::vector<std::string>{"recipe_secret"});
    EXPECT_EQ(MainManager::consume_products["agro_wheat"], (std::vector<std::string>{"recipe_bread", "recipe_cake"}));
    // The level is matched exactly, not as a minimum: recipe_cake has level 1 and is absent from
    // the answer for level 3. Level 2 gives nothing, since recipe_secret is hidden.
    EXPECT_EQ(MainManager::GetProductsUnlocked(3), std::vector<std::string>{"recipe_bread"});
    EXPECT_TRUE(MainManager::GetProductsUnlocked(2).empty());

    ASSERT_EQ(MainManager::currency_instant.count("coins"), 1u);
    EXPECT_EQ(MainManager::currency_instant["coins"].at(0).name_id, "ruby");
    EXPECT_EQ(MainManager::currency_instant["coins"].at(0).amount(), 4);
    EXPECT_EQ(MainManager::materials_objects["material_wood"], "group_trees");
    EXPECT_EQ(MainManager::materials_objects["material_postman_point"], "material_postman_point");
    EXPECT_EQ(MainManager::lands_info.at(4).title, "ZONE_FIVE");
    // Hurdle kinds are keyed by their name id.
    EXPECT_EQ(MainManager::hurdles_info.size(), 2u);
    EXPECT_EQ(MainManager::hurdles_info.count("hurdle_bush"), 1u);
    EXPECT_EQ(MainManager::storages_info.size(), 2u);
    EXPECT_EQ(LimitsManager::LimitsInfo().fields_start, 6);
    // The shadow record is indexed by client name id for the map objects.
    // The first record of a name id wins.
    const auto* shadow = MapObjectBehaviour::Shadows::Decoration("decoration_bench");
    ASSERT_NE(shadow, nullptr);
    EXPECT_EQ(shadow->scale_x, 2.f);

    const auto unlock = MainManager::OutmapUnlockInfo("outmap_waterfall");
    ASSERT_TRUE(unlock.has_value());
    EXPECT_EQ(unlock->lvl, 12);
    // No requirement is an empty optional, not a requirement of level 0. An unknown name gives the
    // same answer, so a caller cannot tell the two apart.
    EXPECT_FALSE(MainManager::OutmapUnlockInfo("outmap_adventure_perk_store").has_value());
    EXPECT_FALSE(MainManager::OutmapUnlockInfo("outmap_unknown").has_value());
    // A feature that keeps its own requirement answers alone: the catalogue's
    // table is not asked for it, even when the feature has none.
    MainManager::outmap_unlocks_info["outmap_mine"] = *unlock;
    // Only presence is compared. Had the table been asked, the level 12 entry planted above would
    // give the left side a value even when the mine has no requirement.
    EXPECT_EQ(MainManager::OutmapUnlockInfo("outmap_mine").has_value(), OutmapMineBehaviour::UnlockRequirement().has_value());

    MainManager::ResetStaticParams();
    EXPECT_TRUE(MainManager::products_info.empty());
    EXPECT_TRUE(MainManager::m_Sizes.empty());
    EXPECT_FALSE(MainManager::speedupCostConfig);
    // Settings come back as a default object and are not dropped like the speedup costs, so they
    // can be read right after a reset.
    ASSERT_TRUE(MainManager::settings);
    EXPECT_EQ(MainManager::settings->pause_limit, 3600);
}

TEST_F(CatalogueTest, RecipeListsWithTheSeasonEvent) {
    MainManager::SetInfo(Build());
    // Without event recipes the list keeps bread before cake, although cake has the lower level;
    // with event recipes, as below, the list comes back in level order.
    EXPECT_EQ(MainManager::GetRecipeListForProduction("production_bakery"),
              (std::vector<std::string>{"recipe_bread", "recipe_cake"}));
    EXPECT_TRUE(MainManager::GetRecipeListForProduction("production_none").empty());

    // Of these four names one is added: the blank, recipe_other, which is not a bakery recipe, and
    // the second recipe_secret give nothing. The hidden recipe_secret then sorts between cake and
    // bread.
    const std::optional<std::vector<std::string>> eventRecipes({"recipe_secret", "", "recipe_other", "recipe_secret"});
    // Levels: cake 1, secret 2, bread 3.
    EXPECT_EQ(MainManager::GetRecipeListForProduction("production_bakery", eventRecipes),
              (std::vector<std::string>{"recipe_cake", "recipe_secret", "recipe_bread"}));

    EXPECT_EQ(MainManager::CompareRecipeList("", ""), 0);
    EXPECT_GT(MainManager::CompareRecipeList("", "recipe_cake"), 0);
    EXPECT_LT(MainManager::CompareRecipeList("recipe_missing", "recipe_cake"), 0);
    EXPECT_LT(MainManager::CompareRecipeList("recipe_cake", "recipe_bread"), 0);
}

TEST_F(CatalogueTest, UnlockRequirementForms) {
    // Traced: level_up gives level 7 and an instant price of 3 under "lvl". The blank entry is
    // skipped. The two coins entries are not merged, which makes 2 items, and the one with
    // total_cost 9 sets the price for coins.
    const UnlockUIBehaviour::Info zone(JSONNode::Parse(
        R"([{"attached_to":"level_up","count":7,"total_cost":3},{"attached_to":"coins","count":50},
            {"attached_to":"","count":1},{"attached_to":"coins","count":1,"total_cost":9}])"));
    EXPECT_EQ(zone.lvl, 7);
    EXPECT_EQ(zone.items.size(), 2u);
    ASSERT_TRUE(zone.instant.has_value());
    EXPECT_EQ(zone.instant->at("lvl"), 3);
    EXPECT_EQ(zone.instant->at("coins"), 9);

    UnlockUIBehaviour::Info feature({}, 0, 12);
    EXPECT_EQ(feature.unlocks, std::vector<std::uint64_t>{12});
    // The update skips the "-" entry, keeps the ruby one and clears the unlocks, as the JSON names
    // none: {12} becomes empty.
    feature.UpdateFromJson(JSONNode::Parse(R"({"items":[{"name_id":"-"},{"name_id":"ruby","count":2}]})"));
    EXPECT_EQ(feature.lvl, 0);
    EXPECT_EQ(feature.items.size(), 1u);
    EXPECT_TRUE(feature.unlocks.empty());
    // A node that is not an object changes nothing, so the ruby item stays.
    feature.UpdateFromJson(JSONNode::Parse("5"));
    EXPECT_EQ(feature.items.size(), 1u);
}

}  // namespace
