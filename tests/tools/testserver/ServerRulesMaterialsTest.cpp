// Goods and pet tokens bought for rubies on the stand-in: the world's unit
// prices, the largest order it takes, and what a refusal leaves untouched.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/tools/testserver/StandInRules.h"
#include "tools/testserver/lib/RuleJson.h"

namespace serverrulesmaterials {

class ServerRulesMaterials : public testsupport::StandInRules {
protected:
    ServerRulesMaterials() : StandInRules(testsupport::kFarmNow) {}
};

// The paid and got columns are changes, not totals. A refused row sets both to 0, so the same two
// balance checks that prove a sale also prove that a refusal took and gave nothing.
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
    // Rows that test the unit limit hold far more rubies than the order would cost, so the refusal
    // can't come from a short balance: 1000001 planks at 2 come to 2000002 against 4000000000
    // held. The overflow row asks for 2^62 units, which at 2 rubies each make 2^63, one more than
    // a signed 64-bit number can hold. The repeated token kind costs 1 * 2 + 2 * 2 = 6 and gives 1
    // + 2 = 3.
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
        {"one kind twice: both lines paid", "Material/buy_tokens&token_type=pet_token,pet_token&amount=1,2",
         "pet_token", 100, true, 6, 3},
        {"a kind left out keeps its place", "Material/buy_tokens&token_type=,pet_token&amount=1,2", "pet_token",
         100, false, 0, 0},
        {"an amount left out", "Material/buy_tokens&token_type=pet_token,pet_token&amount=1,", "pet_token", 100,
         false, 0, 0},
    };
    for (const BuyCase& c : cases) {
        SCOPED_TRACE(c.what);
        // Rubies are set afresh for each row, so no row depends on what an earlier one spent. The
        // goods are not reset and pile up over the rows, which is why the held count is read just
        // before the order.
        server_->SetPlayerItem(kPlayer, "ruby", c.rubies);
        const long long held = Held(c.item);
        const Json answer = Api(std::string("url_path=") + c.query);
        EXPECT_EQ(Accepted(answer), c.accepted) << answer.dump();
        EXPECT_EQ(Held("ruby"), c.rubies - c.paid);
        EXPECT_EQ(Held(c.item), held + c.got);
    }
}

// The price every sale for rubies takes, with the caps that keep its sums
// inside 64 bits: per line, per unit, and over an order's lines.
TEST(RubyCostOfAPurchase, PricesASaleAndRefusesWhatNoSaleIs) {
    using testserver::rulejson::RubiesFor;
    // The before column is what the order's earlier lines already cost. It counts towards the
    // order's limit but is not part of the expected rubies, which are those of this line alone.
    struct Case {
        const char* what;
        long long count, unit, before;
        long long rubies;  // -1: refused
    };
    // The limits are inclusive. The dearest line, 1000000 * 1000000000 = 10^15, passes with
    // nothing before it and fails with 1 before it, while 999999999999994 + 2 * 3 lands exactly on
    // 10^15 and passes.
    const Case cases[] = {
        {"three at two", 3, 2, 0, 6},
        {"nothing", 0, 2, 0, -1},
        {"a negative count", -1, 2, 0, -1},
        {"the most units", 1000000, 2, 0, 2000000},
        {"a unit above the most", 1000001, 2, 0, -1},
        {"no price", 1, 0, 0, -1},
        {"the dearest unit", 1, 1000000000, 0, 1000000000},
        {"a unit dearer than any", 1, 1000000001, 0, -1},
        {"a price that would overflow the line", 1000000, 4611686018427387904LL, 0, -1},
        {"the dearest line", 1000000, 1000000000, 0, 1000000000000000LL},
        {"a line beyond what the order may still cost", 1000000, 1000000000, 1, -1},
        {"a line the order still takes", 2, 3, 999999999999994LL, 6},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const auto cost = RubiesFor(c.count, c.unit, c.before);
        // A null refusal means a sale. The price is compared only then, so the test leaves open
        // what rubies holds on a refusal.
        EXPECT_EQ(cost.refusal == nullptr, c.rubies >= 0);
        if (c.rubies >= 0) {
            EXPECT_EQ(cost.rubies, c.rubies);
        }
    }
}

// Keeping empty parts preserves positions, which matters when two lists are paired by index:
// dropping the gap in ",pet_token" would move the token from the second amount to the first.
TEST(RuleJsonSplitList, DropsOrKeepsTheEmptyParts) {
    using testserver::rulejson::EmptyParts;
    using testserver::rulejson::SplitList;
    using Parts = std::vector<std::string>;
    // The parentheses around the expected list stop the preprocessor from splitting the macro's
    // arguments at the comma inside the braces.
    EXPECT_EQ(SplitList("1,,2,"), (Parts{"1", "2"}));
    EXPECT_EQ(SplitList(""), Parts{});
    EXPECT_EQ(SplitList(","), Parts{});
    EXPECT_EQ(SplitList("1,,2,", EmptyParts::Keep), (Parts{"1", "", "2", ""}));
    // With empty parts kept, the result has one part more than there are commas, so an empty text
    // gives one empty part, not an empty list.
    EXPECT_EQ(SplitList("", EmptyParts::Keep), Parts{""});
    EXPECT_EQ(SplitList("a", EmptyParts::Keep), Parts{"a"});
}

}  // namespace serverrulesmaterials
