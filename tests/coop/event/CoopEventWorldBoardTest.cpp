// The co-op event's world leaderboard and weekly results as models, on the
// farm the client opens against the stand-in: the places a leaderboard
// array gives, the shared items and the co-op records they fill, which
// event's board is the current one, and the four weeks of results with
// their dates, totals and milestones.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <optional>
#include <tuple>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Subscription.h"
#include "engine/data/JSONNode.h"
#include "src/coop/event/CoopEventBehaviour.h"
#include "src/coop/event/CoopEventInfo.h"
#include "src/coop/team/CoopData.h"
#include "src/core/TimeManager.h"
#include "tests/coop/event/CoopEventBoardFixture.h"

namespace {

using namespace board_test;
using Event = CoopEventBehaviour;
using CoopBoard = Event::CoopLeaderboard;
using Item = Event::CoopLeaderboardItem;
using Week = Event::CoopEventResultWeek;
using Total = Event::CoopEventResultTotal;

constexpr int kWeek = 604800;

class CoopEventWorldBoard : public CoopEventBoardFixture {
protected:
    CoopEventWorldBoard() : CoopEventBoardFixture("coop-event-world-board") {}

    // The board's co-ops as (id, place, points), in list order.
    static std::vector<std::tuple<int, int, int>> Rows(const CoopBoard& board) {
        // The values are copied out of the shared items at the moment of the call, so rows taken
        // earlier don't follow a later update of the board.
        std::vector<std::tuple<int, int, int>> rows;
        for (const auto& item : board.coopList) {
            rows.emplace_back(item->coopId, item->currentPosition, item->points);
        }
        return rows;
    }

