#include "engine/sdk/Store.h"

#include <mutex>
#include <utility>

namespace engine {

namespace {

std::mutex& StoreMutex() {
    static std::mutex mutex;
    return mutex;
}

std::shared_ptr<Store>& StoreService() {
    static std::shared_ptr<Store> service = std::make_shared<OfflineStore>();
    return service;
}

}  // namespace

Store& Store::Current() { return *CurrentShared(); }

std::shared_ptr<Store> Store::CurrentShared() {
    const std::lock_guard lock(StoreMutex());
    return StoreService();
}

void Store::Install(std::shared_ptr<Store> store) {
    const std::lock_guard lock(StoreMutex());
    StoreService() = store ? std::move(store) : std::make_shared<OfflineStore>();
}

void Store::ResetStaticParams() { Install(nullptr); }

void OfflineStore::Initialize(CatalogueReady ready) {
    if (ready) {
        ready({});
    }
}

void OfflineStore::Purchase(const PurchaseRequest& request, PurchaseDone done) {
    if (done) {
        done(StorePurchase{request.productId, request.purchaseId, StorePurchase::Result::Failed,
                           "no store on this device", false, {}, false});
    }
}

}  // namespace engine
