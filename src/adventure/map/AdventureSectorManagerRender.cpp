#include "src/adventure/map/AdventureSectorManager.h"

#include "src/core/NotInClient.h"

// The render step of the fog: which cells share a picture, and the fences.

namespace Adventures {

void AdventureSectorManager::PushChangesToRender(CellList /*cellsClear*/, CellList /*cellsEdge*/) {
    NotInClient::Reached("Adventures::AdventureSectorManager::PushChangesToRender");
    initialized = true;
}

bool AdventureSectorManager::CheckFences(bool /*newFogAlpha*/) {
    NotInClient::Reached("Adventures::AdventureSectorManager::CheckFences");
    return false;
}

void AdventureSectorManager::CellMech::TryOffsetNeighbours() {
    NotInClient::Reached("Adventures::AdventureSectorManager::CellMech::TryOffsetNeighbours");
}

void AdventureSectorManager::CellMech::TryOffsetDrop(engine::Vector3 /*target*/) {
    NotInClient::Reached("Adventures::AdventureSectorManager::CellMech::TryOffsetDrop");
}

}  // namespace Adventures
