#include "src/features/trade/IslandMarketUIBehaviour.h"

#include "src/core/NotInClient.h"

void IslandMarketUIBehaviour::Set(const TreasureIslandBehaviour::Data* /*data*/) {
    NotInClient::Reached("IslandMarketUIBehaviour::Set");
}
