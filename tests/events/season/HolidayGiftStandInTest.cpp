// The stand-in's "Gift/collect": a configured gift paid once, within its
// dates and levels, and kept in the profile's "holiday".
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/tools/testserver/StandInRules.h"

namespace {

using testsupport::kDay;
using testsupport::kFarmNow;

class HolidayGiftStandIn : public testsupport::StandInRules {
protected:
    // The fixed time makes limits one unit away exact: "over" ends at kFarmNow - 1 and is refused,
    // "ends_now" ends at kFarmNow and is still paid.
    HolidayGiftStandIn() : StandInRules(kFarmNow) {}

    void SetUp() override {
        // The base SetUp runs first, since the section is switched on the server it leaves ready.
        StandInRules::SetUp();
        // The world's player is at level 3.
        server_->SwitchGameSettingsSection(
            "holiday_gift_config",
            Json{{"gifts",
                  {{{"gift_id", "open"}, {"ts", kFarmNow - kDay}, {"ts_end", kFarmNow + kDay},
                    {"bonus_items", {{{"name", "coins"}, {"count", 40}}, {{"name", "ruby"}, {"count", 3}}}}},
                   {{"gift_id", "later"}, {"ts", kFarmNow + 1}, {"ts_end", kFarmNow + kDay},
                    {"bonus_items", {{{"name", "coins"}, {"count", 1}}}}},
                   {{"gift_id", "over"}, {"ts", kFarmNow - kDay}, {"ts_end", kFarmNow - 1},
                    {"bonus_items", {{{"name", "coins"}, {"count", 1}}}}},
                   {{"gift_id", "ends_now"}, {"ts", kFarmNow - kDay}, {"ts_end", kFarmNow},
                    {"bonus_items", {{{"name", "coins"}, {"count", 7}}}}},
                   {{"gift_id", "senior"}, {"ts", 0}, {"ts_end", kFarmNow + kDay}, {"show_from_level", 4},
                    {"bonus_items", {{{"name", "coins"}, {"count", 1}}}}},
                   {{"gift_id", "junior"}, {"ts", 0}, {"ts_end", kFarmNow + kDay}, {"show_to_level", 2},
                    {"bonus_items", {{{"name", "coins"}, {"count", 1}}}}},
                   {{"gift_id", "exactly"}, {"ts", 0}, {"ts_end", kFarmNow + kDay}, {"show_from_level", 3},
                    {"show_to_level", 3}, {"bonus_items", {{{"name", "coins"}, {"count", 2}}}}}}}}
                .dump());
    }

    // The id goes into the query as it stands, so it must be plain text. An empty id still sends
    // the parameter, with an empty value.
    Json Collect(const std::string& id) { return Api("url_path=Gift/collect&check_repeat=1&gift_id=" + id); }
};

TEST_F(HolidayGiftStandIn, AGiftIsPaidOnceAndKeptInTheProfile) {
    const long long coins = Held("coins");
    const long long rubies = Held("ruby");
    const Json first = Collect("open");
    ASSERT_TRUE(Accepted(first)) << first.dump();
    EXPECT_EQ(Held("coins"), coins + 40);
    EXPECT_EQ(Held("ruby"), rubies + 3);
    EXPECT_EQ(first["profile"]["holiday"]["open"], 1);
    // The refusal alone would not show that nothing was paid, so the coins are compared again:
    // they must be 40 up, not 80.
    EXPECT_TRUE(Refused(Collect("open"))) << "a second take";
    EXPECT_EQ(Held("coins"), coins + 40);
    // A separate farm request shows that the mark is stored with the player and not just written
    // into the answer to the take.
    const Json farm = Api("");
    EXPECT_EQ(farm["profile"]["holiday"]["open"], 1) << "the farm answer names it from then on";
}

// With the player at level 3, "senior" (from 4) and "junior" (to 2) miss by one level, while
// "exactly" (3 to 3) fits.
TEST_F(HolidayGiftStandIn, OnlyWithinItsDatesAndLevels) {
    struct Case {
        const char* id;
        bool paid;
    };
    for (const Case& c : std::vector<Case>{{"later", false}, {"over", false}, {"ends_now", true}, {"senior", false},
                                           {"junior", false}, {"exactly", true}, {"unknown", false}, {"", false}}) {
        SCOPED_TRACE(c.id);
        // Read anew for each row, because the rows share one player and the paid ones raise the
        // count.
        const long long coins = Held("coins");
        const Json answer = Collect(c.id);
        EXPECT_EQ(Accepted(answer), c.paid) << answer.dump();
        EXPECT_EQ(Held("coins") > coins, c.paid);
    }
}

// The world's farms are written with the world's gifts taken, but for the
// player they wait for (holly); a gift taken here joins them.
TEST_F(HolidayGiftStandIn, TheGiftsAFarmWasWrittenWithAsTakenStayTaken) {
    for (const char* uid : {"100001", "100020", "100015"}) {
        SCOPED_TRACE(uid);
        const Json holiday = Api("", uid)["profile"]["holiday"];
        // A gift absent from the record reads as 0 here, so it fails the comparison and the record
        // is printed.
        EXPECT_EQ(holiday.value("winter_gift", 0), 1) << holiday.dump();
        EXPECT_EQ(holiday.value("harvest_gift", 0), 1) << holiday.dump();
    }
    const Json holly = Api("", "100030")["profile"]["holiday"];
    // The type is tested as well, because a null node also counts as empty; the record has to be
    // there and hold nothing.
    EXPECT_TRUE(holly.is_object() && holly.empty()) << holly.dump();
    // This take is made by the default player, not by holly, so the new mark has to appear beside
    // the ones his farm was written with.
    ASSERT_TRUE(Accepted(Collect("open")));
    const Json holiday = Api("")["profile"]["holiday"];
    EXPECT_EQ(holiday.value("open", 0), 1);
    EXPECT_EQ(holiday.value("winter_gift", 0), 1) << holiday.dump();
}

// The scripted refusal is used up by the first request. The second reaches the rules, and its
// acceptance shows that the refused take left no mark on the gift.
TEST_F(HolidayGiftStandIn, ARefusedTakePaysNothingAndTheGiftStaysOpen) {
    server_->Script("Gift/collect", testserver::Behaviour{.refused = true, .times = 1});
    const long long coins = Held("coins");
    EXPECT_TRUE(Refused(Collect("open")));
    EXPECT_EQ(Held("coins"), coins);
    EXPECT_TRUE(Accepted(Collect("open")));
    EXPECT_EQ(Held("coins"), coins + 40);
}

}  // namespace
