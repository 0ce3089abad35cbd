#include "engine/ui/CanvasParticleSystem.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/ui/RectTransform.h"

namespace engine {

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
    system->CopySettingsFrom(original);
    system->colliders_ = original.colliders_;
    if (system->playOnAwake()) {
        system->Play();
    }
    return system;
}

void CanvasParticleSystem::Awake() {
    if (playOnAwake()) {
        Play();
    }
}

void CanvasParticleSystem::Play() {
    ParticleEmitter::Play();
    ++plays_;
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
    Age(dt);
    // The survivors meet the colliders before this frame's new particles come.
    for (CanvasParticle& p : liveParticles()) {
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
    Run(dt);
}

}  // namespace engine
