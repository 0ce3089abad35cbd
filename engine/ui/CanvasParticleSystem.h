#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/ICanvasParticleCollider.h"

namespace engine {

// A particle system that draws inside the interface canvas. Headless its
// particles are points with an age: while playing it emits emissionRate
// particles per second (the fraction carried over frames) for `duration`
// seconds, or for ever when looping; Emit adds a burst at once; every
// particle moves by its velocity and dies at its lifetime. A particle one of
// the colliders reports as colliding has its velocity turned back once.
// Counts (alive, emitted in all, plays) are what owners and tests observe.
class CanvasParticleSystem : public Component {
public:
    CanvasParticleSystem() = default;

    // A copy of the original's object (its name, rect size and this
    // component's settings) made as a child of `parent`; it plays at once
    // when the original plays on awake. Null when either is gone.
    static CanvasParticleSystem* Instantiate(const CanvasParticleSystem& original, GameObject& parent);

    float emissionRate() const { return emissionRate_; }
    void SetEmissionRate(float perSecond);
    float duration() const { return duration_; }
    void SetDuration(float seconds);
    bool loop() const { return loop_; }
    void SetLoop(bool loop) { loop_ = loop; }
    float startLifetime() const { return startLifetime_; }
    void SetStartLifetime(float seconds);
    Vector2 startVelocity() const { return startVelocity_; }
    void SetStartVelocity(Vector2 velocity) { startVelocity_ = velocity; }
    int maxParticles() const { return maxParticles_; }
    void SetMaxParticles(int count);
    bool playOnAwake() const { return playOnAwake_; }
    void SetPlayOnAwake(bool value) { playOnAwake_ = value; }

    void Play();
    // Stops emitting; with clear the live particles go at once too.
    void Stop(bool clear = false);
    void Clear();
    // Adds up to `count` particles now (as far as maxParticles allows).
    void Emit(int count);

    bool isPlaying() const { return playing_; }
    bool isEmitting() const;
    int particleCount() const { return static_cast<int>(particles_.size()); }
    std::int64_t emittedCount() const { return emitted_; }
    int playCount() const { return plays_; }
    const std::vector<CanvasParticle>& particles() const { return particles_; }

    // Colliders must be components that implement ICanvasParticleCollider.
    void AddCollider(Component* collider);
    std::size_t colliderCount() const;

protected:
    void Awake() override;
    void Update() override;

private:
    float emissionRate_ = 10.0f;
    float duration_ = 1.0f;
    bool loop_ = false;
    float startLifetime_ = 1.0f;
    Vector2 startVelocity_{0.0f, 100.0f};
    int maxParticles_ = 1000;
    bool playOnAwake_ = true;

    bool playing_ = false;
    float playTime_ = 0.0f;
    float emitCarry_ = 0.0f;
    std::int64_t emitted_ = 0;
    int plays_ = 0;
    std::vector<CanvasParticle> particles_;
    std::vector<Ref<Component>> colliders_;
};

}  // namespace engine
