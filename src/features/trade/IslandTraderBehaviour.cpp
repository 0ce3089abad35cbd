#include "src/features/trade/IslandTraderBehaviour.h"

#include "src/core/MainManager.h"
#include "src/core/NotInClient.h"
#include "src/core/Settings.h"

void IslandTraderBehaviour::ResetStaticParams() { NotInClient::Reached("IslandTraderBehaviour::ResetStaticParams"); }

bool IslandTraderBehaviour::IsInTradersArea(int x, int y) {
    return MainManager::settings && MainManager::settings->islandTraders.IsInArea(x, y);
}
