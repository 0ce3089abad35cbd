#pragma once

// The farm map's components by the names the map object templates give them.
// Registered once when the client starts (ClientComponentTypes); again is
// harmless.
class FarmMapComponentTypes {
public:
    static void Register();
};
