// The prize bands, the fixed leaderboard of the player's group, the merge of
// the server's members into it and the ranking with its tie rules.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "engine/data/JSONNode.h"
#include "src/core/ClientReset.h"
#include "src/events/competitions/CompetitionData.h"
#include "src/events/competitions/CompetitionLeaderboardRewardData.h"
#include "src/events/competitions/CompetitionLeaderboardUserData.h"
#include "src/net/WWWRequestManager.h"
#include "tests/events/competitions/CompetitionTestHelpers.h"

namespace {

using competitions_test::PointsModel;
using Entry = CompetitionLeaderboardUserData;

constexpr const char* kMe = "me";

class CompetitionLeaderboard : public ::testing::Test {
protected:
    // The uid is a static, set before a test builds a model, so that the own entry gets it when
    // the places are made and GetLeaderboardUserData(kMe) finds that entry.
    CompetitionLeaderboard() { WWWRequestManager::myUID = kMe; }
    ~CompetitionLeaderboard() override { ClientReset::ResetAll(); }

    // A model with bands of these texts, read once.
    static std::shared_ptr<PointsModel> WithBands(const std::vector<std::string>& texts) {
        engine::JSONNode config = engine::JSONNode::Object();
        for (std::size_t i = 0; i < texts.size(); ++i) {
            // The shared key pairs a band's text with its prizes: "band0" stands in both sections.
            // The prizes are the same for all bands, since these tests look at places only.
            const std::string key = "band" + std::to_string(i);
            config["competition_positions"][key] = texts[i];
            config["competition_prizes"][key] = engine::JSONNode::Parse(R"([{"name":"coins","count":10}])");
        }
        auto model = std::make_shared<PointsModel>();
        model->InitLeaderboardRewards(config);
        return model;
    }

    // Members map a uid to points, and points_ts maps a uid to the time they were won. With no
    // times given the points_ts section is left out altogether, which is how the untimed ties are
    // made.
    static engine::JSONNode Group(const std::vector<std::pair<std::string, int>>& members,
                                  const std::vector<std::pair<std::string, int>>& times = {}) {
        engine::JSONNode answer = engine::JSONNode::Object();
        answer["group"]["members"] = engine::JSONNode::Object();
        for (const auto& [uid, points] : members) {
            answer["group"]["members"][uid] = points;
        }
        for (const auto& [uid, time] : times) {
            answer["group"]["points_ts"][uid] = time;
        }
        return answer;
    }

