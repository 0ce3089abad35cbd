#pragma once

// The component types of the trade islands and the market stand, by the names
// their templates give them. Registered once when the client starts
// (ClientComponentTypes); again is harmless.
class TradeComponentTypes {
public:
    static void Register();
};
