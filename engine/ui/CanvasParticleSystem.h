#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/scene/ParticleEmitter.h"
#include "engine/ui/ICanvasParticleCollider.h"

namespace engine {

class Sprite;

// A particle system that draws inside the interface canvas. Headless its
// particles are points with an age, emitted, moved and aged on the frame
// clock by the ParticleEmitter it is. A particle one of the colliders
// reports as colliding has its velocity turned back once.
// Counts (alive, emitted in all, plays) are what owners and tests observe.
// Drawn, each particle is its picture (a white square without one) centred
// on it in the object's space, its side and colour going from their start
// to their end values over its life; a spread turns each new particle's
// direction by a random angle within it, and a speed jitter slows it by up
// to that share, both drawn from engine::Random, so a seeded run spreads the
// same way with every standard library. The object's scale scales the whole
// effect.
class CanvasParticleSystem : public Component, public ParticleEmitter<CanvasParticle> {
public:
    CanvasParticleSystem() : ParticleEmitter(Vector2{0.0f, 100.0f}) {}

    // A copy of the original's object (its name, rect size and this
    // component's settings) made as a child of `parent`; it plays at once
    // when the original plays on awake. Null when either is gone.
    static CanvasParticleSystem* Instantiate(const CanvasParticleSystem& original, GameObject& parent);

    // Starts (again) from time 0, counting the plays.
    void Play();
    int playCount() const { return plays_; }

    const std::shared_ptr<const Sprite>& sprite() const { return sprite_; }
    void SetSprite(std::shared_ptr<const Sprite> sprite) { sprite_ = std::move(sprite); }
    float startSize() const { return startSize_; }
    float endSize() const { return endSize_; }
    void SetSizes(float start, float end);
    Color startColor() const { return startColor_; }
    Color endColor() const { return endColor_; }
    void SetColors(Color start, Color end);
    // Degrees, 0..360.
    float spread() const { return spread_; }
    void SetSpread(float degrees);
    // 0..1.
    float speedJitter() const { return speedJitter_; }
    void SetSpeedJitter(float share);
    // The look and spread above, from another system.
    void CopyLookFrom(const CanvasParticleSystem& other);
    // A particle's side and colour at its age.
    float SizeOf(const CanvasParticle& particle) const;
    Color ColorOf(const CanvasParticle& particle) const;

    // Colliders must be components that implement ICanvasParticleCollider.
    void AddCollider(Component* collider);
    std::size_t colliderCount() const;

protected:
    void Awake() override;
    // Shown again it plays again when it plays on awake; hidden it stops
    // and its particles go.
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    // Turns and slows the particles from `first` on, the ones just born.
    void SpreadNew(std::size_t first);

    int plays_ = 0;
    std::shared_ptr<const Sprite> sprite_;
    float startSize_ = 10.0f;
    float endSize_ = 10.0f;
    Color startColor_{1.0f, 1.0f, 1.0f, 1.0f};
    Color endColor_{1.0f, 1.0f, 1.0f, 1.0f};
    float spread_ = 0.0f;
    float speedJitter_ = 0.0f;
    std::vector<Ref<Component>> colliders_;
};

}  // namespace engine
