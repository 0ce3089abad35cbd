/*
 * Turns a task from the board's lists into one of the cell's looks and keeps that look current as
 * time passes. A row number or a direct call leads to `eventTask`, which shows a panel and records
 * the choice in `m_Look`; `UpdateTimers` then works from that choice each frame and binds the task
 * again when its wait ends. A paid speed-up takes the rubies first, then sends the request; its
 * reply goes through `ApplySpeedupReply`, which changes the shared task, before `OnSpeedupTask`
 * touches the cell. The task objects are shared with the board and the event record, so a change
 * made to one here is seen there too.
 */
#include "src/coop/event/CoopEventTaskElementUIBehaviour.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/Text.h"
#include "src/bank/RubyApproveBehaviour.h"
#include "src/coop/event/CoopEventHelpers.h"
#include "src/coop/event/CoopEventTaskListPanelUIBehaviour.h"
#include "src/coop/event/CoopEventUIBehaviour.h"
#include "src/coop/team/CoopData.h"
#include "src/coop/team/CoopMembership.h"
#include "src/coop/team/CoopUser.h"
#include "src/core/MainManager.h"
#include "src/core/TimeManager.h"
#include "src/core/UserData.h"
#include "src/net/ProfileManager.h"
#include "src/net/WWWRequestManager.h"
#include "src/net/api/WWWManager.h"
#include "src/services/LocalizationManager.h"
#include "src/services/MainManagerFormatters.h"
#include "src/services/MainManagerSprites.h"
#include "src/ui/BuiltInLook.h"
#include "src/ui/TargetUIBehaviour.h"

namespace {

using coop_event::kIncompletedKey;
using coop_event::kUnlimitedKey;
using coop_event::Show;
using Task = CoopEventBehaviour::EventTask;
using TaskPtr = CoopEventTaskElementUIBehaviour::TaskPtr;

// A task the player removed waits this long before it can be taken again.
constexpr int kRemovedWaitSeconds = 1800;

constexpr const char* kCanceledKey = "COOP_EVENT_WINDOW_TASK_LIST_PANEL_NODE_TASK_CANCELED_TEXT";
constexpr const char* kCompletedKey = "COOP_EVENT_WINDOW_TASK_LIST_PANEL_NODE_TASK_COMPLETED_TEXT";

void ShowImage(engine::Image* image, bool shown) {
    if (image != nullptr) {
        Show(&image->gameObject(), shown);
    }
}

// A goal's picture; a picture the content lacks shows the loader's
// placeholder, so a reused cell never keeps the previous goal's picture.
void GoalIcon(engine::Image* image, const std::string& sprite) {
    if (image == nullptr) {
        return;
    }
    // The picture is set only when it differs from the one already in place, so binding the same
    // goal again costs no new assignment.
    MainManagerSprites::SpritePtr icon = MainManagerSprites::LoadSpriteIcon(sprite);
    if (icon && image->sprite() != icon) {
        image->SetSprite(std::move(icon));
        image->SetPreserveAspect(true);
    }
}

// Compares pointers, not ids: another object for the same task counts as a different task.
bool Contains(const std::vector<TaskPtr>& list, const TaskPtr& task) {
    return std::find(list.begin(), list.end(), task) != list.end();
}

// Held by someone the co-op's loaded member list knows; unknown members
// and an unloaded list read as free.
bool HeldByMember(const Task& task) {
    // This test must precede the read of `task.user` below. The member branch of `eventTask` also
    // relies on a true result before it reads the user.
    if (!task.HasUser()) {
        return false;
    }
    const auto& membership = CoopHouseBehaviour::data;
    const auto coop = membership ? membership->CurrentCoop() : nullptr;
    return coop && coop->HasMember(task.user->uid);
}

// Minutes and seconds, with the hours in front once the wait reaches one:
// the minutes format alone drops whole hours.
std::string WaitText(double left) {
    // The bound is strict: a wait of 3599 seconds still gets the minutes format, while 3599.5 or
    // 3600 gets the one with hours.
    return left > 3599.0 ? MainManager::SecondsToTimeLapseHMS(left) : MainManager::SecondsToTimeLapseMS(left);
}

// A countdown drawn each frame is laid out again only when it reads otherwise.
void SetChangedText(engine::Text* text, const std::string& value) {
    if (text != nullptr && text->text() != value) {
        BuiltInLook::SetText(text, value);
    }
}

}  // namespace

// Looked up on each use and never stored, so a cell does not hold on to a board whose window has
// gone. Callers must handle null.
CoopEventTaskListPanelUIBehaviour* CoopEventTaskElementUIBehaviour::Board() {
    CoopEventUIBehaviour* window = CoopEventUIBehaviour::Current();
    return window != nullptr ? window->taskListPanel.Get() : nullptr;
}

