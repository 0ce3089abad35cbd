/*
 * Fills the ComponentTypes registry, pairing each name with a way to put that component on an
 * object and, for the drawing components, a function that carries settings from one instance to
 * another. The copy functions take plain Component references and cast down themselves, so
 * components of different types fit one signature. The colliders and animation players are
 * registered by name alone, with no copy function.
 */
#include "engine/scene/SceneComponentTypes.h"

#include <typeindex>

#include "engine/core/ComponentTypes.h"
#include "engine/core/GameObject.h"
#include "engine/scene/BoxCollider2D.h"
#include "engine/scene/CircleCollider2D.h"
#include "engine/scene/Animation.h"
#include "engine/scene/Animator.h"
#include "engine/scene/MeshRenderer.h"
#include "engine/scene/SkeletonAnimation.h"
#include "engine/scene/ParticleSystem.h"
#include "engine/scene/PolygonCollider2D.h"
#include "engine/scene/ParticleSystemRenderer.h"
#include "engine/scene/SkinnedMeshRenderer.h"
#include "engine/scene/SortingGroup.h"
#include "engine/scene/SpriteRenderer.h"

namespace engine {
namespace {

// A pair whose types do not match T is skipped quietly: the pointer form of dynamic_cast gives
// null instead of throwing. T must offer CopySettingsFrom.
template <typename T>
void CopyAs(const Component& from, Component& to) {
    const auto* source = dynamic_cast<const T*>(&from);
    auto* target = dynamic_cast<T*>(&to);
    if (source != nullptr && target != nullptr) {
        target->CopySettingsFrom(*source);
    }
}

// SortingGroup has no CopySettingsFrom, so its settings travel through its public accessors.
// Setting the name also drops the target's kept layer place, which is looked up again when next
// read.
void CopySortingGroup(const Component& from, Component& to) {
    const auto* source = dynamic_cast<const SortingGroup*>(&from);
    auto* target = dynamic_cast<SortingGroup*>(&to);
    if (source != nullptr && target != nullptr) {
        target->SetSortingLayerName(source->sortingLayerName());
        target->SetSortingOrder(source->sortingOrder());
        target->SetEnabled(source->enabled());
    }
}

}  // namespace

void SceneComponentTypes::Register() {
    ComponentTypes::Register<SpriteRenderer>("SpriteRenderer", &CopyAs<SpriteRenderer>);
    ComponentTypes::Register<MeshRenderer>("MeshRenderer", &CopyAs<MeshRenderer>);
    ComponentTypes::Register<SkinnedMeshRenderer>("SkinnedMeshRenderer", &CopyAs<SkinnedMeshRenderer>);
    ComponentTypes::Register<ParticleSystem>("ParticleSystem", &CopyAs<ParticleSystem>);
    ComponentTypes::RegisterFactory(
        "ParticleSystemRenderer", std::type_index(typeid(ParticleSystemRenderer)),
        +[](GameObject& object) -> Component* {
            // An existing renderer is handed back as it is, so the copy that follows lands on it
            // and no second one is added.
            if (auto* own = object.GetComponent<ParticleSystemRenderer>()) {
                return own;
            }
            return object.AddComponent<ParticleSystemRenderer>();
        },
        &CopyAs<ParticleSystemRenderer>);
    ComponentTypes::Register<SortingGroup>("SortingGroup", &CopySortingGroup);
    ComponentTypes::Register<BoxCollider2D>("BoxCollider2D");
    ComponentTypes::Register<PolygonCollider2D>("PolygonCollider2D");
    ComponentTypes::Register<CircleCollider2D>("CircleCollider2D");
    // Baked animations and skeletal figures come as templates too.
    ComponentTypes::Register<Animator>("Animator");
    ComponentTypes::Register<Animation>("Animation");
    ComponentTypes::Register<SkeletonAnimation>("SkeletonAnimation");
}

}  // namespace engine
