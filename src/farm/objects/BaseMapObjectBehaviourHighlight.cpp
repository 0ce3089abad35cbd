// The press: the hover animation and the highlight, a step of lightness on
// the object's pictures from press to release, on per-renderer copies whose
// shared materials are put back on release.
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/scene/Animation.h"
#include "engine/scene/MeshRenderer.h"
#include "engine/scene/SkinnedMeshRenderer.h"
#include "engine/scene/SpriteRenderer.h"
#include "src/farm/objects/BaseMapObjectBehaviour.h"

namespace {
constexpr const char* kShadowsLayer = "Shadows";
}  // namespace

// The event goes out last, so its listeners find isMouseOver set and the hover and highlight
// already begun.
void BaseMapObjectBehaviour::OnTouchEnter() {
    isMouseOver = true;
    if (!muteAnimation) {
        if (isLegacy) {
            // Only templates with a clip player set isLegacy; one without is
            // a template fault, skipped rather than trusted.
            if (animation) {
                animation->Play();
            }
        } else {
            SetAnimatorParameterTrigger(animatorHoverT_ID);
        }
    }
    if (!muteHighlight) {
        isHighlighted(true);
    }
    OnMouseEnterAction.Emit();
}

// Release takes back the highlight but does not stop the hover animation, which is left to run.
void BaseMapObjectBehaviour::OnTouchExit() {
    isMouseOver = false;
    if (!muteHighlight) {
        isHighlighted(false);
    }
    OnMouseExitAction.Emit();
}

// Works on sprites, meshes and skinned meshes in turn. For each kind the first call records the
// shared materials, a press changes the lightness, and a release puts the recorded materials back.
void BaseMapObjectBehaviour::isHighlighted(bool value) {
    // The component sits on the root: the whole object is the root and its
    // children; childHighlight narrows it to the map object proper.
    engine::GameObject& scope = childHighlight ? mapObjectObject() : gameObject();
    const float c = value ? LIGHTNESS_MAX : LIGHTNESS_DEFAULT;

    std::vector<engine::SpriteRenderer*> sprites;
    // Inactive sprites are included only if isHiddenHighlight is set, while both mesh searches
    // below include inactive ones. Sprites on the shadow layer are left out so that a shadow does
    // not light up with its object.
    for (engine::SpriteRenderer* sprite : scope.GetComponentsInChildren<engine::SpriteRenderer>(isHiddenHighlight)) {
        if (sprite->sortingLayerName() != kShadowsLayer) {
            sprites.push_back(sprite);
        }
    }
    // The record must be taken before material() is first called below, because that gives the
    // renderer its own copy. It is then kept between presses, so renderers added later are not in
    // it.
    if (!_sharedMaterialOfSprites) {
        _sharedMaterialOfSprites.emplace();
        for (engine::SpriteRenderer* sprite : sprites) {
            (*_sharedMaterialOfSprites)[sprite->InstanceId()] = {engine::Ref<engine::SpriteRenderer>(sprite),
                                                                 {sprite->sharedMaterial()}};
        }
    }
    for (engine::SpriteRenderer* sprite : sprites) {
        const auto recorded = _sharedMaterialOfSprites->find(sprite->InstanceId());
        if (value) {
            sprite->material()->SetFloat(m_ShaderHighlightID, LIGHTNESS_MAX);
        } else if (recorded != _sharedMaterialOfSprites->end()) {
            sprite->SetSharedMaterial(recorded->second.second.front());
        } else {
            // A sprite that joined after the record was taken has no shared material to return to,
            // so its own copy is set back to the default lightness.
            sprite->material()->SetFloat(m_ShaderHighlightID, LIGHTNESS_DEFAULT);
        }
    }

    // White, with the lightness as its alpha: LIGHTNESS_MAX on press and LIGHTNESS_DEFAULT on
    // release.
    const engine::Color overlay{1.0f, 1.0f, 1.0f, c};
    std::vector<engine::MeshRenderer*> meshes = scope.GetComponentsInChildren<engine::MeshRenderer>(true);
    if (!_sharedMaterialsOfMeshes) {
        _sharedMaterialsOfMeshes.emplace();
        for (engine::MeshRenderer* mesh : meshes) {
            (*_sharedMaterialsOfMeshes)[mesh->InstanceId()] = {engine::Ref<engine::MeshRenderer>(mesh),
                                                               mesh->sharedMaterials()};
        }
    }
    for (engine::MeshRenderer* mesh : meshes) {
        if (mesh->IsDestroyed()) {
            continue;
        }
        const auto recorded = _sharedMaterialsOfMeshes->find(mesh->InstanceId());
        // No copy exists to throw away in this mode, so press and release both write the overlay
        // into the recorded materials. Other renderers that use the same material change with it.
        if (isIgnoreInstanceMaterial) {
            if (recorded == _sharedMaterialsOfMeshes->end()) {
                continue;
            }
            // The shared materials themselves change: objects named in the
            // configuration never get copies.
            for (const auto& material : recorded->second.second) {
                // The interface's built-in default is never a mesh's to change.
                if (material && material != engine::Material::DefaultUI()) {
                    const_cast<engine::Material&>(*material).SetColor(m_ShaderOverlayColorID, overlay);
                }
            }
            mesh->SetSharedMaterials(recorded->second.second);
        } else if (value || recorded == _sharedMaterialsOfMeshes->end()) {
            // Also the release path for a mesh without a record: the overlay then carries the
            // default lightness, which undoes the press on the mesh's own materials.
            for (const auto& own : mesh->materials()) {
                own->SetColor(m_ShaderOverlayColorID, overlay);
            }
        } else {
            // Putting the shared materials back removes the overlay, as it was written only to the
            // copies.
            mesh->SetSharedMaterials(recorded->second.second);
        }
    }

    std::vector<engine::SkinnedMeshRenderer*> skinned =
        scope.GetComponentsInChildren<engine::SkinnedMeshRenderer>(true);
    if (!_sharedMaterialsOfSkinnedMeshes) {
        _sharedMaterialsOfSkinnedMeshes.emplace();
        for (engine::SkinnedMeshRenderer* mesh : skinned) {
            (*_sharedMaterialsOfSkinnedMeshes)[mesh->InstanceId()] = {engine::Ref<engine::SkinnedMeshRenderer>(mesh),
                                                                      mesh->sharedMaterials()};
        }
    }
    for (engine::SkinnedMeshRenderer* mesh : skinned) {
        if (mesh->IsDestroyed()) {
            continue;
        }
        const auto recorded = _sharedMaterialsOfSkinnedMeshes->find(mesh->InstanceId());
        // The same rule as for plain meshes, except that isIgnoreInstanceMaterial is not
        // consulted: skinned meshes are changed through their own materials even when it is set.
        if (value || recorded == _sharedMaterialsOfSkinnedMeshes->end()) {
            for (const auto& own : mesh->materials()) {
                own->SetColor(m_ShaderOverlayColorID, overlay);
            }
        } else {
            mesh->SetSharedMaterials(recorded->second.second);
        }
    }
}

// For use after an object's materials have been replaced. With the records dropped, the
// isHighlighted(false) call takes new ones from what the renderers hold at that moment, and later
// releases restore those.
void BaseMapObjectBehaviour::ResetSharedMaterials() {
    _sharedMaterialOfSprites.reset();
    _sharedMaterialsOfMeshes.reset();
    _sharedMaterialsOfSkinnedMeshes.reset();
    isHighlighted(false);
}
