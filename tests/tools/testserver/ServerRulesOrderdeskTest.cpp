// The stand-in server's own rules for the order board against the default
// world, on a clock the test sets: what each action accepts or refuses, what
// it takes and pays, and the board the list and the re-synchronisation show.
#include <gtest/gtest.h>
#include <httplib.h>
#include <nlohmann/json.hpp>

#include <memory>
#include <string>
#include <vector>

#include "tests/support/TestEnv.h"
#include "tests/tools/testserver/StandInRules.h"
#include "tools/testserver/lib/TestServer.h"

namespace {

using Json = nlohmann::json;

using testsupport::kFarmNow;

class OrderdeskRules : public testsupport::StandInRules {
protected:
    OrderdeskRules() : StandInRules(kFarmNow) {}

    Json Desk() const { return Json::parse(server_->PlayerOrderDesk(kPlayer)); }
};

// The world's board: slot_1 wants 5 wheat (12 held), slot_2 2 corn and an egg,
// slot_3 two eggs and waits five minutes; the pool holds two orders; the first
// truck brings a plank and a nail back, the second nothing.
TEST_F(OrderdeskRules, EachActionIsAcceptedOnlyWhenTheBoardAndTheHoldingsAllowIt) {
    struct Case {
        const char* what;
        std::string query;
        bool accepted;
    };
    const std::vector<Case> cases = {
        {"no slot named", "url_path=Orderdesk/complete", false},
        {"no such slot", "url_path=Orderdesk/complete&slot_id=7", false},
        {"a bonus before the delivery", "url_path=Orderdesk/get_bonus&slot_id=1", false},
        {"a waiting order", "url_path=Orderdesk/complete&slot_id=3", false},
        {"an open order has nothing to speed up", "url_path=Orderdesk/speedup&slot_id=1", false},
        {"the delivery", "url_path=Orderdesk/complete&slot_id=1", true},
        {"delivered once", "url_path=Orderdesk/complete&slot_id=1", false},
        {"the waiting order sped up", "url_path=Orderdesk/speedup&slot_id=3", true},
        {"its wait is over", "url_path=Orderdesk/speedup&slot_id=3", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(Accepted(Api(c.query)), c.accepted);
    }
    EXPECT_EQ(Held("material_wheat"), 7);
    EXPECT_EQ(Held("ruby"), 17);
    EXPECT_EQ(Desk()["list"]["slot_3"]["ts"], 0);

    server_->SetPlayerItem(kPlayer, "material_corn", 1);
    EXPECT_FALSE(Accepted(Api("url_path=Orderdesk/complete&slot_id=2"))) << "one corn of two";
    EXPECT_EQ(Held("material_corn"), 1);
    EXPECT_EQ(Held("material_egg"), 3);
}

TEST_F(OrderdeskRules, TheBonusPaysWhatTheTruckBroughtAndTheNextOrderFollowsFromThePool) {
    const Json delivered = Api("url_path=Orderdesk/complete&slot_id=1");
    ASSERT_TRUE(Accepted(delivered));
    EXPECT_EQ(delivered["drop_material"], Json::parse(R"(["material_plank","material_nail"])"));
    EXPECT_EQ(delivered["inventory_upd"]["material_wheat"], 7);

    // What the truck brought, whatever the request says it brought.
    const Json bonus = Api("url_path=Orderdesk/get_bonus&slot_id=1&bdrop=material_dynamite");
    ASSERT_TRUE(Accepted(bonus));
    EXPECT_EQ(bonus["Drop"], Json::parse(R"([{"material":"material_plank","count":1},{"material":"material_nail","count":1}])"));
    EXPECT_EQ(Held("material_plank"), 7);
    EXPECT_EQ(Held("material_dynamite"), 1);
    EXPECT_EQ(Held("coins"), 540);
    EXPECT_EQ(Held("exp"), 46);
    EXPECT_EQ(bonus["new_order"]["hero"], 2);
    EXPECT_EQ(bonus["new_order"]["ts"], 0);
    EXPECT_EQ(bonus["list"]["slot_1"], bonus["new_order"]);
    EXPECT_EQ(bonus["pool"].size(), 1u);

    // A cancel's successor waits ten minutes; a dry pool is refilled first.
    const Json cancelled = Api("url_path=Orderdesk/cancel&slot_id=2");
    ASSERT_TRUE(Accepted(cancelled));
    EXPECT_EQ(cancelled["new_order"]["ts"], kFarmNow + 600);
    EXPECT_TRUE(cancelled["pool"].empty());
    const Json refilled = Api("url_path=Orderdesk/cancel&slot_id=1");
    EXPECT_EQ(refilled["new_order"]["list"][0]["sname"], "material_wheat");
    EXPECT_EQ(refilled["new_order"]["list"][0]["amount"], 2);
    EXPECT_EQ(refilled["pool"].size(), 1u);

    // Bought: four eggs asked, three held, the missing one at the world's price of none.
    server_->AdvanceTime(600);
    const Json bought = Api("url_path=Orderdesk/buy_and_complete&slot_id=2");
    ASSERT_TRUE(Accepted(bought));
    EXPECT_EQ(Held("material_egg"), 0);
    EXPECT_EQ(Held("ruby"), 20);
    EXPECT_TRUE(bought["drop_material"].empty());

    // The list and the re-synchronisation show the board as it stands.
    const Json list = Api("url_path=Orderdesk/list");
    EXPECT_EQ(list["list"], Desk()["list"]);
    EXPECT_EQ(list["pool"], Desk()["pool"]);
    EXPECT_EQ(Api("url_path=Sync/start")["orderdesk"], Desk());
}

}  // namespace
