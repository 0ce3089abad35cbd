#include "src/bank/HUDOfferPackIconUIBehaviour.h"

#include "src/core/NotInClient.h"

void HUDOfferPackIconUIBehaviour::Initialize() {
    BaseEventIconUIBehaviour::Initialize();
    NotInClient::Reached("HUDOfferPackIconUIBehaviour::Initialize");
}
