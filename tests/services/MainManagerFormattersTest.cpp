/*
 * Checks the text that MainManager makes from durations and amounts. Most tests walk a table of
 * inputs and expected strings, and the cases sit where rounding, a change of unit or a limit
 * decides the result. The duration tests need the unit words that the fixture loads into
 * LocalizationManager before each of them. The amounts test uses no unit words and runs without
 * the fixture.
 */
#include "src/services/MainManagerFormatters.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>

#include "engine/data/JSONNode.h"
#include "src/core/MainManager.h"
#include "tests/services/ServicesTestEnv.h"

namespace {

class MainManagerFormattersTest : public ::testing::Test {
protected:
    // Loads short unit words before each test, since the expected texts contain them: 3725 seconds
    // reads "1h 02m" only with "h" and "m" in place.
    void SetUp() override {
        LocalizationManager::UpdateData(
            engine::JSONNode::Parse(R"({"TIME_DAYS":"d","TIME_HOUR":"h","TIME_MINUTE":"m","TIME_SECOND":"s"})"),
            true);
    }
    servicestest::LocalizationEnv env;
};

using Formatter = std::string (*)(double);

// One row of the duration table. The formatter is a plain function pointer, so functions of the
// same signature can share one loop.
struct DurationCase {
    const char* name;
    Formatter format;
    double seconds;
    const char* expected;
};

constexpr double kDay = 86400;
const double kNaN = std::numeric_limits<double>::quiet_NaN();
const double kInf = std::numeric_limits<double>::infinity();

TEST_F(MainManagerFormattersTest, DurationsAsATable) {
    // Rounding differs by formatter. SecondsToTimeLapseHMS rounds up (3661.2 counts as 3662,
    // "1:01:02"), SecondsToHM drops the fraction (3599.9 stays "0h 59m") and SecondsToMS goes to
    // the nearest second (59.4 gives 59, 119.6 gives 120). It is done before the split into units,
    // so 59.1 becomes 60 and reads "1m 0s", not "60s". SecondsToTimeLapseMS drops whole hours:
    // 3725 is 62:05 and shows "2:05". Infinity and 1e300 are held at 2^53 seconds, which is
    // 2501999792983:36:32.
    const DurationCase cases[] = {
        {"HMS", MainManager::SecondsToTimeLapseHMS, 3661.2, "1:01:02"},
        {"HMS", MainManager::SecondsToTimeLapseHMS, 90000, "25:00:00"},
        {"HMS", MainManager::SecondsToTimeLapseHMS, 0, "0:00:00"},
        {"MS", MainManager::SecondsToTimeLapseMS, 125, "2:05"},
        {"MS", MainManager::SecondsToTimeLapseMS, 3725, "2:05"},
        {"MS", MainManager::SecondsToTimeLapseMS, 3600, "0:00"},
        {"HM", MainManager::SecondsToHM, 3725, "1h 02m"},
        {"HM", MainManager::SecondsToHM, 3599.9, "0h 59m"},
        {"ToMS", MainManager::SecondsToMS, 65, "01m 05s"},
        {"ToMS", MainManager::SecondsToMS, 119.6, "02m 00s"},
        {"ToMS", MainManager::SecondsToMS, 59.4, "00m 59s"},
        {"MSNoZeroes", MainManager::SecondsToMSNoLeadingZeroes, 65, "1m 5s"},
        {"MSNoZeroes", MainManager::SecondsToMSNoLeadingZeroes, 5, "0m 5s"},
        {"MSNoZeroes", MainManager::SecondsToMSNoLeadingZeroes, 119.6, "2m 0s"},
        {"Auto2Max", MainManager::SecondsAuto2Max, kDay, "1d 0h"},
        {"Auto2Max", MainManager::SecondsAuto2Max, 3600, "1h 0m"},
        {"Auto2Max", MainManager::SecondsAuto2Max, 59, "59s"},
        {"Auto2Max", MainManager::SecondsAuto2Max, 0, "0s"},
        {"Auto2Max", MainManager::SecondsAuto2Max, kDay - 1, "23h 59m"},
        {"Auto2Max", MainManager::SecondsAuto2Max, 59.1, "1m 0s"},
        {"Auto2MaxNoZeroes", MainManager::SecondsAuto2MaxNoLeadingZeroes, kDay, "1d"},
        {"Auto2MaxNoZeroes", MainManager::SecondsAuto2MaxNoLeadingZeroes, kDay + 3661, "1d 1h"},
        {"Auto2MaxNoZeroes", MainManager::SecondsAuto2MaxNoLeadingZeroes, 3660, "1h 1m"},
        {"Auto2MaxNoZeroes", MainManager::SecondsAuto2MaxNoLeadingZeroes, 120, "2m"},
        {"Auto2MaxNoZeroes", MainManager::SecondsAuto2MaxNoLeadingZeroes, 0.4, "1s"},
        {"Auto2MaxNoZeroes", MainManager::SecondsAuto2MaxNoLeadingZeroes, 59.1, "1m"},
        {"Auto2MaxNoZeroes", MainManager::SecondsAuto2MaxNoLeadingZeroes, 0, "0s"},
        {"Auto2MaxNoZeroes", MainManager::SecondsAuto2MaxNoLeadingZeroes, kDay - 1, "23h 59m"},
        {"Chat", MainManager::SecondsAutoChat, 10, "1m"},
        {"Chat", MainManager::SecondsAutoChat, 0, "1m"},
        {"Chat", MainManager::SecondsAutoChat, 3600, "1h"},
        {"Chat", MainManager::SecondsAutoChat, 3720, "1h 2m"},
        {"Chat", MainManager::SecondsAutoChat, 200000, "2d"},
        // Inputs no timer should produce still give a defined text.
        {"Auto2Max", MainManager::SecondsAuto2Max, -5, "0s"},
        {"HMS", MainManager::SecondsToTimeLapseHMS, -1.5, "0:00:00"},
        {"HMS", MainManager::SecondsToTimeLapseHMS, kNaN, "0:00:00"},
        {"ToMS", MainManager::SecondsToMS, -kInf, "00m 00s"},
        {"HMS", MainManager::SecondsToTimeLapseHMS, kInf, "2501999792983:36:32"},
        {"Auto2Max", MainManager::SecondsAuto2Max, 1e300, "104249991374d 7h"},
    };
    for (const DurationCase& c : cases) {
        // The left side is a std::string, so the texts are compared and not the pointers. The name
        // and the input are printed because all rows fail on this same line.
        EXPECT_EQ(c.format(c.seconds), c.expected) << c.name << "(" << c.seconds << ")";
    }
}

// The largest unit that fits is kept and the rest is cut off, not rounded: 119 gives "1m" and 7199
// gives "1h". Hours are the top unit, so the largest int, 2147483647 / 3600, reads "596523h" and
// not days.
TEST_F(MainManagerFormattersTest, RoundSecondsKeepsOneUnit) {
    const std::pair<int, const char*> cases[] = {{59, "59s"}, {60, "1m"}, {119, "1m"}, {3599, "59m"},
                                                 {7199, "1h"}, {0, "0s"},  {-3, "0s"},  {2147483647, "596523h"}};
    for (const auto& [seconds, expected] : cases) {
        EXPECT_EQ(MainManager::RoundSeconds(seconds), expected) << seconds;
    }
}

TEST_F(MainManagerFormattersTest, MissingUnitWordsGiveTheNumberOrTheKeyAsWords) {
    // Replaces the words set by the fixture with an empty table, so 3661 seconds, 1 hour and 1
    // minute, keeps only its two numbers.
    LocalizationManager::Initialize(engine::JSONNode::Parse("{}"));
    EXPECT_EQ(MainManager::SecondsAuto2Max(3661), "1 1");
    // With this setting a missing word shows as its key, the underscore turned into a space:
    // TIME_HOUR reads "TIME HOUR".
    servicestest::LocalizationEnv::Settings().showEmptyLocales = true;
    EXPECT_EQ(MainManager::SecondsAuto2Max(3661), "1TIME HOUR 1TIME MINUTE");
}

TEST(MainManagerFormatters, AmountsAsATable) {
    // Digits are grouped from the right and the sign stays outside the groups. The smallest 64-bit
    // value is included because its positive counterpart does not fit the same type.
    const std::pair<std::int64_t, const char*> groups[] = {
        {1234567, "1 234 567"}, {999, "999"}, {-1234, "-1 234"}, {0, "0"}, {1000, "1 000"},
        {-2147483648LL, "-2 147 483 648"}, {std::numeric_limits<std::int64_t>::min(), "-9 223 372 036 854 775 808"}};
    for (const auto& [value, expected] : groups) {
        EXPECT_EQ(MainManager::SplitBy3(value), expected) << value;
    }
    EXPECT_EQ(MainManager::AddX(5), "x5");
    // The prefix helpers take a number or a ready text, so a grouped amount can be passed on:
    // 12000 becomes "12 000" and then "x12 000".
    EXPECT_EQ(MainManager::AddX(MainManager::SplitBy3(12000)), "x12 000");
    EXPECT_EQ(MainManager::AddPlus(5), "+5");
    EXPECT_EQ(MainManager::AddPlus("1 500"), "+1 500");
    // The count is divided by 1000 and trailing zeros are dropped. At most seven significant
    // digits appear: 1234567 keeps "1234.567K", but 2147483.647 is rounded to "2147484K".
    const std::pair<int, const char*> thousands[] = {{1500, "1.5K"},       {1000, "1K"},  {0, "0K"},
                                                     {1234567, "1234.567K"}, {-2500, "-2.5K"}, {1, "0.001K"},
                                                     {2147483647, "2147484K"}};
    for (const auto& [count, expected] : thousands) {
        EXPECT_EQ(MainManager::ToK(count), expected) << count;
    }
}

}  // namespace
