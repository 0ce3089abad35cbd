#include "src/coop/event/CoopEventMilestonesPanelUIBehaviour.h"

#include "src/core/NotInClient.h"
#include "src/services/LocalizationManager.h"
#include "src/ui/BuiltInLook.h"

void CoopEventMilestonesPanelUIBehaviour::Initialize() {}

void CoopEventMilestonesPanelUIBehaviour::Set() {
    NotInClient::Reached("CoopEventMilestonesPanelUIBehaviour::Set");
    BuiltInLook::SetText(captionText.Get(), LocalizationManager::GetText("COOP_EVENT_WINDOW_TAB_MILESTONES"));
}

void CoopEventMilestonesPanelUIBehaviour::OnUpdateEventData() {
    NotInClient::Reached("CoopEventMilestonesPanelUIBehaviour::OnUpdateEventData");
}
