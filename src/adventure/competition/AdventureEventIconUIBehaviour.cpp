#include "src/adventure/competition/AdventureEventIconUIBehaviour.h"

#include "src/core/NotInClient.h"

void AdventureEventIconUIBehaviour::Set(const Adventures::AdventureMainManager::AdventureInfo& info) {
    NotInClient::Reached("AdventureEventIconUIBehaviour::Set");
    adventureInfo = info;
}
