// Agreement of the client with the stand-in server: one scripted farm
// sequence through the local answer road, with the ordered sends on and off.
// After every step the local copy's prediction (storage counts, every map
// item field, coins, rubies, level, experience, order slots and pool) is
// compared field by field with the server's state, the local answer's
// "status" and "Drop" with the real answer's, and, once the real answers are
// in, the copy, the storages and the wallet with the server's state. A row
// lists the fields it knows to differ and why.

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "src/farm/storage/StoragesManager.h"
#include "src/features/orders/OrderBoardBehaviour.h"
#include "src/net/ProfileManager.h"
#include "src/net/WWWRequestManager.h"
#include "src/net/local/LocalPlayerMap.h"
#include "src/net/local/LocalServer.h"
#include "tests/net/local/FarmAgreementFixture.h"

namespace {

using farmagreement::Difference;
using farmagreement::FarmAgreement;
using farmagreement::Step;

class FarmAgreementRun : public FarmAgreementFixture, public ::testing::WithParamInterface<bool> {
protected:
    void SetUp() override {
        FarmAgreementFixture::SetUp();
        WWWRequestManager::isFixResortResponses = GetParam();
    }
    void ExpectAgreement(const std::vector<Step>& steps) {
        const std::vector<Difference> differences = agreement->Run(steps);
        for (const Difference& difference : differences) {
            ADD_FAILURE() << difference;
        }
    }
    // Without the ordered sends the answers of a burst may arrive out of
    // order, and the copy takes the experience of whichever comes last: it
    // may lag behind the server until the next answer. The experience shown
    // keeps the newest answer's (their times order them).
    std::vector<std::string> ArrivalOrdered() const {
        return GetParam() ? std::vector<std::string>{} : std::vector<std::string>{"exp"};
    }
    static std::vector<std::string> Plus(std::vector<std::string> a, const std::vector<std::string>& b) {
        a.insert(a.end(), b.begin(), b.end());
        return a;
    }
    void ExpectExperienceOf(long long exp) {
        EXPECT_EQ(server.PlayerHoldings(kUid).exp, exp);
        EXPECT_EQ(ProfileManager::xp(), exp);
        if (GetParam()) {
            EXPECT_EQ(LocalServer::player->exp, exp);
        }
    }
    static std::vector<std::string> WithUid(std::vector<std::string> values) {
        values.insert(values.begin(), {"uid", kUid});
        return values;
    }
};

// The world's workshop is the first; the one bought here the second.
constexpr const char* kBought = "building_workshop_2";
// The bench bought from the server, under the key the server gave it.
constexpr const char* kBench = "bought_1700000900.25";

std::vector<std::string> Crafting(const std::string& command, std::vector<std::string> values) {
    values.insert(values.begin(), {"uid", "100001", "url_path", command, "building_id", kBought});
    return values;
}

std::vector<std::string> Order(const std::string& command, int slot) {
    return {"uid", "100001", "url_path", command, "slot_id", std::to_string(slot)};
}

// Every area of the road in the order a player meets them: fields, trees,
// animals, a production building, the order board, the storage.
TEST_P(FarmAgreementRun, OneSequenceAgreesStepByStep) {
    std::vector<std::string> plots;
    ExpectAgreement({
        {"the farm as loaded", [](FarmAgreement&) {}},
        {"buy plots", [&](FarmAgreement& a) {
             a.Road("field", WithUid({"url_path", "Shop/buy_plots", "coords", "30:40,32:40", "temp_id", "1"}));
         }},
        // The server draws each new plot's extra (the world's for wheat);
        // the copy learns it from the answer's "drop_ids".
        {"plant",
         [&](FarmAgreement& a) {
             plots = NewPlots();
             a.Road("buy_plants", WithUid({"url_path", "Shop/buy_seeds", "sname", "agro_wheat", "plot_ids",
                                           Joined(plots), "time_shift", "0,0"}));
         },
         {"map.*.rdrop"}},
        {"ripen", [](FarmAgreement& a) { a.AdvanceTime(60); }},
        // Two sown today (with the world's extra for wheat), one ripe since
        // the farm was written, one carrying an extra of its own.
        {"harvest crops", [&](FarmAgreement& a) {
             std::vector<std::string> keys = plots;
             keys.insert(keys.end(), {"i_plot_1", "m1206"});
             a.HarvestFields(keys);
         }},
        // The server shortens every growth by the farm's decorations (the
        // bird bath takes a tenth off a tree's, the hay cart 7.5% off an
        // animal's); the copy knows no decorations and predicts the
        // catalogue's full time, which the real answer's item corrects.
        {"harvest a tree", [](FarmAgreement& a) { a.HarvestTrees({"m1040"}); }, {"map.m1040.ts"}},
        // The server counts an animal's feedings in "sub", the copy its
        // collections: between a feeding and its collection they differ by one.
        {"feed the dog", [](FarmAgreement& a) { a.Feed("m1303"); }, {"map.m1303.ts"}, {"map.m1303.sub"}},
        {"the dog's product grows", [](FarmAgreement& a) { a.AdvanceTime(600); }, {}, {"map.m1303.sub"}},
        {"collect from the dog", [](FarmAgreement& a) { a.Collect("m1303"); }},
        {"buy a building", [](FarmAgreement& a) {
             a.Road("production", WithUid({"url_path", "Shop/buy_product", "sname", "building_workshop", "x", "30",
                                           "y", "30", "temp_id", "1700000000.5"}));
         }},
        {"its construction completed",
         [](FarmAgreement& a) { ASSERT_TRUE(a.SendReal(Crafting("Crafting/complete_build", {}))); }},
        {"queue a hammer", [](FarmAgreement& a) {
             a.Road("crafting_add_to_queue", Crafting("Crafting/add_to_queue", {"recipe_sname", "recipe_hammer"}));
         }},
        {"queue a second hammer", [](FarmAgreement& a) {
             a.AdvanceTime(5);
             a.Road("crafting_add_to_queue", Crafting("Crafting/add_to_queue", {"recipe_sname", "recipe_hammer"}));
         }},
        // Under a minute left: one ruby, as the local copy charges.
        {"speed up the first and collect it", [](FarmAgreement& a) {
             a.AdvanceTime(250);
             a.Road("crafting_speedup", Crafting("Crafting/speedup_recipe", {"slot_id", "q1", "collect", "1"}));
         }},
        // The odd recipe: five minutes left, the server charges more than the
        // local copy's fixed ruby; the real answer's profile corrects it.
        {"speed up the second, dearer on the server",
         [](FarmAgreement& a) { a.Road("crafting_speedup", Crafting("Crafting/speedup_recipe", {"slot_id", "q2"})); },
         {"ruby"}},
        {"collect what is finished", [](FarmAgreement& a) {
             a.AdvanceTime(1);
             a.Road("crafting", Crafting("Crafting/collect", {}));
         }},
        // The world's board: slot_1 wants 5 wheat, slot_2 2 corn and an egg,
        // slot_3 waits five minutes; the pool holds wheat and corn, then 4
        // eggs; the first truck comes back with a plank and a nail.
        {"complete an order", [](FarmAgreement& a) {
             a.Road("orderdesk_buy_and_complete", Order("Orderdesk/complete", 1));
         }},
        {"its bonus with the truck's materials", [](FarmAgreement& a) {
             ASSERT_TRUE(OrderBoardBehaviour::dropMaterialList.has_value());
             EXPECT_EQ(*OrderBoardBehaviour::dropMaterialList,
                       (std::vector<std::string>{"material_plank", "material_nail"}));
             a.OrderBonus(0);
         }},
        {"cancel", [](FarmAgreement& a) { a.CancelOrder(1); }},
        {"speed up the waiting order",
         [](FarmAgreement& a) { a.Road("orderdesk_speedup", Order("Orderdesk/speedup", 2)); }},
        // Four eggs asked, three held: the fourth is bought.
        {"buy what is missing", [](FarmAgreement& a) {
             a.Road("orderdesk_buy_and_complete", Order("Orderdesk/buy_and_complete", 2));
         }},
        // The copy's pool has run dry: the server's answer brings the next
        // order and the pool behind it.
        {"bonus when the pool has run dry", [](FarmAgreement& a) { a.OrderBonus(1); },
         {"orders.list.slot_2.*", "orders.pool*"}, {}, {}, false},
        {"cancel from the refilled pool", [](FarmAgreement& a) { a.CancelOrder(0); }},
        {"speed up the cancelled order",
         [](FarmAgreement& a) { a.Road("orderdesk_speedup", Order("Orderdesk/speedup", 1)); }},
        {"reload the storage", [](FarmAgreement& a) { a.ReloadStorage(); }},
        // A purchase only the server answers (decorations are bought from
        // the server directly): the copy takes the wallet from its answer,
        // so the statue's exchange after it reports the coins the server
        // holds, and the bought record with the place the server gave it.
        {"buy a bench from the server",
         [](FarmAgreement& a) {
             ASSERT_TRUE(a.SendReal(WithUid({"url_path", "Shop/buy_product", "sname", "decoration_bench", "x", "22",
                                             "y", "8", "corner", "0", "temp_id", "1700000900.25"})));
             ASSERT_NE(LocalServer::map->main.Find(kBench), nullptr);
             EXPECT_EQ(LocalServer::map->main.Find(kBench)->x, 22);
             EXPECT_EQ(LocalServer::map->main.Find(kBench)->y, 8);
         }},
        {"exchange the grown cow", [](FarmAgreement& a) { a.Exchange("m1302"); }},
    });
    ASSERT_EQ(plots.size(), 2u);
    // The real requests carried what the local copy decided: the new plots'
    // ids and the collection's draw, which the server keeps as the dog's next product.
    const auto bought = server.RequestsTo("Shop/buy_plots");
    ASSERT_EQ(bought.size(), 1u);
    EXPECT_EQ(bought[0].Param("plot_ids"), Joined(plots));
    const auto collects = server.RequestsTo("Animals/collect");
    ASSERT_EQ(collects.size(), 1u);
    EXPECT_EQ(collects[0].Param("rand_value"), "1");
    EXPECT_NE(server.PlayerMapItem(kUid, "m1303").find("\"rand\":1"), std::string::npos);
    EXPECT_EQ(server.RequestsTo("Orderdesk/get_bonus")[0].Param("bdrop"), "material_plank,material_nail");
    // The sequence really moved the holdings it compared.
    const auto end = server.PlayerHoldings(kUid);
    // Two made beside the three the world's player holds for the mine.
    EXPECT_EQ(end.Count("recipe_hammer"), 3 + 2);
    EXPECT_EQ(end.Count("material_plank"), 7);
    EXPECT_EQ(end.Count("material_nail"), 4);
    EXPECT_EQ(end.Count("material_egg"), 0);
    EXPECT_NE(server.PlayerOrderDesk(kUid).find("\"pool\":[]"), std::string::npos) << "the board's pool ran dry";
    EXPECT_TRUE(StoragesManager::storages[StoragesManager::SILO_STORAGE_NUMBER] != nullptr);
}

// A harvest of a crop not yet ripe is answered locally (the local copy does
// not check ripeness) and refused by the server: the client re-synchronises
// and the copy agrees again.
TEST_P(FarmAgreementRun, RefusedUnripeHarvestIsReSynchronised) {
    const int before = WWWRequestManager::synchronizeRequests;
    // The refused harvest's local answer stays in the copy and in the
    // experience shown until the re-synchronisation.
    const std::vector<std::string> wrong = {
        "answer.status", "answer.Drop.exp",      "answer.Drop.agro_wheat", "answer.Drop.agro_rice", "exp",
        "wallet.exp",    "inventory.agro_wheat", "inventory.agro_rice",    "map.m1002.seed_sname",  "map.m1002.rdrop",
        "map.m1002.ts"};
    ExpectAgreement({
        {"sow", [&](FarmAgreement& a) { Sow(a, {"m1002"}, "agro_wheat"); }},
        {"harvest too early", [](FarmAgreement& a) { a.HarvestFields({"m1002"}); }, {}, wrong},
        {"re-synchronised", [&](FarmAgreement& a) {
             EXPECT_EQ(WWWRequestManager::synchronizeRequests, before + 1);
             ASSERT_TRUE(a.Synchronise());
         }},
    });
    EXPECT_EQ(server.RequestsTo("Agrobatch/work").size(), 1u);
}

// Fifteen harvests made within one server second: each is executed once and
// the copy agrees with the server after them all.
TEST_P(FarmAgreementRun, FifteenHarvestsInOneServerSecond) {
    std::vector<std::string> plots;
    ExpectAgreement({
        {"buy plots and sow", [&](FarmAgreement& a) {
             BuyAndSow(a, 15, "agro_wheat");
             plots = NewPlots();
         }},
        {"ripen", [](FarmAgreement& a) { a.AdvanceTime(60); }},
        {"fifteen harvests",
         [&](FarmAgreement& a) {
             for (const std::string& plot : plots) {
                 a.HarvestFields({plot});
             }
         },
         {}, {}, ArrivalOrdered()},
    });
    ASSERT_EQ(plots.size(), 15u);
    ExpectExperienceOf(15);
    EXPECT_EQ(server.RequestsTo("Agrobatch/work").size(), 15u);
    EXPECT_EQ(server.PlayerHoldings(kUid).Count("agro_wheat"), 15);
}

// Two connections of a burst of harvests drop on loopback: one before the
// server executes its request, one after (the server executed it, the client
// never heard). The client sends both again; the server executes every
// harvest once and each is credited once on both sides.
TEST_P(FarmAgreementRun, ConnectionDroppedMidBurstExecutesAndCreditsEachActionOnce) {
    std::vector<std::string> plots;
    ExpectAgreement({
        {"buy plots and sow", [&](FarmAgreement& a) {
             BuyAndSow(a, 15, "agro_wheat");
             plots = NewPlots();
         }},
        {"ripen", [](FarmAgreement& a) { a.AdvanceTime(60); }},
        {"fifteen harvests, two connections dropped", [&](FarmAgreement& a) {
             for (std::size_t i = 0; i < 5; ++i) {
                 a.HarvestFields({plots[i]});
             }
             ASSERT_TRUE(a.Pump([&] { return server.RequestsTo("Agrobatch/work").size() >= 5; }));
             server.Script("Agrobatch/work", {.drop = true, .times = 1});
             for (std::size_t i = 5; i < 10; ++i) {
                 a.HarvestFields({plots[i]});
             }
             ASSERT_TRUE(a.Pump([&] { return server.RequestsTo("Agrobatch/work").size() >= 10; }));
             server.Script("Agrobatch/work", {.dropAfterExecuting = true, .times = 1});
             for (std::size_t i = 10; i < plots.size(); ++i) {
                 a.HarvestFields({plots[i]});
             }
         },
         // The row waits for the burst's first requests to reach the server
         // before it scripts the drops, so real answers are merged into the
         // prediction: its experience is part real.
         {}, {}, Plus({"exp"}, ArrivalOrdered())},
    });
    ExpectExperienceOf(15);
    ASSERT_EQ(plots.size(), 15u);
    // The dropped ones reached the server again (the resend queue may send
    // them as members of a batch), and each harvest ran once.
    std::size_t sent = 0;
    for (const auto& request : server.Requests()) {
        sent += request.command == "Agrobatch/work" ? 1 : 0;
        for (const auto& member : request.batchMembers) {
            sent += member.command == "Agrobatch/work" ? 1 : 0;
        }
    }
    EXPECT_GE(sent, 17u);
    std::map<std::string, int> executed;
    for (const auto& request : server.Executed()) {
        if (request.command == "Agrobatch/work") {
            ++executed[request.Param("ids").value_or("")];
        }
    }
    for (const std::string& plot : plots) {
        EXPECT_EQ(executed[plot], 1) << plot;
    }
    EXPECT_EQ(executed.size(), 15u);
    EXPECT_EQ(server.PlayerHoldings(kUid).Count("agro_wheat"), 15);
}

// The comparison itself: a copy that departs from the server in one count,
// one map field and one order field is reported by step and field, before
// and after the answers; a row expecting a difference that does not show is
// reported too.
TEST_F(FarmAgreementFixture, ADifferenceNamesItsStepAndField) {
    const std::vector<Difference> found = agreement->Run({
        {"a departing copy",
         [](FarmAgreement&) {
             LocalServer::inventory->change("material_corn", 2);
             auto tree = *LocalServer::map->main.Find("m1040");
             tree.sub += 1;
             LocalServer::map->main.Set("m1040", tree);
             auto order = *LocalServer::orders->list.Find("slot_1");
             order.hero += 1;
             LocalServer::orders->list.Set("slot_1", order);
         }},
        {"a row expecting what agrees",
         [](FarmAgreement&) {},
         {},
         {"inventory.material_corn", "map.m1040.sub", "orders.list.slot_1.hero", "coins"}},
    });
    std::vector<std::string> named;
    for (const Difference& difference : found) {
        named.push_back(difference.step + ": " + difference.field);
    }
    EXPECT_EQ(named, (std::vector<std::string>{
                         "a departing copy: predicted inventory.material_corn",
                         "a departing copy: predicted map.m1040.sub",
                         "a departing copy: predicted orders.list.slot_1.hero",
                         "a departing copy: inventory.material_corn",
                         "a departing copy: map.m1040.sub",
                         "a departing copy: orders.list.slot_1.hero",
                         "a row expecting what agrees: coins",
                     }));
}

INSTANTIATE_TEST_SUITE_P(OrderedSends, FarmAgreementRun, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& info) {
                             return info.param ? std::string("FixResort") : std::string("Unordered");
                         });

}  // namespace
