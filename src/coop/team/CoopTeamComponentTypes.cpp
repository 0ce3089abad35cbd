/*
 * Makes the co-op's components known to the object templates by name and adds the reader for the
 * "coopHouse" block. When a template carries that block, ReadCoopHouse copies its values into the
 * CoopHouseBehaviour on the same object and reports bad ones through the problems list.
 */
#include "src/coop/team/CoopTeamComponentTypes.h"

#include <optional>

#include "engine/assets/ObjectTemplateBuilder.h"
#include "engine/core/ComponentTypes.h"
#include "engine/core/GameObject.h"
#include "engine/data/JSONNode.h"
#include "src/coop/team/CoopHouseBehaviour.h"
#include "src/coop/team/CoopInfoNeighborPrefabUIBehavior.h"

namespace {

// The house's own art: the templates it makes its logo sign and shield from
// and where they go. Templates are kept as data and built only when shown.
void ReadCoopHouse(engine::GameObject& object, const engine::JSONNode& block,
                   engine::ObjectTemplateBuilder::Problems& problems) {
    // The house component must already be on the object when its block is read; otherwise one
    // problem is noted and the whole block is skipped.
    CoopHouseBehaviour* house = object.GetComponent<CoopHouseBehaviour>();
    if (house == nullptr) {
        problems.Add("coopHouse", "has no co-op house to set");
        return;
    }
    // Entries stand alone: a bad one is reported and leaves the house's earlier value, and the
    // rest are still read. A key not named here is passed over silently.
    for (const auto& [key, value] : block.Children()) {
        if (key == "coopIconPrefab" || key == "shieldPrefab") {
            if (!value.IsObject()) {
                problems.Add(key, "is no template");
            } else {
                (key == "coopIconPrefab" ? house->coopIconPrefab : house->shieldPrefab) = value.Clone();
            }
        } else if (key == "coopIconPosition" || key == "shieldPosition") {
            const std::optional<engine::Vector3> place = engine::ObjectTemplateBuilder::ReadPlace(value);
            if (!place) {
                problems.Add(key, "is no place");
            } else {
                (key == "coopIconPosition" ? house->coopIconPosition : house->shieldPosition) = *place;
            }
        } else if (key == "coopIconScale") {
            // Written as a negated comparison so that NaN fails along with 0 and negative numbers.
            if (!value.IsNumber() || !(value.AsFloat() > 0.0f)) {
                problems.Add(key, "is no scale");
            } else {
                house->coopIconScale = value.AsFloat();
            }
        }
    }
}

}  // namespace

void CoopTeamComponentTypes::Register() {
    engine::ComponentTypes::Register<CoopHouseBehaviour>("CoopHouseBehaviour");
    // The visited neighbour's co-op window body, made from its template.
    engine::ComponentTypes::Register<CoopInfoNeighborPrefabUIBehavior>("CoopInfoNeighborPrefabUIBehavior");
    engine::ObjectTemplateBuilder::RegisterProperties("coopHouse", &ReadCoopHouse);
}
