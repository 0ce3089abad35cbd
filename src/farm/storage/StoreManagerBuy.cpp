// The shop's take of an item and what it still lacks to pay it.
#include <algorithm>

#include "engine/core/Log.h"
#include "src/core/MainManager.h"
#include "src/farm/map/CameraManager.h"
#include "src/farm/map/MapObjectsManager.h"
#include "src/farm/production/ProductionBehaviour.h"
#include "src/farm/production/ProductionBehaviourInfo.h"
#include "src/farm/storage/StoreManager.h"
#include "src/net/ProfileManager.h"
#include "src/net/api/WWWManager.h"
#include "src/bank/BankUIBehaviour.h"
#include "src/bank/BuyResourcesUIBehaviour.h"
#include "src/bank/BuyTokensUIBehaviour.h"
#include "src/services/LocalizationManager.h"
#include "src/ui/UIManager.h"
#include "src/ui/hud/HudUIBehaviour.h"

// Prices an item, works out what the player still lacks for it and routes the purchase. CanBuy
// hands the price from GetCostPrice to ProfileManager::NeedItems; BuyBaseUI and TryBuy both take
// an empty result as leave to go on. BuyBaseUI then either readies the HUD or turns to one window
// for the shortage, while TryBuy calls Buy directly. GetProductionCostPrice picks a production's
// price step by the copies already placed.
std::optional<std::vector<MainManager::Item>> StoreManager::GetProductionCostPrice(const std::string& name_id,
                                                                                   bool decreased,
                                                                                   unsigned long long mapId) {
    const auto found = productions_info.find(name_id);
    if (found == productions_info.end()) {
        return std::nullopt;
    }
    const std::vector<ProductionBehaviour::Costs>& steps = found->second.costs;
    // A known production without steps costs zero coins, which callers can tell from the nullopt
    // of an unknown id.
    if (steps.empty()) {
        return std::vector<MainManager::Item>{MainManager::Item(std::string(MainManager::NAME_ID_COIN), 0)};
    }
    // The copies the farm's map copy holds: a building being placed is not
    // in it before it is bought, one in a locked zone or not placed yet is.
    std::size_t placed = static_cast<std::size_t>(std::max(0, MapObjectsManager::GetMapObjectsCountByName(name_id)));
    // The one being priced may already stand on the map.
    if (decreased && placed > 0) {
        // The count is unsigned, so taking one from zero would wrap to a huge number.
        --placed;
    }
    const bool known = mapId != 0 && WWWManager::Singleton().map_id_server_id.count(mapId) != 0;
    // Copies beyond the last step keep paying the last price: with three steps, 0 placed gives
    // step 0, 2 gives step 2 and 5 still gives step 2. The empty case has returned above, so
    // size() - 1 cannot wrap.
    const std::size_t step = known ? 0 : std::min(placed, steps.size() - 1);
    return steps[step].cost;
}

std::vector<MainManager::Item> StoreManager::CanBuy(const std::string& name_id) {
    const auto price = GetCostPrice(name_id, false, 0);
    if (!price) {
        return {};
    }
    return ProfileManager::NeedItems(*price);
}

// Charges nothing itself: it either selects the item for placing or offers what is missing.
void StoreManager::BuyBaseUI(const std::string& name_id, engine::RectTransform* /*start*/, std::function<void()> onEnd,
                             bool fromInventory) {
    UIManager* ui = UIManager::Singleton();
    // Something taken out of the inventory is never charged again.
    const std::vector<MainManager::Item> missing = fromInventory ? std::vector<MainManager::Item>{} : CanBuy(name_id);
    if (missing.empty()) {
        if (MapObjectsManager* manager = MapObjectsManager::Singleton()) {
            manager->isInventory = fromInventory;
        }
        if (HudUIBehaviour* hud = ui != nullptr ? ui->hudUI.Get() : nullptr) {
            hud->selectedNameId(name_id);
        }
        if (MainManager::GetNameType(name_id) == "agro") {
            if (CameraManager* camera = CameraManager::Singleton()) {
                camera->slice(HudUIBehaviour::Slice::Plant);
            }
        }
    } else if (missing.size() == 1 && (missing.front().name_id == MainManager::NAME_ID_COIN ||
                                       missing.front().name_id == MainManager::NAME_ID_RUBY)) {
        if (BankUIBehaviour* bank = ui != nullptr ? ui->bankUI.Get() : nullptr) {
            bank->Show(missing.front().name_id);
        }
    } else if (missing.size() == 1 && missing.front().name_id == "pet_token") {
        if (BuyTokensUIBehaviour* tokens = ui != nullptr ? ui->buyTokensUI.Get() : nullptr) {
            tokens->Set(missing.front());
            ui->Show(tokens->gameObject().name());
        }
    } else if (BuyResourcesUIBehaviour* resources = ui != nullptr ? ui->buyResourcesUI.Get() : nullptr) {
        resources->Set(LocalizationManager::GetText(name_id),
                       LocalizationManager::GetText("ORDER_BOARD_BUY_AND_COMPLETE_WINDOW_DESC"), missing, {}, {}, false,
                       "", true);
        resources->Open();
    } else {
        engine::Log::Warning("no buy-resources window to offer what ", name_id, " lacks");
    }
    // Runs on every path, also when a window was just opened; calling an empty std::function would
    // throw.
    if (onEnd) {
        onEnd();
    }
}

// True means that Buy was called, without any window being offered otherwise.
bool StoreManager::TryBuy(const std::string& name_id) {
    if (!CanBuy(name_id).empty()) {
        return false;
    }
    Buy(name_id, nullptr, {}, false);
    return true;
}
