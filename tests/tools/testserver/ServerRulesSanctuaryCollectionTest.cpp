// The stand-in's animal book against the default world: "unlock_animal"
// takes an animal once the player's cards of it reach its cost, per player,
// answers a second take as done, and can be refused.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <string>

#include "tests/support/TestEnv.h"
#include "tests/tools/testserver/StandInRules.h"
#include "tools/testserver/lib/TestServer.h"

namespace {

using Json = nlohmann::json;
using testsupport::kFarmNow;

constexpr const char* kTakeFox = "url_path=WildSanctuary/unlock_animal&sname=fox";

// Every test starts with the sanctuary already unlocked for the world's player, so what is refused
// or accepted afterwards depends on the animal and its cards.
class SanctuaryBookRules : public testsupport::StandInRules {
protected:
    SanctuaryBookRules() : StandInRules(kFarmNow) {}

    void SetUp() override {
        StandInRules::SetUp();
        // A fatal failure in the base's SetUp only returns from that function, so it is checked
        // here before the server is used.
        ASSERT_FALSE(HasFatalFailure());
        server_->SetPlayerLevel(kPlayer, 10);
        server_->SetPlayerItem(kPlayer, "coins", 5000);
        ASSERT_TRUE(Accepted(Api("url_path=WildSanctuary/unlock")));
    }

    // Gives 0 when the list is not an object, lacks the animal or holds no number for it, so "not
    // listed" reads as "not taken". The key is tested before indexing because the answer is const.
    // The profile and its sanctuary part must be there.
    long long Unlocked(const Json& answer, const char* card) {
        const Json& unlocked = answer["profile"]["wildsanctuary"]["unlocked"];
        return unlocked.is_object() && unlocked.contains(card) && unlocked[card].is_number()
                   ? unlocked[card].get<long long>()
                   : 0;
    }
};

TEST_F(SanctuaryBookRules, AnAnimalIsTakenOnceItsCardsReachItsCost) {
    // The world's fox costs 8 cards.
    server_->SetPlayerSanctuaryCards(kPlayer, "fox", 7);
    EXPECT_TRUE(Refused(Api(kTakeFox))) << "a card short";
    EXPECT_TRUE(Refused(Api("url_path=WildSanctuary/unlock_animal&sname=unicorn"))) << "no such animal";
    server_->SetPlayerSanctuaryCards(kPlayer, "fox", 8);
    const Json taken = Api(kTakeFox);
    ASSERT_TRUE(Accepted(taken)) << taken.dump();
    EXPECT_EQ(Unlocked(taken, "fox"), 1);
    EXPECT_TRUE(Accepted(Api(kTakeFox))) << "a resent take is answered as done";
    const Json got = Api("url_path=WildSanctuary/get&check_repeat=0");
    EXPECT_EQ(Unlocked(got, "fox"), 1) << "later loads list it taken";
    EXPECT_EQ(Unlocked(got, "zebra"), 0);

    // Another player's book is his own.
    const std::string other = "100002";
    // The second player gets an unlocked sanctuary as well; without it the refusal could come from
    // the closed sanctuary instead of the missing fox cards.
    server_->SetPlayerLevel(other, 10);
    server_->SetPlayerItem(other, "coins", 5000);
    ASSERT_TRUE(Accepted(Api("url_path=WildSanctuary/unlock", other)));
    EXPECT_TRUE(Refused(Api(kTakeFox, other)));
}

TEST_F(SanctuaryBookRules, ATakeCanBeRefused) {
    // Four cards are enough for the zebra, as the last take shows, so the first refusal is the
    // scripted one.
    server_->SetPlayerSanctuaryCards(kPlayer, "zebra", 4);
    server_->Script("WildSanctuary/unlock_animal", testserver::Behaviour{.refused = true, .times = 1});
    EXPECT_TRUE(Refused(Api("url_path=WildSanctuary/unlock_animal&sname=zebra")));
    // The refused take must not have marked the animal as taken.
    EXPECT_EQ(Unlocked(Api("url_path=WildSanctuary/get&check_repeat=0"), "zebra"), 0);
    EXPECT_TRUE(Accepted(Api("url_path=WildSanctuary/unlock_animal&sname=zebra"))) << "refused once only";
}

}  // namespace
