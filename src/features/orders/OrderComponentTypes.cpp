/*
 * Ties component classes of the orders feature to the names under which the engine can look them
 * up.
 */
#include "src/features/orders/OrderComponentTypes.h"

#include "engine/core/ComponentTypes.h"
#include "src/features/orders/DirigibleBehaviour.h"
#include "src/features/orders/OrderBoardBehaviour.h"
#include "src/features/orders/ShipBehaviour.h"
#include "src/features/orders/ShipOrdersBehaviour.h"
#include "src/features/orders/TruckBehaviour.h"
#include "src/features/orders/VisitorBehaviour.h"

void OrderComponentTypes::Register() {
    // Each string is a lookup key of its own: renaming a class must leave its string alone, or
    // templates that use the old name no longer find it.
    engine::ComponentTypes::Register<VisitorBehaviour>("VisitorBehaviour");
    engine::ComponentTypes::Register<OrderBoardBehaviour>("OrderBoardBehaviour");
    engine::ComponentTypes::Register<TruckBehaviour>("TruckBehaviour");
    engine::ComponentTypes::Register<DirigibleBehaviour>("DirigibleBehaviour");
    engine::ComponentTypes::Register<ShipOrdersBehaviour>("ShipOrdersBehaviour");
    engine::ComponentTypes::Register<ShipBehaviour>("ShipBehaviour");
}
