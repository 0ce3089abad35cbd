/*
 * Checks how items, resources, ranges and slots are read from JSON and how item lists are sorted,
 * merged and split. The readers accept several shapes of input and differ in which entries they
 * drop and which ids they rename, so most tests feed in small documents and compare the resulting
 * names and counts. Client state is reset before each test.
 */
#include "src/core/Item.h"

#include <gtest/gtest.h>

#include "src/core/BaseItem.h"
#include "src/core/Range.h"
#include "src/core/Resource.h"
#include "src/core/Slots.h"
#include "src/core/ClientReset.h"

namespace {

using Item = MainManager::Item;
using engine::JSONNode;

// Reduces items to name and count in list order, so a comparison also checks sorting. Counts are
// read through amount(), and other fields such as source are left out.
std::vector<std::pair<std::string, int>> Pairs(const std::vector<Item>& items) {
    std::vector<std::pair<std::string, int>> out;
    for (const Item& item : items) {
        out.emplace_back(item.name_id, item.amount());
    }
    return out;
}

class ItemTest : public ::testing::Test {
protected:
    void SetUp() override {
        ClientReset::ResetAll();
    }
};

TEST_F(ItemTest, TokensBecomePetTokenOnlyInThePlainConstructor) {
    EXPECT_EQ(Item("tokens", 5).name_id, "pet_token");
    // Reading an item object keeps "tokens" as it is, whereas the name and count constructor
    // renames it.
    EXPECT_EQ(Item(JSONNode::Parse(R"({"name":"tokens","count":5})")).name_id, "tokens");
    Item masked("coins", 7);
    masked.SetItemCount(9);
    EXPECT_EQ(masked.amount(), 9);
    EXPECT_TRUE(MainManager::BaseItem::Contains("coins"));
}

TEST_F(ItemTest, ListReadersForEveryShape) {
    struct Case {
        const char* name;
        std::vector<Item> items;
        std::vector<std::pair<std::string, int>> expected;
    };
    // ParserArray drops "-", nameless entries and non-objects, but keeps an item without a count
    // as 0. ParserFieldValue without a sort action drops zero counts and "-", and turns "tokens"
    // into "pet_token". Passing a sort action, even an empty one, selects different rules: "exp"
    // becomes "xp" and "-" stays. A missing node or a wrong shape gives an empty list.
    const Case cases[] = {
        {"array skips '-' and nameless",
         Item::ParserArray(JSONNode::Parse(R"([{"name":"-","count":3},{"count":2},{"name":"coins","count":4}, 7])")),
         {{"coins", 4}}},
        {"object of item objects",
         Item::ParserArray(JSONNode::Parse(R"({"a":{"name":"ruby","count":1},"b":{"name":"coins"}})")),
         {{"ruby", 1}, {"coins", 0}}},
        {"custom keys", Item::ParserArray(JSONNode::Parse(R"([{"sname":"agro_rice","value":2}])"), "sname", "value"),
         {{"agro_rice", 2}}},
        {"missing node", Item::ParserArray(JSONNode()), {}},
        {"single object", Item::ParserToArray(JSONNode::Parse(R"({"name":"ruby","count":3})")), {{"ruby", 3}}},
        {"single '-'", Item::ParserToArray(JSONNode::Parse(R"({"name":"-","count":3})")), {}},
        {"single not an object", Item::ParserToArray(JSONNode::Parse(R"([{"name":"ruby"}])")), {}},
        {"id to count", Item::ParserFieldValue(JSONNode::Parse(R"({"coins":0,"ruby":2,"-":5,"tokens":1})")),
         {{"ruby", 2}, {"pet_token", 1}}},
        {"id to count, exp", Item::ParserFieldValue(JSONNode::Parse(R"({"exp":10,"-":2})"), Item::SortAction{}),
         {{"xp", 10}, {"-", 2}}},
        {"id to count, not an object", Item::ParserFieldValue(JSONNode::Parse("[1]")), {}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Pairs(c.items), c.expected) << c.name;
    }
}

TEST_F(ItemTest, SortActionOrdersAndConverterApplies) {
    // Sorts by falling count. Items "a" and "c" tie at 1 and are expected in their input order,
    // behind the entry with 3.
    const auto byCount = [](const Item& a, const Item& b) { return a.amount() > b.amount(); };
    const auto items = Item::ParserArray(
        JSONNode::Parse(R"([{"name":"a","count":1},{"name":"agro_plot","count":3},{"name":"c","count":1}])"), "name",
        "count", byCount);
    // With a sort action given, the reader also renames "agro_plot" to "field".
    EXPECT_EQ(Pairs(items), (std::vector<std::pair<std::string, int>>{{"field", 3}, {"a", 1}, {"c", 1}}));
    const auto sorted = Item::ParserFieldValue(JSONNode::Parse(R"({"x":1,"y":5})"), byCount);
    EXPECT_EQ(Pairs(sorted), (std::vector<std::pair<std::string, int>>{{"y", 5}, {"x", 1}}));
}

TEST_F(ItemTest, ListOperations) {
    std::vector<Item> items{Item("coins", 1), Item("ruby", 2), Item("coins", 3)};
    // A source is set on the first item to show that merging clears it, as the merged entry no
    // longer stands for one origin.
    items[0].source = "m_1";
    Item::GroupByNameId(items);
    // The two coin entries add up to 1 + 3 = 4 at the position of the first one, and ruby keeps
    // its place after it.
    EXPECT_EQ(Pairs(items), (std::vector<std::pair<std::string, int>>{{"coins", 4}, {"ruby", 2}}));
    EXPECT_TRUE(items[0].source.empty());

    std::vector<Item> big{Item("coins", 2147483647), Item("coins", 5)};
    Item::GroupByNameId(big);
    // The sum would pass the largest int by 5, so it stays at 2147483647 instead of wrapping to a
    // negative count.
    EXPECT_EQ(big[0].amount(), 2147483647);

    EXPECT_EQ(Pairs(Item::ToArray({"a", "b"}, 3)), (std::vector<std::pair<std::string, int>>{{"a", 3}, {"b", 3}}));
    // The two lists run in parallel: the count at an index belongs to the id at the same index.
    const auto [ids, counts] = Item::Split(items);
    EXPECT_EQ(ids, (std::vector<std::string>{"coins", "ruby"}));
    EXPECT_EQ(counts, (std::vector<int>{4, 2}));
}

TEST_F(ItemTest, ResourceListReaderHandlesExperience) {
    // Starts at -1, a value the reader would not produce from this input, so the 7 below must have
    // been written by the call.
    int xp = -1;
    const auto outputs = MainManager::Resource::ParserListToArray(
        JSONNode::Parse(R"([{"name":"exp","count":7},{"name":"agro_rice","count":2,"interval":60},{"name":"-"}])"), xp,
        true, false, false);
    EXPECT_EQ(xp, 7);
    // With these flags experience goes into xp and not into the list, and "-" is dropped, which
    // leaves one of three entries. Its third value, 60, comes from "interval".
    ASSERT_EQ(outputs.size(), 1u);
    EXPECT_EQ(outputs[0], MainManager::Resource("agro_rice", 2, 60, false));

    const auto withXp = MainManager::Resource::ParserListToArray(
        JSONNode::Parse(R"({"a":{"name":"exp","count":3},"b":{"name":"egg","count":1,"prob":25}})"), xp, false, true,
        true);
    // Here experience stays in the list under the name "xp", and the output argument is set to 0,
    // replacing the 7 from the first call.
    EXPECT_EQ(xp, 0);
    ASSERT_EQ(withXp.size(), 2u);
    EXPECT_EQ(withXp[0], MainManager::Resource("xp", 3, 0, true));
    // With these flags the third value is read from "prob", 25 here; the experience entry above
    // has none and gets 0.
    EXPECT_EQ(withXp[1], MainManager::Resource("egg", 1, 25, true));

    const auto one = MainManager::Resource::ParserToArray(JSONNode::Parse(R"({"name":"x","count":2,"prob":9})"), true, true);
    EXPECT_EQ(one.at(0), MainManager::Resource("x", 2, 9, true));
}

TEST_F(ItemTest, RangeAndSlots) {
    // A missing upper bound reads as 0, even though that puts it below the lower bound of 2.
    EXPECT_EQ(MainManager::Range(JSONNode::Parse(R"({"from":2})")), MainManager::Range(2, 0));
    MainManager::Slots slots;
    slots.slots_start = 2;
    slots.UpdateParams(JSONNode::Parse(
        R"({"upgrades":[{"items":[{"name_id":"ruby","count":5}]},{"noitems":1},{"items":[]}]})"));
    // The document has no "slots_start", so the value set beforehand is kept.
    EXPECT_EQ(slots.slots_start, 2);
    // Two of the three upgrade entries count, so the maximum is 2 + 2 = 4.
    EXPECT_EQ(slots.maxSlots(), 4);
    EXPECT_EQ(slots.upgrades[0].items.at(0).name_id, "ruby");
    slots.UpdateParams(JSONNode::Parse(R"({"slots_start":1,"upgrades":5})"));
    // An "upgrades" value that is not a list leaves no upgrades from the earlier call, so the
    // maximum is the new start value, 1 + 0 = 1.
    EXPECT_EQ(slots.maxSlots(), 1);
    slots.UpdateParams(JSONNode::Parse("[1]"));
    // A document that is not an object changes nothing, and the maximum stays at 1.
    EXPECT_EQ(slots.maxSlots(), 1);
}

}  // namespace
