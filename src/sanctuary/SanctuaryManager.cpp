#include "src/sanctuary/SanctuaryManager.h"

#include "src/core/NotInClient.h"

void SanctuaryManager::UpdateDataFromProfile(const engine::JSONNode& /*answer*/) {
    NotInClient::Reached("SanctuaryManager::UpdateDataFromProfile");
}

void SanctuaryManager::GetSanctuaryData() { NotInClient::Reached("SanctuaryManager::GetSanctuaryData"); }

void SanctuaryManager::GetOrderForAnimal(const std::string& /*animal*/) {
    NotInClient::Reached("SanctuaryManager::GetOrderForAnimal");
}
