#pragma once

// The HUD's offer icons and the ruby confirmation by the names its templates
// give them. Registered once when the client starts (ClientComponentTypes);
// again is harmless.
class BankComponentTypes {
public:
    static void Register();
};
