#include "src/features/orders/ShipOrdersAwayUIBehaviour.h"

#include "src/core/NotInClient.h"

void ShipOrdersAwayUIBehaviour::FixTimers() {
    NotInClient::Reached("ShipOrdersAwayUIBehaviour::FixTimers");
}
