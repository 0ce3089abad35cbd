#include <utility>

#include "src/adventure/map/AdventureMapObjectsManager.h"
#include "src/adventure/objects/AdventureObject.h"
#include "src/adventure/story/AdventureInventory.h"
#include "src/adventure/travel/AdventureBundleManager.h"

namespace Adventures {

void AdventureObject::GiveReward() {
    const std::shared_ptr<AdventureObjectState> current = GetCurrentState();
    if (current == nullptr) {
        return;
    }
    const std::vector<AdventureObjectItem> rewards = current->GetRewards();
    const engine::Vector3 from = GetPosition();
    // All icons of one hand-out stagger as one sequence.
    int order = 0;
    for (const AdventureObjectItem& item : rewards) {
        const bool ownPicture =
            current->needCheckRewardItemPrefab && AdventureBundleManager::GetPrefab(item.sname) != nullptr;
        order += ownPicture
                     ? AdventureMapObjectsManager::TweenUIRewardInventoryByState(item, *current, from, false, nullptr, order)
                     : AdventureMapObjectsManager::TweenRewardInventoryByState(item, *current, from, false, nullptr, order);
    }
    AdventureMapObjectsManager::activeInstancesInFrame = 0;
    AdventureMapObjectsManager::activeInstanceUIElmInFrame = 0;
    for (const AdventureObjectItem& item : rewards) {
        // A reward never takes anything away.
        if (item.amount > 0) {
            AdventureInventory::AddItemAmount(item.sname, item.amount);
        }
    }
}

}  // namespace Adventures
