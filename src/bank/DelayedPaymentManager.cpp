#include "src/bank/DelayedPaymentManager.h"

#include "src/core/NotInClient.h"

void DelayedPaymentManager::ClearDataList() { NotInClient::Reached("DelayedPaymentManager::ClearDataList"); }
