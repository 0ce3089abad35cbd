#include "src/features/orders/ShipOrdersBehaviour.h"

#include "src/core/NotInClient.h"

bool ShipOrdersBehaviour::m_IsUnlocked() {
    NotInClient::Reached("ShipOrdersBehaviour::m_IsUnlocked");
    return false;
}

bool ShipOrdersBehaviour::isDataInited() {
    NotInClient::Reached("ShipOrdersBehaviour::isDataInited");
    return true;
}

std::optional<UnlockUIBehaviour::Info> ShipOrdersBehaviour::UnlockRequirement() {
    NotInClient::Reached("ShipOrdersBehaviour::UnlockRequirement");
    return std::nullopt;
}

bool ShipOrdersBehaviour::isHelpRequested() {
    NotInClient::Reached("ShipOrdersBehaviour::isHelpRequested");
    return false;
}

void ShipOrdersBehaviour::isUnlocked(bool /*value*/) { NotInClient::Reached("ShipOrdersBehaviour::isUnlocked"); }

void ShipOrdersBehaviour::isFromUnlocked(bool /*value*/) { NotInClient::Reached("ShipOrdersBehaviour::isFromUnlocked"); }

bool ShipOrdersBehaviour::IsMidUpdate() {
    NotInClient::Reached("ShipOrdersBehaviour::IsMidUpdate");
    return false;
}
