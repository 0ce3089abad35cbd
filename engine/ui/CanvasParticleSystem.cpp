/*
 * Adds a look, random spread, colliders and a play count to the particle emitter it derives from.
 * Each Update ages the particles, tests the survivors against the colliders, then runs the emitter
 * and spreads the new arrivals. Size and colour are not stored per particle but computed from its
 * age when asked for.
 */
#include "engine/ui/CanvasParticleSystem.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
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
    // A play started by Awake has been counted by now; after this reset a copy that plays on awake
    // reads one play.
    system->plays_ = 0;
    system->CopySettingsFrom(original);
    system->CopyLookFrom(original);
    // The copy refers to the same collider components as the original; they are not cloned.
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

void CanvasParticleSystem::OnEnable() {
    // When Awake has already started the system, this check avoids a restart and a second count.
    if (playOnAwake() && !isPlaying()) {
        Play();
    }
}

void CanvasParticleSystem::OnDisable() { Stop(true); }

void CanvasParticleSystem::SetSizes(float start, float end) {
    startSize_ = std::max(start, 0.0f);
    endSize_ = std::max(end, 0.0f);
}

void CanvasParticleSystem::SetColors(Color start, Color end) {
    startColor_ = start;
    endColor_ = end;
}

void CanvasParticleSystem::SetSpread(float degrees) { spread_ = std::clamp(degrees, 0.0f, 360.0f); }

void CanvasParticleSystem::SetSpeedJitter(float share) { speedJitter_ = std::clamp(share, 0.0f, 1.0f); }

void CanvasParticleSystem::CopyLookFrom(const CanvasParticleSystem& other) {
    sprite_ = other.sprite_;
    startSize_ = other.startSize_;
    endSize_ = other.endSize_;
    startColor_ = other.startColor_;
    endColor_ = other.endColor_;
    spread_ = other.spread_;
    speedJitter_ = other.speedJitter_;
}

namespace {
float LifeShare(const CanvasParticle& p) {
    // A lifetime of zero or less counts as fully aged, which avoids the division and yields the
    // end size and colour.
    return p.lifetime > 0.0f ? std::clamp(p.age / p.lifetime, 0.0f, 1.0f) : 1.0f;
}
}  // namespace

float CanvasParticleSystem::SizeOf(const CanvasParticle& particle) const {
    const float t = LifeShare(particle);
    // Sizes 10 to 30 at age 1 of 4 give a share of 0.25 and a size of 15.
    return startSize_ + (endSize_ - startSize_) * t;
}

Color CanvasParticleSystem::ColorOf(const CanvasParticle& particle) const {
    const float t = LifeShare(particle);
    auto mix = [t](float a, float b) { return a + (b - a) * t; };
    return Color{mix(startColor_.r, endColor_.r), mix(startColor_.g, endColor_.g), mix(startColor_.b, endColor_.b),
                 mix(startColor_.a, endColor_.a)};
}

void CanvasParticleSystem::SpreadNew(std::size_t first) {
    // Leaving here draws no random numbers, so a system without spread or jitter does not shift
    // the sequence other users of Random see.
    if (spread_ <= 0.0f && speedJitter_ <= 0.0f) {
        return;
    }
    auto& live = liveParticles();
    for (std::size_t i = first; i < live.size(); ++i) {
        CanvasParticle& p = live[i];
        // Subtracting 0.5 centres the turn on the emitted direction: a draw of 0.75 with a spread
        // of 90 turns by 22.5 degrees.
        const float turn = (Random::value() - 0.5f) * spread_ * std::numbers::pi_v<float> / 180.0f;
        // Drawn even when the jitter is zero, so each particle takes two numbers; a jitter of 0.5
        // and a draw of 0.4 keep 0.8 of the speed.
        const float slow = 1.0f - speedJitter_ * Random::value();
        const float c = std::cos(turn);
        const float s = std::sin(turn);
        p.velocity = Vector2{(p.velocity.x * c - p.velocity.y * s) * slow, (p.velocity.x * s + p.velocity.y * c) * slow};
    }
}

void CanvasParticleSystem::Play() {
    ParticleEmitter::Play();
    ++plays_;
}

void CanvasParticleSystem::AddCollider(Component* collider) {
    // The cast gives null for a null pointer as well as for a component of another kind, and both
    // are ignored without notice.
    if (dynamic_cast<ICanvasParticleCollider*>(collider) != nullptr) {
        colliders_.emplace_back(collider);
    }
}

std::size_t CanvasParticleSystem::colliderCount() const {
    // Refs whose component is gone stay in the vector, so its size may exceed this count.
    return static_cast<std::size_t>(
        std::count_if(colliders_.begin(), colliders_.end(), [](const Ref<Component>& c) { return c.Get() != nullptr; }));
}

void CanvasParticleSystem::Update() {
    const float dt = static_cast<float>(Time::deltaTime());
    Age(dt);
    // The survivors meet the colliders before this frame's new particles come.
    for (CanvasParticle& p : liveParticles()) {
        // Without this flag a particle still inside a collider on the next frame would be turned
        // back again.
        if (p.collided) {
            continue;
        }
        for (const Ref<Component>& ref : colliders_) {
            auto* collider = dynamic_cast<ICanvasParticleCollider*>(ref.Get());
            if (collider != nullptr && collider->DetectColliding(p)) {
                p.velocity = p.velocity * -1.0f;
                p.collided = true;
                // The first collider to report a hit settles it; a second one in the same frame
                // would undo the reversal.
                break;
            }
        }
    }
    // Taken after ageing and before Run, so it is the index of the first new particle; this relies
    // on new particles being appended at the end.
    const std::size_t born = liveParticles().size();
    Run(dt);
    SpreadNew(born);
}

}  // namespace engine
