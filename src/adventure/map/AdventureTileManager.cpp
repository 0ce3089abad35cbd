#include "src/adventure/map/AdventureTileManager.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Wait.h"

namespace Adventures {

namespace {

using engine::Vector3;
using engine::Vector3Int;

bool Contains(std::string_view text, std::string_view part) {
    return text.find(part) != std::string_view::npos;
}

}  // namespace

engine::Task<void> AdventureTileManager::SetupTiles(engine::JSONNode map) {
    (void)map;
    co_return;
}

void AdventureTileManager::UnpackGround(const engine::JSONNode& map) {
    (void)map;
    groundTiles.clear();
    groundTilesDict.clear();
}

void AdventureTileManager::FillWater() {}

engine::Routine AdventureTileManager::AdventureGroundTile::ReloadSprite(std::shared_ptr<AdventureGroundTile> entry,
                                                                        engine::Ref<AdventureTileManager> manager) {
    (void)entry;
    (void)manager;
    co_return;
}

engine::Tilemap* AdventureTileManager::GroundTilemap() {
    if (groundTilemap.Get() == nullptr) {
        groundTilemap = gameObject().GetComponentInChildren<engine::Tilemap>();
    }
    return groundTilemap.Get();
}

const AdventureTileManager::AdventureGroundTile* AdventureTileManager::EntryAt(Vector3Int cell) const {
    const auto it = groundTilesDict.find(cell);
    return it != groundTilesDict.end() ? it->second.get() : nullptr;
}

Vector3Int AdventureTileManager::GetTileIndexFromWorldPos(Vector3 position) {
    AdventureTileManager* self = Singleton();
    if (self == nullptr) {
        return {};
    }
    engine::Tilemap* map = self->GroundTilemap();
    return map != nullptr ? map->WorldToCell(position)
                          : engine::Grid::CellOf(engine::Grid::CellLayout::Isometric, {2.0f, 1.0f, 1.0f}, {}, position);
}

Vector3 AdventureTileManager::GetTileCenterIndex(Vector3Int cell) {
    AdventureTileManager* self = Singleton();
    if (self == nullptr) {
        engine::Log::Error("Вызван GetTileCenterIndex, но на сцене нет AdventureTileManager");
        return {};
    }
    engine::Tilemap* map = self->GroundTilemap();
    return map != nullptr ? map->GetCellCenterWorld(cell)
                          : engine::Grid::CellCenter(engine::Grid::CellLayout::Isometric, {2.0f, 1.0f, 1.0f}, {}, cell);
}

Vector3 AdventureTileManager::GetTileCenterWorldPosition(Vector3 position) {
    if (Singleton() == nullptr) {
        engine::Log::Error("Вызван GetTileCenterWorldPosition, но на сцене нет AdventureTileManager");
        return {};
    }
    return GetTileCenterIndex(GetTileIndexFromWorldPos(position));
}

bool AdventureTileManager::IsSameTile(Vector3 a, Vector3 b) {
    if (Singleton() == nullptr) {
        engine::Log::Error("Вызван IsSameTile, но на сцене нет AdventureTileManager");
        return false;
    }
    return SubtileKey::Of(GetTileCenterWorldPosition(a)) == SubtileKey::Of(GetTileCenterWorldPosition(b));
}

bool AdventureTileManager::IsTileWater(Vector3Int cell) {
    AdventureTileManager* self = Singleton();
    return self == nullptr || self->EntryAt(cell) == nullptr;
}

bool AdventureTileManager::IsTileAtPointWater(Vector3 position) {
    return IsTileWater(GetTileIndexFromWorldPos(position));
}

bool AdventureTileManager::IsWalkable(std::string_view type, int side) {
    if (!Contains(type, TILE_TYPE_WATER) && !Contains(type, TILE_TYPE_SLOPE)) {
        return true;
    }
    return Contains(type, TILE_TYPE_EDGE) && side > 6;
}

bool AdventureTileManager::IsTileWalkable(Vector3Int cell) {
    AdventureTileManager* self = Singleton();
    const AdventureGroundTile* entry = self != nullptr ? self->EntryAt(cell) : nullptr;
    return entry != nullptr && IsWalkable(entry->type, entry->side);
}

bool AdventureTileManager::IsTileAtPointWalkable(Vector3 position) {
    return IsTileWalkable(GetTileIndexFromWorldPos(position));
}

std::string AdventureTileManager::GetTileTypeFromWorldPos(Vector3 position) {
    AdventureTileManager* self = Singleton();
    if (self == nullptr) {
        return {};
    }
    const AdventureGroundTile* entry = self->EntryAt(GetTileIndexFromWorldPos(position));
    return entry != nullptr ? entry->type : std::string();
}

Vector3 AdventureTileManager::SubtileIn(Vector3 c, Vector3 p, float k) {
    const float dx = p.x - c.x;
    const float dy = p.y - c.y;
    if (dy > k * dx && dy <= -k * dx) {
        return c + Vector3{-0.5f, 0.0f, 0.0f};
    }
    if (dy <= k * dx && dy > -k * dx) {
        return c + Vector3{0.5f, 0.0f, 0.0f};
    }
    if (dy > k * dx && dy > -k * dx) {
        return c + Vector3{0.0f, 0.25f, 0.0f};
    }
    return c + Vector3{0.0f, -0.25f, 0.0f};
}

Vector3 AdventureTileManager::GetSubtile(Vector3 position) {
    (void)position;
    return {};
}

std::vector<Vector3> AdventureTileManager::GetZLevelNeighborDrops(Vector3 subtile) {
    (void)subtile;
    return {};
}

std::vector<Vector3> AdventureTileManager::GetAllFogableSubtiles() {
    return {};
}

}  // namespace Adventures
