// Timed perks: records that only move forward, the definitions' lookup, the
// announcements of the per-second check on the farm's clock, and the perks
// of the stand-in's answers changing the barn's room.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/data/JSONNode.h"
#include "src/core/ClientReset.h"
#include "src/core/TimeManager.h"
#include "src/farm/storage/StorageEntity.h"
#include "src/farm/storage/StoragesManager.h"
#include "src/features/quests/PerkManager.h"
#include "src/net/WWWRequestManager.h"
#include "src/net/api/WWWManager.h"
#include "tests/support/FrameHarness.h"
#include "tests/support/OpenFarmFixture.h"

namespace {

using engine::JSONNode;

// The perk records and definitions are static and would leak from one test to the next, so
// everything is reset on both sides of a test. These tests feed PerkManager directly, with no farm
// or server, on a clock set to 4000 seconds.
class PerkRecords : public ::testing::Test {
protected:
    void SetUp() override {
        ClientReset::ResetAll();
        harness = std::make_unique<testsupport::FrameHarness>();
        ClockTo(4000);
    }
    void TearDown() override {
        // The harness goes before the reset, the reverse of the order in SetUp.
        harness.reset();
        ClientReset::ResetAll();
    }
    static void ClockTo(double seconds) {
        // The answer carries milliseconds: 4000 seconds become 4000000. The cast to an integer
        // matters, because to_string on a double would write decimals.
        TimeManager::SyncServerTime(JSONNode::Parse(R"({"start_ms": )" + std::to_string(static_cast<long long>(seconds * 1000)) + "}"));
    }
    // Wraps the records in the shape of a profile, so that they take the same way in as a server's
    // answer.
    static void Report(const std::string& perks) {
        PerkManager::UpdateDataFromProfile(JSONNode::Parse(R"({"perks": )" + perks + "}"));
    }

