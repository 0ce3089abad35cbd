#include <utility>
#include <vector>

#include "engine/core/Wait.h"
#include "src/adventure/map/AdventureMapObjectsManager.h"
#include "src/adventure/objects/AdventureObject.h"
#include "src/adventure/story/AdventureInventory.h"
#include "src/adventure/travel/AdventureBundleManager.h"

namespace Adventures {

void AdventureObject::GiveReward(const AdventureObjectState& objectState, bool save) {
    const std::vector<AdventureObjectItem> rewards = objectState.GetRewards();
    const engine::Vector3 from = GetPosition();
    // All icons of one hand-out stagger as one sequence.
    int order = 0;
    for (const AdventureObjectItem& item : rewards) {
        // A reward with an object of its own flies over the interface, where the state asks for it.
        const bool ownPicture = objectState.needCheckRewardItemPrefab &&
                                AdventureObjectState::SpriteData::IsPictureName(item.sname()) &&
                                AdventureBundleManager::GetPrefab(item.sname()) != nullptr;
        order += ownPicture
                     ? AdventureMapObjectsManager::TweenUIRewardInventoryByState(item, objectState, from, false, nullptr,
                                                                                 order)
                     : AdventureMapObjectsManager::TweenRewardInventoryByState(item, objectState, from, false, nullptr,
                                                                               order);
    }
    AdventureMapObjectsManager::activeInstanceUIElmInFrame = 0;
    AdventureMapObjectsManager::activeInstancesInFrame = 0;
    // The backpack routes each item (the island's energy, the profile, the
    // farm or the island's own backpack). A reward never takes anything away.
    std::vector<AdventureObjectItem> credited;
    for (const AdventureObjectItem& item : rewards) {
        if (item.amount() > 0) credited.push_back(item);
    }
    AdventureInventory::AddItems(credited, save);
}

void AdventureObject::GiveReward() {
    if (const std::shared_ptr<AdventureObjectState> current = GetCurrentState()) {
        GiveReward(*current, false);
    }
}

engine::Routine AdventureObject::GiveRewardFireEventSaveChangedStateCoroutine(
    std::shared_ptr<AdventureObjectState> current, float waitTime) {
    return GiveRewardFireEventRoutine(std::move(current), waitTime, false);
}

engine::Routine AdventureObject::GiveRewardFireEventSaveRemovedStateCoroutine(
    std::shared_ptr<AdventureObjectState> current, float waitTime) {
    return GiveRewardFireEventRoutine(std::move(current), waitTime, true);
}

engine::Routine AdventureObject::GiveRewardFireEventRoutine(std::shared_ptr<AdventureObjectState> current,
                                                            float waitTime, bool removed) {
    if (current == nullptr) {
        co_return;
    }
    engine::Event<AdventureObject&>& done = removed ? OnClear : OnStateChanged;
    if (current->GetRewards().empty()) {
        StartFireCurrentStateEvents(current->fireEvents, 0.f);
        done.Emit(*this);
        co_return;
    }
    GiveReward(*current, false);
    StartFireCurrentStateEvents(current->fireEvents, waitTime);
    done.Emit(*this);
    // The rewards' icons leave the object first.
    co_await engine::WaitForSeconds(waitTime);
}

}  // namespace Adventures
