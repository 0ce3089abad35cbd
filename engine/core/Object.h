#pragma once

#include <cstdint>
#include <memory>

namespace engine {

// Shared between an object and every Ref to it. The object owns the only
// strong reference; Refs hold weak ones, so a freed object can never be
// reached through a stale pointer.
struct ObjectLife {
    bool destroyed = false;
};

// Base of everything that lives in a scene (GameObject, Component).
// Destroy is deferred: the object is marked at once (every query treats it as
// gone, Refs read null, its routines stop) and freed at the end of the frame.
class Object {
public:
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;
    virtual ~Object();

    bool IsDestroyed() const { return life_->destroyed; }
    std::uint64_t InstanceId() const { return id_; }
    std::weak_ptr<const ObjectLife> Life() const { return life_; }

    // Null is ignored, and so is an object already marked.
    static void Destroy(Object* object);
    // Destroys the object once `seconds` of game time (the scaled frame
    // clock) have passed: in the first frame whose time reaches the moment,
    // freed at that frame's end like any destroy. Zero, negative or not a
    // number destroys it now. An object gone before then is forgotten, and
    // asking again for one already waiting keeps the earlier moment.
    static void Destroy(Object* object, float seconds);
    // Destroys the objects whose moment has come; the frame loop calls it
    // just before its flush.
    static void RunTimedDestroys();
    // Forgets every waiting timed destroy.
    static void ResetStaticParams();

protected:
    Object();
    void MarkDestroyed() { life_->destroyed = true; }
    virtual void RequestDestroy() = 0;

private:
    std::shared_ptr<ObjectLife> life_;
    std::uint64_t id_;
};

}  // namespace engine
