#include "src/features/orders/OrderBoardUIBehaviour.h"

#include "src/core/NotInClient.h"

void OrderBoardUIBehaviour::Show() {
    NotInClient::Reached("OrderBoardUIBehaviour::Show");
}