void CoopEventTaskElementUIBehaviour::Initialize(ScrollRectUIBehaviour* scrollRectUI) {
    ScrollRectElementUIBehaviour::Initialize(scrollRectUI);
    // The callbacks hold a Ref, not a bare `this`, and ask it for the cell when they run, so one
    // that outlives the cell does nothing.
    const engine::Ref<CoopEventTaskElementUIBehaviour> self(this);
    if (engine::Button* button = taskButton.Get()) {
        m_Tap = button->onClick().Subscribe([self] {
            if (CoopEventTaskElementUIBehaviour* cell = self.Get()) {
                cell->OnTaskClick();
            }
        });
    }
    if (RubyApproveBehaviour* approve = rubyApproveSpeedupButton.Get()) {
        approve->Initialize([self] {
            if (CoopEventTaskElementUIBehaviour* cell = self.Get()) {
                cell->SpeedupTask();
            }
        });
    }
}

// The main and removed lists form one run of rows, and `m_RealNumber` picks the entry. With 6 main
// tasks and 2 removed ones, rows 0 to 5 read the main list, and rows 6 and 7 read removed entries
// 0 and 1. Without a board the main list counts as empty, so row 0 is the first removed entry.
void CoopEventTaskElementUIBehaviour::OnVirtualNumberSet(int virtualNumber) {
    CoopEventTaskListPanelUIBehaviour* board = Board();
    const int n = m_RealNumber;
    const int m = board != nullptr ? static_cast<int>(board->mainScrollRectTaskList.size()) : 0;
    const auto& removed = CoopEventTaskListPanelUIBehaviour::removedTasks;
    if (n >= 0 && n < m) {
        ScrollRectElementUIBehaviour::OnVirtualNumberSet(virtualNumber);
        // The row may have shown another task with the ruby button already tapped once; the reset
        // keeps that first tap from counting towards this one.
        if (RubyApproveBehaviour* approve = rubyApproveSpeedupButton.Get()) {
            approve->ResetState();
        }
        eventTask(board->mainScrollRectTaskList[static_cast<std::size_t>(n)]);
    } else if (n >= m && n - m < static_cast<int>(removed.size())) {
        TaskPtr task = removed[static_cast<std::size_t>(n - m)];
        // The wait is written to the shared task, not kept in the cell: a removal at 1000 makes it
        // available at 2800. The sum is done in long long because adding to a time near the int
        // limit would overflow before the cap could apply. A removal time of 0 leaves the stored
        // wait alone.
        if (task && task->removedTime != 0) {
            // A removal time from a line at the clock's far end stays in range.
            task->availableToTakeTime = static_cast<int>(std::min<long long>(
                static_cast<long long>(task->removedTime) + kRemovedWaitSeconds, std::numeric_limits<int>::max()));
        }
        eventTask(std::move(task));
    }
    // Draws the countdown at once, so a reused row does not show the previous task's time until
    // the next frame.
    UpdateTimers();
}

