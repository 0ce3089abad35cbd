// The task board's actions: take, cancel, remove, the paid end of the cancel
// wait and the extra task, with their confirmations, requests, replies and
// the command lines that tell the other members.
#include <algorithm>
#include <cmath>
#include <optional>
#include <string>
#include <utility>

#include "engine/core/GameObject.h"
#include "src/coop/event/CoopEventHelpers.h"
#include "src/coop/event/CoopEventTaskListPanelUIBehaviour.h"
#include "src/coop/team/CoopHouseBehaviour.h"
#include "src/coop/team/CoopMembership.h"
#include "src/coop/team/CoopUser.h"
#include "src/core/MainManager.h"
#include "src/core/TimeManager.h"
#include "src/net/ProfileManager.h"
#include "src/net/WWWRequestManager.h"
#include "src/net/api/WWWManager.h"
#include "src/services/LocalizationManager.h"
#include "src/ui/BaseUIBehaviour.h"
#include "src/ui/MessageDialogOrderUIBehaviour.h"
#include "src/ui/MessageDialogSimpleUIBehaviour.h"
#include "src/ui/MessageDialogUIBehaviour.h"
#include "src/ui/UIManager.h"

namespace {

using coop_event::Now;
using coop_event::NowWhole;
using Panel = CoopEventTaskListPanelUIBehaviour;
using TaskPtr = Panel::TaskPtr;
using Task = CoopEventBehaviour::EventTask;

// Borrowed pointer, null when no event settings are held. Each caller tests it and falls back to a
// neutral value: no daily window, no price step, a block time of 0 or an extra-task price of 0.
const CoopEventBehaviour::Info* Config() { return CoopEventBehaviour::m_Info.get(); }

std::string EventId(const CoopEventBehaviour::Data& event) { return event.id; }

int ReplyTimestamp(const engine::JSONNode& reply) { return reply["current_ts"].AsInt(); }

// The model's record passes the reply's timestamp; false stops the handler.
bool PassesTimestamp(const engine::JSONNode& reply) {
    // The check runs on the model's record, while the reply handlers then write to the board's
    // currentEvent. That is why they test both. A missing model counts as a refused reply.
    const std::shared_ptr<CoopEventBehaviour::Data>& model = CoopEventBehaviour::data;
    return model != nullptr && model->CheckTimestamp(ReplyTimestamp(reply));
}

// The player's change of a task, told to the other members.
void SendCommand(const char* command, const std::string& taskId, long long value) {
    // What the value means depends on the command: the task's end time for task_take, the local
    // clock in whole seconds for task_cancel, and the reply's own timestamp for task_remove.
    CoopHouseBehaviour::SendCommand(command, {WWWRequestManager::myUID, taskId, std::to_string(value)});
}

// The event's data afresh (with its group when asked); the board and the
// race tab redraw when it came.
void ReloadEventData(bool needGetGroup = false) {
    WWWManager::Singleton().PreloadCoopEventData(
        [] {
            // The model is looked up when the data arrives instead of being captured with the
            // request, so a record that was replaced in the meantime is the one that gets redrawn.
            if (const auto& model = CoopEventBehaviour::data) {
                model->UpdateTaskListPanelAndRaceTab();
            }
        },
        needGetGroup, false);
}

// Rubies were taken before the request: whatever ends it without the
// server's confirmed change has the holdings re-read from the server.
void ResynchroniseProfile() { WWWRequestManager::Singleton().StartSynchronize(std::nullopt, std::nullopt); }

// A paid request's wait ends with any reply. The rubies were taken ahead of
// it, so a lost answer (a resent copy the server had carried out) or a stale
// one has the server's holdings read again. True when the reply may be applied.
bool SettlePaidReply(const engine::JSONNode& reply, bool& waitFlag) {
    // Cleared ahead of every return, so a lost or stale answer cannot leave the paid action
    // blocked for good.
    waitFlag = false;
    if (reply.IsNull()) {
        ResynchroniseProfile();
        ReloadEventData();
        return false;
    }
    // A stale reply has only the holdings read again. The event's data is reloaded for a null
    // answer alone.
    if (!PassesTimestamp(reply)) {
        ResynchroniseProfile();
        return false;
    }
    return true;
}

// A handler that reaches the board only while it stands.
template <typename Method>
Task::Handler OnBoard(const engine::Ref<Panel>& self, Method method) {
    // Serves the handlers that need to know which task was answered, cancel and remove. The board
    // is looked up anew at each call, so a reply to a closed board does nothing.
    return [self, method](const engine::JSONNode& answer, const TaskPtr& task) {
        if (Panel* board = self.Get()) {
            (board->*method)(answer, task);
        }
    };
}

// A call with fixed arguments that reaches the board only while it stands.
template <typename Method, typename... Args>
std::function<void()> WhileOnBoard(const engine::Ref<Panel>& self, Method method, Args... args) {
    // The arguments are copied when the call is built. The failure handlers of the paid requests
    // therefore get the null node fixed at sending, not the server's answer, and ignore it.
    return [self, method, args...] {
        if (Panel* board = self.Get()) {
            (board->*method)(args...);
        }
    };
}

}  // namespace

