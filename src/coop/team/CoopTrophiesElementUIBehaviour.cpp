/*
 * Fills a league's row in the trophies list. When the scroll view gives the row a number, the row
 * takes it as its league index, fetches the trophy record from the panel above the list and
 * spreads that league's items over the cells collected in Initialize.
 */
#include "src/coop/team/CoopTrophiesElementUIBehaviour.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"
#include "src/coop/team/CoopTrophiesItemElementUIBehaviour.h"
#include "src/coop/team/CoopTrophiesPanelUIBehaviour.h"
#include "src/ui/BuiltInLook.h"
#include "src/ui/ScrollRectUIBehaviour.h"

void CoopTrophiesElementUIBehaviour::Initialize(ScrollRectUIBehaviour* list) {
    ScrollRectElementUIBehaviour::Initialize(list);
    // Emptied first so that a second Initialize does not list the cells twice.
    m_Elements.clear();
    for (CoopTrophiesItemElementUIBehaviour* cell :
         gameObject().GetComponentsInChildren<CoopTrophiesItemElementUIBehaviour>(true)) {
        m_Elements.emplace_back(cell);
    }
}

void CoopTrophiesElementUIBehaviour::OnVirtualNumberSet(int virtualNumber) {
    ScrollRectElementUIBehaviour::OnVirtualNumberSet(virtualNumber);
    leagueIndex = realNumber();
    ScrollRectUIBehaviour* list = scrollRectUI();
    // The panel is looked for on the list's direct parent only. If it is not there, the row keeps
    // its title but hides its cells.
    engine::GameObject* holder = list != nullptr ? list->gameObject().parent() : nullptr;
    const CoopTrophiesPanelUIBehaviour* panel =
        holder != nullptr ? holder->GetComponent<CoopTrophiesPanelUIBehaviour>() : nullptr;
    trophyData(panel != nullptr ? panel->currentTrophyData : nullptr);
}

void CoopTrophiesElementUIBehaviour::trophyData(const std::shared_ptr<CoopHouseBehaviour::CoopTrophy>& value) {
    const auto& leagues = CoopHouseBehaviour::CoopLeague::leagueList;
    // A negative index would wrap to a huge value here, so each use below checks leagueIndex >= 0
    // as well.
    const auto position = static_cast<std::size_t>(leagueIndex);
    BuiltInLook::SetText(leagueText.Get(), leagueIndex >= 0 && position < leagues.size() && leagues[position]
                                               ? leagues[position]->title
                                               : std::string());
    const std::vector<CoopHouseBehaviour::CoopTrophyItem>* items =
        value != nullptr && leagueIndex >= 0 && position < value->itemByLeagueList.size()
            ? &value->itemByLeagueList[position]
            : nullptr;
    for (std::size_t c = 0; c < m_Elements.size(); ++c) {
        CoopTrophiesItemElementUIBehaviour* cell = m_Elements[c].Get();
        if (cell == nullptr) {
            continue;
        }
        // With two items and three cells, the third cell is hidden; without items, all are.
        const bool shown = items != nullptr && c < items->size();
        cell->gameObject().SetActive(shown);
        if (shown) {
            const auto& item = (*items)[c];
            cell->Set(item.sprite(), item.trophiesCount, true);
        }
    }
}
