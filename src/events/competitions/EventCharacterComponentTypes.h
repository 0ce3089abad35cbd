#pragma once

// The event characters by the names their templates give them, and the
// block of their scene data. Registered once when the client starts
// (ClientComponentTypes); again is harmless.
class EventCharacterComponentTypes {
public:
    static void Register();
};