// --- shared checks ---------------------------------------------------------------

void CoopEventTaskListPanelUIBehaviour::CloseEventWindowForTheBank() {
    // Raised before the window hides, so that the flag is already set while Hide() runs.
    MainManager::block_curtain_hide = true;
    UIManager* ui = UIManager::Singleton();
    if (BaseUIBehaviour* window = ui != nullptr ? ui->coopEventUI.Get() : nullptr) {
        window->Hide();
    }
}

std::optional<CoopEventTaskListPanelUIBehaviour::DailyWindow> CoopEventTaskListPanelUIBehaviour::DailyTakeWindow() const {
    const CoopEventBehaviour::Info* config = Config();
    const CoopEventBehaviour::CurrentUserEventData* own = currentEvent ? currentEvent->currentUserEventData.get() : nullptr;
    if (own == nullptr || config == nullptr || !config->isDailyTasks) {
        return std::nullopt;
    }
    const double last = own->resetDailyTasksLastTime;
    // Both edges are counted from the player's last daily reset. With a reset at 1000, a block of
    // 600 and a period of 86400, tasks can be taken from 1600 to 87400.
    return DailyWindow{last + config->blockExtraTaskFirstSecond, last + config->dailyTaskPeriod};
}

// Both edges of the window are open: in a window from 1600 to 87400, a time of 1599 is blocked,
// 1600 and 87400 are not, and 87401 is blocked again. An event without daily tasks never blocks.
bool CoopEventTaskListPanelUIBehaviour::NeedBlockBuyNewTask() const {
    const std::optional<DailyWindow> window = DailyTakeWindow();
    if (!window) {
        return false;
    }
    const double now = Now();
    if (now > window->periodEnd) {
        return true;  // the period is over and its reset has not come yet
    }
    return now < window->blockEnd;
}

// Looks only at the list as last rebuilt, so the answer is as fresh as the latest UpdateTaskList.
// An unknown player holds nothing.
bool CoopEventTaskListPanelUIBehaviour::HoldsATaskOfTheList() const {
    const std::shared_ptr<CoopHouseBehaviour::User> me = CurrentCoopUser();
    if (!me) {
        return false;
    }
    return std::any_of(mainScrollRectTaskList.begin(), mainScrollRectTaskList.end(), [&](const TaskPtr& task) {
        // The uid is compared as well as the pointer, because the same member may be held in two
        // different User objects.
        return task && task->user && (task->user == me || task->user->uid == me->uid);
    });
}

int CoopEventTaskListPanelUIBehaviour::OwnLeftTaskCount() const {
    const CoopEventBehaviour::CurrentUserEventData* own = currentEvent ? currentEvent->currentUserEventData.get() : nullptr;
    // Without the player's record the count reads 0, which callers cannot tell from having used up
    // every task.
    return own != nullptr ? own->leftTaskCount : 0;
}

