#include "src/features/orders/DirigibleOrdersUIBehaviour.h"

#include "src/core/NotInClient.h"

void DirigibleOrdersUIBehaviour::Show() {
    NotInClient::Reached("DirigibleOrdersUIBehaviour::Show");
}
