// The shop's purchases on the local answer road against the stand-in: the
// builder's callback has the local answer, and the real request carries the
// ids the local copy gave the new plots, so the server can adopt them.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "src/net/local/LocalServer.h"
#include "tests/net/api/FacadeFixture.h"

namespace {

using Values = WWWManager::Values;

class ShopAnswersOnTheRoad : public FacadeFixture {
protected:
    bool Settled() { return NothingInFlight() && WWWRequestManager::Singleton().HeldBeforeSendCount() == 0; }
};

TEST_F(ShopAnswersOnTheRoad, NewPlotsLeaveWithTheIdsTheLocalCopyGaveThem) {
    server.SetAnswer("Shop/buy_plots", R"({"status":true,"real":1})");
    std::vector<engine::JSONNode> answers;
    WWWManager::Singleton().LocalServerCoroutine(
        "field", [&answers](const engine::JSONNode& answer) { answers.push_back(answer); }, false,
        Values{"uid", kUid, "url_path", "Shop/buy_plots", "coords", "3:4,5:4,7:4", "temp_id", "1"});
    ASSERT_TRUE(Pump([&] { return !ReceivedFor("Shop/buy_plots").empty() && Settled(); }));
    harness.Step(3);
    ASSERT_EQ(answers.size(), 1u);
    EXPECT_FALSE(answers[0].HasKey("real"));
    const std::vector<std::string> ids = answers[0]["new_plots"].Keys();
    ASSERT_EQ(ids.size(), 3u);
    for (const std::string& id : ids) {
        EXPECT_TRUE(LocalServer::map->main.Contains(id)) << id;
    }
    const auto sent = ReceivedFor("Shop/buy_plots");
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].Param("coords"), "3:4,5:4,7:4");
    EXPECT_EQ(sent[0].Param("plot_ids"), ids[0] + "," + ids[1] + "," + ids[2]);
}

// A request the copy refuses whole still leaves for real, with no plot ids:
// the server decides, and nothing was planted in the copy.
TEST_F(ShopAnswersOnTheRoad, AMalformedPlotPurchaseStillGoesWithoutIds) {
    server.SetAnswer("Shop/buy_plots", R"({"status":true})");
    std::vector<engine::JSONNode> answers;
    WWWManager::Singleton().LocalServerCoroutine(
        "field", [&answers](const engine::JSONNode& answer) { answers.push_back(answer); }, false,
        Values{"uid", kUid, "url_path", "Shop/buy_plots", "coords", "3:4,54"});
    ASSERT_TRUE(Pump([&] { return !ReceivedFor("Shop/buy_plots").empty() && Settled(); }));
    ASSERT_EQ(answers.size(), 1u);
    EXPECT_FALSE(answers[0].HasKey("status"));
    EXPECT_FALSE(answers[0].HasKey("new_plots"));
    EXPECT_TRUE(LocalServer::map->main.empty());
    EXPECT_EQ(ReceivedFor("Shop/buy_plots")[0].Param("plot_ids"), "");
}

}  // namespace
