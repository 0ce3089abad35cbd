#include "src/events/season/OutmapSeasonEventType1Behaviour.h"

#include "src/core/NotInClient.h"
#include "src/events/season/OutmapSeasonEventType2Behaviour.h"
#include "src/farm/map/MapObjectsManager.h"
#include "src/net/ProfileManager.h"
#include "src/services/LocalizationManager.h"
#include "src/services/MainManagerSprites.h"
#include "src/ui/UIManager.h"
#include "src/ui/hud/HudNotificationManager.h"

OutmapSeasonEventType1Behaviour::RewardItem::RewardItem(int number, const std::string& /*eid*/,
                                                        const engine::JSONNode& /*prize*/,
                                                        const engine::JSONNode& /*progress*/) {
    rewardNumber = number;
}

void OutmapSeasonEventType1Behaviour::InitData(const engine::JSONNode& /*answer*/) {
    NotInClient::Reached("OutmapSeasonEventType1Behaviour::InitData");
}

void OutmapSeasonEventType1Behaviour::data(std::shared_ptr<Data> record) { s.m_Data = std::move(record); }

bool OutmapSeasonEventType1Behaviour::IsEventActiveAndNotCollected() {
    return s.m_Data != nullptr && s.m_Data->activeAndNotCollected();
}

bool OutmapSeasonEventType1Behaviour::canTakeGoal() {
    const SeasonEventManager::EventRewardItem* reward = s.m_Data ? s.m_Data->CurrentReward() : nullptr;
    if (reward == nullptr) {
        return false;
    }
    for (const MainManager::Item& item : reward->price) {
        if (ProfileManager::ItemCount(item) < item.amount()) {
            return false;
        }
    }
    return true;
}

MapObjectBehaviour* OutmapSeasonEventType1Behaviour::ActiveMapObject() {
    NotInClient::Reached("OutmapSeasonEventType1Behaviour::ActiveMapObject");
    return nullptr;
}

void OutmapSeasonEventType1Behaviour::NoteGoalChange() {
    UIManager* ui = UIManager::Singleton();
    if (HudNotificationManager* toasts = ui != nullptr ? ui->hudNotificationManager.Get() : nullptr) {
        toasts->AddNotification(MainManagerSprites::LoadSpriteIcon("outmap_season_event_type_1", true),
                                LocalizationManager::GetText(
                                    SeasonEventManager::eventLocales.locale_type_1_ready_to_exchange_text),
                                nullptr);
    }
    const MapObjectsManager* manager = MapObjectsManager::Singleton();
    if (OutmapSeasonEventType1Behaviour* building = manager != nullptr ? manager->seasonEventType1.Get() : nullptr) {
        building->CheckIsActive();
    }
}

OutmapSeasonEventBehaviour* OutmapSeasonEventType1Behaviour::other() const {
    const MapObjectsManager* manager = MapObjectsManager::Singleton();
    return manager != nullptr ? manager->seasonEventType2.Get() : nullptr;
}

void OutmapSeasonEventType1Behaviour::CreateExtraContent() {}
void OutmapSeasonEventType1Behaviour::RemoveExtraContent() {}
void OutmapSeasonEventType1Behaviour::OnTimeOver() {}
void OutmapSeasonEventType1Behaviour::AfterTimeOver() {}
