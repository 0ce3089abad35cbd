// The configured leagues and a co-op's cups: both forms the server writes
// trophies in, counted per league position and in total, and what a co-op
// record's league and trophies do to the record.
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "engine/data/JSONNode.h"
#include "src/coop/team/CoopHouseBehaviour.h"
#include "src/core/TimeManager.h"
#include "tests/coop/team/CoopTeamTestHelpers.h"

namespace {

using coop_team_test::JsonNode;
using CoopLeague = CoopHouseBehaviour::CoopLeague;
using CoopTrophy = CoopHouseBehaviour::CoopTrophy;

// Per league position the cups of places 1, 2 and 3.
using Counts = std::vector<std::array<int, 3>>;

// Reduces the per-league lists to plain numbers that compare with a literal. Rows follow the order
// of itemByLeagueList, and slots 0, 1 and 2 hold places 1, 2 and 3, so each league must have at
// least three items.
Counts CountsOf(const CoopTrophy& trophy) {
    Counts counts;
    for (const auto& league : trophy.itemByLeagueList) {
        counts.push_back({league[0].trophiesCount, league[1].trophiesCount, league[2].trophiesCount});
    }
    return counts;
}

// Reads the stored totals and does not sum the league rows, because after an update the two can
// disagree, as some of the cases below expect.
std::array<int, 3> TotalsOf(const CoopTrophy& trophy) {
    return {trophy.itemTotalList[0].trophiesCount, trophy.itemTotalList[1].trophiesCount,
            trophy.itemTotalList[2].trophiesCount};
}

// Four leagues listed out of index order: positions, not indexes, key the cups.
constexpr const char* kLeagues = R"([{"index": 2, "title": "L_SILVER", "up": 2, "down": 3},
                                     {"index": 1, "title": "L_GOLD", "down": 4},
                                     {"index": 3, "title": "L_BRONZE"},
                                     {"index": 4, "title": "L_WOOD", "up": 1}])";

// Leagues live in static state shared by the whole process, so it is reset both before and after
// each test; otherwise one test's configuration would decide how many rows the next one's cups
// get.
class CoopLeagues : public ::testing::Test {
protected:
    void SetUp() override {
        CoopHouseBehaviour::ResetStaticParams();
        // Set after the reset, so every test begins from the same server time.
        TimeManager::SyncServerTime(JsonNode(R"({"start_ms": 1700000000000})"));
    }
    void TearDown() override { CoopHouseBehaviour::ResetStaticParams(); }
};

TEST_F(CoopLeagues, TheListKeepsConfigurationOrderAndUpdatesAKnownIndexInPlace) {
    CoopLeague::Initialize(JsonNode(kLeagues));
    ASSERT_EQ(CoopLeague::leagueList.size(), 4u);
    EXPECT_EQ(CoopLeague::leagueList[0]->index, 2);
    EXPECT_EQ(CoopLeague::leagueList[0]->countToUpperLeague, 2);
    EXPECT_EQ(CoopLeague::leagueList[0]->countToLowerLeague, 3);
    // Index 1 sits at position 1 only because it is listed second; index 2 sits at position 0, so
    // the two numbers are not interchangeable.
    EXPECT_EQ(CoopLeague::GetByIndex(1), CoopLeague::leagueList[1]);
    const auto silver = CoopLeague::leagueList[0];

    // A second entry with a known index updates that league; keys it lacks fall to 0.
    CoopLeague::Initialize(JsonNode(R"({"a": {"index": 2, "down": 1}, "b": 7, "c": {"index": 5, "title": "L_NEW"}})"));
    // Four leagues plus one: "a" matches the known index 2, the bare number "b" is passed over,
    // and "c" brings the new index 5.
    ASSERT_EQ(CoopLeague::leagueList.size(), 5u) << "object members are read like array elements";
    // Identity matters because co-op records hold pointers to leagues; a replaced object would
    // leave them with the old values.
    EXPECT_EQ(CoopLeague::leagueList[0], silver) << "updated in place";
    EXPECT_EQ(silver->localeTitle, "L_SILVER") << "a title kept when the entry has none";
    // The first configuration gave 2 up and 3 down. The update names only down, so up drops to 0
    // and down becomes 1, while the title alone survives being left out.
    EXPECT_EQ(silver->countToUpperLeague, 0);
    EXPECT_EQ(silver->countToLowerLeague, 1);
    EXPECT_EQ(CoopLeague::leagueList[4]->index, 5);

    // Nothing to read while leagues exist: nothing changes.
    CoopLeague::Initialize(engine::JSONNode());
    EXPECT_EQ(CoopLeague::leagueList.size(), 5u);
}

