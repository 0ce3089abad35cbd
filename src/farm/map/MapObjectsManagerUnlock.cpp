// What is unlocked, opened and removed on the farm map, and how an unlock
// is applied: land zones open with fireworks and a congratulation, features
// take their unlocked state, and the server is told.
#include <algorithm>
#include <string>
#include <vector>

#include "engine/assets/ObjectTemplateBuilder.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Ref.h"
#include "engine/scene/Transform.h"
#include "src/coop/team/CoopHouseBehaviour.h"
#include "src/core/MainManager.h"
#include "src/farm/map/FarmMapHelpers.h"
#include "src/farm/map/GrassBehaviour.h"
#include "src/farm/map/MapObjectBehaviour.h"
#include "src/farm/map/MapObjectsManager.h"
#include "src/farm/objects/BaseMapObjectBehaviour.h"
#include "src/farm/objects/ChestBehaviour.h"
#include "src/farm/objects/HurdleBehaviour.h"
#include "src/farm/storage/StoreManager.h"
#include "src/features/orders/DirigibleBehaviour.h"
#include "src/features/orders/ShipOrdersBehaviour.h"
#include "src/features/trade/TreasureIslandBehaviour.h"
#include "src/features/tutorial/TutorialManager.h"
#include "src/net/api/WWWManager.h"
#include "src/outmap/fishing/FishingBehaviour.h"
#include "src/outmap/fishing/FishingSpotBehaviour.h"
#include "src/outmap/mine/OutmapMineBehaviour.h"
#include "src/sanctuary/SanctuaryManager.h"
#include "src/services/AudioManager.h"
#include "src/services/LocalizationManager.h"
#include "src/services/MainManagerAssetLoaders.h"
#include "src/ui/MessageDialogUIBehaviour.h"
#include "src/ui/UIManager.h"

using MapId = MapObjectsManager::MapId;

