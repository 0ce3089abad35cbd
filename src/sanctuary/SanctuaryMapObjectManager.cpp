#include "src/sanctuary/SanctuaryMapObjectManager.h"

#include "src/core/NotInClient.h"

void SanctuaryMapObjectManager::ReturnToFarm() { NotInClient::Reached("SanctuaryMapObjectManager::ReturnToFarm"); }
