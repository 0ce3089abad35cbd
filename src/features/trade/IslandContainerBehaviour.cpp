#include "src/features/trade/IslandContainerBehaviour.h"

#include "src/core/NotInClient.h"

void IslandContainerBehaviour::Initialize(const engine::JSONNode& /*config*/, const engine::JSONNode& /*islands*/) {
    NotInClient::Reached("IslandContainerBehaviour::Initialize");
}

void IslandContainerBehaviour::InitByStaticParams() {
    NotInClient::Reached("IslandContainerBehaviour::InitByStaticParams");
}

std::optional<engine::Bounds> IslandContainerBehaviour::GetAreaBounds() {
    NotInClient::Reached("IslandContainerBehaviour::GetAreaBounds");
    return std::nullopt;
}

const TreasureIslandBehaviour::Data* IslandContainerBehaviour::currentIslandData() {
    NotInClient::Reached("IslandContainerBehaviour::currentIslandData");
    return nullptr;
}

void IslandContainerBehaviour::ReturnToFarm(bool /*isShowPirate*/) {
    NotInClient::Reached("IslandContainerBehaviour::ReturnToFarm");
}
