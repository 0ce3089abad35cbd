// The event's start as the player reads it: in his own zone while his day
// of the week is UTC's, else in UTC with the suffix.
#include <gtest/gtest.h>

#include <string>

#include "engine/data/JSONNode.h"
#include "engine/text/DateFormatter.h"
#include "src/coop/event/CoopEventBehaviour.h"
#include "src/core/ClientReset.h"
#include "src/services/LocalizationManager.h"
#include "tests/support/FrameHarness.h"

namespace {

TEST(CoopEventStartTime, LocalWhileTheDayIsUTCsElseUTCWithTheSuffix) {
    ClientReset::ResetAll();
    testsupport::FrameHarness harness;
    engine::DateFormatter::SetCurrentCulture("en_US");
    const CoopEventBehaviour::Info info(engine::JSONNode::Parse(
        R"j({"time": {"en": "dddd HH:mm", "default": "HH:mm", "UTC": " UTC"}})j"));
    LocalizationManager::m_LangSname = "en";
    constexpr double kStart = 1700000000;  // Tuesday 2023-11-14 22:13:20 UTC
    struct Case {
        const char* name;
        double offset;  // the device's zone, seconds east of UTC
        const char* lang;
        const char* text;
    };
    for (const Case& c : {Case{"UTC itself", 0, "en", "Tuesday 22:13"},
                          Case{"an hour west, the same day", -3600, "en", "Tuesday 21:13"},
                          Case{"two hours east, already Wednesday", 7200, "en", "Tuesday 22:13 UTC"},
                          Case{"a language without a format takes the default", -3600, "fr", "21:13"}}) {
        harness.SetLocalOffset(c.offset);
        LocalizationManager::m_LangSname = c.lang;
        EXPECT_EQ(info.GetlocalizedString(kStart), c.text) << c.name;
    }
    ClientReset::ResetAll();
}

}  // namespace
