#pragma once

#include <memory>

namespace engine {

namespace detail {
// What an Event keeps per handler; a Subscription only ever flips `connected`.
struct EventSlotBase {
    bool connected = true;
    virtual ~EventSlotBase() = default;
};
}  // namespace detail

// The token an Event hands out per handler. Destroying it (or calling
// Unsubscribe) disconnects the handler; the token may outlive the event.
class Subscription {
public:
    Subscription() = default;
    explicit Subscription(std::weak_ptr<detail::EventSlotBase> slot) : slot_(std::move(slot)) {}
    Subscription(Subscription&&) noexcept = default;
    Subscription& operator=(Subscription&& other) noexcept;
    Subscription(const Subscription&) = delete;
    Subscription& operator=(const Subscription&) = delete;
    ~Subscription();

    void Unsubscribe();
    bool IsConnected() const;

private:
    std::weak_ptr<detail::EventSlotBase> slot_;
};

}  // namespace engine
