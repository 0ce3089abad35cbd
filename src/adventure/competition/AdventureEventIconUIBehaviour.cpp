#include "src/adventure/competition/AdventureEventIconUIBehaviour.h"

#include "src/adventure/travel/AdventureMainManager.h"
#include "src/core/NotInClient.h"

void AdventureEventIconUIBehaviour::Set(std::shared_ptr<Adventures::AdventureInfo> info) {
    NotInClient::Reached("AdventureEventIconUIBehaviour::Set");
    adventureInfo = std::move(info);
}
