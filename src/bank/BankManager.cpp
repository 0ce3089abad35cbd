#include "src/bank/BankManager.h"

#include "src/core/NotInClient.h"

void BankManager::Initialize(const engine::JSONNode& /*data*/) {
    NotInClient::Reached("BankManager::Initialize");
}

void BankManager::UpdateTargets() {
    NotInClient::Reached("BankManager::UpdateTargets");
}

void BankManager::UpdateTimers(const engine::JSONNode& /*profile*/) {
    NotInClient::Reached("BankManager::UpdateTimers");
}

void BankManager::UpdateBankOfferIcon() {
    NotInClient::Reached("BankManager::UpdateBankOfferIcon");
}

void BankManager::ResetStaticParams() {
    NotInClient::Reached("BankManager::ResetStaticParams");
}

int BankManager::GetRubyCountClosestIndex(int /*amount*/) {
    NotInClient::Reached("BankManager::GetRubyCountClosestIndex");
    return 0;
}

bool BankManager::IsInitialized() {
    NotInClient::Reached("BankManager::IsInitialized");
    return true;
}