    // Builds a milestone from a one-element array, so Milestone(250) parses "[250]". The week
    // tests rely on that element being the points needed to reach it.
    static std::shared_ptr<Event::EventMilestone> Milestone(int needPoints) {
        return std::make_shared<Event::EventMilestone>(
            engine::JSONNode(), engine::JSONNode::Parse("[" + std::to_string(needPoints) + "]"), 0);
    }
};

// --- the leaderboard -------------------------------------------------------------------------------

struct BoardCase {
    const char* name;
    // The first array goes to the board's constructor and any further ones to UpdateParams, so a
    // case with two arrays shows how a later list merges into an earlier one.
    std::vector<const char*> arrays;  // applied in turn to one board
    // Expected (id, place, points) after the last array, in the order the board sorts them: by
    // place, then by points with the higher first.
    std::vector<std::tuple<int, int, int>> rows;
    int eventNumber;
};

// Places count accepted entries, so a skipped one leaves no gap: after coop_id 0, co-op 7 is
// first. A repeated co-op does use up places: 41, 42, 41 get 1, 2, 3, and 41 ends at 3 with nobody
// at 1. Co-ops missing from a later list keep their old place, which is how ties arise: 31 moves
// to 2 with 60 points while 32 stays at 2 with 20, so 31 sorts first. The cases use different ids
// because items are shared by id.
const BoardCase kBoardCases[] = {
    {"AnEntryWithoutACoopTakesNoPlace",
     {R"([{"coop_id": 0}, {"coop_id": 7, "points": 50, "n": 41}, {"coop_id": 9, "points": 80, "n": 41}])"},
     {{7, 1, 50}, {9, 2, 80}},
     41},
    {"ElementsThatAreNoObjectsAreSkipped",
     {R"([5, "x", null, {"coop_id": "12", "points": 3, "n": 40}, {"points": 9}])"},
     {{12, 1, 3}},
     40},
    {"EqualPlacesSortByPointsHigherFirst",
     {R"([{"coop_id": 21, "points": 10, "n": 41}, {"coop_id": 22, "points": 5, "n": 41}])",
      R"([{"coop_id": 23, "points": 99, "n": 41}])"},
     {{23, 1, 99}, {21, 1, 10}, {22, 2, 5}},
     41},
    {"ALaterListMovesTheCoopsItNamesAndKeepsTheOthers",
     {R"([{"coop_id": 31, "points": 30, "n": 40}, {"coop_id": 32, "points": 20, "n": 40}, {"coop_id": 33, "n": 40}])",
      R"([{"coop_id": 33, "points": 70, "n": 41}, {"coop_id": 31, "points": 60, "n": 41}])"},
     {{33, 1, 70}, {31, 2, 60}, {32, 2, 20}},
     41},
    {"ACoopNamedTwiceTakesItsLastPlaceOnce",
     {R"([{"coop_id": 41, "points": 5, "n": 41}, {"coop_id": 42, "points": 4, "n": 41}, {"coop_id": 41, "points": 3, "n": 41}])"},
     {{42, 2, 4}, {41, 3, 3}},
     41},
    {"TheEventNumberIsTheLastAcceptedEntrys",
     {R"([{"coop_id": 51, "n": 40}, {"coop_id": 52, "n": 41}, {"coop_id": -1, "n": 99}])"},
     {{51, 1, 0}, {52, 2, 0}},
     41},
};

class CoopEventWorldBoardLists : public CoopEventWorldBoard, public ::testing::WithParamInterface<BoardCase> {};

TEST_P(CoopEventWorldBoardLists, AnArrayGivesPlacesInItsOrder) {
    const BoardCase& c = GetParam();
    CoopBoard board(engine::JSONNode::Parse(c.arrays.front()));
    // Starts at 1 because the constructor has already applied the first array.
    for (std::size_t i = 1; i < c.arrays.size(); ++i) {
        board.UpdateParams(engine::JSONNode::Parse(c.arrays[i]));
    }
    EXPECT_EQ(Rows(board), c.rows);
    EXPECT_EQ(board.eventNumber, c.eventNumber);
    for (const auto& item : board.coopList) {
        // The lookup is told not to create, so equal pointers mean the list holds the indexed item
        // itself and not a copy of it.
        EXPECT_EQ(Item::GetItem(item->coopId, false), item) << "one shared item per co-op";
        EXPECT_EQ(item->coopData, CoopHouseBehaviour::CoopData::GetCoopData(item->coopId));
    }
}

// The case name becomes part of the test's name, so it must be unique in the table and use only
// letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Cases, CoopEventWorldBoardLists, ::testing::ValuesIn(kBoardCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(CoopEventWorldBoard, AValueThatIsNoArrayChangesNothing) {
    CoopBoard board(engine::JSONNode::Parse(R"([{"coop_id": 61, "points": 7, "n": 41}])"));
    // Kept to tell an ignored value from an applied one, since applying a list stamps the board
    // with a new time.
    const double applied = board.updatedTime;
    ASSERT_GT(applied, 0);
    // Moves the clock on; without this step a board stamped again would still show the same time
    // and the checks below could not notice it.
    harness->StepSeconds(1.0);
    // The last value is a JSON string whose text is "[]", not an array, so it must be ignored like
    // the object, the null and the number.
    for (const char* value : {R"({"coop_id": 62, "n": 42})", "null", "42", R"("[]")"}) {
        board.UpdateParams(engine::JSONNode::Parse(value));
        EXPECT_EQ(Rows(board), (std::vector<std::tuple<int, int, int>>{{61, 1, 7}})) << value;
        EXPECT_EQ(board.eventNumber, 41) << value;
        EXPECT_EQ(board.updatedTime, applied) << value;
    }
    // A board built from an empty node has had no list applied: its time stays 0, unlike that of a
    // board given an empty array.
    CoopBoard never(engine::JSONNode{});
    EXPECT_TRUE(never.coopList.empty());
    EXPECT_EQ(never.updatedTime, 0);
    // An empty array is a list applied.
    board.UpdateParams(engine::JSONNode::Parse("[]"));
    EXPECT_GT(board.updatedTime, applied);
    // Co-op 61 stays although the applied list doesn't name it: a list adds and moves co-ops but
    // removes none.
    EXPECT_EQ(board.coopList.size(), 1u);
}

