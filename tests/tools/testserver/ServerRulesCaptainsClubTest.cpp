// The stand-in server's own rules for the captains club against the default
// world: "Regatta/get" carries the club's prices as the game settings hold
// them, and "Regatta/captainclub_purchase" takes an item's cost from the
// player's co-op points in the list's order, once an item; every answer's
// profile tells the points and the bought items.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <string>

#include "tests/tools/testserver/StandInRules.h"

namespace {

using Json = nlohmann::json;

// The world's captain: 70 points and the anchor at the start.
constexpr const char* kCaptain = "100020";

class CaptainsClubRules : public testsupport::StandInRules {
protected:
    CaptainsClubRules() : StandInRules(testsupport::kFarmNow) {}

    Json Buy(const std::string& sname, const std::string& uid = kCaptain) {
        return Regatta("captainclub_purchase", "sname=" + sname, uid);
    }
    static Json Club(const Json& answer) {
        const Json profile = answer.is_object() ? answer.value("profile", Json::object()) : Json::object();
        return profile.value("coop", Json::object());
    }
    // The points the player holds now, as his farm answer tells them.
    Json Points(const std::string& uid = kCaptain) { return Club(Api("", uid)).value("wheels", Json()); }
};

TEST_F(CaptainsClubRules, PricesComeWithTheEventAndPurchasesGoInOrderOnce) {
    const Json event = Regatta("get", {}, kCaptain);
    ASSERT_TRUE(Accepted(event));
    EXPECT_EQ(event["conf"]["captainsclub"]["lighthouse"], (Json{{"sort", 2}, {"cost", 40}}));
    EXPECT_EQ(Club(event)["wheels"], 70);
    EXPECT_EQ(Club(event)["captainclub"], (Json{{"anchor", 1}}));

    const struct {
        const char* what;
        const char* sname;
        bool accepted;
        long long points;
    } steps[] = {
        {"an earlier item open", "ship_wheel", false, 70},
        {"bought already", "anchor", false, 70},
        {"no such item", "nothing", false, 70},
        {"the next in order", "lighthouse", true, 30},
        {"once only", "lighthouse", false, 30},
        {"too few points", "ship_wheel", false, 30},
    };
    for (const auto& s : steps) {
        SCOPED_TRACE(s.what);
        const Json answer = Buy(s.sname);
        EXPECT_EQ(Accepted(answer), s.accepted);
        if (s.accepted) {
            EXPECT_EQ(Club(answer)["wheels"], s.points) << "the answer's profile";
        }
        EXPECT_EQ(Points(), s.points);
    }
    EXPECT_EQ(Club(Api("", kCaptain))["captainclub"], (Json{{"anchor", 1}, {"lighthouse", 1}}))
        << "the farm answer";
    // Another player of the world holds no points of the captain's.
    EXPECT_FALSE(Accepted(Buy("anchor", kPlayer)));
    EXPECT_EQ(Points(kPlayer), 0);
}

}  // namespace
