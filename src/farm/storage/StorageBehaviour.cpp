#include "src/farm/storage/StorageBehaviour.h"

#include "src/core/NotInClient.h"

void StorageBehaviour::SetFills() {
    NotInClient::Reached("StorageBehaviour::SetFills");
}
