#include "engine/sdk/SocialNetwork.h"

#include <mutex>
#include <utility>

namespace engine {

namespace {

std::mutex& NetworkMutex() {
    static std::mutex mutex;
    return mutex;
}

std::shared_ptr<SocialNetwork>& NetworkService() {
    static std::shared_ptr<SocialNetwork> service = std::make_shared<OfflineSocialNetwork>();
    return service;
}

}  // namespace

SocialNetwork& SocialNetwork::Current() { return *CurrentShared(); }

std::shared_ptr<SocialNetwork> SocialNetwork::CurrentShared() {
    const std::lock_guard lock(NetworkMutex());
    return NetworkService();
}

void SocialNetwork::Install(std::shared_ptr<SocialNetwork> service) {
    const std::lock_guard lock(NetworkMutex());
    NetworkService() = service ? std::move(service) : std::make_shared<OfflineSocialNetwork>();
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
