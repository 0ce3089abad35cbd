#include "src/features/orders/VisitorUIBehaviour.h"

#include "src/core/NotInClient.h"

void VisitorUIBehaviour::visitorBehaviour(VisitorBehaviour*) {
    NotInClient::Reached("VisitorUIBehaviour::visitorBehaviour");
}
