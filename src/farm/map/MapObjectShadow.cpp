/*
 * Builds a shadow object in one call and keeps no state of its own. The object comes from the
 * template or from a bare child, then gets a renderer, the picture and the placement from the
 * record, in that order. The caller receives the root, which stays a child of the parent it passed
 * in.
 */
#include "src/farm/map/MapObjectShadow.h"

#include <utility>

#include "engine/assets/ObjectTemplateBuilder.h"
#include "engine/core/GameObject.h"
#include "engine/data/JSONNode.h"
#include "engine/scene/SpriteRenderer.h"
#include "engine/scene/Transform.h"

engine::GameObject* BuildMapObjectShadow(engine::GameObject& parent, const engine::JSONNode& shadowTemplate,
                                         std::shared_ptr<const engine::Sprite> sprite,
                                         const MapObjectBehaviour::MapObjectShadowParam& param,
                                         const char* fallbackName) {
    engine::GameObject* shadow = nullptr;
    if (shadowTemplate.IsObject()) {
        shadow = engine::ObjectTemplateBuilder::BuildParsed(shadowTemplate, &parent).root;
    }
    // Also reached when the template is an object but building it gave no root.
    if (shadow == nullptr) {
        shadow = parent.CreateChild(fallbackName);
    }
    engine::SpriteRenderer* renderer = shadow->GetComponentInChildren<engine::SpriteRenderer>(true);
    if (renderer == nullptr) {
        renderer = shadow->AddComponent<engine::SpriteRenderer>();
    }
    renderer->SetSprite(std::move(sprite));
    engine::Transform& at = *engine::Transform::Of(*shadow);
    // Written after the build, so the record's values replace any placement the template brought.
    at.SetLocalScale(engine::Vector3{param.scale_x, param.scale_y, 1.f});
    at.SetLocalPosition(engine::Vector3{param.pos_x, param.pos_y, 0.f});
    at.SetLocalEulerAngles(engine::Vector3{0.f, 0.f, param.rotation});
    return shadow;
}
