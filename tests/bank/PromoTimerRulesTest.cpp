// The stand-in's countdowns of the timed bank offers ("save_PromoTimer"),
// on a clock the test sets: a countdown starts when it never ran or its run
// is over, a running one is left, an offer the bank does not sell is
// refused, and the farm answer's "PromoTimer" shows the starts.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/tools/testserver/StandInRules.h"

namespace promo_timer_rules_test {

constexpr long long kNow = 1800000000;
// A player the world does not list: no start of the world's for him.
constexpr const char* kStranger = "100041";
constexpr const char* kSorrel = "100040";

class PromoTimerRules : public testsupport::StandInRules {
protected:
    PromoTimerRules() : StandInRules(kNow) {}
    Json Start(const std::string& promo, const std::string& uid) {
        return Api("save_PromoTimer=1&promo_id=" + promo, uid);
    }
    Json Starts(const std::string& uid) { return Api("", uid)["profile"]["PromoTimer"]; }
};

TEST_F(PromoTimerRules, ACountdownStartsWhenItNeverRanOrRanOutAndAnUnknownOfferIsRefused) {
    struct Row {
        const char* what;
        const char* uid;
        const char* promo;
        long long advance;
        bool accepted;
        bool started;
        long long startedAt;
    };
    const std::vector<Row> rows{
        {"never ran", kStranger, "promotimer_1_spring", 0, true, true, kNow},
        {"running: left", kStranger, "promotimer_1_spring", 3600, true, false, kNow},
        {"ran out: again", kStranger, "promotimer_1_spring", 86400, true, true, kNow + 90000},
        {"the world's ran out", kSorrel, "promotimer_1_spring", 0, true, true, kNow + 90000},
        {"another offer beside it", kSorrel, "promotimer_2_cart", 0, true, true, kNow + 90000},
        {"not offered", kStranger, "promotimer_9_none", 0, false, false, 0},
        {"no offer named", kStranger, "", 0, false, false, 0},
    };
    // Each farm loaded first, as the client does before it starts anything.
    Starts(kStranger);
    Starts(kSorrel);
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        server_->AdvanceTime(row.advance);
        const Json answer = Start(row.promo, row.uid);
        EXPECT_EQ(Accepted(answer), row.accepted) << answer.dump();
        if (!row.accepted) {
            continue;
        }
        EXPECT_EQ(answer["started"], row.started);
        EXPECT_EQ(answer["PromoTimer"][row.promo], row.startedAt);
        EXPECT_EQ(Starts(row.uid)[row.promo], row.startedAt) << "the farm answer shows it";
    }
}

}  // namespace promo_timer_rules_test