TEST_F(CoopEventWorldBoard, ItemsFillOnlyCoopRecordsNotCachedBefore) {
    // The two preconditions give the test its contrast: co-op 7 already has a record, 9001 has
    // none. If 9001 were cached beforehand, its title would not be taken from the entry.
    ASSERT_TRUE(CoopHouseBehaviour::CoopData::IsCoopCached(7));
    const std::string ownTitle = coop->title;
    ASSERT_FALSE(CoopHouseBehaviour::CoopData::IsCoopCached(9001));
    const auto stranger = Item::GetItem(engine::JSONNode::Parse(R"({"coop_id": 9001, "points": 5, "n": 40, "name": "Far Harbour"})"));
    ASSERT_NE(stranger, nullptr);
    EXPECT_EQ(stranger->coopData->title, "Far Harbour") << "a co-op not known yet is filled from the entry";
    EXPECT_EQ(stranger->points, 5);
    EXPECT_EQ(stranger->eventNumber, 40);
    // The entry carries a different name for co-op 7, so an overwrite of the cached record would
    // show up in the title.
    const auto own = Item::GetItem(engine::JSONNode::Parse(R"({"coop_id": 7, "points": 8, "name": "Impostors"})"));
    ASSERT_NE(own, nullptr);
    EXPECT_EQ(own->coopData, coop);
    EXPECT_EQ(coop->title, ownTitle) << "a cached co-op keeps its own record";
    // Known again, the item reads the entry; missing keys read 0.
    EXPECT_EQ(Item::GetItem(engine::JSONNode::Parse(R"({"coop_id": 9001, "name": "Renamed"})")), stranger);
    // The entry replaces the item's numbers as a whole instead of merging them: the 5 points and
    // event 40 read before fall back to 0 because the second entry has neither key.
    EXPECT_EQ(stranger->points, 0);
    EXPECT_EQ(stranger->eventNumber, 0);
    // The first entry made 9001 a known co-op, so "Renamed" no longer reaches its record.
    EXPECT_EQ(stranger->coopData->title, "Far Harbour");

    struct ById {
        int id;
        bool needCreate;
        bool found;
    };
    // The order matters. 9002 has to be looked up without creation before the last case creates
    // it, and 9001 is found only because the entry above made it. Ids of 0 or below give nothing
    // even when creation is allowed.
    for (const ById& c : {ById{0, true, false}, ById{-3, true, false}, ById{9002, false, false},
                          ById{9001, false, true}, ById{9002, true, true}}) {
        const auto item = Item::GetItem(c.id, c.needCreate);
        EXPECT_EQ(item != nullptr, c.found) << c.id << " " << c.needCreate;
        if (item) {
            EXPECT_EQ(item->coopId, c.id);
            EXPECT_EQ(Item::GetItem(c.id, false), item) << "indexed";
            EXPECT_NE(item->coopData, nullptr);
        }
    }
    // Without a coop_id there is no valid id to index the item under, so no item is made.
    EXPECT_EQ(Item::GetItem(engine::JSONNode::Parse(R"({"points": 4})")), nullptr);
}

struct ActualCase {
    const char* name;
    // An empty optional stands for a record that is null, not for an event that has not ended.
    std::optional<std::pair<int, bool>> next;      // number, ended
    std::optional<std::pair<int, bool>> current;
    std::optional<std::pair<int, bool>> previous;
    int actual;                                     // the board's number that is current; -2: none is
};

// The next record decides if there is one, otherwise the current one. An ended event gives its own
// number, a running one the number before it: 40 running gives 39, 40 ended gives 40. A current
// event numbered 0 that still runs has nothing before it, so the previous record is used by the
// same rule: 38 ended gives 38, 38 running gives 37.
const ActualCase kActualCases[] = {
    {"BeforeTheCurrentEventEndsTheOneBefore", std::nullopt, std::pair{39, false}, std::nullopt, 38},
    {"AfterTheCurrentEventEndedItsOwn", std::nullopt, std::pair{39, true}, std::nullopt, 39},
    {"TheNextRecordDecidesOverTheCurrent", std::pair{40, false}, std::pair{39, true}, std::pair{39, true}, 39},
    {"ANextRecordThatEndedIsItsOwn", std::pair{40, true}, std::pair{39, true}, std::nullopt, 40},
    {"WithoutRecordsNoBoardIsCurrent", std::nullopt, std::nullopt, std::nullopt, -2},
    {"AFirstEventFallsBackToThePrevious", std::nullopt, std::pair{0, false}, std::pair{38, true}, 38},
    {"APreviousNotEndedGivesTheOneBefore", std::nullopt, std::pair{0, false}, std::pair{38, false}, 37},
};

class CoopEventWorldBoardActual : public CoopEventWorldBoard, public ::testing::WithParamInterface<ActualCase> {};

