// The stand-in's keeper orders against the default world: three slots, the
// last waiting; a ready slot delivered with its goods, for rubies or once in
// the first lesson without them, paying coins, experience and its card; a
// cancel's waiting new order; a speed-up's rubies; each can be refused.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <string>

#include "tests/support/TestEnv.h"
#include "tests/tools/testserver/StandInRules.h"
#include "tools/testserver/lib/TestServer.h"

namespace keeper_rules_test {

using Json = nlohmann::json;
using testsupport::kFarmNow;

// Every test starts at level 3 with the sanctuary unlocked. Requests name a slot by its bare
// number, "1", while the answers key it as "s1". A slot's "ts" is 0 when it is ready and otherwise
// the second its wait ends.
class KeeperRules : public testsupport::StandInRules {
protected:
    KeeperRules() : StandInRules(kFarmNow) {}

    void SetUp() override {
        StandInRules::SetUp();
        server_->SetPlayerLevel(kPlayer, 3);
        server_->SetPlayerItem(kPlayer, "coins", 300);
        ASSERT_TRUE(Accepted(Api("url_path=WildSanctuary/unlock")));
    }

    // Asks the server anew on each call, so comparing two results shows what it has stored.
    Json Slots() { return Api("url_path=WildSanctuary/get&check_repeat=0")["leo"]; }
    Json Complete(const std::string& slot, const std::string& extra = {}) {
        return Api("url_path=WildSanctuary/complete_leo&slot_id=" + slot + extra);
    }
    // A card the player has never received counts as 0.
    long long Cards(const std::string& card) {
        const Json got = Api("url_path=WildSanctuary/get&check_repeat=0");
        return got["profile"]["wildsanctuary"]["cards"].value(card, 0LL);
    }
};

TEST_F(KeeperRules, ThreeSlotsTheLastWaiting) {
    const Json slots = Slots();
    ASSERT_EQ(slots.size(), 3u) << slots.dump();
    EXPECT_EQ(slots["s1"]["ts"], 0);
    EXPECT_EQ(slots["s2"]["ts"], 0);
    EXPECT_EQ(slots["s3"]["ts"], server_->Now() + 1800);
    EXPECT_EQ(slots["s1"]["bonus"]["giraffe"], 1);
    EXPECT_EQ(slots["s2"]["bonus"]["exp"], 15) << "the world's second order pays under \"exp\"";
    // Loading must not deal new orders or restart the third slot's wait.
    EXPECT_EQ(Slots(), slots) << "the same slots on a second load";
    const Json settings = Api("url_path=WildSanctuary/get&check_repeat=0")["leo_settings"];
    EXPECT_EQ(settings["speedup"], 5);
    EXPECT_EQ(settings["cancel_period"], 600);
}

TEST_F(KeeperRules, ADeliveryTakesTheGoodsAndPaysItsReward) {
    // The wheat is complete and just one egg is missing, so a delivery that took goods one by one
    // before checking them all would show in the wheat count.
    server_->SetPlayerItem(kPlayer, "material_wheat", 3);
    server_->SetPlayerItem(kPlayer, "material_egg", 1);
    EXPECT_FALSE(Accepted(Complete("1"))) << "an egg short";
    EXPECT_EQ(Held("material_wheat"), 3) << "a refusal takes nothing";
    EXPECT_FALSE(Accepted(Complete("3"))) << "the slot waits";
    EXPECT_FALSE(Accepted(Complete("4"))) << "no such slot";

    server_->SetPlayerItem(kPlayer, "material_egg", 2);
    // Taken just before the delivery, since unlocking the sanctuary comes first and the starting
    // amounts are not what is tested.
    const long long coins = Held("coins");
    const long long exp = Held("exp");
    const Json done = Complete("1");
    ASSERT_TRUE(Accepted(done)) << done.dump();
    EXPECT_EQ(Held("material_wheat"), 0);
    EXPECT_EQ(Held("material_egg"), 0);
    EXPECT_EQ(Held("coins"), coins + 40);
    EXPECT_EQ(Held("exp"), exp + 12);
    EXPECT_EQ(done["profile"]["wildsanctuary"]["cards"]["giraffe"], 1);
    EXPECT_EQ(done["leo"].size(), 3u) << "the whole set";
    EXPECT_EQ(done["leo"]["s1"]["bonus"], Slots()["s1"]["bonus"]);
    // The text comparison works because the library dumps object keys in alphabetical order.
    EXPECT_NE(done["leo"]["s1"]["bonus"].dump(), R"({"coins":40,"giraffe":1,"xp":12})") << "the next order dealt";
    EXPECT_TRUE(done.contains("leo_settings"));

    // For rubies: the four corn short, at the catalogue's two rubies each.
    server_->SetPlayerItem(kPlayer, "material_corn", 0);
    // Four corn at 2 rubies each cost 8, so 7 is one short and 8 leaves nothing.
    server_->SetPlayerItem(kPlayer, "ruby", 7);
    EXPECT_TRUE(Refused(Complete("2", "&by_ruby=1"))) << "a ruby short";
    server_->SetPlayerItem(kPlayer, "ruby", 8);
    ASSERT_TRUE(Accepted(Complete("2", "&by_ruby=1")));
    EXPECT_EQ(Held("ruby"), 0);
    EXPECT_EQ(Cards("zebra"), 1);
}

// Free once, paying the lesson's giraffe card whatever card the slot names,
// and only while the player's record has not marked the lesson done.
TEST_F(KeeperRules, TheFirstLessonsDeliveryIsFreeOnceWhileTheLessonRuns) {
    const Json slot = Slots()["s2"];
    // If this slot paid a giraffe itself, the card check below could not tell the lesson's card
    // from the slot's.
    ASSERT_FALSE(slot["bonus"].contains("giraffe")) << slot.dump();
    ASSERT_TRUE(Accepted(Complete("2", "&tutorial=1")));
    EXPECT_EQ(Cards("giraffe"), 1) << "the lesson's card";
    EXPECT_EQ(Cards("zebra"), 0) << "not the slot's";
    // Another slot is tried on purpose: the free delivery is used up for the player, not for the
    // slot.
    EXPECT_FALSE(Accepted(Complete("1", "&tutorial=1"))) << "once per player";
}

TEST_F(KeeperRules, TheFirstLessonsDeliveryIsRefusedOnceTheLessonIsDone) {
    server_->SetPlayerSettings(kPlayer, R"({"wild_sanctuary_unlock_tutorial":true})");
    EXPECT_TRUE(Refused(Complete("1", "&tutorial=1")));
    EXPECT_EQ(Cards("giraffe"), 0);
    // A mark set to false counts as not done. That the delivery now goes through also shows the
    // refused one did not use up the free one.
    server_->SetPlayerSettings(kPlayer, R"({"wild_sanctuary_unlock_tutorial":false})");
    EXPECT_TRUE(Accepted(Complete("1", "&tutorial=1")));
}

TEST_F(KeeperRules, ACancelDealsAWaitingOrderWhichRubiesSpeedUp) {
    EXPECT_FALSE(Accepted(Api("url_path=WildSanctuary/cancel&slot_id=3"))) << "already waiting";
    const Json cancelled = Api("url_path=WildSanctuary/cancel&slot_id=1");
    ASSERT_TRUE(Accepted(cancelled)) << cancelled.dump();
    // The wait is the "cancel_period" of 600 seconds, counted from the cancel.
    EXPECT_EQ(cancelled["new_order"]["ts"], server_->Now() + 600);
    EXPECT_EQ(Slots()["s1"], cancelled["new_order"]);
    EXPECT_FALSE(Accepted(Complete("1"))) << "the new order waits";

    server_->SetPlayerItem(kPlayer, "ruby", 4);
    EXPECT_FALSE(Accepted(Api("url_path=WildSanctuary/speedup&slot_id=1"))) << "a ruby short";
    // The speed-up costs 5 whatever is held: 4 was refused, and 7 leaves 2.
    server_->SetPlayerItem(kPlayer, "ruby", 7);
    ASSERT_TRUE(Accepted(Api("url_path=WildSanctuary/speedup&slot_id=1")));
    EXPECT_EQ(Held("ruby"), 2);
    EXPECT_EQ(Slots()["s1"]["ts"], 0);
    EXPECT_FALSE(Accepted(Api("url_path=WildSanctuary/speedup&slot_id=1"))) << "no longer waiting";

    // The clock ends a wait as well.
    server_->AdvanceTime(1800);
    // The third slot's 1800 seconds are over by now, so with its eggs in the barn it can be
    // delivered without a speed-up.
    server_->SetPlayerItem(kPlayer, "material_egg", 3);
    EXPECT_TRUE(Accepted(Complete("3")));
}

TEST_F(KeeperRules, EachCanBeRefused) {
    // Each query names a slot in the state its action needs, two ready and the third waiting, so
    // the slot's state is not what refuses it.
    for (const char* query : {"url_path=WildSanctuary/complete_leo&slot_id=1&tutorial=1",
                              "url_path=WildSanctuary/cancel&slot_id=2", "url_path=WildSanctuary/speedup&slot_id=3"}) {
        SCOPED_TRACE(query);
        // Cuts out the route the script is keyed by: it skips the 9 characters of "url_path=" and
        // stops before the first "&", which every query here must have. The second one gives
        // "WildSanctuary/cancel", 20 characters from position 9 to 29.
        const std::string route = std::string(query).substr(9, std::string(query).find('&') - 9);
        server_->Script(route, testserver::Behaviour{.refused = true, .times = 1});
        EXPECT_TRUE(Refused(Api(query)));
    }
    EXPECT_EQ(Cards("giraffe"), 0) << "a refusal changes nothing";
    // A cancel that had gone through would have left this slot waiting 600 seconds.
    EXPECT_EQ(Slots()["s2"]["ts"], 0);
}

}  // namespace keeper_rules_test
