#pragma once

#include "engine/math/Vector.h"

namespace engine {

// One particle of a canvas particle system, in the system's local space.
struct CanvasParticle {
    Vector2 position{};
    Vector2 velocity{};
    float age = 0.0f;
    float lifetime = 1.0f;
    bool collided = false;
};

// What a canvas particle system asks each of its colliders about every live
// particle each frame. A collider is a component on some object of the
// canvas; the system forgets it once that component is gone.
class ICanvasParticleCollider {
public:
    virtual ~ICanvasParticleCollider() = default;
    virtual bool DetectColliding(const CanvasParticle& particle) = 0;
};

}  // namespace engine
