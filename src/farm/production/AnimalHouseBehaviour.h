#pragma once

#include "engine/core/Component.h"
#include "src/core/Upgradable.h"

// An animal house on the farm (production and farming): its map record,
// whose level is the number of its animals' slots. The house's animals and
// windows come with their subsystem.
class AnimalHouseBehaviour : public engine::Component {
public:
    const MainManager::Upgradable& data() const { return m_Data; }
    // A new object takes its map record: registered under its map id and
    // placed (a taken spot is replaced by a free one).
    void data(const MainManager::Upgradable& record);
    // Re-applies a record to a placed object; only with isInit is a taken
    // spot replaced.
    void SetData(const MainManager::Upgradable& record, bool isInit);

private:
    MainManager::Upgradable m_Data;
};
