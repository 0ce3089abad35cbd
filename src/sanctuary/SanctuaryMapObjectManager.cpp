#include "src/sanctuary/SanctuaryMapObjectManager.h"

#include "src/core/NotInClient.h"

void SanctuaryMapObjectManager::VisitSanctuary() {
    NotInClient::Reached("SanctuaryMapObjectManager::VisitSanctuary");
}

void SanctuaryMapObjectManager::ReturnToFarm() {
    NotInClient::Reached("SanctuaryMapObjectManager::ReturnToFarm");
}