TEST_P(CoopEventWorldBoardActual, TheBoardOfTheLastFinishedEventIsCurrent) {
    const ActualCase& c = GetParam();
    // Turns a shape into an event record, null for an empty one. Running makes an event that has
    // not ended; moving its end a minute into the past makes it a finished one.
    const auto record = [](const std::optional<std::pair<int, bool>>& shape) -> std::shared_ptr<Data> {
        if (!shape) {
            return nullptr;
        }
        auto made = Running(std::to_string(shape->first), shape->first);
        if (shape->second) {
            made->endTime = Now() - 60;
        }
        return made;
    };
    // All three records are assigned, nulls included, so that nothing the fixture loaded can
    // decide the outcome.
    Event::nextData = record(c.next);
    Event::data = record(c.current);
    Event::prevData = record(c.previous);
    CoopBoard board(engine::JSONNode{});
    // Walks the numbers around the expected one, so the test also proves that the neighbours are
    // not current. The expected -2 lies outside the range and therefore demands false for all
    // seven.
    for (int number = 35; number <= 41; ++number) {
        board.eventNumber = number;
        EXPECT_EQ(board.IsActual(), number == c.actual) << number;
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, CoopEventWorldBoardActual, ::testing::ValuesIn(kActualCases),
                         [](const auto& info) { return std::string(info.param.name); });

// The pier's event load applies the stand-in's board: the world's co-ops
// in its order, the last tallied event, a stranger's name from its entry.
TEST_F(CoopEventWorldBoard, ThePiersLoadAppliesTheStandInsBoard) {
    const engine::JSONNode sent = reply["leaderboard"];
    ASSERT_TRUE(sent.IsArray());
    // A minimum length keeps the comparison of order and places below from passing on a nearly
    // empty list.
    ASSERT_GE(sent.Count(), 4u);
    // Cleared so that the load has to create the board itself.
    Event::leaderboard = nullptr;
    Event::data = Running("42", 42);
    Event::OnLoadLeaderboard(reply);
    ASSERT_NE(Event::leaderboard, nullptr);
    const CoopBoard& board = *Event::leaderboard;
    // Equal sizes mean that no sent entry was skipped or merged, which lets the loop compare both
    // lists index by index.
    ASSERT_EQ(board.coopList.size(), sent.Count());
    for (std::size_t i = 0; i < sent.Count(); ++i) {
        EXPECT_EQ(board.coopList[i]->coopId, sent[i]["coop_id"].AsInt());
        EXPECT_EQ(board.coopList[i]->currentPosition, static_cast<int>(i) + 1);
    }
    EXPECT_EQ(board.eventNumber, 41);
    EXPECT_TRUE(board.IsActual()) << "event 42 runs: 41 is the last finished";
    const auto own = Item::GetItem(7, false);
    ASSERT_NE(own, nullptr);
    EXPECT_EQ(own->coopData, coop);
}

// --- the weekly results ---------------------------------------------------------------------------

TEST_F(CoopEventWorldBoard, AWeekWithoutResultsIsDatedAWeekPerEventStep) {
    auto current = Running("42", 42);
    Event::data = current;
    const int start = static_cast<int>(current->startTime);
    const int end = static_cast<int>(current->endTime);
    const auto& config = Event::info();
    ASSERT_NE(config, nullptr);
    struct Case {
        int eid;
        int shift;
    };
    // The shift is (eid - 42) weeks. Week 40 lies 2 * 604800 = 1209600 seconds before the current
    // event and week 43 one week after it. Start and end move together, so a week keeps the
    // event's own length.
    for (const Case& c : {Case{42, 0}, Case{40, -2 * kWeek}, Case{39, -3 * kWeek}, Case{43, kWeek}}) {
        const Week week(c.eid);
        EXPECT_EQ(week.id, c.eid);
        EXPECT_EQ(week.startTs, start + c.shift) << c.eid;
        EXPECT_EQ(week.endTs, end + c.shift) << c.eid;
        EXPECT_EQ(week.startDate, config->GetLocalizedDateString(start + c.shift));
        EXPECT_EQ(week.endDate, config->GetLocalizedDateString(end + c.shift));
        EXPECT_FALSE(week.startDate.empty());
        // Only the presence of both dates is checked, which leaves the wording around them free to
        // change with the localization.
        EXPECT_NE(week.weekDate.find(week.startDate), std::string::npos) << week.weekDate;
        EXPECT_NE(week.weekDate.find(week.endDate), std::string::npos) << week.weekDate;
        EXPECT_EQ(week.totalPoints + week.coopScore + week.milestoneCount, 0);
    }
    // Without a current record, or with an id that is no number, a week has no dates.
    for (const std::optional<std::string>& id : {std::optional<std::string>(), std::optional<std::string>("42a")}) {
        // The number passed stays 42 while the id text is "42a", so this shows that the dates are
        // computed from the record's id and not from its number.
        Event::data = id ? Running(*id, 42) : nullptr;
        const Week week(40);
        EXPECT_EQ(week.startTs, 0);
        EXPECT_EQ(week.endTs, 0);
        EXPECT_TRUE(week.startDate.empty());
        EXPECT_TRUE(week.endDate.empty());
    }
}

TEST_F(CoopEventWorldBoard, AResultsWeekReadsItsKeysAndCountsItsMilestones) {
    auto current = Running("42", 42);
    // The ladders are keyed by the number of participants. They must be in the current record
    // before a week is built, because the week counts its milestones while it reads its JSON.
    current->milestoneByParticipantDict[3] = {Milestone(100), Milestone(250), Milestone(400)};
    current->milestoneByParticipantDict[5] = {Milestone(50)};
    Event::data = current;
    struct Case {
        const char* json;
        int coopScore, removed, position, size, total, milestones;
    };
    // In the first case 260 - 20 + 30 + 10 = 280, and 260 points pass 100 and 250 but not 400,
    // hence 2 milestones. A total of 0 marks a week without results, so its other amounts read 0
    // even though they were sent. Four members have no ladder, so 400 points reach nothing there.
    const Case cases[] = {
        {R"({"eid": 40, "points": 260, "removed_tasks": -20, "position_bonus": 30, "members_bonus": 10,
             "members_count": 3, "total": 280})",
         260, -20, 30, 10, 280, 2},
        {R"({"eid": 40, "points": 260, "removed_tasks": -20, "position_bonus": 30, "members_bonus": 10,
             "members_count": 3, "total": 0})",
         0, 0, 0, 0, 0, 0},
        {R"({"eid": 40, "points": 400, "members_count": 3, "total": 400})", 400, 0, 0, 0, 400, 3},
        {R"({"eid": 40, "points": 400, "members_count": 4, "total": 400})", 400, 0, 0, 0, 400, 0},
        {R"({"eid": 40})", 0, 0, 0, 0, 0, 0},
    };
    for (const Case& c : cases) {
        const Week week(engine::JSONNode::Parse(c.json));
        EXPECT_EQ(week.id, 40);
        EXPECT_EQ(week.coopScore, c.coopScore) << c.json;
        EXPECT_EQ(week.removedTaskPoints, c.removed) << c.json;
        EXPECT_EQ(week.positionBonus, c.position) << c.json;
        EXPECT_EQ(week.coopSizeBonus, c.size) << c.json;
        EXPECT_EQ(week.totalPoints, c.total) << c.json;
        EXPECT_EQ(week.milestoneCount, c.milestones) << c.json;
    }

    struct Reached {
        int participants, points, count;
    };
    // Reaching a milestone includes the exact value: 99 gives 0, 100 gives 1. The ladder is found
    // by the exact number of participants, so 4 does not borrow the one for 3 or 5.
    for (const Reached& r : {Reached{3, 99, 0}, Reached{3, 100, 1}, Reached{3, 399, 2}, Reached{3, 5000, 3},
                             Reached{5, 50, 1}, Reached{4, 5000, 0}, Reached{0, 5000, 0}}) {
        EXPECT_EQ(Week::GetReachedMilestoneCount(r.participants, r.points, current->milestoneByParticipantDict),
                  r.count)
            << r.participants << " " << r.points;
    }
    EXPECT_EQ(Week::GetReachedMilestoneCount(3, 5000, {}), 0);
}

