#pragma once

#include <memory>
#include <string>

#include "engine/core/Ref.h"
#include "engine/core/Subscription.h"
#include "engine/core/Task.h"
#include "engine/data/JSONNode.h"
#include "engine/math/Vector.h"
#include "src/farm/objects/BaseMapObjectBehaviour.h"

namespace engine {
class GameObject;
class RuntimeAnimatorController;
}  // namespace engine

// The visual component of a building around the farm. Beside the common
// component's look it keeps the building's skeletal animation in a child of
// its own, made from the template `spinePrefab` at `spineObjectPosition`
// (with `spineAnimatorController` on its animator when both exist), instead
// of a skeletal animation that sits on the building from the start; a baked
// template for the building wins over the skeleton.
//
// Kind components never derive from this class: they hold the building's
// visual component as a BaseMapObjectBehaviour and reach this behaviour
// through its virtual operations.
//
// Content runs may overlap (the start hook and the map's start-up pass both
// ask): a run re-reads the child after every wait, so only the run that
// finds none makes one.
class BaseOutmapMapObjectBehaviour : public BaseMapObjectBehaviour {
public:
    static constexpr const char* kTemplateBlock = "outmapBase";

    // The template of the skeletal child, as template data; null: no child
    // of its own, the common content of the building's category.
    engine::JSONNode spinePrefab;
    // The child made from spinePrefab; none until made and after removal.
    engine::Ref<engine::GameObject> spineObject;
    engine::Vector3 spineObjectPosition{};
    // Installed on the child's animator; none keeps the template's own.
    std::shared_ptr<engine::RuntimeAnimatorController> spineAnimatorController;

    // Chooses the building's content: the per-stage update for buildings
    // with stage animations, else the content routine below. The task
    // completes once the content is chosen and its loads are started.
    engine::Task<> InitializeContent() override;
    // Skeletal content for the stage is (now) in place; a child is made on
    // demand when the stage has skeleton data.
    bool UpdateSpineAnimationByStage(const std::string& stageSuffix) override;
    // Destroys the skeletal child, then the common removal.
    void RemoveSpineAnimationContent() override;

    // The baked template under `transform` when one exists; else the child
    // from `prefab` with the skeleton data; else the common content.
    engine::Task<> InitDefaultSpineOrBakedAnimationWithPrefabAndController(
        engine::JSONNode prefab, engine::Ref<engine::GameObject> transform, engine::Ref<engine::GameObject> spineObjectIn,
        std::shared_ptr<engine::RuntimeAnimatorController> controller);
    // After a collider rebuild: the skeleton's culling follows what shows.
    void OnResetCollider();

private:
    void CreateSpineObject(const engine::JSONNode& prefab, engine::GameObject* parent,
                           const std::shared_ptr<engine::RuntimeAnimatorController>& controller);

    engine::Subscription m_ResetColliderAfterAnimations;
};
