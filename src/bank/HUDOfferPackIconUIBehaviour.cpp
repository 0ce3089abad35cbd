#include "src/bank/HUDOfferPackIconUIBehaviour.h"

#include "src/core/NotInClient.h"

void HUDOfferPackIconUIBehaviour::Initialize() { NotInClient::Reached("HUDOfferPackIconUIBehaviour::Initialize"); }
