#include "src/coop/team/CoopTrophiesPanelUIBehaviour.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"
#include "src/services/LocalizationManager.h"
#include "src/ui/BuiltInLook.h"
#include "src/ui/ScrollRectUIBehaviour.h"

void CoopTrophiesPanelUIBehaviour::Initialize() {
    BuiltInLook::SetText(descText.Get(), LocalizationManager::GetText("COOP_WINDOW_TROPHIES_PANEL_DESC"));
    BuiltInLook::SetText(emptyText.Get(), LocalizationManager::GetText("COOP_WINDOW_TROPHIES_PANEL_EMPTY_TEXT"));
    if (ScrollRectUIBehaviour* list = trophiesScrollRect.Get(); list != nullptr && !list->isInited()) {
        list->Initialize();
    }
}

void CoopTrophiesPanelUIBehaviour::Set() {
    if (engine::GameObject* panel = trophiesPanel.Get()) {
        panel->SetActive(true);
    }
    const auto& data = CoopHouseBehaviour::data;
    const auto coop = data != nullptr ? data->CurrentCoop() : nullptr;
    currentTrophyData = coop != nullptr ? coop->trophies : nullptr;
    const int rows = currentTrophyData != nullptr ? static_cast<int>(currentTrophyData->itemByLeagueList.size()) : 0;
    // An empty list says so rather than showing a blank tab.
    BuiltInLook::SetShown(emptyText.Get(), rows == 0);
    ScrollRectUIBehaviour* list = trophiesScrollRect.Get();
    if (list == nullptr) {
        return;
    }
    if (!list->isInited()) {
        list->Initialize();
    }
    list->realElementsCount(rows);
}
