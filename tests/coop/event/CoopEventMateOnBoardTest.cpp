// Co-op mates playing the event's task board as their own clients do: the
// request to the stand-in, then the line their client posts, relayed by the
// stand-in into the co-op's room with its author and read by the player's
// client over the real web socket, where the player's board follows it.
#include <gtest/gtest.h>

#include <httplib.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "src/coop/event/CoopEventBehaviour.h"
#include "src/coop/event/CoopEventData.h"
#include "src/coop/team/CoopHouseBehaviour.h"
#include "src/services/LocalizationManager.h"
#include "src/coop/team/CoopChatUIBehaviour.h"
#include "src/coop/event/CoopEventMilestone.h"
#include "src/core/TimeManager.h"
#include "tests/coop/event/CoopEventOnTheStandInFixture.h"
#include "tests/coop/event/CoopEventTestHelpers.h"
#include "tests/support/OtherPlayer.h"

namespace testsupport {
namespace {

using coop_event_test::kDeputy;
using coop_event_test::kMate;
using coop_event_test::kMe;
using Task = CoopEventBehaviour::EventTask;

constexpr const char* kOther = "100013";

class CoopEventMateOnBoard : public task_board_test::CoopEventOnTheStandInFixture {
protected:
    CoopEventMateOnBoard() : CoopEventOnTheStandInFixture("coop_event_mate_on_board") {}

    void SetUp() override {
        CoopEventOnTheStandInFixture::SetUp();
        if (HasFatalFailure()) {
            return;
        }
        helper = std::make_unique<httplib::Client>("127.0.0.1", server.Port());
        helper->set_read_timeout(30, 0);
        ASSERT_NE(OnBoard("70001"), nullptr);
    }

    // The mates' lines reach the player through his co-op's room: entered.
    bool AlsoReady() const override {
        const std::string enter = "uid=" + std::string(kMe) + "&coop_room_enter=1&coop_id=7";
        const auto texts = server.SocketTextsReceived();
        return std::find(texts.begin(), texts.end(), enter) != texts.end();
    }