// Prices the seconds still to wait: with cancelTaskTime at 5000 and now at 4400, it asks for the
// price of 600 seconds. An empty result means there is nothing to offer, and callers must not read
// it as free.
std::optional<int> CoopEventTaskListPanelUIBehaviour::CancelWaitPriceStep(double now) const {
    const CoopEventBehaviour::Info* config = Config();
    if (!currentEvent || config == nullptr) {
        return std::nullopt;
    }
    // A wait that is over (a truncated step would read 0, the first price)
    // or longer than the prices cover is not for sale.
    return CoopEventBehaviour::Info::GetSpeedupPrice(config->speedupCanceledTaskPriceList,
                                                     config->speedupCanceledTaskPriceStep,
                                                     currentEvent->cancelTaskTime - now,
                                                     CoopEventBehaviour::Info::PastTheList::NotForSale);
}

// Turns "no price" into 0, so the confirmation needs a single test, price < 1, for a wait that is
// over, unpriced or beyond the list.
int CoopEventTaskListPanelUIBehaviour::SpeedupCancelPrice(double now) const {
    // A wait that grew past the list since the offer was made is no step the
    // button ever priced: nothing is sold then.
    return CancelWaitPriceStep(now).value_or(0);
}

// --- take ---------------------------------------------------------------------------

void CoopEventTaskListPanelUIBehaviour::TakeTaskButtonClick() {
    // A copy of the shared pointer, so the whole handler works on one task even if a call below
    // changes the selection.
    const TaskPtr task = m_CurrentTask;
    const CoopEventBehaviour::Info* config = Config();
    if (!task || !currentEvent || task->user) {
        return;
    }
    // Ignores further clicks for takeTaskBlockTime after a take was sent: sent at 100 with a block
    // of 3, clicks count again from 103. OnTakeTaskError sets the time back to 0, which lifts the
    // block early.
    if (Now() < lastClickTakeTaskTime + (config != nullptr ? config->takeTaskBlockTime : 0.0f)) {
        return;
    }
    // Having no tasks left does not stop the click by itself. As long as an extra task may be
    // bought it goes on to the order dialog, and AcceptTakeCurrentTask then turns the confirmation
    // into a purchase offer.
    if (HoldsATaskOfTheList() || (OwnLeftTaskCount() < 1 && NeedBlockBuyNewTask()) || task->IsWaitResponse()) {
        return;
    }
    // The hardest subtask decides: required levels of 3, 12 and 7 ask for level 12. A task without
    // subtasks asks for level 1.
    int requiredLevel = 1;
    for (const CoopEventBehaviour::EventSubTask& subtask : task->subtaskList) {
        requiredLevel = std::max(requiredLevel, subtask.requiredLevel);
    }
    UIManager* ui = UIManager::Singleton();
    if (ProfileManager::level() < requiredLevel) {
        MessageDialogUIBehaviour* dialog = ui != nullptr ? ui->coopEventRequiredLevelUI.Get() : nullptr;
        if (dialog != nullptr) {
            dialog->SetBase({}, LocalizationManager::GetText("NOTIFICATION_WINDOW_COOP_EVENT_REQUIRED_LEVEL_TEXT", requiredLevel),
                            {}, {}, {}, {}, {}, {}, {}, true, {}, {}, true, 44, false, nullptr);
            // Its queue holds the event window itself: it shows over it at once.
            if (BaseUIBehaviour* base = dialog->gameObject().GetComponent<BaseUIBehaviour>(); base != nullptr && !base->isActive()) {
                base->Show();
            }
        }
        // Leaves even when the level dialog could not be found, so a player below the level never
        // gets to the order dialog.
        return;
    }
    // Nothing is sent yet. The request leaves only after the dialog's confirmation comes back
    // through AcceptTakeCurrentTask.
    if (MessageDialogOrderUIBehaviour* dialog = orderDialog.Get()) {
        dialog->SetTaskData(task);
    }
}

