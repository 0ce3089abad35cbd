#include "src/features/orders/TruckBehaviour.h"

#include "src/core/NotInClient.h"

void TruckBehaviour::InitStaticParams(const engine::JSONNode& /*config*/) {
    NotInClient::Reached("TruckBehaviour::InitStaticParams");
}

void TruckBehaviour::ResetMapState() { NotInClient::Reached("TruckBehaviour::ResetMapState"); }

void TruckBehaviour::SetIsGold(bool /*isGold*/) { NotInClient::Reached("TruckBehaviour::SetIsGold"); }

bool TruckBehaviour::canComplete() {
    NotInClient::Reached("TruckBehaviour::canComplete");
    return false;
}
