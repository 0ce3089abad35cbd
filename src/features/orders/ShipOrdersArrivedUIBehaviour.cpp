#include "src/features/orders/ShipOrdersArrivedUIBehaviour.h"

#include "src/core/NotInClient.h"

void ShipOrdersArrivedUIBehaviour::UpdateOrders() { NotInClient::Reached("ShipOrdersArrivedUIBehaviour::UpdateOrders"); }
