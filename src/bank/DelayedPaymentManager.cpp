#include "src/bank/DelayedPaymentManager.h"

#include "src/core/NotInClient.h"

void DelayedPaymentManager::ClearDataList() { NotInClient::Reached("DelayedPaymentManager::ClearDataList"); }

void DelayedPaymentManager::AddData(Record /*record*/) { NotInClient::Reached("DelayedPaymentManager::AddData"); }

DelayedPaymentManager::Record DelayedPaymentManager::CheckCompleteOfferPack(
    const BankManager::BaseOfferData& /*offerData*/) {
    NotInClient::Reached("DelayedPaymentManager::CheckCompleteOfferPack");
    return nullptr;
}
