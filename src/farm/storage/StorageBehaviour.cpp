#include "src/farm/storage/StorageBehaviour.h"

#include "src/core/NotInClient.h"

void StorageBehaviour::SetFills() {
    NotInClient::Reached("StorageBehaviour::SetFills");
}

void StorageBehaviour::MakeUpgrade(bool /*bought*/) {
    NotInClient::Reached("StorageBehaviour::MakeUpgrade");
}

void StorageBehaviour::Upgrade() {
    ++upgrades;
    NotInClient::Reached("StorageBehaviour::Upgrade");
}
