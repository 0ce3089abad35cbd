#include "src/coop/team/CoopUnlockedRequestsPanelUIBehaviour.h"

#include "src/core/NotInClient.h"
#include "src/services/LocalizationManager.h"
#include "src/ui/BuiltInLook.h"

void CoopUnlockedRequestsPanelUIBehaviour::Initialize() {
    BuiltInLook::SetText(captionText.Get(), LocalizationManager::GetText("COOP_WINDOW_TAB_REQUEST"));
}

void CoopUnlockedRequestsPanelUIBehaviour::UpdateDonatedCount(bool scroll) {
    static_cast<void>(scroll);
    NotInClient::Reached("CoopUnlockedRequestsPanelUIBehaviour::UpdateDonatedCount");
}

void CoopUnlockedRequestsPanelUIBehaviour::UpdateRequests() {}