// The argument is taken by value, so the cell may pass its own `m_EventTask` to choose the look
// again.
void CoopEventTaskElementUIBehaviour::eventTask(TaskPtr value) {
    const TaskPtr previous = m_EventTask;
    isWaitSpeedupTask = false;
    // Forgetting the awaited number makes the cell ignore a reply still on its way; that reply is
    // still applied to the task it was sent for.
    m_AwaitedSpeedup = 0;
    m_EventTask = std::move(value);
    // The old holder's record is released before another task is drawn, while `m_BoundUser` still
    // tells which record was given the name and avatar views.
    if (m_BoundUser && previous != m_EventTask) {
        m_BoundUser->UnsetUserInfo(theirTaskUserNameText.Get(), theirTaskImage.Get());
        m_BoundUser.reset();
    }
    if (!m_EventTask) {
        m_Look = Look::None;
        CheckSelected();
        return;
    }
    // Each branch below shows just its own panel, so all five are hidden first.
    for (engine::GameObject* panel : {activeTaskPanel.Get(), myTaskPanel.Get(), theirTaskPanel.Get(),
                                      canceledTaskPanel.Get(), loadingTaskPanel.Get()}) {
        Show(panel, false);
    }
    const Task& task = *m_EventTask;
    const double now = TimeManager::currentTime();
    // Tested before the wait, because a removed task normally has a future `availableToTakeTime`
    // as well and would otherwise get the waiting look with its ruby button.
    if (Contains(CoopEventTaskListPanelUIBehaviour::removedTasks, m_EventTask)) {
        m_Look = Look::Removed;
        Show(loadingTaskPanel.Get(), true);
    } else if (task.availableToTakeTime >= 1 && now < task.availableToTakeTime) {
        m_Look = Look::Waiting;
        Show(canceledTaskPanel.Get(), true);
        // Without prices the wait is not for sale.
        if (RubyApproveBehaviour* approve = rubyApproveSpeedupButton.Get()) {
            // The price is only tested for presence here; `UpdateTimers` writes the amount.
            if (engine::Button* button = approve->button.Get()) {
                button->SetInteractable(SpeedupPrice(task.availableToTakeTime - now).has_value());
            }
        }
    } else if (task.IsMyTask() && task.removedTime <= 0) {
        // An own task with a removal time above 0 does not come here; it goes on to the member and
        // free tests.
        m_Look = Look::Own;
        Show(myTaskPanel.Get(), true);
        ShowPictures(myTaskImage.Get(), myTaskTriple1Image.Get(), myTaskTriple2Image.Get(), myTaskTriple3Image.Get());
        // This writes only the fixed labels. For a task still running it leaves the text to the
        // countdown in `UpdateTimers`.
        DrawOwnTime();
        BuiltInLook::SetText(myTaskPointText.Get(), std::to_string(task.rewardPoints));
    } else if (HeldByMember(task)) {
        m_Look = Look::Member;
        Show(theirTaskPanel.Get(), true);
        const std::shared_ptr<MainManager::UserData> player = task.user->userData();
        // The same task can come back with another user record, which the check at the top does
        // not catch because the task pointer is unchanged.
        if (m_BoundUser && m_BoundUser != player) {
            m_BoundUser->UnsetUserInfo(theirTaskUserNameText.Get(), theirTaskImage.Get());
            m_BoundUser.reset();
        }
        if (player) {
            player->SetUserInfo(theirTaskUserNameText.Get(), theirTaskImage.Get());
            m_BoundUser = player;
            BuiltInLook::SetText(theirTaskUserLevelText.Get(), std::to_string(player->lvl()));
        }
    } else {
        m_Look = Look::Free;
        Show(activeTaskPanel.Get(), true);
        ShowPictures(activeTaskImage.Get(), activeTaskTriple1Image.Get(), activeTaskTriple2Image.Get(),
                     activeTaskTriple3Image.Get());
        BuiltInLook::SetText(activeTaskPointText.Get(), std::to_string(task.rewardPoints));
    }
    if (m_BoundUser && m_Look != Look::Member) {
        // The same task, its holder gone: his name leaves the cell.
        m_BoundUser->UnsetUserInfo(theirTaskUserNameText.Get(), theirTaskImage.Get());
        m_BoundUser.reset();
    }
    CheckSelected();
}

// Needs a bound task. One goal uses the single picture, several use the row of three, and none
// hides them all. Goals past the third are not drawn: with five goals the cell shows the first
// three.
void CoopEventTaskElementUIBehaviour::ShowPictures(engine::Image* single, engine::Image* triple1,
                                                   engine::Image* triple2, engine::Image* triple3) {
    const auto& goals = m_EventTask->subtaskList;
    const bool one = goals.size() == 1;
    const bool many = goals.size() > 1;
    ShowImage(single, one);
    if (one) {
        GoalIcon(single, goals[0].spriteName);
    }
    engine::Image* triples[] = {triple1, triple2, triple3};
    for (std::size_t i = 0; i < 3; ++i) {
        ShowImage(triples[i], many);
        if (many && i < goals.size()) {
            GoalIcon(triples[i], goals[i].spriteName);
        }
    }
}

void CoopEventTaskElementUIBehaviour::DrawOwnTime() {
    const Task& task = *m_EventTask;
    // The order of the tests sets the precedence: a cancelled task reads as cancelled even if it
    // was also completed or ran out. A `completedTime` of 1 on a task that was not cancelled
    // matches no label, and `UpdateTimers` goes on drawing its time.
    const char* key = nullptr;
    if (task.isCanceled) {
        key = kCanceledKey;
    } else if (task.completedTime >= 2) {
        key = kCompletedKey;
    } else if (task.completedTime <= 0 && task.isUnlimitedTime) {
        key = kUnlimitedKey;
    } else if (task.completedTime <= 0 && TimeManager::currentTime() >= task.endTime) {
        key = kIncompletedKey;
    }
    if (key != nullptr) {
        BuiltInLook::SetText(myTaskTimeText.Get(), LocalizationManager::GetText(key));
    }
}

