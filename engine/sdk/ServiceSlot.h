#pragma once

#include <memory>
#include <mutex>
#include <utility>

namespace engine {

// The one service of a kind installed for the process (an ad service, a
// store, a browser): the offline one, which behaves as a device without
// that SDK, until a front end or a test installs its own. An SDK may call
// back on its own thread and ask for the service there, so reading and
// replacing it is locked; a caller that keeps the shared pointer keeps the
// service alive across a replacement.
template <typename T, typename Offline>
class ServiceSlot {
public:
    // The slot of this kind, made on first use.
    static ServiceSlot& Instance() {
        static ServiceSlot slot;
        return slot;
    }

    std::shared_ptr<T> Get() {
        const std::lock_guard lock(mutex_);
        return service_;
    }

    // None puts the offline one back. The replaced service is let go after
    // the lock, so its destructor may ask for the slot again.
    void Install(std::shared_ptr<T> service) {
        std::shared_ptr<T> next = service ? std::move(service) : std::make_shared<Offline>();
        std::shared_ptr<T> replaced;
        {
            const std::lock_guard lock(mutex_);
            replaced = std::exchange(service_, std::move(next));
        }
    }

private:
    ServiceSlot() = default;

    std::mutex mutex_;
    std::shared_ptr<T> service_ = std::make_shared<Offline>();
};

}  // namespace engine
