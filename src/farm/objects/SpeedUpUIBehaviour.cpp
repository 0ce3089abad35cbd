#include "src/farm/objects/SpeedUpUIBehaviour.h"

#include "src/core/NotInClient.h"

void SpeedUpUIBehaviour::fishingSpotBehaviour(FishingSpotBehaviour*) {
    NotInClient::Reached("SpeedUpUIBehaviour::fishingSpotBehaviour");
}
