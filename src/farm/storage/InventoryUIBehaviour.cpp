#include "src/farm/storage/InventoryUIBehaviour.h"

#include "src/core/NotInClient.h"

void InventoryUIBehaviour::StartWaitRequest() { NotInClient::Reached("InventoryUIBehaviour::StartWaitRequest"); }

void InventoryUIBehaviour::EndWaitRequest() { NotInClient::Reached("InventoryUIBehaviour::EndWaitRequest"); }