namespace {

constexpr const char* kTreasureIslandsPartition = "treasure_islands";

bool Holds(const std::vector<MapId>& list, MapId id) { return std::find(list.begin(), list.end(), id) != list.end(); }

// Keeps each id once. Replayed unlocks and features that bring a second id along would otherwise
// repeat entries, and unlockedLandsCount takes the length of its list as the count.
void Record(std::vector<MapId>& list, MapId id) {
    if (!Holds(list, id)) {
        list.push_back(id);
    }
}

void PlaySound(const std::string& name) {
    if (AudioManager* audio = AudioManager::Singleton()) {
        audio->Play(name);
    }
}

using FarmMapHelpers::IsVisiting;

BaseMapObjectBehaviour* BaseOf(MapId id) { return MapObjectsManager::GetMapObject<BaseMapObjectBehaviour>(id); }

// Works as a plain range test, with both ends included, so the ids of the spots must stay next to
// each other.
bool IsFishingSpot(MapId id) {
    return id >= MapObjectsManager::MAP_ID_FISHING_SPOT_SMALL_1 && id <= MapObjectsManager::MAP_ID_FISHING_SPOT_BIG_3;
}

// The placed spot of that map id; none before the spots are placed (a
// load's unlocks are replayed on them once they stand).
FishingSpotBehaviour* SpotOf(const MapObjectsManager& manager, MapId id) {
    const auto found = manager.fishingSpotBehaviours.find(id);
    return found != manager.fishingSpotBehaviours.end() ? found->second.Get() : nullptr;
}

// Only decoration for the unlock: if the prefab cannot be loaded or built, nothing is shown and
// the caller goes on.
void Fireworks(MapObjectsManager& manager, engine::Vector3 position) {
    const auto fireworks = MainManagerAssetLoaders::LoadPrefab(manager.fireworksPrefab);
    if (!fireworks) {
        return;
    }
    engine::GameObject* effect = engine::ObjectTemplateBuilder::Build(*fireworks, manager.temp_objects.Get()).root;
    if (effect == nullptr) {
        return;
    }
    engine::Transform::Of(*effect)->SetPosition(position);
    // Held by reference because the effect may be gone before the delay is over.
    const engine::Ref<engine::GameObject> shown(effect);
    manager.StartRoutine(MainManager::DelayedInvoke(
        [shown] {
            if (engine::GameObject* gone = shown.Get()) {
                engine::Object::Destroy(gone);
            }
        },
        MapObjectsManager::kFireworksSeconds));
}

// On a load the zone is only recorded, with no effects and no request. A live unlock clears the
// zone, tells the server, and shows the congratulation after a delay, with the zone's chests
// blocked until then.
void UnlockLand(MapObjectsManager& manager, MapId mapId, bool isLoad, bool bought) {
    // Recorded before anything else, so IsUnlocked already answers true for the steps below.
    Record(manager.m_UnlockedLands, mapId);
    if (isLoad) {
        return;
    }
    GrassBehaviour* grass = MapObjectsManager::GetMapObject<GrassBehaviour>(mapId);
    MapObjectBehaviour* grassObject = grass != nullptr ? grass->mapObjectBehaviour.Get() : nullptr;
    if (grassObject == nullptr || !grassObject->baseMapObjectBehaviour) {
        // Nothing on the map to open: the unlock stays a record until the
        // next load, whose generation then skips the zone.
        engine::Log::Warning("MapObjectsManager: land zone ", mapId, " unlocked without its grass; recorded only");
        return;
    }
    std::vector<engine::Ref<ChestBehaviour>> chests;
    // Collected now because the search starts from the zone's own object, which is removed below,
    // while the chests are needed until the dialog is up.
    for (ChestBehaviour* chest : grassObject->baseMapObjectBehaviour->gameObject().GetComponentsInChildren<ChestBehaviour>()) {
        chests.emplace_back(chest);
    }
    // Must come before the removal of the grass, as the objects of the zone have to outlive it.
    grass->MoveMapObjectBehaviours();
    Fireworks(manager, grassObject->parentPosition());
    PlaySound("fireworks");
    WWWManager::Singleton().Remove_Grass(mapId, bought);
    grassObject->Remove();
    MapObjectsManager::Sort();
    MapObjectsManager::CheckSigns();
    PlaySound("land_unlocked");

    UIManager* ui = UIManager::Singleton();
    MessageDialogUIBehaviour* dialog = ui != nullptr ? ui->landUnlockedUI.Get() : nullptr;
    if (dialog != nullptr) {
        // The table counts zones from 0: MAP_ID_GRASS is entry 0 and the zone after it entry 1. A
        // zone without an entry gets an empty title.
        const auto info = MainManager::lands_info.find(static_cast<int>(mapId - MapObjectsManager::MAP_ID_GRASS));
        const std::string title = info != MainManager::lands_info.end() ? info->second.title : std::string();
        // The window is filled here but shown only by the delayed routine below.
        dialog->Set(title, LocalizationManager::GetText("UNLOCK_TERRITORY_CONGRATULATION_DESCRIPTION"), "",
                    LocalizationManager::GetText("UNLOCK_TERRITORY_CONGRATULATION_BUTTON"), {}, {}, {}, false, {}, {},
                    MessageDialogUIBehaviour::kDefaultFontSize, false);
    }
    const auto setChests = [](const std::vector<engine::Ref<ChestBehaviour>>& list, bool value) {
        for (const auto& chest : list) {
            // A chest opened or gone meanwhile is left alone.
            if (ChestBehaviour* still = chest.Get()) {
                if (auto* base = still->gameObject().GetComponentInParent<BaseMapObjectBehaviour>()) {
                    base->isInteractable(value);
                }
            }
        }
    };
    // Blocks taps on the chests while the effect runs. The routine below lifts this even when
    // there is no dialog to show.
    setChests(chests, false);
    const engine::Ref<MessageDialogUIBehaviour> shownDialog(dialog);
    // The tutorials wait for the unlock's effect; the hold goes with the
    // call, run or dropped with the manager.
    manager.StartRoutine(MainManager::DelayedInvoke(
        [chests, setChests, shownDialog, hold = TutorialManager::RaisePauseLock()]() mutable {
            if (MessageDialogUIBehaviour* congratulation = shownDialog.Get()) {
                if (UIManager* windows = UIManager::Singleton()) {
                    windows->Show(congratulation->gameObject().name());
                }
            }
            hold.reset();
            setChests(chests, true);
        },
        MapObjectsManager::kLandUnlockedDialogDelay));
}

// Records the feature, then sets the state of what stands on the map. Objects not there yet are
// passed over. On a load no effect plays and no unlock is sent, since the server is where the
// unlock came from.
void UnlockFeature(MapObjectsManager& manager, MapId mapId, bool isLoad, bool bought) {
    Record(manager.m_UnlockedBuildings, mapId);
    WWWManager& www = WWWManager::Singleton();
    // Takes the effect as a pointer to a method, so each case names its own; without the object on
    // the map nothing plays.
    const auto effect = [mapId](void (BaseMapObjectBehaviour::*play)()) {
        if (BaseMapObjectBehaviour* base = BaseOf(mapId)) {
            (base->*play)();
        }
    };
    switch (mapId) {
        case MapObjectsManager::MAP_ID_MINE:
            if (OutmapMineBehaviour* mine = manager.mine.Get()) {
                mine->ResetMapObjectState();
            }
            if (!isLoad) {
                effect(&BaseMapObjectBehaviour::CompleteEffectPlay);
                www.Unlock_Mine(bought);
            }
            return;
        case MapObjectsManager::MAP_ID_SHIP_ORDERS:
            if (isLoad) {
                ShipOrdersBehaviour::isUnlocked(true);
                return;
            }
            // Asked for in the same frame, the trip could reach the server
            // ahead of the unlock and be refused: it is loaded on the answer.
            ShipOrdersBehaviour::ShowUnlocked();
            effect(&BaseMapObjectBehaviour::CompleteEffectPlayShipOrder);
            ShipOrdersBehaviour::isFromUnlocked(true);
            www.Unlock_ShipOrders(bought, [](const engine::JSONNode&) {
                // Looked at when the answer comes, not when the request is sent: the state may
                // have changed in between.
                if (ShipOrdersBehaviour::m_IsUnlocked()) {
                    ShipOrdersBehaviour::isUnlocked(true);
                }
            });
            return;
        case MapObjectsManager::MAP_ID_FISHING:
            if (FishingBehaviour* pier = manager.fishing.Get()) {
                pier->isUnlocked(true);
            }
            // The pier comes with its first small spot.
            Record(manager.m_UnlockedBuildings, MapObjectsManager::MAP_ID_FISHING_SPOT_SMALL_1);
            // The spot has to be set here, since the pier's id never reaches the fishing spot
            // branch at the end. No request of its own is sent for it.
            if (FishingSpotBehaviour* spot = SpotOf(manager, MapObjectsManager::MAP_ID_FISHING_SPOT_SMALL_1)) {
                spot->SetUnlocked(true, isLoad);
            }
            if (!isLoad) {
                effect(&BaseMapObjectBehaviour::CompleteEffectPlay);
                www.Unlock_Fishing(bought);
            }
            return;
        case MapObjectsManager::MAP_ID_COOP_HOUSE:
            if (CoopHouseBehaviour* house = manager.coopHouseBehaviour.Get()) {
                house->isUnlocked(true);
            }
            if (!isLoad) {
                www.Unlock_CoopHouse(bought);
                effect(&BaseMapObjectBehaviour::CompleteEffectPlay);
            }
            return;
        case MapObjectsManager::MAP_ID_ISLAND_ADVENTURES_MAIN:
            if (BaseMapObjectBehaviour* base = BaseOf(mapId)) {
                base->stage(1);
            }
            // On a friend's farm the player's own island data must stay untouched, and the
            // pictures are not needed.
            if (!IsVisiting()) {
                // The first island opens together with the main one; the range further down starts
                // at the second. The data may not be there yet, in which case only the record is
                // made.
                if (TreasureIslandBehaviour::Data* first =
                        TreasureIslandBehaviour::GetDataByMapId(MapObjectsManager::MAP_ID_ISLAND_1)) {
                    first->isUnlocked = true;
                }
                // The islands' pictures are fetched ahead of the first visit.
                (void)MainManagerAssetLoaders::PreloadPartitionBundleAsync(kTreasureIslandsPartition, nullptr);
            }
            if (!isLoad) {
                www.Unlock_IslandAdventure(bought);
                effect(&BaseMapObjectBehaviour::CompleteEffectPlayIslands);
            }
            return;
        case MapObjectsManager::MAP_ID_DIRIGIBLE:
            if (!isLoad) {
                www.Unlock_Dirigible(bought);
                effect(&BaseMapObjectBehaviour::CompleteEffectPlayIslands);
            }
            DirigibleBehaviour::isUnlocked(true);
            return;
        case MapObjectsManager::MAP_ID_SANCTUARY_SHIP:
            // The ship comes with its boat.
            Record(manager.m_UnlockedBuildings, MapObjectsManager::MAP_ID_SANCTUARY_BOAT);
            SanctuaryManager::InitializeAfterUnlockLevel();
            if (!isLoad) {
                www.Unlock_WildSanctuary(bought);
                effect(&BaseMapObjectBehaviour::CompleteEffectPlayIslands);
                TutorialManager::StartTutorial(TutorialManager::WildSanctuaryUnlockTutorial(),
                                               TutorialManager::TutorialType::NoType);
            }
            return;
        // Islands and fishing spots are handled as ranges below; an id in neither range is just
        // recorded.
        default:
            break;
    }
    if (mapId >= MapObjectsManager::MAP_ID_ISLAND_2 && mapId <= MapObjectsManager::MAP_ID_ISLAND_6) {
        TreasureIslandBehaviour::Data* island = TreasureIslandBehaviour::GetDataByMapId(mapId);
        if (island != nullptr) {
            island->isUnlocked = true;
        }
        if (!isLoad) {
            MapObjectsManager::CheckSigns();
            // The server knows an island by the name kept in its data, so without that data there
            // is nothing to send.
            if (island != nullptr) {
                www.Unlock_Island(island->serverIslandSname, bought);
            } else {
                engine::Log::Warning("MapObjectsManager: island ", mapId, " unlocked before the islands' data; not sent");
            }
        }
        return;
    }
    if (IsFishingSpot(mapId)) {
        // A spot not placed yet is passed over, but a live unlock is still sent to the server.
        if (FishingSpotBehaviour* spot = SpotOf(manager, mapId)) {
            spot->SetUnlocked(true, isLoad);
        }
        if (!isLoad) {
            www.Unlock_FishingSpot(mapId);
        }
    }
}

}  // namespace

