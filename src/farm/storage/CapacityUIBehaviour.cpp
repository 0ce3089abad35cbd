#include "src/farm/storage/CapacityUIBehaviour.h"

#include "src/core/NotInClient.h"

void CapacityUIBehaviour::ResetUI() { NotInClient::Reached("CapacityUIBehaviour::ResetUI"); }
