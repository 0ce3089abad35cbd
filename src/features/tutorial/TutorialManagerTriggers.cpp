/*
 * Decides when each feature tutorial may begin and hands its routine to the tutorial queue. The
 * TryStart methods, apart from the season one, describe their tutorial as a Trigger and pass it to
 * Fire, which tests the condition and calls HandIn, either at once or after the tutorial delay.
 * HandIn tests the condition again, refuses a routine that is already current or queued, and only
 * then builds it. A trigger that fails is not remembered, so it gets another chance only when its
 * TryStart method is called again. TryStartTutorialsOnLevelUp goes through the whole set and also
 * requests the bundles of features about to open.
 */
#include <functional>
#include <optional>
#include <string>
#include <utility>

#include "engine/core/Log.h"
#include "src/adventure/competition/AdventureCompetitionEventManager.h"
#include "src/adventure/travel/AdventureMainManager.h"
#include "src/coop/event/CoopEventBehaviour.h"
#include "src/core/MainManager.h"
#include "src/core/UserInfo.h"
#include "src/events/competitions/BalloonSellerBehaviour.h"
#include "src/events/competitions/PostmanBehaviour.h"
#include "src/events/season/SeasonEventManager.h"
#include "src/farm/map/GrassBehaviour.h"
#include "src/farm/map/MapObjectsManager.h"
#include "src/farm/map/UnlockUIBehaviourInfo.h"
#include "src/farm/production/ChefBehaviour.h"
#include "src/farm/storage/StoreManager.h"
#include "src/features/social/ChoosenUserAvatarData.h"
#include "src/features/tutorial/TutorialManager.h"
#include "src/features/tutorial/TutorialSteps.h"
#include "src/net/ProfileManager.h"
#include "src/services/MainManagerAssetLoaders.h"
#include "src/services/MainManagerAssets.h"

namespace {

using tutorial_steps::kDirigibleId;
using tutorial_steps::kMineId;

using Type = TutorialManager::TutorialType;
using MapId = MapObjectsManager::MapId;

// Ids handed to MapObjectsManager::IsUnlocked. The ship orders id is read by two triggers in
// opposite senses: its own tutorial needs it locked, the fishing one needs it unlocked.
constexpr MapId kShipOrdersId = 9;
constexpr MapId kFishingId = 12;
constexpr MapId kIslandAdventuresId = 27;
constexpr MapId kSanctuaryShipId = 36;
// Land zones are numbered from this map id on.
constexpr MapId kFirstLandZoneId = 301;

// Null while there is no user info. The pointer is borrowed from myUserInfo, so conditions fetch
// it anew instead of keeping it across the tutorial delay.
const MainManager::UserInfo* User() { return MainManager::myUserInfo.get(); }

int Level() { return ProfileManager::level(); }

// The building's unlock entry exists and the player's level reaches it.
bool ReachesUnlockLevel(const char* name_id) {
    // No entry means not reached, whatever the player's level. The bound is inclusive: for an
    // entry of level 12, a player at 12 passes and one at 11 does not.
    const std::optional<UnlockUIBehaviour::Info> info = MainManager::OutmapUnlockInfo(name_id);
    return info && Level() >= info->lvl;
}

bool BundlesLoaded() { return MainManagerAssets::IsAllBundlesLoaded(); }

bool AdventuresOpen() {
    // The loaded flag is tested first, so the required level is not asked for until the adventure
    // list is in.
    return Adventures::AdventureMainManager::isListLoaded &&
           Level() >= Adventures::AdventureMainManager::AdventureAvailableLevel();
}

// Reads the mark of a user info that exists; no user info is no trigger.
bool MarkUnset(bool MainManager::UserInfo::*mark) {
    // The mark comes as a pointer to member, so one null check serves every tutorial, and the
    // value is read at the moment of the call.
    const MainManager::UserInfo* user = User();
    return user != nullptr && !(user->*mark);
}

// One feature tutorial's trigger: when it holds now and still holds once the
// tutorial delay has passed, its routine goes to the queue. The second look
// matters: a routine that ran in between stored its mark, and a trigger fired
// twice before its routine ran would otherwise queue it twice.
struct Trigger {
    // AlreadyCurrent compares this with the name of the waiting routines, so it has to match the
    // name the builder gives its own routine; otherwise duplicates go unnoticed.
    const char* name;
    // Runs in Fire and again in HandIn, so it must have no side effects and must read live state
    // rather than values captured when the trigger was made.
    std::function<bool()> condition;
    // Called only after both checks in HandIn have passed, so a refused trigger never creates a
    // routine.
    TutorialRoutine (*build)();
    Type type;
};

// A routine of the same builder already waits at the gate, runs, or waits
// in the queue behind another.
bool AlreadyCurrent(const char* name) {
    const TutorialRoutine current = TutorialManager::TutorialCoroutine();
    // An ended routine may still be the current one; it does not block a new routine of the same
    // name.
    if (current && !current.IsEnded() && current.name() == name) {
        return true;
    }
    for (const TutorialRoutine& queued : TutorialManager::QueuedTutorials()) {
        if (queued.name() == name) {
            return true;
        }
    }
    return false;
}

// The condition is asked here even if Fire has just asked it, because on the delayed path the
// level, marks or unlocks may have changed in between.
void HandIn(const Trigger& trigger) {
    if (!trigger.condition() || AlreadyCurrent(trigger.name)) {
        return;
    }
    TutorialManager::StartTutorial(trigger.build(), trigger.type);
}

// Takes the trigger by value because the delayed path moves it into a lambda that outlives this
// call.
void Fire(Trigger trigger) {
    if (!trigger.condition()) {
        return;
    }
    const float delay = TutorialManager::GetTutorialDelay();
    if (delay <= 0.f) {
        // Start-up: the queue's start-up rules order what is handed in now,
        // before the farm's data starts the queue.
        HandIn(trigger);
        return;
    }
    // The call lives on a farm-scene component, so a farm torn down first
    // takes it along instead of handing a routine to the next scene.
    engine::Component* owner = TutorialManager::Singleton();
    // Either component can own the delayed call. With neither present nothing could run it later,
    // so the trigger is dropped with a warning.
    if (owner == nullptr) {
        owner = MainManager::Singleton();
    }
    if (owner == nullptr) {
        engine::Log::Warning("tutorial trigger ", trigger.name, " without a farm scene: not handed in");
        return;
    }
    // The lambda owns the trigger, since Fire has returned long before the delay is over.
    owner->StartRoutine(MainManager::DelayedInvoke([trigger = std::move(trigger)] { HandIn(trigger); }, delay));
}

bool NotRunning(Type type) { return !TutorialManager::IsRunning(type); }

}  // namespace

