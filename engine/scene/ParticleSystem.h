#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/Component.h"
#include "engine/math/Vector.h"
#include "engine/scene/ParticleEmitter.h"

namespace engine {

class ParticleSystemRenderer;

// One live particle, in the system's local space.
struct ParticleSystemParticle {
    Vector3 position{};
    Vector3 velocity{};
    float age = 0.0f;
    float lifetime = 1.0f;
};

// A particle system in the scene, played on the frame clock (scaled time)
// by the ParticleEmitter it is. Particles start at the system's origin with
// startVelocity (local units per second) and move in the system's local
// space; each shows as a square of startSize in startColor.
//
// It is drawn by the ParticleSystemRenderer on its object, which it adds
// when the object has none; that renderer carries the sorting.
class ParticleSystem : public Component, public ParticleEmitter<ParticleSystemParticle> {
public:
    using Particle = ParticleSystemParticle;

    ParticleSystem();

    // The side of a particle's square, in local units.
    float startSize() const { return startSize_; }
    void SetStartSize(float size);
    Color startColor() const { return startColor_; }
    void SetStartColor(Color color) { startColor_ = color; }

    ParticleSystemRenderer* renderer() const;

    // The settings (not the particles nor the playing state) of `other`.
    void CopySettingsFrom(const ParticleSystem& other);

protected:
    void Awake() override;
    void Update() override;

private:
    float startSize_ = 0.1f;
    Color startColor_{1.0f, 1.0f, 1.0f, 1.0f};
};

}  // namespace engine
