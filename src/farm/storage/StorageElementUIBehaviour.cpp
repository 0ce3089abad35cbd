#include "src/farm/storage/StorageElementUIBehaviour.h"

#include "engine/ui/Image.h"
#include "src/core/Item.h"
#include "src/farm/storage/StorageUIBehaviour.h"
#include "src/farm/storage/StoragesManager.h"
#include "src/services/MainManagerSprites.h"
#include "src/ui/ItemCountElementUIBehaviour.h"

void StorageElementUIBehaviour::OnVirtualNumberSet(int /*virtualNumber*/) {
    StorageUIBehaviour* list = window.Get();
    ItemCountElementUIBehaviour* widget = itemCountUI.Get();
    if (list == nullptr || widget == nullptr || m_RealNumber < 0 ||
        m_RealNumber >= static_cast<int>(list->mainScrollRectNameIds.size())) {
        m_Icon.Cancel();
        return;
    }
    const std::string& name_id = list->mainScrollRectNameIds[static_cast<std::size_t>(m_RealNumber)];
    widget->SetItem(MainManager::Item(name_id, StoragesManager::ItemCount(name_id)));
    // The widget finds what loaded bundles carry; an icon of a partition
    // bundle arrives later, and an older item's late icon never lands here.
    engine::Image* image = widget->itemImage.Get();
    if (image != nullptr && !MainManagerSprites::IsRealSprite(image->sprite())) {
        m_Icon.Load(image, name_id, RowIconLoader::Missing::Placeholder);
    } else {
        m_Icon.Cancel();
    }
}