    std::unique_ptr<testsupport::FrameHarness> harness;
};

TEST_F(PerkRecords, AReportIsTakenOnlyWhenItEndsLaterAndStartsNoEarlier) {
    Report(R"({"decrease_crop_time": {"value": 20, "ts_start": 1000, "ts_end": 5000}})");
    struct Case {
        const char* what;
        std::string report;
        float value;
        int start, end;
    };
    // The cases share one record and depend on their order. The first three are refused and leave
    // 20, 1000, 5000; each later one is measured against the one accepted before it. The last
    // starts at 2000, the same as its predecessor, and ends at 8000 instead of 7000, so it is
    // taken.
    const std::vector<Case> cases = {
        {"ends sooner", R"({"value": 50, "ts_start": 1000, "ts_end": 4000})", 20, 1000, 5000},
        {"ends at the same time", R"({"value": 50, "ts_start": 1200, "ts_end": 5000})", 20, 1000, 5000},
        {"starts earlier", R"({"value": 50, "ts_start": 900, "ts_end": 6000})", 20, 1000, 5000},
        {"same start, later end", R"({"value": 30, "ts_start": 1000, "ts_end": 6000})", 30, 1000, 6000},
        {"later start and end", R"({"value": 40, "ts_start": 2000, "ts_end": 7000})", 40, 2000, 7000},
        {"texts for numbers", R"({"value": "45", "ts_start": "2000", "ts_end": "8000"})", 45, 2000, 8000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Report(R"({"decrease_crop_time": )" + c.report + "}");
        const PerkManager::PerkData* data = PerkManager::GetPerkData(PerkAbilityType::SpeedGrowPlant);
        ASSERT_NE(data, nullptr);
        EXPECT_FLOAT_EQ(data->perkValue, c.value);
        EXPECT_EQ(data->startTime, c.start);
        EXPECT_EQ(data->endTime, c.end);
        EXPECT_EQ(PerkManager::GetActivePerkEndTime(PerkAbilityType::SpeedGrowPlant), c.end);
    }
    // Keys outside the table, and entries that are no records, are skipped.
    Report(R"({"double_coins": {"value": 5, "ts_start": 1, "ts_end": 9000}, "": {"value": 5, "ts_end": 9000}})");
    // Still just the crop record: neither the unknown key nor the empty one has added an entry.
    EXPECT_EQ(PerkManager::activePerkDict.size(), 1u);
    // An array in place of the object of perks is ignored and does not clear what is held.
    Report(R"([1, 2])");
    EXPECT_EQ(PerkManager::activePerkDict.size(), 1u);
    // A kind with no record reports an end time of 0.
    EXPECT_EQ(PerkManager::GetActivePerkEndTime(PerkAbilityType::IncreaseBarn), 0);
}

TEST_F(PerkRecords, TheMultiplierFollowsTheDefinitionAndTheClock) {
    PerkManager::InitParams(JSONNode::Parse(R"({"perks": {
        "increase_barn": {"icon": "i", "title": "T", "description": "D", "positive": true},
        "decrease_energy_cost": {"positive": false},
        "nonsense": {"positive": true}}})"));
    // The unknown key "nonsense" gets no definition, which leaves two of the three.
    ASSERT_EQ(PerkManager::perkList.size(), 2u);
    const auto barn = PerkManager::PerkInfo::GetPerkInfo("increase_barn");
    ASSERT_NE(barn, nullptr);
    EXPECT_EQ(barn->titleLocale, "T");
    EXPECT_EQ(barn->descriptionLocale, "D");
    EXPECT_EQ(barn->iconName, "i");
    EXPECT_EQ(PerkManager::PerkInfo::GetPerkInfo(PerkAbilityType::EnergyBombCost),
              PerkManager::PerkInfo::GetPerkInfo(PerkAbilityType::EnergyCost)) << "one definition for both";
    EXPECT_EQ(PerkManager::PerkInfo::GetPerkInfo(JSONNode::Parse(R"({"perk_type": "increase_barn"})")), barn);
    EXPECT_EQ(PerkManager::PerkInfo::GetPerkInfo(PerkAbilityType::None), nullptr);

    Report(R"({"increase_barn": {"value": 20, "ts_start": 1000, "ts_end": 5000},
               "decrease_energy_cost": {"value": 20, "ts_start": 1000, "ts_end": 5000},
               "decrease_tree_time": {"value": 20, "ts_start": 1000, "ts_end": 5000}})");
    struct Case {
        double at;
        float barn, energy, tree, bomb;
    };
    // A positive perk of 20 gives 1 + 20/100 = 1.2, a negative one 1 - 20/100 = 0.8. The end is
    // exclusive: at 4999.5 the perk still counts, at 5000 the multiplier is back to 1. The bomb
    // kind stays at 1 throughout, since it shares the energy kind's definition but not its record.
    for (const Case& c : {Case{4000, 1.2f, 0.8f, 0.8f, 1.0f}, Case{4999.5, 1.2f, 0.8f, 0.8f, 1.0f},
                          Case{5000, 1.0f, 1.0f, 1.0f, 1.0f}, Case{6000, 1.0f, 1.0f, 1.0f, 1.0f}}) {
        SCOPED_TRACE(c.at);
        // Moves the clock by the difference to the case's time, so the cases must be listed in
        // rising order.
        harness->AdvanceRealtime(c.at - TimeManager::currentTime());
        EXPECT_FLOAT_EQ(PerkManager::GetMultiplier(PerkAbilityType::IncreaseBarn), c.barn);
        EXPECT_FLOAT_EQ(PerkManager::GetMultiplier(PerkAbilityType::EnergyCost), c.energy);
        // A kind without a definition gets an empty, negative one.
        EXPECT_FLOAT_EQ(PerkManager::GetMultiplier(PerkAbilityType::SpeedGrowTree), c.tree);
        EXPECT_FLOAT_EQ(PerkManager::GetMultiplier(PerkAbilityType::EnergyBombCost), c.bomb);
    }
    // Two definitions came from InitParams and one was added for the tree. The bomb kind added
    // none, as it uses the energy kind's.
    EXPECT_EQ(PerkManager::perkList.size(), 3u) << "the tree kind's definition was made on the way";
}

// The farm opened against the stand-in: its world's player holds a barn
// perk of 50 % started a minute ago, for an hour.
class PerksOnTheFarm : public testsupport::OpenFarmFixture {
protected:
    PerksOnTheFarm() : OpenFarmFixture("perks") {}

    void SetUp() override {
        // The server's time is set before the farm opens, so that the start-up profile and the
        // clock agree on the same moment.
        server.SetTime(kNow);
        OpenTheFarmOnTheStandIn();
        if (HasFatalFailure()) {
            return;
        }
        // Subscribed only after the farm is open, so the barn perk's start-up announcement is not
        // in the raised list. The counts in the tests begin from here.
        subscription = PerkManager::OnUpdatePerkState.Subscribe([this](PerkAbilityType type) { raised.push_back(type); });
    }
    int Raised(PerkAbilityType type) const {
        int n = 0;
        for (PerkAbilityType t : raised) n += t == type ? 1 : 0;
        return n;
    }
    // Times are cut to whole seconds, so a record can start or end up to a second earlier than the
    // value passed in.
    static std::string Record(double start, double end) {
        return R"({"value": 10, "ts_start": )" + std::to_string(static_cast<long long>(start)) + R"(, "ts_end": )" +
               std::to_string(static_cast<long long>(end)) + "}";
    }

