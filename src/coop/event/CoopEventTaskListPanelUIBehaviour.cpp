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
