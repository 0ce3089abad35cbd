#include "src/coop/event/CoopEventTaskListPanelUIBehaviour.h"

#include "src/core/NotInClient.h"
#include "src/services/LocalizationManager.h"
#include "src/ui/BuiltInLook.h"

void CoopEventTaskListPanelUIBehaviour::AcceptTakeCurrentTask() {
    NotInClient::Reached("CoopEventTaskListPanelUIBehaviour::AcceptTakeCurrentTask");
}

void CoopEventTaskListPanelUIBehaviour::Initialize() {}

void CoopEventTaskListPanelUIBehaviour::Set() {
    isWaitBuyNewTaskResponse = false;
    isWaitRemoveTaskResponse = false;
    isWaitSpeedupCancelTaskResponse = false;
    isWaitCancelTaskResponse = false;
    currentEvent = CoopEventBehaviour::data;
    UpdateTaskList(false, false);
    FindMyOrFirstTask();
    BuiltInLook::SetText(captionText.Get(), LocalizationManager::GetText("COOP_EVENT_WINDOW_TAB_TASK_LIST"));
}

void CoopEventTaskListPanelUIBehaviour::UpdateTaskList(bool /*dontScrollToStartOnReset*/,
                                                       bool /*dontScrollToEndOnReset*/) {
    NotInClient::Reached("CoopEventTaskListPanelUIBehaviour::UpdateTaskList");
}

void CoopEventTaskListPanelUIBehaviour::FindMyOrFirstTask() {
    NotInClient::Reached("CoopEventTaskListPanelUIBehaviour::FindMyOrFirstTask");
}

void CoopEventTaskListPanelUIBehaviour::SelectedElement(const TaskPtr& task) { m_CurrentTask = task; }

void CoopEventTaskListPanelUIBehaviour::UpdateSelectedTask(bool isCheck, const TaskPtr& task) {
    if (!isCheck || task == m_CurrentTask) {
        SelectedElement(m_CurrentTask);
    }
}

void CoopEventTaskListPanelUIBehaviour::OnUpdateEventData() {}

bool CoopEventTaskListPanelUIBehaviour::IsTaskSelected(const CoopEventTaskElementUIBehaviour* /*element*/) const {
    return false;
}

bool CoopEventTaskListPanelUIBehaviour::IsTaskSelected(const TaskPtr& task) const {
    return m_CurrentTaskSelected != nullptr && m_CurrentTaskSelected == task;
}

int CoopEventTaskListPanelUIBehaviour::CompareTasks(const TaskPtr& /*t1*/, const TaskPtr& /*t2*/) const { return 0; }

std::shared_ptr<CoopHouseBehaviour::User> CoopEventTaskListPanelUIBehaviour::CurrentCoopUser() const { return {}; }

std::shared_ptr<CoopHouseBehaviour::CoopData> CoopEventTaskListPanelUIBehaviour::m_CoopData() const { return {}; }

bool CoopEventTaskListPanelUIBehaviour::IsWaitCancelTimer() const { return false; }

void CoopEventTaskListPanelUIBehaviour::NeighborGiftImagePointerDown() {}
void CoopEventTaskListPanelUIBehaviour::NeighborGiftImagePointerUp() {}
void CoopEventTaskListPanelUIBehaviour::TakeTaskButtonClick() {}
void CoopEventTaskListPanelUIBehaviour::RemoveOrCancelTaskButtonClick() {}
void CoopEventTaskListPanelUIBehaviour::SpeedupCancelTimeButtonClick() {}
void CoopEventTaskListPanelUIBehaviour::BuyNewTaskButtonClick() {}
bool CoopEventTaskListPanelUIBehaviour::NeedBlockBuyNewTask() const { return false; }
void CoopEventTaskListPanelUIBehaviour::ShowAcceptanceWindow(const std::string& /*questionText*/,
                                                             std::function<void()> /*callback*/,
                                                             const TaskPtr& /*task*/, bool /*important*/) {}
void CoopEventTaskListPanelUIBehaviour::OnAcceptToCancelTask() {}
void CoopEventTaskListPanelUIBehaviour::OnAcceptToRemoveTask() {}
void CoopEventTaskListPanelUIBehaviour::OnAcceptToSpeedupCancelTimeTask() {}
void CoopEventTaskListPanelUIBehaviour::OnAcceptBuyNewTask() {}
void CoopEventTaskListPanelUIBehaviour::OnTakeTask(const engine::JSONNode& /*jsonNode*/) {}
void CoopEventTaskListPanelUIBehaviour::OnTakeTaskError(const engine::JSONNode& /*jsonNode*/) {}
void CoopEventTaskListPanelUIBehaviour::OnCancelTask(const engine::JSONNode& /*jsonNode*/, const TaskPtr& /*task*/) {}
void CoopEventTaskListPanelUIBehaviour::OnCancelTaskError(const engine::JSONNode& /*jsonNode*/,
                                                          const TaskPtr& /*task*/) {}
void CoopEventTaskListPanelUIBehaviour::OnRemoveTask(const engine::JSONNode& /*jsonNode*/, const TaskPtr& /*task*/) {}
void CoopEventTaskListPanelUIBehaviour::OnRemoveTaskError(const engine::JSONNode& /*jsonNode*/,
                                                          const TaskPtr& /*task*/) {}
void CoopEventTaskListPanelUIBehaviour::OnSpeedupCancelTime(const engine::JSONNode& /*jsonNode*/) {}
void CoopEventTaskListPanelUIBehaviour::OnSpeedupCancelTimeError(const engine::JSONNode& /*jsonNode*/) {}
void CoopEventTaskListPanelUIBehaviour::OnBuyNewTask(const engine::JSONNode& /*jsonNode*/) {}
void CoopEventTaskListPanelUIBehaviour::OnBuyNewTaskError(const engine::JSONNode& /*jsonNode*/) {}
void CoopEventTaskListPanelUIBehaviour::ShowTakeTaskError() {}
int CoopEventTaskListPanelUIBehaviour::SpeedupCancelPrice(double /*now*/) const { return 0; }

void CoopEventTaskListPanelUIBehaviour::Update() {}
