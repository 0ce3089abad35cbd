#include "src/features/orders/VisitorBehaviour.h"

#include "src/core/NotInClient.h"

bool VisitorBehaviour::Exists(int /*visitor_id*/) {
    NotInClient::Reached("VisitorBehaviour::Exists");
    return false;
}

std::optional<MainManager::Item> VisitorBehaviour::OfferProduct(int /*visitor_id*/) {
    NotInClient::Reached("VisitorBehaviour::OfferProduct");
    return std::nullopt;
}

void VisitorBehaviour::Info::InitInfoParams(const engine::JSONNode& /*visitorAnimations*/) {
    NotInClient::Reached("VisitorBehaviour::Info::InitInfoParams");
}