// The board may have changed while the order dialog was open, so the conditions are tested again
// here. It acts on the task selected at the moment of confirmation.
void CoopEventTaskListPanelUIBehaviour::AcceptTakeCurrentTask() {
    const TaskPtr task = m_CurrentTask;
    if (!task || !currentEvent) {
        return;
    }
    // With the allowance used up, the confirmation becomes an offer to buy an extra task, or ends
    // silently outside the daily window.
    if (OwnLeftTaskCount() < 1) {
        if (!NeedBlockBuyNewTask()) {
            OfferExtraTask(task);
        }
        return;
    }
    if (task->IsWaitResponse() || task->user || HoldsATaskOfTheList()) {
        return;
    }
    // The time holds back repeated takes. Together with the task it also stops
    // RemoveOrCancelTaskButtonClick from offering to remove this same task while the take may
    // still be unanswered.
    lastClickTakeTaskTime = Now();
    lastClickTakeTask = task;
    SendTake(task);
}

// Shared by the ordinary take and the one that follows a bought extra task. It dereferences
// currentEvent, so callers must have checked it first.
void CoopEventTaskListPanelUIBehaviour::SendTake(const TaskPtr& task) {
    const engine::Ref<Panel> self(this);
    // Both handlers drop the task they are given: OnTakeTask learns from the updated event which
    // task the player now holds.
    task->TakeTask(
        [self](const engine::JSONNode& answer, const TaskPtr&) {
            if (Panel* board = self.Get()) {
                board->OnTakeTask(answer);
            }
        },
        EventId(*currentEvent),
        [self](const engine::JSONNode& answer, const TaskPtr&) {
            if (Panel* board = self.Get()) {
                board->OnTakeTaskError(answer);
            }
        });
}

void CoopEventTaskListPanelUIBehaviour::OnTakeTask(const engine::JSONNode& jsonNode) {
    if (jsonNode.IsNull()) {
        // A resent copy the server had carried out: what it did is not in hand.
        ReloadEventData();
        return;
    }
    if (!PassesTimestamp(jsonNode) || !currentEvent) {
        return;
    }
    // Keeps this record alive to the end of the handler, even if one of the calls below replaces
    // currentEvent.
    const std::shared_ptr<CoopEventBehaviour::Data> event = currentEvent;
    event->UpdateLeftTaskCount(-1);
    event->UpdateFromResponse(jsonNode);
    if (!event->m_IsGroupInited) {
        ReloadEventData(true);
    }
    // Must come after UpdateFromResponse, so that it shows the holding as the reply left it.
    const TaskPtr mine = event->currentUserTask();
    // The reply left the player without a task, so only the selection is redrawn and the other
    // members are told nothing.
    if (!mine) {
        event->CheckCurrentTask();
        SelectedElement(m_CurrentTask);
        return;
    }
    if (!mine->HasUser()) {
        mine->user = CurrentCoopUser();
    }
    // The running time is counted from the local clock when the reply is handled: a start at 1000
    // with 3600 seconds to complete ends at 4600. That end time is also what the other members
    // receive.
    mine->startTime = NowWhole();
    mine->endTime = mine->startTime + mine->timeToComplete;
    event->CheckCurrentTask();
    // The one rebuild among these actions with both flags off, so the list is free to scroll back.
    UpdateTaskList(false, false);
    if (mine == m_CurrentTask) {
        SelectedElement(m_CurrentTask);
    }
    SendCommand("task_take", mine->id, mine->endTime);
}

void CoopEventTaskListPanelUIBehaviour::OnTakeTaskError(const engine::JSONNode& jsonNode) {
    // A failed take lifts the click block at once, so the player can try another task without
    // waiting it out.
    lastClickTakeTaskTime = 0;
    if (const auto& model = CoopEventBehaviour::data) {
        // The model gets the answer before the rebuild below, so the list is drawn from whatever
        // the model changed.
        model->OnGetCoopEventTasks(jsonNode, false);
    }
    UpdateTaskList(true, false);
    ShowTakeTaskError();
}

void CoopEventTaskListPanelUIBehaviour::ShowTakeTaskError() {
    UIManager* ui = UIManager::Singleton();
    MessageDialogSimpleUIBehaviour* dialog = ui != nullptr ? ui->messageDialogSimpleOverUI.Get() : nullptr;
    if (dialog == nullptr) {
        return;
    }
    MessageDialogSimpleUIBehaviour::Data data;
    data.description = LocalizationManager::GetText("COOP_EVENT_WINDOW_NOTIFICATION_TASK_IS_NOT_AVAILABLE_TEXT");
    data.okText = LocalizationManager::GetText("NOTIFICATION_WINDOW_BUTTON_OK");
    data.curtain = true;
    dialog->SetData(std::move(data));
}

