#include "src/adventure/windows/AdventureUIUseResource.h"

#include <algorithm>
#include <utility>

#include "src/adventure/map/AdventureMapObjectsManager.h"
#include "src/adventure/objects/AdventureObject.h"
#include "src/adventure/story/AdventureInventory.h"

namespace Adventures::UIComponents {

bool AdventureUIUseResource::Set(const std::vector<AdventureObjectItem>& needs, UpgradeCallback upgrade,
                                 std::function<void()> back, const std::string& header, const std::string& buttonText,
                                 AdventureObject* origin) {
    if (AdventureInventory::IsInventoryLocked()) {
        return false;
    }
    rows_.clear();
    for (const AdventureObjectItem& item : needs) {
        rows_.push_back(NeedRow{item.sname(), item.amount(), AdventureInventory::GetItemAmount(item.sname())});
    }
    upgrade_ = std::move(upgrade);
    back_ = std::move(back);
    header_ = header;
    buttonText_ = buttonText;
    origin_ = origin;
    if (!shown_) {
        if (AdventureInventory* backpack = AdventureInventory::Singleton()) {
            inventoryHook_ = backpack->onInventoryChanged.Subscribe([this] { OnInventoryChanged(); });
        }
    }
    shown_ = true;
    return true;
}

bool AdventureUIUseResource::IsButtonEnabled() const {
    return shown_ && std::none_of(rows_.begin(), rows_.end(), [](const NeedRow& row) { return row.missing(); });
}

bool AdventureUIUseResource::PressButton() {
    if (!IsButtonEnabled()) {
        return false;
    }
    UpgradeCallback upgrade = std::move(upgrade_);
    Close();
    if (upgrade) {
        upgrade(false);
    }
    return true;
}

void AdventureUIUseResource::PressRow(std::size_t index) {
    if (!shown_ || index >= rows_.size() || !rows_[index].missing()) {
        return;
    }
    const std::string material = rows_[index].sname;
    Close();
    if (AdventureMapObjectsManager* map = AdventureMapObjectsManager::Singleton()) {
        map->MoveCameraAndShowArrow(material, false);
    }
}

void AdventureUIUseResource::Close() {
    shown_ = false;
    inventoryHook_ = engine::Subscription();
    upgrade_ = nullptr;
    back_ = nullptr;
    origin_ = nullptr;
}

void AdventureUIUseResource::OnInventoryChanged() {
    if (!shown_) {
        return;
    }
    if (AdventureInventory::IsInventoryLocked()) {
        Close();
        return;
    }
    if (AdventureObject* object = origin_.Get()) {
        object->OnClick();
    } else {
        Close();
    }
}

}  // namespace Adventures::UIComponents
