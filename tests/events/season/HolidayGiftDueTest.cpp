// Which holiday gift the start-up check picks: the configured gifts read
// with the player's profile, then the first one that is due and has a window.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/data/JSONNode.h"
#include "src/core/ClientReset.h"
#include "src/core/TimeManager.h"
#include "src/events/season/HolidayGiftManager.h"
#include "src/net/ProfileManager.h"
#include "tests/support/FrameHarness.h"

namespace {

using Gifts = HolidayGiftManager;

// Each test writes the gift configuration as JSON text, hands it to the manager together with a
// level and the profile's "holiday" record, runs the check and reads back which gift it chose. The
// manager keeps its state in statics, so Reset runs before each test and again before each table
// row; without it a row could see the choice of the row before. Gift dates are offsets from the
// clock that Reset sets, so the day the tests run on plays no part. The tests of reading and of a
// missing configuration call InitConfig directly and skip the Check helper.
class HolidayGiftDue : public ::testing::Test {
protected:
    void SetUp() override { Reset(); }
    // A fresh client whose server clock reads a day of 2027.
    static void Reset() {
        // The reset comes first, so nothing it does to the client's time can undo the clock set on
        // the next line.
        ClientReset::ResetAll();
        TimeManager::SyncServerTime(engine::JSONNode::Parse(R"({"start_ms":1800000000000})"));
    }
    void TearDown() override { ClientReset::ResetAll(); }

    // A gift entry that is due now for a level-10 player, with `change` applied.
    std::string Gift(const std::string& id, const std::string& change = {}) const {
        // The cast makes to_string write whole digits, as the dates are pasted into the JSON text
        // below.
        const long long now = static_cast<long long>(TimeManager::currentTime());
        // The id is pasted in unescaped, so it must not hold quotes or backslashes. The levels 5
        // to 20 leave the default level 10 well inside.
        engine::JSONNode gift = engine::JSONNode::Parse(
            R"({"gift_id":")" + id + R"(","ts":)" + std::to_string(now - 100) + R"(,"ts_end":)" +
            std::to_string(now + 100) + R"(,"show_from_level":5,"show_to_level":20,)"
            R"("bonus_items":[{"name":"coins","count":50}]})");
        if (!change.empty()) {
            // The change works on top-level keys and replaces each value whole. A null overwrites
            // the value too, which is how the rows describe a gift without dates or without
            // levels.
            const engine::JSONNode patch = engine::JSONNode::Parse(change);
            for (const auto& [key, value] : patch.Children()) {
                gift[key] = value;
            }
        }
        return gift.ToString();
    }

    // The configuration of these gifts, each shown by the body "Body" unless
    // `bodies` names others, and the check made at level `level`.
    void Check(const std::vector<std::string>& gifts, const std::string& holiday = "{}", int level = 10,
               const std::string& bodies = {}) {
        std::string list;
        std::string toBody;
        for (const std::string& gift : gifts) {
            // The id is read back from the finished gift, so the map follows whatever the entry
            // holds: gifts "a" and "b" give "a":"Body","b":"Body".
            const std::string id = engine::JSONNode::Parse(gift)["gift_id"].Value();
            list += (list.empty() ? "" : ",") + gift;
            toBody += (toBody.empty() ? "" : ",") + ("\"" + id + "\":\"Body\"");
        }
        // "../Elsewhere" has a look of its own here, so a gift mapped to it can only fail over the
        // name, not over a missing look. `bodies` is the inner text of the map; an empty one means
        // the default map, not a map without entries.
        const std::string config = R"({"holiday_gift_config":{"prefabs":{"Body":{"is_before_offers":true},)"
                                   R"("../Elsewhere":{}},"gifts_to_prefab":{)" +
                                   (bodies.empty() ? toBody : bodies) + R"(},"gifts":[)" + list + "]}}";
        // The level is set before the manager reads anything, because the level range is compared
        // with the profile's.
        ProfileManager::SetLevel(level);
        Gifts::InitConfig(engine::JSONNode::Parse(config), engine::JSONNode::Parse(R"({"holiday":)" + holiday + "}"));
        Gifts::CheckShowWindow();
    }

