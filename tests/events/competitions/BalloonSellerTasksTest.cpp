// The balloon seller's task pack read from the stand-in's event node and
// from later profile sections: kept, updated in place or replaced by its
// "tasks_ts", progress that never goes back nor past the amount, readiness
// and the count of ready rewards on the clock.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/data/JSONNode.h"
#include "src/events/competitions/BalloonSellerBehaviour.h"
#include "tests/events/competitions/CompetitionsOnTheStandIn.h"

namespace {

using competitions_test::CompetitionsOnTheStandIn;
using Record = BalloonSellerBehaviour::BalloonSellerCompetitionData;
using Type = CompetitionData::CompetitionType;

// Checks how a competition record takes in its task pack, first from the whole event node and then
// from later copies of the profile section. SetUp keeps the node, its section and the section's
// stamp as the starting point. Section() derives an altered copy from them, a test feeds that to
// UpdateDataFromProfile, and the pack inside the record is then examined. Records are built inside
// the tests, so progress made in one cannot leak into another.
class BalloonSellerTasks : public CompetitionsOnTheStandIn {
protected:
    BalloonSellerTasks() : CompetitionsOnTheStandIn("balloon_seller_tasks") {}

    void SetUp() override {
        CompetitionsOnTheStandIn::SetUp();
        // A failed ASSERT in the base SetUp only returns from that function, so without this check
        // the lines below would go on to read a node that was never set up.
        if (HasFatalFailure()) {
            return;
        }
        node = BalloonSellerNode();
        section = node["profile"]["marius_compete"];
        ASSERT_TRUE(section["tasks"].IsArray()) << node.ToString();
        // One case below removes the last task, and Progress() and Asked() read task 0, so a list
        // of one would leave that case nothing to compare.
        ASSERT_GE(section["tasks"].Count(), 2u);
        stamp = section["tasks_ts"].AsInt();
        ASSERT_GT(stamp, 0);
    }

    // The stand-in's section with the first task's first good at `progress`
    // and the stamp moved by `shift` seconds.
    engine::JSONNode Section(int progress, int shift = 0) const {
        // The edits go into a clone, so section stays as it was read and a second call does not
        // see the first call's progress or stamp.
        engine::JSONNode changed = section.Clone();
        changed["tasks_ts"] = stamp + shift;
        changed["tasks"][0]["items"][0]["progress"] = progress;
        return changed;
    }
    // Dereferences the optional item, so it may only be called while the first good has a name;
    // the nameless case further down checks has_value() instead.
    int Asked(const Record& record) const { return record.taskPack->taskList[0].subtaskList[0].item->amount(); }
    static int Progress(const Record& record) { return record.taskPack->taskList[0].subtaskList[0].progress; }

