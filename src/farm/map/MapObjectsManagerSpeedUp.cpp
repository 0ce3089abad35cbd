// The farm-wide services of the registry that other features call: the
// level-up speed-up, the growth time factor, the stages of the outer-map
// buildings and the owner's level.
#include "src/events/season/OutmapSeasonEventType1Behaviour.h"
#include "src/events/season/OutmapSeasonEventType2Behaviour.h"
#include "src/farm/map/MapObjectsManager.h"

#include <algorithm>
#include <unordered_map>
#include <utility>

#include "engine/core/Log.h"
#include "engine/core/RoutineScheduler.h"
#include "engine/core/Wait.h"
#include "engine/scene/SpriteRenderer.h"
#include "src/core/MainManager.h"
#include "src/core/NotInClient.h"
#include "src/farm/map/TerrainManager.h"
#include "src/farm/map/UnlockUIBehaviourInfo.h"
#include "src/farm/objects/BaseMapObjectBehaviour.h"
#include "src/farm/objects/DecorationBehaviour.h"
#include "src/farm/production/TreeBehaviour.h"
#include "src/farm/storage/StoreManager.h"
#include "src/features/orders/DirigibleBehaviour.h"
#include "src/features/orders/ShipBehaviour.h"
#include "src/features/orders/ShipOrdersBehaviour.h"
#include "src/features/quests/PerkManager.h"
#include "src/features/trade/MarketStandBehaviour.h"
#include "src/net/ProfileManager.h"
#include "src/outmap/fishing/FishingBehaviour.h"
#include "src/outmap/adventure/OutmapAdventureCollections.h"
#include "src/outmap/adventure/OutmapAdventureCompetition.h"
#include "src/outmap/adventure/OutmapAdventureCompetitionTrophyStand.h"
#include "src/outmap/club/OutmapCaptainsClubBehaviour.h"
#include "src/outmap/mine/OutmapMineBehaviour.h"
#include "src/outmap/storybook/OutmapStorybookBehaviour.h"
#include "src/sanctuary/OutmapSanctuaryBoatBehaviour.h"
#include "src/outmap/wheel/OutmapFortuneWheelBehaviour.h"
#include "src/services/MainManagerSprites.h"

// --- level-up speed-up -------------------------------------------------------

namespace {

// Lives as long as the program: a member may be freed after static
// destructors ran.
std::vector<MapObjectsManager::ISpeedUpByLvlUp*>& SpeedUpMembers() {
    static auto* members = new std::vector<MapObjectsManager::ISpeedUpByLvlUp*>();
    return *members;
}

}  // namespace

MapObjectsManager::ISpeedUpByLvlUp::ISpeedUpByLvlUp() : m_SpeedUpSlot(SpeedUpMembers().size()) {
    SpeedUpMembers().push_back(this);
}

MapObjectsManager::ISpeedUpByLvlUp::~ISpeedUpByLvlUp() {
    std::vector<ISpeedUpByLvlUp*>& members = SpeedUpMembers();
    ISpeedUpByLvlUp* last = members.back();
    members[m_SpeedUpSlot] = last;
    last->m_SpeedUpSlot = m_SpeedUpSlot;
    members.pop_back();
}

const std::vector<MapObjectsManager::ISpeedUpByLvlUp*>& MapObjectsManager::ISpeedUpByLvlUp::All() {
    return SpeedUpMembers();
}

namespace {

// The speed-up's objects under the container, active, in its depth-first
// child order, as a search of the container would give them, found from the
// members alone: each is grouped under the container's child it stands in,
// and the children are taken in order. A child holding one member gives it
// directly; one holding more is searched, for their order within it.
std::vector<engine::Ref<engine::Component>> SpeedUpOrder(const engine::GameObject& container) {
    std::unordered_map<const engine::GameObject*, std::pair<int, engine::Component*>> under;
    for (MapObjectsManager::ISpeedUpByLvlUp* member : MapObjectsManager::ISpeedUpByLvlUp::All()) {
        auto* component = dynamic_cast<engine::Component*>(member);
        if (component == nullptr || component->IsDestroyed() || !component->gameObject().activeInHierarchy()) {
            continue;
        }
        const engine::GameObject* o = &component->gameObject();
        while (o != nullptr && o->parent() != &container) {
            o = o->parent();
        }
        if (o != nullptr) {
            auto& [count, first] = under[o];
            ++count;
            first = component;
        }
    }
    std::vector<engine::Ref<engine::Component>> objects;
    objects.reserve(under.size());
    container.ForEachChild([&](engine::GameObject& child) {
        const auto found = under.find(&child);
        if (found == under.end()) {
            return;
        }
        if (found->second.first == 1) {
            objects.emplace_back(found->second.second);
            return;
        }
        for (MapObjectsManager::ISpeedUpByLvlUp* member : child.GetComponentsInChildren<MapObjectsManager::ISpeedUpByLvlUp>()) {
            objects.emplace_back(dynamic_cast<engine::Component*>(member));
        }
    });
    return objects;
}

}  // namespace

