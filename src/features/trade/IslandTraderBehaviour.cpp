#include "src/features/trade/IslandTraderBehaviour.h"

#include "src/core/NotInClient.h"

void IslandTraderBehaviour::ResetStaticParams() { NotInClient::Reached("IslandTraderBehaviour::ResetStaticParams"); }
