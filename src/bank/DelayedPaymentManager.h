#pragma once

#include <map>
#include <string>

// Payments confirmed later by the store (bank); answers neutrally until built.
class DelayedPaymentManager {
public:
    // Drops the payments waiting for confirmation.
    static void ClearDataList();

private:
    struct State {
        std::map<std::string, int> blockedItems;
    };
    static State state;

public:
    // Amounts of paid purchases not yet shown to the player, by name id.
    static inline std::map<std::string, int>& blockedItems = state.blockedItems;
    static void ResetStaticParams() { state = State{}; }
};
inline DelayedPaymentManager::State DelayedPaymentManager::state;
