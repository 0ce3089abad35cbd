// Agreement of the local copy with the stand-in server: a scripted farm
// sequence through the local answer road, with the ordered sends on and off.
// After every step the copy's prediction (storage counts, every map item
// field the server's map section carries, coins, rubies, level, experience)
// and the local answer's "status" and "Drop" are compared field by field with
// the server's state and the real answer; a row lists the fields it knows to
// differ and why.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "src/net/WWWRequestManager.h"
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
};

// The server shortens every growth by the farm's decorations (the bird bath
// takes a tenth off a tree's, the hay cart 7.5% off an animal's); the local
// copy knows no decorations and predicts the catalogue's full time, so the
// times of what grows after a local answer differ until the next reload.
const std::string kTreeTime = "map.m1040.ts";
const std::string kDogTime = "map.m1303.ts";
// The server counts an animal's feedings, the local copy its collections:
// between a feeding and its collection they differ by one.
const std::string kDogCount = "map.m1303.sub";

TEST_P(FarmAgreementRun, FieldsTreesAndAnimalsAgreeStepByStep) {
    std::vector<std::string> plots;
    ExpectAgreement({
        {"the farm as loaded", [](FarmAgreement&) {}},
        {"buy plots and sow", [&](FarmAgreement& a) {
             BuyAndSow(a, 2, "agro_wheat");
             plots = NewPlots();
         }},
        {"ripen", [](FarmAgreement& a) { a.AdvanceTime(60); }},
        // Two sown today (with the world's extra for wheat), one ripe since
        // the farm was written, one carrying an extra of its own.
        {"harvest crops", [&](FarmAgreement& a) {
             std::vector<std::string> keys = plots;
             keys.insert(keys.end(), {"i_plot_1", "m1206"});
             a.HarvestFields(keys);
         }},
        {"harvest a tree", [](FarmAgreement& a) { a.HarvestTrees({"m1040"}); }, {kTreeTime}},
        {"feed the dog", [](FarmAgreement& a) { a.Feed("m1303"); }, {kTreeTime, kDogTime, kDogCount}},
        {"the dog's product grows", [](FarmAgreement& a) { a.AdvanceTime(600); }, {kTreeTime, kDogTime, kDogCount}},
        {"collect from the dog", [](FarmAgreement& a) { a.Collect("m1303"); }, {kTreeTime, kDogTime}},
        {"exchange the grown cow", [](FarmAgreement& a) { a.Exchange("m1302"); }, {kTreeTime, kDogTime}},
        {"reload the storage", [](FarmAgreement& a) { a.ReloadStorage(); }, {kTreeTime, kDogTime}},
    });
    ASSERT_EQ(plots.size(), 2u);
    // The collection's real request carried the local draw, and the server
    // keeps it as the dog's next product.
    const auto collects = server.RequestsTo("Animals/collect");
    ASSERT_EQ(collects.size(), 1u);
    EXPECT_EQ(collects[0].Param("rand_value"), "1");
    EXPECT_NE(server.PlayerMapItem(kUid, "m1303").find("\"rand\":1"), std::string::npos);
}

// A harvest of a crop not yet ripe is answered locally (the local copy does
// not check ripeness) and refused by the server: the client re-synchronises
// and the copy agrees again.
TEST_P(FarmAgreementRun, RefusedUnripeHarvestIsReSynchronised) {
    const int before = WWWRequestManager::synchronizeRequests;
    ExpectAgreement({
        {"sow", [&](FarmAgreement& a) { Sow(a, {"m1002"}, "agro_wheat"); }},
        {"harvest too early",
         [](FarmAgreement& a) { a.HarvestFields({"m1002"}); },
         {"answer.status", "answer.Drop.exp", "answer.Drop.agro_wheat", "answer.Drop.agro_rice", "exp",
          "inventory.agro_wheat", "inventory.agro_rice", "map.m1002.seed_sname", "map.m1002.rdrop", "map.m1002.ts"}},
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
        {"fifteen harvests", [&](FarmAgreement& a) {
             for (const std::string& plot : plots) {
                 a.HarvestFields({plot});
             }
         }},
    });
    ASSERT_EQ(plots.size(), 15u);
    EXPECT_EQ(server.RequestsTo("Agrobatch/work").size(), 15u);
    EXPECT_EQ(server.PlayerHoldings(kUid).Count("agro_wheat"), 15);
}

// The connection of one harvest drops in the middle of a burst: the client
// sends it again, the server executes every harvest once, and each is
// credited once on both sides.
TEST_P(FarmAgreementRun, ConnectionDroppedMidBurstExecutesAndCreditsEachActionOnce) {
    std::vector<std::string> plots;
    ExpectAgreement({
        {"buy plots and sow", [&](FarmAgreement& a) {
             BuyAndSow(a, 15, "agro_wheat");
             plots = NewPlots();
         }},
        {"ripen", [](FarmAgreement& a) { a.AdvanceTime(60); }},
        {"fifteen harvests, the eighth connection dropped", [&](FarmAgreement& a) {
             for (std::size_t i = 0; i < 7; ++i) {
                 a.HarvestFields({plots[i]});
             }
             ASSERT_TRUE(a.Pump([&] { return server.RequestsTo("Agrobatch/work").size() >= 7; }));
             server.Script("Agrobatch/work", {.drop = true, .times = 1});
             for (std::size_t i = 7; i < plots.size(); ++i) {
                 a.HarvestFields({plots[i]});
             }
         }},
    });
    ASSERT_EQ(plots.size(), 15u);
    // The dropped one reached the server twice, and ran once.
    EXPECT_EQ(server.RequestsTo("Agrobatch/work").size(), 16u);
    std::size_t executed = 0;
    for (const auto& request : server.Executed()) {
        executed += request.command == "Agrobatch/work" ? 1 : 0;
    }
    EXPECT_EQ(executed, 15u);
    EXPECT_EQ(server.PlayerHoldings(kUid).Count("agro_wheat"), 15);
}

INSTANTIATE_TEST_SUITE_P(OrderedSends, FarmAgreementRun, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& info) {
                             return info.param ? std::string("FixResort") : std::string("Unordered");
                         });

}  // namespace
