#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace engine {

// One product of the platform's catalogue as the player's store lists it.
struct StoreProduct {
    std::string id;
    // Localised title, price and the price as the store prints it ("$0.99").
    std::string title;
    double price = 0.0;
    std::string priceText;
    std::string currencyCode;
};

// How one purchase ended: the store took the money (confirmed) or it did not.
struct StorePurchase {
    enum class Result { Confirmed, Failed };
    std::string productId;
    // The id the buyer gave the purchase; a store confirms each id once.
    std::string purchaseId;
    Result result = Result::Failed;
    std::string error;
    // Confirmed again: the store had taken this purchase id before (an
    // answer that was lost and asked for again) and took no money now.
    bool repeated = false;
    // The store's own answer as JSON text, for what the game reads beyond
    // the outcome (what the purchase left the account with); empty when the
    // store gives none.
    std::string answer;
    // Failed without any answer: the store may have taken the money, and
    // asking again under the same purchase id tells (it takes none twice).
    bool unanswered = false;
};

// The device's in-app store: a catalogue that becomes available some time
// after start-up, and purchases of its products. Every answer reaches game
// code on the main thread (from the frame loop); one process-long store is
// installed, the offline one until something else is.
class Store {
public:
    using CatalogueReady = std::function<void(const std::vector<StoreProduct>& products)>;
    using PurchaseDone = std::function<void(const StorePurchase& purchase)>;

    struct PurchaseRequest {
        std::string productId;
        std::string purchaseId;
        // Who buys (the game's player id), so the store credits the right account.
        std::string account;
    };

    virtual ~Store() = default;

    // Asks for the catalogue; `ready` hears it once, possibly empty.
    virtual void Initialize(CatalogueReady ready) = 0;
    // Buys one product; `done` hears the outcome once.
    virtual void Purchase(const PurchaseRequest& request, PurchaseDone done) = 0;

    static Store& Current();
    static std::shared_ptr<Store> CurrentShared();
    static void Install(std::shared_ptr<Store> store);
    // Back to the offline store.
    static void ResetStaticParams();
};

// A device without a store: the catalogue is ready at once and lists
// nothing; every purchase fails. It answers inside the call: the start-up
// reads the bank's empty catalogue before the HUD and its pictures are up.
class OfflineStore : public Store {
public:
    void Initialize(CatalogueReady ready) override;
    void Purchase(const PurchaseRequest& request, PurchaseDone done) override;
};

}  // namespace engine