struct TotalCase {
    const char* name;
    const char* answer;
    std::vector<int> totals;  // per week, oldest first
    // Indexed like totals: entry 0 is event 39 and entry 3 is event 42.
    bool dated[4];            // the week carries the answer's dates, not the computed ones
};

// A history entry finds its week by eid, which may be a number or a numeric string. Of the two
// entries for 42 the later one counts, 30 and not 10, and 37 lies outside the weeks 39 to 42, so
// its 99 is dropped and the sum is 20 + 30 = 50.
const TotalCase kTotalCases[] = {
    {"OneWeekOfFourSentTheOthersWithoutResults",
     R"({"history": [{"eid": "40", "start_ts": 1000, "end_ts": 2000, "points": 300, "total": 350}]})",
     {0, 350, 0, 0},
     {false, true, false, false}},
    {"ALaterWeekOfTheSameEventWins",
     R"({"history": [{"eid": 42, "total": 10, "start_ts": 1}, {"eid": 41, "total": 20, "start_ts": 2},
                      {"eid": 42, "total": 30, "start_ts": 3}, {"eid": 37, "total": 99, "start_ts": 4}]})",
     {0, 0, 20, 30},
     {false, false, true, true}},
    {"AnAnswerWithoutHistoryKeepsTheWeeksWithZeroTotals", R"({"status": true})", {0, 0, 0, 0},
     {false, false, false, false}},
};

