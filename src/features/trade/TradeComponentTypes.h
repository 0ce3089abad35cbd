#pragma once

// The market stand's components by the names its template gives them.
// Registered once when the client starts (ClientComponentTypes); again is harmless.
class TradeComponentTypes {
public:
    static void Register();
};