// Without user info nothing happens here, the bundle requests included. The order of the calls
// matters when the delay is zero, because each trigger that holds is then handed in before the
// next is tested.
void TutorialManager::TryStartTutorialsOnLevelUp(bool fromGameStart) {
    if (User() == nullptr) {
        return;
    }
    TryStartNewspaperTutorial();
    TryStartCoopTutorial();
    TryStartFishingTutorial();
    TryStartShipOrderTutorial();
    TryStartIslandAdventuresTutorial();
    TryStartPirateDrakeTutorial();
    TryStartDirigibleTutorial();
    TryStartMineTutorial();
    TryStartWildSanctuaryReachLevelTutorial();
    TryStartWildSanctuaryUnlockTutorial();
    TryStartAdventureReachLevelTutorial();
    TryStartAdventureCollectionsTutorial();
    if (fromGameStart) {
        // The seller and the postman are reached through the map and are skipped without it. The
        // chef's trigger stays outside this block because its condition checks the map itself.
        if (MapObjectsManager* map = MapObjectsManager::Singleton()) {
            if (BalloonSellerBehaviour* seller = map->balloonSeller.Get()) {
                seller->CheckTutorial();
            }
            if (PostmanBehaviour* postman = map->postman.Get()) {
                postman->CheckTutorial();
            }
        }
        TryStartChefTutorial();
    }
    TryStartSeasonEventTutorial();
    TryStartAvatarTutorial();
    TryStartAdventureCompetitionReachTutorial();

    // Bundles one level ahead, so the feature's pictures are in by the time it opens.
    const int level = Level();
    // The result is dropped on purpose: nobody here waits for the bundle. Triggers that need
    // bundles ask BundlesLoaded in their own condition.
    auto preload = [](const char* bundle) {
        (void)MainManagerAssetLoaders::PreloadPartitionBundleAsync(bundle, nullptr);
    };
    // A feature that opens at level 20 has its bundle requested from level 19. There is no upper
    // bound, so the request is repeated on later calls at higher levels too.
    auto reachesAhead = [level](int required) { return level >= required - 1; };
    if (reachesAhead(StoreManager::minRareAnimalsLevel)) {
        preload("rare_animals");
    }
    if (reachesAhead(ChoosenUserAvatarData::unlockLevel)) {
        preload("avatar_window");
        preload("avatar_icons");
    }
    if (reachesAhead(Adventures::AdventureMainManager::AdventureAvailableLevel())) {
        preload("adventure_collections");
    }
    // Both the event info and its unlock entry can be absent, and each is tested before the level
    // is read through it.
    if (const auto& info = CoopEventBehaviour::m_Info; info && info->unlock && reachesAhead(info->unlock->lvl)) {
        preload("captains_club");
    }
}

