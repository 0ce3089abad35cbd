#include "src/farm/map/MapObjectBehaviour.h"

#include "engine/core/GameObject.h"
#include "src/core/NotInClient.h"
#include "src/farm/map/MapObjectsManager.h"
#include "src/farm/objects/BaseMapObjectBehaviour.h"
#include "src/net/api/WWWManager.h"

MapObjectBehaviour::Data::Data(const engine::JSONNode& item, std::uint64_t mapId)
    : map_id(mapId), name_id(WWWManager::GetNameId_Client(item["sname"].Value())), r(item["corner"].AsInt() == 1) {
    const engine::Vector2Int client =
        WWWManager::GetCoordinates_Client(item["x"].AsInt(), item["y"].AsInt(), name_id, r);
    x = client.x;
    y = client.y;
}

MapObjectBehaviour::Data MapObjectBehaviour::data() const {
    Data record;
    if (const BaseMapObjectBehaviour* base = baseMapObjectBehaviour.Get()) {
        record.map_id = base->map_id;
        record.name_id = base->name_id();
    }
    record.x = m_BottomIndexes.x;
    record.y = m_BottomIndexes.y;
    record.r = m_IsRotated;
    return record;
}

void MapObjectBehaviour::Remove() {
    if (!baseMapObjectBehaviour) {
        return;
    }
    if (MapObjectsManager* manager = MapObjectsManager::Singleton()) {
        manager->UnregisterMapObjectBehaviour(this);
    } else {
        baseMapObjectBehaviour->map_id = 0;
    }
    if (OnRemove) {
        OnRemove();
    }
    // The base component sits on the root; the root goes with everything under it.
    engine::Object::Destroy(&baseMapObjectBehaviour->gameObject());
}

void MapObjectBehaviour::InitStaticParams(const engine::JSONNode& /*settings*/) {
    NotInClient::Reached("MapObjectBehaviour::InitStaticParams");
}

void MapObjectBehaviour::Shadows::Reparse(const engine::JSONNode& /*shadows*/) {
    NotInClient::Reached("MapObjectBehaviour::Shadows::Reparse");
}
