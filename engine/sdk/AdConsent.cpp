#include "engine/sdk/AdConsent.h"

#include <mutex>
#include <utility>

namespace engine {

namespace {

std::mutex& ConsentMutex() {
    static std::mutex mutex;
    return mutex;
}

std::shared_ptr<AdConsent>& ConsentService() {
    static std::shared_ptr<AdConsent> service = std::make_shared<OfflineAdConsent>();
    return service;
}

}  // namespace

std::shared_ptr<AdConsent> AdConsent::Current() {
    const std::lock_guard lock(ConsentMutex());
    return ConsentService();
}

void AdConsent::Install(std::shared_ptr<AdConsent> service) {
    const std::lock_guard lock(ConsentMutex());
    ConsentService() = service ? std::move(service) : std::make_shared<OfflineAdConsent>();
}

void AdConsent::ResetStaticParams() { Install(nullptr); }

void OfflineAdConsent::RequestInfoUpdate(bool /*underAgeOfConsent*/, Done done) {
    if (done) {
        done("");
    }
}

void OfflineAdConsent::LoadForm(Done loaded) {
    if (loaded) {
        loaded("no consent service on this device");
    }
}

void OfflineAdConsent::ShowForm(Done dismissed) {
    if (dismissed) {
        dismissed("no consent service on this device");
    }
}

}  // namespace engine
