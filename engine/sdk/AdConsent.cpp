/*
 * Gives callers the consent service held in one shared slot, and supplies the answers for a device
 * that has none. There an info update succeeds while loading or showing a form fails, and each
 * callback runs before the call returns.
 */
#include "engine/sdk/AdConsent.h"

#include <utility>

#include "engine/sdk/ServiceSlot.h"

namespace engine {

namespace {

using ConsentSlot = ServiceSlot<AdConsent, OfflineAdConsent>;

}  // namespace

std::shared_ptr<AdConsent> AdConsent::Current() { return ConsentSlot::Instance().Get(); }

void AdConsent::Install(std::shared_ptr<AdConsent> service) {
    ConsentSlot::Instance().Install(std::move(service));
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