// Bypasses Fire, so neither the delay nor the duplicate check of this code applies. A call made
// before the bundles are loaded does nothing and is not repeated from here.
void TutorialManager::TryStartSeasonEventTutorial() {
    if (BundlesLoaded()) {
        SeasonEventManager::TryStartTutorial();
    }
}

void TutorialManager::TryStartNewspaperTutorial() {
    Fire({"TutorialManager::NewspaperTutorial",
          [] { return MarkUnset(&MainManager::UserInfo::newspaper_tutorial) && ReachesUnlockLevel("outmap_newspaper"); },
          &NewspaperTutorial, Type::NoType});
}

void TutorialManager::TryStartCoopTutorial() {
    Fire({"TutorialManager::CoopTutorial",
          [] { return MarkUnset(&MainManager::UserInfo::coop_tutorial) && ReachesUnlockLevel("outmap_coop_house"); },
          &CoopTutorial, Type::NoType});
}

void TutorialManager::TryStartFishingTutorial() {
    Fire({"TutorialManager::FishingTutorial",
          [] {
              // Needs ship orders already unlocked and fishing still locked. A player who has
              // unlocked fishing no longer gets this tutorial, even with the mark unset.
              return MarkUnset(&MainManager::UserInfo::fishing_tutorial) && ReachesUnlockLevel("outmap_fishing") &&
                     !MapObjectsManager::IsUnlocked(kFishingId) && MapObjectsManager::IsUnlocked(kShipOrdersId);
          },
          &FishingTutorial, Type::NoType});
}

void TutorialManager::TryStartShipOrderTutorial() {
    Fire({"TutorialManager::ShipOrderTutorial",
          [] {
              // Holds only while ship orders are locked, which is when the fishing condition
              // cannot hold, so the two never pass on the same state.
              return MarkUnset(&MainManager::UserInfo::ship_orders_tutorial) &&
                     ReachesUnlockLevel("outmap_ship_orders") && !MapObjectsManager::IsUnlocked(kShipOrdersId);
          },
          &ShipOrderTutorial, Type::NoType});
}

void TutorialManager::TryStartIslandAdventuresTutorial() {
    Fire({"TutorialManager::IslandAdventuresTutorial",
          [] {
              // The bundles are part of the condition, so if they are not loaded at the first
              // look, no delayed call is scheduled at all.
              return MarkUnset(&MainManager::UserInfo::island_adventures_tutorial) &&
                     ReachesUnlockLevel("outmap_island_adventures_main") &&
                     !MapObjectsManager::IsUnlocked(kIslandAdventuresId) && BundlesLoaded();
          },
          &IslandAdventuresTutorial, Type::NoType});
}

// Gives the level the pirate drake tutorial waits for; a result below 1 means no level limit. The
// pottery entry stands in when the drake has none of its own.
int TutorialManager::PirateDrakeRequiredLevel() {
    std::optional<UnlockUIBehaviour::Info> info = MainManager::OutmapUnlockInfo("outmap_pirate_drake");
    if (!info) {
        info = MainManager::OutmapUnlockInfo("production_pottery");
    }
    if (!info) {
        return -1;
    }
    int required = info->lvl < 1 ? -1 : info->lvl;
    // Only the first id in this list is considered. The empty test must precede front(), which is
    // undefined on an empty vector.
    const std::vector<MapId> locked = MapObjectsManager::NeedUnlock(info->unlocks);
    if (!locked.empty() && locked.front() >= kFirstLandZoneId) {
        // Zone keys count from zero: map id 301 gives key 0 and 305 gives key 4. The comparison
        // with the first zone id keeps the key from going negative.
        const auto zone = MainManager::lands_info.find(static_cast<int>(locked.front() - kFirstLandZoneId));
        if (zone != MainManager::lands_info.end() && zone->second.unlock) {
            // The zone's level replaces the entry's level, even when it is lower. With an entry at
            // 15 and a zone at 18 the result is 18.
            required = zone->second.unlock->lvl;
        }
    }
    return required;
}

void TutorialManager::TryStartPirateDrakeTutorial() {
    Fire({"TutorialManager::PirateDrakeTutorial",
          [] {
              if (!MarkUnset(&MainManager::UserInfo::pirate_drake_tutorial)) {
                  return false;
              }
              const int required = PirateDrakeRequiredLevel();
              // With -1 the trigger passes at every level; with 18 it passes from level 18 on.
              return required < 1 || required <= Level();
          },
          &PirateDrakeTutorial, Type::NoType});
}

void TutorialManager::TryStartDirigibleTutorial() {
    Fire({"TutorialManager::DirigibleTutorial",
          [] {
              return MarkUnset(&MainManager::UserInfo::dirigible_tutorial) && ReachesUnlockLevel("outmap_dirigible") &&
                     !MapObjectsManager::IsUnlocked(kDirigibleId);
          },
          &DirigibleTutorial, Type::NoType});
}

