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
}

void ParticleSystem::SetStartSize(float size) {
    startSize_ = NonNegative(size);
}

ParticleSystemRenderer* ParticleSystem::renderer() const {
    return gameObject().GetComponent<ParticleSystemRenderer>();
}

void ParticleSystem::CopySettingsFrom(const ParticleSystem& other) {
    ParticleEmitter::CopySettingsFrom(other);
    startSize_ = other.startSize_;
    startColor_ = other.startColor_;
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
        if (part.paused_) {
            part.paused_ = false;
        } else if (!part.isPlaying()) {
            part.Play();
        }
    });
}

void ParticleSystem::Stop(bool withChildren, StopBehavior behavior) {
    ForEachPart(withChildren, [behavior](ParticleSystem& part) {
        part.paused_ = false;
        part.Stop(behavior == StopBehavior::StopEmittingAndClear);
    });
}

void ParticleSystem::Pause(bool withChildren) {
    ForEachPart(withChildren, [](ParticleSystem& part) {
        if (part.isPlaying() || part.particleCount() > 0) {
            part.paused_ = true;
        }
    });
}

void ParticleSystem::Update() {
    if (paused_) {
        return;
    }
    const float dt = static_cast<float>(Time::deltaTime());
    Age(dt);
    Run(dt);
}

}  // namespace engine
