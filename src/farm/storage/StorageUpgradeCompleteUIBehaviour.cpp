#include "src/farm/storage/StorageUpgradeCompleteUIBehaviour.h"

#include <utility>

#include "src/core/NotInClient.h"

void StorageUpgradeCompleteUIBehaviour::Set(int storageNumber_, int oldCapacity_, int newCapacity_,
                                            std::function<void()> OnOk_) {
    storageNumber = storageNumber_;
    oldCapacity = oldCapacity_;
    newCapacity = newCapacity_;
    OnOk = std::move(OnOk_);
    NotInClient::Reached("StorageUpgradeCompleteUIBehaviour::Set");
}
