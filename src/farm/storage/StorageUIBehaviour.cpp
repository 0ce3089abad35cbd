#include "src/farm/storage/StorageUIBehaviour.h"

#include "src/core/NotInClient.h"

void StorageUIBehaviour::Show(StorageBehaviour*) { NotInClient::Reached("StorageUIBehaviour::Show"); }
