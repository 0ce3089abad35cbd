#include "engine/ui/CanvasParticleSystem.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/ui/RectTransform.h"

namespace engine {

namespace {

float NonNegative(float value) { return std::isfinite(value) && value > 0.0f ? value : 0.0f; }

}  // namespace

CanvasParticleSystem* CanvasParticleSystem::Instantiate(const CanvasParticleSystem& original, GameObject& parent) {
    if (original.IsDestroyed() || parent.IsDestroyed()) {
        return nullptr;
    }
    GameObject* copy = parent.CreateChild(original.gameObject().name());
    RectTransform* rect = RectTransform::Of(*copy);
    if (const RectTransform* source = RectTransform::Find(original.gameObject())) {
        rect->SetSizeDelta(source->sizeDelta());
        rect->SetLocalScale(source->localScale());
    }
    // Awake (which may play) runs inside AddComponent, before the settings
    // are copied: undo it and start the copy by hand with its own settings.
    CanvasParticleSystem* system = copy->AddComponent<CanvasParticleSystem>();
    system->Stop(true);
    system->plays_ = 0;
    system->emissionRate_ = original.emissionRate_;
    system->duration_ = original.duration_;
    system->loop_ = original.loop_;
    system->startLifetime_ = original.startLifetime_;
    system->startVelocity_ = original.startVelocity_;
    system->maxParticles_ = original.maxParticles_;
    system->playOnAwake_ = original.playOnAwake_;
    system->colliders_ = original.colliders_;
    if (system->playOnAwake_) {
        system->Play();
    }
    return system;
}

void CanvasParticleSystem::SetEmissionRate(float perSecond) { emissionRate_ = NonNegative(perSecond); }
void CanvasParticleSystem::SetDuration(float seconds) { duration_ = NonNegative(seconds); }
void CanvasParticleSystem::SetStartLifetime(float seconds) { startLifetime_ = NonNegative(seconds); }
void CanvasParticleSystem::SetMaxParticles(int count) { maxParticles_ = std::max(count, 0); }

void CanvasParticleSystem::Awake() {
    if (playOnAwake_) {
        Play();
    }
}

void CanvasParticleSystem::Play() {
    playing_ = true;
    playTime_ = 0.0f;
    emitCarry_ = 0.0f;
    ++plays_;
}

void CanvasParticleSystem::Stop(bool clear) {
    playing_ = false;
    if (clear) {
        Clear();
    }
}

void CanvasParticleSystem::Clear() { particles_.clear(); }

bool CanvasParticleSystem::isEmitting() const { return playing_ && (loop_ || playTime_ < duration_); }

void CanvasParticleSystem::Emit(int count) {
    const int room = maxParticles_ - particleCount();
    const int n = std::clamp(count, 0, std::max(room, 0));
    for (int i = 0; i < n; ++i) {
        particles_.push_back(CanvasParticle{Vector2{}, startVelocity_, 0.0f, startLifetime_, false});
    }
    emitted_ += n;
}

void CanvasParticleSystem::AddCollider(Component* collider) {
    if (dynamic_cast<ICanvasParticleCollider*>(collider) != nullptr) {
        colliders_.emplace_back(collider);
    }
}

std::size_t CanvasParticleSystem::colliderCount() const {
    return static_cast<std::size_t>(
        std::count_if(colliders_.begin(), colliders_.end(), [](const Ref<Component>& c) { return c.Get() != nullptr; }));
}

void CanvasParticleSystem::Update() {
    const float dt = static_cast<float>(Time::deltaTime());
    for (CanvasParticle& p : particles_) {
        p.age += dt;
        p.position = p.position + p.velocity * dt;
    }
    std::erase_if(particles_, [](const CanvasParticle& p) { return p.age >= p.lifetime; });
    for (CanvasParticle& p : particles_) {
        if (p.collided) {
            continue;
        }
        for (const Ref<Component>& ref : colliders_) {
            auto* collider = dynamic_cast<ICanvasParticleCollider*>(ref.Get());
            if (collider != nullptr && collider->DetectColliding(p)) {
                p.velocity = p.velocity * -1.0f;
                p.collided = true;
                break;
            }
        }
    }
    if (!isEmitting()) {
        if (playing_ && particles_.empty()) {
            playing_ = false;
        }
        return;
    }
    playTime_ += dt;
    emitCarry_ += emissionRate_ * dt;
    const float whole = std::floor(emitCarry_);
    emitCarry_ -= whole;
    Emit(static_cast<int>(whole));
}

}  // namespace engine
