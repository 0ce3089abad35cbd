// The trade islands' model: the game settings' layout, the islands answer and
// the progress, read into the six records the island features share.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/data/JSONNode.h"
#include "src/core/ClientReset.h"
#include "src/core/MainManager.h"
#include "src/features/trade/TreasureIslandBehaviour.h"

namespace {

using Island = TreasureIslandBehaviour::Data;

// Also used on written-out text in the last test, so that two JSON values are compared rather than
// their spelling.
engine::JSONNode Json(const std::string& text) { return engine::JSONNode::Parse(text); }

// The model is reached through static functions, so its records outlive a single test. The fixture
// therefore rebuilds them before each test, and a test may change the records freely as long as it
// goes through this setup.
class TreasureIslandModel : public ::testing::Test {
protected:
    void SetUp() override {
        ClientReset::ResetAll();
        // The six records are made here, before the settings are read into them; reading settings
        // or an answer adds no records of its own.
        TreasureIslandBehaviour::InitIslandDatas();
        // Entries go to islands by position: traderPosX 2 lands on the first island and
        // GRANITE_KEY on the second. Two entries for six islands is allowed, and the other four
        // still exist.
        Island::InitSettings(Json(R"({"islandsData": [{"traderPosX": 2, "treasureKeyLocaleName": "AMBER_KEY"},
                                                      {"treasureKeyLocaleName": "GRANITE_KEY"}]})"));
    }
    // Clears the shared state again, so that tests of other features run later in the same process
    // do not start with these islands.
    void TearDown() override { ClientReset::ResetAll(); }

    // The index is 1-based: At(1) is map 251 and At(6) is map 256. The pointer is dereferenced
    // unchecked and GetDataByMapId gives null outside that range, so pass only 1 to 6.
    static Island& At(int index) { return *TreasureIslandBehaviour::GetDataByMapId(250 + index); }
    // Turns each offer into "recipe=keys" in list order, so one comparison checks the recipes,
    // their key counts, their order and that none is doubled.
    static std::vector<std::string> Offers(const Island& island) {
        std::vector<std::string> out;
        for (const auto& offer : island.treasureKeyPriceList) {
            out.push_back(offer.needMaterial.name_id + "=" + std::to_string(offer.treasureKeyCount));
        }
        return out;
    }
};

TEST_F(TreasureIslandModel, SixRecordsByKeyNamedAndNumbered) {
    ASSERT_EQ(TreasureIslandBehaviour::islandList().size(), 6u);
    const std::vector<std::string> snames = {"island_amber",   "island_granite", "island_pine",
                                             "island_sequoia", "island_quartz",  "island_opal"};
    for (int i = 1; i <= 6; ++i) {
        EXPECT_EQ(At(i).sname, snames[i - 1]);
        EXPECT_EQ(At(i).GetMapId(), 250u + i);
        // Compares addresses: the dictionary must lead to the same record as the map id, not to a
        // copy that would miss later updates.
        EXPECT_EQ(TreasureIslandBehaviour::islandDict()->at(snames[i - 1]), &At(i));
    }
    // 250 and 257 are the ids just outside the valid 251 to 256, where an off-by-one would show.
    for (const std::uint64_t outside : {0ull, 250ull, 257ull, 1000ull}) {
        EXPECT_EQ(TreasureIslandBehaviour::GetDataByMapId(outside), nullptr) << outside;
    }
    EXPECT_EQ(At(1).traderPosX, 2);
    EXPECT_EQ(At(1).islandLocaleGreetingsNextButton, "ISLAND_GREETINGS_WINDOW_NEXT_BUTTON");
    // Each island gets its two recipes' offers, once, however often the settings are read.
    Island::InitSettings(Json(R"({"islandsData": [{}, {}]})"));
    // The settings have now been read twice, so a reading that appended blindly would give four
    // offers. With no "exchange_keys" read yet, each offer gives one key.
    EXPECT_EQ(Offers(At(1)), (std::vector<std::string>{"recipe_amber_bowl=1", "recipe_amber_jug=1"}));
    // The second reading had an empty entry for this island, so the key name from SetUp must have
    // survived it.
    EXPECT_EQ(At(2).treasureKeyPriceList.at(0).treasureKeyLocaleName, "GRANITE_KEY");
    // Nothing beyond the six islands is made, from the settings or the answer.
    Island::InitSettings(Json(R"({"islandsData": [{}, {}, {}, {}, {}, {}, {"traderPosX": 9}]})"));
    Island::OnGetIslandStaticData(Json(R"({"islands": [{}, {}, {}, {}, {}, {}, {"island_id": "island_seven"}]})"));
    EXPECT_EQ(TreasureIslandBehaviour::islandList().size(), 6u);
    EXPECT_EQ(TreasureIslandBehaviour::islandServerSnameDict().count("island_seven"), 0u);
    EXPECT_TRUE(TreasureIslandBehaviour::isTreasureInited());
}

