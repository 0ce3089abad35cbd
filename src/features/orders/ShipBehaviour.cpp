#include "src/features/orders/ShipBehaviour.h"

#include "src/core/NotInClient.h"

ShipBehaviour::ShipState ShipBehaviour::m_State() {
    NotInClient::Reached("ShipBehaviour::m_State");
    return ShipState::Transit;
}

bool ShipBehaviour::m_HasArrived() {
    NotInClient::Reached("ShipBehaviour::m_HasArrived");
    return false;
}

bool ShipBehaviour::isOnTransition() {
    NotInClient::Reached("ShipBehaviour::isOnTransition");
    return false;
}

void ShipBehaviour::InitializeContent() { NotInClient::Reached("ShipBehaviour::InitializeContent"); }

void ShipBehaviour::ResetMapObjectState() { NotInClient::Reached("ShipBehaviour::ResetMapObjectState"); }
