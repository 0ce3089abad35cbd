#pragma once

#include <concepts>
#include <memory>

#include "engine/core/Object.h"

namespace engine {

// A reference to a scene object (GameObject or Component) that reads as null
// once its target is destroyed, whether or not the end-of-frame flush has
// freed it yet. Main thread only, like the objects themselves.
template <typename T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* target) : ptr_(target) {
        if (target != nullptr) {
            life_ = static_cast<const Object*>(target)->Life();
            lifeSeen_ = life_.lock().get();
        }
    }
    template <typename U>
    requires std::convertible_to<U*, T*> Ref(const Ref<U>& other) : Ref(static_cast<T*>(other.Get())) {}

    // Read without taking the life: a lock would count up and down atomically
    // on every read, and reads come by the thousand a frame. On the main
    // thread a life that has not expired is held by its living object.
    T* Get() const { return (lifeSeen_ != nullptr && !life_.expired() && !lifeSeen_->destroyed) ? ptr_ : nullptr; }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }
    explicit operator bool() const { return Get() != nullptr; }
    void Reset() { *this = Ref(); }

    friend bool operator==(const Ref& a, const Ref& b) { return a.Get() == b.Get(); }
    friend bool operator==(const Ref& a, std::nullptr_t) { return a.Get() == nullptr; }

private:
    std::weak_ptr<const ObjectLife> life_;
    const ObjectLife* lifeSeen_ = nullptr;
    T* ptr_ = nullptr;
};

template <typename T>
Ref<T> MakeRef(T* target) {
    return Ref<T>(target);
}

}  // namespace engine