TEST_F(TreasureIslandModel, TheAnswerFillsSlotsRequirementsCollectionsAndPrices) {
    // Gives corn a source before the answer arrives. Plank gets none, so the two materials show
    // both outcomes when the shop is read.
    MainManager::materials_objects["material_corn"] = "field";
    Island::OnGetIslandStaticData(Json(R"({
        "islands": [{"island_id": "island_amber", "name": "Amber",
                     "shop": [{"sname": "material_plank", "exchange": {"sname": "material_wheat", "count": 3},
                               "cooldown": 60, "reputation": 5, "speedup_cost": 2},
                              {"sname": "material_corn", "require_reputation": 30},
                              {"exchange": {"sname": "material_egg", "count": 1}, "require_reputation": "many"}]},
                    {"island_id": "island_granite", "require": [{"sname": "material_plank", "count": 2}], "level": 4}],
        "collections": {"island_amber": {"item_1": "RELIC_1", "item_5": "RELIC_5", "decor": "decoration_fountain"}},
        "exchange_keys": {"recipe_amber_jug": 3},
        "profile": {"islands": {"island_amber": {"reputation": 7, "s1": 1800000100, "unlocked": false,
                                                 "treasure_ts": 1800000500},
                                "island_granite": {"unlocked": true, "decor_collected": true}}},
        "probs": {"speedup": 6}})"));
    // The references are kept across the second answer below, which works only because records are
    // updated in place and not replaced.
    Island& amber = At(1);
    ASSERT_EQ(amber.tradeList.size(), 3u);
    // Slot names count from 1, so the slot at index 0 is "s1". That name finds its time in the
    // progress, which is where buyEST 1800000100 comes from.
    EXPECT_EQ(amber.tradeList[0].serverIndex, "s1");
    EXPECT_EQ(amber.tradeList[0].needToExchangeMCD->name_id, "material_wheat");
    EXPECT_EQ(amber.tradeList[0].needToExchangeMCD->amount(), 3);
    EXPECT_EQ(amber.tradeList[0].exchangeMCD->name_id, "material_plank");
    EXPECT_EQ(amber.tradeList[0].buyEST, 1800000100);
    EXPECT_EQ(amber.tradeList[1].buyEST, 0) << "a slot the progress leaves out is ready";
    EXPECT_FALSE(amber.tradeList[1].needToExchangeMCD.has_value());
    EXPECT_FALSE(amber.tradeList[2].exchangeMCD.has_value());
    EXPECT_EQ(amber.reputationNeed, 30) << "a requirement that is no number counts as none";
    EXPECT_EQ(amber.reputationCollected, 7);
    EXPECT_TRUE(amber.isUnlocked) << "the first island stays open whatever the progress says";
    EXPECT_EQ(amber.treasureData.estTime, 1800000500);
    EXPECT_EQ(TreasureIslandBehaviour::materialToIslandDict()->at("material_plank"), "island_amber");
    EXPECT_EQ(MainManager::materials_objects.at("material_plank"), "outmap_island_adventures_main");
    EXPECT_EQ(MainManager::materials_objects.at("material_corn"), "field") << "a known source is kept";
    // The answer has texts for items 1 and 5 only, yet all five items are there. Texts go by the
    // number in the key, so "item_5" lands at index 4 and not second.
    ASSERT_EQ(amber.collectionData.itemList.size(), 5u);
    EXPECT_EQ(amber.collectionData.itemList[4].title, "RELIC_5");
    EXPECT_EQ(amber.collectionData.itemList[4].itemServerSname, "item_5");
    EXPECT_EQ(amber.collectionData.rewardDecorationSname, "decoration_fountain");
    // The missing recipe's offer gives no key and comes first.
    EXPECT_EQ(Offers(amber), (std::vector<std::string>{"recipe_amber_bowl=0", "recipe_amber_jug=3"}));
    EXPECT_EQ(TreasureIslandBehaviour::treasureSpeedupCost(), 6);

    Island& granite = At(2);
    EXPECT_TRUE(granite.isUnlocked);
    EXPECT_EQ(granite.unlock.lvl, 4);
    ASSERT_EQ(granite.unlock.items.size(), 1u);
    EXPECT_EQ(granite.unlock.items[0].amount(), 2);
    EXPECT_FALSE(granite.collectionData.isRewardCollected) << "the decoration's mark comes only with the collections";
    EXPECT_FALSE(At(3).isUnlocked) << "islands after the first without \"unlocked\" are locked";

    // A later answer that lowers a requirement leaves the need where it was,
    // keeps the speed-up price without "probs" and the prices without "exchange_keys".
    Island::OnGetIslandStaticData(Json(R"({"islands": [{"shop": [{"require_reputation": 5}]}]})"));
    EXPECT_EQ(amber.reputationNeed, 30);
    EXPECT_EQ(TreasureIslandBehaviour::treasureSpeedupCost(), 6);
    // A price table that leaves out one recipe sets that offer to 0, as with the bowl above, but
    // an answer with no table at all leaves every count alone.
    EXPECT_EQ(Offers(amber), (std::vector<std::string>{"recipe_amber_bowl=0", "recipe_amber_jug=3"}));
}

