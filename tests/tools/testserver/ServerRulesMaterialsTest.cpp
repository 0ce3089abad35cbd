// Goods and pet tokens bought for rubies on the stand-in: the world's unit
// prices, the largest order it takes, and what a refusal leaves untouched.
#include <gtest/gtest.h>

#include <string>

#include "tests/tools/testserver/StandInRules.h"

namespace serverrulesmaterials {

class ServerRulesMaterials : public testsupport::StandInRules {
protected:
    ServerRulesMaterials() : StandInRules(testsupport::kFarmNow) {}
};

struct BuyCase {
    const char* what;
    const char* query;  // after "url_path="
    const char* item;
    long long rubies;   // held before
    bool accepted;
    long long paid;
    long long got;
};

TEST_F(ServerRulesMaterials, BuysAtTheWorldsUnitPriceAndRefusesWhatItCannotSell) {
    const BuyCase cases[] = {
        {"two planks at 2", "Material/buyforyourself/material_plank&count=2", "material_plank", 100, true, 4, 2},
        {"a sandwich: speed-up and bread", "Material/buyforyourself/recipe_sandwich&count=1", "recipe_sandwich", 100,
         true, 6, 1},
        {"a picnic basket", "Material/buyforyourself/recipe_picnic_basket&count=1", "recipe_picnic_basket", 100, true,
         23, 1},
        {"the most units", "Material/buyforyourself/material_plank&count=1000000", "material_plank", 2000000, true,
         2000000, 1000000},
        {"one unit above the most", "Material/buyforyourself/material_plank&count=1000001", "material_plank",
         4000000000LL, false, 0, 0},
        {"a count that would overflow", "Material/buyforyourself/material_plank&count=4611686018427387904",
         "material_plank", 4000000000LL, false, 0, 0},
        {"no count", "Material/buyforyourself/material_plank", "material_plank", 100, false, 0, 0},
        {"a good without a price", "Material/buyforyourself/no_such_good&count=1", "no_such_good", 100, false, 0, 0},
        {"short of rubies", "Material/buyforyourself/material_plank&count=3", "material_plank", 5, false, 0, 0},
        {"three tokens at 2", "Material/buy_tokens&token_type=pet_token&amount=3", "pet_token", 100, true, 6, 3},
        {"tokens above the most", "Material/buy_tokens&token_type=pet_token&amount=1000001", "pet_token",
         4000000000LL, false, 0, 0},
    };
    for (const BuyCase& c : cases) {
        SCOPED_TRACE(c.what);
        server_->SetPlayerItem(kPlayer, "ruby", c.rubies);
        const long long held = Held(c.item);
        const Json answer = Api(std::string("url_path=") + c.query);
        EXPECT_EQ(Accepted(answer), c.accepted) << answer.dump();
        EXPECT_EQ(Held("ruby"), c.rubies - c.paid);
        EXPECT_EQ(Held(c.item), held + c.got);
    }
}

}  // namespace serverrulesmaterials
