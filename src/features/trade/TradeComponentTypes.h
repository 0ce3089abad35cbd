#pragma once

// The component types of the trade islands that the templates name.
class TradeComponentTypes {
public:
    static void Register();
};
