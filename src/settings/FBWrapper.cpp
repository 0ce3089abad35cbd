/*
 * Forwards calls to the current engine::SocialNetwork and wraps their callbacks so that answers go
 * through engine::MainThread::Post. It keeps no state: whether the service is initialized or
 * logged in is asked of the service each time.
 */
#include "src/settings/FBWrapper.h"

#include <utility>

#include "engine/core/MainThread.h"
#include "engine/sdk/SocialNetwork.h"

namespace {

// Wraps a callback so that it runs from the main thread's queue: a
// service may answer on its own thread, and game state is main-thread only.
template <typename... Args>
std::function<void(Args...)> OnMainThread(std::function<void(Args...)> callback) {
    // An empty callback stays empty, so the receiver can still see that none was given; wrapped,
    // it would look callable and fail once the posted task ran.
    if (!callback) {
        return {};
    }
    return [callback = std::move(callback)](Args... args) {
        // The arguments are captured by value: a string passed by reference may be gone before the
        // queue runs.
        engine::MainThread::Post([callback, args...] { callback(args...); });
    };
}

}  // namespace

void FBWrapper::TryInitialize() {
    if (!isInitialized()) {
        Initialize({});
    }
}

bool FBWrapper::isInitialized() { return engine::SocialNetwork::Current().IsInitialized(); }

void FBWrapper::Initialize(Callback callback) {
    engine::SocialNetwork::CurrentShared()->Initialize(OnMainThread<>(std::move(callback)));
}

void FBWrapper::ActivateApp() { engine::SocialNetwork::Current().ActivateApp(); }

bool FBWrapper::isLoggedIn() { return engine::SocialNetwork::Current().IsLoggedIn(); }

void FBWrapper::LoginWithReadPermissions(TextCallback callback) {
    engine::SocialNetwork::CurrentShared()->LogInWithReadPermissions(
        OnMainThread<const std::string&>(std::move(callback)));
}

void FBWrapper::API(const std::string& edge, const std::map<std::string, std::string>& parameters,
                    TextCallback callback) {
    engine::SocialNetwork::CurrentShared()->API(edge, parameters,
                                                OnMainThread<const std::string&>(std::move(callback)));
}

void FBWrapper::ShareLink(const std::string& url, const std::string& title, const std::string& description,
                          std::function<void(bool shared)> callback) {
    engine::SocialNetwork::CurrentShared()->ShareLink(url, title, description,
                                                      OnMainThread<bool>(std::move(callback)));
}
