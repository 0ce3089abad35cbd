#pragma once

#include <memory>

#include "engine/assets/ObjectTemplate.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/scene/Mesh.h"

namespace engine {
class Material;
class MeshRenderer;
}  // namespace engine

namespace Adventures {

// The island's tree shader ("SG_Tree"): the mesh of a tree object sways in
// the wind, its foot still and its crown bending, each tree in its own time.
// It reads what the object puts on the mesh renderer's material: "_Texture"
// (the state's picture, drawn over the mesh), "_Color" (the fade and the
// glow), "_TimeOffset" (the tree's phase), "_Offset" (how stiff the tree is:
// larger for tall trees) and "_LowestPointPercent" (the share of the mesh,
// from its foot, that stands on the ground and never moves). Every frame it
// bends the corners of the mesh it was given into a copy the renderer draws.
// The three sway values change only when the object fits the tree to a new
// picture, so they are read then (ReadSway) and not every frame.
class AdventureTreeShader : public engine::Component {
public:
    static constexpr const char* kName = "SG_Tree";
    // How far the crown swings, as a share of the tree's width, at _Offset 1.
    static constexpr float kSwing = 0.05f;
    // Radians a second of the sway.
    static constexpr float kSpeed = 1.6f;

    // The tree mesh the map-object manager makes under a tree object: a
    // mesh renderer with this shader on a square of the picture's size.
    static std::shared_ptr<const engine::ObjectTemplate> Template();

    // The sideways shift of a corner at height share h (0 foot, 1 crown) at
    // time t, for the material's values; 0 at or below the ground share.
    static float Sway(float h, double t, float timeOffset, float offset, float lowestPointPercent);

    // Reads _TimeOffset, _Offset and _LowestPointPercent again from the
    // renderer's material: called by whoever has just set them.
    void ReadSway();

protected:
    void Awake() override;
    void LateUpdate() override;

private:
    engine::MeshRenderer* Renderer();

    engine::Ref<engine::MeshRenderer> renderer_;
    // The material the sway values were read from, and the values.
    const engine::Material* swayFrom_ = nullptr;
    float timeOffset_ = 0.f;
    float offset_ = 0.f;
    float lowestPointPercent_ = 0.f;
    // The mesh as given (its rest shape) and the copy drawn from it.
    std::shared_ptr<const engine::Mesh> rest_;
    std::shared_ptr<engine::Mesh> bent_;
};

}  // namespace Adventures
