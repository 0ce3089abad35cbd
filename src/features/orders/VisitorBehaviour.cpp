#include "src/features/orders/VisitorBehaviour.h"

#include "src/core/NotInClient.h"

void VisitorBehaviour::Info::InitInfoParams(const engine::JSONNode& /*visitorAnimations*/) {
    NotInClient::Reached("VisitorBehaviour::Info::InitInfoParams");
}
