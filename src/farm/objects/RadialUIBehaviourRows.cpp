// The radial menu's element table: what each kind of map object shows.

#include <array>
#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "src/core/MainManager.h"
#include "src/core/TimeManager.h"
#include "src/farm/map/MapObjectsManager.h"
#include "src/farm/objects/BaseMapObjectBehaviour.h"
#include "src/farm/objects/DecorationBehaviour.h"
#include "src/farm/objects/HurdleBehaviour.h"
#include "src/farm/objects/RadialUIBehaviour.h"
#include "src/farm/production/ProductBehaviourInfo.h"
#include "src/farm/storage/StoreManager.h"
#include "src/features/trade/IslandContainerBehaviour.h"
#include "src/net/ProfileManager.h"
#include "src/outmap/fishing/FishingSpotBehaviour.h"
#include "src/outmap/mine/OutmapMineBehaviour.h"
#include "src/services/AudioManager.h"
#include "src/services/LocalizationManager.h"

namespace {

// The kinds the tap router alone answers: a tap on them closes the menu.
// Any other tag without a row is said, so a kind that lost its row shows.
constexpr std::array<std::string_view, 11> kWithoutMenu = {"Floor",      "Storage", "Chest",     "ChestGift",
                                                           "FriendGift", "Grass",   "Visitor",   "Sanctuary",
                                                           "Production", "AnimalHouse", "Sign"};

// A tag names the row, and FindRow takes the first match, so each tag should stand here once. A
// new kind needs its entry, a larger array size and a fill method; that method leaves `opening`
// closed when it has nothing to show.
constexpr std::array<RadialUIBehaviour::Row, 8> kRows = {{
    {"Field", &RadialUIBehaviour::FieldRow},
    {"Hurdle", &RadialUIBehaviour::HurdleRow},
    {"Decoration", &RadialUIBehaviour::DecorationRow},
    {"Outmap", &RadialUIBehaviour::OutmapRow},
    // Fruit trees (RadialUIBehaviourTree.cpp).
    {"Tree", &RadialUIBehaviour::TreeRow},
    {"AutoBuilding", &RadialUIBehaviour::AutoBuildingRow},
    {"Animal", &RadialUIBehaviour::AnimalRow},
    {"RareAnimal", &RadialUIBehaviour::RareAnimalRow},
}};

double Now() { return TimeManager::currentTime(); }

}  // namespace

// The table lasts as long as the program, so the span may be kept.
std::span<const RadialUIBehaviour::Row> RadialUIBehaviour::Rows() { return kRows; }

// Null means "no menu" for both sorts of tag. "Chest" gives it silently, being in kWithoutMenu,
// while a tag in neither table also logs a warning.
RadialUIBehaviour::RowFill RadialUIBehaviour::FindRow(std::string_view tag) {
    for (const Row& row : kRows) {
        if (row.tag == tag) {
            return row.fill;
        }
    }
    if (std::find(kWithoutMenu.begin(), kWithoutMenu.end(), tag) == kWithoutMenu.end()) {
        engine::Log::Warning("radial menu: no element row for tag \"", std::string(tag), "\"; the menu stays closed");
    }
    return nullptr;
}

void RadialUIBehaviour::HurdleRow(RadialUIBehaviour& /*menu*/, Opening& opening) {
    if (opening.visiting || opening.base == nullptr) {
        return;
    }
    const std::string& name_id = opening.base->name_id();
    // The catalogue keeps each hurdle kind's record; its tool is "remove_item".
    const auto found = MainManager::hurdles_info.find(name_id);
    // A hurdle without a record still opens its menu, only with no tool to drop on it.
    if (found != MainManager::hurdles_info.end()) {
        opening.items = MainManager::Item::ParserToArray(found->second["remove_item"]);
    }
    opening.open = true;
    // The target is the tapped object itself, where the other rows of this file use the root.
    opening.target = opening.tapped;
    opening.pressNameId = name_id;
}

// A visitor may see this panel too, since it only describes; `visiting` is not tested.
void RadialUIBehaviour::DecorationRow(RadialUIBehaviour& /*menu*/, Opening& opening) {
    if (opening.root == nullptr || opening.root->GetComponentInChildren<DecorationBehaviour>(true) == nullptr) {
        return;
    }
    const std::string& name_id = opening.base->name_id();
    const auto found = StoreManager::decorations_info.find(name_id);
    // A decoration without an ability text has nothing to tell, so its menu stays closed.
    if (found == StoreManager::decorations_info.end() || found->second.abilityDescription.empty()) {
        return;
    }
    opening.open = true;
    opening.target = opening.root;
    opening.pressNameId = name_id;
    opening.showPanel = true;
    opening.panel.desc = found->second.abilityDescription;
    opening.panel.isTimer2Remove = found->second.lifeTime > 0;
}

