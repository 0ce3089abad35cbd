#include "src/bank/BankManager.h"

#include "src/core/NotInClient.h"

BankManager::State BankManager::state;

void BankManager::Initialize(const engine::JSONNode& /*data*/) {
    NotInClient::Reached("BankManager::Initialize");
    state.isInitialized = true;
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
    state = State{};
}

int BankManager::GetRubyCountClosestIndex(int /*amount*/) {
    NotInClient::Reached("BankManager::GetRubyCountClosestIndex");
    return 0;
}

bool BankManager::IsInitialized() {
    NotInClient::Reached("BankManager::IsInitialized");
    return state.isInitialized;
}
