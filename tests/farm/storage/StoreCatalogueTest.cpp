/*
 * Checks how the store turns a JSON catalogue into sorted lists, level requirements, buying and
 * selling prices, and the contents of the shop's rare-animal tab. Catalogue tests pass rows to
 * StoreManager::info, which fills static records and order lists, and then query that state
 * through calls such as GetLevel and GetCostPrice; another info call replaces the catalogue. Some
 * answers also depend on state outside the catalogue: the local server's map, the outer map's
 * unlocks and the current collation. The fixture therefore resets the client around each test. The
 * comparison tests hand levels and prices straight to StoreManager::Compare and need no catalogue.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/data/JSONNode.h"
#include "engine/text/Collator.h"
#include "src/core/ClientReset.h"
#include "src/coop/team/CoopUnlockedAddRequestUIBehaviour.h"
#include "src/core/MainManager.h"
#include "src/farm/map/UnlockUIBehaviourInfo.h"
#include "src/outmap/mine/OutmapMineBehaviour.h"
#include "src/farm/storage/ShopUIBehaviour.h"
#include "src/farm/storage/StoreManager.h"
#include "src/net/api/WWWManager.h"
#include "src/net/local/LocalPlayerMap.h"
#include "src/net/local/LocalServer.h"

namespace {

using Items = std::vector<MainManager::Item>;

// Tests that read or write the static client state derive from this fixture. Resetting on both
// sides means a test neither inherits records from an earlier one nor leaves its own catalogue,
// map copies or unlocks to the next.
class StoreCatalogue : public ::testing::Test {
protected:
    void SetUp() override { ClientReset::ResetAll(); }
    void TearDown() override { ClientReset::ResetAll(); }
};

// A price is a list of items, so this builds the one-currency case. An entry without any price is
// written as {} in the tables below, which Compare ranks differently from a price with a small
// count.
Items Price(const char* name, int count) { return {MainManager::Item(name, count)}; }

TEST(StoreCompare, OrdersByLevelPresenceCurrencyAndCount) {
    struct Case {
        int lvlA;
        Items a;
        int lvlB;
        Items b;
        // Checked with EXPECT_EQ, so Compare has to return exactly -1, 0 or 1, not just a value
        // with the right sign.
        int expected;
    };
    // The level decides first: 50 coins at level 1 come before 1 coin at level 2. Within a level,
    // an entry without a price ranks after a priced one, and ruby ranks after other currencies
    // whatever the counts, so 1 ruby follows 100 coins. Counts matter only inside one currency,
    // which is why 9 coins still precede 1 pet_token.
    const Case cases[] = {
        {1, Price("coins", 50), 2, Price("coins", 1), -1},
        {1, Price("coins", 50), 1, Price("coins", 10), 1},
        {1, Price("coins", 10), 1, Price("coins", 10), 0},
        {1, {}, 1, {}, 0},
        {1, {}, 1, Price("coins", 10), 1},
        {1, Price("ruby", 1), 1, Price("coins", 100), 1},
        {1, Price("pet_token", 1), 1, Price("ruby", 1), -1},
        // Two other currencies: by name, never equal.
        {1, Price("coins", 9), 1, Price("pet_token", 1), -1},
        {1, Price("pet_token", 1), 1, Price("coins", 9), 1},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(StoreManager::Compare(c.lvlA, c.a, c.lvlB, c.b), c.expected)
            << c.lvlA << " vs " << c.lvlB << " with " << c.a.size() << "/" << c.b.size() << " items";
    }
}

TEST(StoreCompare, IsAStrictWeakOrderingWhereEqualCurrenciesWereNotTransitive) {
    // Once a token price counted as equal to every coin price, 30 coins and
    // 10 coins both "equalled" 5 tokens while differing from each other.
    const std::vector<std::pair<int, Items>> entries = {
        {1, Price("coins", 30)}, {1, Price("pet_token", 5)}, {1, Price("coins", 10)}, {1, Price("ruby", 2)},
        {1, {}},                 {0, Price("coins", 99)},    {1, Price("flag_blue", 3)}, {1, Price("coins", 20)},
    };
    // Turns the three-way result into the boolean that std::sort expects. Only a negative result
    // counts as less; zero has to mean that the two entries are equivalent.
    const auto less = [](const auto& a, const auto& b) {
        return StoreManager::Compare(a.first, a.second, b.first, b.second) < 0;
    };
    // Tries every pair and triple of the eight entries, 512 triples in all, including those that
    // repeat an entry. The checks cover the conditions std::sort relies on: nothing is less than
    // itself, no pair is less in both directions, and order carries over from a to b to c.
    for (const auto& a : entries) {
        EXPECT_FALSE(less(a, a));
        for (const auto& b : entries) {
            if (less(a, b)) {
                EXPECT_FALSE(less(b, a));
            }
            for (const auto& c : entries) {
                if (less(a, b) && less(b, c)) {
                    EXPECT_TRUE(less(a, c));
                }
                // Incomparability is transitive too.
                const bool ab = !less(a, b) && !less(b, a);
                // Two entries are equivalent when neither is less than the other. If a matches b
                // and b matches c, then a must match c, or the sort could not place the three
                // consistently.
                const bool bc = !less(b, c) && !less(c, b);
                if (ab && bc) {
                    EXPECT_TRUE(!less(a, c) && !less(c, a));
                }
            }
        }
    }
    std::vector<std::pair<int, Items>> sorted = entries;
    std::sort(sorted.begin(), sorted.end(), less);
    std::vector<std::string> order;
    for (const auto& [lvl, price] : sorted) {
        // An empty price has no front element to read, so it gets its own label. The others join
        // currency and count, for example "coins" and 30 into "coins30".
        order.push_back(price.empty() ? "none" : price.front().name_id + std::to_string(price.front().amount()));
    }
    // Level 0 leads despite its 99 coins. The level 1 entries follow by currency name, with the
    // coin prices rising 10, 20, 30, then ruby, and the entry without a price closes the list.
    EXPECT_EQ(order, (std::vector<std::string>{"coins99", "coins10", "coins20", "coins30", "flag_blue3", "pet_token5",
                                               "ruby2", "none"}));
}

// The rows mix the forms info has to cope with: shown through visible or through hide set to "no",
// hidden explicitly, hidden because neither key is present, an unknown type, and a row without an
// sname. The last two add nothing to the lists checked below.
TEST_F(StoreCatalogue, TheCatalogueSortsEachKindSkipsTheMineAndKeepsTheHiddenEntries) {
    StoreManager::info(engine::JSONNode::Parse(R"([
        {"sname":"agro_wheat","type":"plants","level":1,"cost":{"name":"coins","count":2},"time_period":60,"visible":1},
        {"sname":"agro_slow","type":"plants","level":1,"cost":{"name":"coins","count":2},"time_period":30,"hide":"no"},
        {"sname":"agro_gem","type":"plants","level":1,"cost":{"name":"ruby","count":1},"time_period":5,"hide":"no"},
        {"sname":"agro_free","type":"plants","level":1,"time_period":1,"visible":1},
        {"sname":"agro_secret","type":"plants","level":2,"cost":{"name":"coins","count":1},"hide":"yes"},
        {"sname":"agro_quiet","type":"plants","level":2,"cost":{"name":"coins","count":1}},
        {"sname":"building_mine","type":"buildings","level":1,"cost":{"name":"coins","count":1,"level":1}},
        {"sname":"building_bakery","type":"buildings","visible":1,"cost":{"name":"coins","count":100,"level":2},
         "cost2":{"name":"coins","count":250,"level":4},"cost3":{"name":"coins","count":600,"level":6}},
        {"sname":"something","type":"unknown","level":1},
        {"type":"plants","level":1}
    ])"));
    // agro_slow and agro_wheat share level 1 and a price of 2 coins, and the shorter time_period,
    // 30 against 60, goes first. agro_free has the shortest time of all but no price, so it ends
    // level 1. agro_secret and agro_quiet tie completely and keep their catalogue order, not name
    // order.
    EXPECT_EQ(StoreManager::order.plants,
              (std::vector<std::string>{"agro_slow", "agro_wheat", "agro_gem", "agro_free", "agro_secret", "agro_quiet"}));
    EXPECT_EQ(StoreManager::hidden, (std::vector<std::string>{"agro_secret", "agro_quiet"}));
    EXPECT_EQ(StoreManager::productions_info.count("production_mine"), 0u);
    EXPECT_EQ(StoreManager::productions_info.count("building_mine"), 0u);
    // No row is a rare animal, so the minimum stays at the largest 32-bit int, which no real level
    // undercuts.
    EXPECT_EQ(StoreManager::minRareAnimalsLevel, 2147483647);
    // Hidden entries keep their levels and prices; the unlock lists leave them out.
    EXPECT_EQ(StoreManager::GetLevel("agro_secret"), 2);
    ASSERT_TRUE(StoreManager::GetCostPrice("agro_secret", false, 0));
    // The building opens with its first price step.
    EXPECT_EQ(StoreManager::GetUnlocked(2), std::vector<std::string>{"production_bakery"});
    // The result follows the sorted plant order, not the order of the rows. The mine is also a
    // level 1 row, yet it is absent because info skipped it.
    EXPECT_EQ(StoreManager::GetUnlocked(1), (std::vector<std::string>{"agro_slow", "agro_wheat", "agro_gem",
                                                                      "agro_free"}));
    // Hide edits the list it is given, using the hidden names the last info call collected. Both
    // hidden plants drop out and the visible one stays.
    std::vector<std::string> shown{"agro_wheat", "agro_secret", "agro_quiet"};
    StoreManager::Hide(shown, true);
    EXPECT_EQ(shown, std::vector<std::string>{"agro_wheat"});
}

TEST_F(StoreCatalogue, LevelsPriceStepsAndSalePrices) {
    StoreManager::info(engine::JSONNode::Parse(R"([
        {"sname":"building_bakery","type":"buildings","visible":1,"cost":{"name":"coins","count":100,"level":2},
         "cost2":{"name":"coins","count":250,"level":4},"cost3":{"name":"coins","count":600,"level":6}},
        {"sname":"tree_apple","type":"trees","level":5,"cost":{"name":"coins","count":7},"visible":1},
        {"sname":"decoration_gem","type":"decorations","level":3,"cost":[{"name":"ruby","count":1}],"visible":1},
        {"sname":"animal_cow","type":"animals","level":6,"cost":{"name":"coins","count":11},"visible":1}
    ])"));
    // A fruit takes the level of the tree with the same ending: fruit_apple gets 5 from
    // tree_apple, while fruit_pear has no tree here and falls back to 1. An unknown id also gives
    // 1. The bakery row has no level of its own, so its 2 comes from the first cost step.
    const std::pair<const char*, int> levels[] = {
        {"production_bakery", 2}, {"tree_apple", 5}, {"fruit_apple", 5}, {"fruit_pear", 1},
        {"decoration_gem", 3},    {"animal_cow", 6}, {"nothing_known", 1},
    };
    for (const auto& [id, level] : levels) {
        EXPECT_EQ(StoreManager::GetLevel(id), level) << id;
    }
    // No building stands on the map: the first step's price.
    const auto bakery = StoreManager::GetCostPrice("production_bakery", false, 0);
    ASSERT_TRUE(bakery);
    EXPECT_EQ(bakery->front().amount(), 100);
    // Selling returns a fifth of the price, rounded up: 7 coins give 2, 11 give 3, 100 give 20,
    // and a single ruby still gives 1. The gem's cost is written as an array and the others as
    // objects, and both forms must be read. The id animal_cow_adult resolves to the animal_cow
    // record.
    const std::pair<const char*, Items> sales[] = {
        {"tree_apple", Price("coins", 2)},         {"decoration_gem", Price("ruby", 1)},
        {"production_bakery", Price("coins", 20)}, {"animal_cow_adult", Price("coins", 3)},
    };
    for (const auto& [id, price] : sales) {
        const auto sale = StoreManager::GetSellPrice(id, 0);
        ASSERT_TRUE(sale) << id;
        EXPECT_EQ(*sale, price) << id;
    }
    // An id without a record has no sale price at all, which differs from a price of zero.
    EXPECT_FALSE(StoreManager::GetSellPrice("decoration_unknown", 0));
}

TEST_F(StoreCatalogue, LevelsOfFishAndOuterMapFeaturesFollowTheirUnlocks) {
    CoopUnlockedAddRequestUIBehaviour::AddRequestElementItem::fishList["material_fish_perch"] = 1;
    const std::pair<const char*, int> before[] = {{"material_fish_perch", 1}, {"group_fish", 1}, {"outmap_mine", 1},
                                                  {"outmap_orders_board", 1}, {"material_unknown", 1}};
    for (const auto& [id, level] : before) {
        EXPECT_EQ(StoreManager::GetLevel(id), level) << id << " without unlock information";
    }
    // Filled once per process: put back as found, a cold start keeps it.
    auto& mined = CoopUnlockedAddRequestUIBehaviour::AddRequestElementItem::mineResourceList;
    // A copy, not a reference: mined refers to the static list itself, so the assignment below
    // would otherwise overwrite the value to restore.
    const auto keptMined = mined;
    mined = std::vector<std::string>{"material_gold_ore"};
    // The second argument is the required level. This one entry raises both the single fish and
    // group_fish from 1 to 7 in the table further down.
    MainManager::outmap_unlocks_info.emplace("outmap_fishing", UnlockUIBehaviour::Info({}, 7, 0));
    // Neither the mine nor the ship orders take the outer map's general list:
    // each keeps its own requirement.
    MainManager::outmap_unlocks_info.emplace("outmap_mine", UnlockUIBehaviour::Info({}, 4, 0));
    MainManager::outmap_unlocks_info.emplace("outmap_ship_orders", UnlockUIBehaviour::Info({}, 6, 0));
    // Has to run before the mine's own info is set below. At this point only the general list
    // names the mine, with level 4, and the ore must still report 1.
    EXPECT_EQ(StoreManager::GetLevel("material_gold_ore"), 1) << "the mine without unlock information";
    EXPECT_EQ(StoreManager::GetLevel("outmap_ship_orders"), 1) << "the ship orders without unlock information";
    OutmapMineBehaviour::info.unlock = UnlockUIBehaviour::Info({}, 9, 0);
    // The mine and its ore both report 9 from OutmapMineBehaviour::info, not 4 from the general
    // list. The orders board and the unknown material have no requirement and stay at 1.
    const std::pair<const char*, int> after[] = {{"material_fish_perch", 7}, {"group_fish", 7}, {"outmap_mine", 9},
                                                 {"material_gold_ore", 9}, {"outmap_orders_board", 1},
                                                 {"material_unknown", 1}};
    for (const auto& [id, level] : after) {
        EXPECT_EQ(StoreManager::GetLevel(id), level) << id;
    }
    // The checks above are EXPECTs, which record a failure and carry on, so a failed one does not
    // skip this restore.
    mined = keptMined;
}

TEST_F(StoreCatalogue, ADuplicateKeepsItsFirstRecordAndANewCatalogueReplacesTheOld) {
    // One row per kind of record. sname is what the catalogue says and name_id is the key the
    // store files it under; they differ for buildings, where building_bakery becomes
    // production_bakery.
    struct Kind {
        const char* row;  // the type and any key that picks the kind
        const char* sname;
        const char* name_id;
        std::function<std::optional<int>()> level;  // the record's level, none without a record
    };
    // Returns a closure that looks the id up again on each call. It refers to the static map
    // instead of copying it, so the same closure sees the first catalogue and then the one that
    // replaces it.
    const auto in = [](const auto& records, const char* id) {
        return [&records, id]() -> std::optional<int> {
            const auto it = records.find(id);
            return it == records.end() ? std::nullopt : std::optional(it->second.GetLvl());
        };
    };
    // Same lookup for building records, whose level sits in their price steps. An empty step list
    // counts as no record, which also avoids reading the front of an empty vector.
    const auto steps = [](const auto& records, const char* id) {
        return [&records, id]() -> std::optional<int> {
            const auto it = records.find(id);
            return it == records.end() || it->second.costs.empty() ? std::nullopt
                                                                    : std::optional(it->second.costs.front().lvl);
        };
    };
    const Kind kinds[] = {
        {R"("type":"plants")", "agro_wheat", "agro_wheat", in(StoreManager::plants_info, "agro_wheat")},
        {R"("type":"trees")", "tree_apple", "tree_apple", in(StoreManager::trees_info, "tree_apple")},
        {R"("type":"animals")", "animal_cow", "animal_cow", in(StoreManager::animals_info, "animal_cow")},
        {R"("type":"rareanimals")", "rareanimal_dog", "rareanimal_dog",
         in(StoreManager::rareAnimals_info, "rareanimal_dog")},
        {R"("type":"rarebuildings")", "animalhouse_dog", "animalhouse_dog",
         in(StoreManager::animalHouses_info, "animalhouse_dog")},
        {R"("type":"buildings")", "building_bakery", "production_bakery",
         steps(StoreManager::productions_info, "production_bakery")},
        {R"("type":"buildings","sub_category":"AutoBuilding")", "building_well", "autobuilding_well",
         steps(StoreManager::autoBuildings_info, "autobuilding_well")},
        {R"("type":"decorations")", "decoration_bench", "decoration_bench",
         in(StoreManager::decorations_info, "decoration_bench")},
        {R"("type":"chestgift")", "chestgift_box", "chestgift_box", in(StoreManager::chestgifts_info, "chestgift_box")},
    };
    std::vector<std::string> errors;
    // Keeps errors only, so messages of other levels cannot upset the count of exactly one. The
    // text arrives as a view and is copied into a string, because it is read after the logging
    // call has returned.
    engine::Log::SetSink([&errors](engine::LogLevel level, std::string_view text) {
        if (level == engine::LogLevel::Error) {
            errors.emplace_back(text);
        }
    });
    for (const Kind& kind : kinds) {
        // Writes the level twice, beside the type and inside the cost, because plants and similar
        // kinds read the first and buildings the second. One row shape then serves every kind.
        const auto row = [&kind](int level) {
            return std::string("{") + kind.row + R"(,"sname":")" + kind.sname + R"(","level":)" +
                   std::to_string(level) + R"(,"cost":{"name":"coins","count":10,"level":)" + std::to_string(level) +
                   R"(},"visible":1})";
        };
        errors.clear();
        // Both rows share a name and differ only in level, 2 and then 5. Reading back 2 proves
        // that the later row neither replaced nor merged into the first, and the single error must
        // contain the name_id.
        StoreManager::info(engine::JSONNode::Parse("[" + row(2) + "," + row(5) + "]"));
        EXPECT_EQ(kind.level(), std::optional(2)) << kind.name_id << ": the first record stays";
        ASSERT_EQ(errors.size(), 1u) << kind.name_id;
        EXPECT_NE(errors.front().find(kind.name_id), std::string::npos) << errors.front();
        // The next catalogue no longer lists it: it is gone, not kept from before.
        StoreManager::info(engine::JSONNode::Parse(R"([{"type":"plants","sname":"agro_other","visible":1}])"));
        EXPECT_EQ(kind.level(), std::nullopt) << kind.name_id;
    }
    engine::Log::ResetStaticParams();
}

TEST_F(StoreCatalogue, ABuildingCostsTheStepOfTheCopiesTheMapCopyHolds) {
    StoreManager::info(engine::JSONNode::Parse(R"([
        {"sname":"building_bakery","type":"buildings","visible":1,"cost":{"name":"coins","count":100,"level":2},
         "cost2":{"name":"coins","count":250,"level":4},"cost3":{"name":"coins","count":600,"level":6}}
    ])"));
    LocalServer::init();
    // Rebuilds the map for each call, so copies from an earlier call do not add up and ids such as
    // "m0" can be reused. A missing or empty price becomes -1, which matches no expected amount
    // and fails as an ordinary comparison.
    const auto priceWith = [](int copies, std::uint64_t mapId) {
        LocalServer::map->main.clear();
        for (int i = 0; i < copies; ++i) {
            LocalServer::map->addItem("m" + std::to_string(i), "building_bakery");
        }
        const auto price = StoreManager::GetCostPrice("production_bakery", false, mapId);
        return price && !price->empty() ? price->front().amount() : -1;
    };
    // The number of copies already standing picks the step: none costs 100, one costs 250, two
    // cost 600. With five copies there is no further step, so the last one keeps applying.
    const std::pair<int, int> steps[] = {{0, 100}, {1, 250}, {2, 600}, {5, 600}};
    for (const auto& [copies, coins] : steps) {
        EXPECT_EQ(priceWith(copies, 0), coins) << copies << " copies";
    }
    // Priced for a copy the server already knows: its first step, and a fifth of it back.
    WWWManager::Singleton().map_id_server_id[7] = "m1";
    // Map id 7 leads to "m1", one of the two copies placed by this call. Going by the count alone,
    // two copies would cost 600.
    EXPECT_EQ(priceWith(2, 7), 100);
    // The map still holds the two copies from the call above, and the sale is based on the first
    // step: a fifth of 100 is 20.
    const auto sale = StoreManager::GetSellPrice("production_bakery", 7);
    ASSERT_TRUE(sale);
    EXPECT_EQ(*sale, Price("coins", 20));
    // A map object the server does not know yet is priced by the copies.
    EXPECT_EQ(priceWith(2, 8), 600);
}

TEST_F(StoreCatalogue, SortingAWholeCatalogueOfMixedCurrenciesStaysInsideItsRange) {
    // A comparator that is no strict weak ordering lets the sort run past the
    // list's ends; under the address checker that is caught here.
    std::string rows = "[";
    const char* currencies[] = {"coins", "pet_token", "ruby", "flag_blue"};
    // Level, currency and count repeat every 3, 4 and 5 rows, so the 400 rows run through all 60
    // combinations at least six times. The sort therefore meets mixed currencies as well as many
    // exact ties. Row 6, for example, has level 0 and 2 ruby.
    for (int i = 0; i < 400; ++i) {
        rows += std::string(i == 0 ? "" : ",") + R"({"sname":"decoration_d)" + std::to_string(i) +
                R"(","type":"decorations","visible":1,"level":)" + std::to_string(i % 3) + R"(,"cost":{"name":")" +
                currencies[i % 4] + R"(","count":)" + std::to_string((i * 7) % 5) + "}}";
    }
    rows += "]";
    StoreManager::info(engine::JSONNode::Parse(rows));
    const std::vector<std::string>& order = StoreManager::order.decorations;
    // Stops here if a row was lost or doubled, since the loop below would then check a different
    // list.
    ASSERT_EQ(order.size(), 400u);
    // Comparing neighbours is enough because the order is transitive. Zero is allowed, as the
    // repeated rows tie.
    for (std::size_t i = 1; i < order.size(); ++i) {
        const auto& a = StoreManager::decorations_info.at(order[i - 1]);
        const auto& b = StoreManager::decorations_info.at(order[i]);
        EXPECT_LE(StoreManager::Compare(a.GetLvl(), a.GetPrice(), b.GetLvl(), b.GetPrice()), 0) << i;
    }
}

// The shop's rare-animal tab is sorted once per installed catalogue and
// collation: a new catalogue or another locale must re-sort it, and the
// order is the tab's own comparison whichever way it was reached.
TEST_F(StoreCatalogue, TheRareAnimalTabFollowsEachInstalledCatalogueAndLocale) {
    struct Row {
        const char* sname;
        const char* type;
        int level;
        bool visible = true;
    };
    const auto install = [](std::initializer_list<Row> list) {
        std::string rows;
        // Every row costs the same 3 pet_token, so price cannot influence the order and only
        // level, kind and name are left. The cost here maps the currency directly to its count,
        // unlike the name and count pairs used in the other tests.
        for (const Row& r : list) {
            rows += std::string(rows.empty() ? "" : ",") + R"({"sname":")" + r.sname + R"(","type":")" + r.type +
                    R"(","level":)" + std::to_string(r.level) + R"(,"visible":)" + (r.visible ? "1" : "0") +
                    R"(,"cost":{"pet_token":3}})";
        }
        StoreManager::info(engine::JSONNode::Parse("[" + rows + "]"));
    };
    const auto tab = [] { return ShopUIBehaviour::TabNameIds(ShopUIBehaviour::SelectedTab::AnimalsHouses); };
    // What the tab's comparison gives over every rare animal and house, hidden ones out.
    const auto compared = [] {
        // Rebuilds the expected tab from the order lists with a fresh sort on each call, so it
        // does not depend on any order the tab may have kept. Hidden entries are removed after
        // sorting, which leaves the rest in sequence.
        std::vector<std::string> list = StoreManager::order.rareAnimals;
        list.insert(list.end(), StoreManager::order.animalHouses.begin(), StoreManager::order.animalHouses.end());
        std::stable_sort(list.begin(), list.end(), [](const std::string& a, const std::string& b) {
            return ShopUIBehaviour::CompareRareAnimalsAndBuildings(a, b) < 0;
        });
        StoreManager::Hide(list, true);
        return list;
    };
    using Ids = std::vector<std::string>;

    install({{"animalhouse_dog", "rarebuildings", 3},
             {"rareanimal_dog", "rareanimals", 3},
             {"rareanimal_yak", "rareanimals", 3},
             {"rareanimal_jay", "rareanimals", 3},
             {"rareanimal_cat", "rareanimals", 5},
             {"animalhouse_cat", "rarebuildings", 1},
             {"rareanimal_owl", "rareanimals", 1, false}});
    // Level comes first, then rare animals before houses, then the name. At level 3 that gives
    // dog, jay, yak and only then animalhouse_dog, although the house was listed first and yak
    // before jay. The invisible owl is missing.
    EXPECT_EQ(tab(), (Ids{"animalhouse_cat", "rareanimal_dog", "rareanimal_jay", "rareanimal_yak", "animalhouse_dog",
                          "rareanimal_cat"}));
    EXPECT_EQ(tab(), compared()) << "opened again";

    // The next catalogue moves the cat down and the dog's house up: sorted afresh.
    install({{"animalhouse_dog", "rarebuildings", 1},
             {"rareanimal_dog", "rareanimals", 3},
             {"rareanimal_yak", "rareanimals", 3},
             {"rareanimal_jay", "rareanimals", 3},
             {"rareanimal_cat", "rareanimals", 1},
             {"animalhouse_cat", "rarebuildings", 1},
             {"rareanimal_owl", "rareanimals", 1, false}});
    // The same names are installed with new levels, so an order kept from the first catalogue
    // would fail here. Level 1 now holds the cat followed by both houses.
    EXPECT_EQ(tab(), (Ids{"rareanimal_cat", "animalhouse_cat", "animalhouse_dog", "rareanimal_dog", "rareanimal_jay",
                          "rareanimal_yak"}));
    EXPECT_EQ(tab(), compared());

    // Lithuanian collation puts y right after i, before j.
    engine::Collator::SetCurrentLocale("lt");
    // Collation data for the locale may be unavailable. The Lithuanian checks then do not run,
    // while the return to the root collation below is still checked.
    if (engine::Collator::Current().valid()) {
        // No catalogue was installed since the last check, so the swap of yak and jay can only
        // come from the changed locale.
        EXPECT_EQ(tab(), (Ids{"rareanimal_cat", "animalhouse_cat", "animalhouse_dog", "rareanimal_dog",
                              "rareanimal_yak", "rareanimal_jay"}));
        EXPECT_EQ(tab(), compared());
    }
    // Again only the collation changes, so the tab has to drop the Lithuanian order without a new
    // catalogue to prompt it.
    engine::Collator::ResetStaticParams();
    EXPECT_EQ(tab(), compared()) << "back to the root collation";
}

}  // namespace
