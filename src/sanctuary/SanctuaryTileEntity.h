#pragma once

#include "engine/math/Vector.h"
#include "src/farm/map/TileEntity.h"

// One tile of the sanctuary island's grid: the farm's tile record with the
// island's terrain beside it. The farm's zone rules do not reach the island,
// so every island tile counts as a border tile.
class SanctuaryTileEntity : public TileEntity {
public:
    // The digits of the island's map. Digits 5 to 9 are kept as they come and
    // match none of these.
    enum class TileType : int { Block = 0, Land = 1, Sea = 2, Lake = 3, Shore = 4 };

    SanctuaryTileEntity() : TileEntity({}, {}, true) {}
    SanctuaryTileEntity(engine::Vector3 position_, engine::Vector2Int indexes_, TileType tileType_)
        : TileEntity(position_, indexes_, true), tileType(tileType_) {}

    TileType tileType = TileType::Land;
};
