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

void ParticleSystem::Update() {
    const float dt = static_cast<float>(Time::deltaTime());
    Age(dt);
    Run(dt);
}

}  // namespace engine
