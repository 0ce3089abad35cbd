#pragma once

// The event windows' bodies by the names their templates give them.
// Registered once when the client starts (ClientComponentTypes); again is
// harmless.
class EventWindowComponentTypes {
public:
    static void Register();
};