    engine::JSONNode node;
    engine::JSONNode section;
    int stamp = 0;
};

TEST_F(BalloonSellerTasks, TheStandInsPackIsRead) {
    Record record(node, Type::MariusTaskEvent);
    EXPECT_TRUE(record.active);
    ASSERT_NE(record.taskPack, nullptr);
    const BalloonSellerEventTaskPack& pack = *record.taskPack;
    ASSERT_EQ(pack.taskList.size(), section["tasks"].Count());
    EXPECT_EQ(pack.startTime, stamp);
    // 72000 seconds are 20 * 3600, counted from the pack's own stamp and not from the moment it
    // was read.
    EXPECT_EQ(pack.endTime, stamp + 72000) << "the world's pack lasts twenty hours";
    for (std::size_t i = 0; i < pack.taskList.size(); ++i) {
        const BalloonSellerEventTask& task = pack.taskList[i];
        EXPECT_EQ(task.id, section["tasks"][i]["id"].Value());
        EXPECT_EQ(task.rewardPoints, section["tasks"][i]["points"].AsInt());
        ASSERT_TRUE(task.rewardItem.has_value());
        EXPECT_EQ(task.rewardItem->name_id, "material_balloon_seller_point");
        EXPECT_EQ(task.rewardItem->amount(), task.rewardPoints);
        EXPECT_EQ(task.subtaskList.size(), section["tasks"][i]["items"].Count());
        EXPECT_FALSE(task.CanBeRewarded()) << "nothing produced yet";
    }
    EXPECT_EQ(record.CanTakeTaskRewardCount(), 0);
    EXPECT_FALSE(pack.IsAllTasksCompleted());
    EXPECT_TRUE(record.milestoneRewardList.empty()) << "the event keeps its milestones apart";
    ASSERT_EQ(record.mariusMilestoneRewardList.size(), node["config"]["milestone_points"].Count());
    EXPECT_EQ(record.GetCurrentBSMilestone(), record.mariusMilestoneRewardList.front());
}

TEST_F(BalloonSellerTasks, LaterSectionsKeepUpdateOrReplaceThePack) {
    struct Case {
        const char* name;
        // Built by a call and not stored as a node, so a case's section is made only when the loop
        // reaches it.
        std::function<engine::JSONNode()> later;
        bool replaced;
        std::size_t tasks;
        // The expected progress of the first good; a negative value stands for the full amount
        // asked, which is known only once a record has been read.
        int progress;
    };
    const std::size_t n = section["tasks"].Count();
    const Case cases[] = {
        {"TheSameStampUpdatesInPlace", [&] { return Section(1); }, false, n, 1},
        {"AnEarlierStampChangesNothing", [&] { return Section(1, -60); }, false, n, 0},
        {"ALaterStampReplaces", [&] { return Section(1, 60); }, true, n, 1},
        {"ProgressPastTheAmountIsCapped", [&] { return Section(99); }, false, n, -1},
        {"AShorterListLeavesTheRest",
         [&] {
             // The stamp is unshifted, so this goes through the in-place update: the list sent has
             // n - 1 tasks, yet the pack must still hold n.
             engine::JSONNode one = Section(1);
             one["tasks"].Remove(n - 1);
             return one;
         },
         false, n, 1},
        {"ALongerListAppends",
         [&] {
             engine::JSONNode more = Section(1);
             // The added entry repeats the first task's id, and the pack must still grow to n + 1,
             // so entries are not merged by id.
             more["tasks"].Add(section["tasks"][0].Clone());
             return more;
         },
         false, n + 1, 1},
        {"AnotherEventsSectionStillMovesTheTasks",
         [&] {
             engine::JSONNode other = Section(1);
             // Only the event id differs from the in-place case, and the progress of 1 must still
             // arrive.
             other["eid"] = "bs_0";
             return other;
         },
         false, n, 1},
    };
    for (const Case& c : cases) {
        Record record(node, Type::MariusTaskEvent);
        ASSERT_NE(record.taskPack, nullptr) << c.name;
        // Kept only to compare addresses: the same pointer means an update in place, another one a
        // new pack. It must not be dereferenced after the update, as a replaced pack may be gone.
        const BalloonSellerEventTaskPack* before = record.taskPack.get();
        record.UpdateDataFromProfile(c.later());
        EXPECT_EQ(record.taskPack.get() != before, c.replaced) << c.name;
        EXPECT_EQ(record.taskPack->taskList.size(), c.tasks) << c.name;
        // For the capped case 99 is sent and -1 expected, so the comparison is with Asked(), for
        // example 3 if the task asks for 3.
        EXPECT_EQ(Progress(record), c.progress < 0 ? Asked(record) : c.progress) << c.name;
    }
}

TEST_F(BalloonSellerTasks, ProgressNeverGoesBackAndReadinessFollowsIt) {
    Record record(node, Type::MariusTaskEvent);
    const int asked = Asked(record);
    const bool alone = record.taskPack->taskList[0].subtaskList.size() == 1;
    // With a single good, filling that good alone must make the task ready; a second one would
    // hold it back and the checks below would fail for the wrong reason.
    ASSERT_TRUE(alone) << "the world's first task asks for one good";
    record.UpdateDataFromProfile(Section(asked));
    EXPECT_TRUE(record.taskPack->taskList[0].CanBeRewarded());
    EXPECT_EQ(record.CanTakeTaskRewardCount(), 1);
    record.UpdateDataFromProfile(Section(asked - 1));
    EXPECT_EQ(Progress(record), asked) << "an older answer's progress is ignored";

    // Claimed ("completed") it is no longer ready.
    engine::JSONNode claimed = Section(asked);
    // Progress stays at the full amount, so the loss of readiness can only come from the claim.
    claimed["tasks"][0]["completed"] = 1;
    record.UpdateDataFromProfile(claimed);
    EXPECT_TRUE(record.taskPack->taskList[0].isRewarded);
    EXPECT_FALSE(record.taskPack->taskList[0].CanBeRewarded());
    EXPECT_EQ(record.CanTakeTaskRewardCount(), 0);

    // A good the server did not name keeps its task from ever being ready.
    engine::JSONNode nameless = Section(asked, 60);
    // The stamp is 60 seconds later, so a fresh pack replaces the claimed one and the old claim
    // cannot be what keeps the task from being ready.
    nameless["tasks"][0]["items"][0].Remove("sname");
    record.UpdateDataFromProfile(nameless);
    EXPECT_FALSE(record.taskPack->taskList[0].subtaskList[0].item.has_value());
    EXPECT_FALSE(record.taskPack->taskList[0].CanBeRewarded());
}

TEST_F(BalloonSellerTasks, AnEndedPackHasNoReadyRewards) {
    // Issued just over its life ago: the event runs, the pack does not.
    engine::JSONNode old = node.Clone();
    // The pack ends at Now() - 72001 + 72000, one second in the past.
    old["profile"]["marius_compete"]["tasks_ts"] = static_cast<int>(Now()) - 72001;
    Record record(old, Type::MariusTaskEvent);
    ASSERT_TRUE(record.active);
    engine::JSONNode done = old["profile"]["marius_compete"].Clone();
    done["tasks"][0]["items"][0]["progress"] = 99;
    record.UpdateDataFromProfile(done);
    // The task itself looks only at its progress and claim and still calls itself ready; the clock
    // comes in with the record's count, which drops to 0.
    EXPECT_TRUE(record.taskPack->taskList[0].CanBeRewarded());
    EXPECT_EQ(record.CanTakeTaskRewardCount(), 0);

    // Without a stamp at all the pack counts as issued at 0, long over.
    engine::JSONNode unstamped = node.Clone();
    unstamped["profile"]["marius_compete"].Remove("tasks_ts");
    Record first(unstamped, Type::MariusTaskEvent);
    ASSERT_NE(first.taskPack, nullptr);
    EXPECT_EQ(first.taskPack->startTime, 0);
    EXPECT_EQ(first.CanTakeTaskRewardCount(), 0);
}

TEST_F(BalloonSellerTasks, AllClaimedAndEmptyPacksCountAsCompleted) {
    Record record(node, Type::MariusTaskEvent);
    engine::JSONNode all = section.Clone();
    for (std::size_t i = 0; i < all["tasks"].Count(); ++i) {
        // Progress is left untouched, so completion rests on the claims and not on goods produced.
        all["tasks"][i]["completed"] = 1;
    }
    record.UpdateDataFromProfile(all);
    EXPECT_TRUE(record.taskPack->IsAllTasksCompleted());
    // With no tasks there is none left unclaimed, so an empty pack counts as completed.
    EXPECT_TRUE(BalloonSellerEventTaskPack(engine::JSONNode::Object()).IsAllTasksCompleted());
}

}  // namespace
