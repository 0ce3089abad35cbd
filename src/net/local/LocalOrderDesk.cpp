#include "src/net/local/LocalOrderDesk.h"

#include "src/core/NotInClient.h"

void LocalOrderDesk::orderDeskDataUpdate(const engine::JSONNode& /*orderDesk*/) {
    NotInClient::Reached("LocalOrderDesk::orderDeskDataUpdate");
}
