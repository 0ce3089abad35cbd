#include "src/farm/storage/StorageBehaviour.h"

#include "src/farm/map/MapObjectKindRecord.h"

#include "src/core/NotInClient.h"

void StorageBehaviour::SetFills() {
    NotInClient::Reached("StorageBehaviour::SetFills");
}

void StorageBehaviour::MakeUpgrade(bool /*bought*/) {
    NotInClient::Reached("StorageBehaviour::MakeUpgrade");
}

void StorageBehaviour::Upgrade() {
    ++upgrades;
    NotInClient::Reached("StorageBehaviour::Upgrade");
}

void StorageBehaviour::data(const MainManager::Upgradable& record) {
    MapObjectKindRecord::Apply(*this, m_Data, record, std::nullopt);
    name_id = m_Data.tile.name_id;
    map_id = m_Data.tile.map_id;
}

void StorageBehaviour::SetData(const MainManager::Upgradable& record, bool isInit) {
    MapObjectKindRecord::Apply(*this, m_Data, record, isInit);
    name_id = m_Data.tile.name_id;
    map_id = m_Data.tile.map_id;
}
