#include "src/adventure/competition/AdventureCollectionsUIBehaviour.h"

#include "src/core/NotInClient.h"

void AdventureCollectionsUIBehaviour::BindFlyingText() {
    NotInClient::Reached("AdventureCollectionsUIBehaviour::BindFlyingText");
}
