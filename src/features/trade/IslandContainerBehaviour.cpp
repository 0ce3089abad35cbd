#include "src/features/trade/IslandContainerBehaviour.h"

#include "src/core/NotInClient.h"
#include "src/net/ProfileManager.h"
#include "src/net/api/WWWManager.h"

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

void IslandContainerBehaviour::FindTreasure() {
    if (!currentIslandData) {
        return;
    }
    ProfileManager::TakeItems(std::vector<MainManager::Item>{MainManager::Item(currentIslandData->treasureKeySname, 1)});
    WWWManager::Singleton().Island_TreasureFind(currentIslandData->serverIslandSname, {});
}

void IslandContainerBehaviour::ReturnToFarm(bool /*isShowPirate*/) {
    NotInClient::Reached("IslandContainerBehaviour::ReturnToFarm");
}
