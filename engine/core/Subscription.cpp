/*
 * Disconnects a handler by clearing a flag in a slot it only weakly refers to, so a token whose
 * slot is gone does nothing.
 */
#include "engine/core/Subscription.h"

namespace engine {

Subscription& Subscription::operator=(Subscription&& other) noexcept {
    if (this != &other) {
        Unsubscribe();
        slot_ = std::move(other.slot_);
    }
    return *this;
}

Subscription::~Subscription() {
    Unsubscribe();
}

void Subscription::Unsubscribe() {
    if (auto slot = slot_.lock()) {
        slot->connected = false;
    }
    slot_.reset();
}

bool Subscription::IsConnected() const {
    auto slot = slot_.lock();
    return slot && slot->connected;
}

}  // namespace engine
