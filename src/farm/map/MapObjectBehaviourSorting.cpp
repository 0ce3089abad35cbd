// Draw order of one map object: its run of sorting orders spread over its
// renderers by depth, the layers it moves between, its transparency and the
// grass patch under it on locked land.
#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/scene/Mathf.h"
#include "engine/scene/MeshRenderer.h"
#include "engine/scene/ParticleSystem.h"
#include "engine/scene/ParticleSystemRenderer.h"
#include "engine/scene/SkinnedMeshRenderer.h"
#include "engine/scene/SortingGroup.h"
#include "engine/scene/SpriteRenderer.h"
#include "engine/scene/Transform.h"
#include "src/core/MainManager.h"
#include "src/farm/map/MapObjectBehaviour.h"
#include "src/farm/objects/BaseMapObjectBehaviour.h"
#include "src/services/MainManagerSprites.h"

using engine::Vector3;

namespace {

// The depth key of an offset: thousandths, halves to the even neighbour.
int DepthKey(float z) { return engine::Mathf::RoundToInt(1000.f * z); }

// A null root gives an empty list, so the loops over the result need no test of their own.
template <typename T>
std::vector<T*> Under(engine::GameObject* root) {
    return root != nullptr ? root->GetComponentsInChildren<T>(true) : std::vector<T*>{};
}

}  // namespace

// Expects a list sorted from high to low and returns the position of the first entry not above the
// value. In {20, 0, -10}, 0 gives 1, 5 also gives 1, and -50 gives 3, the size of the list. A null
// list gives -1.
int MapObjectBehaviour::FindEqualOrCeil(const std::vector<int>* list, int value) {
    if (list == nullptr) {
        return -1;
    }
    for (std::size_t i = 0; i < list->size(); ++i) {
        if ((*list)[i] <= value) {
            return static_cast<int>(i);
        }
    }
    return static_cast<int>(list->size());
}

// Takes back the extraSortingOrder that the setter adds, so for a main sprite at depth 0, with the
// extra within its range, this returns the value that was set.
int MapObjectBehaviour::sortingOrder() const {
    const engine::SpriteRenderer* main =
        baseMapObjectBehaviour ? baseMapObjectBehaviour->spriteRenderer.Get() : nullptr;
    return (main != nullptr ? main->sortingOrder() : 0) - extraSortingOrder;
}

void MapObjectBehaviour::ResortMeshRenderers(int order, const std::string* layer) {
    const Vector3 own = transform().position();
    for (engine::MeshRenderer* mesh : Under<engine::MeshRenderer>(Root())) {
        // The offset is measured the first time a mesh is seen and reused afterwards, so a mesh
        // that moves within the object later keeps its first depth.
        const Vector3 offset =
            meshPositionDict.try_emplace(mesh->InstanceId(), mesh->transform().position() - own).first->second;
        // Meshes use their depth in thousandths directly, not their rank.
        const int o = std::max(0, DepthKey(-offset.z) + extraSortingOrder);
        // The cap keeps the mesh inside the object's own run of orders. With no extra, a depth of
        // -0.012 gives order + 12 if the run is long enough, and a depth behind the object gives
        // order itself.
        mesh->SetSortingOrder(order + std::min(o, maxSortingOrderCount - 1));
        if (layer != nullptr) {
            mesh->SetSortingLayerName(*layer);
        }
    }
}

