// How an adventure object shows itself: its state's picture (a sprite, an
// animated child, a skeletal figure or the swaying tree mesh), its fades in
// and out of the fog and the tap area that follows them, the bomb's
// highlight, its bounds and work positions, and its fence line.
#include <algorithm>
#include <array>
#include <cmath>

#include "engine/assets/Material.h"
#include "engine/assets/ObjectTemplate.h"
#include "engine/assets/ObjectTemplateBuilder.h"
#include "engine/assets/Sprite.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/Wait.h"
#include "engine/math/ColorUtility.h"
#include "engine/scene/Animation.h"
#include "engine/scene/MeshRenderer.h"
#include "engine/scene/ParticleSystem.h"
#include "engine/scene/ParticleSystemRenderer.h"
#include "engine/scene/PolygonCollider2D.h"
#include "engine/scene/SkeletonAnimation.h"
#include "engine/scene/SkinnedMeshRenderer.h"
#include "engine/scene/SpriteRenderer.h"
#include "engine/scene/Transform.h"
#include "src/adventure/map/AdventureInputManager.h"
#include "src/adventure/map/AdventureMapObjectsManager.h"
#include "src/adventure/map/AdventureSectorManager.h"
#include "src/adventure/map/AdventureTileManager.h"
#include "src/adventure/objects/AdventureObject.h"
#include "src/adventure/objects/AdventureTreeShader.h"
#include "src/adventure/travel/AdventureBundleManager.h"

