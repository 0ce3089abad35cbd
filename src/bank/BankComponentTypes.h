#pragma once

// The bank window and its tiles, the HUD's offer icons, the pack's flying
// stacks and the ruby confirmation by the names their templates give them. Registered once when the client
// starts (ClientComponentTypes); again is harmless.
class BankComponentTypes {
public:
    static void Register();
};
