/*
 * Both entry points only pass their qualified names to NotInClient::Reached; neither keeps any
 * state between calls.
 */
#include "src/settings/MigrateToNewAppWindowUIBehaviour.h"

#include "src/core/NotInClient.h"

void MigrateToNewAppWindowUIBehaviour::Initialize() {
    NotInClient::Reached("MigrateToNewAppWindowUIBehaviour::Initialize");
}

void MigrateToNewAppWindowUIBehaviour::OnApplicationPaused() {
    NotInClient::Reached("MigrateToNewAppWindowUIBehaviour::OnApplicationPaused");
}