// --- cancel and remove -------------------------------------------------------------

void CoopEventTaskListPanelUIBehaviour::RemoveOrCancelTaskButtonClick() {
    const TaskPtr task = m_CurrentTask;
    if (!task) {
        // With nothing selected there is no task to ask about, so the click only brings the board
        // up to date.
        UpdateTaskList(true, false);
        SelectedElement(nullptr);
        return;
    }
    if (task->IsWaitResponse()) {
        return;
    }
    const engine::Ref<Panel> self(this);
    // One button serves two actions. The player's own running task leads to the cancel question,
    // and any other task to the remove question, which needs the member's right to remove.
    if (currentEvent && task == currentEvent->currentUserTask()) {
        ShowAcceptanceWindow(LocalizationManager::GetText("NOTIFICATION_WINDOW_COOP_EVENT_CANCEL_TASK_TEXT"),
                             WhileOnBoard(self, &Panel::OnAcceptToCancelTask),
                             task, true);
        return;
    }
    const std::shared_ptr<CoopHouseBehaviour::User> me = CurrentCoopUser();
    if (!me || !me->CanRemoveTask()) {
        return;
    }
    const CoopEventBehaviour::Info* config = Config();
    // A task the player has just asked to take cannot be offered for removal until the block time
    // has passed.
    if (task == lastClickTakeTask && Now() < lastClickTakeTaskTime + (config != nullptr ? config->takeTaskBlockTime : 0.0f)) {
        return;
    }
    ShowAcceptanceWindow(LocalizationManager::GetText("NOTIFICATION_WINDOW_COOP_EVENT_REMOVE_TASK_TEXT"),
                         WhileOnBoard(self, &Panel::OnAcceptToRemoveTask),
                         task, false);
}

void CoopEventTaskListPanelUIBehaviour::OnAcceptToCancelTask() {
    // The task the question was asked about, stored by ShowAcceptanceWindow. The selection may
    // have moved on since then.
    const TaskPtr task = m_TaskSelectedForAcceptanceWindow;
    if (!currentEvent || !task) {
        return;
    }
    if (!task->IsMyTask()) {
        // It changed hands while the question was open.
        if (task == m_CurrentTask) {
            SelectedElement(nullptr);
        }
        ReloadEventData();
        return;
    }
    const engine::Ref<Panel> self(this);
    task->CancelTask(OnBoard(self, &Panel::OnCancelTask), EventId(*currentEvent),
                     OnBoard(self, &Panel::OnCancelTaskError));
    // The board is redrawn right after sending and does not wait for the reply to do it.
    UpdateTaskList(true, false);
    if (task == m_CurrentTask) {
        SelectedElement(m_CurrentTask);
    }
}

void CoopEventTaskListPanelUIBehaviour::OnCancelTask(const engine::JSONNode& jsonNode, const TaskPtr& canceledTask) {
    if (jsonNode.IsNull()) {
        ReloadEventData();
        return;
    }
    if (!PassesTimestamp(jsonNode) || !currentEvent || !canceledTask) {
        return;
    }
    // The record is changed first, then the list and the selection are redrawn from it, and the
    // other members are told last, so a refused reply sends no command.
    currentEvent->CancelTaskByUser(canceledTask, WWWRequestManager::myUID);
    currentEvent->CheckCurrentTask();
    UpdateTaskList(true, false);
    if (canceledTask == m_CurrentTask) {
        SelectedElement(m_CurrentTask);
    }
    SendCommand("task_cancel", canceledTask->id, NowWhole());
}

