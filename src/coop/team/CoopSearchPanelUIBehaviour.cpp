#include "src/coop/team/CoopSearchPanelUIBehaviour.h"

#include "src/core/NotInClient.h"
#include "src/services/LocalizationManager.h"
#include "src/ui/BuiltInLook.h"

CoopSearchPanelUIBehaviour::State CoopSearchPanelUIBehaviour::state;

void CoopSearchPanelUIBehaviour::Initialize() {
    BuiltInLook::SetText(captionText.Get(), LocalizationManager::GetText("COOP_WINDOW_TAB_SEARCH"));
}

void CoopSearchPanelUIBehaviour::Set() {
    state.isNeedToScrollToStart = false;
    NotInClient::Reached("CoopSearchPanelUIBehaviour::Set");
}

void CoopSearchPanelUIBehaviour::Reset() {}