// The button's state, the drawn cost and the charge all come from this one function. A change to
// the rule here therefore reaches all three together.
std::optional<int> CoopEventTaskElementUIBehaviour::SpeedupPrice(double left) {
    const auto& info = CoopEventBehaviour::m_Info;
    if (!info) {
        return std::nullopt;
    }
    // A wait longer than the prices cover costs the last one: what the
    // button shows is what is charged.
    return CoopEventBehaviour::Info::GetSpeedupPrice(info->speedupRemovedTaskPriceList,
                                                     info->speedupRemovedTaskPriceStep, left,
                                                     CoopEventBehaviour::Info::PastTheList::LastPrice);
}

void CoopEventTaskElementUIBehaviour::Update() { UpdateTimers(); }

// Runs each frame and after a row is bound. Only the waiting and own looks change with time; the
// others leave here without drawing.
void CoopEventTaskElementUIBehaviour::UpdateTimers() {
    if (!m_EventTask) {
        return;
    }
    const Task& task = *m_EventTask;
    const double now = TimeManager::currentTime();
    if (m_Look == Look::Waiting) {
        const double left = task.availableToTakeTime - now;
        if (left <= 0) {
            // The end time has passed, so this binding cannot choose the waiting look again, and
            // `eventTask` does not call back here, so there is no loop. It returns because
            // `m_Look` and the visible panel may now be different.
            eventTask(m_EventTask);
            return;
        }
        SetChangedText(canceledTaskTimeText.Get(), WaitText(left));
        const std::optional<int> price = SpeedupPrice(left);
        // Without a price the text reads 0, and `eventTask` has already switched the button off in
        // that case.
        SetChangedText(canceledTaskCostText.Get(), std::to_string(price.value_or(0)));
        return;
    }
    // Cancelled and completed tasks keep the label `DrawOwnTime` gave them; going on would
    // overwrite it with a countdown.
    if (m_Look != Look::Own || task.isCanceled || task.completedTime > 1) {
        return;
    }
    if (task.isUnlimitedTime) {
        SetChangedText(myTaskTimeText.Get(), LocalizationManager::GetText(kUnlimitedKey));
        return;
    }
    const double left = task.endTime - now;
    if (left > 0) {
        SetChangedText(myTaskTimeText.Get(), MainManager::SecondsAuto2MaxNoLeadingZeroes(left));
        return;
    }
    // Ran out unfinished: reported once (the record keeps the list), then
    // the board drops it at its rebuild.
    const std::shared_ptr<CoopEventBehaviour::Data>& record = CoopEventBehaviour::data;
    if (record && !Contains(record->incompletedTaskList, m_EventTask)) {
        // Without the list check above, this would be reported again on each frame until the board
        // dropped the task.
        record->OnIncompleteTask(m_EventTask, WWWRequestManager::myUID);
        if (CoopEventTaskListPanelUIBehaviour* board = Board()) {
            board->UpdateTaskList(true, false);
        }
    }
}

void CoopEventTaskElementUIBehaviour::CheckSelected() {
    TargetUIBehaviour* mark = targetUI.Get();
    if (mark == nullptr) {
        return;
    }
    CoopEventTaskListPanelUIBehaviour* board = Board();
    const bool selected = board != nullptr && board->IsTaskSelected(this);
    mark->SetState(selected ? TargetUIBehaviour::State::Selected : TargetUIBehaviour::State::Normal);
}

void CoopEventTaskElementUIBehaviour::OnTaskClick() {
    if (!m_EventTask) {
        return;
    }
    const Task& task = *m_EventTask;
    // The limit here is 1, while the completed label starts at 2, so a task at 1 can no longer be
    // selected although its time is still drawn. A task that is merely waiting passes this test
    // and goes to the board.
    if (task.isCanceled || task.completedTime >= 1 || task.removedTime >= 1) {
        return;
    }
    if (CoopEventTaskListPanelUIBehaviour* board = Board()) {
        board->SelectedElement(m_EventTask);
    }
}

