#pragma once

#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Event.h"
#include "engine/data/JSONNode.h"
#include "engine/sdk/Store.h"
#include "src/core/Item.h"

// Anything on screen that offers one product for real money: a bank tile, a
// timed pack's sub-pack, an offer pop-up.
class IBankElement {
public:
    IBankElement() = default;
    // A copy is another element: it does not share the original's liveness.
    IBankElement(const IBankElement&) {}
    IBankElement& operator=(const IBankElement&) { return *this; }
    virtual ~IBankElement() { *alive_ = false; }
    virtual std::string GetOfferId() = 0;
    // The element's product was bought: it shows its contents arriving.
    virtual void OnPurchaseSuccess() = 0;
    virtual bool IsVisible() = 0;

    // Reads false once the element is gone: a purchase confirmed after its
    // tile was destroyed still delivers, but shows nothing on the tile.
    std::weak_ptr<bool> Liveness() const { return alive_; }

private:
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

// Everything the bank sells for real money: the ruby and coin packs, the
// target offers and packs the server picked for the player, the timed bank
// offers, and the product table of what each product id delivers. Read from
// the player data's "Bank" at start-up; prices and titles come from the
// device's store once its catalogue is in. The lists are class-level and
// outlive a scene change; a cold start's ResetStaticParams clears them.
class BankManager {
public:
    enum class BankOfferType { No = 0, Ruby = 1, Coins = 2, PromoRuby = 3, PromoConsumables = 4, PackWithTimer = 5 };

    // One target offer or target pack.
    struct Target {
        bool isPack = false;
        bool limited = false;
        std::string storeId;
        std::string title;
        int left = 0;
        std::string discount;
        // Server time at which more packs come ("more_packs_in").
        double ts = 0.0;
        std::vector<MainManager::Item> items;

        // One target per object with an "id"; each also writes its product
        // table entry.
        static std::vector<Target> ParserArray(const engine::JSONNode& node, bool isPack);
    };

    // One timed bank offer.
    struct OfferData {
        std::string id;
        std::string storeId;
        std::string offerId;
        double ts = 0.0;
        std::vector<MainManager::Item> items;
        bool isPurchased = false;
        double lastStartTs = 0.0;

        // Offers whose running time is not above 1 s are dropped.
        static std::vector<OfferData> ParserArray(const engine::JSONNode& node, const engine::JSONNode& profile);
        static std::vector<std::string> JSONNodeArrayToList(const engine::JSONNode& node);
        // "PromoTimer"'s start of this offer's template, when it names it.
        void UpdateParams(const engine::JSONNode& profile);
        // The product id a template sells: its first two "_" parts.
        static std::string StoreIdOf(const std::string& offerId);
    };

    // What one product delivers: an entry of the product table.
    struct BaseOfferData {
        std::string offerId;
        BankOfferType offerType = BankOfferType::No;
        std::vector<MainManager::Item> items;
        std::string title;
        double price = 0.0;
        std::string priceString;

        void UpdatePriceFromProduct(const engine::StoreProduct& product);

        static void InitRuby(const engine::JSONNode& entry);
        static void InitCoins(const engine::JSONNode& entry);
        static void InitFromTarget(const Target& target);
        // A sub-pack of a timed offer pack: its product id and contents.
        static void InitFromOfferSubPack(const std::string& storeId, const std::vector<MainManager::Item>& items);
    };

    // One bought product on its way to the player (the delivery queue's record).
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
        // A second record delivered after this one (a completed pack's bonus).
        std::shared_ptr<SavedPaymentOrderData> mainPackData;

        // Copies the product table's entry of `offerId`, when there is one.
        void InitOfferData();
    };

    // --- start-up -----------------------------------------------------------
    // The player-data answer's root: the pack lists, then the targets; the
    // device store is asked for its catalogue.
    static void Initialize(const engine::JSONNode& root);
    static void UpdateTargets(const engine::JSONNode& bank);
    // Rebuilds from the section the last UpdateTargets kept.
    static void UpdateTargets();
    static void UpdateTimers(const engine::JSONNode& profile);
    static void UpdateBankOfferIcon();
    static void ResetStaticParams();

    // --- lists ----------------------------------------------------------------
    static const std::vector<std::optional<std::string>>& rubiesStoreIds() { return state.m_RubyStoreIds; }
    static const std::vector<std::optional<std::string>>& coinsStoreIds() { return state.m_CoinsStoreIds; }
    static const std::vector<int>& rubyCounts() { return state.m_RubyCounts; }
    static std::vector<Target> targetOffersVisible();
    static std::vector<Target> targetPacksVisible();
    static std::vector<OfferData> targetOffersWithTimerVisible();
    static int GetRubyCountClosestIndex(int count);
    // The product table entry of a product id; none for an empty or unknown id.
    static std::shared_ptr<const BaseOfferData> GetBaseOfferData(std::string_view offerId);
    // Enters or replaces a product of the table; entries are never removed.
    static void SetBaseOfferData(BaseOfferData entry);

