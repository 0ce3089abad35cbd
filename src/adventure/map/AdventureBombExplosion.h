#pragma once

#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector.h"

namespace engine {
class GameObject;
class Sprite;
class SpriteRenderer;
}  // namespace engine

namespace Adventures {

// The blast of a bomb: its picture swells and fades over its lifetime, then
// the object goes.
class AdventureBombExplosion : public engine::Component {
public:
    // A blast at the point under the parent, gone after lifetime seconds.
    static engine::GameObject* Spawn(engine::GameObject& parent, engine::Vector3 point,
                                     std::shared_ptr<const engine::Sprite> sprite, float lifetime);
    float lifetime = 3.1f;
    float age = 0.f;
    engine::Ref<engine::SpriteRenderer> renderer;

protected:
    void Update() override;
};

}  // namespace Adventures
