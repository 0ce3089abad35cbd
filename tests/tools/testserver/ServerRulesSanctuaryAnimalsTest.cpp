// The stand-in's orders of the taken sanctuary animals against the default
// world: the first order of a taken animal, its delivery with the goods or
// for rubies paying its rewards, the next order waiting the animal's period,
// a cancel moving on the same way, the speed-up for the animal's rubies, and
// a refusal of each.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <string>

#include "tests/support/TestEnv.h"
#include "tests/tools/testserver/StandInRules.h"
#include "tools/testserver/lib/TestServer.h"

namespace {

using Json = nlohmann::json;
using testsupport::kFarmNow;

// The world's zebra: 3 wheat for 2 pinecones, 40 coins, 10 experience and a
// nail; its next order after an hour, a wait that 5 rubies end.
class SanctuaryAnimalRules : public testsupport::StandInRules {
protected:
    SanctuaryAnimalRules() : StandInRules(kFarmNow) {}

    Json Animal(const std::string& action, const std::string& extra = {}) {
        return Api("url_path=WildSanctuary/" + action + "&slot_id=zebra" + extra);
    }
};

TEST_F(SanctuaryAnimalRules, ATakenAnimalsOrdersFollowItsCycleAndPeriod) {
    EXPECT_TRUE(Refused(Animal("get_animal"))) << "not taken";
    server_->SetPlayerSanctuaryAnimalTaken(kPlayer, "zebra");
    const Json first = Animal("get_animal");
    ASSERT_TRUE(Accepted(first)) << first.dump();
    EXPECT_EQ(first["order"]["order"][0]["sname"], "material_wheat");
    EXPECT_EQ(first["order"]["ts"], 0);
    EXPECT_EQ(Api("url_path=WildSanctuary/get&check_repeat=0")["animals"]["zebra"], first["order"]);

    server_->SetPlayerItem(kPlayer, "material_wheat", 1);
    EXPECT_TRUE(Refused(Animal("complete_animal"))) << "goods short";
    server_->SetPlayerItem(kPlayer, "ruby", 2);
    server_->SetPlayerItem(kPlayer, "coins", 0);
    server_->SetPlayerItem(kPlayer, "material_nail", 0);
    const Json delivered = Animal("complete_animal", "&by_ruby=1");
    ASSERT_TRUE(Accepted(delivered)) << delivered.dump();
    EXPECT_EQ(Held("material_wheat"), 0);
    EXPECT_EQ(Held("ruby"), 0) << "a ruby a missing unit";
    EXPECT_EQ(Held("coins"), 40);
    EXPECT_EQ(Held("pinecone"), 2);
    EXPECT_EQ(Held("material_nail"), 1);
    EXPECT_EQ(delivered["order"]["ts"], server_->Now() + 3600) << "the next order waits the period";
    EXPECT_EQ(delivered["profile"]["pinecone"], 2);
    EXPECT_FALSE(delivered["profile"]["wildsanctuary"].contains("animal_orders"));

    EXPECT_TRUE(Refused(Animal("complete_animal", "&by_ruby=1"))) << "it waits";
    EXPECT_TRUE(Refused(Animal("cancel_animal"))) << "it waits";
    server_->SetPlayerItem(kPlayer, "ruby", 4);
    EXPECT_TRUE(Refused(Animal("speedup_animal"))) << "rubies short";
    server_->SetPlayerItem(kPlayer, "ruby", 5);
    ASSERT_TRUE(Accepted(Animal("speedup_animal")));
    EXPECT_EQ(Held("ruby"), 0);
    EXPECT_TRUE(Refused(Animal("speedup_animal"))) << "nothing waits any more";

    const Json cancelled = Animal("cancel_animal");
    ASSERT_TRUE(Accepted(cancelled)) << cancelled.dump();
    EXPECT_EQ(cancelled["new_order"]["ts"], server_->Now() + 3600);
    EXPECT_EQ(cancelled["new_order"]["order"][0]["sname"], "material_wheat") << "the cycle starts again";
    server_->AdvanceTime(3600);
    EXPECT_EQ(Animal("get_animal")["order"]["ts"], cancelled["new_order"]["ts"]);

    for (const char* action : {"get_animal", "cancel_animal"}) {
        SCOPED_TRACE(action);
        server_->Script(std::string("WildSanctuary/") + action, testserver::Behaviour{.refused = true, .times = 1});
        EXPECT_TRUE(Refused(Animal(action)));
    }
    EXPECT_TRUE(Accepted(Animal("cancel_animal"))) << "refused once only";
}

}  // namespace
