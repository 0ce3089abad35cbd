/*
 * Shows the current co-op's trophies as a scroll list with a row per entry of itemByLeagueList.
 * Set publishes the record in currentTrophyData and then sizes the list; the rows read the record
 * back from there.
 */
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
    // Must be stored before realElementsCount is called, or rows numbered by that call would read
    // the previous record.
    currentTrophyData = coop != nullptr ? coop->trophies : nullptr;
    const int rows = currentTrophyData != nullptr ? static_cast<int>(currentTrophyData->itemByLeagueList.size()) : 0;
    // The description above the list tells what the cups are; a co-op that
    // has none yet sees its leagues' rows, or nothing, never the empty text.
    BuiltInLook::SetShown(emptyText.Get(), false);
    ScrollRectUIBehaviour* list = trophiesScrollRect.Get();
    if (list == nullptr) {
        return;
    }
    list->gameObject().SetActive(true);
    // Set may run before Initialize, so it prepares the list itself if needed.
    if (!list->isInited()) {
        list->Initialize();
    }
    // Without a co-op or a record this is 0, which leaves the list without rows.
    list->realElementsCount(rows);
}
