// The recipe and shop-product mirrors from catalogue fixtures, and the
// production slot record.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "src/net/local/LocalRecipes.h"
#include "src/net/local/LocalShop.h"
#include "src/net/local/RecipeQueueItem.h"
#include "tests/net/local/LocalHandlerFixture.h"

namespace {

using localtest::Json;

TEST(LocalRecipes, CatalogueRecipesFirstOfANameWinsAndIncompleteIngredientsAreLeftOut) {
    LocalRecipes mirror;
    // An entry the catalogue does not name; it must vanish, because an update replaces the mirror
    // and does not merge into it.
    mirror.recipes.Set("stale", LocalRecipe("stale", 1, 1, std::nullopt, 1));
    mirror.updateRecipes(Json(R"([
        {"sname":"bread","time":300,"exp_reward":"4","product_count":2,
         "recipe":[{"name":"agro_wheat","count":3},{"name":"material_salt"},{"count":1},{"name":"egg","count":"2"}]},
        {"sname":"bread","time":1,"exp_reward":1,"product_count":1,"recipe":[]},
        {"sname":"jam","time":"x","recipe":{"name":"berry","count":1}},
        {"time":5}
    ])"));
    EXPECT_FALSE(mirror.recipes.Contains("stale"));
    // Four entries make three recipes: the second "bread" is ignored, and the entry without a name
    // is kept under the empty string.
    ASSERT_EQ(mirror.recipes.size(), 3u);

    const LocalRecipe bread = mirror.getRecipe("bread");
    EXPECT_EQ(bread.time, 300);
    // Sent as the string "4"; numeric strings are read as numbers, as is the egg's count below.
    EXPECT_EQ(bread.exp_reward, 4);
    EXPECT_EQ(bread.product_count, 2);
    EXPECT_EQ(bread.speedupcost, 1);
    ASSERT_TRUE(bread.recipe);
    // Of four ingredients two remain: the salt has no count and the third has no name.
    ASSERT_EQ(bread.recipe->size(), 2u);
    EXPECT_EQ((*bread.recipe)[0].name, "agro_wheat");
    EXPECT_EQ((*bread.recipe)[0].count, 3);
    EXPECT_EQ((*bread.recipe)[1].name, "egg");
    EXPECT_EQ((*bread.recipe)[1].count, 2);

    // Not numeric, missing and not an array read as nothing.
    const LocalRecipe jam = mirror.getRecipe("jam");
    EXPECT_EQ(jam.time, 0);
    EXPECT_EQ(jam.product_count, 0);
    // Its ingredients came as an object, so the pointer stays null. Check it before use; a list
    // that was sent is non-null.
    EXPECT_FALSE(jam.recipe);
    EXPECT_EQ(mirror.getRecipe("").time, 5);

    // A name not in the mirror gives a usable default, not an error. Its product_count is 1,
    // whereas the jam, which is listed without one, has 0.
    const LocalRecipe unknown = mirror.getRecipe("cake");
    EXPECT_EQ(unknown.sname, "cake");
    EXPECT_EQ(unknown.time, 0);
    EXPECT_EQ(unknown.exp_reward, 0);
    EXPECT_EQ(unknown.product_count, 1);
    EXPECT_EQ(unknown.speedupcost, 1);
    EXPECT_FALSE(unknown.recipe);

    // A node without entries empties the mirror.
    mirror.updateRecipes(engine::JSONNode());
    EXPECT_TRUE(mirror.recipes.empty());
}

TEST(LocalShop, ProductsKeepTheirEntryAsSentInCatalogueOrder) {
    LocalShop shop;
    shop.updateData(Json(R"([{"sname":"b","cost":5},{"sname":"a","cost":1},{"sname":"b","cost":9},{"cost":3}])"));
    std::vector<std::string> keys;
    for (const auto& [key, entry] : shop.items) {
        keys.push_back(key);
    }
    // Neither sorted nor repeated: the second "b" changes neither the position nor the cost of 5,
    // and a product without a name gets the empty key.
    EXPECT_EQ(keys, (std::vector<std::string>{"b", "a", ""}));
    EXPECT_EQ((*shop.items.Find("b"))["cost"].AsInt(), 5);
    // The update replaces the earlier three products.
    shop.updateData(Json(R"([{"sname":"c"}])"));
    EXPECT_EQ(shop.items.size(), 1u);
}

TEST(RecipeQueueItem, SlotChangesAndItsJson) {
    RecipeQueueItem slot("bread", 1000);
    // The change is relative and may be negative: 1000 - 60 = 940.
    slot.changeTs(-60);
    EXPECT_EQ(slot.ts, 940);
    EXPECT_EQ(slot.toJSON().Keys(), (std::vector<std::string>{"ts", "sname"}));
    EXPECT_EQ(slot.toJSON()["sname"].Value(), "bread");
    // A cleared slot still writes both keys, with 0 and an empty name.
    slot.clear();
    EXPECT_EQ(slot.toJSON()["ts"].AsInt(), 0);
    EXPECT_EQ(slot.toJSON()["sname"].Value(), "");
}

}  // namespace
