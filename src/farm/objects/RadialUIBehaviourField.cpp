// The radial menu over a field: the harvest of a grown crop, the timer and
// the ruby speed-up of a growing one (which goes on to the next field of the
// same crop), and the field's outline while its crop is pressed.
#include <string>

#include "engine/core/GameObject.h"
#include "src/core/MainManager.h"
#include "src/farm/objects/BaseMapObjectBehaviour.h"
#include "src/farm/objects/FarmObjectHelpers.h"
#include "src/farm/objects/RadialUIBehaviour.h"
#include "src/farm/production/FieldBehaviour.h"
#include "src/farm/production/PlantBehaviour.h"

namespace {

using FarmObjectHelpers::FieldUnder;

// The field whose crop the menu holds: the crop's holder stands under the
// field's root.
FieldBehaviour* FieldOfCrop(engine::GameObject& crop) {
    engine::GameObject* holder = crop.parent();
    return FieldUnder(holder != nullptr ? holder->parent() : nullptr);
}

bool IsCrop(const std::optional<std::string>& name_id) { return name_id && name_id->starts_with("agro"); }

}  // namespace

void RadialUIBehaviour::FieldRow(RadialUIBehaviour& /*menu*/, Opening& opening) {
    FieldBehaviour* field = FieldUnder(opening.root);
    // An empty field is the tap router's: it opens the shop.
    if (field == nullptr || field->canPlant()) {
        return;
    }
    const bool ripe = field->canHarvest();
    if (opening.visiting && !ripe) {
        return;
    }
    PlantBehaviour* crop = field->plant.Get();
    opening.open = true;
    opening.target = &crop->gameObject();
    opening.pressNameId = !crop->info.name_id.empty() ? crop->info.name_id
                                                       : (opening.base != nullptr ? opening.base->name_id() : "");
    if (ripe) {
        opening.items.emplace_back("harvest", 1);
        return;
    }
    opening.showPanel = true;
    opening.panel.isSpeedup = true;
}

RadialUIBehaviour::SpeedupTimers RadialUIBehaviour::FieldTimers(const RadialUIBehaviour& menu,
                                                                engine::GameObject& press) {
    SpeedupTimers timers;
    if (const PlantBehaviour* crop = press.GetComponent<PlantBehaviour>(); crop != nullptr && IsCrop(menu.pressNameId)) {
        timers.main = crop->CurrentLeftTime();
    }
    return timers;
}

RadialUIBehaviour::SpeedupResult RadialUIBehaviour::FieldSpeedup(RadialUIBehaviour& menu, engine::GameObject& press) {
    FieldBehaviour* field = FieldOfCrop(press);
    if (field == nullptr || !IsCrop(menu.pressNameId) || !field->canSpeedUp()) {
        return SpeedupResult::None;
    }
    const std::string crop = *menu.pressNameId;
    field->SpeedUp(std::nullopt);
    const MapObjectBehaviour* spedUp = field->mapObjectBehaviour.Get();
    if (spedUp != nullptr && menu.MoveToNextField(*spedUp, crop)) {
        return SpeedupResult::Stay;
    }
    return SpeedupResult::Close;
}

void RadialUIBehaviour::UpdateFieldSelection(engine::GameObject* mapObject, const std::optional<std::string>& name_id) {
    if (mapObject == nullptr || !IsCrop(name_id)) {
        return;
    }
    if (FieldBehaviour* field = FieldOfCrop(*mapObject)) {
        field->UpdateSelection();
    }
}
