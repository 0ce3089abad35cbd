// The stand-in server's own rules for the fortune wheel against the default
// world, on a clock the test sets: the cycle dealt per player, each spin's
// prize paid once as the server chose it, the bonus once after the last
// spin, and a new cycle once its length has passed.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <set>
#include <string>

#include "tests/tools/testserver/StandInRules.h"
#include "tools/testserver/lib/TestServer.h"

namespace {

using Json = nlohmann::json;

using testsupport::kFarmNow;

constexpr long long kTotal = 8;
constexpr long long kCycle = 72000;

class FortuneWheelRules : public testsupport::StandInRules {
protected:
    FortuneWheelRules() : StandInRules(kFarmNow) {}

    Json Get(const std::string& uid = kPlayer) { return Api("url_path=Fortune/get&check_repeat=0", uid); }
    Json Spin(bool ignoreTime = false) {
        return Api(std::string("url_path=Fortune/spin&check_repeat=1") + (ignoreTime ? "&ignore_time=1" : ""));
    }
    Json Bonus() { return Api("url_path=Fortune/bonus&check_repeat=1"); }
    static Json Wheel(const Json& answer) { return answer["profile"]["fortune_wheel"]; }
    static Json Prize(const Json& wheel) { return wheel["items"][wheel["win_item"].get<std::size_t>() - 1]; }
    long long HeldOf(const Json& stack) const { return Held(stack["sname"].get<std::string>()); }