void MapObjectsManager::StartSpeedByLvlUp() {
    StopSpeedByLvlUp();
    const MainManager* root = MainManager::Singleton();
    if (root != nullptr && root->visiting != MainManager::Visiting::None) {
        // Another player's crops are not ours to finish.
        return;
    }
    if (MapObjectsManager* manager = Singleton()) {
        const engine::RoutineHandle started = manager->StartRoutine(manager->SpeedByLvlUp());
        // A short list is done before the start returns.
        manager->SpeedByLvlUp_Coroutine =
            engine::RoutineScheduler::IsRunning(started) ? started : engine::RoutineHandle{};
    }
}

void MapObjectsManager::StopSpeedByLvlUp() {
    MapObjectsManager* manager = Singleton();
    if (manager == nullptr || !manager->SpeedByLvlUp_Coroutine.IsValid()) {
        return;
    }
    manager->StopRoutine(manager->SpeedByLvlUp_Coroutine);
    manager->SpeedByLvlUp_Coroutine = {};
}

bool MapObjectsManager::isSpeedByLvlUpRunning() const {
    return SpeedByLvlUp_Coroutine.IsValid() && engine::RoutineScheduler::IsRunning(SpeedByLvlUp_Coroutine);
}

engine::Routine MapObjectsManager::SpeedByLvlUp() {
    // The list is taken once: objects placed after the start wait for the
    // next level. Each is held by a reference that goes null when its object
    // is removed, so one removed during a pause is passed over.
    std::vector<engine::Ref<engine::Component>> objects;
    if (const engine::GameObject* container = player_objects.Get();
        container != nullptr && container->activeInHierarchy() && !container->IsDestroyed()) {
        objects = SpeedUpOrder(*container);
    }
    int count = 0;
    for (const engine::Ref<engine::Component>& ref : objects) {
        auto* object = dynamic_cast<ISpeedUpByLvlUp*>(ref.Get());
        if (object == nullptr || !object->TrySpeedUpByLvlUp()) {
            continue;
        }
        if (++count == SPEED_UP_BY_LVL_UP_COUNT) {
            count = 0;
            co_await engine::WaitForSecondsRealtime(SPEED_UP_BY_LVL_UP_RATE);
        }
    }
    SpeedByLvlUp_Coroutine = {};
}

// --- growth time factor ------------------------------------------------------

namespace {

DecorationBehaviour::AbilityType AbilityOf(std::string_view name_id) {
    using Ability = DecorationBehaviour::AbilityType;
    const std::string type = MainManager::GetNameType(name_id);
    if (type == "agro") {
        return Ability::SpeedGrowPlant;
    }
    if (type == "tree") {
        return Ability::SpeedGrowTree;
    }
    if (type == "animal" || type == "rareanimal") {
        return Ability::SpeedGrowAnimal;
    }
    return Ability::None;
}

}  // namespace

float MapObjectsManager::GetTimeMultiplier(const std::vector<std::pair<int, float>>& decorations, float perkValue) {
    float factor = 1.f;
    for (const auto& [count, abilityValue] : decorations) {
        if (count >= 1) {
            factor -= static_cast<float>(count) * abilityValue * 0.01f;
        }
    }
    factor -= perkValue * 0.01f;
    return std::max(factor, 0.f);
}

float MapObjectsManager::GetTimeMultiplier(std::string_view name_id) {
    if (name_id.empty()) {
        return 1.f;
    }
    const DecorationBehaviour::AbilityType ability = AbilityOf(name_id);
    std::vector<std::pair<int, float>> decorations;
    if (const auto placed = DecorationBehaviour::dictionaryMapObjectsWithAbility.find(ability);
        placed != DecorationBehaviour::dictionaryMapObjectsWithAbility.end()) {
        for (const std::string& decoration : placed->second) {
            const auto info = StoreManager::decorations_info.find(decoration);
            // A decoration the shop does not list gives nothing.
            const float value = info != StoreManager::decorations_info.end() ? info->second.abilityValue : 0.f;
            decorations.emplace_back(GetMapObjectsCountByName(decoration), value);
        }
    }
    // The perk kinds 1..3 are the decoration abilities' kinds.
    const float perk = PerkManager::GetActivePerkValue(static_cast<PerkAbilityType>(static_cast<int>(ability)));
    return GetTimeMultiplier(decorations, perk);
}

