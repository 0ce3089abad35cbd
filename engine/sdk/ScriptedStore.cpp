/*
 * Plays a store whose answers travel as closures posted to the main thread, or wait in a list
 * until released. Each closure owns its callback and data and does not touch the store when it
 * runs. The store's own fields have no lock, so calls and changes to them must not overlap between
 * threads.
 */
#include "engine/sdk/ScriptedStore.h"

#include <algorithm>
#include <utility>

#include "engine/core/MainThread.h"

namespace engine {

void ScriptedStore::Initialize(CatalogueReady ready) {
    ++catalogueRequests;
    if (holdCatalogue) {
        waitingCatalogue_.push_back(std::move(ready));
        return;
    }
    // Copied now, so changes to products before the posted task runs do not show in this answer.
    std::vector<StoreProduct> listed = products;
    MainThread::Post([ready = std::move(ready), listed = std::move(listed)] {
        if (ready) {
            ready(listed);
        }
    });
}

void ScriptedStore::ReleaseCatalogue() {
    holdCatalogue = false;
    std::vector<CatalogueReady> waiting = std::move(waitingCatalogue_);
    waitingCatalogue_.clear();
    for (CatalogueReady& ready : waiting) {
        // Held requests get the products as they are at release, not as they were when asked.
        std::vector<StoreProduct> listed = products;
        MainThread::Post([ready = std::move(ready), listed = std::move(listed)] {
            if (ready) {
                ready(listed);
            }
        });
    }
}

void ScriptedStore::Purchase(const PurchaseRequest& request, PurchaseDone done) {
    purchases.push_back(request);
    const bool listed = std::any_of(products.begin(), products.end(),
                                    [&request](const StoreProduct& product) { return product.id == request.productId; });
    StorePurchase::Result result = listed ? StorePurchase::Result::Confirmed : StorePurchase::Result::Failed;
    // A queued outcome overrides the catalogue check: a listed product can fail and an unlisted
    // one be confirmed. Outcomes and texts are taken here, in order of purchase, even when the
    // answer is held.
    if (!outcomes.empty()) {
        result = outcomes.front();
        outcomes.pop_front();
    }
    std::string text;
    if (!answers.empty()) {
        text = std::move(answers.front());
        answers.pop_front();
    }
    StorePurchase answer{request.productId, request.purchaseId, result,
                         result == StorePurchase::Result::Failed ? "refused" : "", false, std::move(text), false};
    auto send = [done = std::move(done), answer = std::move(answer)] {
        if (done) {
            done(answer);
        }
    };
    if (holdPurchases) {
        waitingPurchases_.push_back(std::move(send));
        return;
    }
    MainThread::Post(std::move(send));
}

void ScriptedStore::ReleasePurchases(int times) {
    holdPurchases = false;
    std::vector<std::function<void()>> waiting = std::move(waitingPurchases_);
    waitingPurchases_.clear();
    for (const std::function<void()>& send : waiting) {
        // Each held answer is posted this many times in a row: with 2, purchases A and B give A,
        // A, B, B. Zero or less still posts once.
        for (int i = 0; i < std::max(times, 1); ++i) {
            MainThread::Post(send);
        }
    }
}

}  // namespace engine
