#include "engine/scene/ParticleSystem.h"

#include <algorithm>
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

void ParticleSystem::SetEmissionRate(float perSecond) {
    emissionRate_ = NonNegative(perSecond);
}
void ParticleSystem::SetDuration(float seconds) {
    duration_ = NonNegative(seconds);
}
void ParticleSystem::SetStartLifetime(float seconds) {
    startLifetime_ = NonNegative(seconds);
}
void ParticleSystem::SetStartSize(float size) {
    startSize_ = NonNegative(size);
}
void ParticleSystem::SetMaxParticles(int count) {
    maxParticles_ = std::max(count, 0);
}

ParticleSystemRenderer* ParticleSystem::renderer() const {
    return gameObject().GetComponent<ParticleSystemRenderer>();
}

void ParticleSystem::CopySettingsFrom(const ParticleSystem& other) {
    emissionRate_ = other.emissionRate_;
    duration_ = other.duration_;
    loop_ = other.loop_;
    startLifetime_ = other.startLifetime_;
    startVelocity_ = other.startVelocity_;
    startSize_ = other.startSize_;
    startColor_ = other.startColor_;
    maxParticles_ = other.maxParticles_;
    playOnAwake_ = other.playOnAwake_;
}

void ParticleSystem::Awake() {
    if (playOnAwake_) {
        Play();
    }
}

void ParticleSystem::Play() {
    playing_ = true;
    time_ = 0.0f;
    emitCarry_ = 0.0f;
}

void ParticleSystem::Stop(bool clear) {
    playing_ = false;
    if (clear) {
        Clear();
    }
}

void ParticleSystem::Clear() {
    particles_.clear();
}

bool ParticleSystem::isEmitting() const {
    return playing_ && (loop_ || time_ < duration_);
}

void ParticleSystem::Emit(int count) {
    const int room = maxParticles_ - particleCount();
    const int n = std::clamp(count, 0, std::max(room, 0));
    for (int i = 0; i < n; ++i) {
        particles_.push_back(Particle{Vector3{}, startVelocity_, 0.0f, startLifetime_});
    }
    emitted_ += n;
}

void ParticleSystem::Update() {
    const float dt = static_cast<float>(Time::deltaTime());
    for (Particle& p : particles_) {
        p.age += dt;
        p.position = p.position + p.velocity * dt;
    }
    std::erase_if(particles_, [](const Particle& p) { return p.age >= p.lifetime; });
    if (!isEmitting()) {
        if (playing_ && particles_.empty()) {
            playing_ = false;
        }
        return;
    }
    // A one-shot system emits only for what is left of its duration.
    const float span = loop_ ? dt : std::min(dt, duration_ - time_);
    time_ = loop_ ? time_ + dt : std::min(duration_, time_ + dt);
    if (loop_ && duration_ > 0.0f) {
        time_ = std::fmod(time_, duration_);
    }
    emitCarry_ += emissionRate_ * span;
    // The tolerance keeps a rate x duration that is whole on paper from
    // coming out one short through rounding.
    const float whole = std::floor(emitCarry_ + 1e-4f);
    emitCarry_ = std::max(0.0f, emitCarry_ - whole);
    Emit(static_cast<int>(whole));
}

}  // namespace engine
