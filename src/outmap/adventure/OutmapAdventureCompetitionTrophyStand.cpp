/*
 * Builds the trophy display for the stand and fills it with the player's won places. Start
 * launches a coroutine that awaits the building's base content and then the template, settles on a
 * container, builds the display there and calls CheckActiveTrophies. mapObjectFromPrefab is both
 * the sign that the display exists and the target of later refreshes. A tap goes through the level
 * check and the shared helpers of OutmapAdventureCompetition.
 */
#include "src/outmap/adventure/OutmapAdventureCompetitionTrophyStand.h"

#include <memory>

#include "engine/assets/ObjectTemplate.h"
#include "engine/assets/ObjectTemplateBuilder.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/scene/SpriteRenderer.h"
#include "src/adventure/competition/AdventureCompetitionEventManager.h"
#include "src/farm/objects/BaseMapObjectBehaviour.h"
#include "src/net/ProfileManager.h"
#include "src/outmap/OutmapKindContent.h"
#include "src/outmap/adventure/OutmapAdventureCompetition.h"
#include "src/outmap/adventure/OutmapAdventureCompetitionTrophyStandPrefab.h"
#include "src/services/MainManagerAssetLoaders.h"

namespace {

constexpr const char* kAdvStandBundle = "adventure_collections";

}  // namespace

void OutmapAdventureCompetitionTrophyStand::Start() {
    // The map places its feature buildings after its start-up pass may have
    // run: the stand sets itself up once it stands (a second run finds its
    // display made and stops).
    InitializeContent();
}

engine::Task<> OutmapAdventureCompetitionTrophyStand::InitializeContent() {
    // The stand can go away while the coroutine waits, so this reference is tested after each
    // await before any member is touched.
    const engine::Ref<OutmapAdventureCompetitionTrophyStand> self(this);
    {
        engine::Task<> base = OutmapKindContent::Initialize(baseMapObjectBehaviour);
        co_await std::move(base);
    }
    if (!self || mapObjectFromPrefab) {
        co_return;
    }
    std::shared_ptr<const engine::ObjectTemplate> prefab;
    {
        auto load = MainManagerAssetLoaders::LoadPrefabAsync(kRewardPrefab, nullptr, kAdvStandBundle);
        prefab = co_await std::move(load);
    }
    // Tested again after the load: two runs can both pass the first test while no display exists
    // yet, and the one that lands second must not build another.
    OutmapAdventureCompetitionTrophyStand* stand = self.Get();
    if (stand == nullptr || stand->mapObjectFromPrefab) {
        co_return;
    }
    if (!prefab) {
        engine::Log::Warning("trophy stand: the template ", kRewardPrefab, " did not load; the stand stays bare");
        co_return;
    }
    // The container is the one already set, else the named child of the stand's parent, else the
    // building itself. The choice is stored for later use.
    engine::GameObject* container = stand->prefabContainer.Get();
    if (container == nullptr) {
        const engine::GameObject* root = stand->gameObject().parent();
        container = root != nullptr ? root->FindChild(kContainerName) : nullptr;
        if (container == nullptr) {
            BaseMapObjectBehaviour* base = stand->baseMapObjectBehaviour.Get();
            container = base != nullptr ? &base->gameObject() : nullptr;
        }
        stand->prefabContainer = container;
    }
    if (container == nullptr) {
        co_return;
    }
    engine::GameObject* display = engine::ObjectTemplateBuilder::Build(*prefab, container).root;
    if (display == nullptr) {
        co_return;
    }
    // The trophies are drawn with the building, in front of it.
    if (BaseMapObjectBehaviour* base = stand->baseMapObjectBehaviour.Get(); base && base->spriteRenderer) {
        engine::SpriteRenderer* look = base->spriteRenderer.Get();
        for (engine::SpriteRenderer* part : display->GetComponentsInChildren<engine::SpriteRenderer>(true)) {
            part->SetSortingLayerName(look->sortingLayerName());
            part->FollowSortingOrderOf(look);
        }
    }
    // Must be set before the refresh below, which finds the display through this field.
    stand->mapObjectFromPrefab = display->GetComponent<OutmapAdventureCompetitionTrophyStandPrefab>();
    stand->CheckActiveTrophies();
}

void OutmapAdventureCompetitionTrophyStand::CheckActiveTrophies() {
    OutmapAdventureCompetitionTrophyStandPrefab* display = mapObjectFromPrefab.Get();
    // A refresh that comes before the display is built does nothing; InitializeContent repeats it
    // once the display is there.
    if (display == nullptr) {
        return;
    }
    const auto& trophy = Adventures::AdventureCompetitionEventManager::userTrophy;
    display->Set(trophy.placeCount1, trophy.placeCount2, trophy.placeCount3);
}

void OutmapAdventureCompetitionTrophyStand::HandleClick() {
    const auto config = Adventures::AdventureCompetitionEventManager::info;
    BaseMapObjectBehaviour* building = baseMapObjectBehaviour.Get();
    if (!config || building == nullptr) {
        return;
    }
    if (ProfileManager::level() < config->minLevel) {
        OutmapAdventureCompetition::ShowLevelBlock(*building, config->minLevel);
        return;
    }
    // The stand goes straight to the leaderboard, without the tutorial and event checks the
    // competition building makes. The result is ignored, so a tap has no effect when the window
    // cannot open.
    OutmapAdventureCompetition::OpenCompetitionWindow(true);
}