// Works in two passes: first the offsets of the renderers are gathered and ranked by depth, then
// each gets v plus its rank counted from depth 0. The lower the z, the higher the order.
void MapObjectBehaviour::sortingOrder(int v) {
    // Goes first because it also fills meshPositionDict, whose depths take part in the ranking
    // below.
    ResortMeshRenderers(v, nullptr);
    engine::GameObject* root = Root();
    const Vector3 own = transform().position();
    const std::vector<engine::SpriteRenderer*> sprites = Under<engine::SpriteRenderer>(root);
    const std::vector<engine::ParticleSystem*> particles = Under<engine::ParticleSystem>(root);
    const std::vector<engine::SkinnedMeshRenderer*> skinned = Under<engine::SkinnedMeshRenderer>(root);
    for (engine::SpriteRenderer* sprite : sprites) {
        spritePositionDict.try_emplace(sprite->InstanceId(), sprite->transform().position() - own);
    }
    for (engine::ParticleSystem* particle : particles) {
        particlePositionDict.try_emplace(particle->InstanceId(),
                                         engine::Transform::Of(particle->gameObject())->position() - own);
    }
    for (engine::SkinnedMeshRenderer* mesh : skinned) {
        skinnedMeshPositionDict.try_emplace(mesh->InstanceId(), mesh->transform().position() - own);
    }

    m_ZList.clear();
    for (const auto* dict : {&meshPositionDict, &skinnedMeshPositionDict, &spritePositionDict, &particlePositionDict}) {
        for (const auto& [id, offset] : *dict) {
            const int key = DepthKey(offset.z);
            // Equal depths share one entry, so renderers at the same depth get the same order and
            // do not use up the run.
            if (std::find(m_ZList.begin(), m_ZList.end(), key) == m_ZList.end()) {
                m_ZList.push_back(key);
            }
        }
    }
    std::sort(m_ZList.begin(), m_ZList.end(), std::greater<>());

    // The rank of depth 0 is the zero point. With keys {20, 0, -10, -30} and no extra, base is 1:
    // -10 gets v + 1, -30 gets v + 2, and 20 would get v - 1 but is held at v.
    const int base = FindEqualOrCeil(&m_ZList, 0);
    const auto orderOf = [&](const Vector3& offset) {
        const int i = FindEqualOrCeil(&m_ZList, DepthKey(offset.z));
        return v + std::clamp(i - base + extraSortingOrder, 0, std::max(0, maxSortingOrderCount - 1));
    };
    for (engine::SpriteRenderer* sprite : sprites) {
        sprite->SetSortingOrder(orderOf(spritePositionDict.at(sprite->InstanceId())));
    }
    // The offset is stored under the particle system's id, while the order goes to the renderer
    // found on or below its object.
    for (engine::ParticleSystem* particle : particles) {
        if (engine::ParticleSystemRenderer* renderer =
                particle->gameObject().GetComponentInChildren<engine::ParticleSystemRenderer>(true)) {
            renderer->SetSortingOrder(orderOf(particlePositionDict.at(particle->InstanceId())));
        }
    }
    for (engine::SkinnedMeshRenderer* mesh : skinned) {
        mesh->SetSortingOrder(orderOf(skinnedMeshPositionDict.at(mesh->InstanceId())));
    }
    for (engine::SortingGroup* group : Under<engine::SortingGroup>(root)) {
        // A sorting group takes the start of the run, not a rank.
        group->SetSortingOrder(v);
    }
    OnUpdateSortingOrder.Emit();
}

std::string MapObjectBehaviour::sortingLayerName() const {
    const engine::SpriteRenderer* main =
        baseMapObjectBehaviour ? baseMapObjectBehaviour->spriteRenderer.Get() : nullptr;
    return main != nullptr ? main->sortingLayerName() : std::string(engine::SpriteRenderer::kDefaultSortingLayer);
}

// Moves the renderers under the root to another layer. The orders inside the layer are left as
// they are.
void MapObjectBehaviour::sortingLayerName(const std::string& layer) {
    engine::GameObject* root = Root();
    for (engine::SpriteRenderer* sprite : Under<engine::SpriteRenderer>(root)) {
        // The shadow and the ground stay under everything.
        if (sprite->sortingLayerName() != "Shadows" && sprite->sortingLayerName() != "Ground") {
            sprite->SetSortingLayerName(layer);
        }
    }
    const std::vector<engine::ParticleSystem*> particles = Under<engine::ParticleSystem>(root);
    if (!particles.empty()) {
        if (engine::ParticleSystemRenderer* renderer =
                particles.front()->gameObject().GetComponentInChildren<engine::ParticleSystemRenderer>(true)) {
            renderer->SetSortingLayerName(layer);
        }
    }
    for (engine::MeshRenderer* mesh : Under<engine::MeshRenderer>(root)) {
        mesh->SetSortingLayerName(layer);
    }
    for (engine::SkinnedMeshRenderer* mesh : Under<engine::SkinnedMeshRenderer>(root)) {
        mesh->SetSortingLayerName(layer);
    }
    for (engine::SortingGroup* group : Under<engine::SortingGroup>(root)) {
        group->SetSortingLayerName(layer);
    }
    OnUpdateSortingLayer.Emit();
}

