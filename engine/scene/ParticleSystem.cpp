/*
 * Steps a particle system each frame and keeps the frame loop and the renderer informed of it. The
 * base emitter holds the particles and the clock; the calls here wrap it, report changes through
 * TellRenderer and join or leave the update stage through WantUpdateWhileLive. New particles are
 * appended to the list, so PlaceInShape needs only the index where they begin. The overloads
 * taking withChildren alone change paused_.
 */
#include "engine/scene/ParticleSystem.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/scene/ParticleSystemRenderer.h"
#include "engine/scene/Transform.h"

namespace engine {

ParticleSystem::ParticleSystem() : ParticleEmitter(Vector3{0.0f, 1.0f, 0.0f}) {
    Transform::Of(gameObject());
    if (gameObject().GetComponent<ParticleSystemRenderer>() == nullptr) {
        gameObject().AddComponent<ParticleSystemRenderer>();
    }
    // A renderer already there drew nothing without a system.
    TellRenderer();
    // Nothing to step before it plays (Awake plays it when asked to).
    SetUpdateWanted(false);
}

void ParticleSystem::SetStartSize(float size) {
    startSize_ = NonNegative(size);
    TellRenderer();
}

void ParticleSystem::TellRenderer() const {
    if (ParticleSystemRenderer* drawn = renderer()) {
        drawn->OnSystemChanged();
    }
}

void ParticleSystem::WantUpdateWhileLive() {
    // A stopped system still has to age its last particles, so it stays in the update stage until
    // the list is empty.
    SetUpdateWanted(!paused_ && (isPlaying() || particleCount() > 0));
}

void ParticleSystem::Play() {
    ParticleEmitter::Play();
    WantUpdateWhileLive();
}

void ParticleSystem::Stop(bool clear) {
    const bool cleared = clear && particleCount() > 0;
    ParticleEmitter::Stop(clear);
    if (cleared) {
        TellRenderer();
    }
    WantUpdateWhileLive();
}

void ParticleSystem::Emit(int count) {
    const int before = particleCount();
    ParticleEmitter::Emit(count);
    PlaceInShape(static_cast<std::size_t>(before));
    if (particleCount() != before) {
        TellRenderer();
    }
    WantUpdateWhileLive();
}

void ParticleSystem::PlaceInShape(std::size_t from) {
    const Vector3 size = shape_.scale;
    if (size.x == 0.0f && size.y == 0.0f && size.z == 0.0f) {
        return;
    }
    std::uniform_real_distribution<float> half(-0.5f, 0.5f);
    std::vector<Particle>& live = liveParticles();
    for (std::size_t i = from; i < live.size(); ++i) {
        // Braces evaluate left to right, so the draws go to x, y and z in that order; a scale.x of
        // 4 gives x from -2 to 2.
        live[i].position = {half(spread_) * size.x, half(spread_) * size.y, half(spread_) * size.z};
    }
}

void ParticleSystem::Clear() {
    if (particleCount() > 0) {
        ParticleEmitter::Clear();
        TellRenderer();
    }
    WantUpdateWhileLive();
}

void ParticleSystem::OnDestroy() {
    // Its renderer may have drawn its particles.
    TellRenderer();
}

ParticleSystemRenderer* ParticleSystem::renderer() const {
    return gameObject().GetComponent<ParticleSystemRenderer>();
}

void ParticleSystem::CopySettingsFrom(const ParticleSystem& other) {
    ParticleEmitter::CopySettingsFrom(other);
    startSize_ = other.startSize_;
    startColor_ = other.startColor_;
    shape_ = other.shape_;
    TellRenderer();
}

void ParticleSystem::Awake() {
    if (playOnAwake()) {
        Play();
    }
}

template <typename Act>
void ParticleSystem::ForEachPart(bool withChildren, Act act) {
    if (!withChildren) {
        act(*this);
        return;
    }
    // Collected first: an act never changes the tree, but stays safe if it did.
    for (ParticleSystem* part : gameObject().GetComponentsInChildren<ParticleSystem>(true)) {
        act(*part);
    }
}

void ParticleSystem::Play(bool withChildren) {
    ForEachPart(withChildren, [](ParticleSystem& part) {
        // Asked first because a paused system may still be playing; resuming leaves its time and
        // emission carry alone.
        if (part.paused_) {
            part.paused_ = false;
            part.WantUpdateWhileLive();
        } else if (!part.isPlaying()) {
            part.Play();
        }
    });
}

void ParticleSystem::Stop(bool withChildren, StopBehavior behavior) {
    ForEachPart(withChildren, [behavior](ParticleSystem& part) {
        // Cleared before Stop, whose last step would otherwise keep the system out of the update
        // stage with its remaining particles frozen.
        part.paused_ = false;
        part.Stop(behavior == StopBehavior::StopEmittingAndClear);
    });
}

void ParticleSystem::Pause(bool withChildren) {
    ForEachPart(withChildren, [](ParticleSystem& part) {
        // An idle, empty system is not paused, so a later Play starts it from time 0 instead of
        // only lifting the pause.
        if (part.isPlaying() || part.particleCount() > 0) {
            part.paused_ = true;
            part.WantUpdateWhileLive();
        }
    });
}

void ParticleSystem::Update() {
    if (paused_) {
        return;
    }
    const float dt = static_cast<float>(Time::deltaTime());
    // Taken before Age, so the frame in which the last particle dies still reaches the renderer.
    const bool hadParticles = particleCount() > 0;
    Age(dt);
    const std::size_t survivors = liveParticles().size();
    Run(dt);
    // Run emits through the base Emit, which does no placing. With 5 survivors and 3 new
    // particles, indices 5 to 7 are placed and the survivors keep their positions.
    PlaceInShape(survivors);
    if (hadParticles || particleCount() > 0) {
        TellRenderer();
    }
    WantUpdateWhileLive();
}

}  // namespace engine
