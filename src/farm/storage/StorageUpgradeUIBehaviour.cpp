#include "src/farm/storage/StorageUpgradeUIBehaviour.h"

#include <utility>

#include "src/core/NotInClient.h"

void StorageUpgradeUIBehaviour::Set(const std::string& storageNameId_, const std::string& description_,
                                    const std::vector<MainManager::Item>& items_, int nextCapacity_,
                                    std::function<void(bool)> OnUpgrade_, std::function<void()> OnBack_) {
    storageNameId = storageNameId_;
    description = description_;
    items = items_;
    nextCapacity = nextCapacity_;
    OnUpgrade = std::move(OnUpgrade_);
    OnBack = std::move(OnBack_);
    NotInClient::Reached("StorageUpgradeUIBehaviour::Set");
}
