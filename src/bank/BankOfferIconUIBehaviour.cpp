#include "src/bank/BankOfferIconUIBehaviour.h"

#include "src/core/NotInClient.h"

void BankOfferIconUIBehaviour::Initialize() {
    ++initializeCount;
    NotInClient::Reached("BankOfferIconUIBehaviour::Initialize");
}
