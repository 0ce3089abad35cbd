#pragma once

// The push notifications (platform services); answers neutrally until that subsystem is built.
class PushNotifications {
public:
    static bool m_IsInitialized();
    static void Initialize();
    static void SendToken();
};
