/*
 * Keeps the process's current social network in a shared slot, and gives the offline service its
 * fixed answers. Those run on the calling thread, before the request returns.
 */
#include "engine/sdk/SocialNetwork.h"

#include <utility>

#include "engine/sdk/ServiceSlot.h"

namespace engine {

namespace {

using NetworkSlot = ServiceSlot<SocialNetwork, OfflineSocialNetwork>;

}  // namespace

// The reference does not keep the service alive: it holds only while the slot or someone else owns
// the service. Code that may run across an Install should hold the pointer from CurrentShared.
SocialNetwork& SocialNetwork::Current() { return *CurrentShared(); }

std::shared_ptr<SocialNetwork> SocialNetwork::CurrentShared() { return NetworkSlot::Instance().Get(); }

void SocialNetwork::Install(std::shared_ptr<SocialNetwork> service) {
    NetworkSlot::Instance().Install(std::move(service));
}

void SocialNetwork::ResetStaticParams() { Install(nullptr); }

void OfflineSocialNetwork::Initialize(Done done) {
    if (done) {
        done();
    }
}

void OfflineSocialNetwork::LogInWithReadPermissions(TextDone done) {
    if (done) {
        done(kLoginFailed);
    }
}

void OfflineSocialNetwork::API(const std::string& /*edge*/, const std::map<std::string, std::string>& /*parameters*/,
                               TextDone done) {
    if (done) {
        done(std::string());
    }
}

void OfflineSocialNetwork::ShareLink(const std::string& /*url*/, const std::string& /*title*/,
                                     const std::string& /*description*/, ShareDone done) {
    if (done) {
        done(false);
    }
}

}  // namespace engine
