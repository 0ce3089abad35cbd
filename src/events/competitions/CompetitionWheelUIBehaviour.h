#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "src/core/Item.h"
#include "src/events/competitions/CompetitionWheelDisc.h"

// A prize wheel on its own: the slots under its disc and the disc's turns.
// Slot i shows the prize list's element i modulo the number of slots.
class CompetitionWheelUIBehaviour : public engine::Component, public CompetitionWheelDisc {
public:
    // Collects the slots under the disc, inactive ones included, in tree order.
    void Initialize();
    void UpdateRewardList(std::vector<MainManager::Item> rewardList);
    const MainManager::Item* GetItem(int index) override;
    // Updates every slot, not immediate.
    void RotateTick() { UpdateSlots(); }

    std::vector<MainManager::Item> itemList;
};
