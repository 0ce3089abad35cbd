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
// clock by its ParticleEmitter. A particle one of the colliders reports as
// colliding has its velocity turned back once.
// Counts (alive, emitted in all, plays) are what owners and tests observe.
class CanvasParticleSystem : public Component {
public:
    CanvasParticleSystem() = default;

    // A copy of the original's object (its name, rect size and this
    // component's settings) made as a child of `parent`; it plays at once
    // when the original plays on awake. Null when either is gone.
    static CanvasParticleSystem* Instantiate(const CanvasParticleSystem& original, GameObject& parent);

    float emissionRate() const { return emitter_.emissionRate(); }
    void SetEmissionRate(float perSecond) { emitter_.SetEmissionRate(perSecond); }
    float duration() const { return emitter_.duration(); }
    void SetDuration(float seconds) { emitter_.SetDuration(seconds); }
    bool loop() const { return emitter_.loop(); }
    void SetLoop(bool loop) { emitter_.SetLoop(loop); }
    float startLifetime() const { return emitter_.startLifetime(); }
    void SetStartLifetime(float seconds) { emitter_.SetStartLifetime(seconds); }
    Vector2 startVelocity() const { return emitter_.startVelocity(); }
    void SetStartVelocity(Vector2 velocity) { emitter_.SetStartVelocity(velocity); }
    int maxParticles() const { return emitter_.maxParticles(); }
    void SetMaxParticles(int count) { emitter_.SetMaxParticles(count); }
    bool playOnAwake() const { return emitter_.playOnAwake(); }
    void SetPlayOnAwake(bool value) { emitter_.SetPlayOnAwake(value); }

    void Play();
    // Stops emitting; with clear the live particles go at once too.
    void Stop(bool clear = false) { emitter_.Stop(clear); }
    void Clear() { emitter_.Clear(); }
    // Adds up to `count` particles now (as far as maxParticles allows).
    void Emit(int count) { emitter_.Emit(count); }

    bool isPlaying() const { return emitter_.isPlaying(); }
    bool isEmitting() const { return emitter_.isEmitting(); }
    int particleCount() const { return emitter_.particleCount(); }
    std::int64_t emittedCount() const { return emitter_.emittedCount(); }
    int playCount() const { return plays_; }
    const std::vector<CanvasParticle>& particles() const { return emitter_.particles(); }

    // Colliders must be components that implement ICanvasParticleCollider.
    void AddCollider(Component* collider);
    std::size_t colliderCount() const;

protected:
    void Awake() override;
    void Update() override;

private:
    ParticleEmitter<CanvasParticle> emitter_{Vector2{0.0f, 100.0f}};
    int plays_ = 0;
    std::vector<Ref<Component>> colliders_;
};

}  // namespace engine
