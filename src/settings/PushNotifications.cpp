/*
 * Reports itself as not initialized at all times, since Initialize keeps nothing that
 * m_IsInitialized could read.
 */
#include "src/settings/PushNotifications.h"

#include "src/core/NotInClient.h"

bool PushNotifications::m_IsInitialized() {
    NotInClient::Reached("PushNotifications::m_IsInitialized");
    return false;
}

void PushNotifications::Initialize() {
    NotInClient::Reached("PushNotifications::Initialize");
}

void PushNotifications::SendToken() {
    NotInClient::Reached("PushNotifications::SendToken");
}