void TutorialManager::TryStartMineTutorial() {
    Fire({"TutorialManager::MineTutorial",
          [] {
              return MarkUnset(&MainManager::UserInfo::mine_tutorial) && ReachesUnlockLevel("outmap_mine") &&
                     !MapObjectsManager::IsUnlocked(kMineId);
          },
          &MineTutorial, Type::NoType});
}

void TutorialManager::TryStartWildSanctuaryReachLevelTutorial() {
    Fire({"TutorialManager::WildSanctuaryReachLevelTutorial",
          [] {
              // This condition and the sanctuary unlock one split on the same map id: locked leads
              // here, unlocked leads there, so at most one of them holds at a time.
              return MarkUnset(&MainManager::UserInfo::wild_sanctuary_reach_level_tutorial) &&
                     ReachesUnlockLevel("outmap_sanctuary_ship") && !MapObjectsManager::IsUnlocked(kSanctuaryShipId);
          },
          &WildSanctuaryReachLevelTutorial, Type::NoType});
}

void TutorialManager::TryStartWildSanctuaryUnlockTutorial() {
    Fire({"TutorialManager::WildSanctuaryUnlockTutorial",
          [] {
              return MarkUnset(&MainManager::UserInfo::wild_sanctuary_unlock_tutorial) &&
                     ReachesUnlockLevel("outmap_sanctuary_ship") && MapObjectsManager::IsUnlocked(kSanctuaryShipId);
          },
          &WildSanctuaryUnlockTutorial, Type::NoType});
}

void TutorialManager::TryStartChefTutorial() {
    Fire({"TutorialManager::ChefTutorial",
          [] {
              const MapObjectsManager* map = MapObjectsManager::Singleton();
              // The map is tested before its chef is read. A chef who is idle at the first look
              // but busy after the delay makes HandIn drop the tutorial.
              return MarkUnset(&MainManager::UserInfo::chef_tutorial) && map != nullptr && map->chefBehaviour &&
                     ChefBehaviour::isIdle();
          },
          &ChefTutorial, Type::ChefTutorial});
}

void TutorialManager::TryStartAdventureReachLevelTutorial() {
    Fire({"TutorialManager::AdventureReachLevelTutorial",
          [] {
              return MarkUnset(&MainManager::UserInfo::adventure_reach_level_tutorial) && AdventuresOpen() &&
                     NotRunning(Type::AdventureReachLevelTutorial) && BundlesLoaded();
          },
          &AdventureReachLevelTutorial, Type::AdventureReachLevelTutorial});
}

void TutorialManager::TryStartAdventureCollectionsTutorial() {
    Fire({"TutorialManager::AdventureCollectionsTutorial",
          [] {
              // A missing collections object ends the test before completed adventures are
              // counted, and at least one completed adventure is required.
              return MarkUnset(&MainManager::UserInfo::adventure_collections_flags_tutorial) && AdventuresOpen() &&
                     Adventures::AdventureMainManager::adventureCollections != nullptr &&
                     Adventures::AdventureMainManager::AdventureInfo::CompletedAdventureCount() > 0 &&
                     NotRunning(Type::AdventureCollectionsTutorial) && BundlesLoaded();
          },
          &AdventureCollectionsTutorial, Type::AdventureCollectionsTutorial});
}

void TutorialManager::TryStartAvatarTutorial() {
    Fire({"TutorialManager::AvatarTutorial",
          [] {
              return MarkUnset(&MainManager::UserInfo::avatar_tutorial) &&
                     Level() >= ChoosenUserAvatarData::unlockLevel && NotRunning(Type::AvatarTutorial) &&
                     BundlesLoaded();
          },
          &AvatarTutorial, Type::AvatarTutorial});
}

void TutorialManager::TryStartAdventureCompetitionReachTutorial() {
    // The name follows the builder, AdventureCompetitionTutorial, and not this method or the type,
    // because it is compared with the routine's name.
    Fire({"TutorialManager::AdventureCompetitionTutorial",
          [] {
              using Competition = Adventures::AdventureCompetitionEventManager;
              const auto event = Competition::GetCurrentEvent();
              // The competition info and the event can each be absent, so each is tested before it
              // is read through. An event that ends during the delay fails the second look.
              return MarkUnset(&MainManager::UserInfo::adventure_competition_tutorial) && Competition::info &&
                     Level() >= Competition::info->minLevel && event && event->IsActive() &&
                     NotRunning(Type::AdventureCompetitionReachTutorial);
          },
          &AdventureCompetitionTutorial, Type::AdventureCompetitionReachTutorial});
}