    // Spins through the wheel the answer shows, checking that exactly its
    // prize is paid; the answer of the last spin.
    Json SpinAll(Json wheel, long long spins) {
        Json answer;
        for (long long k = 0; k < spins; ++k) {
            const Json prize = Prize(wheel);
            const long long before = HeldOf(prize);
            answer = Spin();
            EXPECT_TRUE(Accepted(answer)) << "spin " << k;
            EXPECT_EQ(HeldOf(prize), before + prize["count"].get<long long>()) << "spin " << k;
            wheel = Wheel(answer);
            EXPECT_EQ(wheel["spins"], k + 1);
        }
        return answer;
    }
};

TEST_F(FortuneWheelRules, GetDealsTheDueSpinOfOneCycleWithThePrizeTheServerChose) {
    const Json first = Get();
    ASSERT_TRUE(Accepted(first));
    const Json wheel = Wheel(first);
    EXPECT_EQ(wheel["spins"], 0);
    EXPECT_EQ(wheel["ts"], kFarmNow);
    EXPECT_FALSE(wheel.contains("bonus_ts"));
    ASSERT_EQ(wheel["items"].size(), 12u);
    for (const Json& stack : wheel["items"]) {
        EXPECT_TRUE(stack["sname"].is_string() && !stack["sname"].get<std::string>().empty());
        EXPECT_GT(stack["count"].get<long long>(), 0);
    }
    EXPECT_GE(wheel["win_item"].get<long long>(), 1);
    EXPECT_LE(wheel["win_item"].get<long long>(), 12);

    server_->AdvanceTime(3600);
    EXPECT_EQ(Wheel(Get()), wheel) << "within the cycle the same wheel stays due";
    EXPECT_EQ(Api("")["profile"]["fortune_wheel"], wheel) << "the farm answer shows it too";

    // Players have wheels of their own, most with rubies and coins on them.
    std::set<std::string> wheels;
    int withBoth = 0;
    for (const char* uid : {"100011", "100012", "100013", "100015", "100020"}) {
        const Json other = Wheel(Get(uid));
        wheels.insert(other["items"].dump());
        const std::string text = other["items"].dump();
        withBoth += text.find(R"("ruby")") != std::string::npos && text.find(R"("coins")") != std::string::npos;
    }
    EXPECT_GT(wheels.size(), 1u);
    EXPECT_GT(withBoth, 0);
}

TEST_F(FortuneWheelRules, EachSpinPaysItsPrizeOnceThenTheBonusOnce) {
    const Json wheel = Wheel(Get());
    EXPECT_TRUE(Refused(Bonus())) << "no bonus before the last spin";

    const Json last = SpinAll(wheel, kTotal);
    const Json shown = Wheel(last);
    EXPECT_EQ(shown["spins"], kTotal);

    const long long coins = Held("coins");
    const long long rubies = Held("ruby");
    const Json past = Spin();
    EXPECT_TRUE(Refused(past)) << "no spin past the cycle's count";
    EXPECT_EQ(Held("coins"), coins);
    EXPECT_EQ(Held("ruby"), rubies);

    const long long eggs = Held("material_egg");
    const Json bonus = Bonus();
    ASSERT_TRUE(Accepted(bonus));
    EXPECT_EQ(Held("coins"), coins + 300);
    EXPECT_EQ(Held("ruby"), rubies + 3);
    EXPECT_EQ(Held("material_egg"), eggs + 2);
    EXPECT_GT(Wheel(bonus)["bonus_ts"].get<long long>(), Wheel(bonus)["ts"].get<long long>())
        << "the client reads the bonus as taken only after the cycle's start";
    EXPECT_EQ(Wheel(bonus)["items"], shown["items"]) << "the last wheel stays on show";

    EXPECT_TRUE(Refused(Bonus())) << "once a cycle";
    EXPECT_EQ(Held("coins"), coins + 300);
}

TEST_F(FortuneWheelRules, ANewCycleOpensOnceItsLengthHasPassed) {
    const Json wheel = Wheel(Get());
    SpinAll(wheel, 2);

    server_->AdvanceTime(kCycle - 1);
    EXPECT_EQ(Wheel(Get())["spins"], 2) << "the cycle still runs";
    server_->AdvanceTime(1);
    const Json fresh = Wheel(Get());
    EXPECT_EQ(fresh["spins"], 0);
    EXPECT_EQ(fresh["ts"], kFarmNow + kCycle);
    EXPECT_FALSE(fresh.contains("bonus_ts"));
}

// A spin that arrives after the cycle's end: only the old cycle's last one,
// marked "ignore_time", is paid in it; any other opens the new cycle and is
// turned down, paying nothing for a wheel the new cycle does not hold.
TEST_F(FortuneWheelRules, ASpinAfterTheCyclesEndIsPaidOnlyAsTheOldCyclesLastMarkedSo) {
    struct Case {
        const char* name;
        long long spinsBefore;
        bool ignoreTime;
        bool paidInOldCycle;
    };
    const Case cases[] = {
        {"last spin, marked", kTotal - 1, true, true},
        {"last spin, unmarked", kTotal - 1, false, false},
        {"earlier spin, marked", 3, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        server_->AdvanceTime(2 * kCycle);  // a cycle of its own for each case
        const long long start = server_->Now();
        const Json wheel = Wheel(SpinAll(Wheel(Get()), c.spinsBefore));
        const Json prize = Prize(wheel);
        server_->AdvanceTime(kCycle + 5);
        const long long held = HeldOf(prize);

        const Json answer = Spin(c.ignoreTime);
        if (c.paidInOldCycle) {
            ASSERT_TRUE(Accepted(answer));
            EXPECT_EQ(HeldOf(prize), held + prize["count"].get<long long>());
            EXPECT_EQ(Wheel(answer)["spins"], kTotal);
            EXPECT_EQ(Wheel(answer)["ts"], start);
            EXPECT_TRUE(Accepted(Bonus())) << "the old cycle's bonus follows its last spin";
            EXPECT_EQ(Wheel(Get())["spins"], 0) << "the next fetch opens the new cycle";
        } else {
            EXPECT_EQ(answer.value("status", true), false);
            EXPECT_EQ(HeldOf(prize), held);
            EXPECT_EQ(Wheel(answer)["spins"], 0) << "the refusal shows the new cycle";
            EXPECT_EQ(Wheel(answer)["ts"], server_->Now());
        }
    }
}

// The game settings' side quest counts the cycle's spins through the
// answers' "Events", and the task list never offers it as one of its own.
TEST_F(FortuneWheelRules, EachSpinPaidMovesTheSideQuestOfItsCycleOnly) {
    const auto reported = [](const Json& answer) {
        long long progress = -1;
        for (const Json& entry : answer.value("Events", Json::array())) {
            if (entry["quest_id"] == "7101" && entry["task_id"] == "1") progress = entry["current_progress"];
        }
        return progress;
    };
    ASSERT_TRUE(Accepted(Get()));
    for (long long spin = 1; spin <= 3; ++spin) {
        const Json answer = Spin();
        ASSERT_TRUE(Accepted(answer));
        EXPECT_EQ(reported(answer), spin);
    }
    EXPECT_EQ(reported(Get()), -1) << "a fetch spins nothing";

    server_->Script("Fortune/spin", testserver::Behaviour{.refused = true, .times = 1});
    EXPECT_EQ(reported(Spin()), -1) << "a refused spin counts nothing";

    server_->AdvanceTime(kCycle);
    ASSERT_TRUE(Accepted(Get()));
    EXPECT_EQ(reported(Spin()), 1) << "a new cycle counts anew";

    const Json list = Api("url_path=Tasks/get_data&last_completed=0");
    for (const char* part : {"list", "reward_not_collected"}) {
        for (const Json& quest : list.value(part, Json::array())) EXPECT_NE(quest.value("id", Json()), 7101) << part;
    }
}

// Each rule switched to refused changes nothing for the player.
TEST_F(FortuneWheelRules, ARefusedCommandPaysAndCountsNothing) {
    const Json wheel = Wheel(Get());
    SpinAll(wheel, kTotal - 1);
    for (const char* route : {"Fortune/get", "Fortune/spin", "Fortune/bonus"}) {
        SCOPED_TRACE(route);
        server_->Script(route, testserver::Behaviour{.refused = true, .times = 1});
        const long long coins = Held("coins");
        const Json answer = Api(std::string("url_path=") + route + "&check_repeat=1");
        EXPECT_TRUE(Refused(answer));
        EXPECT_EQ(Held("coins"), coins);
        EXPECT_EQ(Wheel(Get())["spins"], kTotal - 1);
    }
}

// What the game settings say is what the rules deal: fewer spins, a shorter
// cycle, an inactive wheel, an unlock above the player's level.
TEST_F(FortuneWheelRules, TheSwitchedSettingsAreDealtAsSwitched) {
    server_->SwitchGameSettingsSection(
        "outmap_fortune_wheel",
        R"({"active": true, "unlock": {"lvl": 1}, "total_spin_amount": 2, "spin_reset_interval": 100,
            "reward_count_in_wheel": 6, "bonus_items": [{"name_id": "coins", "count": 7}]})");
    const Json wheel = Wheel(Get());
    EXPECT_EQ(wheel["items"].size(), 6u);
    SpinAll(wheel, 2);
    EXPECT_TRUE(Refused(Spin()));
    const long long coins = Held("coins");
    EXPECT_TRUE(Accepted(Bonus()));
    EXPECT_EQ(Held("coins"), coins + 7);
    server_->AdvanceTime(100);
    EXPECT_EQ(Wheel(Get())["spins"], 0);

    for (const char* section : {R"({"active": false, "unlock": {"lvl": 1}})", R"({"active": true, "unlock": {"lvl": 50}})"}) {
        SCOPED_TRACE(section);
        server_->SwitchGameSettingsSection("outmap_fortune_wheel", section);
        EXPECT_TRUE(Refused(Get("100012")));
    }
}

}  // namespace
