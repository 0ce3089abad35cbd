// The tap router's answers for fields: a tap shows the field (and an empty
// one at home opens the shop on seeds), a seed plants an empty field, a
// collect swipe harvests grown crops.
#include "src/farm/objects/MapTapRouter.h"

#include "engine/core/GameObject.h"
#include "src/core/MainManager.h"
#include "src/farm/map/CameraManager.h"
#include "src/farm/map/MapObjectBehaviour.h"
#include "src/farm/objects/BaseMapObjectBehaviour.h"
#include "src/farm/objects/FarmObjectHelpers.h"
#include "src/farm/production/FieldBehaviour.h"
#include "src/farm/production/PlantBehaviour.h"
#include "src/farm/storage/ShopUIBehaviour.h"
#include "src/farm/storage/StoreManager.h"
#include "src/features/quests/QuestsManager.h"
#include "src/services/PlatformUtilities.h"
#include "src/net/ProfileManager.h"
#include "src/ui/BaseUIBehaviour.h"
#include "src/ui/UIManager.h"
#include "src/ui/hud/HudUIBehaviour.h"

namespace {

using FarmObjectHelpers::Visiting;

using FarmObjectHelpers::FieldUnder;

}  // namespace

void MapTapRouter::FieldClick(MapTapContext& context) {
    const MainManager::Visiting visiting = Visiting();
    if (visiting != MainManager::Visiting::None && visiting != MainManager::Visiting::Coop) {
        return;
    }
    BringCloser(context, 1.f);
    if (visiting != MainManager::Visiting::None) {
        return;
    }
    const FieldBehaviour* field = FieldUnder(context.root.Get());
    UIManager* ui = UIManager::Singleton();
    BaseUIBehaviour* shop = ui != nullptr ? ui->shopUI.Get() : nullptr;
    if (field == nullptr || !field->canPlant() || shop == nullptr || shop->isActive()) {
        return;
    }
    ShopUIBehaviour::search_name_id = "field";
    ui->Show(shop->gameObject().name());
}

void MapTapRouter::FieldSelected(SelectedTap& tap) {
    if (Visiting() != MainManager::Visiting::None) {
        return;
    }
    FieldBehaviour* field = FieldUnder(tap.root);
    if (field == nullptr || MainManager::GetNameType(tap.selection) != "agro" || !field->canPlant()) {
        return;
    }
    const std::string seed = tap.selection;
    field->Plant(seed, 0, "", "", 0, false);
    if (field->canPlant()) {
        // A crop the catalogue does not know: nothing was planted, nothing is bought.
        return;
    }
    StoreManager::Buy(seed, field->mapObjectBehaviour.Get(), {}, false);
    // A quest task finished by this planting ends the touch here, so that
    // its window is not swiped over; a mouse's real release comes later.
    if (QuestsManager::BreakPlanting(seed)) {
        if (CameraManager* camera = CameraManager::Singleton()) {
            camera->PointerUpHandler();
            if (PlatformUtilities::IsPCControl()) {
                camera->ignoreUpClick = true;
            }
        }
    }
    // The finger goes on planting while another seed can be paid for.
    if (!StoreManager::CanBuy(seed).empty()) {
        tap.hud.selectedNameId(std::nullopt);
    }
}

bool MapTapRouter::FieldCollect(SelectedTap& tap) {
    FieldBehaviour* field = FieldUnder(tap.root);
    if (field == nullptr || !field->canHarvest() || !MainManager::TryUse(tap.mapObject, false)) {
        return false;
    }
    // On a visited farm nothing goes into the player's storages.
    if (Visiting() == MainManager::Visiting::None && !ProfileManager::HasPlaces(field->plant->GetCrop(), true, 0)) {
        return false;
    }
    field->Collect(std::nullopt);
    return true;
}
