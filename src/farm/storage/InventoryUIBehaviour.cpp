#include "src/farm/storage/InventoryUIBehaviour.h"

#include "src/core/NotInClient.h"

void InventoryUIBehaviour::StartWaitRequest() { NotInClient::Reached("InventoryUIBehaviour::StartWaitRequest"); }
