#pragma once

#include <cstdint>
#include <random>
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
// by the ParticleEmitter it is. Particles start in the system's shape (at
// its origin unless the shape is given a size) with startVelocity (local
// units per second) and move in the system's local space; each shows as a
// square of startSize in startColor.
//
// It is drawn by the ParticleSystemRenderer on its object, which it adds
// when the object has none; that renderer carries the sorting. A system
// with nothing alive that is not playing (or one paused) has no per-frame
// work: it leaves the update stage and its renderer is not asked again
// until it plays, emits or is unpaused. Every change of its particles is
// told to the renderer, so a still effect costs a frame nothing.
class ParticleSystem : public Component, public ParticleEmitter<ParticleSystemParticle> {
public:
    using Particle = ParticleSystemParticle;

    // Where particles start: anywhere in a box of `scale` local units around
    // the system's origin (a side of 0 keeps them on the origin along that
    // axis). The default, all 0, is the origin itself.
    struct ShapeModule {
        Vector3 scale{};
    };

    ParticleSystem();

    ShapeModule& shape() { return shape_; }
    const ShapeModule& shape() const { return shape_; }

    // The side of a particle's square, in local units.
    float startSize() const { return startSize_; }
    void SetStartSize(float size);
    Color startColor() const { return startColor_; }
    void SetStartColor(Color color) { startColor_ = color; }

    ParticleSystemRenderer* renderer() const;

    // The settings (not the particles nor the playing state) of `other`.
    void CopySettingsFrom(const ParticleSystem& other);

    // --- playing an effect with its parts ----------------------------------------
    // An effect is often several systems, one on each child: these act on this
    // one and, with children, on every system below it (inactive ones too, so
    // a part switched on later joins in step).
    // The emitter's own calls, told to the frame loop and the renderer.
    void Play();
    void Stop(bool clear = false);
    void Emit(int count);
    void Clear();
    enum class StopBehavior { StopEmitting, StopEmittingAndClear };
    // A paused system goes on where it was, a playing one keeps playing, a
    // stopped one starts from time 0.
    void Play(bool withChildren);
    // Stops emitting; the live particles die out on their own, or go at once
    // with StopEmittingAndClear.
    void Stop(bool withChildren, StopBehavior behavior);
    // Freezes the particles and the emission where they are.
    void Pause(bool withChildren = true);
    bool isPaused() const { return paused_; }
    // Not playing and nothing left alive.
    bool isStopped() const { return !isPlaying() && !paused_ && particleCount() == 0; }

protected:
    void Awake() override;
    void Update() override;
    void OnDestroy() override;

private:
    template <typename Act>
    void ForEachPart(bool withChildren, Act act);
    // What the renderer draws may have changed.
    void TellRenderer() const;
    // In the update stage exactly while there is something to step.
    void WantUpdateWhileLive();

    // Spreads the particles from index `from` on over the shape.
    void PlaceInShape(std::size_t from);

    bool paused_ = false;
    ShapeModule shape_;
    // Its own draws: where a particle starts never moves the game's random sequence.
    std::minstd_rand spread_{0x5eed};
    float startSize_ = 0.1f;
    Color startColor_{1.0f, 1.0f, 1.0f, 1.0f};
};

}  // namespace engine
