/*
 * Builds, moves and removes one shield object for a building and reads its settings from a
 * template block. Nothing is stored here: the template, the local place and the reference to the
 * shield belong to the caller and are passed in on each call. ReadTemplateBlock has to fill the
 * template before Create can build from it. The reference is the only sign that a shield exists,
 * so Create and Remove must be given the same one.
 */
#include "src/outmap/OutmapNoticeShield.h"

#include <optional>

#include "engine/assets/ObjectTemplateBuilder.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/scene/Transform.h"
#include "src/farm/objects/BaseMapObjectBehaviour.h"

void OutmapNoticeShield::Create(BaseMapObjectBehaviour* building, const engine::JSONNode& prefab,
                                engine::Vector3 position, engine::Ref<engine::GameObject>& shield, const char* owner) {
    // A set reference ends the call, so repeated calls never stack two shields. A null building
    // also ends it here, without the warning that a missing template gets.
    if (shield || building == nullptr) {
        return;
    }
    if (!prefab.IsObject()) {
        engine::Log::Warning(std::string(owner) + ": no shield template");
        return;
    }
    engine::GameObject* made = engine::ObjectTemplateBuilder::BuildParsed(prefab, &building->gameObject()).root;
    if (made == nullptr) {
        return;
    }
    // The object was built under the building's own object, so the place is relative to the
    // building and moves with it.
    engine::Transform::Of(*made)->SetLocalPosition(position);
    // Set only after a successful build: a failed one leaves the reference empty, and a later
    // Create tries again.
    shield = made;
}

void OutmapNoticeShield::Remove(engine::Ref<engine::GameObject>& shield) {
    if (engine::GameObject* shown = shield.Get()) {
        shown->SetActive(false);
        engine::Object::Destroy(shown);
    }
    // Runs even when the reference no longer leads to an object, so a second Remove does no harm
    // and the next Create finds an empty reference and can build again.
    shield.Reset();
}

void OutmapNoticeShield::Move(engine::Ref<engine::GameObject>& shield, engine::Vector3& position, engine::Vector3 to) {
    // The place is stored first and without condition: with no shield showing, it is kept for the
    // next Create that is given it.
    position = to;
    if (engine::GameObject* shown = shield.Get()) {
        engine::Transform::Of(*shown)->SetLocalPosition(position);
    }
}

// Keys that are absent or malformed leave the caller's prefab and position as they were, so
// defaults set beforehand survive. Malformed ones are also added to the problems under their key,
// and reading goes on with the next key.
void OutmapNoticeShield::ReadTemplateBlock(const engine::JSONNode& block, engine::JSONNode& prefab,
                                           engine::Vector3& position,
                                           engine::ObjectTemplateBuilder::Problems& problems) {
    for (const auto& [key, value] : block.Children()) {
        if (key == "shieldPrefab") {
            if (!value.IsObject()) {
                problems.Add(key, "is no template");
            } else {
                // Kept as a clone, not as the block's own node, since Create builds from it after
                // the block has been read.
                prefab = value.Clone();
            }
        } else if (key == "shieldPosition") {
            if (const std::optional<engine::Vector3> place = engine::ObjectTemplateBuilder::ReadPlace(value)) {
                position = *place;
            } else {
                problems.Add(key, "is no place");
            }
        }
    }
}
