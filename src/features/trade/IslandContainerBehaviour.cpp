#include "src/features/trade/IslandContainerBehaviour.h"

#include "engine/core/SceneManager.h"
#include "src/core/MainManager.h"
#include "src/core/NotInClient.h"
#include "src/farm/map/MapObjectBehaviour.h"
#include "src/net/ProfileManager.h"
#include "src/net/api/WWWManager.h"

namespace {

// The ship stays where the scene put it: the player cannot move it.
void MarkShipUnmovable() {
    IslandContainerBehaviour* container = IslandContainerBehaviour::Singleton();
    engine::GameObject* ship = container != nullptr ? container->ship.Get() : nullptr;
    if (MapObjectBehaviour* object = ship != nullptr ? ship->GetComponentInChildren<MapObjectBehaviour>(true) : nullptr) {
        object->isUnmovable = true;
    }
}

}  // namespace

IslandContainerBehaviour* IslandContainerBehaviour::Singleton() {
    MainManager* main = MainManager::Singleton();
    if (main != nullptr && main->islandContainer) {
        return main->islandContainer.Get();
    }
    return engine::SceneManager::FindObjectOfType<IslandContainerBehaviour>(true);
}

void IslandContainerBehaviour::Initialize(const engine::JSONNode& config, const engine::JSONNode& /*islands*/) {
    TreasureIslandBehaviour::Data::InitSettings(config);
    // Resent until it succeeds: the start-up waits for its answer once the harbour is open.
    WWWManager::Singleton().LoadIsland(&TreasureIslandBehaviour::Data::OnGetIslandStaticData);
    MarkShipUnmovable();
}

void IslandContainerBehaviour::InitByStaticParams() { MarkShipUnmovable(); }

std::optional<engine::Bounds> IslandContainerBehaviour::GetAreaBounds() {
    NotInClient::Reached("IslandContainerBehaviour::GetAreaBounds");
    return std::nullopt;
}

void IslandContainerBehaviour::FindTreasure() {
    if (!currentIslandData) {
        return;
    }
    ProfileManager::TakeItems(std::vector<MainManager::Item>{MainManager::Item(currentIslandData->treasureKeySname, 1)});
    WWWManager::Singleton().Island_TreasureFind(currentIslandData->serverIslandSname, &IslandContainerBehaviour::OnFindTreasure);
}

void IslandContainerBehaviour::OnFindTreasure(const engine::JSONNode& answer) {
    NotInClient::Reached("IslandContainerBehaviour::OnFindTreasure");
    if (answer["profile"].Exists() && answer["result"].Exists()) {
        TreasureIslandBehaviour::Data::UpdateDynamicParams(answer["profile"]["islands"]);
    }
}

void IslandContainerBehaviour::VisitIsland(const std::string& /*sname*/) {
    NotInClient::Reached("IslandContainerBehaviour::VisitIsland");
}

void IslandContainerBehaviour::ReturnToFarm(bool /*isShowPirate*/) {
    NotInClient::Reached("IslandContainerBehaviour::ReturnToFarm");
}
