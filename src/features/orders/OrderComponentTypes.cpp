#include "src/features/orders/OrderComponentTypes.h"

#include "engine/core/ComponentTypes.h"
#include "src/features/orders/VisitorBehaviour.h"

void OrderComponentTypes::Register() {
    engine::ComponentTypes::Register<VisitorBehaviour>("VisitorBehaviour");
}
