#pragma once

// The HUD's parts by the names the farm interface and the HUD's templates give
// them. Registered once when the client starts (ClientComponentTypes); again
// is harmless.
class HudComponentTypes {
public:
    static void Register();
};
