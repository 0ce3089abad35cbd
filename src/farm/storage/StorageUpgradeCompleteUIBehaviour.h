#pragma once

#include <functional>

#include "engine/core/Component.h"

// The storage upgrade-complete window's feature (storage); its body comes with
// that subsystem. Set keeps what the window was filled with and its action.
class StorageUpgradeCompleteUIBehaviour : public engine::Component {
public:
    // `storageNumber`: 0 the silo, 1 the barn.
    void Set(int storageNumber, int oldCapacity, int newCapacity, std::function<void()> OnOk);

    int storageNumber = 0;
    int oldCapacity = 0;
    int newCapacity = 0;
    std::function<void()> OnOk;
};
