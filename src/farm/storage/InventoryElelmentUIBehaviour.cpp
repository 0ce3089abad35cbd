/*
 * Fills one reusable row of the inventory list and passes its drags on. When the list gives the
 * row another number, the row looks up the item id in the window's mainScrollRectNameIds and
 * redraws icon, name and count from it. Drag events go to the list, and OnDrag also raises
 * DragAction, through which the window may call Take.
 */
#include "src/farm/storage/InventoryElelmentUIBehaviour.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "src/core/LimitsManager.h"
#include "src/farm/storage/InventoryUIBehaviour.h"
#include "src/farm/storage/StoreManager.h"
#include "src/net/ProfileManager.h"
#include "src/services/LocalizationManager.h"
#include "src/ui/ScrollRectUIBehaviour.h"

void InventoryElelmentUIBehaviour::Initialize(ScrollRectUIBehaviour* list) {
    ScrollRectElementUIBehaviour::Initialize(list);
}

void InventoryElelmentUIBehaviour::OnVirtualNumberSet(int virtualNumber) {
    ScrollRectElementUIBehaviour::OnVirtualNumberSet(virtualNumber);
    const InventoryUIBehaviour* owner = window.Get();
    // m_RealNumber is read only after the base call above. A row without a window, or past the end
    // of the ids, drops its id, which makes Take do nothing, and cancels its icon load so that a
    // late picture does not land in it.
    if (owner == nullptr || m_RealNumber < 0 ||
        m_RealNumber >= static_cast<int>(owner->mainScrollRectNameIds.size())) {
        m_NameId.clear();
        m_Icon.Cancel();
        return;
    }
    m_NameId = owner->mainScrollRectNameIds[static_cast<std::size_t>(m_RealNumber)];
    // Empty until the icon arrives; without an icon of its own the picture stays a plain tile.
    m_Icon.Load(itemImage.Get(), m_NameId);
    if (engine::Text* name = nameText.Get()) {
        name->SetText(LocalizationManager::GetTextByNameId(m_NameId));
    }
    if (engine::Text* count = countText.Get()) {
        count->SetText("x" + std::to_string(ProfileManager::ItemCount(m_NameId)));
    }
}

void InventoryElelmentUIBehaviour::OnBeginDrag(const engine::PointerEventData& data) {
    if (ScrollRectUIBehaviour* list = scrollRectUI()) {
        list->OnBeginDrag(data);
    }
}

void InventoryElelmentUIBehaviour::OnEndDrag(const engine::PointerEventData& data) {
    if (ScrollRectUIBehaviour* list = scrollRectUI()) {
        list->OnEndDrag(data);
    }
}

void InventoryElelmentUIBehaviour::OnInitializePotentialDrag(const engine::PointerEventData& data) {
    if (ScrollRectUIBehaviour* list = scrollRectUI()) {
        list->OnInitializePotentialDrag(data);
    }
}

void InventoryElelmentUIBehaviour::OnDrag(const engine::PointerEventData& data) {
    ScrollRectUIBehaviour* list = scrollRectUI();
    if (list != nullptr) {
        // Set before the list handles the drag, so the list already knows that this one came from
        // a row.
        list->isDragFromElement = true;
        list->OnDrag(data);
    }
    // Raised after the list has handled the event, because the window's decision reads the list's
    // drag state. It is raised even when there is no list.
    DragAction.Emit(data, *this);
}

void InventoryElelmentUIBehaviour::Take() {
    if (m_NameId.empty()) {
        return;
    }
    const int limit = LimitsManager::GetLimit(m_NameId);
    // With a limit of 3, two existing objects let the row go on and three stop it; NO_LIMIT skips
    // the count altogether.
    if (limit != LimitsManager::NO_LIMIT && LimitsManager::Exists(m_NameId, false) >= limit) {
        return;
    }
    // Stays null when the row has no image, and is passed on like that.
    engine::RectTransform* start = nullptr;
    if (engine::Image* image = itemImage.Get()) {
        start = engine::RectTransform::Of(image->gameObject());
    }
    StoreManager::BuyBaseUI(m_NameId, start, {}, true);
}
