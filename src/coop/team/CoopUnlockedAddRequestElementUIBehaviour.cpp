/*
 * Shows one requestable item with the stock the player holds and reports a tap on it to the
 * add-request tab. The row stores no item name: it looks its number up in the open window's tab
 * each time.
 */
#include "src/coop/team/CoopUnlockedAddRequestElementUIBehaviour.h"

#include <algorithm>

#include "src/coop/team/CoopUnlockedAddRequestUIBehaviour.h"
#include "src/coop/team/CoopUnlockedUIBehaviour.h"
#include "src/farm/storage/StoragesManager.h"
#include "src/ui/ItemCountElementUIBehaviour.h"
#include "src/ui/ScrollRectUIBehaviour.h"

void CoopUnlockedAddRequestElementUIBehaviour::Initialize(ScrollRectUIBehaviour* list) {
    ScrollRectElementUIBehaviour::Initialize(list);
    ItemCountElementUIBehaviour* cell = itemCountUI.Get();
    if (cell == nullptr) {
        return;
    }
    const engine::Ref<CoopUnlockedAddRequestElementUIBehaviour> self(this);
    // A handler already on the cell is kept and runs first. Each Initialize wraps the one before,
    // so a second call on the same row would report a tap twice.
    std::function<void()> before = cell->OnClick;
    cell->OnClick = [self, before] {
        if (before) {
            before();
        }
        // Resolved after the earlier handler has run, since that may have closed the window or
        // removed the row.
        CoopUnlockedAddRequestElementUIBehaviour* row = self.Get();
        CoopUnlockedUIBehaviour* window = CoopUnlockedUIBehaviour::Current();
        CoopUnlockedAddRequestUIBehaviour* tab = window != nullptr ? window->addRequestPanel.Get() : nullptr;
        if (row != nullptr && tab != nullptr) {
            tab->selectedElement(row);
        }
    };
}

// Empty without an open window or tab, or when the number is out of range; UpdateItemCountUI then
// leaves the cell unchanged.
std::string CoopUnlockedAddRequestElementUIBehaviour::nameId() const {
    const CoopUnlockedUIBehaviour* window = CoopUnlockedUIBehaviour::Current();
    const CoopUnlockedAddRequestUIBehaviour* tab = window != nullptr ? window->addRequestPanel.Get() : nullptr;
    if (tab == nullptr || m_RealNumber < 0 ||
        static_cast<std::size_t>(m_RealNumber) >= tab->mainScrollRectNameIds.size()) {
        return {};
    }
    return tab->mainScrollRectNameIds[static_cast<std::size_t>(m_RealNumber)];
}

void CoopUnlockedAddRequestElementUIBehaviour::OnVirtualNumberSet(int virtualNumber) {
    ScrollRectElementUIBehaviour::OnVirtualNumberSet(virtualNumber);
    UpdateItemCountUI(0);
}

void CoopUnlockedAddRequestElementUIBehaviour::UpdateItemCountUI(int dec) {
    ItemCountElementUIBehaviour* cell = itemCountUI.Get();
    const std::string name = nameId();
    if (cell == nullptr || name.empty()) {
        return;
    }
    // Shows the stock less `dec`, never below zero: with 5 held, a dec of 2 shows 3 and a dec of 7
    // shows 0.
    cell->SetItem(MainManager::Item(name, std::max(0, StoragesManager::ItemCount(name) - dec)));
}
