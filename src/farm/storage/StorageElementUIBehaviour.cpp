#include "src/farm/storage/StorageElementUIBehaviour.h"

#include "src/core/Item.h"
#include "src/farm/storage/StorageUIBehaviour.h"
#include "src/farm/storage/StoragesManager.h"
#include "src/ui/ItemCountElementUIBehaviour.h"

void StorageElementUIBehaviour::OnVirtualNumberSet(int /*virtualNumber*/) {
    StorageUIBehaviour* list = window.Get();
    ItemCountElementUIBehaviour* widget = itemCountUI.Get();
    if (list == nullptr || widget == nullptr || m_RealNumber < 0 ||
        m_RealNumber >= static_cast<int>(list->mainScrollRectNameIds.size())) {
        return;
    }
    const std::string& name_id = list->mainScrollRectNameIds[static_cast<std::size_t>(m_RealNumber)];
    widget->SetItem(MainManager::Item(name_id, StoragesManager::ItemCount(name_id)));
}
