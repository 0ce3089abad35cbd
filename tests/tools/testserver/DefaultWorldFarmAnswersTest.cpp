// The default world answers what the client does on its farm map, each
// action switchable to refused, and carries the farm's time-dependent parts
// as live times.
#include <gtest/gtest.h>
#include <httplib.h>
#include <nlohmann/json.hpp>

#include <chrono>
#include <string>

#include "tests/support/TestEnv.h"
#include "tools/testserver/lib/TestServer.h"

namespace {

using Json = nlohmann::json;
using testserver::Behaviour;

// Googletest builds a new fixture for each test, so scripted refusals and the request log start
// empty every time and the counts below stay exact.
class DefaultWorldFarmAnswers : public ::testing::Test {
protected:
    // Port() is read only after Start() has succeeded. A failed ASSERT here keeps the test body
    // from running, and the five-second read timeout turns a server that never answers into a
    // failure instead of a hang.
    void SetUp() override {
        server_ = std::make_unique<testserver::TestServer>(testsupport::SourceDir() / "tools/testserver/worlds/default");
        ASSERT_TRUE(server_->Start());
        client_ = std::make_unique<httplib::Client>("127.0.0.1", server_->Port());
        client_->set_read_timeout(5, 0);
    }

    // The query goes in as written, already joined by "&", so an empty one sends just the uid and
    // asks for the farm data. No answer gives a null value and a body that is not JSON a discarded
    // one; neither passes is_object().
    Json Api(const std::string& query) {
        auto result = client_->Get(("/201/over_http.php?uid=100001&" + query).c_str());
        return result ? Json::parse(result->body, nullptr, false) : Json();
    }

    std::unique_ptr<testserver::TestServer> server_;
    std::unique_ptr<httplib::Client> client_;
};

TEST_F(DefaultWorldFarmAnswers, EveryMapActionIsAnsweredAndCanBeRefused) {
    // Command as the client sends it, and the route a test refuses it by.
    // (The commands the server checks by its own rules, the land zones'
    // among them, are in the ServerRules tests.)
    const std::pair<std::string, std::string> actions[] = {
        {"Map/update/m1003&x=20&y=8&corner=1", "Map/update"},
        {"Map/remove/m1012&sell_item=1", "Map/remove"},
        {"Map/unlock&building=marketstand", "Map/unlock"},
        {"Shop/buy_product&sname=decoration_bench&x=22&y=8&corner=0&temp_id=1766.5", "Shop/buy_product"},
        {"Shop/buy_plots&coords=22:10&temp_id=1766.5", "Shop/buy_plots"},
        {"Crafting/complete_build&building_id=i_outmap_mine", "Crafting/complete_build"},
        {"Crafting/buy_and_build&building_id=i_outmap_mine", "Crafting/buy_and_build"},
        {"Boat/unlock", "Boat/unlock"},
        {"Fishing/unlock&by_ruby=1", "Fishing/unlock"},
        {"Coop/unlock", "Coop/unlock"},
        {"Islands/unlock", "Islands/unlock"},
        {"Dirigible/unlock", "Dirigible/unlock"},
    };
    // Each command is sent three times: accepted, refused by the script, accepted again. The
    // routes in the table must stay distinct, since a second row with the same route would raise
    // its count to six.
    for (const auto& [command, route] : actions) {
        SCOPED_TRACE(command);
        EXPECT_EQ(Api("url_path=" + command)["status"], true);
        // The script goes by the route without the object's id, so "Map/update" also catches
        // "Map/update/m1003". With times = 1 the next request uses the refusal up.
        server_->Script(route, Behaviour{.refused = true, .times = 1});
        const Json refused = Api("url_path=" + command);
        EXPECT_EQ(refused["status"], false);
        EXPECT_EQ(refused["error"], "refused");
        EXPECT_EQ(Api("url_path=" + command)["status"], true) << "refused once only";
        // The refused request is logged as well, which makes three.
        EXPECT_EQ(server_->RequestsTo(route).size(), 3u);
    }
    // The purchase brings the new object's key, made from the client's temp id.
    const Json bought = Api("url_path=Shop/buy_product&sname=decoration_bench&x=22&y=8&temp_id=1766834.25");
    // The temp id comes back unrounded behind "bought_", while plots get the prefix "plot_".
    EXPECT_EQ(bought["Product"]["id"], "bought_1766834.25");
    EXPECT_EQ(bought["Product"]["sname"], "decoration_bench");
    EXPECT_EQ(Api("url_path=Shop/buy_plots&coords=1:2&temp_id=77")["Product"]["id"], "plot_77");
    // The moves' exact pairs, as a test asserts them.
    const auto moves = server_->RequestsTo("Map/update");
    // Stops here if the log is short, because moves[0] is read next. The purchases just above went
    // to other routes and do not count.
    ASSERT_EQ(moves.size(), 3u);
    EXPECT_EQ(moves[0].command, "Map/update/m1003");
    EXPECT_EQ(moves[0].Param("x"), "20");
    EXPECT_EQ(moves[0].Param("y"), "8");
    EXPECT_EQ(moves[0].Param("corner"), "1");
}

TEST_F(DefaultWorldFarmAnswers, FarmAnswersCarryLiveTimesAndTheVisitedFarm) {
    // Whole seconds since the epoch, to match the "ts" fields, taken before the first request.
    const auto now = std::chrono::duration_cast<std::chrono::seconds>(
                         std::chrono::system_clock::now().time_since_epoch()).count();
    // The plain data and the sync answer must both carry the neighbours and territories; the empty
    // query is traced as "data" so that a failure can be told apart.
    for (const std::string query : {"", "url_path=Sync/start"}) {
        SCOPED_TRACE(query.empty() ? "data" : query);
        const Json farm = Api(query);
        ASSERT_TRUE(farm.is_object());
        const Json& neighbors = farm["profile"]["neighbors"];
        // Checked before get<long long>(), which would throw on a time sent as text.
        ASSERT_TRUE(neighbors["n2"]["ts"].is_number_integer());
        ASSERT_TRUE(neighbors["n3"]["ts"].is_number_integer());
        EXPECT_LT(neighbors["n2"]["ts"].get<long long>(), now) << "a visitor due now";
        EXPECT_GT(neighbors["n3"]["ts"].get<long long>(), now + 300) << "a visitor due later";
        EXPECT_EQ(farm["Territories"], Json::parse("[6, 10]"));
    }
    const Json data = Api("");
    ASSERT_TRUE(data["map"]["main"]["m1009"]["build_complete_ts"].is_number_integer());
    EXPECT_GT(data["map"]["main"]["m1009"]["build_complete_ts"].get<long long>(), now) << "still being built";
    const Json sync = Api("url_path=Sync/start");
    // The sync answer splits what the plain data keeps under map.main: plots in "fields",
    // buildings in "map_items".
    EXPECT_TRUE(sync["fields"].contains("i_plot_1"));
    EXPECT_FALSE(sync["map_items"].contains("i_plot_1")) << "fields come apart from the other items";
    EXPECT_TRUE(sync["map_items"].contains("i_silo"));

    // The request still carries the player's own uid, 100001; friend_id alone picks the farm that
    // is shown.
    const Json visit = Api("url_path=Guest/visit_friend&friend_id=100002&check_repeat=0");
    EXPECT_EQ(visit["FriendProfile"]["uid"], "100002");
    EXPECT_TRUE(visit["UserData"]["main"].contains("building_workshop_1"));
    EXPECT_FALSE(visit.contains("map")) << "the own farm is not in a visit's answer";
}

}  // namespace
