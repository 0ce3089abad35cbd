#pragma once

#include <cstdint>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "src/core/Upgradable.h"

class UpgradableBehaviour;

// The silo and the barn on the map (storage); answers neutrally until that
// subsystem is built. The map object's own fields (name id, map id) are
// carried here until the map object component holds them.
class StorageBehaviour : public engine::Component {
public:
    static void SetFills();

    // Sends the upgrade request, paid with items or, when `bought`, with
    // rubies for the missing ones.
    void MakeUpgrade(bool bought);
    // Applies the next upgrade level on the map and plays the upgrade effect.
    void Upgrade();

    std::string name_id;
    std::uint64_t map_id = 0;
    // The capacity at the next upgrade level.
    int nextCapacity = 0;
    // The building's upgrade component.
    engine::Ref<UpgradableBehaviour> upgradableBehaviour;
    int upgrades = 0;

    // The building's map record.
    const MainManager::Upgradable& data() const { return m_Data; }
    // A new object takes its map record: registered under its map id and
    // placed (a taken spot is replaced by a free one).
    void data(const MainManager::Upgradable& record);
    // Re-applies a record to a placed object; only with isInit is a taken
    // spot replaced.
    void SetData(const MainManager::Upgradable& record, bool isInit);

protected:
    MainManager::Upgradable m_Data;
};