    // The uids in list order, which is the ranking only after a sort. A free place has an empty
    // uid and shows as "-".
    static std::vector<std::string> Order(const CompetitionData& model) {
        std::vector<std::string> uids;
        for (const auto& entry : model.leaderboardUserList) {
            uids.push_back(entry->uid.empty() ? "-" : entry->uid);
        }
        return uids;
    }
};

TEST_F(CompetitionLeaderboard, BandTextsNameTheirPlaces) {
    struct Case {
        const char* text;
        std::vector<int> places;
        int min;
        int max;
    };
    // Only the numbers written are listed, not those between them: "1-2000000000" gives two
    // places. "10-5" keeps its written order while min and max are worked out as 5 and 10. A zero,
    // a repeat, a part that is no number and a number too large for an int are left out, so
    // "5-99999999999" names 5 alone. With nothing left, min and max are 0.
    const Case cases[] = {
        {"1-1", {1}, 1, 1},           {"2-3", {2, 3}, 2, 3},   {"10-5", {10, 5}, 5, 10},
        {"0-3", {3}, 3, 3},           {"3-3-x", {3}, 3, 3},    {"4", {4}, 4, 4},
        {"\"7\"-8", {7, 8}, 7, 8},    {"x", {}, 0, 0},         {"", {}, 0, 0},
        {"-2-", {2}, 2, 2},           {"1-2000000000", {1, 2000000000}, 1, 2000000000},
        {"5-99999999999", {5}, 5, 5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const CompetitionLeaderboardRewardData band(engine::JSONNode(c.text), engine::JSONNode());
        EXPECT_EQ(band.placeList, c.places);
        EXPECT_EQ(band.minPlace, c.min);
        EXPECT_EQ(band.maxPlace, c.max);
        EXPECT_TRUE(band.rewardList.empty());
    }
    const CompetitionLeaderboardRewardData number(engine::JSONNode(3), engine::JSONNode());
    EXPECT_EQ(number.maxPlace, 0) << "a band that is not a text names no place";
}

TEST_F(CompetitionLeaderboard, TheBandsSizeTheBoardOnceAndTheOwnEntryStartsLast) {
    struct Case {
        const char* name;
        std::vector<std::string> bands;
        std::size_t places;
    };
    const Case cases[] = {
        {"three bands", {"1-1", "2-3", "4-10"}, 10},
        {"no place named", {"x"}, 0},
        // One open-ended band would make two thousand million places.
        {"an open-ended band", {"1-3", "4-2000000000"}, CompetitionData::MAX_LEADERBOARD_PLACES},
    };
    // The highest place any band names sets the size, so "4-10" makes ten places, up to the cap.
    // The own entry stands first in the list while its positionCurrent is the last place, 10 here:
    // list order and rank agree only after a sort. A board without places has no own entry, so a
    // lookup may give null.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto model = WithBands(c.bands);
        ASSERT_EQ(model->leaderboardUserList.size(), c.places);
        const auto own = model->GetLeaderboardUserData(kMe);
        if (c.places == 0) {
            EXPECT_EQ(own, nullptr);
            continue;
        }
        ASSERT_NE(own, nullptr);
        EXPECT_EQ(model->leaderboardUserList.front(), own);
        EXPECT_EQ(own->positionCurrent, static_cast<int>(c.places));
        // The second read replaces the bands, leaving one, but adds no entries although "1-50"
        // would ask for fifty.
        model->InitLeaderboardRewards(engine::JSONNode::Parse(R"({"competition_positions": {"a": "1-50"}})"));
        EXPECT_EQ(model->leaderboardUserList.size(), c.places) << "the number of places is fixed by the first read";
        EXPECT_EQ(model->leaderboardRewardList.size(), 1u);
    }
}

TEST_F(CompetitionLeaderboard, ThirtyMembersForTwentyPlaces) {
    const auto model = WithBands({"1-20"});
    std::vector<std::pair<std::string, int>> members;
    for (int i = 0; i < 30; ++i) {
        members.emplace_back("p" + std::to_string(i), 100 + i);
    }
    // The own entry holds one of the twenty places, so nineteen are free. They go to members in
    // the answer's order, not by points: p0 to p18 get in, while p19 to p29 stay out although
    // their 119 to 129 points are higher. Of those kept, p18 leads with 118.
    model->UpdateLeaderboardData(Group(members));
    EXPECT_TRUE(model->isLeaderboardInited);
    EXPECT_EQ(model->leaderboardUserList.size(), 20u);
    EXPECT_EQ(model->leaderboardUserDict.size(), 20u);
    for (int i = 0; i < 30; ++i) {
        EXPECT_EQ(model->GetLeaderboardUserData("p" + std::to_string(i)) != nullptr, i < 19) << i;
    }
    // Ranked by points, the own entry (no milestone opened) at the bottom.
    EXPECT_EQ(model->leaderboardUserList.front()->uid, "p18");
    EXPECT_EQ(model->leaderboardUserList.back()->uid, kMe);
    for (std::size_t i = 0; i < model->leaderboardUserList.size(); ++i) {
        EXPECT_EQ(model->leaderboardUserList[i]->positionCurrent, static_cast<int>(i) + 1);
        EXPECT_EQ(model->leaderboardUserList[i]->positionPrev, static_cast<int>(i) + 1);
    }
    // A later answer moves a kept member; the dropped stay dropped.
    model->UpdateLeaderboardData(Group({{"p0", 500}, {"p25", 900}}));
    EXPECT_EQ(model->leaderboardUserList.front()->uid, "p0");
    EXPECT_EQ(model->GetLeaderboardUserData("p25"), nullptr);
}

TEST_F(CompetitionLeaderboard, AnswersWithoutAGroupChangeNothing) {
    const auto model = WithBands({"1-5"});
    for (const char* answer : {"null", "{}", R"({"group": null})", R"({"group": false})", R"({"group": {"x": 1}})"}) {
        SCOPED_TRACE(answer);
        model->UpdateLeaderboardData(engine::JSONNode::Parse(answer));
        EXPECT_FALSE(model->isLeaderboardInited);
        EXPECT_EQ(model->leaderboardUpdateTime, 0);
    }
}

TEST_F(CompetitionLeaderboard, TiesGoByTimeThenByPlace) {
    struct Case {
        const char* name;
        std::vector<std::pair<std::string, int>> times;
        std::vector<std::string> order;
    };
    // All three members have 50 points, so only the tie rules part them. In the second case a
    // leads by having a time at all, and c and b fall through to the place rule, as in the third
    // case. The own entry stays behind even the free place, having opened no milestone.
    const Case cases[] = {
        {"the earlier time first", {{"a", 200}, {"b", 100}}, {"b", "a", "c", "-", kMe}},
        {"a time before none", {{"a", 100}}, {"a", "c", "b", "-", kMe}},
        // Each new member took the last free place and moved up: the later
        // in the answer holds the lower place.
        {"no times: by place", {}, {"c", "b", "a", "-", kMe}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto model = WithBands({"1-5"});
        model->UpdateLeaderboardData(Group({{"a", 50}, {"b", 50}, {"c", 50}}, c.times));
        EXPECT_EQ(Order(*model), c.order);
    }
}

TEST_F(CompetitionLeaderboard, TheOwnEntryIsRankedByPointsFromItsFirstMilestone) {
    const auto model = WithBands({"1-4"});
    model->points = 900;
    model->eid = "e1";
    model->UpdateLeaderboardData(Group({{"a", 300}, {"b", 200}}));
    // The section's eid has to match the model's for the own entry to take over the model's
    // points. The 900 points alone do not lift it: the next sort still leaves it last, and only
    // the one after OnCollectMilestone puts it ahead of 300 and 200.
    model->UpdateDataFromProfile(engine::JSONNode::Parse(R"({"eid": "e1"})"));
    EXPECT_EQ(model->GetLeaderboardUserData(kMe)->points, 900);
    model->SortLeaderboard(true, false);
    EXPECT_EQ(Order(*model), (std::vector<std::string>{"a", "b", "-", kMe}));
    CompetitionMilestoneData first(engine::JSONNode(10), engine::JSONNode(), "1");
    model->OnCollectMilestone(first);
    model->SortLeaderboard(true, false);
    EXPECT_EQ(Order(*model), (std::vector<std::string>{kMe, "a", "b", "-"}));
}

TEST_F(CompetitionLeaderboard, OneNonInstantResortPerOpeningOfAWindow) {
    const auto model = WithBands({"1-3"});
    model->UpdateLeaderboardData(Group({{"a", 10}, {"b", 20}}));
    ASSERT_EQ(Order(*model), (std::vector<std::string>{"b", "a", kMe}));
    const auto a = model->GetLeaderboardUserData("a");
    // A non-instant sort runs only while this flag is false, and sets it. Here a goes from place 2
    // to 1 with 30 points, and its drop to 5 points is not ranked until the flag is cleared again,
    // when it goes back from 1 to 2.
    model->wasResortedInThisWindow = false;  // the window opens
    a->SetPoints(30, 0, true);
    model->SortLeaderboard(false, false);
    EXPECT_EQ(a->positionCurrent, 1);
    EXPECT_EQ(a->positionPrev, 2) << "the move is there to be shown";
    a->SetPoints(5, 0, true);
    model->SortLeaderboard(false, false);
    EXPECT_EQ(a->positionCurrent, 1) << "a second re-sort in the same opening does nothing";
    model->wasResortedInThisWindow = false;
    model->SortLeaderboard(false, false);
    EXPECT_EQ(a->positionCurrent, 2);
    EXPECT_EQ(a->positionPrev, 1);
    model->SortLeaderboard(true, false);
    EXPECT_EQ(a->positionPrev, a->positionCurrent) << "an instant re-sort shows no move";
}

// The ranking exactly as the rules state it, the own entry's exception included.
int AsWritten(const Entry& a, const Entry& b) { return Entry::SortAsWritten(a, b); }

// Tries every ordered triple: if a comes before b and b before c, a must come before c. The cost
// is the cube of the size, which is small for the eight entries at most used here.
bool Transitive(const std::vector<Entry>& entries, int (*compare)(const Entry&, const Entry&)) {
    for (const Entry& a : entries) {
        for (const Entry& b : entries) {
            for (const Entry& c : entries) {
                if (compare(a, b) < 0 && compare(b, c) < 0 && compare(a, c) >= 0) {
                    return false;
                }
            }
        }
    }
    return true;
}

TEST_F(CompetitionLeaderboard, TheRankingIsAStrictWeakOrderGivingTheRulesOrderWhereverTheyAreConsistent) {
    // The rules' own tie between the own entry and others can cycle.
    {
        // None of the three is given points, so only time and place can part them. The earlier
        // time speaks for the own entry, the lower place for the untimed one, and the rules taken
        // pair by pair give no single order. Entry::Sort still has to give one.
        Entry own(3);
        own.uid = kMe;
        own.isFirstMilestoneCollected = true;
        own.pointsGetTime = 100;
        Entry untimed(1);
        untimed.uid = "u";
        Entry later(2);
        later.uid = "l";
        later.pointsGetTime = 200;
        EXPECT_FALSE(Transitive({own, untimed, later}, &AsWritten));
        EXPECT_TRUE(Transitive({own, untimed, later}, &Entry::Sort));
    }
    // The fixed seed makes a failing round repeatable with the same standard library. How
    // std::shuffle uses the generator is left to the library, so the sets may differ between
    // platforms.
    std::mt19937 random(7);
    const auto draw = [&random](int n) { return static_cast<int>(random() % static_cast<unsigned>(n)); };
    int consistentSets = 0;
    int inconsistentSets = 0;
    for (int round = 0; round < 3000; ++round) {
        const int count = 2 + draw(7);
        std::vector<int> positions(static_cast<std::size_t>(count));
        for (int i = 0; i < count; ++i) {
            positions[static_cast<std::size_t>(i)] = i + 1;
        }
        std::shuffle(positions.begin(), positions.end(), random);
        auto model = std::make_shared<PointsModel>();
        std::vector<Entry> entries;
        for (int i = 0; i < count; ++i) {
            Entry entry(positions[static_cast<std::size_t>(i)]);
            if (i == 0) {
                entry.uid = kMe;
                entry.isFirstMilestoneCollected = draw(4) != 0;
            } else if (draw(5) != 0) {
                entry.uid = "p" + std::to_string(i);
            }
            // Points are only 0 or 10, and 0 stands twice among the five times, so that ties and
            // missing times come up often. The shuffled positions are all different, so the place
            // can settle any tie that is left.
            entry.points = 10 * draw(2);
            const int times[] = {0, 0, 100, 200, 300};
            entry.pointsGetTime = times[draw(5)];
            entries.push_back(entry);
        }
        ASSERT_TRUE(Transitive(entries, &Entry::Sort));
        for (const Entry& a : entries) {
            for (const Entry& b : entries) {
                // std::sort relies on both: swapping the arguments must turn the answer round, and
                // an entry must tie with itself.
                ASSERT_EQ(Entry::Sort(a, b), -Entry::Sort(b, a));
            }
            ASSERT_EQ(Entry::Sort(a, a), 0);
        }
        // The board's re-sort, against the rules wherever they are consistent.
        for (const Entry& entry : entries) {
            // The board gets copies, because its sort rewrites the positions that the expected
            // order below is still worked out from. List and dictionary share one object per
            // entry. Free places go into the list only, as they would all fall under the same
            // empty key.
            model->leaderboardUserList.push_back(std::make_shared<Entry>(entry));
            if (!entry.uid.empty()) {
                model->leaderboardUserDict[entry.uid] = model->leaderboardUserList.back();
            }
        }
        model->SortLeaderboard(true, false);
        std::vector<Entry> ranked;
        for (const auto& entry : model->leaderboardUserList) {
            ranked.push_back(*entry);
        }
        // std::sort has undefined behaviour with a comparison that is not a strict weak order, so
        // the expected order is worked out only for sets where the rules do not contradict
        // themselves. The other sets are checked for their numbering alone.
        if (Transitive(entries, &AsWritten)) {
            ++consistentSets;
            std::vector<Entry> expected = entries;
            std::sort(expected.begin(), expected.end(), [](const Entry& a, const Entry& b) { return AsWritten(a, b) < 0; });
            ASSERT_EQ(expected.size(), ranked.size());
            for (std::size_t i = 0; i < expected.size(); ++i) {
                ASSERT_EQ(expected[i].uid, ranked[i].uid) << "round " << round << " place " << i;
                ASSERT_EQ(expected[i].points, ranked[i].points) << "round " << round << " place " << i;
                ASSERT_EQ(expected[i].pointsGetTime, ranked[i].pointsGetTime) << "round " << round << " place " << i;
            }
        } else {
            ++inconsistentSets;
        }
        for (std::size_t i = 0; i < ranked.size(); ++i) {
            ASSERT_EQ(ranked[i].positionCurrent, static_cast<int>(i) + 1);
        }
    }
    // Both kinds of set must really have come up, or the comparison above could pass without
    // having compared anything.
    EXPECT_GT(consistentSets, 100);
    EXPECT_GT(inconsistentSets, 10);
}

}  // namespace