TEST_F(TreasureIslandModel, PiecesAreRecordedOnceAndOnlyForRealItems) {
    Island::OnGetIslandStaticData(Json(R"({"islands": [{"island_id": "island_amber"}],
                                           "collections": {"island_amber": {}}})"));
    TreasureIslandBehaviour::Collection& collection = At(1).collectionData;
    struct Case {
        const char* drop;
        int item;  // 1-based item that gains the piece; 0 = nothing changes
    };
    // The cases share one collection and run in order: the second "i_1_2" adds nothing only
    // because the first already did. A drop reads i_item_piece with items 1 to 5 and pieces 1 to
    // 4, so "i_6_1" and "i_2_5" fall just outside, and a fraction, trailing letter or missing
    // piece is refused.
    const std::vector<Case> cases = {
        {"i_1_2", 1}, {"i_1_2", 0}, {"i_0_1", 0},   {"i_6_1", 0},   {"i_2_5", 0}, {"i_2_0", 0},
        {"i_1.5_2", 0}, {"i_x_1", 0}, {"i_2_1x", 0}, {"i_3", 0},    {"", 0},     {"i_5_4", 5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.drop);
        // The sizes of all five items are noted, so a piece credited to the wrong item fails as
        // well as one that is lost.
        std::vector<std::size_t> before;
        for (const auto& item : collection.itemList) before.push_back(item.collectedIndexList.size());
        collection.CollectItem(c.drop);
        for (int n = 1; n <= 5; ++n) {
            EXPECT_EQ(collection.itemList[n - 1].collectedIndexList.size(), before[n - 1] + (n == c.item ? 1 : 0));
        }
    }
    EXPECT_EQ(collection.GetItemSnameByDropSname("i_3_2"), "collection_treasure_island_amber_3_2");
    const auto& item = collection.itemList[2];
    // Index 0 names the whole item, 1 to 4 name its pieces, and anything else has no name.
    EXPECT_EQ(item.GetItemSnameByIndex(0), "collection_treasure_island_amber_3");
    EXPECT_EQ(item.GetItemSnameByIndex(4), "collection_treasure_island_amber_3_4");
    EXPECT_EQ(item.GetItemSnameByIndex(5), std::nullopt);
    EXPECT_EQ(item.GetItemSnameByIndex(-1), std::nullopt);
    EXPECT_EQ(TreasureIslandBehaviour::Collection::GetBitmapDataSnameByItemSname("collection_treasure_island_amber_3_4"),
              "island_amber_3_4PNG");

    // The progress adds pieces, never removes them, and counts whole items.
    Island::UpdateDynamicParams(Json(R"({"island_amber": {"collections": {"i_4_1": 1, "i_4_2": 1, "i_4_3": 1,
                                         "i_4_4": 1, "i_1_2": 0, "i_2_2": "no"}, "decor_collected": 1}})"));
    EXPECT_EQ(collection.itemList[0].collectedCount, 1) << "the piece held stays";
    EXPECT_EQ(collection.itemList[1].collectedCount, 0);
    // Only item 4 has all four pieces. Items 1 and 5 hold one piece each from the drops above and
    // do not count.
    EXPECT_EQ(collection.CollectedItemCount(), 1);
    EXPECT_TRUE(collection.isRewardCollected);
    Island::UpdateDynamicParams(engine::JSONNode());
    EXPECT_EQ(collection.CollectedItemCount(), 1) << "a missing progress changes nothing";
    collection.Reset();
    EXPECT_EQ(collection.CollectedItemCount(), 0);
    EXPECT_FALSE(collection.isRewardCollected);
}

