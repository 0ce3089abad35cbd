#pragma once

#include <functional>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/data/JSONNode.h"
#include "engine/scene/Grid.h"
#include "engine/scene/Tilemap.h"
#include "engine/scene/TilemapRenderer.h"
#include "src/adventure/map/AdventureTileManager.h"

namespace benchsupport {

// The tiles of a side x side island about the origin, as a ground entry's
// "coords" text: those `keep` accepts (all of them without one).
inline std::string IslandTileCoords(int side, const std::function<bool(int x, int y)>& keep = {}) {
    std::string coords;
    for (int x = 0; x < side; ++x) {
        for (int y = 0; y < side; ++y) {
            if (keep && !keep(x, y)) {
                continue;
            }
            coords += (coords.empty() ? "[" : ",[") + std::to_string(x - side / 2) + "," +
                      std::to_string(y - side / 2) + ",0]";
        }
    }
    return coords;
}

// A side x side island of grass, as the map's "ground".
inline engine::JSONNode GrassIsland(int side) {
    return engine::JSONNode::Parse(R"({"ground": [{"type": "grass", "coords": [)" + IslandTileCoords(side) + "]}]}");
}

// The island's tile manager on `holder`, with its isometric grid and its
// ground layer, as the adventure scene holds them.
inline Adventures::AdventureTileManager* IsometricGround(engine::GameObject& holder) {
    auto* tiles = holder.AddComponent<Adventures::AdventureTileManager>();
    auto* grid = holder.AddComponent<engine::Grid>();
    grid->SetCellLayout(engine::Grid::CellLayout::Isometric);
    grid->SetCellSize({2.0f, 1.0f, 1.0f});
    engine::GameObject* layer = holder.CreateChild("Ground");
    tiles->groundTilemap = layer->AddComponent<engine::Tilemap>();
    tiles->groundTilemapRenderer = layer->AddComponent<engine::TilemapRenderer>();
    tiles->groundTilemapGrid = grid;
    return tiles;
}

}  // namespace benchsupport
