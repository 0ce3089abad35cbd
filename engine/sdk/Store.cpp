/*
 * Puts one process-wide slot behind the static calls and gives the offline store's answers, which
 * reach the callback before the call returns.
 */
#include "engine/sdk/Store.h"

#include <utility>

#include "engine/sdk/ServiceSlot.h"

namespace engine {

namespace {

using StoreSlot = ServiceSlot<Store, OfflineStore>;

}  // namespace

Store& Store::Current() { return *CurrentShared(); }

std::shared_ptr<Store> Store::CurrentShared() { return StoreSlot::Instance().Get(); }

void Store::Install(std::shared_ptr<Store> store) { StoreSlot::Instance().Install(std::move(store)); }

void Store::ResetStaticParams() { Install(nullptr); }

void OfflineStore::Initialize(CatalogueReady ready) {
    if (ready) {
        ready({});
    }
}

// The request's ids are echoed so the caller can match the answer; unanswered stays false, which
// makes this failure final.
void OfflineStore::Purchase(const PurchaseRequest& request, PurchaseDone done) {
    if (done) {
        done(StorePurchase{request.productId, request.purchaseId, StorePurchase::Result::Failed,
                           "no store on this device", false, {}, false});
    }
}

}  // namespace engine
