#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>

#include "src/bank/BankManager.h"

// Payments confirmed later by the store (bank); answers neutrally until built.

class DelayedPaymentManager {
private:
    struct State {
        std::optional<std::map<std::string, int, std::less<>>> blockedItems;
    };
    static State state;

public:
    using Record = std::shared_ptr<BankManager::SavedPaymentOrderData>;
    // Entry point of every confirmed purchase.
    static void AddData(Record record);
    // For a sub-pack whose purchase completes its timed offer pack: the
    // pack's bonus as a record of its own; none otherwise.
    static Record CheckCompleteOfferPack(const BankManager::BaseOfferData& offerData);

    // Amounts a paid purchase already credited whose completion window is
    // still queued, by name id; none while there is none. The counters hold
    // them back until the window shows.
    static inline std::optional<std::map<std::string, int, std::less<>>>& blockedItems = state.blockedItems;
    static void ResetStaticParams() { state = State{}; }

    // Drops the payments waiting for confirmation.
    static void ClearDataList();

};
inline DelayedPaymentManager::State DelayedPaymentManager::state;
