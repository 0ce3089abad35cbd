/*
 * Makes the two adventure icon types creatable by name and adds the eventIcon block, which stores
 * a margin on the icon an object carries.
 */
#include "src/adventure/competition/AdventureCompetitionComponentTypes.h"

#include "engine/assets/ObjectTemplateBuilder.h"
#include "engine/core/ComponentTypes.h"
#include "engine/core/GameObject.h"
#include "engine/data/JSONNode.h"
#include "src/adventure/competition/AdventureCompetitionEventIconUI.h"
#include "src/adventure/competition/AdventureEventIconUIBehaviour.h"

namespace {

// Written once for both icon types, since GetComponent is asked for the concrete type whose margin
// is to be set. False means only that the object has no such icon; the caller reports a problem
// when both types have failed.
template <typename Icon>
bool ReadMargin(engine::GameObject& object, const engine::JSONNode& margin) {
    Icon* icon = object.GetComponent<Icon>();
    if (icon == nullptr) {
        return false;
    }
    icon->margin = margin.AsInt();
    return true;
}

void ReadEventIcon(engine::GameObject& object, const engine::JSONNode& block,
                   engine::ObjectTemplateBuilder::Problems& problems) {
    for (const auto& [key, value] : block.Children()) {
        if (key != "margin") {
            continue;
        }
        // Zero is accepted as a width. The value is judged before an icon is looked for, so a bad
        // one is reported once, whatever the object carries. The lookups that follow stop at the
        // first icon found: an object with both types gets the margin on its
        // AdventureEventIconUIBehaviour alone.
        if (!value.IsNumber() || value.AsInt() < 0) {
            problems.Add(key, "is no width");
        } else if (!ReadMargin<AdventureEventIconUIBehaviour>(object, value) &&
                   !ReadMargin<Adventures::AdventureCompetitionEventIconUI>(object, value)) {
            problems.Add(key, "has no adventure icon to set");
        }
    }
}

}  // namespace

void AdventureCompetitionComponentTypes::Register() {
    engine::ComponentTypes::Register<AdventureEventIconUIBehaviour>("AdventureEventIconUIBehaviour");
    engine::ComponentTypes::Register<Adventures::AdventureCompetitionEventIconUI>("AdventureCompetitionEventIconUI");
    engine::ObjectTemplateBuilder::RegisterProperties("eventIcon", &ReadEventIcon);
}
