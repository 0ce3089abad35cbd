// The stand-in answers the farm actions with what the client's copy of the
// farm reads back: the changed object as the server keeps it, each sown
// plot's extra, the wallet and progress, answer times that keep the order
// of one second's answers; and a connection can drop after the server
// executed its request.
#include <gtest/gtest.h>
#include <httplib.h>
#include <nlohmann/json.hpp>

#include <memory>
#include <string>

#include "tests/support/TestEnv.h"
#include "tests/tools/testserver/StandInRules.h"
#include "tools/testserver/lib/TestServer.h"

namespace {

using Json = nlohmann::json;

constexpr long long kNow = 1'700'000'000;

class ServerRulesReadBack : public testsupport::StandInRules {
protected:
    ServerRulesReadBack() : StandInRules(kNow) {}

    Json Item(const std::string& key) const { return Json::parse(server_->PlayerMapItem(kPlayer, key)); }
};

TEST_F(ServerRulesReadBack, ActionsCarryTheChangedObjectTheExtrasAndTheProfile) {
    const Json sown = Api("url_path=Shop/buy_seeds&sname=agro_wheat&plot_ids=m1201,m1202&time_shift=0,0");
    ASSERT_EQ(sown["status"], true) << sown.dump();
    // The world's extra for wheat, per plot, as the copy's drop list reads it.
    EXPECT_EQ(sown["drop_ids"],
              Json::parse(R"([{"id":"m1201","drop":"agro_rice"},{"id":"m1202","drop":"agro_rice"}])"));
    EXPECT_EQ(Item("m1201")["rdrop"], "agro_rice");
    const auto held = server_->PlayerHoldings(kPlayer);
    // The world's barn perk, started a minute before the player first came.
    const Json perks = {{"increase_barn", {{"value", 50}, {"ts_start", kNow - 60}, {"ts_end", kNow + 3600}}}};
    // The membership comes with every answer too.
    EXPECT_EQ(sown["profile"]["coop"]["role"], "owner");
    // So does the progress in the season events.
    EXPECT_EQ(sown["profile"]["season1_event"]["drop1"], 0);
    EXPECT_TRUE(sown["profile"]["season2_event"].is_object());
    Json profile = sown["profile"];
    profile.erase("coop");
    profile.erase("season1_event");
    profile.erase("season2_event");
    EXPECT_EQ(profile, (Json{{"coins", held.coins}, {"ruby", held.ruby}, {"exp", held.exp},
                             {"level", held.level}, {"perks", perks}}));

    const Json fed = Api("url_path=Animals/feed/m1303");
    ASSERT_EQ(fed["status"], true) << fed.dump();
    EXPECT_EQ(fed["map_id"], "m1303");
    EXPECT_EQ(fed["map_item"]["ts"], Item("m1303")["ts"]);
    EXPECT_EQ(fed["map_item"]["collected"], 0);
    EXPECT_FALSE(fed["map_item"].contains("sub")) << "the server's feedings are not the copy's collections";

    const Json harvested = Api("url_path=Treebatch/work&object_type=tree&ids=m1040");
    ASSERT_EQ(harvested["status"], true) << harvested.dump();
    EXPECT_EQ(harvested["map_id"], "m1040");
    EXPECT_EQ(harvested["map_item"], Item("m1040"));
    EXPECT_EQ(harvested["profile"]["exp"], server_->PlayerHoldings(kPlayer).exp);

    // Several objects at once: no single item to carry.
    const Json several = Api("url_path=Agrobatch/work&object_type=agro&ids=i_plot_1,m1206");
    ASSERT_EQ(several["status"], true) << several.dump();
    EXPECT_FALSE(several.contains("map_id"));

    const Json bought = Api("url_path=Shop/buy_product&sname=building_workshop&x=30&y=30&temp_id=1.5");
    ASSERT_EQ(bought["status"], true) << bought.dump();
    EXPECT_EQ(bought["Product"]["ts"], kNow + 500) << "its production cycle starts with it";
}

TEST_F(ServerRulesReadBack, AnswersOfOneSecondKeepTheirOrder) {
    const Json first = Api("url_path=Animals/feed/m1303");
    const Json second = Api("url_path=Treebatch/work&object_type=tree&ids=m1040");
    const Json third = Api("url_path=Agrobatch/work&object_type=agro&ids=i_plot_1");
    ASSERT_TRUE(first["current_ts"].is_number() && second["current_ts"].is_number() &&
                third["current_ts"].is_number());
    EXPECT_EQ(first["current_ts"], kNow) << "the second's first answer reads the whole second";
    EXPECT_LT(first["current_ts"].get<double>(), second["current_ts"].get<double>());
    EXPECT_LT(second["current_ts"].get<double>(), third["current_ts"].get<double>());
    EXPECT_LT(third["current_ts"].get<double>(), kNow + 1.0);
    server_->AdvanceTime(1);
    EXPECT_EQ(Api("url_path=Agrobatch/work&object_type=agro&ids=m1206")["current_ts"], kNow + 1);
}

TEST_F(ServerRulesReadBack, AConnectionDroppedAfterExecutingLeavesTheActionDoneOnce) {
    server_->SetRememberRequestIds(true);
    server_->Script("Agrobatch/work", {.dropAfterExecuting = true, .times = 1});
    const std::string harvest = "url_path=Agrobatch/work&object_type=agro&ids=i_plot_1&request_id=77.5";
    const long long wheat = server_->PlayerHoldings(kPlayer).Count("agro_wheat");
    EXPECT_TRUE(Api(harvest).is_null()) << "no answer reaches the client";
    EXPECT_GT(server_->PlayerHoldings(kPlayer).Count("agro_wheat"), wheat) << "the harvest was executed";
    const long long after = server_->PlayerHoldings(kPlayer).Count("agro_wheat");
    // Sent again with its id: the server knows it and does not run it twice.
    EXPECT_EQ(Api(harvest)["request_repeated"], 1);
    EXPECT_EQ(server_->PlayerHoldings(kPlayer).Count("agro_wheat"), after);
    EXPECT_EQ(server_->Executed().size(), 1u);
}

}  // namespace