TEST_F(CoopLeagues, WithoutAnyConfigurationOneEmptyLeagueCountsTheCups) {
    CoopLeague::Initialize(engine::JSONNode());
    // With nothing configured and no league yet, a single stand-by league is made so that cups
    // still have a row to be counted in.
    ASSERT_EQ(CoopLeague::leagueList.size(), 1u);
    EXPECT_EQ(CoopLeague::leagueList[0]->index, 0);
    EXPECT_TRUE(CoopLeague::leagueDictionary.empty()) << "no record can name it";
    // The outer key "1" means the first position, which is why it reaches a league whose index is
    // 0. Place 2 is not named and reads 0, giving 2 + 0 + 1 = 3.
    const CoopTrophy trophy(JsonNode(R"({"1": {"1": 2, "3": 1}})"));
    EXPECT_EQ(CountsOf(trophy), (Counts{{2, 0, 1}}));
    EXPECT_EQ(trophy.GetTrophiesCount(), 3);
}

TEST_F(CoopLeagues, TrophiesInBothFormsAndTheirTotals) {
    struct Case {
        const char* name;
        const char* first;   // the value the record is built with
        // A null pointer here skips the update altogether, whereas the text "null" is parsed and
        // passed to UpdateParams as a missing value.
        const char* second;  // a later value, or null
        Counts counts;
        std::array<int, 3> totals;
    };
    // Totals add up each place across leagues: the twelve flat numbers give 1+4+7+10 = 22,
    // 2+5+8+11 = 26 and 3+6+9+12 = 30. An update rewrites a named league whole, so {"2": {"1": 3}}
    // also clears the 4 at place 2, and the totals restart from the leagues that update names: 3,
    // without the 1 still held by the first league.
    const Case cases[] = {
        {"keyed by position then place", R"({"1": {"1": 1, "2": 0, "3": 2}, "3": {"1": 5}})", nullptr,
         {{1, 0, 2}, {0, 0, 0}, {5, 0, 0}, {0, 0, 0}}, {6, 0, 2}},
        {"flat, three per league", "[1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12]", nullptr,
         {{1, 2, 3}, {4, 5, 6}, {7, 8, 9}, {10, 11, 12}}, {22, 26, 30}},
        {"flat and short: missing places are 0", "[1, 2, 3, 4]", nullptr,
         {{1, 2, 3}, {4, 0, 0}, {0, 0, 0}, {0, 0, 0}}, {5, 2, 3}},
        {"three numbers read as keyed: no league keys", "[7, 8, 9]", nullptr,
         {{0, 0, 0}, {0, 0, 0}, {0, 0, 0}, {0, 0, 0}}, {0, 0, 0}},
        {"a later keyed value leaves a league it lacks as it was and out of the totals",
         R"({"1": {"1": 1}, "2": {"2": 4}})", R"({"2": {"1": 3}})",
         {{1, 0, 0}, {3, 0, 0}, {0, 0, 0}, {0, 0, 0}}, {3, 0, 0}},
        {"a later short array keeps the counts and zeroes the totals", "[1, 2, 3, 4]", "[9, 9]",
         {{1, 2, 3}, {4, 0, 0}, {0, 0, 0}, {0, 0, 0}}, {0, 0, 0}},
        {"a later missing value zeroes the totals only", R"({"4": {"3": 2}})", "null",
         {{0, 0, 0}, {0, 0, 0}, {0, 0, 0}, {0, 0, 2}}, {0, 0, 0}},
        {"wrong kinds read 0", R"({"1": {"1": "x", "2": [], "3": "4"}})", nullptr,
         {{0, 0, 4}, {0, 0, 0}, {0, 0, 0}, {0, 0, 0}}, {0, 0, 4}},
    };
    // The leagues must exist before any trophy is built, since their number gives the four rows
    // expected in every case.
    CoopLeague::Initialize(JsonNode(kLeagues));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CoopTrophy trophy(JsonNode(c.first));
        if (c.second != nullptr) {
            trophy.UpdateParams(JsonNode(c.second));
        }
        EXPECT_EQ(CountsOf(trophy), c.counts);
        EXPECT_EQ(TotalsOf(trophy), c.totals);
        // The overall count follows the totals and not the rows: after the later "[9, 9]" the rows
        // still hold 1, 2, 3 and 4, yet the count is 0.
        EXPECT_EQ(trophy.GetTrophiesCount(), c.totals[0] + c.totals[1] + c.totals[2]);
    }
}

