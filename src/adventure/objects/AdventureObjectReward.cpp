#include "src/adventure/objects/AdventureObject.h"
#include "src/adventure/story/AdventureInventory.h"

namespace Adventures {

// The rewards of the current state go to the backpack; their flights to the
// HUD belong to the reward flights.
void AdventureObject::GiveReward() {
    const auto current = GetCurrentState();
    if (current == nullptr) {
        return;
    }
    for (const AdventureObjectItem& item : current->GetRewards()) {
        if (item.sname.empty() || item.amount <= 0) {
            continue;
        }
        AdventureInventory::InventoryItem& held = AdventureInventory::currentItems[item.sname];
        held.id = item.sname;
        held.amount += item.amount;
    }
}

}  // namespace Adventures
