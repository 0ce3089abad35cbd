#include "src/coop/team/CoopUnlockedEditCoopPanelUIBehaviour.h"

#include "src/core/NotInClient.h"
#include "src/services/LocalizationManager.h"
#include "src/ui/BuiltInLook.h"

void CoopUnlockedEditCoopPanelUIBehaviour::Initialize() {}

void CoopUnlockedEditCoopPanelUIBehaviour::Set(const std::shared_ptr<CoopHouseBehaviour::CoopData>& coopData) {
    BuiltInLook::SetText(captionText.Get(), LocalizationManager::GetText(coopData != nullptr
                                                                             ? "COOP_WINDOW_COOP_INFO_EDIT_BUTTON"
                                                                             : "COOP_WINDOW_TAB_CREATE"));
    NotInClient::Reached("CoopUnlockedEditCoopPanelUIBehaviour::Set");
}