    // The gift the check chose; without a farm hub to wait on it opens nothing.
    static std::string Chosen() { return Gifts::currentGift() ? Gifts::currentGift()->id : std::string(); }

    // As a member it is built before SetUp and destroyed after TearDown, so both resets run while
    // it exists.
    testsupport::FrameHarness harness;
};

// Each row bends one condition of a gift that is otherwise due. Both ranges include their ends: a
// start or end equal to `now` is due, while a start at now + 1 or an end at now - 1 is not; levels
// 5 and 20 are due, 4 and 21 are not.
TEST_F(HolidayGiftDue, OneGiftAgainstItsDatesLevelsAndTheProfile) {
    const long long now = static_cast<long long>(TimeManager::currentTime());
    struct Case {
        const char* name;
        std::string change;
        int level;
        std::string holiday;
        bool due;
    };
    // The rows hold dates taken from the clock before the loop. They stay valid because each Reset
    // sets the same server time again.
    const std::vector<Case> cases = {
        {"due", {}, 10, "{}", true},
        {"starts later", R"({"ts":)" + std::to_string(now + 1) + "}", 10, "{}", false},
        {"ended", R"({"ts_end":)" + std::to_string(now - 1) + "}", 10, "{}", false},
        {"starts now", R"({"ts":)" + std::to_string(now) + "}", 10, "{}", true},
        {"ends now", R"({"ts_end":)" + std::to_string(now) + "}", 10, "{}", true},
        {"below its levels", {}, 4, "{}", false},
        {"above its levels", {}, 21, "{}", false},
        {"at its lowest level", {}, 5, "{}", true},
        {"at its highest level", {}, 20, "{}", true},
        {"listed as not taken", {}, 10, R"({"g":0})", true},
        {"taken", {}, 10, R"({"g":1})", false},
        {"no level range: from 0 to 200", R"({"show_from_level":null,"show_to_level":null})", 200, "{}", true},
        {"no dates: never", R"({"ts":null,"ts_end":null})", 10, "{}", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Reset();
        Check({Gift("g", c.change)}, c.holiday, c.level);
        EXPECT_EQ(Chosen(), c.due ? "g" : "");
        // The check counts as finished in every row, also when no gift is due.
        EXPECT_TRUE(Gifts::isWindowChecked());
    }
}

// The list order decides between due gifts, and a gift that cannot be shown does not block the
// ones after it. With "a" ended by a "ts_end" of 0, or with only "b" in the body map, the choice
// moves on to "b".
TEST_F(HolidayGiftDue, TheFirstDueGiftWithAWindowInConfigurationOrder) {
    struct Case {
        const char* name;
        std::vector<std::string> gifts;
        std::string bodies;
        std::string chosen;
    };
    const std::vector<Case> cases = {
        {"two due: the first", {Gift("a"), Gift("b")}, {}, "a"},
        {"the first taken: the second", {Gift("a", R"({"ts_end":0})"), Gift("b")}, {}, "b"},
        {"the first without a body: the second", {Gift("a"), Gift("b")}, R"("b":"Body")", "b"},
        {"a body without a look", {Gift("a")}, R"("a":"Missing")", ""},
        {"an empty body name", {Gift("a")}, R"("a":"")", ""},
        // A configured path is never an asset name of the bundle.
        {"a body named by a path", {Gift("a")}, R"("a":"../Elsewhere")", ""},
        {"a gift without an id is dropped", {Gift("")}, R"("":"Body")", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Reset();
        Check(c.gifts, "{}", 10, c.bodies);
        EXPECT_EQ(Chosen(), c.chosen);
    }
}

TEST_F(HolidayGiftDue, ReadingTheConfiguration) {
    // Each list has a stray entry in the middle, so a reader that kept a blank for it, or stopped
    // there, would be noticed.
    const std::string config = R"({"holiday_gift_config":{"prefabs":{
        "Full":{"text_configs":[{"pos":[0,10]},7,{"pos":[0,20]}],"text_locales":["A",3,"B"],
                "text_strings":["x",null,"y"],"min_screen_size":700,"window_scale":0.8,
                "is_before_offers":true,"bonus_animation_time":0},
        "Bare":{}, "NotAnObject":5},
      "gifts_to_prefab":{"g":"Full"},
      "gifts":[{"gift_id":"g","bonus_items":{"one":{"name":"coins","count":3},"two":{"name":"ruby","count":1}}},
               {"ts":1}, 4]}})";
    // The profile node is empty, so nothing marks the gift as collected.
    Gifts::InitConfig(engine::JSONNode::Parse(config), engine::JSONNode());
    ASSERT_TRUE(Gifts::windowConfigDict());
    EXPECT_EQ(Gifts::windowConfigDict()->count("NotAnObject"), 0u) << "only initialised looks are kept";
    const auto& full = Gifts::windowConfigDict()->at("Full");
    EXPECT_EQ(full.prefabName, "Full");
    // Entries of the wrong kind close up.
    ASSERT_EQ(full.textConfigs.size(), 2u);
    // This is the third configured entry, moved up by the dropped 7. Each list closes up by
    // itself, so a stray entry in one list shifts its later entries against the other lists.
    EXPECT_EQ(full.textConfigs[1].pos.y, 20.0f);
    EXPECT_EQ(full.textLocales, (std::vector<std::string>{"A", "B"}));
    EXPECT_EQ(full.textStrings, (std::vector<std::string>{"x", "y"}));
    EXPECT_EQ(full.screenHeight, 700.0f);
    EXPECT_EQ(full.windowScale, 0.8f);
    EXPECT_TRUE(full.isWindowBeforeOffers);
    EXPECT_EQ(full.animationTime, 0.0f);
    // A look with no keys is still kept, with the defaults checked here.
    const auto& bare = Gifts::windowConfigDict()->at("Bare");
    EXPECT_EQ(bare.windowScale, 1.0f);
    EXPECT_FALSE(bare.isWindowBeforeOffers);
    EXPECT_EQ(bare.animationTime, 1.0f);
    ASSERT_EQ(Gifts::giftsList().size(), 1u) << "entries without an id or not objects are dropped";
    const auto& gift = Gifts::giftsList()[0];
    // Without a range in the entry the levels run from 0 to 200, the limits the "no level range"
    // row above relies on.
    EXPECT_EQ(gift.minLevel, 0);
    EXPECT_EQ(gift.maxLevel, 200);
    ASSERT_EQ(gift.bonusItems.size(), 2u) << "an object of items reads as a list";
    EXPECT_EQ(gift.bonusItems[0].name_id, "coins");
    EXPECT_EQ(gift.bonusItems[1].amount(), 1);
    EXPECT_FALSE(gift.isGiftCollected);
}

