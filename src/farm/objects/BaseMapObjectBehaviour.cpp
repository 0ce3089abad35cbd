#include "src/farm/objects/BaseMapObjectBehaviour.h"

#include "src/core/NotInClient.h"

void BaseMapObjectBehaviour::SetInteractable(std::uint64_t /*map_id*/, bool /*isInteractable*/) {
    NotInClient::Reached("BaseMapObjectBehaviour::SetInteractable");
}

void BaseMapObjectBehaviour::FillFromBuy(const engine::JSONNode& /*answer*/, std::uint64_t /*map_id*/,
                                         const std::string& /*tag*/) {
    NotInClient::Reached("BaseMapObjectBehaviour::FillFromBuy");
}

void BaseMapObjectBehaviour::InitStaticParams() {
    NotInClient::Reached("BaseMapObjectBehaviour::InitStaticParams");
}
