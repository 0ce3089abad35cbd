#include "src/features/trade/IslandKeyListUIBehaviour.h"

#include "src/core/NotInClient.h"

void IslandKeyListUIBehaviour::Show(int /*tab*/) {
    NotInClient::Reached("IslandKeyListUIBehaviour::Show");
}
