#include "src/outmap/FishingBehaviour.h"

#include "src/core/NotInClient.h"

void FishingBehaviour::InitializeFromServer(const engine::JSONNode& /*config*/) {
    NotInClient::Reached("FishingBehaviour::InitializeFromServer");
}
