#include "src/adventure/map/AdventureSectorManager.h"

#include "src/core/NotInClient.h"

// The clearing of the fog: at load, by sectors, by scenarios and cell by cell.

namespace Adventures {

void AdventureSectorManager::ClearHandler(AdventureObject& /*object*/) {
    NotInClient::Reached("Adventures::AdventureSectorManager::ClearHandler");
}

void AdventureSectorManager::ClearHandler(engine::Vector3 /*position*/) {
    NotInClient::Reached("Adventures::AdventureSectorManager::ClearHandler");
}

void AdventureSectorManager::ClearHandler(CellMech* /*cell*/) {
    NotInClient::Reached("Adventures::AdventureSectorManager::ClearHandler");
}

void AdventureSectorManager::ClearHandler(const CellList& /*cells*/) {
    NotInClient::Reached("Adventures::AdventureSectorManager::ClearHandler");
}

engine::Task<> AdventureSectorManager::PrepareFog(engine::JSONNode /*delta*/, engine::JSONNode /*removed*/,
                                                  int /*saveVersion*/) {
    NotInClient::Reached("Adventures::AdventureSectorManager::PrepareFog");
    co_return;
}

engine::Routine AdventureSectorManager::ClearSectorById(std::string /*id*/, float /*clearDelay*/,
                                                        bool /*isLastStep*/) {
    NotInClient::Reached("Adventures::AdventureSectorManager::ClearSectorById");
    co_return;
}

void AdventureSectorManager::ClearSectorByIdOnStart(const std::string& /*id*/) {
    NotInClient::Reached("Adventures::AdventureSectorManager::ClearSectorByIdOnStart");
}

void AdventureSectorManager::SectorStatic::ClearSector(AdventureObject* /*obj*/, bool /*force*/) {
    NotInClient::Reached("Adventures::AdventureSectorManager::SectorStatic::ClearSector");
}

void AdventureSectorManager::SectorStatic::ClearSector() { ClearSector(nullptr, false); }

void AdventureSectorManager::SectorStatic::ClearSector(AdventureObject& obj) { ClearSector(&obj, false); }

engine::Routine AdventureSectorManager::SectorStatic::ClearSectorScenario(float /*clearDelay*/) {
    NotInClient::Reached("Adventures::AdventureSectorManager::SectorStatic::ClearSectorScenario");
    co_return;
}

engine::Routine AdventureSectorManager::SectorStatic::ClearSectorRoutine() { co_return; }

void AdventureSectorManager::CellMech::MakeEdge() {
    NotInClient::Reached("Adventures::AdventureSectorManager::CellMech::MakeEdge");
}

void AdventureSectorManager::CellMech::Destroy(bool /*removeStatus*/) {
    NotInClient::Reached("Adventures::AdventureSectorManager::CellMech::Destroy");
}

}  // namespace Adventures
