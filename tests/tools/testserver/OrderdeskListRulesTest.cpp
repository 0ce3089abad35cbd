// The order board's list and its video order on the stand-in against the
// default world: the speed-up price, the video order's state and bonus (two
// nails, offered again an hour after it ends), the tutorial's order (two
// wheat) in the first slot once per player, and what a delivered order's
// truck brought.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <string>
#include <vector>

#include "tests/tools/testserver/StandInRules.h"

namespace {

using Json = nlohmann::json;

class OrderdeskListRules : public testsupport::StandInRules {
protected:
    OrderdeskListRules() : StandInRules(1800000000) {}

    Json List(const std::string& extra = "") { return Api("url_path=Orderdesk/list" + extra); }
};

TEST_F(OrderdeskListRules, TheListCarriesThePriceTheVideoOrderAndThePlayersDesk) {
    const Json list = List();
    ASSERT_TRUE(Accepted(list));
    EXPECT_EQ(list["speedup"], 3);
    EXPECT_EQ(list["video"], Json::parse(R"({"active":true,"bonus":{"sname":"material_nail","count":2}})"));
    EXPECT_EQ(list["list"]["slot_1"]["list"][0]["amount"], 5);
    EXPECT_FALSE(list["profile"].contains("bdrop_item")) << "nothing delivered";

    // The player's own desk: a delivery shows, and the truck's load with it.
    ASSERT_TRUE(Accepted(Api("url_path=Orderdesk/complete&slot_id=1")));
    const Json delivered = List();
    EXPECT_EQ(delivered["list"]["slot_1"]["complete"], true);
    EXPECT_EQ(delivered["profile"]["bdrop_item"], Json::parse(R"(["material_plank","material_nail"])"));
    // Collected, the slot holds the next order and no load is left.
    ASSERT_TRUE(Accepted(Api("url_path=Orderdesk/get_bonus&slot_id=1")));
    EXPECT_FALSE(List()["profile"].contains("bdrop_item"));
}

TEST_F(OrderdeskListRules, TheTutorialsOrderTakesTheFirstSlotOncePerPlayer) {
    struct Case {
        const char* what;
        std::string uid;
        std::string extra;
        long long wheatAsked;
    };
    const std::vector<Case> cases = {
        {"a list without the tutorial", kPlayer, "", 5},
        {"the tutorial's list", kPlayer, "&tutorial=1", 2},
        {"the tutorial's order stays", kPlayer, "", 2},
        {"asked again it is not renewed", kPlayer, "&tutorial=0", 2},
        {"another player gets his", "100002", "&tutorial=1", 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const Json list = Api("url_path=Orderdesk/list" + c.extra, c.uid);
        ASSERT_TRUE(Accepted(list));
        EXPECT_EQ(list["list"]["slot_1"]["list"][0]["sname"], "material_wheat");
        EXPECT_EQ(list["list"]["slot_1"]["list"][0]["amount"], c.wheatAsked);
    }
    // Delivered and collected, the order the tutorial handed out does not come back.
    ASSERT_TRUE(Accepted(Api("url_path=Orderdesk/complete&slot_id=1")));
    EXPECT_EQ(Held("material_wheat"), 12 - 2);
    ASSERT_TRUE(Accepted(Api("url_path=Orderdesk/get_bonus&slot_id=1")));
    EXPECT_NE(List("&tutorial=1")["list"]["slot_1"]["list"][0]["amount"], 2);
}

TEST_F(OrderdeskListRules, TheVideoOrderPaysOnceAndComesBackAfterItsCooldown) {
    struct Case {
        const char* what;
        long long wait;
        std::string bonus;
        bool accepted;
        long long nails;
    };
    const std::vector<Case> cases = {
        {"neither watched nor cancelled", 0, "2", false, 3},
        {"watched", 0, "1", true, 5},
        {"watched twice", 0, "1", false, 5},
        {"cancelled while none is offered", 0, "0", false, 5},
        {"still cooling down", 3599, "1", false, 5},
        // An hour after the last one ended.
        {"offered again, cancelled", 1, "0", true, 5},
        {"cancelled leaves none", 0, "1", false, 5},
        {"an hour on, watched", 3600, "1", true, 7},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        server_->AdvanceTime(c.wait);
        EXPECT_EQ(Accepted(Api("url_path=Orderdesk/complete_by_video&bonus=" + c.bonus)), c.accepted);
        EXPECT_EQ(Held("material_nail"), c.nails);
    }
    EXPECT_FALSE(List()["video"]["active"].get<bool>());
    server_->AdvanceTime(3600);
    EXPECT_TRUE(List()["video"]["active"].get<bool>());
}

}  // namespace
