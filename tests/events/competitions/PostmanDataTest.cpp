// The postman contest's record read from the stand-in's event node: the
// task configuration, the day list and which day is current on the clock,
// and its chest milestones.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/data/JSONNode.h"
#include "src/events/competitions/PostmanBehaviour.h"
#include "src/net/ProfileManager.h"
#include "tests/events/competitions/CompetitionTestHelpers.h"
#include "tests/events/competitions/CompetitionsOnTheStandIn.h"

namespace {

using competitions_test::kDay;
using competitions_test::CompetitionsOnTheStandIn;
using Record = PostmanBehaviour::PostmanCompetitionData;
using Type = CompetitionData::CompetitionType;

// Every test starts from the event node that SetUp fetched, changes it where needed on a clone,
// builds a Record from it and checks the record's fields and queries. The node itself stays as
// fetched, because later checks compare records against it. Two things outlive a record and pass
// from one to the next: the static task list, which a record refills when it reads a
// configuration, and the player's static stamp count. A test that depends on either sets it first.
engine::JSONNode Strings(const std::vector<std::string>& names) {
    engine::JSONNode list = engine::JSONNode::Array();
    for (const std::string& name : names) {
        list.Add(name);
    }
    return list;
}

class PostmanData : public CompetitionsOnTheStandIn {
protected:
    PostmanData() : CompetitionsOnTheStandIn("postman_data") {}

    // A fatal assertion in the base SetUp only leaves that function, so the check here keeps the
    // node from being read after a failed start. The two event ids must agree: a record ignores a
    // profile section whose id is not its own, and would then have no days at all.
    void SetUp() override {
        CompetitionsOnTheStandIn::SetUp();
        if (HasFatalFailure()) {
            return;
        }
        node = PostmanNode();
        ASSERT_TRUE(node["config"]["tasks_conf"].IsArray()) << node.ToString();
        ASSERT_EQ(node["profile"]["archi"]["eid"].Value(), node["date"]["eid"].Value());
    }

    // The node with the event started `startedAgo` seconds ago and the
    // section's days replaced.
    engine::JSONNode With(double startedAgo, const std::vector<std::string>& days) const {
        // Only the start and the days change; the end of the event stays the world's. A startedAgo
        // of 3600 puts the clock one hour into day 1.
        engine::JSONNode changed = node.Clone();
        changed["date"]["ts"] = Now() - startedAgo;
        changed["profile"]["archi"]["tasks"] = Strings(days);
        return changed;
    }

