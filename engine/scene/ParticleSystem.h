#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/Component.h"
#include "engine/math/Vector.h"

namespace engine {

class ParticleSystemRenderer;

// A particle system in the scene, played on the frame clock (scaled time).
// While playing it emits emissionRate particles per second (the fraction
// carried over frames) for `duration` seconds, or for ever when looping, so
// a one-shot system emits exactly rate x duration; Emit adds a burst at
// once, up to maxParticles alive. Particles start at the system's origin
// with startVelocity (local units per second), move in the system's local
// space and die at startLifetime. A system that stopped emitting and has no
// particle left is no longer playing.
//
// It is drawn by the ParticleSystemRenderer on its object, which it adds
// when the object has none; that renderer carries the sorting.
class ParticleSystem : public Component {
public:
    struct Particle {
        Vector3 position{};
        Vector3 velocity{};
        float age = 0.0f;
        float lifetime = 1.0f;
    };

    ParticleSystem();

    float emissionRate() const { return emissionRate_; }
    void SetEmissionRate(float perSecond);
    float duration() const { return duration_; }
    void SetDuration(float seconds);
    bool loop() const { return loop_; }
    void SetLoop(bool loop) { loop_ = loop; }
    float startLifetime() const { return startLifetime_; }
    void SetStartLifetime(float seconds);
    Vector3 startVelocity() const { return startVelocity_; }
    void SetStartVelocity(Vector3 velocity) { startVelocity_ = velocity; }
    // The side of a particle's square, in local units.
    float startSize() const { return startSize_; }
    void SetStartSize(float size);
    Color startColor() const { return startColor_; }
    void SetStartColor(Color color) { startColor_ = color; }
    int maxParticles() const { return maxParticles_; }
    void SetMaxParticles(int count);
    bool playOnAwake() const { return playOnAwake_; }
    void SetPlayOnAwake(bool value) { playOnAwake_ = value; }

    // Starts (again) from time 0.
    void Play();
    // Stops emitting; with clear the live particles go at once too.
    void Stop(bool clear = false);
    void Clear();
    // Adds up to `count` particles now (as far as maxParticles allows).
    void Emit(int count);

    bool isPlaying() const { return playing_; }
    bool isEmitting() const;
    // Seconds since Play, up to the duration unless looping.
    float time() const { return time_; }
    int particleCount() const { return static_cast<int>(particles_.size()); }
    std::int64_t emittedCount() const { return emitted_; }
    const std::vector<Particle>& particles() const { return particles_; }

    ParticleSystemRenderer* renderer() const;

    // The settings (not the particles nor the playing state) of `other`.
    void CopySettingsFrom(const ParticleSystem& other);

protected:
    void Awake() override;
    void Update() override;

private:
    float emissionRate_ = 10.0f;
    float duration_ = 1.0f;
    bool loop_ = false;
    float startLifetime_ = 1.0f;
    Vector3 startVelocity_{0.0f, 1.0f, 0.0f};
    float startSize_ = 0.1f;
    Color startColor_{1.0f, 1.0f, 1.0f, 1.0f};
    int maxParticles_ = 1000;
    bool playOnAwake_ = true;

    bool playing_ = false;
    float time_ = 0.0f;
    float emitCarry_ = 0.0f;
    std::int64_t emitted_ = 0;
    std::vector<Particle> particles_;
};

}  // namespace engine
