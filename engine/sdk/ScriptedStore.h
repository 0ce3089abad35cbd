#pragma once

#include <cstddef>
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/sdk/Store.h"
#include "engine/sdk/WorkerThreads.h"

namespace engine {

// A store that does what a test tells it: its catalogue, whether it answers
// the catalogue at once or when the test lets it go, and how each purchase
// ends. Answers are posted to the main thread, as a real store's callbacks
// arrive there.
class ScriptedStore : public Store {
public:
    std::vector<StoreProduct> products;
    // Hold the catalogue back until ReleaseCatalogue.
    bool holdCatalogue = false;
    // Outcomes of the next purchases, in order; with none left a purchase of
    // a listed product is confirmed and one of an unlisted product fails.
    std::deque<StorePurchase::Result> outcomes;
    // The store's own answer texts of the next purchases, in order.
    std::deque<std::string> answers;
    // Hold every purchase's answer until ReleasePurchases.
    bool holdPurchases = false;

    void Initialize(CatalogueReady ready) override;
    void Purchase(const PurchaseRequest& request, PurchaseDone done) override;

    void ReleaseCatalogue();
    // Lets the held purchases answer; `times` answers one of them twice
    // (a store that reports a purchase again).
    void ReleasePurchases(int times = 1);

    std::size_t catalogueRequests = 0;
    std::vector<PurchaseRequest> purchases;

private:
    std::vector<CatalogueReady> waitingCatalogue_;
    std::vector<std::function<void()>> waitingPurchases_;
};

// The stand-in store of a test or a run: the game server's stand-in answers
// its catalogue ("Store/catalogue") and confirms its purchases
// ("Store/purchase") over HTTP on the loopback. A catalogue that does not
// arrive is asked again a few times, then given as empty. A purchase whose
// answer is lost is asked again under the same purchase id a few times (the
// stand-in confirms a repeated id without taking money twice), then failed.
class LoopbackStore : public Store, public std::enable_shared_from_this<LoopbackStore> {
public:
    // `baseUrl` ends in "/": the stand-in's own base URL.
    explicit LoopbackStore(std::string baseUrl);

    void Initialize(CatalogueReady ready) override;
    void Purchase(const PurchaseRequest& request, PurchaseDone done) override;

    static constexpr int kCatalogueTries = 3;
    static constexpr int kPurchaseTries = 3;
    static constexpr double kTimeoutSeconds = 10.0;

private:
    static void AskCatalogue(std::weak_ptr<LoopbackStore> self, std::string baseUrl, CatalogueReady ready,
                             int triesLeft);
    static void AskPurchase(std::weak_ptr<LoopbackStore> self, std::string baseUrl, PurchaseRequest request,
                            PurchaseDone done, int triesLeft);
    std::string baseUrl_;
    // The waits between two tries of the catalogue.
    WorkerThreads waits_;
};

}  // namespace engine
