#include "src/features/orders/TruckBehaviour.h"

#include "src/core/NotInClient.h"

void TruckBehaviour::InitStaticParams(const engine::JSONNode& /*config*/) {
    NotInClient::Reached("TruckBehaviour::InitStaticParams");
}