namespace {

void MineRow(RadialUIBehaviour::Opening& opening) {
    const OutmapMineBehaviour* mine = opening.root->GetComponentInChildren<OutmapMineBehaviour>(true);
    if (mine == nullptr) {
        const MapObjectsManager* manager = MapObjectsManager::Singleton();
        mine = manager != nullptr ? manager->mine.Get() : nullptr;
    }
    // The menu waits until the mine is unlocked and its animation has ended; in between a tap
    // opens nothing.
    if (mine == nullptr || !MapObjectsManager::IsUnlocked(MapObjectsManager::GetMapId("outmap_mine")) ||
        !mine->isMineAnimationEnd) {
        return;
    }
    opening.open = true;
    opening.target = opening.root;
    // DragHandler recognises a drop on the mine by this exact name.
    opening.pressNameId = "outmap_mine";
    // lastMineTime is treated as the moment the wait ends. If it is 500, then at 499 the panel
    // offers the speed-up and no tools, and from 500 on the tools are listed.
    if (Now() < OutmapMineBehaviour::lastMineTime) {
        opening.showPanel = true;
        opening.panel.isSpeedup = true;
        return;
    }
    // The tools the player may already use, in the configuration's order.
    for (const MainManager::Item& tool : OutmapMineBehaviour::info.items()) {
        // A tool the catalogue doesn't know is left out, as are hidden ones and those above the
        // player's level: a tool of level 5 is missing at level 4 and offered at 5. If none
        // remains the menu still opens, without items.
        const auto product = MainManager::products_info.find(tool.name_id);
        if (product == MainManager::products_info.end() || product->second.lvl > ProfileManager::level() ||
            product->second.isHidden) {
            continue;
        }
        opening.items.push_back(tool);
    }
}

void TreasureRow(RadialUIBehaviour::Opening& opening) {
    // The click sounds before the island's data is checked, so it is heard even if no menu
    // follows.
    if (AudioManager* audio = AudioManager::Singleton()) {
        audio->Play("ui_click");
    }
    const TreasureIslandBehaviour::Data* island = IslandContainerBehaviour::currentIslandData;
    if (!island) {
        return;
    }
    opening.open = true;
    opening.target = opening.root;
    opening.pressNameId = opening.base->name_id();
    opening.showPanel = true;
    opening.fitPanelOnScreen = true;
    opening.title = LocalizationManager::GetText(island->treasureData.localeTitle);
    // While the time runs the key is held back, so there is nothing to drop and digging can't
    // start from this menu.
    if (Now() < island->treasureData.estTime) {
        opening.panel.isSpeedup = true;
        return;
    }
    // This amount of 1 is what DragHandler compares with the keys the player owns.
    opening.items.emplace_back(island->treasureKeySname, 1);
}

void FishingRow(RadialUIBehaviour::Opening& opening) {
    const MapObjectsManager* manager = MapObjectsManager::Singleton();
    if (manager == nullptr) {
        return;
    }
    // OutmapRow sends any name it doesn't know here; an object that is no fishing spot is not
    // found by its map id and stays without a menu.
    const auto found = manager->fishingSpotBehaviours.find(opening.base->map_id);
    const FishingSpotBehaviour* spot = found != manager->fishingSpotBehaviours.end() ? found->second.Get() : nullptr;
    // A spot opens only if it is unlocked and can be fished or sped up now.
    if (spot == nullptr || !spot->isUnlocked || (!spot->canFishing() && !spot->canSpeedUp())) {
        return;
    }
    opening.open = true;
    opening.target = opening.root;
    opening.pressNameId = opening.base->name_id();
    opening.showPanel = true;
    opening.panel.isSpeedup = spot->canSpeedUp();
    // Lures read from left to right.
    opening.invert = false;
    if (spot->canFishing()) {
        // Each lure is listed whether the player owns it or not; DragHandler takes it from the
        // stock at the drop and places nothing if that fails.
        for (const std::string& lure : FishingSpotBehaviour::Info::lureSnameList) {
            opening.items.emplace_back(lure, 1);
        }
    }
}

}  // namespace

void RadialUIBehaviour::OutmapRow(RadialUIBehaviour& /*menu*/, Opening& opening) {
    // Stands in for the three functions above, which read `base` without a check or rely on not
    // being on a visit.
    if (opening.visiting || opening.base == nullptr) {
        return;
    }
    const std::string& name_id = opening.base->name_id();
    if (name_id == "outmap_mine") {
        MineRow(opening);
    } else if (name_id == "outmap_island_treasure") {
        TreasureRow(opening);
    } else {
        FishingRow(opening);
    }
}
