#include "engine/scene/ParticleSystem.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/scene/ParticleSystemRenderer.h"
#include "engine/scene/Transform.h"

namespace engine {
namespace {

float NonNegative(float value) {
    return std::isfinite(value) && value > 0.0f ? value : 0.0f;
}

}  // namespace

ParticleSystem::ParticleSystem() {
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
    emitter_.CopySettingsFrom(other.emitter_);
    startSize_ = other.startSize_;
    startColor_ = other.startColor_;
}

void ParticleSystem::Awake() {
    if (emitter_.playOnAwake()) {
        Play();
    }
}

void ParticleSystem::Update() {
    const float dt = static_cast<float>(Time::deltaTime());
    emitter_.Age(dt);
    emitter_.Run(dt);
}

}  // namespace engine
