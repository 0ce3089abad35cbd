/*
 * Ties the co-op event's components to object templates. Register gives the component registry a
 * name for each behaviour, then hooks ReadCoopEvent up as the reader of a template's "coopEvent"
 * block. When that reader runs, it looks up the CoopEventBehaviour on the object it was handed and
 * writes the block's art and positions straight into its fields. Faults in the data go to the
 * problems list, and reading carries on with the next key.
 */
#include "src/coop/event/CoopEventComponentTypes.h"

#include <optional>

#include "engine/assets/ObjectTemplateBuilder.h"
#include "engine/core/ComponentTypes.h"
#include "engine/core/GameObject.h"
#include "engine/data/JSONNode.h"
#include "src/coop/event/CoopEventBehaviour.h"
#include "src/coop/event/CoopEventTaskIconUIBehaviour.h"
#include "src/coop/event/CoopEventResultWindowPrefabUI.h"
#include "src/coop/event/CoopEventDerbyAnimatedElementUIBehaviour.h"
#include "src/coop/event/CoopEventDerbyCoopElementUIBehaviour.h"
#include "src/coop/event/CoopEventDerbyCoopIconElementUIBehaviour.h"
#include "src/coop/event/CoopEventDerbyKiteElementUIBehaviour.h"
#include "src/coop/event/CoopEventDerbyMilestoneElementUIBehaviour.h"
#include "src/coop/event/CoopEventDerbyPanelUIBehaviour.h"

namespace {

// The pier's own art: the templates of the schooner, the cup and the reward
// shield, and where the cup and the shield go. Templates are kept as data
// and built only when shown.
void ReadCoopEvent(engine::GameObject& object, const engine::JSONNode& block,
                   engine::ObjectTemplateBuilder::Problems& problems) {
    CoopEventBehaviour* pier = object.GetComponent<CoopEventBehaviour>();
    // The block only sets fields of a pier that is already on the object, so the component has to
    // be there before the block is read; without it no key is looked at.
    if (pier == nullptr) {
        problems.Add("coopEvent", "has no co-op event pier to set");
        return;
    }
    for (const auto& [key, value] : block.Children()) {
        // A key picks at most one target, a template or a position, and the other pointer stays
        // null. For "cupPosition", part is null and place points at the pier's cupPosition. A key
        // outside these five leaves both null and is skipped without a problem being noted.
        engine::JSONNode* part = key == "pierSpinePrefab"  ? &pier->pierSpinePrefab
                                 : key == "cupSpinePrefab" ? &pier->cupSpinePrefab
                                 : key == "shieldPrefab"   ? &pier->shieldPrefab
                                                           : nullptr;
        engine::Vector3* place = key == "cupPosition"      ? &pier->cupPosition
                                 : key == "shieldPosition" ? &pier->shieldPosition
                                                           : nullptr;
        if (part != nullptr) {
            if (!value.IsObject()) {
                problems.Add(key, "is no template");
            } else {
                *part = value.Clone();
            }
        } else if (place != nullptr) {
            // The field is written only once the value has been read as a position, so a bad value
            // leaves the pier's earlier one in place.
            if (const std::optional<engine::Vector3> read = engine::ObjectTemplateBuilder::ReadPlace(value)) {
                *place = *read;
            } else {
                problems.Add(key, "is no place");
            }
        }
    }
}

}  // namespace

void CoopEventComponentTypes::Register() {
    engine::ComponentTypes::Register<CoopEventTaskIconUIBehaviour>("CoopEventTaskIconUIBehaviour");
    engine::ComponentTypes::Register<CoopEventDerbyPanelUIBehaviour>("CoopEventDerbyPanelUIBehaviour");
    engine::ComponentTypes::Register<CoopEventDerbyAnimatedElementUIBehaviour>(
        "CoopEventDerbyAnimatedElementUIBehaviour");
    engine::ComponentTypes::Register<CoopEventDerbyCoopIconElementUIBehaviour>(
        "CoopEventDerbyCoopIconElementUIBehaviour");
    engine::ComponentTypes::Register<CoopEventDerbyMilestoneElementUIBehaviour>(
        "CoopEventDerbyMilestoneElementUIBehaviour");
    engine::ComponentTypes::Register<CoopEventDerbyCoopElementUIBehaviour>("CoopEventDerbyCoopElementUIBehaviour");
    engine::ComponentTypes::Register<CoopEventDerbyKiteElementUIBehaviour>("CoopEventDerbyKiteElementUIBehaviour");
    engine::ComponentTypes::Register<CoopEventBehaviour>("CoopEventBehaviour");
    engine::ComponentTypes::Register<CoopEventResultWindowPrefabUI>("CoopEventResultWindowPrefabUI");
    engine::ObjectTemplateBuilder::RegisterProperties("coopEvent", &ReadCoopEvent);
}
