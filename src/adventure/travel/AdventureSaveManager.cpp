#include "src/adventure/travel/AdventureSaveManager.h"

#include "src/core/NotInClient.h"

namespace Adventures {

void AdventureSaveManager::ReadObjectData(const engine::JSONNode& /*progress*/, bool /*fromStart*/) {
    NotInClient::Reached("Adventures::AdventureSaveManager::ReadObjectData");
}

engine::Task<> AdventureSaveManager::Initialize(engine::JSONNode /*progress*/) {
    NotInClient::Reached("Adventures::AdventureSaveManager::Initialize");
    co_return;
}

bool AdventureSaveManager::IsObjectRemoved(const std::string& /*id*/) const {
    NotInClient::Reached("Adventures::AdventureSaveManager::IsObjectRemoved");
    return false;
}

bool AdventureSaveManager::IsObjectActive(const std::string& /*id*/) const {
    NotInClient::Reached("Adventures::AdventureSaveManager::IsObjectActive");
    return false;
}

void AdventureSaveManager::SaveRandomActive(const std::string& /*id*/) {
    NotInClient::Reached("Adventures::AdventureSaveManager::SaveRandomActive");
}

void AdventureSaveManager::TrySave(bool /*force*/) {
    NotInClient::Reached("Adventures::AdventureSaveManager::TrySave");
}

}  // namespace Adventures
