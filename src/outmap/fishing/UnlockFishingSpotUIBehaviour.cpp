#include "src/outmap/fishing/UnlockFishingSpotUIBehaviour.h"

#include "src/core/NotInClient.h"

void UnlockFishingSpotUIBehaviour::Set(FishingSpotBehaviour& /*spot*/, UnlockAction /*onUnlock*/) {
    NotInClient::Reached("UnlockFishingSpotUIBehaviour::Set");
}