class CoopEventWorldBoardTotals : public CoopEventWorldBoard, public ::testing::WithParamInterface<TotalCase> {};

TEST_P(CoopEventWorldBoardTotals, TheFourWeeksComeOldestFirstAndAddUp) {
    const TotalCase& c = GetParam();
    auto current = Running("42", 42);
    Event::data = current;
    // The four weeks exist with computed dates before any answer arrives, so they can be checked
    // here without a load.
    auto results = std::make_shared<Total>(42, 7);
    ASSERT_EQ(results->weekList.size(), 4u);
    for (std::size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(results->weekList[i].id, 39 + static_cast<int>(i));
        // Index 0 starts three weeks before the current event and index 3 starts with it.
        EXPECT_EQ(results->weekList[i].startTs, static_cast<int>(current->startTime) - (3 - static_cast<int>(i)) * kWeek);
    }
    EXPECT_FALSE(results->isInited);
    int calls = 0;
    const engine::Subscription counted = results->OnLoadCallback.Subscribe([&] { ++calls; });
    results->OnLoadData(engine::JSONNode::Parse(c.answer));
    EXPECT_TRUE(results->isInited);
    EXPECT_EQ(calls, 1);
    ASSERT_EQ(results->weekList.size(), 4u);
    int sum = 0;
    for (std::size_t i = 0; i < 4; ++i) {
        const Week& week = results->weekList[i];
        EXPECT_EQ(week.id, 39 + static_cast<int>(i)) << i;
        EXPECT_EQ(week.totalPoints, c.totals[i]) << i;
        const int computed = static_cast<int>(current->startTime) - (3 - static_cast<int>(i)) * kWeek;
        // The start stamps in the answers are tiny, 1 to 1000, so a start that differs from the
        // computed one must have come from the answer.
        EXPECT_EQ(week.startTs != computed, c.dated[i]) << i;
        sum += c.totals[i];
    }
    EXPECT_EQ(results->totalPoints, sum);
    // Loaded once: a later LoadData asks nothing.
    const std::size_t asked = server.RequestsTo("Regatta/leaderboard_stats").size();
    // The few steps after the call give a request time to go out, so an unchanged count means that
    // none was made.
    results->LoadData();
    harness->Step(5);
    EXPECT_EQ(server.RequestsTo("Regatta/leaderboard_stats").size(), asked);
}

INSTANTIATE_TEST_SUITE_P(Cases, CoopEventWorldBoardTotals, ::testing::ValuesIn(kTotalCases),
                         [](const auto& info) { return std::string(info.param.name); });

// The stand-in's weeks for a top-league co-op, asked with the event id alone.
TEST_F(CoopEventWorldBoard, TheStandInsWeeksAreAskedByEventAndIndexedById) {
    server.SetCoopLeague(7, 1);
    auto current = Running("42", 42);
    // One ladder for any size the stand-in's co-op has.
    for (int members = 1; members <= 30; ++members) {
        current->milestoneByParticipantDict[members] = {Milestone(1000), Milestone(2000), Milestone(3000)};
    }
    Event::data = current;
    const auto results = std::make_shared<Total>(42, 7);
    // Forgets earlier requests so that the one counted below belongs to this load.
    server.ClearRequests();
    results->LoadData();
    // The answer comes back while the harness steps; the weeks may be read only once isInited says
    // it has been applied.
    ASSERT_TRUE(StepUntil([&] { return results->isInited; }, 600));
    const auto sent = server.RequestsTo("Regatta/leaderboard_stats");
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].Param("eid").value_or(""), "42");
    EXPECT_FALSE(sent[0].Param("coop_id").has_value()) << "the co-op id is not sent";
    int sum = 0;
    for (std::size_t i = 0; i < 4; ++i) {
        const Week& week = results->weekList[i];
        EXPECT_EQ(week.id, 39 + static_cast<int>(i));
        EXPECT_GT(week.totalPoints, 0) << "every week of the stand-in has results";
        EXPECT_GT(week.participantCount, 0);
        // The 5 is not the week's real participant count. Any size from 1 to 30 would do, since
        // they share one ladder.
        EXPECT_EQ(week.milestoneCount, Week::GetReachedMilestoneCount(5, week.coopScore, current->milestoneByParticipantDict));
        // At least one milestone means a score of 1000 or more, so the comparison above isn't
        // merely 0 with 0.
        EXPECT_GE(week.milestoneCount, 1);
        sum += week.totalPoints;
    }
    EXPECT_EQ(results->totalPoints, sum);
}

}  // namespace