// Without the gift section the looks stay unset instead of becoming an empty map, so a reader must
// test for them before use.
TEST_F(HolidayGiftDue, WithoutAConfigurationTheCheckIsOverAtOnce) {
    Gifts::InitConfig(engine::JSONNode::Parse(R"({"settings":{}})"), engine::JSONNode());
    Gifts::CheckShowWindow();
    EXPECT_FALSE(Gifts::windowConfigDict());
    EXPECT_TRUE(Gifts::isWindowChecked());
    EXPECT_FALSE(Gifts::isWindowWaitToShow());
}

// The offers read whether the waiting gift goes before them; a cold start
// keeps it (the offers of the new start wait for the new check anyway).
TEST_F(HolidayGiftDue, TheChosenLookSaysWhetherTheGiftGoesBeforeTheOffers) {
    // The default body's look has "is_before_offers" set, which is the value expected below.
    Check({Gift("g")});
    ASSERT_EQ(Chosen(), "g");
    EXPECT_TRUE(Gifts::isWindowBeforeOffers());
    Gifts::ResetStaticParams();
    EXPECT_TRUE(Gifts::isWindowBeforeOffers());
    EXPECT_FALSE(Gifts::isWindowChecked());
    EXPECT_TRUE(Gifts::giftsList().empty());
}

}  // namespace
