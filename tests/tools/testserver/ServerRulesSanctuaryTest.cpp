// The stand-in's sanctuary against the default world: the ship sold at its
// outer map level and price (or for rubies), listed among the unlocked
// features from then on, and "WildSanctuary/get" answering the world's four
// animals with the player's cards and pinecones; both can be refused.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <string>

#include "tests/support/TestEnv.h"
#include "tests/tools/testserver/StandInRules.h"
#include "tools/testserver/lib/TestServer.h"

namespace {

using Json = nlohmann::json;
using testsupport::kFarmNow;

class SanctuaryRules : public testsupport::StandInRules {
protected:
    SanctuaryRules() : StandInRules(kFarmNow) {}
};

TEST_F(SanctuaryRules, TheShipIsSoldAtItsLevelAndPriceAndThenLoads) {
    EXPECT_FALSE(Accepted(Api("url_path=WildSanctuary/get&check_repeat=0"))) << "locked";
    server_->SetPlayerLevel(kPlayer, 2);
    server_->SetPlayerItem(kPlayer, "coins", 5000);
    EXPECT_FALSE(Accepted(Api("url_path=WildSanctuary/unlock"))) << "below the ship's level";
    server_->SetPlayerLevel(kPlayer, 3);
    server_->SetPlayerItem(kPlayer, "coins", 100);
    EXPECT_FALSE(Accepted(Api("url_path=WildSanctuary/unlock"))) << "coins short";
    EXPECT_EQ(Held("coins"), 100) << "a refusal takes nothing";
    server_->SetPlayerItem(kPlayer, "ruby", 200);
    ASSERT_TRUE(Accepted(Api("url_path=WildSanctuary/unlock&by_ruby=1")));
    EXPECT_EQ(Held("coins"), 0);
    EXPECT_EQ(Held("ruby"), 0) << "the 200 coins short, a ruby each";
    EXPECT_TRUE(Api("")["profile"]["unlocked_features"].contains("wildsanctuary"));

    server_->SetPlayerItem(kPlayer, "pinecone", 4);
    const Json got = Api("url_path=WildSanctuary/get&check_repeat=0");
    ASSERT_TRUE(Accepted(got)) << got.dump();
    EXPECT_EQ(got["settings"]["animals_cost"].size(), 4u);
    EXPECT_TRUE(got["animals_settings"].contains("bonus_cone"));
    EXPECT_TRUE(got.contains("leo_settings"));
    EXPECT_TRUE(got["animals"].empty()) << "no animal taken: no animal orders";
    EXPECT_EQ(got["profile"]["pinecone"], 4);
    EXPECT_TRUE(got["profile"]["wildsanctuary"].contains("cards"));

    for (const char* route : {"WildSanctuary/get", "WildSanctuary/unlock"}) {
        SCOPED_TRACE(route);
        server_->Script(route, testserver::Behaviour{.refused = true, .times = 1});
        EXPECT_TRUE(Refused(Api(std::string("url_path=") + route + "&check_repeat=0")));
        EXPECT_TRUE(Accepted(Api(std::string("url_path=") + route + "&check_repeat=0"))) << "refused once only";
    }
}

}  // namespace