// --- owner and help ------------------------------------------------------------

int MapObjectsManager::ownerLvl() {
    const MainManager* root = MainManager::Singleton();
    if (root != nullptr && root->visiting != MainManager::Visiting::None) {
        return root->visitingLvl;
    }
    return ProfileManager::level();
}

bool MapObjectsManager::hasHelpShields() {
    if (ShipOrdersBehaviour::isHelpRequested()) {
        return true;
    }
    const MapObjectsManager* manager = Singleton();
    if (manager == nullptr) {
        return false;
    }
    for (const TreeBehaviour* tree : manager->GetMapObjects<TreeBehaviour>("tree")) {
        if (tree->isHelpActive) {
            return true;
        }
    }
    return false;
}

// --- stages of the outer-map buildings ---------------------------------------

BaseMapObjectBehaviour* MapObjectsManager::GetBuilding(MapId map_id) const {
    const MapObjectBehaviour* object = GetMapObjectBehaviour(map_id);
    return object != nullptr ? object->baseMapObjectBehaviour.Get() : nullptr;
}

void MapObjectsManager::UpdateStages() {
    const MapObjectsManager* manager = Singleton();
    if (manager == nullptr) {
        return;
    }
    const auto building = [manager](MapId map_id) { return manager->GetBuilding(map_id); };
    // Shown at its unlock level: the owner's, so a visited farm shows its own.
    const auto byLevel = [&building](MapId map_id) {
        BaseMapObjectBehaviour* base = building(map_id);
        if (base == nullptr) {
            return;
        }
        const std::optional<UnlockUIBehaviour::Info> info = MainManager::OutmapUnlockInfo(base->name_id());
        if (!info) {
            std::vector<MapId>& told = state.stagesWithoutRequirement;
            if (std::find(told.begin(), told.end(), map_id) == told.end()) {
                told.push_back(map_id);
                engine::Log::Warning("no unlock requirement for ", base->name_id(), "; its stage stays");
            }
            return;
        }
        base->stage(ownerLvl() >= info->lvl ? 1 : 0);
    };
    const auto byUnlock = [&building](MapId map_id) {
        if (BaseMapObjectBehaviour* base = building(map_id)) {
            base->stage(IsUnlocked(static_cast<int>(map_id)) ? 1 : 0);
        }
    };
    byLevel(MAP_ID_NEWSPAPER);
    byLevel(MAP_ID_PARCEL);
    byUnlock(MAP_ID_MINE);
    byUnlock(MAP_ID_ISLAND_ADVENTURES_MAIN);
    if (building(MAP_ID_FORTUNE_WHEEL) != nullptr) {
        OutmapFortuneWheelBehaviour::UpdateStageOnMap();
    }
}

