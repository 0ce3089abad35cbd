#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "src/core/Item.h"

// The storage upgrade window's feature (storage); its body comes with that
// subsystem. Set keeps what the window was filled with and its actions.
class StorageUpgradeUIBehaviour : public engine::Component {
public:
    void Set(const std::string& storageNameId, const std::string& description,
             const std::vector<MainManager::Item>& items, int nextCapacity, std::function<void(bool)> OnUpgrade,
             std::function<void()> OnBack);

    std::string storageNameId;
    std::string description;
    std::vector<MainManager::Item> items;
    int nextCapacity = 0;
    // Given whether the missing items were bought.
    std::function<void(bool)> OnUpgrade;
    std::function<void()> OnBack;
};
