#include "src/bank/BuyTokensUIBehaviour.h"

#include "src/core/NotInClient.h"

void BuyTokensUIBehaviour::Set(const MainManager::Item& /*shortfall*/) { NotInClient::Reached("BuyTokensUIBehaviour::Set"); }