void MapObjectsManager::UpdateStartObjects() {
    const MapObjectsManager* manager = Singleton();
    if (manager == nullptr) {
        return;
    }
    // A building that is not on the map has nothing to set up.
    const auto setUp = [manager](MapId map_id) {
        if (BaseMapObjectBehaviour* building = manager->GetBuilding(map_id)) {
            building->InitializeContent();
        }
    };
    for (const MapId id : {MAP_ID_ORDERS_BOARD, MAP_ID_ACHIEVEMENTS, MAP_ID_MARKET_STAND, MAP_ID_NEWSPAPER,
                           MAP_ID_PARCEL}) {
        // The stand's own set-up runs the map object's and adds its parts.
        MarketStandBehaviour* stand = id == MAP_ID_MARKET_STAND ? manager->marketStandBehaviour.Get() : nullptr;
        if (stand != nullptr && manager->GetBuilding(id) != nullptr) {
            stand->InitializeContent();
        } else {
            setUp(id);
        }
    }
    // The pier's own step shows its build stage once its animation is there.
    if (ShipOrdersBehaviour* pier = manager->shipOrdersBehaviour.Get()) {
        pier->InitializeContent();
    } else {
        setUp(MAP_ID_SHIP_ORDERS);
    }
    // The ship, the railway barrier, the north-east hill and the adventure
    // competition's building are scene objects of their own, not map objects
    // of the registry.
    ShipBehaviour::InitializeContent();
    for (const MapId id : {MAP_ID_COOP_HOUSE, MAP_ID_COOP_EVENT, MAP_ID_ISLAND_ADVENTURES_MAIN}) {
        setUp(id);
    }
    if (BaseMapObjectBehaviour* pirate = manager->GetBuilding(MAP_ID_PIRATE_DRAKE)) {
        pirate->InitializeContent();
        // Its tap area follows its picture.
        pirate->ResetCollider(pirate->mapObjectObject(), nullptr, nullptr);
    }
    if (BaseMapObjectBehaviour* harbour = manager->GetBuilding(MAP_ID_ISLAND_ADVENTURES_MAIN)) {
        harbour->ResetCollider(harbour->mapObjectObject(), nullptr, nullptr);
    }
    // The airship's own content step plays its idle clip after the map object's.
    if (DirigibleBehaviour* airship = manager->dirigible.Get()) {
        airship->InitializeContent();
    } else {
        setUp(MAP_ID_DIRIGIBLE);
    }
    if (engine::SpriteRenderer* barrier = manager->railwayBarrier.Get()) {
        barrier->SetSprite(MainManagerSprites::LoadSpriteOutmap("outmap_railway_barrier"));
    }
    if (engine::SpriteRenderer* hill = manager->hillAtNorthEast.Get()) {
        hill->SetSprite(MainManagerSprites::LoadSpriteOutmap("outmap_hill_NE"));
    }
    TerrainManager::InitializeContent();
    for (const MapId id : {MAP_ID_WATERFALL, MAP_ID_SANCTUARY_SHIP}) {
        setUp(id);
    }
    // The feature buildings set up through their kind components, each of
    // which asks its building's visual component.
    if (OutmapFortuneWheelBehaviour* wheel = manager->fortuneWheel.Get()) {
        wheel->InitializeContent();
    }
    if (OutmapStorybookBehaviour* book = manager->storybook.Get()) {
        book->InitializeContent();
    }
    if (FishingBehaviour* pier = manager->fishing.Get()) {
        pier->InitializeContent();
    }
    if (OutmapCaptainsClubBehaviour* club = manager->captainsClub.Get()) {
        club->InitializeContent();
    }
    if (OutmapMineBehaviour* mineBuilding = manager->mine.Get()) {
        mineBuilding->InitializeContent();
    }
    // The season buildings make their content only while their event shows
    // them (their own state check), so their start-up hook leaves it alone.
    if (OutmapSeasonEventType1Behaviour* stand = manager->seasonEventType1.Get()) {
        stand->InitializeContent();
    }
    if (OutmapSeasonEventType2Behaviour* stand = manager->seasonEventType2.Get()) {
        stand->InitializeContent();
    }
    if (OutmapSanctuaryBoatBehaviour* boat = manager->sanctuaryBoat.Get()) {
        boat->InitializeContent();
    }
    if (OutmapAdventureCollections* flagpole = manager->adventureCollections.Get()) {
        flagpole->InitializeContent();
    }
    if (OutmapAdventureCompetition* competition = manager->adventureCompetition.Get()) {
        competition->InitializeContent();
    }
    if (OutmapAdventureCompetitionTrophyStand* stand = manager->adventureCompetitionTrophyStand.Get()) {
        stand->InitializeContent();
    }
}

void MapObjectsManager::ResetAchievementStage(bool skeletal, int stage) {
    ResetAchievementStage(skeletal, stage, RESET_ACHIEVEMENT_STAGE_TRIES);
}

void MapObjectsManager::ResetAchievementStage(bool skeletal, int stage, int triesLeft) {
    MapObjectsManager* manager = Singleton();
    BaseMapObjectBehaviour* achievements = manager != nullptr ? manager->GetBuilding(MAP_ID_ACHIEVEMENTS) : nullptr;
    if (achievements == nullptr) {
        return;
    }
    if (!skeletal) {
        achievements->UpdateAnimations();
        return;
    }
    if (!achievements->isAnimationsInited) {
        if (triesLeft > 1) {
            manager->StartRoutine(MainManager::DelayedInvoke(
                [stage, triesLeft] { ResetAchievementStage(true, stage, triesLeft - 1); }, 2));
        } else {
            engine::Log::Warning("the achievements building's animations never loaded; its stage is not replayed again");
        }
    }
    achievements->InitializeSkeletonAnimation();
    const engine::Ref<BaseMapObjectBehaviour> building(achievements);
    manager->StartRoutine(MainManager::DelayedInvoke(
        [building] {
            if (BaseMapObjectBehaviour* b = building.Get()) {
                b->stage(-1);
            }
        },
        10));
    manager->StartRoutine(MainManager::DelayedInvoke(
        [building, stage] {
            if (BaseMapObjectBehaviour* b = building.Get()) {
                b->stage(stage);
            }
        },
        20));
}
