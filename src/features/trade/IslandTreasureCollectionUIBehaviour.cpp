#include "src/features/trade/IslandTreasureCollectionUIBehaviour.h"

#include "src/core/NotInClient.h"

void IslandTreasureCollectionUIBehaviour::Set(const TreasureIslandBehaviour::Data& /*island*/) {
    NotInClient::Reached("IslandTreasureCollectionUIBehaviour::Set");
}
