/*
 * Gives each object an id and a shared life record, and destroys objects at once or after a delay.
 * A delayed request waits in a list until RunTimedDestroys finds it due, so that function has to
 * be called regularly.
 */
#include "engine/core/Object.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/core/Time.h"

namespace engine {
namespace {
std::uint64_t nextInstanceId = 1;

struct TimedDestroy {
    // Weak, so a waiting entry does not keep the life record of a freed object.
    std::weak_ptr<const ObjectLife> life;
    Object* object;
    double due;
};

std::vector<TimedDestroy>& TimedDestroys() {
    // Never destroyed: objects freed during static destruction may still ask.
    static auto* list = new std::vector<TimedDestroy>;
    return *list;
}

bool Alive(const TimedDestroy& entry) {
    const auto life = entry.life.lock();
    return life != nullptr && !life->destroyed;
}

}  // namespace

Object::Object() : life_(std::make_shared<ObjectLife>()), id_(nextInstanceId++) {}

Object::~Object() = default;

void Object::Destroy(Object* object) {
    if (object != nullptr && !object->IsDestroyed()) {
        object->RequestDestroy();
    }
}

void Object::Destroy(Object* object, float seconds) {
    if (object == nullptr || object->IsDestroyed()) {
        return;
    }
    if (!(seconds > 0.0f) || !std::isfinite(seconds)) {
        // An infinite wait never comes; not a number is no wait at all.
        if (std::isinf(seconds) && seconds > 0.0f) {
            return;
        }
        Destroy(object);
        return;
    }
    std::vector<TimedDestroy>& list = TimedDestroys();
    const bool waiting = std::any_of(list.begin(), list.end(), [object](const TimedDestroy& entry) {
        // The address alone is not enough: a new object may reuse the memory of a freed one whose
        // entry is still listed.
        return entry.object == object && Alive(entry);
    });
    // The first request stands: asking for 1 second while a 5 second wait is running changes
    // nothing.
    if (!waiting) {
        list.push_back({object->Life(), object, Time::time() + static_cast<double>(seconds)});
    }
}

void Object::RunTimedDestroys() {
    std::vector<TimedDestroy>& list = TimedDestroys();
    if (list.empty()) {
        return;
    }
    const double now = Time::time();
    // Taken out first: a destroy may run code that asks for another.
    std::vector<Object*> due;
    std::erase_if(list, [&](const TimedDestroy& entry) {
        // Entries whose object is already gone are dropped here without touching the object
        // pointer.
        if (!Alive(entry)) {
            return true;
        }
        if (entry.due <= now) {
            due.push_back(entry.object);
            return true;
        }
        return false;
    });
    for (Object* object : due) {
        Destroy(object);
    }
}

// Waiting requests are forgotten, and their objects are not destroyed by this.
void Object::ResetStaticParams() { TimedDestroys().clear(); }

}  // namespace engine