TEST_F(TreasureIslandModel, WithoutTheCollectionTextsTheFiveItemsStillTakeTheirPieces) {
    Island::OnGetIslandStaticData(Json(R"({"islands": [{"island_id": "island_amber"}]})"));
    TreasureIslandBehaviour::Collection& collection = At(1).collectionData;
    ASSERT_EQ(collection.itemList.size(), 5u) << "the items come with the settings";
    collection.CollectItem("i_5_3");
    // The list holds the piece's own 1-based number, not a position.
    EXPECT_EQ(collection.itemList[4].collectedIndexList, std::vector<int>{3});
    EXPECT_EQ(collection.GetItemSnameByDropSname("i_5_3"), "collection_treasure_island_amber_5_3");
    Island::UpdateDynamicParams(Json(R"({"island_amber": {"collections": {"i_2_1": 1}}})"));
    EXPECT_EQ(collection.itemList[1].collectedCount, 1) << "the progress finds its item";
}

TEST_F(TreasureIslandModel, GreetingTimesComeFromTheStoredSettingsAndGoBackWhole) {
    struct Case {
        const char* what;
        std::string settings;
        int amber;  // the first island's greeting time afterwards
    };
    // The settings are a JSON string inside the answer, and the list is another string inside the
    // settings, so bad text can turn up at either level. The good list must stay last, because the
    // checks after the loop use the table it leaves behind.
    const std::vector<Case> cases = {
        {"no settings", "", 0},
        {"settings that are no JSON", "{not json", 0},
        {"no list", R"({"other": 1})", 0},
        {"a list that is no JSON", R"({"show_greetings_island_list": "{oops"})", 0},
        {"a list", R"({"show_greetings_island_list": "{\"island_amber\": 1800000000, \"island_far\": 5}"})",
         1800000000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        engine::JSONNode answer = engine::JSONNode::Object();
        answer["profile"]["settings"] = c.settings;
        Island::OnGetIslandStaticData(answer);
        EXPECT_EQ(At(1).greetingsShowTime, c.amber);
    }
    // A key that names no island stays in the table and is written back.
    EXPECT_EQ(TreasureIslandBehaviour::showGreetingsTimeList().at("island_far"), 5);
    // The table is handed out by reference, so this write changes the stored one and must show up
    // in the text written back.
    TreasureIslandBehaviour::showGreetingsTimeList()["island_granite"] = 7;
    EXPECT_EQ(Json(Island::GetShowGreetingsTimeListJSON()),
              Json(R"({"island_amber": 1800000000, "island_far": 5, "island_granite": 7})"));
}

}  // namespace
