#include "src/sanctuary/SanctuaryManager.h"

#include "src/core/NotInClient.h"

void SanctuaryManager::UpdateDataFromProfile(const engine::JSONNode& /*answer*/) {
    NotInClient::Reached("SanctuaryManager::UpdateDataFromProfile");
}

void SanctuaryManager::GetSanctuaryData() { NotInClient::Reached("SanctuaryManager::GetSanctuaryData"); }

void SanctuaryManager::GetOrderForAnimal(const std::string& /*animal*/) {
    NotInClient::Reached("SanctuaryManager::GetOrderForAnimal");
}

void SanctuaryManager::Initialize(const engine::JSONNode& /*config*/, const engine::JSONNode& /*profile*/) {
    NotInClient::Reached("SanctuaryManager::Initialize");
}

void SanctuaryManager::InitByStaticParams() {
    NotInClient::Reached("SanctuaryManager::InitByStaticParams");
}

bool SanctuaryManager::HasCard(std::string_view /*cardId*/) {
    NotInClient::Reached("SanctuaryManager::HasCard");
    return false;
}

bool SanctuaryManager::IsCardCollected(std::string_view /*cardId*/) {
    NotInClient::Reached("SanctuaryManager::IsCardCollected");
    return false;
}

bool SanctuaryManager::CanCollectCard(std::string_view /*cardId*/) {
    NotInClient::Reached("SanctuaryManager::CanCollectCard");
    return false;
}

void SanctuaryManager::InitializeAfterUnlockLevel() { NotInClient::Reached("SanctuaryManager::InitializeAfterUnlockLevel"); }
