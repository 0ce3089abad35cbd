#pragma once

#include "engine/assets/ObjectTemplateBuilder.h"
#include "engine/core/Ref.h"
#include "engine/data/JSONNode.h"
#include "engine/math/Vector.h"

namespace engine {
class GameObject;
}  // namespace engine
class BaseMapObjectBehaviour;

// The notice shield an outer-map building shows over itself: made from the
// building's own template under its visual component, at a local place the
// building keeps; each building holds its template, place and instance.
class OutmapNoticeShield {
public:
    // Makes the shield when none shows and the building and template exist;
    // `owner` names the building in the log when it has no template.
    static void Create(BaseMapObjectBehaviour* building, const engine::JSONNode& prefab, engine::Vector3 position,
                       engine::Ref<engine::GameObject>& shield, const char* owner);
    static void Remove(engine::Ref<engine::GameObject>& shield);
    // The place taken, and a shield that shows moved there.
    static void Move(engine::Ref<engine::GameObject>& shield, engine::Vector3& position, engine::Vector3 to);
    // A building's template block with its shield: "shieldPrefab" (a
    // template) and "shieldPosition" (its local place); other keys are the
    // building's own.
    static void ReadTemplateBlock(const engine::JSONNode& block, engine::JSONNode& prefab, engine::Vector3& position,
                                  engine::ObjectTemplateBuilder::Problems& problems);
};
