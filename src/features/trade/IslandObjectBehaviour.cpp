/*
 * Moves an island object by releasing its old tiles, placing its transform, marking the new tiles
 * and re-sorting the container, in that order.
 */
#include "src/features/trade/IslandObjectBehaviour.h"

#include "engine/core/GameObject.h"
#include "engine/scene/Transform.h"
#include "src/farm/map/TerrainManager.h"
#include "src/farm/map/TileEntity.h"
#include "src/farm/objects/BaseMapObjectBehaviour.h"
#include "src/features/trade/IslandContainerBehaviour.h"

std::uint64_t IslandObjectBehaviour::mapId() const {
    return baseMapObjectBehaviour ? baseMapObjectBehaviour->map_id : 0;
}

void IslandObjectBehaviour::bottomIndexes(engine::Vector2Int value) {
    // Must run before m_BottomIndexes changes, since the removal starts from the old corner. Until
    // something was marked, prevSize is {0, 0} and nothing is removed.
    UnmarkIslandMapId();
    m_BottomIndexes = value;
    // With size {2, 3} and value {4, 7}, the flag puts the picture on tile {5, 7}; the footprint
    // still starts at {4, 7}.
    const engine::Vector2Int at = isSpriteAtLeftIndexes ? engine::Vector2Int{value.x + m_Size.x - 1, value.y} : value;
    const engine::Vector3 position = TerrainManager::GetIslandTile(at).position;
    engine::GameObject* target = isNoParentPosition || !baseMapObjectBehaviour ? &gameObject()
                                                                               : &baseMapObjectBehaviour->gameObject();
    if (engine::Transform* transform = engine::Transform::Find(*target)) {
        transform->SetPosition(position);
    }
    MarkIslandMapId();
    if (IslandContainerBehaviour* container = IslandContainerBehaviour::Singleton()) {
        container->Sort();
    }
}

void IslandObjectBehaviour::MarkIslandMapId() {
    // Kept so that a later removal clears the tiles really marked, even if m_Size has changed
    // since.
    prevSize = m_Size;
    TerrainManager::MarkIslandMapId(m_BottomIndexes, m_Size, mapId());
    isUnmovable = true;
}

void IslandObjectBehaviour::UnmarkIslandMapId() {
    if (prevSize.x > 0 && prevSize.y > 0) {
        TerrainManager::RemoveIslandMapId(m_BottomIndexes, prevSize, mapId());
    }
}
