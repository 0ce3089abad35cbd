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

// --- the product table -----------------------------------------------------

std::shared_ptr<const BankManager::BaseOfferData> BankManager::GetBaseOfferData(std::string_view offerId) {
    if (offerId.empty()) {
        return nullptr;
    }
    const auto found = bankDataDict.find(offerId);
    return found != bankDataDict.end() ? found->second : nullptr;
}

void BankManager::SetBaseOfferData(BaseOfferData entry) {
    if (entry.offerId.empty()) {
        return;
    }
    std::string id = entry.offerId;
    bankDataDict[std::move(id)] = std::make_shared<const BaseOfferData>(std::move(entry));
}
