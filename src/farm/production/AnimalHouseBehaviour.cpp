#include "src/farm/production/AnimalHouseBehaviour.h"

#include "src/farm/map/MapObjectKindRecord.h"

void AnimalHouseBehaviour::data(const MainManager::Upgradable& record) {
    MapObjectKindRecord::Apply(*this, m_Data, record, std::nullopt);
}

void AnimalHouseBehaviour::SetData(const MainManager::Upgradable& record, bool isInit) {
    MapObjectKindRecord::Apply(*this, m_Data, record, isInit);
}