namespace {

// A template names the selection's renderer but no picture: without one the
// free or taken colour of a carried object would tint nothing. The map's
// outline of one tile, drawn as it is and scaled to the footprint, carries it.
void GiveSelectionTheOutline(engine::SpriteRenderer& selection, engine::Vector2Int footprint) {
    // A picture already there is kept, so the outline is loaded once and its scale stays as first
    // set.
    if (selection.sprite()) {
        return;
    }
    auto outline = MainManagerSprites::LoadSpriteBase("selection", "Map", true);
    // With no real picture the selection stays empty, and the next selected(true) tries again.
    if (!MainManagerSprites::IsRealSprite(outline)) {
        return;
    }
    selection.SetSprite(std::move(outline));
    selection.SetDrawMode(engine::SpriteRenderer::DrawMode::Simple);
    // The scale is the mean of the two sides: 2 by 2 gives 2, and 3 by 2 gives 2.5.
    const float tiles = static_cast<float>(footprint.x + footprint.y) * 0.5f;
    selection.transform().SetLocalScale(engine::Vector3{tiles, tiles, 1.f});
}

}  // namespace

// Shows or hides the selection and picks the layer to match. Moving calls this in both directions,
// so the "Sky" layer of a carried object is undone when it is put down.
void MapObjectBehaviour::selected(bool value) {
    m_Selected = value;
    if (selection) {
        if (value) {
            // Done before the selection is activated, so it does not appear without its picture.
            GiveSelectionTheOutline(*selection, m_Size);
        }
        selection->gameObject().SetActive(value);
    }
    const std::string nameType = baseMapObjectBehaviour ? baseMapObjectBehaviour->name_type() : std::string{};
    const std::string name_id = baseMapObjectBehaviour ? baseMapObjectBehaviour->name_id() : std::string{};
    // Being selected outranks the kind of object; the type and name count just when it goes back
    // to the ground.
    if (value) {
        sortingLayerName("Sky");
    } else if (nameType == "decorationtile") {
        sortingLayerName("DecorationTiles");
    } else if (name_id == "field") {
        sortingLayerName("Plots");
    } else {
        sortingLayerName("Default");
    }
}

// Reaches sprites alone; meshes and particles keep their own transparency.
void MapObjectBehaviour::Alpha(float a) {
    for (engine::SpriteRenderer* sprite : Under<engine::SpriteRenderer>(Root())) {
        sprite->SetAlpha(a);
    }
}

void MapObjectBehaviour::TryAddGrassSpriteRender() {
    // Raised before the checks, so listeners hear of the call even when no patch is added.
    OnChangeGrass.Emit();
    if (m_GrassSpriteRenderer || !baseMapObjectBehaviour) {
        return;
    }
    const engine::GameObject* root = Root();
    const std::string name = root != nullptr && root->CompareTag("Chest") ? std::string("chest")
                                                                           : baseMapObjectBehaviour->name_id();
    auto sprite = MainManager::LoadSpriteGrass("grass_" + name);
    if (!sprite) {
        return;
    }
    engine::GameObject* patch = gameObject().CreateChild("GrasSpriteRender");
    auto* renderer = patch->AddComponent<engine::SpriteRenderer>();
    renderer->SetSprite(std::move(sprite));
    // Both getters cope with a missing main renderer, giving the default layer and an order of
    // minus extraSortingOrder.
    renderer->SetSortingLayerName(sortingLayerName());
    renderer->SetSortingOrder(sortingOrder());
    const bool animal = baseMapObjectBehaviour->name_type() == "animal";
    engine::Transform::Of(*patch)->SetLocalPosition(Vector3{0.f, animal ? -0.5f : 0.f, -0.01f});
    m_GrassSpriteRenderer = renderer;
}

void MapObjectBehaviour::TryRemoveGrassSpriteRender() {
    if (m_GrassSpriteRenderer) {
        engine::Object::Destroy(&m_GrassSpriteRenderer->gameObject());
        m_GrassSpriteRenderer = nullptr;
    }
    // Raised after the reference is cleared, and also when there was no patch to remove.
    OnChangeGrass.Emit();
}
