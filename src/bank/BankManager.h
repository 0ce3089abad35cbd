#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/data/JSONNode.h"
#include "src/core/Item.h"

// The bank (bank, offers and ads); answers neutrally until that subsystem is built.
class BankManager {
public:
    static void Initialize(const engine::JSONNode& data);
    static void UpdateTargets();
    static void UpdateTimers(const engine::JSONNode& profile);
    static void UpdateBankOfferIcon();
    static void ResetStaticParams();
    // The index of the ruby pack whose ruby count is nearest to the amount
    // (the first on ties); 0 until the bank's packs are built.
    static int GetRubyCountClosestIndex(int amount);
    // The bank is ready for the start-up pop-ups that wait on it: once it
    // has read the player's data of this start.
    static bool IsInitialized();

    // --- what a bought product carries to the delivery queue -----------------
    // Kind of a product in the product table.
    enum class BankOfferType { No = 0, Ruby = 1, Coins = 2, PromoRuby = 3, PromoConsumables = 4, PackWithTimer = 5 };
    // What one product delivers: one entry of the product table.
    struct BaseOfferData {
        std::string offerId;
        BankOfferType offerType = BankOfferType::No;
        std::vector<MainManager::Item> items;
        std::string title;
        double price = 0.0;
        std::string priceString;
    };
    // The product table entry of a product id; none for an empty or unknown id.
    static std::shared_ptr<const BaseOfferData> GetBaseOfferData(std::string_view offerId);
    // Enters or replaces a product of the table; entries are never removed.
    static void SetBaseOfferData(BaseOfferData entry);
    // One bought product on its way to the player.
    struct SavedPaymentOrderData {
        std::string offerId;
        std::vector<MainManager::Item> items;
        std::string title;
        double price = 0.0;
        std::string priceString;
        // The store's id of this one purchase: the queue takes each id once.
        std::string purchaseId;
        bool isShown = false;
        bool isItemsAdded = false;
        bool isItemsBlocked = false;
        bool isItemsAnimated = false;
        // The items this record holds back from the counters: those it (or
        // its caller) added to the holdings. Amounts the server keeps are
        // shown by its answer and never held.
        std::vector<MainManager::Item> blockedItemsList;
        // The bonus of a timed offer pack this product completed, delivered next.
        std::shared_ptr<SavedPaymentOrderData> mainPackData;
    };

private:
    // Until the bank is built its readiness is all it keeps.
    struct State {
        bool isInitialized = false;
    };
    static State state;
    // The product table: kept across the cold-start reset.
    static inline std::map<std::string, std::shared_ptr<const BaseOfferData>, std::less<>> bankDataDict;
};
