#pragma once

// The HUD's co-op event task icon by the name its template gives it.
// Registered once when the client starts (ClientComponentTypes); again is
// harmless.
class CoopEventComponentTypes {
public:
    static void Register();
};
