#include "src/coop/event/CoopEventTaskListPanelUIBehaviour.h"

#include "src/core/NotInClient.h"
#include "src/services/LocalizationManager.h"
#include "src/ui/BuiltInLook.h"

void CoopEventTaskListPanelUIBehaviour::AcceptTakeCurrentTask() {
    NotInClient::Reached("CoopEventTaskListPanelUIBehaviour::AcceptTakeCurrentTask");
}

void CoopEventTaskListPanelUIBehaviour::Initialize() {}

void CoopEventTaskListPanelUIBehaviour::Set() {
    NotInClient::Reached("CoopEventTaskListPanelUIBehaviour::Set");
    BuiltInLook::SetText(captionText.Get(), LocalizationManager::GetText("COOP_EVENT_WINDOW_TAB_TASK_LIST"));
}