// Land zones and features are kept in two lists, and the id alone decides which one is asked.
// Unlock must split them by the same test. Outside the farm scene everything counts as locked.
bool MapObjectsManager::IsUnlocked(MapId mapId) {
    const MapObjectsManager* manager = Singleton();
    if (manager == nullptr) {
        return false;
    }
    return Holds(IsGrassMapId(mapId) ? manager->m_UnlockedLands : manager->m_UnlockedBuildings, mapId);
}

// Returns the ids still locked, in the order given. No list and an empty list both mean that
// nothing is missing; without a manager every id passed in comes back.
std::vector<MapId> MapObjectsManager::NeedUnlock(const std::optional<std::vector<MapId>>& mapIds) {
    std::vector<MapId> missing;
    if (mapIds) {
        for (const MapId id : *mapIds) {
            if (!IsUnlocked(id)) {
                missing.push_back(id);
            }
        }
    }
    return missing;
}

void MapObjectsManager::Unlock(MapId mapId, bool isLoad, bool bought) {
    MapObjectsManager* manager = Singleton();
    if (manager == nullptr) {
        engine::Log::Warning("MapObjectsManager: unlock of ", mapId, " outside the farm scene is dropped");
        return;
    }
    if (IsGrassMapId(mapId)) {
        UnlockLand(*manager, mapId, isLoad, bought);
    } else {
        UnlockFeature(*manager, mapId, isLoad, bought);
    }
}

