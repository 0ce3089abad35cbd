/*
 * Registers StorageBehaviour under its own name, the string that templates use.
 */
#include "src/farm/storage/StorageComponentTypes.h"

#include "engine/core/ComponentTypes.h"
#include "src/farm/storage/StorageBehaviour.h"

void StorageComponentTypes::Register() {
    engine::ComponentTypes::Register<StorageBehaviour>("StorageBehaviour");
}
