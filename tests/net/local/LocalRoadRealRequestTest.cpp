// The real requests behind locally answered farm actions as the stand-in
// server receives them and judges them by its own state: the local draw and
// the local plot ids carried along, the harvests of one frame leaving in
// turn with the ordered sends, and the refusals the road resends once.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "src/core/NotInClient.h"
#include "src/net/WWWRequestManager.h"
#include "src/net/local/LocalServer.h"
#include "tests/net/local/FarmAgreementFixture.h"
#include "tools/testserver/lib/FormCodec.h"

namespace {

class LocalRoadRealRequest : public FarmAgreementFixture {
protected:
    bool Settled() {
        int calm = 0;
        return Pump([&] {
            calm = agreement->Settled() ? calm + 1 : 0;
            return calm >= 5;
        });
    }
    // The builder's keys in the order sent, without the signer's.
    static std::vector<std::string> Keys(const testserver::RecordedRequest& request) {
        std::vector<std::string> keys;
        for (const auto& [key, value] : testserver::FormCodec::Parse(request.query)) {
            if (key == "check_repeat" || key == WWWRequestManager::REQUEST_ID) {
                break;
            }
            keys.push_back(key);
        }
        return keys;
    }
};

TEST_F(LocalRoadRealRequest, CollectionCarriesTheLocalDrawAndTheServerKeepsIt) {
    agreement->AdvanceTime(600);
    agreement->Collect("i_animal_cow");
    ASSERT_TRUE(Settled());
    ASSERT_EQ(agreement->heard.size(), 1u);
    ASSERT_TRUE(agreement->heardLocal[0]);
    EXPECT_EQ(agreement->heard[0]["animal"]["rand"].AsInt(), 1);
    const auto sent = server.RequestsTo("Animals/collect");
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(Keys(sent[0]).back(), "rand_value");
    EXPECT_EQ(sent[0].Param("rand_value"), "1");
    EXPECT_NE(server.PlayerMapItem(kUid, "i_animal_cow").find("\"rand\":1"), std::string::npos);
    EXPECT_EQ(LocalServer::map->Item("i_animal_cow")->rand, 1);
}

// New plots are known locally under the ids of the local answer; the real
// request names them after its "coords", in the order of "new_plots", and
// the server places its plots under them.
TEST_F(LocalRoadRealRequest, BoughtPlotsCarryTheLocalIdsAndTheServerAdoptsThem) {
    agreement->Road("field", {"uid", kUid, "url_path", "Shop/buy_plots", "coords", "30:40,32:40", "temp_id", "7"});
    ASSERT_TRUE(Settled());
    if (NotInClient::WasReached("ShopController::buy_plots")) {
        GTEST_SKIP() << "plots are not answered locally in this tree";
    }
    ASSERT_TRUE(agreement->heardLocal[0]);
    const std::vector<std::string> ids = agreement->heard[0]["new_plots"].Keys();
    ASSERT_EQ(ids.size(), 2u);
    const auto sent = server.RequestsTo("Shop/buy_plots");
    ASSERT_EQ(sent.size(), 1u);
    const std::vector<std::string> keys = Keys(sent[0]);
    const auto coords = std::find(keys.begin(), keys.end(), "coords");
    const auto plotIds = std::find(keys.begin(), keys.end(), "plot_ids");
    ASSERT_NE(plotIds, keys.end());
    EXPECT_LT(coords, plotIds);
    EXPECT_EQ(sent[0].Param("plot_ids"), ids[0] + "," + ids[1]);
    for (const std::string& id : ids) {
        EXPECT_TRUE(server.PlayerFarm(kUid).Has(id)) << id;
        EXPECT_TRUE(LocalServer::map->Item(id)) << id;
    }
}

// The server's own rule: the plots of a purchase take the ids it names, and
// a purchase it cannot carry out whole places nothing.
TEST_F(LocalRoadRealRequest, ServerPlacesBoughtPlotsUnderTheNamedIds) {
    struct Case {
        const char* name;
        const char* coords;
        std::vector<std::string> plotIds;
        bool placed;
    };
    const Case cases[] = {
        {"TwoPlots", "30:40,32:40", {"p_a", "p_b"}, true},
        {"PairWithoutColon", "30:40,32", {"p_c", "p_d"}, false},
        {"FewerIdsThanPairs", "30:40,32:40", {"p_e"}, false},
        {"IdTaken", "30:40,32:40", {"m1002", "p_f"}, false},
    };
    for (const Case& c : cases) {
        ASSERT_TRUE(agreement->SendReal(
            {"uid", kUid, "url_path", "Shop/buy_plots", "coords", c.coords, "plot_ids", Joined(c.plotIds), "temp_id", "1"}));
        for (const std::string& id : c.plotIds) {
            if (id != "m1002") {
                EXPECT_EQ(server.PlayerFarm(kUid).Has(id), c.placed) << c.name << " " << id;
            }
        }
    }
    EXPECT_NE(server.PlayerMapItem(kUid, "p_b").find("\"x\":32"), std::string::npos);
}

// Two harvests of one frame: with the ordered sends the second leaves only
// once the first has its answer; without them both leave at once.
TEST_F(LocalRoadRealRequest, TwoHarvestsOfOneFrameLeaveInTurnWithTheOrderedSends) {
    for (const bool ordered : {true, false}) {
        SCOPED_TRACE(ordered ? "ordered" : "unordered");
        WWWRequestManager::isFixResortResponses = ordered;
        server.ClearRequests();
        agreement->AdvanceTime(600);
        const std::vector<std::string> plots = ordered ? std::vector<std::string>{"i_plot_1", "i_plot_2"}
                                                       : std::vector<std::string>{"m1001", "m1206"};
        server.Script("Agrobatch/work", {.delayMs = 300, .times = 2});
        agreement->HarvestFields({plots[0]});
        agreement->HarvestFields({plots[1]});
        if (ordered) {
            ASSERT_TRUE(Pump([&] { return server.RequestsTo("Agrobatch/work").size() == 1; }));
            // Held while the first waits for its answer.
            harness.Step(5);
            EXPECT_EQ(server.RequestsTo("Agrobatch/work").size(), 1u);
        } else {
            ASSERT_TRUE(Pump([&] { return server.RequestsTo("Agrobatch/work").size() == 2; }));
        }
        ASSERT_TRUE(Settled());
        const auto sent = server.RequestsTo("Agrobatch/work");
        ASSERT_EQ(sent.size(), 2u);
        if (ordered) {
            EXPECT_EQ(sent[0].Param("ids"), plots[0]);
            EXPECT_EQ(sent[1].Param("ids"), plots[1]);
        }
        // Both ran: the server harvested both plots.
        for (const std::string& plot : plots) {
            EXPECT_EQ(server.PlayerMapItem(kUid, plot).find("seed_sname"), std::string::npos) << plot;
        }
    }
}

// The server turns down an animal action its state forbids with the words
// the road knows: the ordered sends resend the request once after the first
// settled, and a refused resend re-synchronises.
TEST_F(LocalRoadRealRequest, AnimalRefusalsAreWordedForTheResendTable) {
    struct Case {
        const char* name;
        const char* key;
        bool feed;
        const char* error;
    };
    const Case cases[] = {
        // The chicken's product waits to be collected.
        {"FeedWhileAProductWaits", "m1301", true, "collected = 0"},
        // The chicken next to it was never fed.
        {"CollectWithNothingFed", "i_animal_chicken", false, "collected == 1"},
        // The cow's product grows for ten more minutes.
        {"CollectBeforeItIsDue", "i_animal_cow", false, "animal ts > time()"},
    };
    WWWRequestManager::isFixResortResponses = true;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        server.ClearRequests();
        const int syncs = WWWRequestManager::synchronizeRequests;
        const std::string command = std::string(c.feed ? "Animals/feed/" : "Animals/collect/") + c.key;
        if (c.feed) {
            agreement->Feed(c.key);
        } else {
            agreement->Collect(c.key);
        }
        ASSERT_TRUE(Settled());
        const auto sent = server.RequestsTo(command);
        EXPECT_EQ(sent.size(), 2u);
        EXPECT_EQ(WWWRequestManager::synchronizeRequests, syncs + 1);
        ASSERT_TRUE(agreement->Synchronise());
    }
    // The wording itself, as the server answers it.
    bool done = false;
    engine::JSONNode answer;
    WWWManager::Singleton().Coroutine({},
                                      {.failure =
                                           [&](const engine::JSONNode& received) {
                                               answer = received;
                                               done = true;
                                           }},
                                      {"uid", kUid, "url_path", "Animals/feed/m1301"});
    ASSERT_TRUE(Pump([&] { return done; }));
    EXPECT_EQ(answer["error"].Value(), "collected = 0");
}

}  // namespace