    static constexpr long long kNow = 1'800'000'000;
    std::vector<PerkAbilityType> raised;
    // Declared after the raised list and therefore destroyed before it, as the callback writes
    // into that list.
    engine::Subscription subscription;
};

TEST_F(PerksOnTheFarm, EachPerkIsAnnouncedOnceRunningAndOnceRunOutByTheSecond) {
    ASSERT_FLOAT_EQ(PerkManager::GetActivePerkValue(PerkAbilityType::IncreaseBarn), 50) << "from the start-up profile";
    ASSERT_TRUE(PerkManager::GetPerkData(PerkAbilityType::IncreaseBarn)->isNotificationActive)
        << "announced at the first tick";
    const double now = TimeManager::currentTime();
    // The tree perk is running and has about five seconds left; the crop perk ended 50 seconds
    // before it is reported.
    PerkManager::UpdateDataFromProfile(JSONNode::Parse(
        R"({"perks": {"decrease_tree_time": )" + Record(now - 10, now + 5) + R"(, "decrease_crop_time": )" +
        Record(now - 100, now - 50) + "}}"));
    PassSeconds(1);
    EXPECT_EQ(Raised(PerkAbilityType::SpeedGrowTree), 1) << "first seen running";
    EXPECT_EQ(Raised(PerkAbilityType::SpeedGrowPlant), 0) << "reported after its end: silent";
    // Three seconds in, the tree perk is still running, and the further checks must not announce
    // it again.
    PassSeconds(2);
    EXPECT_EQ(Raised(PerkAbilityType::SpeedGrowTree), 1);
    // Six seconds in, its end at five has passed, which raises the same event a second time.
    PassSeconds(3);
    EXPECT_EQ(Raised(PerkAbilityType::SpeedGrowTree), 2) << "once its end has passed";
    // The barn perk had at most 59 minutes left, so an hour more takes it past its end. Its one
    // event is that end; the kinds already finished stay silent.
    PassSeconds(3600);
    EXPECT_EQ(Raised(PerkAbilityType::IncreaseBarn), 1) << "the barn's ran out";
    EXPECT_EQ(Raised(PerkAbilityType::SpeedGrowTree), 2);
    EXPECT_EQ(Raised(PerkAbilityType::SpeedGrowPlant), 0);
}

TEST_F(PerksOnTheFarm, AnAnswersPerksChangeTheBarnsRoom) {
    auto barn = StoragesManager::storages[StoragesManager::BARN_STORAGE_NUMBER];
    ASSERT_TRUE(barn);
    // A fixed capacity makes the sums exact: 100 with a perk of 50 holds 150. With 30 items
    // stored, 120 more fit and 121 do not.
    barn->capacity = 100;
    const int free = 150 - barn->count;
    ASSERT_GT(free, 0);
    EXPECT_TRUE(barn->HasPlaces(free)) << "a half as much again";
    EXPECT_FALSE(barn->HasPlaces(free + 1));

    // An answer that reports a larger, later barn perk.
    const long long now = static_cast<long long>(TimeManager::currentTime());
    // The new record has to pass the rule for later records: it starts now, after the running
    // perk's start, and ends in two hours, after that perk's end. start_ms is in milliseconds,
    // while current_ts and the perk's times are in seconds.
    server.SetAnswer("flag:get_user_box", R"({"status": true, "start_ms": )" + std::to_string((now + 1) * 1000) +
                                              R"(, "current_ts": )" + std::to_string(now + 1) +
                                              R"(, "profile": {"perks": {"increase_barn": {"value": 100, "ts_start": )" +
                                              std::to_string(now) + R"(, "ts_end": )" + std::to_string(now + 7200) + "}}}}");
    WWWManager::Singleton().GetProfile(nullptr);
    // Both halves are needed, since the count of waiting requests may also be zero before this one
    // has gone out.
    ASSERT_TRUE(StepUntil([&] {
        return !server.RequestsTo("flag:get_user_box").empty() && WWWRequestManager::Singleton().CountOfActiveWaitResponse() == 0;
    }));
    EXPECT_FLOAT_EQ(PerkManager::GetActivePerkValue(PerkAbilityType::IncreaseBarn), 100);
    // The new perk replaces the old one and is not added to it: 100 with a perk of 100 holds 200
    // in all.
    EXPECT_TRUE(barn->HasPlaces(200 - barn->count));
    EXPECT_FALSE(barn->HasPlaces(200 - barn->count + 1));

    // Past its end the barn is its own size again.
    PassSeconds(7201);
    EXPECT_FLOAT_EQ(PerkManager::GetStorageMultiplier("storage_barn"), 1.0f);
    EXPECT_FALSE(barn->HasPlaces(100 - barn->count + 1));
}

}  // namespace
