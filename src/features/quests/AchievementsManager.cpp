/*
 * Holds the achievements' registry and moves their state along. Definitions fill it through info,
 * data then lays the server's levels and totals over them, and CompleteAchievement raises a level
 * locally without waiting for an answer. Since data skips ids the registry lacks, info has to run
 * first. Both data and CompleteAchievement end by working out the building's badge again from the
 * whole registry.
 */
#include "src/features/quests/AchievementsManager.h"

#include <algorithm>

#include "src/core/MainManager.h"
#include "src/farm/map/MapObjectsManager.h"
#include "src/net/ProfileManager.h"
#include "src/net/api/WWWManager.h"
#include "src/outmap/OutmapAchievementsBehaviour.h"
#include "src/services/LocalizationManager.h"
#include "src/services/MainManagerSprites.h"
#include "src/ui/UIManager.h"
#include "src/ui/hud/HudNotificationManager.h"

namespace {

void SetShield(bool active) {
    MapObjectsManager* map = MapObjectsManager::Singleton();
    if (OutmapAchievementsBehaviour* building = map != nullptr ? map->achievements.Get() : nullptr) {
        building->SetShield(active);
    }
}

}  // namespace

AchievementEntity* AchievementsManager::Find(const std::string& name_id) {
    const auto it = state.m_Achievements.find(name_id);
    return it != state.m_Achievements.end() ? &it->second : nullptr;
}

void AchievementsManager::info(const std::vector<AchievementEntity::Info>& definitions) {
    Dictionary registry;
    for (const AchievementEntity::Info& definition : definitions) {
        registry.insert_or_assign(definition.name_id, AchievementEntity(definition));
    }
    // The old records are destroyed here, so a pointer taken from Find earlier must not be used
    // afterwards. Levels and totals are back at 0 until data runs.
    state.m_Achievements = std::move(registry);
}

void AchievementsManager::data(const std::vector<AchievementEntity::Data>& records) {
    for (const AchievementEntity::Data& record : records) {
        if (AchievementEntity* entity = Find(record.name_id)) {
            // The server's tiers only ever rise: an answer sent before a
            // tier was collected (a slow reload, or the last answer the
            // window opens with) must not offer that tier, already paid,
            // a second time.
            const int collected = entity->lvl;
            // The total is taken as sent and only the level is held up: with level 3 here and a
            // record of level 2 and total 150, the result is level 3 and total 150.
            entity->data(record);
            entity->lvl = std::max(entity->lvl, collected);
        }
    }
    UpdateAchievementsShield();
}

bool AchievementsManager::canComplete() {
    for (const auto& [unused, entity] : state.m_Achievements) {
        if (entity.IsCollectable()) {
            return true;
        }
    }
    return false;
}

void AchievementsManager::UpdateAchievementsShield() {
    const MainManager* main = MainManager::Singleton();
    const bool visiting = main != nullptr && main->visitingSomebody();
    SetShield(canComplete() && !visiting);
}

// Expects an achievement that is ready to collect, as the row shows its button only then; an
// unknown id ends the call with nothing paid or sent.
void AchievementsManager::CompleteAchievement(const std::string& name_id) {
    AchievementEntity* entity = Find(name_id);
    if (entity == nullptr) {
        return;
    }
    // The tier as it stands before anything moves.
    const AchievementEntity::Bonus* current = entity->bonus();
    const AchievementEntity::Bonus tier = current != nullptr ? *current : AchievementEntity::Bonus{};
    ProfileManager::SetXp(ProfileManager::xp() + tier.xp);
    ProfileManager::AddItems(tier.rewards, 0);
    WWWManager::Singleton().Complete_Achievement(name_id);
    // The level stops at the number of tiers: with three tiers 2 becomes 3, and 3 stays 3.
    if (!entity->IsMaxLevel()) {
        ++entity->lvl;
    }
    // The badge can stay on: another achievement may be ready, or the total may already meet this
    // one's next tier.
    UpdateAchievementsShield();
}

void AchievementsManager::UpdateAchievement(const engine::JSONNode& json) {
    if (!json.Exists() || json.Count() == 0) {
        return;
    }
    // Only the first element of an array is read; another shape gives an empty node, which ends in
    // no entity and no notice.
    const engine::JSONNode first = json.IsArray() ? json[0] : engine::JSONNode();
    const engine::JSONNode sname = first["sname"];
    const AchievementEntity* entity = sname.IsString() ? Find(sname.Value()) : nullptr;
    if (entity == nullptr) {
        return;
    }
    const UIManager* ui = UIManager::Singleton();
    if (HudNotificationManager* toasts = ui != nullptr ? ui->hudNotificationManager.Get() : nullptr) {
        toasts->AddNotification(MainManagerSprites::LoadSpriteIcon(entity->info.icon.value_or(std::string()), false),
                                LocalizationManager::GetText("NOTICE_NEW_ACHIEVEMENT"), nullptr);
    }
    // A notice is the server's word that a tier is ready, on any farm.
    SetShield(true);
}
