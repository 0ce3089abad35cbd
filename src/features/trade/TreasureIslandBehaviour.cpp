#include "src/features/trade/TreasureIslandBehaviour.h"

#include <cmath>

#include "src/core/NotInClient.h"
#include "src/core/TimeManager.h"
#include "src/net/api/WWWManager.h"

void TreasureIslandBehaviour::InitIslandDatas() {
    NotInClient::Reached("TreasureIslandBehaviour::InitIslandDatas");
}

bool TreasureIslandBehaviour::isTreasureInited() {
    NotInClient::Reached("TreasureIslandBehaviour::isTreasureInited");
    return true;
}

bool TreasureIslandBehaviour::IsIslandUnlocked(std::string_view /*islandId*/) {
    NotInClient::Reached("TreasureIslandBehaviour::IsIslandUnlocked");
    return false;
}

bool TreasureIslandBehaviour::IsIslandLocked(std::string_view /*islandId*/) {
    NotInClient::Reached("TreasureIslandBehaviour::IsIslandLocked");
    return false;
}

int TreasureIslandBehaviour::treasureSpeedupCost() {
    NotInClient::Reached("TreasureIslandBehaviour::treasureSpeedupCost");
    return 0;
}

void TreasureIslandBehaviour::ResetStaticParams() {
    NotInClient::Reached("TreasureIslandBehaviour::ResetStaticParams");
}

TreasureIslandBehaviour::Data* TreasureIslandBehaviour::GetDataByMapId(std::uint64_t /*map_id*/) {
    NotInClient::Reached("TreasureIslandBehaviour::GetDataByMapId");
    return nullptr;
}

const std::map<std::string, TreasureIslandBehaviour::Data, std::less<>>* TreasureIslandBehaviour::islandDict() {
    NotInClient::Reached("TreasureIslandBehaviour::islandDict");
    return nullptr;
}

const std::map<std::string, std::string, std::less<>>* TreasureIslandBehaviour::materialToIslandDict() {
    NotInClient::Reached("TreasureIslandBehaviour::materialToIslandDict");
    return nullptr;
}

void TreasureIslandBehaviour::Treasure::Speedup() {
    WWWManager::Singleton().Island_TreasureSpeedup(serverIslandSname, &WWWManager::CallbackBase);
    estTime = static_cast<int>(std::floor(TimeManager::time()));
}