    engine::JSONNode node;
};

// "tree_cherry" is configured by the world, "agro_unknown" is not: the days
// after an unknown material keep their calendar place.
TEST_F(PostmanData, TheCurrentDayOfAnAXBListFollowsTheClock) {
    struct Case {
        const char* name;
        double startedAgo;
        int day;
        const char* material;
    };
    // Day N ends at start + N * kDay, and that last moment still belongs to it. At kDay + 1 the
    // clock is in day 2, which has no entry, so day 3 is current a day early; at 5 * kDay every
    // end has passed and the last entry stays. The rows exactly on an end need the same clock
    // reading for building the node and for asking, so no frame is stepped in between.
    const Case cases[] = {
        {"FirstHourOfTheFirstDay", 3600, 1, "agro_wheat"},
        {"TheFirstDaysEndIsStillTheFirstDay", kDay, 1, "agro_wheat"},
        {"JustAfterTheFirstDayTheUnknownDaySkipsToTheThird", kDay + 1, 3, "tree_cherry"},
        {"TheSecondDayIsTheThirds", 2 * kDay, 3, "tree_cherry"},
        {"TheThirdDaysEnd", 3 * kDay, 3, "tree_cherry"},
        {"AfterTheLastDayTheLastStaysCurrent", 5 * kDay, 3, "tree_cherry"},
    };
    for (const Case& c : cases) {
        Record record(With(c.startedAgo, {"agro_wheat", "agro_unknown", "tree_cherry"}), Type::Archi);
        ASSERT_TRUE(record.isTaskListInited) << c.name;
        // Fatal, because the lines below index both entries. Three days give two entries: the
        // unknown one is dropped, not kept as a blank.
        ASSERT_EQ(record.eventItems.size(), 2u) << c.name;
        EXPECT_EQ(record.eventItems[0].dayIndex, 1) << c.name;
        EXPECT_DOUBLE_EQ(record.eventItems[0].endTime, record.startTime + kDay) << c.name;
        // The second entry is still calendar day 3 and ends three days after the start. Numbering
        // by place in the list would give 2 and end it a day early.
        EXPECT_EQ(record.eventItems[1].dayIndex, 3) << c.name;
        EXPECT_DOUBLE_EQ(record.eventItems[1].endTime, record.startTime + 3 * kDay) << c.name;
        const auto current = record.GetCurrentItem();
        ASSERT_TRUE(current.has_value()) << c.name;
        EXPECT_EQ(current->dayIndex, c.day) << c.name;
        EXPECT_EQ(current->sname, c.material) << c.name;
        EXPECT_EQ(current->iconSname, c.material) << c.name;
        // True even in the rows where wheat's day is current: the query asks whether a material is
        // among the event's days, not whether it is today's.
        EXPECT_EQ(record.IsActiveMaterial("tree_cherry"), true) << c.name;
        EXPECT_EQ(record.IsActiveMaterial("agro_unknown"), false) << c.name;
    }
}

TEST_F(PostmanData, TheWorldsDaysAndPointsAreTheStandInsDays) {
    Record record(node, Type::Archi);
    EXPECT_TRUE(record.active);
    ASSERT_TRUE(record.isTaskListInited);
    // The counts match only while the world configures every material it names as a day, since an
    // unconfigured one gets no entry.
    ASSERT_EQ(record.eventItems.size(), node["profile"]["archi"]["tasks"].Count());
    const auto today = record.GetCurrentItem();
    ASSERT_TRUE(today.has_value());
    EXPECT_EQ(today->dayIndex, 1) << "the world's contest began an hour ago";
    EXPECT_EQ(today->sname, node["profile"]["archi"]["tasks"][0].Value());
    EXPECT_EQ(today->snameType, "agro");
    EXPECT_GT(today->points, 0);
    EXPECT_EQ(Record::taskItems.size(), node["config"]["tasks_conf"].Count());
}

TEST_F(PostmanData, ConfigurationAndDayListEdges) {
    // The same material configured twice: the second entry's points pay, the
    // shared list keeps both; an entry without points pays nothing.
    engine::JSONNode twice = With(3600, {"agro_wheat", "agro_corn"});
    // agro_corn has no points but is configured, so it keeps its day and pays 0. Only a name
    // absent from the configuration loses its day.
    twice["config"]["tasks_conf"] =
        engine::JSONNode::Parse(R"([{"name": "agro_wheat", "points": 3}, {"name": "agro_wheat", "points": 7},
                                    {"name": "agro_corn"}])");
    Record record(twice, Type::Archi);
    EXPECT_EQ(Record::taskItems.size(), 3u);
    ASSERT_EQ(record.eventItems.size(), 2u);
    EXPECT_EQ(record.eventItems[0].points, 7);
    EXPECT_EQ(record.eventItems[1].points, 0);

    // No day names a configured material: no day list, no current day.
    Record unknown(With(3600, {"agro_unknown"}), Type::Archi);
    // Building this record also read the world's configuration into the shared list, replacing the
    // three entries above. The later section relies on that to find its materials.
    EXPECT_FALSE(unknown.isTaskListInited);
    EXPECT_FALSE(unknown.GetCurrentItem().has_value());
    // A later section of the same event builds the list once the
    // configuration is there; a section of another event changes nothing.
    engine::JSONNode other = node["profile"]["archi"].Clone();
    other["eid"] = "archi_0";
    unknown.UpdateDataFromProfile(other);
    EXPECT_FALSE(unknown.isTaskListInited);
    unknown.UpdateDataFromProfile(node["profile"]["archi"]);
    EXPECT_TRUE(unknown.isTaskListInited);
    const std::size_t days = unknown.eventItems.size();
    // The same event with a single day: were the list rebuilt, its size would fall to 1.
    engine::JSONNode shorter = node["profile"]["archi"].Clone();
    shorter["tasks"] = Strings({"agro_wheat"});
    unknown.UpdateDataFromProfile(shorter);
    EXPECT_EQ(unknown.eventItems.size(), days) << "the list is built once";

    // A section before any configuration was read builds nothing.
    Record::taskItems.clear();
    Record empty;
    // With the matching id set, the section is not turned away as another event's, so the missing
    // configuration is what leaves the list unbuilt.
    empty.eid = node["date"]["eid"].Value();
    empty.UpdateDataFromProfile(node["profile"]["archi"]);
    EXPECT_FALSE(empty.isTaskListInited);
    EXPECT_FALSE(empty.GetCurrentItem().has_value());
}

