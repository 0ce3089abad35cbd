#pragma once

#include <algorithm>
#include <cstddef>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "engine/core/Subscription.h"

namespace engine {

// A multicast event. Subscribe returns a token that disconnects on
// destruction. Emitting works on a copy of the handler list, so handlers may
// unsubscribe themselves or others, subscribe new handlers, or even destroy
// the event while it runs:
//   - a handler disconnected during an emit is not called afterwards in it;
//   - a handler subscribed during an emit is first called by the next emit.
// Handlers run in the order they subscribed. Main thread only.
template <typename... Args>
class Event {
public:
    using Handler = std::function<void(Args...)>;

    Event() = default;
    Event(Event&&) noexcept = default;
    Event& operator=(Event&&) noexcept = default;
    Event(const Event&) = delete;
    Event& operator=(const Event&) = delete;
    ~Event() { Clear(); }

    [[nodiscard]] Subscription Subscribe(Handler handler) {
        Prune();
        auto slot = std::make_shared<Slot>(std::move(handler));
        slots_.push_back(slot);
        return Subscription(slot);
    }

    template <typename... CallArgs>
    void Emit(CallArgs&&... args) {
        Prune();
        const std::vector<std::shared_ptr<Slot>> snapshot = slots_;
        for (const auto& slot : snapshot) {
            if (slot->connected && slot->handler) {
                slot->handler(args...);
            }
        }
    }

    // Disconnects every handler; their tokens read as disconnected.
    void Clear() {
        for (auto& slot : slots_) {
            slot->connected = false;
        }
        slots_.clear();
    }

    std::size_t HandlerCount() const {
        return static_cast<std::size_t>(
            std::count_if(slots_.begin(), slots_.end(), [](const auto& s) { return s->connected; }));
    }

private:
    struct Slot : detail::EventSlotBase {
        explicit Slot(Handler h) : handler(std::move(h)) {}
        Handler handler;
    };

    void Prune() {
        std::erase_if(slots_, [](const auto& s) { return !s->connected; });
    }

    std::vector<std::shared_ptr<Slot>> slots_;
};

}  // namespace engine