    // --- the store's catalogue ------------------------------------------------
    // True once the device store's catalogue is in.
    static bool IsInitialized();
    static inline engine::Event<> OnPurchaseControllerInited;
    static std::string GetProductPriceString(const std::string& name_id);
    static void UpdateOffersData();
    static void CheckCurrency();
    // The catalogue came empty (the store did not answer): asked again,
    // at most kCatalogueAsks times a session, when the bank opens.
    static void AskCatalogueAgain();
    // No product is priced: the bank says so instead of showing no buttons.
    static bool PricesMissing() { return state.catalogue.empty(); }
    static constexpr int kCatalogueAsks = 3;

    // --- buying ---------------------------------------------------------------
    // A buy button hands its element over: its product is bought through the
    // device store. Once the store confirms it the element shows its
    // contents, the bank redraws and the delivery queue gets the product.
    // False when nothing was asked (no product, or a purchase of it runs).
    static bool Purchase(IBankElement& element);
    // The store's answer to a purchase the bank asked for; a purchase id is
    // credited once, however often the store reports it.
    static void OnPurchaseAnswer(const engine::StorePurchase& purchase);
    // Whether a purchase waits for the store's answer.
    static bool IsPurchasing() { return !state.pending.empty(); }
    static const std::set<std::string>& confirmedPurchaseIds() { return state.confirmed; }
    // Purchases the store never answered: the money may be gone. Each is
    // asked again under its own purchase id when the bank opens or its
    // product is tapped again; the store takes none twice.
    static void AskUnansweredAgain();
    static bool IsBeingChecked(const std::string& productId);
    static std::size_t uncheckedCount() { return state.unanswered.size(); }
    // Raised after a confirmed purchase was handed to the delivery queue, and
    // after a failed one (false) so a window can let the player try again.
    static inline engine::Event<const std::string&, bool> PurchaseFinished;

    static const engine::JSONNode& jsonNodeBank() { return state.m_JsonNodeBank; }

private:
    // The kept section's targets, the packs bought since it came applied.
    static void ReadTargets();
    static void OnCatalogue(const std::vector<engine::StoreProduct>& products);
    // A limited pack bought: one fewer left (the store's "left" and
    // "more_packs_in" when its answer has them), kept across rebuilds of
    // the section until the server sends a new one.
    static void OnPackBought(const std::string& productId, const engine::JSONNode& answer);
    // Items the server keeps (xp, tokens, energy, bombs...) of a bought
    // product take the amounts its store answer gives ("holdings").
    static void ApplyServerKeptAmounts(const std::vector<MainManager::Item>& items, const engine::JSONNode& holdings);
    static int ServerKeptAmount(const std::string& nameId);
    static std::string NewPurchaseId();
    static void AskStore(const std::string& purchaseId, const std::string& productId, IBankElement* element);
    static void AskCatalogue();

    struct Pending {
        std::string productId;
        IBankElement* element = nullptr;
        std::weak_ptr<bool> alive;
    };

    struct PackLeft {
        int left = 0;
        double ts = 0.0;
    };

    struct State {
        std::vector<int> m_RubyCounts;
        std::vector<std::optional<std::string>> m_RubyStoreIds;
        std::vector<std::optional<std::string>> m_CoinsStoreIds;
        std::optional<std::vector<Target>> m_TargetOffers;
        std::optional<std::vector<Target>> m_TargetPacks;
        std::vector<std::string> m_TargetOffersVisibleIds;
        std::vector<std::string> m_TargetPacksVisibleIds;
        std::vector<OfferData> m_TargetOffersWithTimer;
        std::vector<std::string> m_TargetOffersWithTimerVisibleIds;
        engine::JSONNode m_JsonNodeBank;
        bool catalogueReady = false;
        bool catalogueAsked = false;
        bool catalogueAsking = false;
        int catalogueAsks = 0;
        std::map<std::string, engine::StoreProduct, std::less<>> catalogue;
        // Purchases asked of the store, by purchase id; and those credited.
        std::map<std::string, Pending, std::less<>> pending;
        std::set<std::string> confirmed;
        // Unanswered purchases by purchase id: their product ids.
        std::map<std::string, std::string, std::less<>> unanswered;
        long long purchaseCounter = 0;
        std::map<std::string, PackLeft, std::less<>> packsBought;
        // A generation so answers of a store asked before a reset are ignored.
        int generation = 0;
    };
    static State state;
    // The product table outlives the cold-start reset.
    static inline std::map<std::string, std::shared_ptr<const BaseOfferData>, std::less<>> bankDataDict;
};