void CoopEventTaskListPanelUIBehaviour::OnCancelTaskError(const engine::JSONNode& jsonNode,
                                                          const TaskPtr& canceledTask) {
    if (const auto& model = CoopEventBehaviour::data) {
        model->OnGetCoopEventTasks(jsonNode, false);
    }
    UpdateTaskList(true, false);
    if (canceledTask && canceledTask == m_CurrentTask) {
        SelectedElement(m_CurrentTask);
    }
}

void CoopEventTaskListPanelUIBehaviour::OnAcceptToRemoveTask() {
    const TaskPtr task = m_TaskSelectedForAcceptanceWindow;
    if (!currentEvent || !task) {
        return;
    }
    if (task->user) {
        // Someone took it while the question was open.
        if (task == m_CurrentTask) {
            SelectedElement(nullptr);
        }
        ReloadEventData();
        return;
    }
    // A provisional stamp from the local clock, set before the rebuild below. A confirmed reply
    // replaces it with the server's time, and a failure other than "ERORR 1" sets it back to 0.
    task->removedTime = NowWhole();
    const engine::Ref<Panel> self(this);
    task->RemoveTask(OnBoard(self, &Panel::OnRemoveTask), EventId(*currentEvent),
                     OnBoard(self, &Panel::OnRemoveTaskError));
    // The list is shared by the whole program, so a task already in it is not added twice. Either
    // reply handler takes it out again.
    if (std::find(removedTasks.begin(), removedTasks.end(), task) == removedTasks.end()) {
        removedTasks.push_back(task);
    }
    // Both flags are on, so the list keeps its place while the removed task changes position.
    UpdateTaskList(true, true);
    if (task == m_CurrentTask) {
        SelectedElement(nullptr);
    }
}

void CoopEventTaskListPanelUIBehaviour::OnRemoveTask(const engine::JSONNode& jsonNode, const TaskPtr& removedTask) {
    // Done before the early returns, so a lost or stale reply does not leave the task in the
    // shared list.
    std::erase(removedTasks, removedTask);
    if (jsonNode.IsNull()) {
        ReloadEventData();
        return;
    }
    if (!PassesTimestamp(jsonNode) || !currentEvent || !removedTask) {
        return;
    }
    const int ts = ReplyTimestamp(jsonNode);
    // The server's time replaces the local stamp, and the same number goes out with task_remove,
    // so it does not depend on this device's clock.
    removedTask->removedTime = ts;
    currentEvent->UpdateTasks(jsonNode["event"], std::string(), false);
    UpdateTaskList(true, false);
    SendCommand("task_remove", removedTask->id, ts);
}

void CoopEventTaskListPanelUIBehaviour::OnRemoveTaskError(const engine::JSONNode& jsonNode,
                                                          const TaskPtr& removedTask) {
    std::erase(removedTasks, removedTask);
    if (removedTask) {
        const std::string error = jsonNode["error"].Value();
        // The text is matched letter for letter in this spelling. When the answer has no
        // current_ts the stamp becomes 10, which still differs from the 0 that undoes a removal in
        // the other branch.
        if (error == "ERORR 1") {
            // Removed already: it stays off the board.
            removedTask->removedTime = jsonNode.HasKey("current_ts") ? ReplyTimestamp(jsonNode) : 10;
        } else {
            removedTask->removedTime = 0;
            // This refusal also makes the model update its tasks, on top of undoing the stamp.
            if (error == "points") {
                if (const auto& model = CoopEventBehaviour::data) {
                    model->UpdateTasks();
                }
            }
        }
    }
    // Runs after removedTime is settled, so the model and the rebuild below see the final stamp
    // and not the provisional one.
    if (const auto& model = CoopEventBehaviour::data) {
        model->OnGetCoopEventTasks(jsonNode, false);
    }
    UpdateTaskList(true, true);
    if (removedTask && removedTask == m_CurrentTask) {
        SelectedElement(m_CurrentTask);
    }
}

// --- the paid end of the cancel wait ------------------------------------------------------

