/*
 * Bends a tree's mesh sideways every frame, with the shift growing from foot to crown. Awake gives
 * the renderer a square if it has no mesh, and a material of its own. LateUpdate then keeps the
 * mesh it finds as the rest shape, draws a bent copy and asks Sway for the shift of each corner.
 * The sway values are cached from the material, so new values on the same material go unnoticed
 * until ReadSway is called.
 */
#include "src/adventure/objects/AdventureTreeShader.h"

#include <algorithm>
#include <cmath>

#include "engine/assets/Material.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/scene/MeshRenderer.h"
#include "engine/scene/SpriteRenderer.h"

namespace Adventures {

std::shared_ptr<const engine::ObjectTemplate> AdventureTreeShader::Template() {
    // Built on the first call and shared by later ones. The JSON spells the name out again, so it
    // must change together with kName.
    static const std::shared_ptr<const engine::ObjectTemplate> made = [] {
        auto tree = std::make_shared<engine::ObjectTemplate>(kName);
        tree->json = R"({"name": "SG_Tree", "components": ["MeshRenderer", "AdventureTreeShader"]})";
        return tree;
    }();
    return made;
}

float AdventureTreeShader::Sway(float h, double t, float timeOffset, float offset, float lowestPointPercent) {
    // The cap at 0.99 keeps the divisor below from reaching zero.
    const float ground = std::clamp(lowestPointPercent, 0.f, 0.99f);
    if (!(h > ground)) {
        return 0.f;
    }
    // Squared below, so the trunk curves instead of leaning straight: with ground 0.2, a corner at
    // h 0.6 has reach 0.5 and swings a quarter as far as the crown, at most 0.0125 for an offset
    // of 1.
    const float reach = (h - ground) / (1.f - ground);
    // Stiffer trees (a larger offset) swing less.
    const float stiffness = offset > 0.f ? offset : 1.f;
    const double phase = (t + static_cast<double>(timeOffset)) * kSpeed;
    return static_cast<float>(std::sin(phase)) * kSwing * reach * reach / stiffness;
}

engine::MeshRenderer* AdventureTreeShader::Renderer() {
    if (!renderer_) {
        renderer_ = gameObject().GetComponent<engine::MeshRenderer>();
    }
    return renderer_.Get();
}

void AdventureTreeShader::ReadSway() {
    // Cleared first, so that an early return leaves no match and LateUpdate reads again once there
    // is a material.
    swayFrom_ = nullptr;
    engine::MeshRenderer* renderer = Renderer();
    if (renderer == nullptr) {
        return;
    }
    const std::shared_ptr<const engine::Material>& material = renderer->sharedMaterial();
    if (!material) {
        return;
    }
    static const int timeOffsetId = engine::Material::PropertyToID("_TimeOffset");
    static const int offsetId = engine::Material::PropertyToID("_Offset");
    static const int lowestId = engine::Material::PropertyToID("_LowestPointPercent");
    timeOffset_ = material->GetFloat(timeOffsetId);
    offset_ = material->GetFloat(offsetId);
    lowestPointPercent_ = material->GetFloat(lowestId);
    swayFrom_ = material.get();
}

void AdventureTreeShader::Awake() {
    engine::MeshRenderer* renderer = Renderer();
    if (renderer == nullptr) {
        return;
    }
    if (!renderer->mesh()) {
        // A unit square: the object scales it to its picture.
        renderer->SetMesh(engine::Mesh::Quad(kName, {1.f, 1.f}));
    }
    renderer->SetSharedMaterial(std::make_shared<engine::Material>(kName));
    // Drawn where the object's own picture would be in the island's order.
    if (auto* owner = gameObject().GetComponentInParent<engine::SpriteRenderer>()) {
        renderer->SetSortingLayerName(owner->sortingLayerName());
        renderer->FollowSortingOrderOf(owner);
    }
}

void AdventureTreeShader::LateUpdate() {
    engine::MeshRenderer* renderer = Renderer();
    if (renderer == nullptr || !renderer->mesh()) {
        return;
    }
    // bent_ starts null, so the first frame comes through here too; after that the copy is reused
    // until another mesh is set.
    if (renderer->mesh() != bent_) {
        // A new mesh (the object's finer one): the shape to bend from.
        rest_ = renderer->mesh();
        bent_ = std::make_shared<engine::Mesh>(*rest_);
        renderer->SetMesh(bent_);
    }
    const std::shared_ptr<const engine::Material>& material = renderer->sharedMaterial();
    if (!material) {
        return;
    }
    if (material.get() != swayFrom_) {
        // Another material (the renderer's own copy, made when the object
        // first wrote to it): its values are the ones drawn.
        ReadSway();
    }
    const double t = engine::Time::time();
    const std::vector<engine::Vector3>& rest = rest_->vertices();
    std::vector<engine::Vector3>& corners = bent_->mutableVertices();
    // Each frame starts from the rest shape; otherwise the shifts would add up and the tree would
    // drift out of shape.
    corners.assign(rest.begin(), rest.end());
    for (engine::Vector3& corner : corners) {
        // The square runs from -0.5 (foot) to 0.5 (crown).
        corner.x += Sway(corner.y + 0.5f, t, timeOffset_, offset_, lowestPointPercent_);
    }
}

}  // namespace Adventures
