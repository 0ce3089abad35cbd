// The tree's records read from the catalogue and from the player's map.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "engine/data/JSONNode.h"
#include "src/core/ClientReset.h"
#include "src/farm/production/TreeBehaviour.h"

namespace {

engine::JSONNode Parse(const std::string& text) { return engine::JSONNode::Parse(text); }

// ResetAll runs on both sides of a test, so a record read here meets no client state from an
// earlier test and leaves none behind for the next.
class TreeRecords : public ::testing::Test {
protected:
    void SetUp() override { ClientReset::ResetAll(); }
    void TearDown() override { ClientReset::ResetAll(); }
};

TEST_F(TreeRecords, TheMapsHelpValueTellsARequestFromAFriendsChop) {
    // The help text is spliced into the record as raw JSON, so the quotes in a case are part of
    // the value: "1" in quotes and a bare 1 are two different inputs that must read alike.
    struct Case {
        const char* help;
        bool asked;
        std::optional<std::string> helper;
    };
    // A 1 sets the request flag and names no helper. 100002 is read as the uid of the friend who
    // chopped, with the flag left false. An empty string, 0 and null give neither.
    for (const Case& c : {Case{R"("1")", true, std::nullopt}, Case{"1", true, std::nullopt},
                          Case{R"("100002")", false, "100002"}, Case{R"("")", false, std::nullopt},
                          Case{"0", false, std::nullopt}, Case{"null", false, std::nullopt}}) {
        SCOPED_TRACE(c.help);
        const TreeBehaviour::Data record(
            Parse(std::string(R"({"sname": "tree_apple", "x": 3, "y": 4, "sub": 2, "ts": 1700000000.5, "plvl": 6, "help": )") +
                  c.help + "}"),
            10001);
        // Both fields are checked in each case because they come from one value: a uid must not
        // also count as a request, nor a 1 as a helper called "1".
        EXPECT_EQ(record.help, c.asked);
        EXPECT_EQ(record.helperUid, c.helper);
        // The harvest count comes from the key "sub", so the 2 in the record has to arrive here.
        EXPECT_EQ(record.harvests, 2);
        EXPECT_DOUBLE_EQ(record.ts, 1700000000.5);
        EXPECT_EQ(record.plvl, 6);
    }
    // Missing keys keep their defaults.
    const TreeBehaviour::Data bare(Parse(R"({"sname": "tree_apple"})"), 10002);
    EXPECT_EQ(bare.harvests, 0);
    EXPECT_EQ(bare.ts, 0);
    EXPECT_FALSE(bare.help);
}

TEST_F(TreeRecords, AKindWithoutAFruitNameBearsNothingAndItsWoodIsAlwaysListed) {
    struct Case {
        const char* what;
        const char* row;
        std::size_t fruits;
        int interval;
    };
    // Fruit needs both a fruit_sname and an entry in the drop list. With either one missing the
    // list stays empty, while a missing interval still leaves one fruit, its interval 0.
    for (const Case& c : {
             Case{"fruit and its interval", R"({"sname": "tree_apple", "fruit_sname": "material_apple", "drop_resource": [{"count": 2, "interval": 2}]})", 1, 2},
             Case{"no interval", R"({"sname": "tree_apple", "fruit_sname": "material_apple", "drop_resource": [{"count": 2}]})", 1, 0},
             Case{"no fruit name", R"({"sname": "tree_apple", "drop_resource": [{"count": 2, "interval": 2}]})", 0, 0},
             Case{"an empty drop list", R"({"sname": "tree_apple", "fruit_sname": "material_apple", "drop_resource": []})", 0, 0},
         }) {
        SCOPED_TRACE(c.what);
        const TreeBehaviour::Info info(Parse(c.row));
        // The size is asserted, not merely expected, because the lines below index the first
        // entry.
        ASSERT_EQ(info.drop_resources.size(), c.fruits);
        if (c.fruits > 0) {
            EXPECT_EQ(info.drop_resources[0].name_id, "material_apple");
            EXPECT_EQ(info.drop_resources[0].count, 2);
            EXPECT_EQ(info.drop_resources[0].interval, c.interval);
            EXPECT_FALSE(info.drop_resources[0].isChance);
        }
        // None of the rows mentions wood, yet one entry for it is present with count 0 and
        // interval 1.
        ASSERT_EQ(info.chop_resources.size(), 1u);
        EXPECT_EQ(info.chop_resources[0].name_id, "material_wood");
        EXPECT_EQ(info.chop_resources[0].count, 0);
        EXPECT_EQ(info.chop_resources[0].interval, 1);
    }
}

}  // namespace
