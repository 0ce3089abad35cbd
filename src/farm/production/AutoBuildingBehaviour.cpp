#include "src/farm/production/AutoBuildingBehaviour.h"

#include "src/farm/map/MapObjectKindRecord.h"

#include "src/core/NotInClient.h"

void AutoBuildingBehaviour::UpdateMapObjectsFromOfferList(const engine::JSONNode& /*settings*/) {
    NotInClient::Reached("AutoBuildingBehaviour::UpdateMapObjectsFromOfferList");
}

void AutoBuildingBehaviour::data(const Data& record) {
    MapObjectKindRecord::Apply(*this, m_Data, record, std::nullopt);
}

void AutoBuildingBehaviour::SetData(const Data& record, bool isInit) {
    MapObjectKindRecord::Apply(*this, m_Data, record, isInit);
}