TEST_F(PostmanData, NoEventNodesLeaveAnEmptyInactiveRecord) {
    struct Case {
        const char* name;
        engine::JSONNode value;
    };
    engine::JSONNode noConfig = node.Clone();
    noConfig["config"] = false;
    // Everything but the type is still a valid postman's event, so the type alone must keep the
    // days and chests out.
    engine::JSONNode marius = node.Clone();
    marius["event_type"] = "marius";
    const Case cases[] = {
        {"Missing", engine::JSONNode()},
        {"Null", engine::JSONNode(nullptr)},
        {"False", engine::JSONNode(false)},
        {"ConfigFalse", noConfig},
        {"AnotherEventType", marius},
    };
    for (const Case& c : cases) {
        Record record(c.value, Type::Archi);
        EXPECT_FALSE(record.active) << c.name;
        EXPECT_TRUE(record.eventItems.empty()) << c.name;
        EXPECT_FALSE(record.GetCurrentItem().has_value()) << c.name;
        EXPECT_EQ(record.GetCurrentChestMilestone(), nullptr) << c.name;
    }
}

TEST_F(PostmanData, ChestMilestonesFromTheWorldsSteps) {
    Record record(node, Type::Archi);
    const engine::JSONNode steps = node["config"]["milestone_points"];
    ASSERT_EQ(record.archiMilestoneRewardList.size(), steps.Count());
    EXPECT_TRUE(record.milestoneRewardList.empty()) << "the contest keeps its milestones apart";
    // Steps are sizes, not totals, so each chest's range starts where the previous one ended.
    // Steps of 20, 40, 60 and 90 give 0-20, 20-60, 60-120 and 120-210.
    int total = 0;
    for (std::size_t i = 0; i < record.archiMilestoneRewardList.size(); ++i) {
        const auto& milestone = record.archiMilestoneRewardList[i];
        EXPECT_EQ(milestone->orderInList, static_cast<int>(i));
        EXPECT_EQ(milestone->totalMinPoints, total);
        // The node's keys count from "1" while orderInList counts from 0.
        total += steps[std::to_string(i + 1)].AsInt();
        EXPECT_EQ(milestone->totalMaxPoints, total);
    }
    ASSERT_NE(record.GetCurrentChestMilestone(), nullptr);
    EXPECT_EQ(record.GetCurrentChestMilestone(), record.archiMilestoneRewardList.front());
    for (const auto& milestone : record.archiMilestoneRewardList) {
        milestone->isMilestoneRewardCollected = true;
    }
    EXPECT_EQ(record.GetCurrentChestMilestone(), record.archiMilestoneRewardList.back())
        << "with every chest open the last stays current";
    EXPECT_TRUE(record.IsFirstMilestoneCollected());
}

TEST_F(PostmanData, MilestoneQueriesFollowThePointsAndTheClock) {
    struct Case {
        const char* name;
        int points;
        int opened;  // chests opened, from the first
        bool ended;
        bool minimal;
        bool participated;
        bool milestoneLeft;
    };
    // Read only for its totals, so that the rows below follow the world's steps instead of fixed
    // numbers.
    Record probe(node, Type::Archi);
    ASSERT_GE(probe.archiMilestoneRewardList.size(), 2u);
    const int first = probe.archiMilestoneRewardList[0]->totalMaxPoints;
    const int second = probe.archiMilestoneRewardList[1]->totalMaxPoints;
    // Any stamp is minimal participation; full participation needs the first chest's total. While
    // the event runs, the last column is true even with no points. After the end it is true only
    // while a reached chest is closed: with totals of 20 and 60, 20 stamps and none opened leave
    // one waiting, 60 with two opened leave none, and 19 never reached one.
    const Case cases[] = {
        {"NoPoints", 0, 0, false, false, false, true},
        {"SomePoints", 1, 0, false, true, false, true},
        {"TheFirstStep", first, 0, false, true, true, true},
        {"EndedWithAReachedChestClosed", first, 0, true, true, true, true},
        {"EndedWithEveryReachedChestOpen", second, 2, true, true, true, false},
        {"EndedBelowTheFirstStep", first - 1, 0, true, true, false, false},
    };
    for (const Case& c : cases) {
        engine::JSONNode changed = node.Clone();
        if (c.ended) {
            changed["date"]["ts_end"] = Now() - 1;
        }
        Record record(changed, Type::Archi);
        for (int i = 0; i < c.opened; ++i) {
            record.archiMilestoneRewardList[static_cast<std::size_t>(i)]->isMilestoneRewardCollected = true;
        }
        // Set for each row, since the count is static and would carry over from the row before.
        // Setting it after the record is built works because the queries read it when asked.
        ProfileManager::postmanEventCurrency = c.points;
        EXPECT_EQ(record.IsParticipatedMinimal(), c.minimal) << c.name;
        EXPECT_EQ(record.IsParticipated(), c.participated) << c.name;
        EXPECT_EQ(record.IsActiveAndMilestoneNotCollected(), c.milestoneLeft) << c.name;
        // Depends on chests opened, not reached: the row with exactly the first total and none
        // opened expects false.
        EXPECT_EQ(record.IsFirstMilestoneCollected(), c.opened > 0) << c.name;
    }
}

}  // namespace