void CoopEventTaskListPanelUIBehaviour::SpeedupCancelTimeButtonClick() {
    if (!currentEvent) {
        return;
    }
    // Used only for the text of the question. The amount is not passed on to the confirmation,
    // which works out its own.
    const std::optional<int> price = CancelWaitPriceStep(Now());
    if (price && *price > 0) {
        const engine::Ref<Panel> self(this);
        ShowAcceptanceWindow(
            LocalizationManager::GetText("NOTIFICATION_WINDOW_COOP_EVENT_SPEEDUP_CANCEL_TIME_TEXT", *price),
            WhileOnBoard(self, &Panel::OnAcceptToSpeedupCancelTimeTask),
            nullptr, false);
        return;
    }
    // Nothing is for sale, for instance because the wait has just ended, so the board is refreshed
    // without a question.
    UpdateTaskList(true, false);
    SelectedElement(nullptr);
}

void CoopEventTaskListPanelUIBehaviour::OnAcceptToSpeedupCancelTimeTask() {
    // One payment at a time: a second confirmation is dropped while the first is unanswered, so
    // rubies are not taken twice.
    if (isWaitSpeedupCancelTaskResponse || !currentEvent) {
        return;
    }
    // Priced again because the wait kept running while the question was open. If it ran out in the
    // meantime the price is 0 and no rubies are taken.
    const int price = SpeedupCancelPrice(Now());
    if (price < 1) {
        SelectedElement(nullptr);
        return;
    }
    if (!ProfileManager::TryTakeItem("ruby", price, true)) {
        CloseEventWindowForTheBank();
        return;
    }
    // Set before the request is sent, because the handlers are what clears it. Setting it
    // afterwards could undo that and block the button.
    isWaitSpeedupCancelTaskResponse = true;
    const engine::Ref<Panel> self(this);
    WWWManager::Singleton().CoopEvent_SpeedupCancelTime(
        [self](const engine::JSONNode& answer) {
            // The rubies are spent even if the board has closed, so the reply still counts. An
            // answer that does not confirm the purchase has the holdings read again, and a
            // confirmed one needs nothing more here.
            if (Panel* board = self.Get()) {
                board->OnSpeedupCancelTime(answer);
            } else if (answer.IsNull() || !PassesTimestamp(answer)) {
                ResynchroniseProfile();
            }
        },
        WhileOnBoard(self, &Panel::OnSpeedupCancelTimeError, engine::JSONNode(nullptr)));
}

void CoopEventTaskListPanelUIBehaviour::OnSpeedupCancelTime(const engine::JSONNode& jsonNode) {
    // SettlePaidReply has to stand on the left of the ||: it clears the wait flag and settles the
    // payment, and that must happen even when currentEvent is null.
    if (!SettlePaidReply(jsonNode, isWaitSpeedupCancelTaskResponse) || !currentEvent) {
        return;
    }
    currentEvent->SpeedupCancelTaskByUser(WWWRequestManager::myUID);
    UpdateTaskList(true, false);
    SelectedElement(nullptr);
}

void CoopEventTaskListPanelUIBehaviour::OnSpeedupCancelTimeError(const engine::JSONNode& /*jsonNode*/) {
    // The request layer re-reads the holdings after the refusal.
    isWaitSpeedupCancelTaskResponse = false;
    // The purchase did not go through, so the selection is kept and only redrawn, whereas success
    // clears it.
    UpdateTaskList(true, false);
    SelectedElement(m_CurrentTask);
}

// --- the extra task ---------------------------------------------------------------------

void CoopEventTaskListPanelUIBehaviour::BuyNewTaskButtonClick() {
    const TaskPtr task = m_CurrentTask;
    if (!task || task->IsWaitResponse() || task->user || NeedBlockBuyNewTask()) {
        return;
    }
    OfferExtraTask(task);
}

void CoopEventTaskListPanelUIBehaviour::OfferExtraTask(const TaskPtr& task) {
    const CoopEventBehaviour::Info* config = Config();
    const engine::Ref<Panel> self(this);
    // Passing the task on makes ShowAcceptanceWindow remember it, and OnAcceptBuyNewTask then
    // picks it up as the task to take after the purchase.
    ShowAcceptanceWindow(LocalizationManager::GetText("NOTIFICATION_WINDOW_COOP_EVENT_BUY_NEW_TASK_TEXT",
                                                      config != nullptr ? config->priceForExtraTask : 0),
                         WhileOnBoard(self, &Panel::OnAcceptBuyNewTask),
                         task, false);
}