TEST_F(CoopLeagues, CupKindsHaveTheirPicturesByPlace) {
    // Places passed to the item count from 0 while picture names count from 1, so place 0 gets
    // ui_coop_event_cup_1.
    const std::array<const char*, 4> names = {"ui_coop_event_cup_1", "ui_coop_event_cup_2", "ui_coop_event_cup_3", ""};
    for (int place = 0; place < 4; ++place) {
        SCOPED_TRACE(place);
        const CoopHouseBehaviour::CoopTrophyItem item(place, 2);
        EXPECT_EQ(item.trophyImageName, names[static_cast<std::size_t>(place)]);
        EXPECT_EQ(item.trophiesCount, 2);
    }
}

// The steps run in order on one co-op record, each starting from the league and cups the previous
// one left, so moving or removing a step alters what the later ones expect.
TEST_F(CoopLeagues, ACoopRecordTakesItsLeagueAndCupsAndNotesWhenEitherChanged) {
    CoopLeague::Initialize(JsonNode(kLeagues));
    const auto coop = CoopHouseBehaviour::CoopData::GetCoopData(31);
    struct Step {
        const char* name;
        const char* record;
        int league;  // the index; -1 for none
        int cups;
        bool changed;
        int guess = -1;  // the league the event's own guess shows before the record comes; -1 for none
    };
    // League 9 is unknown and falls back to the last listed, index 4. The flat value fills the
    // second position with 1, 1, 0, for 2 cups. In the guess steps a change is judged against the
    // league the server last named, not the one shown: answering 1 under a guess of 2 restores 1
    // without a change, while answering 2 counts as one although 2 is already shown.
    const Step steps[] = {
        {"an unknown league takes the last of the list", R"({"name": "A", "members_count": 3, "league": 9})", 4, 0,
         true},
        {"no league named keeps it", R"({"name": "A", "members_count": 3})", 4, 0, false},
        {"a known league", R"({"name": "A", "members_count": 3, "league": 1})", 1, 0, true},
        {"the same league and cups", R"({"name": "A", "members_count": 3, "league": 1, "trophies": []})", 1, 0, false},
        {"cups won", R"({"name": "A", "members_count": 3, "league": 1, "trophies": {"2": {"1": 1}}})", 1, 1, true},
        {"the same record again", R"({"name": "A", "members_count": 3, "league": 1, "trophies": {"2": {"1": 1}}})", 1,
         1, false},
        {"a flat value updates the same record", R"({"name": "A", "members_count": 3, "trophies": [0, 0, 0, 1, 1, 0]})",
         1, 2, true},
        // After a race the event shows where it thinks the co-op goes; the
        // server's answer still naming the old league has not moved it.
        {"the old league named under the event's guess", R"({"name": "A", "members_count": 3, "league": 1})", 1, 2,
         false, 2},
        {"the guessed league named by the server", R"({"name": "A", "members_count": 3, "league": 2})", 2, 2, true,
         2},
    };
    const CoopTrophy* record = nullptr;
    for (const Step& s : steps) {
        SCOPED_TRACE(s.name);
        // Cleared before each step, so a value above 0 afterwards can only come from this step's
        // update.
        coop->lastLeagueChanged = 0;
        if (s.guess >= 0) {
            // Written straight to the field, bypassing UpdateParams, so the record does not take
            // the guess for a league named by the server.
            coop->league = CoopLeague::GetByIndex(s.guess);
        }
        coop->UpdateParams(JsonNode(s.record));
        EXPECT_EQ(coop->league ? coop->league->index : -1, s.league);
        EXPECT_EQ(coop->trophies ? coop->trophies->GetTrophiesCount() : 0, s.cups);
        EXPECT_EQ(coop->lastLeagueChanged > 0, s.changed);
        if (coop->trophies) {
            if (record == nullptr) {
                // Remembers the first trophy object seen; every later step must still hold that
                // same one, whichever form its cups arrive in.
                record = coop->trophies.get();
            }
            EXPECT_EQ(coop->trophies.get(), record) << "the trophy record is built once and updated";
        }
    }
}

// Initialize is not called here, so there is not even the single empty league, and a named league
// has no last entry to fall back on. The league stays null and no change is noted.
TEST_F(CoopLeagues, WithNoLeaguesACoopWithoutOneKeepsNone) {
    const auto coop = CoopHouseBehaviour::CoopData::GetCoopData(32);
    coop->UpdateParams(JsonNode(R"({"name": "B", "members_count": 2, "league": 1})"));
    EXPECT_EQ(coop->league, nullptr);
    EXPECT_EQ(coop->lastLeagueChanged, 0);
}

}  // namespace