namespace Adventures {

// Named, not anonymous: the folder's sources are compiled in batches.
namespace objectlook {

// The tree shader's properties (AdventureTreeShader reads the same).
int Id(const char* name) { return engine::Material::PropertyToID(name); }

constexpr engine::Color kWhite{1.f, 1.f, 1.f, 1.f};
// The far end of the glow's pulse on meshes.
constexpr engine::Color kGlowGrey{0.75f, 0.75f, 0.75f, 1.f};

// A sprite's box in its renderer's local units: its rectangle around the pivot.
engine::Bounds LocalBounds(const engine::Sprite& sprite) {
    const engine::Vector2 size = sprite.LocalSize();
    return {{(0.5f - sprite.pivot.x) * size.x, (0.5f - sprite.pivot.y) * size.y, 0.f}, {size.x, size.y, 0.f}};
}

// The tree's shader reads its sway values when they change, not every frame.
void SwayValuesChanged(engine::MeshRenderer* mesh) {
    if (auto* shader = mesh->gameObject().GetComponent<AdventureTreeShader>()) {
        shader->ReadSway();
    }
}

void SetMaterialColor(engine::Renderer* renderer, engine::Color color) {
    if (renderer != nullptr) {
        renderer->material()->SetColor(Id("_Color"), color);
    }
}

// One frame of the glow on the meshes: grey at t 0, white at t 1.
void GlowStep(engine::Renderer* mesh, engine::Renderer* figure, float t) {
    const engine::Color color = engine::ColorUtility::LerpUnclamped(kGlowGrey, kWhite, t);
    SetMaterialColor(mesh, color);
    SetMaterialColor(figure, color);
}

// A tree is drawn by its swaying mesh only where the scene gave the registry
// the mesh's template (devices with the memory for it); elsewhere, and once
// the template proved to hold no mesh, it shows its pictures as any object.
bool DrawnByTreeMesh(const AdventureObject& object) {
    const AdventureMapObjectsManager* manager = AdventureMapObjectsManager::Singleton();
    return object.shader && manager != nullptr && manager->prefabTreeShader != nullptr;
}

// The first mesh renderer of a skeletal child, flat or skinned.
engine::Renderer* FirstMesh(engine::GameObject& root) {
    if (auto* mesh = root.GetComponentInChildren<engine::MeshRenderer>(true)) {
        return mesh;
    }
    return root.GetComponentInChildren<engine::SkinnedMeshRenderer>(true);
}

}  // namespace objectlook

// --- the state's picture --------------------------------------------------------------------------------------

void AdventureObject::SetSprite(std::shared_ptr<const engine::Sprite> sprite, const std::string& spriteName) {
    engine::SpriteRenderer* main = mainSpriteRenderer();
    if (main == nullptr) {
        return;
    }
    for (const auto& ref : spriteRenderers) {
        if (engine::SpriteRenderer* renderer = ref.Get()) {
            renderer->SetEnabled(lastAlpha > 0.f);
        }
    }
    main->SetSprite(sprite);
    if (objectlook::DrawnByTreeMesh(*this)) {
        if (lastAlpha > 0.f) {
            InitTreeShaderMesh();
        } else {
            RemoveTreeShaderMesh();
        }
    }
    engine::MeshRenderer* mesh = meshRenderer();
    if (mesh != nullptr && sprite != nullptr) {
        if (objectlook::DrawnByTreeMesh(*this)) {
            // The tree mesh draws the picture; the sprites stay off.
            mesh->SetEnabled(lastAlpha > 0.f);
            mesh->material()->SetTexture(objectlook::Id("_Texture"), AdventureBundleManager::GetTexture2D(sprite, spriteName));
            FitTreeMesh(*sprite);
            for (const auto& ref : spriteRenderers) {
                if (engine::SpriteRenderer* renderer = ref.Get()) {
                    renderer->SetEnabled(false);
                }
            }
        } else {
            mesh->SetEnabled(false);
        }
    }
    if (particle) {
        UpdateParticleState(particleType, lastAlpha >= 1.f);
    }
}

engine::PolygonCollider2D* AdventureObject::AddPolygonCollider(bool enabled) {
    engine::SpriteRenderer* main = mainSpriteRenderer();
    // On the picture's own object: the outline is in that renderer's units.
    engine::GameObject& holder = main != nullptr ? main->gameObject() : gameObject();
    auto* collider = holder.AddComponent<engine::PolygonCollider2D>();
    collider->CreateFromSprite(main != nullptr ? main->sprite().get() : nullptr);
    collider->SetLayer(AdventureInputManager::ADVENTURE_OBJECT_LAYER);
    collider->SetEnabled(enabled);
    myCollider = collider;
    return collider;
}

bool AdventureObject::ColliderFollowsPicture(const AdventureObjectState* state) {
    return state != nullptr && !state->spriteData.name.empty() &&
           (state->spriteData.collider() != nullptr || state->spriteData.sprite() != nullptr);
}

void AdventureObject::UpdateCollider() {
    if (ObjectType == Type::InactiveCharacter || ignoreTap) {
        return;
    }
    const std::shared_ptr<AdventureObjectState> state = GetCurrentState();
    if (!ColliderFollowsPicture(state.get())) {
        return;
    }
    if (const std::vector<AdventureBundleManager::ColliderData>* outlines = state->spriteData.collider()) {
        // The picture's own outlines, where its record lists them.
        engine::PolygonCollider2D* collider = myCollider ? myCollider.Get() : AddPolygonCollider(lastAlpha >= 1.f);
        collider->SetPathCount(outlines->size());
        for (std::size_t i = 0; i < outlines->size(); ++i) {
            collider->SetPath(i, (*outlines)[i].points);
        }
        return;
    }
    // Else the outline of the new picture, taking taps as the old one did.
    const bool enabled = myCollider ? myCollider->enabled() : lastAlpha >= 1.f;
    if (myCollider) {
        myCollider->SetEnabled(false);
        engine::Object::Destroy(myCollider.Get());
        myCollider = nullptr;
    }
    AddPolygonCollider(enabled);
}

std::shared_ptr<const engine::ObjectTemplate> AdventureObject::SpineChildTemplate() {
    static const std::shared_ptr<const engine::ObjectTemplate> made = [] {
        auto figure = std::make_shared<engine::ObjectTemplate>("Spine");
        figure->json = R"({"name": "Spine", "components": ["SkeletonAnimation", "SkinnedMeshRenderer"]})";
        return figure;
    }();
    return made;
}

void AdventureObject::InitSpineAnimation(const std::string& nameId) {
    const AdventureMapObjectsManager* manager = AdventureMapObjectsManager::Singleton();
    if (manager == nullptr || !manager->m_PrefabSpineObject ||
        !AdventureObjectState::SpriteData::IsPictureName(nameId)) {
        return;
    }
    const std::shared_ptr<const engine::SkeletonData> data = AdventureBundleManager::GetSkeletonAnimation(nameId);
    if (data == nullptr) {
        return;
    }
    if (!spineObject) {
        engine::GameObject* child = engine::ObjectTemplateBuilder::Build(*manager->m_PrefabSpineObject, &gameObject()).root;
        if (child == nullptr) {
            return;
        }
        spineObject = child;
        skeletonAnimation = child->GetComponentInChildren<engine::SkeletonAnimation>(true);
        spineMeshRenderer = objectlook::FirstMesh(*child);
    }
    if (engine::SkeletonAnimation* figure = skeletonAnimation.Get()) {
        figure->SetSkeletonDataAsset(data);
        figure->Initialize(true);
    }
    if (engine::SpriteRenderer* main = mainSpriteRenderer()) {
        // The mask keeps the bounds and a later collider on the figure.
        main->SetSprite(AdventureBundleManager::GetSkeletonMaskImage(nameId));
        main->SetEnabled(false);
    }
    isSpineInited = true;
}

void AdventureObject::InitTreeShaderMesh() {
    const AdventureMapObjectsManager* manager = AdventureMapObjectsManager::Singleton();
    if (meshRenderer_ || manager == nullptr || !manager->prefabTreeShader) {
        return;
    }
    engine::GameObject* tree = engine::ObjectTemplateBuilder::Build(*manager->prefabTreeShader, &gameObject()).root;
    if (tree == nullptr) {
        return;
    }
    engine::MeshRenderer* mesh = tree->GetComponent<engine::MeshRenderer>();
    if (mesh == nullptr) {
        mesh = tree->GetComponentInChildren<engine::MeshRenderer>(true);
    }
    if (mesh == nullptr) {
        // A template that draws nothing: made once, not at every fade, and
        // the tree keeps to its pictures.
        engine::Object::Destroy(tree);
        shader = false;
        return;
    }
    treeMeshObject_ = tree;
    meshRenderer_ = mesh;
    // What the template draws with, before this tree takes its own copy.
    treeSharedMaterial_ = mesh->sharedMaterial();
    // Enough corners for the sway to bend the picture.
    if (mesh->mesh()) {
        mesh->SetMesh(mesh->mesh()->SubdividedNine());
    }
    // Neighbouring trees sway out of step.
    mesh->material()->SetFloat(objectlook::Id("_TimeOffset"), engine::Random::Range(0.f, 1000.f));
    objectlook::SwayValuesChanged(mesh);
    const std::shared_ptr<AdventureObjectState> state = GetCurrentState();
    const std::shared_ptr<const engine::Sprite> sprite = state != nullptr ? state->spriteData.sprite() : nullptr;
    if (sprite == nullptr) {
        return;
    }
    mesh->material()->SetTexture(objectlook::Id("_Texture"),
                                 AdventureBundleManager::GetTexture2D(sprite, state->spriteData.name));
    FitTreeMesh(*sprite);
}

void AdventureObject::FitTreeMesh(const engine::Sprite& sprite) {
    engine::MeshRenderer* mesh = meshRenderer();
    if (mesh == nullptr) {
        return;
    }
    const engine::SpriteRenderer* first = mainSpriteRenderer();
    const engine::Bounds own = objectlook::LocalBounds(sprite);
    // The size the object's own picture is shown at.
    const engine::Vector2 shown =
        first != nullptr && first->sprite() ? first->sprite()->LocalSize() : engine::Vector2{own.size.x, own.size.y};
    engine::Transform* place = engine::Transform::Of(mesh->gameObject());
    place->SetLocalScale({shown.x, shown.y, 1.f});
    place->SetLocalPosition(own.center);
    // Tall trees bend less at the top than small bushes.
    const float halfHeight = GetObjectBounds().size.y * 0.5f;
    const float offset = halfHeight >= 1.25f ? 2.f : (halfHeight >= 0.75f ? 1.6f : 1.8f);
    mesh->material()->SetFloat(objectlook::Id("_Offset"), offset);
    const float extentY = own.size.y * 0.5f;
    const float lowest = extentY > 0.f ? std::max(0.5f - 0.5f * own.center.y / extentY, 0.01f) : 0.01f;
    mesh->material()->SetFloat(objectlook::Id("_LowestPointPercent"), lowest);
    objectlook::SwayValuesChanged(mesh);
}

void AdventureObject::RemoveTreeShaderMesh() {
    const AdventureMapObjectsManager* manager = AdventureMapObjectsManager::Singleton();
    if (!meshRenderer_ || manager == nullptr || !manager->prefabTreeShader) {
        return;
    }
    // The tree's own copy of the material goes with it; the renderer keeps
    // the template's until its node is gone at the frame's end.
    meshRenderer_->SetSharedMaterial(treeSharedMaterial_);
    treeSharedMaterial_.reset();
    if (engine::GameObject* tree = treeMeshObject_.Get()) {
        engine::Object::Destroy(tree);
    }
    treeMeshObject_ = nullptr;
    meshRenderer_ = nullptr;
}

// --- fades -------------------------------------------------------------------------------------------------------

void AdventureObject::SetAlpha(float alpha) {
    alpha = std::clamp(alpha, 0.f, 1.f);
    if (alpha > 0.f && !isSpriteInited) {
        OnUpdateState();
    }
    if (alpha >= 1.f && !ignoreTap && !myCollider && ObjectType != Type::InactiveCharacter) {
        AddPolygonCollider(true);
    }
    if (myCollider) {
        // A partly faded object takes no taps.
        myCollider->SetEnabled(alpha >= 1.f);
    }
    // The tree mesh before the sprites: a template that turns out to draw
    // nothing leaves the tree to its sprites in this same call.
    if (objectlook::DrawnByTreeMesh(*this)) {
        if (alpha > 0.f) {
            InitTreeShaderMesh();
        } else {
            RemoveTreeShaderMesh();
        }
    }
    const bool tree = objectlook::DrawnByTreeMesh(*this);
    for (const auto& ref : spriteRenderers) {
        if (engine::SpriteRenderer* renderer = ref.Get()) {
            renderer->SetColor({1.f, 1.f, 1.f, alpha});
            renderer->SetEnabled(alpha > 0.f && !tree);
        }
    }
    if (engine::GameObject* animated = animatedGameObject.Get()) {
        animated->SetActive(alpha > 0.f);
    }
    if (engine::MeshRenderer* mesh = meshRenderer()) {
        objectlook::SetMaterialColor(mesh, {1.f, 1.f, 1.f, alpha});
        mesh->SetEnabled(alpha > 0.f && tree);
    }
    if (engine::Renderer* figure = spineMeshRenderer.Get()) {
        objectlook::SetMaterialColor(figure, {1.f, 1.f, 1.f, alpha});
        if (engine::SpriteRenderer* main = mainSpriteRenderer()) {
            main->SetEnabled(false);
        }
        if (engine::GameObject* child = spineObject.Get()) {
            // Parked far off rather than rebuilt: a figure is costly to set up.
            engine::Transform* place = engine::Transform::Of(*child);
            const engine::Vector3 wanted = alpha < 0.2f ? defaultSpinePositionBeforeInit : engine::Vector3{};
            if (place->localPosition() != wanted) {
                place->SetLocalPosition(wanted);
            }
        }
    }
    if (particle) {
        UpdateParticleState(particleType, alpha >= 1.f);
    }
}

void AdventureObject::UpdateParticleState(AdventureObjectState::ParticleType type, bool visible) {
    engine::ParticleSystem* system = particle.Get();
    if (system == nullptr) {
        return;
    }
    const bool show = visible && type != AdventureObjectState::ParticleType::None;
    engine::GameObject& node = system->gameObject();
    if (node.activeSelf() != show) {
        node.SetActive(show);
    }
    if (show) {
        const engine::Bounds bounds = GetObjectBounds();
        engine::Transform::Of(node)->SetPosition(bounds.center);
        // Over the middle of the picture: half its extents each way.
        system->shape().scale = {bounds.size.x * 0.25f, bounds.size.y * 0.25f, bounds.size.z * 0.25f};
        const engine::SpriteRenderer* main = mainSpriteRenderer();
        engine::ParticleSystemRenderer* drawn = system->renderer();
        if (main != nullptr && drawn != nullptr) {
            // Drawn just over the picture they fly about.
            drawn->SetSortingLayerName(main->sortingLayerName());
            drawn->SetSortingOrder(main->sortingOrder() + 1);
        }
    }
}

bool AdventureObject::TakeOverFade(float& delay) {
    if (!currentFade.IsValid()) {
        return false;
    }
    StopRoutine(currentFade);
    currentFade = {};
    // The smaller of the two waits. Once the running fade's wait has passed
    // what is left of it is 0 or less: the new fade goes on from where the
    // old one stands and, as the old one would have, ends by looking whether
    // the object is now seen (its unlock events hang on that).
    delay = std::min(delay, unusedDelay);
    return unusedDelay <= 0.f;
}

void AdventureObject::FadeIn(float alpha, float delay) { Fade(alpha, delay, 2.f); }

void AdventureObject::FadeOut(float alpha, float delay, float animSpeed) {
    // A speed that never lowers the alpha would wait for ever: such a fade is instant.
    Fade(alpha, delay, animSpeed > 0.f ? -animSpeed : 0.f);
}

void AdventureObject::Fade(float alpha, float delay, float speed) {
    const bool takesOver = TakeOverFade(delay);
    const engine::SpriteRenderer* main = mainSpriteRenderer();
    if (main != nullptr && main->alpha() < 1.f) {
        invisible = true;
    }
    lastAlpha = alpha;
    // A wait the ripple has already passed (below 0) is a fade all the same.
    if ((delay != 0.f || takesOver) && speed != 0.f && gameObject().activeInHierarchy()) {
        unusedDelay = delay;
        currentFade = StartRoutine(FadeRoutine(alpha, speed));
        return;
    }
    SetAlpha(alpha);
    invisible = alpha != 1.f;
}

engine::Routine AdventureObject::FadeRoutine(float target, float speed) {
    // What is left of the wait stays in unusedDelay, 0 or less once it has
    // passed: a fade asked for meanwhile reads it there.
    while (unusedDelay > 0.f) {
        unusedDelay -= static_cast<float>(engine::Time::deltaTime());
        co_await engine::EndOfFrame();
    }
    // Bounded by the renderer: without one the fade ends at once.
    const auto short_of_target = [&] {
        const float now = mainSpriteRenderer()->alpha();
        return speed > 0.f ? now < target : now > target;
    };
    while (mainSpriteRenderer() != nullptr && short_of_target()) {
        SetAlpha(mainSpriteRenderer()->alpha() + speed * static_cast<float>(engine::Time::deltaTime()));
        co_await engine::NextFrame();
    }
    EndFade(target);
}

void AdventureObject::EndFade(float target) {
    SetAlpha(target);
    currentFade = {};
    invisible = target != 1.f;
    ValidateVisibility();
}

bool AdventureObject::IsVisible() const {
    if (IsDestroyed()) {
        return false;
    }
    const engine::SpriteRenderer* main = mainSpriteRenderer();
    return main != nullptr && main->alpha() == 1.f;
}

bool AdventureObject::IsSeenThroughFog() const {
    if (invisible || !IsVisible()) {
        return false;
    }
    const AdventureSectorManager* fog = AdventureSectorManager::Singleton();
    if (fog == nullptr || !fog->initialized) {
        return true;
    }
    const AdventureSectorManager::CellMech* cell = fog->GetCell(GetSpriteCenter());
    return cell == nullptr || !cell->isFog;
}

// --- the highlight ------------------------------------------------------------------------------------------------

void AdventureObject::Glow(bool on) {
    engine::Animation* animation = animationGlow.Get();
    if (animation == nullptr) {
        return;
    }
    isGlowing = on;
    if (coroutineGlow.IsValid()) {
        StopRoutine(coroutineGlow);
        coroutineGlow = {};
    }
    if (on) {
        animation->Play();
        if (gameObject().activeInHierarchy()) {
            coroutineGlow = StartRoutine(GlowRoutine());
        }
        return;
    }
    animation->Stop();
    // White again, at the alpha the fades gave.
    for (const auto& ref : spriteRenderers) {
        if (engine::SpriteRenderer* renderer = ref.Get()) {
            renderer->SetColor({1.f, 1.f, 1.f, renderer->alpha()});
        }
    }
    objectlook::SetMaterialColor(meshRenderer(), objectlook::kWhite);
    // The pulse greyed the figure too: white again at its faded alpha, or
    // it would stay grey until its next fade.
    if (engine::Renderer* figure = spineMeshRenderer.Get()) {
        const std::shared_ptr<const engine::Material>& shared = figure->sharedMaterial();
        const float alpha = shared != nullptr ? shared->FindColor(objectlook::Id("_Color")).value_or(objectlook::kWhite).a
                                              : 1.f;
        objectlook::SetMaterialColor(figure, {1.f, 1.f, 1.f, alpha});
    }
}

engine::Routine AdventureObject::GlowRoutine() {
    // From white to grey and back over about two seconds, on the meshes the
    // sprites' own glow animation does not reach.
    float t = 1.f;
    bool down = true;
    while (true) {
        // The colour is worked out outside the routine's frame: constants
        // read across a suspension have come back as zero from this compiler.
        objectlook::GlowStep(meshRenderer(), spineMeshRenderer.Get(), t);
        const float step = static_cast<float>(engine::Time::deltaTime());
        if (down) {
            t -= step;
            if (t <= 0.f) {
                t = 0.f;
                down = false;
            }
        } else {
            t += step;
            if (t >= 1.f) {
                t = 1.f;
                down = true;
            }
        }
        co_await engine::NextFrame();
    }
}

// --- bounds and work positions ---------------------------------------------------------------------------------------

engine::Bounds AdventureObject::GetObjectBounds() const {
    const engine::SpriteRenderer* main = mainSpriteRenderer();
    engine::Bounds bounds = main != nullptr ? main->bounds() : engine::Bounds{GetPosition(), {}};
    if (const engine::PolygonCollider2D* collider = myCollider.Get()) {
        // A collider's box is its geometry whether or not it takes taps now.
        bounds = collider->bounds();
    } else if (const engine::SpriteRenderer* animated = animatedSpriteRenderer.Get(); animated && animated->sprite()) {
        bounds = animated->bounds();
    }
    return bounds;
}

engine::Vector3 AdventureObject::GetRightPlayerPosition() const { return PlayerPositionBeside(1.f); }

engine::Vector3 AdventureObject::GetLeftPlayerPosition() const { return PlayerPositionBeside(-1.f); }

engine::Vector3 AdventureObject::PlayerPositionBeside(float side) const {
    const engine::Vector3 position = GetPosition();
    if (GetCharacterAnimation() == "axe") {
        return position + engine::Vector3{side * playerPositionOffsetAxe, 0.f, 0.f};
    }
    const engine::SpriteRenderer* first = mainSpriteRenderer();
    engine::Bounds b;
    if (first != nullptr && first->sprite()) {
        b = first->bounds();
    } else if (!myCollider || !myCollider->enabled()) {
        return position;
    } else {
        b = GetObjectBounds();
    }
    return {b.center.x + side * (b.size.x * 0.5f) + side * playerPositionOffset, position.y, 0.f};
}

// --- the fence line -----------------------------------------------------------------------------------------------------

void AdventureObject::RevalidateFence(bool /*allowRecursive*/) {
    if (validatedFence) {
        return;
    }
    AdventureSectorManager* fog = AdventureSectorManager::Singleton();
    AdventureSectorManager::CellMech* own =
        fog != nullptr ? fog->FindCell(AdventureTileManager::GetSubtile(GetPosition())) : nullptr;
    if (own == nullptr) {
        return;
    }
    // A fence drawn to one side links the cells on that side of its line:
    // its own cell stands in for the neighbour across from the open side.
    std::array<AdventureSectorManager::CellMech*, 4> candidates = own->GetNeighbours();
    if (Id.find("left") != std::string::npos) {
        candidates[AdventureSectorManager::UpRight] = own;
        candidates[AdventureSectorManager::DownLeft] = nullptr;
    } else if (Id.find("right") != std::string::npos) {
        candidates[AdventureSectorManager::UpLeft] = own;
        candidates[AdventureSectorManager::DownRight] = nullptr;
    } else {
        return;
    }
    const auto link = [&](engine::Vector3 point) {
        engine::Vector3 target = point;
        float best = 0.f;
        const AdventureSectorManager::CellMech* nearest = nullptr;
        for (const auto* candidate : candidates) {
            if (candidate == nullptr) {
                continue;
            }
            const float dx = candidate->position.x - point.x;
            const float dy = candidate->position.y - point.y;
            const float dz = candidate->position.z - point.z;
            const float d = dx * dx + dy * dy + dz * dz;
            if (nearest == nullptr || d < best) {
                nearest = candidate;
                best = d;
            }
        }
        if (nearest != nullptr) {
            target = nearest->position;
        }
        if (AdventureSectorManager::CellMech* cell = fog->GetCell(target)) {
            fog->LinkFence(*cell, *this);
        }
    };
    if (!fencePoints.empty()) {
        link(fencePoints.front());
        link(fencePoints.back());
    }
    validatedFence = true;
}

}  // namespace Adventures
