// The merge of server answers into the local copy: which branch an answer
// takes, and a partial profile that never zeroes the wallet.

#include <gtest/gtest.h>

#include <map>
#include <string>

#include "src/core/ClientReset.h"
#include "src/core/TimeManager.h"
#include "src/features/tutorial/TutorialManager.h"
#include "src/net/ProfileManager.h"
#include "src/net/local/LocalServer.h"

namespace {

struct MergeCase {
    std::string name;
    std::string answer;
    // coins, ruby, level, exp, exp_max after the merge (start 100, 10, 3, 40, 100).
    int coins, ruby, level, exp, expMax;
    std::map<std::string, int> storage;
    bool storageFull = false;
    std::size_t products = 0;
    bool tutorialWaits = false;
};

std::map<std::string, int> Storage() {
    std::map<std::string, int> counts;
    for (const auto& [id, count] : LocalServer::inventory->items) {
        counts.emplace(id, count);
    }
    return counts;
}

TEST(LocalPlayerProfileMerge, EachAnswerTakesItsBranch) {
    const MergeCase cases[] = {
        {"IgnoredAnswerChangesNothing", R"({"lsr":"ignore","profile":{"coins":5},"inventory_upd":{"a":1}})", 100, 10,
         3, 40, 100, {}},
        {"PartialProfileKeepsWhatItLacks", R"({"profile":{"coins":7,"exp":"12"}})", 7, 10, 3, 12, 100, {}},
        {"FullProfile", R"({"profile":{"coins":1,"ruby":2,"level":4,"exp":5,"exp_max":6}})", 1, 2, 4, 5, 6, {}},
        {"ProfileWhileTheTutorialWaitsForLandKeepsTheWallet", R"({"profile":{"coins":1,"level":9}})", 100, 10, 3, 40,
         100, {}, false, 0, true},
        {"RegisteredAnswerKeepsTheProfile", R"({"registered":1,"profile":{"coins":1}})", 100, 10, 3, 40, 100, {}},
        {"EmptyProfile", R"({"profile":{}})", 100, 10, 3, 40, 100, {}},
        {"RemovalTakesItsStorageChangeOnly", R"({"map_remove_id":"5","inventory_upd":{"a":2},"profile":{"coins":1}})",
         100, 10, 3, 40, 100, {{"a", 2}}},
        {"OrderDeskAnswerGoesToTheDeskOnly", R"({"pool":{},"list":[],"inventory_upd":{"a":2},"profile":{"coins":1}})",
         100, 10, 3, 40, 100, {}},
        {"StorageChangeStopsTheMerge", R"({"inventory_upd":{"a":3},"profile":{"coins":1}})", 100, 10, 3, 40, 100,
         {{"a", 3}}},
        {"StorageReadReplacesTheStorage", R"({"lsr":"get_sklad","items":{"a":4,"b":1},"profile":{"coins":1}})", 100,
         10, 3, 40, 100, {{"a", 4}, {"b", 1}}, true},
        {"StorageReadWithoutItemsGoesOn", R"({"lsr":"get_sklad","profile":{"coins":1}})", 1, 10, 3, 40, 100, {}},
        {"CatalogueFillsTheProductsAndTheProfileFollows",
         R"({"ShopProducts":[{"sname":"x"},{"sname":"y"}],"recipes":[{"sname":"r"}],"profile":{"ruby":3}})", 100, 3, 3,
         40, 100, {}, false, 2},
    };
    for (const MergeCase& c : cases) {
        ClientReset::ResetAll();
        ProfileManager::SetCoins(100);
        ProfileManager::SetRubies(10);
        ProfileManager::SetLevel(3);
        ProfileManager::SetXp(40);
        ProfileManager::cap = 100;
        TutorialManager::SetWaitEndSilentMainTutorial(c.tutorialWaits);
        LocalServer::init();
        LocalServer::player->dataUpdate(engine::JSONNode::Parse(c.answer));
        const LocalPlayerProfile& p = *LocalServer::player;
        EXPECT_EQ(p.coins, c.coins) << c.name;
        EXPECT_EQ(p.ruby, c.ruby) << c.name;
        EXPECT_EQ(p.level, c.level) << c.name;
        EXPECT_EQ(p.exp, c.exp) << c.name;
        EXPECT_EQ(p.exp_max, c.expMax) << c.name;
        EXPECT_EQ(Storage(), c.storage) << c.name;
        EXPECT_EQ(LocalServer::inventory->inited, c.storageFull) << c.name;
        EXPECT_EQ(LocalServer::shop->items.size(), c.products) << c.name;
    }
    ClientReset::ResetAll();
}

TEST(LocalPlayerProfileMerge, CatalogueWithoutRecipesEmptiesThem) {
    ClientReset::ResetAll();
    LocalServer::init();
    LocalServer::player->dataUpdate(engine::JSONNode::Parse(R"({"ShopProducts":[],"recipes":[{"sname":"r"}]})"));
    EXPECT_EQ(LocalServer::recipes->recipes.size(), 1u);
    LocalServer::player->dataUpdate(engine::JSONNode::Parse(R"({"ShopProducts":[{"sname":"x"}]})"));
    EXPECT_TRUE(LocalServer::recipes->recipes.empty());
    EXPECT_EQ(LocalServer::shop->items.size(), 1u);
    ClientReset::ResetAll();
}

}  // namespace