    std::unique_ptr<httplib::Client> helper;
};

TEST_F(CoopEventMateOnBoard, EachMatesActionReachesThePlayersBoard) {
    server.SetPlayerItem(kDeputy, "ruby", 100);
    struct Step {
        const char* what;
        std::function<bool()> act;
        std::function<bool(const Task&)> shown;
        const char* task;
    };
    const auto on = [&](const char* uid, MateBoardAction action, const char* task) {
        return [&, uid, action, task] { return Accepted(MateOnBoard(*helper, uid, "42", action, task)); };
    };
    const int now = static_cast<int>(TimeManager::currentTime());
    const std::vector<Step> steps = {
        {"a take", on(kDeputy, MateBoardAction::Take, "70001"),
         [](const Task& t) { return t.user && t.user->uid == kDeputy; }, "70001"},
        {"a cancel", on(kDeputy, MateBoardAction::Cancel, "70001"), [](const Task& t) { return t.isCanceled; },
         "70001"},
        {"a speed-up", on(kDeputy, MateBoardAction::Speedup, "70005"),
         [now](const Task& t) { return t.availableToTakeTime <= now + 5; }, "70005"},
        {"a removal", on(kDeputy, MateBoardAction::Remove, "70004"), [](const Task& t) { return t.removedTime >= 2; },
         "70004"},
        {"a completion", [&] { return MateCompletesTask(server, *helper, kMate, "70003"); },
         [](const Task& t) { return t.completedTime >= 2; }, "70003"},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        const auto task = OnBoard(step.task);
        ASSERT_NE(task, nullptr);
        ASSERT_FALSE(step.shown(*task)) << "not shown before the line";
        ASSERT_TRUE(step.act()) << "the stand-in carried it out";
        EXPECT_TRUE(StepUntilDelivered([&] { return step.shown(*task); })) << "the line reached the board";
    }
    // A line naming another member than its author changes nothing: the
    // named member's real take after it is the one the board shows.
    ASSERT_TRUE(Accepted(PostTaskLine(*helper, kDeputy, "task_take", "70002", now + 3600, kOther)));
    ASSERT_TRUE(Accepted(MateOnBoard(*helper, kOther, "42", MateBoardAction::Take, "70002")));
    const auto taken = OnBoard("70002");
    EXPECT_TRUE(StepUntilDelivered([&] { return taken->user != nullptr; }));
    ASSERT_NE(taken->user, nullptr);
    EXPECT_EQ(taken->user->uid, kOther);
    // Each action posted exactly one line, in order, naming its member (the
    // forged one among them).
    std::vector<std::string> commands;
    for (const auto& request : server.RequestsTo("Coop/chat_send")) {
        const auto parts = CoopHouseBehaviour::SplitMessage(
            engine::Url::Decode(request.Param("message").value_or("")), CoopHouseBehaviour::MESSAGE_SEPARATOR);
        if (parts.size() > 2) {
            commands.push_back(parts[1] + " " + parts[2]);
        }
    }
    EXPECT_EQ(commands, (std::vector<std::string>{"task_take 100011", "task_cancel 100011", "task_speedup 100011",
                                                  "task_remove 100011", "task_complete 100003", "task_take 100013",
                                                  "task_take 100013"}));
}

// Each milestone the co-op's race points pass is told in the chat by the
// stand-in, by its number from 1, as an event note with the co-op's title;
// a completion that passes none tells nothing.
TEST_F(CoopEventMateOnBoard, EachMilestoneThePointsPassIsToldInTheChat) {
    const int participants = CoopEventBehaviour::data->GetParticipantCount();
    const auto ladder = CoopEventBehaviour::data->milestoneByParticipantDict.find(participants);
    ASSERT_NE(ladder, CoopEventBehaviour::data->milestoneByParticipantDict.end()) << participants << " take part";
    const std::string title = CoopHouseBehaviour::data->CurrentCoop()->title;
    ASSERT_FALSE(title.empty());
    std::vector<std::string> milestoneTexts;
    for (const auto& milestone : ladder->second) {
        milestoneTexts.push_back(LocalizationManager::GetText("COOP_CHAT_NODE_TASK_MILESTONE_REACHED_TEXT", title,
                                                              milestone->index + 1));
    }
    // The milestone notes of the chat, oldest first.
    const auto notes = [&milestoneTexts] {
        std::vector<std::string> shown;
        for (const auto& line : CoopChatUIBehaviour::msg()) {
            if (line.isCoopEvent &&
                std::find(milestoneTexts.begin(), milestoneTexts.end(), line.message) != milestoneTexts.end()) {
                shown.insert(shown.begin(), line.message);
            }
        }
        return shown;
    };
    std::vector<std::string> expected = notes();
    const auto completeAs = [&](const char* uid, const std::string& taskId) {
        SCOPED_TRACE(uid);
        const auto task = OnBoard(taskId);
        ASSERT_NE(task, nullptr);
        const long long before = server.CoopEventRacePoints(7).value_or(0);
        ASSERT_TRUE(MateCompletesTask(server, *helper, uid, taskId));
        const long long after = server.CoopEventRacePoints(7).value_or(0);
        ASSERT_GT(after, before);
        for (const auto& milestone : ladder->second) {
            if (before < milestone->needPoints && milestone->needPoints <= after) {
                expected.push_back(milestoneTexts[static_cast<std::size_t>(milestone->index)]);
            }
        }
        // The mate's completion line, posted after the stand-in's notes,
        // reaches the board after them.
        ASSERT_TRUE(StepUntilDelivered([&] { return task->completedTime >= 2; }));
        EXPECT_EQ(notes(), expected);
    };
    const std::size_t before = expected.size();
    ASSERT_NO_FATAL_FAILURE(completeAs(kMate, "70003"));
    ASSERT_TRUE(Accepted(MateOnBoard(*helper, kOther, "42", MateBoardAction::Take, "70002")));
    ASSERT_NO_FATAL_FAILURE(completeAs(kOther, "70002"));
    EXPECT_GT(expected.size(), before) << "the world's points pass a milestone of every ladder";
}

}  // namespace
}  // namespace testsupport
