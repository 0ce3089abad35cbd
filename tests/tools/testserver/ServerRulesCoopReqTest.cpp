// The stand-in's "Coop/request_create": one request per member, free once the
// period has passed and before that only for the rubies its whole hours left
// set ("speedup" 1), nothing from a plain member within a day of joining,
// the count his item's category allows; refused on a script like every row.
#include <string>

#include "tests/tools/testserver/StandInRules.h"

namespace testsupport {
namespace {

constexpr long long kMinute = 60;

class ServerRulesCoopReq : public StandInRules {
protected:
    ServerRulesCoopReq() : StandInRules(kNow) {}

    Json Create(const std::string& uid, const std::string& item, long long count, int speedup, long long coop = 7) {
        return Api("url_path=Coop/request_create&coop_id=" + std::to_string(coop) + "&res_name=" + item +
                       "&res_count=" + std::to_string(count) + "&speedup=" + std::to_string(speedup),
                   uid);
    }
    static std::string Error(const Json& answer) { return answer.is_object() ? answer.value("error", "") : ""; }
};

TEST_F(ServerRulesCoopReq, TheCountByCategory) {
    struct Case {
        const char* item;
        long long count;
        const char* error;  // empty: accepted
    };
    const Case cases[] = {
        {"agro_wheat", 5, "wrong count"},
        {"agro_wheat", 11, "wrong count"},
        {"recipe_picnic_basket", 2, "wrong count"},
        {"recipe_picnic_basket", 1, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.item) + " x" + std::to_string(c.count));
        server_->AdvanceTime(7 * kHour);
        const Json answer = Create(kMember, c.item, c.count, 0);
        EXPECT_EQ(Error(answer), c.error) << answer.dump();
        EXPECT_EQ(Accepted(answer), std::string(c.error).empty());
    }
    const Json made = Api("url_path=Coop/get_info&coop_id=7&nocache=1")["coop"]["requests"][kMember];
    EXPECT_EQ(made["sname"], "recipe_picnic_basket");
    EXPECT_EQ(made["count"], 1);
}

// Prices [2, 4, 6, 8, 10, 12] over a six-hour period: 5 h 59 min left costs
// the first, 40 min the last, each only with "speedup" 1 and as the server
// takes it; after the period the request is free again.
TEST_F(ServerRulesCoopReq, ThePeriodAndItsPrices) {
    const long long rubies = Held("ruby", kMember);
    ASSERT_GE(rubies, 14);
    const Json first = Create(kMember, "agro_corn", 10, 0);
    ASSERT_TRUE(Accepted(first)) << first.dump();
    EXPECT_EQ(first["request"]["ts"], server_->Now());
    EXPECT_EQ(first["coop"]["requests"][kMember]["sname"], "agro_corn") << "the co-op as it stands";
    EXPECT_EQ(Held("ruby", kMember), rubies) << "the first one is free";

    struct Case {
        const char* name;
        long long after;  // seconds after the last request
        int speedup;
        const char* error;
        long long price;
    };
    const Case cases[] = {
        {"5 h 59 min left, no speed-up", kMinute, 0, "request period", 0},
        {"5 h 59 min left", 0, 1, "", 2},
        {"40 min left", 5 * kHour + 20 * kMinute, 1, "", 12},
        {"the period over", 6 * kHour, 0, "", 0},
        {"the period over, a speed-up asked costs nothing", 6 * kHour, 1, "", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        server_->AdvanceTime(c.after);
        const long long before = Held("ruby", kMember);
        const Json answer = Create(kMember, "agro_wheat", 10, c.speedup);
        EXPECT_EQ(Error(answer), c.error) << answer.dump();
        EXPECT_EQ(Held("ruby", kMember), before - c.price);
    }

    // Short of rubies: refused, nothing taken, the running request stays.
    server_->AdvanceTime(kHour);
    server_->SetPlayerItem(kMember, "ruby", 1);
    const Json poor = Create(kMember, "agro_rice", 10, 1);
    EXPECT_EQ(Error(poor), "not enought founds");
    EXPECT_EQ(Held("ruby", kMember), 1);
    EXPECT_EQ(Api("url_path=Coop/get_info&coop_id=7")["coop"]["requests"][kMember]["sname"], "agro_wheat");
}

// A plain member waits a day after joining; an elder who joined an hour ago
// does not; donations waiting to be collected come first.
TEST_F(ServerRulesCoopReq, TheJoinRestrictionAndCollectingFirst) {
    // "100012" is co-op 7's elder, in it for an hour.
    EXPECT_TRUE(Accepted(Create("100012", "agro_wheat", 10, 0)));
    const Json joined = Api("url_path=Coop/join&id=21", "300");
    ASSERT_TRUE(Accepted(joined)) << joined.dump();
    EXPECT_EQ(Error(Create("300", "agro_wheat", 10, 0, 21)), "joined too recently");
    server_->AdvanceTime(23 * kHour);
    EXPECT_EQ(Error(Create("300", "agro_wheat", 10, 1, 21)), "joined too recently") << "rubies do not shorten it";
    server_->AdvanceTime(kHour);
    EXPECT_TRUE(Accepted(Create("300", "agro_wheat", 10, 0, 21)));

    // "100003" has two donations waiting.
    EXPECT_EQ(Error(Create("100003", "agro_wheat", 10, 0)), "collect first");
    EXPECT_EQ(Error(Create("100021", "agro_wheat", 10, 0)), "not in this co-op");
}

TEST_F(ServerRulesCoopReq, CanBeRefused) {
    testserver::Behaviour refused;
    refused.refused = true;
    server_->Script("Coop/request_create", refused);
    EXPECT_TRUE(Refused(Create(kMember, "agro_wheat", 10, 0)));
    server_->ClearScripts();
    EXPECT_TRUE(Accepted(Create(kMember, "agro_wheat", 10, 0)));
}

}  // namespace
}  // namespace testsupport
