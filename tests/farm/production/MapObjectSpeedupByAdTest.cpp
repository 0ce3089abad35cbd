// The video speed-up's offer and cool-down: the settings, the level gate, the
// wait between two videos and whose record of the last video wins.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/data/JSONNode.h"
#include "src/core/ClientReset.h"
#include "src/core/TimeManager.h"
#include "src/farm/production/MapObjectSpeedupByAdData.h"
#include "src/farm/production/MapObjectSpeedupByAdInfo.h"
#include "src/net/ProfileManager.h"
#include "tests/farm/production/ProductionTestHelpers.h"
#include "tests/support/FrameHarness.h"

namespace {

using productiontests::Json;

// The settings and the record of the last video are static members, so a value written by one test
// would still be there in the next. The reset on both sides of each test keeps them independent,
// in whatever order they run.
class MapObjectSpeedupByAd : public ::testing::Test {
protected:
    void SetUp() override {
        ClientReset::ResetAll();
        harness = std::make_unique<testsupport::FrameHarness>();
        // Far from 0, so a record of 0 is long past.
        harness->AdvanceRealtime(10000);
    }
    void TearDown() override {
        // Taken down in the reverse order of SetUp: the harness goes first, then the static state
        // is reset with no harness left.
        harness.reset();
        ClientReset::ResetAll();
    }
    std::unique_ptr<testsupport::FrameHarness> harness;
};

TEST_F(MapObjectSpeedupByAd, SettingsKeepTheirDefaultsForWhatIsMissing) {
    struct Row {
        const char* name;
        const char* adManager;
        bool active;
        int level;
        float interval;
        float delay;
    };
    // An "interval" of 0 is a given value and must come through as 0, not as the default 300. A
    // section that is a number instead of an object counts as missing, so all four defaults stay.
    const std::vector<Row> rows = {
        {"no section", R"({})", true, 5, 300, 0.25f},
        {"not an object", R"({"map_object_speedup": 3})", true, 5, 300, 0.25f},
        {"empty section", R"({"map_object_speedup": {}})", true, 5, 300, 0.25f},
        {"some keys", R"({"map_object_speedup": {"start_level": 8, "interval": 0}})", true, 8, 0, 0.25f},
        {"every key",
         R"({"map_object_speedup": {"active": false, "start_level": 2, "interval": 60, "speedup_delay": 1.5}})",
         false, 2, 60, 1.5f},
    };
    for (const Row& row : rows) {
        // Back to the defaults before each Init, so that no row passes or fails on what an earlier
        // row's settings left behind.
        MapObjectSpeedupByAdInfo::ResetStaticParams();
        MapObjectSpeedupByAdInfo::Init(Json(row.adManager));
        // The isActive field is the bare switch from the settings; the IsActive() method also
        // weighs the player's level.
        EXPECT_EQ(MapObjectSpeedupByAdInfo::isActive, row.active) << row.name;
        EXPECT_EQ(MapObjectSpeedupByAdInfo::startLevel, row.level) << row.name;
        EXPECT_FLOAT_EQ(MapObjectSpeedupByAdInfo::showInterval, row.interval) << row.name;
        EXPECT_FLOAT_EQ(MapObjectSpeedupByAdInfo::videoAndSpeedupInterval, row.delay) << row.name;
    }
}

TEST_F(MapObjectSpeedupByAd, OfferOpensAtTheStartLevelWhileActive) {
    // Nothing calls Init before this, so the default start level of 5 applies. Levels 4 and 5 lie
    // on either side of it and show that the start level itself is included.
    ProfileManager::SetLevel(4);
    EXPECT_FALSE(MapObjectSpeedupByAdInfo::IsActive());
    ProfileManager::SetLevel(5);
    EXPECT_TRUE(MapObjectSpeedupByAdInfo::IsActive());
    // The level is still 5, so only the switch can close the offer here.
    MapObjectSpeedupByAdInfo::Init(Json(R"({"map_object_speedup": {"active": false}})"));
    EXPECT_FALSE(MapObjectSpeedupByAdInfo::IsActive());
}

TEST_F(MapObjectSpeedupByAd, CoolDownRunsTheIntervalFromTheLastVideo) {
    EXPECT_EQ(MapObjectSpeedupByAdData::GetLeftTime(), 0) << "no video yet";
    // Notes the video at the current time, so the whole default interval of 300 seconds is left;
    // after 120 more seconds 300 - 120 = 180 remain.
    MapObjectSpeedupByAdData::UpdateShowTime();
    EXPECT_DOUBLE_EQ(MapObjectSpeedupByAdData::lastVideoShowTimeClient, TimeManager::time());
    EXPECT_DOUBLE_EQ(MapObjectSpeedupByAdData::GetLeftTime(), 300);
    harness->AdvanceRealtime(120);
    EXPECT_DOUBLE_EQ(MapObjectSpeedupByAdData::GetLeftTime(), 180);
    harness->AdvanceRealtime(180);
    EXPECT_EQ(MapObjectSpeedupByAdData::GetLeftTime(), 0);
    // Now 350 seconds after the video: a plain subtraction would give 300 - 350 = -50.
    harness->AdvanceRealtime(50);
    EXPECT_EQ(MapObjectSpeedupByAdData::GetLeftTime(), 0) << "never below 0";

    // An interval of 0 leaves the button usable at once.
    MapObjectSpeedupByAdInfo::Init(Json(R"({"map_object_speedup": {"interval": 0}})"));
    // A new video is needed for this check. The earlier one is already 350 seconds old and would
    // leave 0 even with the default interval.
    MapObjectSpeedupByAdData::UpdateShowTime();
    EXPECT_EQ(MapObjectSpeedupByAdData::GetLeftTime(), 0);
}

// The server's "mapobject_video" against this client's own note of a video.
TEST_F(MapObjectSpeedupByAd, ServerRecordWinsUnlessTheOwnVideoIsNewerAndRecent) {
    struct Row {
        const char* name;
        double ownVideoAgo;  // < 0: no own video
        double afterSeconds; // time from the own video to the answer
        bool confirmed;      // the speed-up's own answer came first
        const char* answer;  // {0} is replaced by the server's record
        double serverAgo;    // the record's age at the own video
        bool serverWins;
    };
    // The waits of 0.125 and 0.5 seconds lie on either side of the default videoAndSpeedupInterval
    // of 0.25. An older server record loses only in the first row, where the own video is still
    // within that pause and not yet confirmed. A serverAgo of -1 puts the record one second after
    // the own video.
    const std::vector<Row> rows = {
        {"older record within the pause", 0, 0.125, false, R"({"profile": {"mapobject_video": {0}}})", 100, false},
        {"older record after the pause", 0, 0.5, false, R"({"profile": {"mapobject_video": {0}}})", 100, true},
        {"older record after the own answer", 0, 0.125, true, R"({"profile": {"mapobject_video": {0}}})", 100, true},
        {"newer record", 0, 0.125, false, R"({"profile": {"mapobject_video": {0}}})", -1, true},
        {"record as a text", 0, 0.5, false, R"({"profile": {"mapobject_video": "{0}"}})", 100, true},
    };
    for (const Row& row : rows) {
        MapObjectSpeedupByAdData::ResetStaticParams();
        MapObjectSpeedupByAdData::UpdateShowTime();
        const double own = MapObjectSpeedupByAdData::lastVideoShowTime;
        if (row.confirmed) {
            // A client note of 0 stands for a confirmed speed-up: the own video no longer holds
            // off an older record, even 0.125 seconds later.
            MapObjectSpeedupByAdData::lastVideoShowTimeClient = 0;
        }
        harness->AdvanceRealtime(row.afterSeconds);
        const double server = own - row.serverAgo;
        std::string answer = row.answer;
        // The record is sent in whole seconds, so the cast drops any fraction; the expected value
        // below goes through the same cast to match exactly. Each answer must contain {0}, because
        // replace throws when find returns npos. In the text row the quotes around {0} stay, which
        // makes the number a JSON string.
        answer.replace(answer.find("{0}"), 3, std::to_string(static_cast<long long>(server)));
        MapObjectSpeedupByAdData::UpdateFromProfile(Json(answer));
        EXPECT_DOUBLE_EQ(MapObjectSpeedupByAdData::lastVideoShowTime,
                         row.serverWins ? static_cast<double>(static_cast<long long>(server)) : own)
            << row.name;
    }
}

TEST_F(MapObjectSpeedupByAd, AnswersWithoutARecordChangeNothing) {
    // A value other than 0 shows up a bad answer that is read as 0. No UpdateShowTime runs in this
    // test, so it is not a recent own video that keeps the record.
    MapObjectSpeedupByAdData::lastVideoShowTime = 1234;
    // The answers cover a missing profile, a missing key, null, a text that is no number, and
    // input that does not parse. A text holding a number is accepted, as the test above shows.
    for (const char* answer : {R"({})", R"({"profile": {}})", R"({"profile": {"coins": 5}})",
                               R"({"profile": {"mapobject_video": null}})", R"({"profile": {"mapobject_video": "soon"}})",
                               "not json"}) {
        MapObjectSpeedupByAdData::UpdateFromProfile(Json(answer));
        EXPECT_DOUBLE_EQ(MapObjectSpeedupByAdData::lastVideoShowTime, 1234) << answer;
    }
}

}  // namespace