bool MapObjectsManager::IsOpened(MapId mapId) {
    const MapObjectsManager* manager = Singleton();
    return manager != nullptr && Holds(manager->m_OpenedChests, mapId);
}

// The chest is recorded before it opens, so IsOpened is already true inside its Open. A load makes
// only the record.
void MapObjectsManager::Open(MapId mapId, bool isLoad) {
    MapObjectsManager* manager = Singleton();
    if (manager == nullptr) {
        return;
    }
    Record(manager->m_OpenedChests, mapId);
    if (!isLoad) {
        if (ChestBehaviour* chest = GetMapObject<ChestBehaviour>(mapId)) {
            chest->Open();
        }
    }
}

bool MapObjectsManager::IsRemoved(MapId mapId) {
    const MapObjectsManager* manager = Singleton();
    return manager != nullptr && Holds(manager->m_RemovedHurdles, mapId);
}

void MapObjectsManager::Remove(MapId mapId, bool isLoad) {
    MapObjectsManager* manager = Singleton();
    if (manager == nullptr) {
        return;
    }
    if (!isLoad) {
        // Listeners are told before the record is made, so on a first removal IsRemoved still
        // answers false while they run. They can also still find the hurdle, which is removed
        // last.
        if (MainManager* main = MainManager::Singleton()) {
            main->OnRemove.Emit(mapId);
        }
    }
    Record(manager->m_RemovedHurdles, mapId);
    if (!isLoad) {
        if (HurdleBehaviour* hurdle = GetMapObject<HurdleBehaviour>(mapId)) {
            hurdle->Remove();
        }
    }
}

// The store's items come first, then the products; a name in both lists would appear twice.
std::vector<std::string> MapObjectsManager::GetUnlocked(int level) {
    std::vector<std::string> unlocked = StoreManager::GetUnlocked(level);
    const std::vector<std::string> products = MainManager::GetProductsUnlocked(level);
    unlocked.insert(unlocked.end(), products.begin(), products.end());
    return unlocked;
}

// The length of the list is the count because Record lets no zone in twice. It is 0 outside the
// farm scene.
int MapObjectsManager::unlockedLandsCount() {
    const MapObjectsManager* manager = Singleton();
    return manager != nullptr ? static_cast<int>(manager->m_UnlockedLands.size()) : 0;
}
