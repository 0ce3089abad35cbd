#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/scene/ParticleEmitter.h"
#include "engine/ui/ICanvasParticleCollider.h"

namespace engine {

// A particle system that draws inside the interface canvas. Headless its
// particles are points with an age, emitted, moved and aged on the frame
// clock by the ParticleEmitter it is. A particle one of the colliders
// reports as colliding has its velocity turned back once.
// Counts (alive, emitted in all, plays) are what owners and tests observe.
class CanvasParticleSystem : public Component, public ParticleEmitter<CanvasParticle> {
public:
    CanvasParticleSystem() : ParticleEmitter(Vector2{0.0f, 100.0f}) {}

    // A copy of the original's object (its name, rect size and this
    // component's settings) made as a child of `parent`; it plays at once
    // when the original plays on awake. Null when either is gone.
    static CanvasParticleSystem* Instantiate(const CanvasParticleSystem& original, GameObject& parent);

    // Starts (again) from time 0, counting the plays.
    void Play();
    int playCount() const { return plays_; }

    // Colliders must be components that implement ICanvasParticleCollider.
    void AddCollider(Component* collider);
    std::size_t colliderCount() const;

protected:
    void Awake() override;
    void Update() override;

private:
    int plays_ = 0;
    std::vector<Ref<Component>> colliders_;
};

}  // namespace engine