void CoopEventTaskElementUIBehaviour::SpeedupTask() {
    CoopEventTaskListPanelUIBehaviour* board = Board();
    // The flag keeps a second tap from charging again while a reply is awaited. The row test
    // rejects rows of the removed list, whose numbers start at the main list's size.
    if (isWaitSpeedupTask || !m_EventTask || board == nullptr ||
        m_RealNumber >= static_cast<int>(board->mainScrollRectTaskList.size())) {
        return;
    }
    // A copy of its own, because the cell may be bound to another task before the reply comes, and
    // the reply must end the wait that was paid for.
    const TaskPtr task = m_EventTask;
    // Worked out afresh at the tap, since the price depends on the seconds left.
    const std::optional<int> price = SpeedupPrice(task->availableToTakeTime - TimeManager::currentTime());
    if (!price) {
        // No prices, or the wait ended under the tap: nothing is for sale.
        return;
    }
    const std::shared_ptr<CoopEventBehaviour::Data> record = CoopEventBehaviour::data;
    // The record is tested first, so no rubies are taken when there is nothing to send the request
    // for. A missing record and a failed payment both lead to the bank.
    if (!record || !ProfileManager::TryTakeItem("ruby", *price, true)) {
        CoopEventTaskListPanelUIBehaviour::CloseEventWindowForTheBank();
        return;
    }
    isWaitSpeedupTask = true;
    // Numbers start at 1, which leaves 0 free to mean that nothing is awaited. If request 1 is
    // out, the cell is bound again and request 2 is sent, then a late reply to 1 does not match 2
    // and leaves the cell alone.
    const unsigned request = ++m_SpeedupRequests;
    m_AwaitedSpeedup = request;
    const engine::Ref<CoopEventTaskElementUIBehaviour> self(this);
    const auto reply = [self, task, request](const engine::JSONNode& answer) {
        // The rubies are spent whether or not the cell still stands.
        const SpeedupReply outcome = ApplySpeedupReply(answer, task);
        if (CoopEventTaskElementUIBehaviour* cell = self.Get()) {
            cell->OnSpeedupTask(outcome, request);
        }
    };
    // The request re-synchronises the holdings after a refusal.
    const auto refused = [self, request] {
        if (CoopEventTaskElementUIBehaviour* cell = self.Get()) {
            cell->OnSpeedupTask(SpeedupReply::Unanswered, request);
        }
    };
    // The flag and the awaited number are set before this call, so even a reply delivered during
    // it would find them in place.
    WWWManager::Singleton().CoopEvent_SpeedupTask(record->id, task->id, reply, refused);
}

// Static and given its task, so it works after the cell is gone or shows something else. It must
// run before `OnSpeedupTask`, which draws the state it leaves behind.
CoopEventTaskElementUIBehaviour::SpeedupReply CoopEventTaskElementUIBehaviour::ApplySpeedupReply(
    const engine::JSONNode& answer, const TaskPtr& task) {
    const std::shared_ptr<CoopEventBehaviour::Data> record = CoopEventBehaviour::data;
    // A resent copy the server had already executed comes back without the
    // reply (none, or only "request_repeated"): what it charged and freed
    // comes back with the profile's re-sync and the board's reload.
    if (answer.IsNull() || answer.HasKey("request_repeated") || !record) {
        WWWRequestManager::Singleton().StartSynchronize(std::nullopt, std::nullopt);
        if (record) {
            record->UpdateTasks();
        }
        return SpeedupReply::Unanswered;
    }
    if (!record->CheckTimestamp(answer["current_ts"].AsInt())) {
        // The record asks for fresh tasks itself; the holdings follow the server.
        engine::Log::Info("CoopEventTaskElementUIBehaviour: a stale speed-up reply was dropped");
        WWWRequestManager::Singleton().StartSynchronize(std::nullopt, std::nullopt);
        return SpeedupReply::Stale;
    }
    // The wait ends on the shared task first; the command then carries the player's uid, the
    // task's id and the current time cut to whole seconds.
    task->SpeedupTime();
    CoopHouseBehaviour::SendCommand("task_speedup", {WWWRequestManager::myUID, task->id,
                                                     std::to_string(static_cast<int>(TimeManager::currentTime()))});
    return SpeedupReply::Applied;
}

void CoopEventTaskElementUIBehaviour::OnSpeedupTask(SpeedupReply outcome, unsigned request) {
    // The test for 0 is needed because `m_AwaitedSpeedup` is 0 after a binding, and a request
    // number of 0 would otherwise match it. A stale outcome leaves before anything is cleared.
    if (request == 0 || request != m_AwaitedSpeedup || outcome == SpeedupReply::Stale) {
        return;
    }
    m_AwaitedSpeedup = 0;
    CoopEventTaskListPanelUIBehaviour* board = Board();
    if (outcome == SpeedupReply::Applied && board != nullptr && m_RealNumber >= 0 &&
        m_RealNumber < static_cast<int>(board->mainScrollRectTaskList.size())) {
        // The row is read from the list again instead of using the old pointer, as the board may
        // hold another object there by now.
        eventTask(board->mainScrollRectTaskList[static_cast<std::size_t>(m_RealNumber)]);
    }
    // `eventTask` lowers the flag itself; this line serves the paths without a binding, such as an
    // unanswered request or a row now outside the list.
    isWaitSpeedupTask = false;
}
