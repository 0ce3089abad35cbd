#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/Component.h"
#include "engine/math/Vector.h"
#include "engine/scene/ParticleEmitter.h"

namespace engine {

class ParticleSystemRenderer;

// A particle system in the scene, played on the frame clock (scaled time)
// by its ParticleEmitter. Particles start at the system's origin with
// startVelocity (local units per second) and move in the system's local
// space; each shows as a square of startSize in startColor.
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

    float emissionRate() const { return emitter_.emissionRate(); }
    void SetEmissionRate(float perSecond) { emitter_.SetEmissionRate(perSecond); }
    float duration() const { return emitter_.duration(); }
    void SetDuration(float seconds) { emitter_.SetDuration(seconds); }
    bool loop() const { return emitter_.loop(); }
    void SetLoop(bool loop) { emitter_.SetLoop(loop); }
    float startLifetime() const { return emitter_.startLifetime(); }
    void SetStartLifetime(float seconds) { emitter_.SetStartLifetime(seconds); }
    Vector3 startVelocity() const { return emitter_.startVelocity(); }
    void SetStartVelocity(Vector3 velocity) { emitter_.SetStartVelocity(velocity); }
    // The side of a particle's square, in local units.
    float startSize() const { return startSize_; }
    void SetStartSize(float size);
    Color startColor() const { return startColor_; }
    void SetStartColor(Color color) { startColor_ = color; }
    int maxParticles() const { return emitter_.maxParticles(); }
    void SetMaxParticles(int count) { emitter_.SetMaxParticles(count); }
    bool playOnAwake() const { return emitter_.playOnAwake(); }
    void SetPlayOnAwake(bool value) { emitter_.SetPlayOnAwake(value); }

    // Starts (again) from time 0.
    void Play() { emitter_.Play(); }
    // Stops emitting; with clear the live particles go at once too.
    void Stop(bool clear = false) { emitter_.Stop(clear); }
    void Clear() { emitter_.Clear(); }
    // Adds up to `count` particles now (as far as maxParticles allows).
    void Emit(int count) { emitter_.Emit(count); }

    bool isPlaying() const { return emitter_.isPlaying(); }
    bool isEmitting() const { return emitter_.isEmitting(); }
    // Seconds since Play, up to the duration unless looping.
    float time() const { return emitter_.time(); }
    int particleCount() const { return emitter_.particleCount(); }
    std::int64_t emittedCount() const { return emitter_.emittedCount(); }
    const std::vector<Particle>& particles() const { return emitter_.particles(); }

    ParticleSystemRenderer* renderer() const;

    // The settings (not the particles nor the playing state) of `other`.
    void CopySettingsFrom(const ParticleSystem& other);

protected:
    void Awake() override;
    void Update() override;

private:
    ParticleEmitter<Particle> emitter_{Vector3{0.0f, 1.0f, 0.0f}};
    float startSize_ = 0.1f;
    Color startColor_{1.0f, 1.0f, 1.0f, 1.0f};
};

}  // namespace engine
