// The radial menu of an automatic building: a panel while it produces,
// nothing once its product waits (a tap collects it then).
#include <string>

#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "src/farm/objects/BaseMapObjectBehaviour.h"
#include "src/farm/objects/RadialUIBehaviour.h"
#include "src/farm/production/AutoBuildingBehaviour.h"
#include "src/services/MainManagerSprites.h"

namespace {

// Accepts null, so AutoBuildingRow can hand over `opening.root` unchecked and test only the
// result.
AutoBuildingBehaviour* BuildingOf(engine::GameObject* object) {
    return object != nullptr ? object->GetComponentInChildren<AutoBuildingBehaviour>(true) : nullptr;
}

// Fills the first image and the first text found under the widget; a widget that lacks one of them
// still shows the other.
void ShowProduct(engine::GameObject& widget, const MainManager::Item& item) {
    if (auto* image = widget.GetComponentInChildren<engine::Image>(true)) {
        image->SetSprite(MainManagerSprites::LoadSpriteIcon(item.name_id, true));
    }
    if (auto* text = widget.GetComponentInChildren<engine::Text>(true)) {
        text->SetText(std::to_string(item.amount()));
    }
}

}  // namespace

void RadialUIBehaviour::AutoBuildingRow(RadialUIBehaviour& menu, Opening& opening) {
    AutoBuildingBehaviour* building = BuildingOf(opening.root);
    if (opening.visiting || building == nullptr || building->canCollect() || building->collecting()) {
        return;
    }
    const AutoBuildingBehaviour::Info& info = building->info();
    opening.open = true;
    opening.target = opening.root;
    opening.pressNameId = info.name_id.empty() ? opening.base->name_id() : info.name_id;
    opening.showPanel = true;
    opening.panel.isTimer2Remove = info.lifeTime > 0;
    // Comes before the product widgets are touched: the code below writes straight into the menu's
    // own elements, not only into `opening`.
    menu.CompleteSpeedupPanel();
    // A non-empty list wins over the single product. AutoBuildingTimers chooses by the same list,
    // so the time left goes to the kind of production shown here; the two tests must stay alike.
    if (!info.productItems.empty()) {
        opening.panel.isProduction = true;
        opening.panel.isMultiProduction = true;
        opening.panel.multiProductionCount = static_cast<int>(info.productItems.size());
        // Walks the widgets, not the products, so that those left on by a building with more
        // products are switched off. With two products and four widgets, 0 and 1 are filled and
        // shown, 2 and 3 hidden.
        for (std::size_t i = 0; i < menu.multiProductionElements.size(); ++i) {
            engine::GameObject* widget = menu.multiProductionElements[i].Get();
            // A missing widget is skipped without shifting the rest: widget i still shows product
            // i.
            if (widget == nullptr) {
                continue;
            }
            const bool shown = i < info.productItems.size();
            widget->SetActive(shown);
            if (shown) {
                ShowProduct(*widget, info.productItems[i]);
            }
        }
    } else if (info.productItem) {
        opening.panel.isProduction = true;
        if (engine::Image* image = menu.productionImage.Get()) {
            image->SetSprite(MainManagerSprites::LoadSpriteIcon(info.productItem->name_id, true));
        }
        if (engine::Text* count = menu.productionCountText.Get()) {
            // An amount of 3 reads "3:".
            count->SetText(std::to_string(info.productItem->amount()) + ":");
        }
    }
}

RadialUIBehaviour::SpeedupTimers RadialUIBehaviour::AutoBuildingTimers(const RadialUIBehaviour&,
                                                                      engine::GameObject& press) {
    SpeedupTimers timers;
    const AutoBuildingBehaviour* building = BuildingOf(&press);
    if (building == nullptr) {
        return timers;
    }
    // The removal time is handed over whatever the building's lifeTime; whether the panel has such
    // a timer is the row's isTimer2Remove.
    timers.remove = building->removeLeftTime;
    if (building->info().productItems.empty()) {
        timers.production = building->produceLeftTime;
    } else {
        timers.multiProduction = building->produceLeftTime;
    }
    return timers;
}

// There is no speed-up for this kind: the press changes nothing and reports None.
RadialUIBehaviour::SpeedupResult RadialUIBehaviour::AutoBuildingSpeedup(RadialUIBehaviour&, engine::GameObject&) {
    return SpeedupResult::None;
}