void CoopEventTaskListPanelUIBehaviour::OnAcceptBuyNewTask() {
    if (isWaitBuyNewTaskResponse || !currentEvent) {
        return;
    }
    // Copied out because another question may overwrite m_TaskSelectedForAcceptanceWindow before
    // the purchase is answered.
    m_TaskForTake = m_TaskSelectedForAcceptanceWindow;
    const CoopEventBehaviour::Info* config = Config();
    const int price = config != nullptr ? config->priceForExtraTask : 0;
    if (!ProfileManager::TryTakeItem("ruby", price, true)) {
        CloseEventWindowForTheBank();
        return;
    }
    isWaitBuyNewTaskResponse = true;
    const engine::Ref<Panel> self(this);
    WWWManager::Singleton().CoopEvent_BuyNewTask(
        EventId(*currentEvent),
        [self](const engine::JSONNode& answer) {
            if (Panel* board = self.Get()) {
                board->OnBuyNewTask(answer);
            } else if (answer.IsNull() || !PassesTimestamp(answer)) {
                ResynchroniseProfile();
            }
        },
        WhileOnBoard(self, &Panel::OnBuyNewTaskError, engine::JSONNode(nullptr)));
}

void CoopEventTaskListPanelUIBehaviour::OnBuyNewTask(const engine::JSONNode& jsonNode) {
    // As with the cancel wait, the payment is settled first, whether or not there is still an
    // event to update.
    if (!SettlePaidReply(jsonNode, isWaitBuyNewTaskResponse) || !currentEvent) {
        return;
    }
    // The purchase is entered in the event before the reply's profile data is applied, and the
    // list is rebuilt only after both.
    currentEvent->BuyNewTask(WWWRequestManager::myUID);
    currentEvent->UpdateFromProfile(jsonNode["profile"]["coop"], false);
    UpdateTaskList(true, false);
    if (m_TaskForTake && m_TaskForTake == m_CurrentTask) {
        SelectedElement(m_CurrentTask);
    }
    const TaskPtr task = m_TaskForTake;
    // Buying and taking are two requests. The take follows only if the task is still free and the
    // player holds none, since either may have changed while the purchase was under way.
    if (task && !task->IsWaitResponse() && !task->user && !HoldsATaskOfTheList()) {
        lastClickTakeTaskTime = Now();
        SendTake(task);
    }
}

void CoopEventTaskListPanelUIBehaviour::OnBuyNewTaskError(const engine::JSONNode& /*jsonNode*/) {
    isWaitBuyNewTaskResponse = false;
    // Forgets the intended task, so no later step can take it on the strength of a purchase that
    // failed.
    m_TaskForTake = nullptr;
    UpdateTaskList(true, false);
    SelectedElement(m_CurrentTask);
}

// --- the confirmation ---------------------------------------------------------------------

void CoopEventTaskListPanelUIBehaviour::ShowAcceptanceWindow(const std::string& questionText,
                                                             std::function<void()> callback, const TaskPtr& task,
                                                             bool important) {
    UIManager* ui = UIManager::Singleton();
    if (ui == nullptr) {
        return;
    }
    // The flag only picks which of the two dialogs asks. Cancelling the player's own task uses the
    // important one.
    MessageDialogUIBehaviour* dialog = important ? ui->messageDialogOverImportantUI.Get() : ui->messageDialogOverUI.Get();
    if (dialog == nullptr) {
        return;
    }
    dialog->Set({}, questionText, LocalizationManager::GetText("NOTIFICATION_WINDOW_BUTTON_YES"),
                LocalizationManager::GetText("NOTIFICATION_WINDOW_BUTTON_NO"), std::move(callback), {}, {}, true, {}, {},
                44, false);
    ui->Show(dialog->gameObject().name());
    // Stored only once the dialog is shown. A question without a task leaves the previous one in
    // place, so a callback that reads this field must belong to a question asked with a task.
    if (task) {
        m_TaskSelectedForAcceptanceWindow = task;
    }
}
