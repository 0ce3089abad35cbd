#include "src/events/season/OutmapSeasonEventType2Behaviour.h"

#include "src/core/NotInClient.h"
#include "src/core/TimeManager.h"
#include "src/events/season/OutmapSeasonEventType1Behaviour.h"
#include "src/farm/map/MapObjectsManager.h"
#include "src/net/ProfileManager.h"

OutmapSeasonEventType2Behaviour::RewardItem::RewardItem(int number, const std::string& /*eid*/,
                                                        const engine::JSONNode& /*prize*/,
                                                        const engine::JSONNode& /*progress*/) {
    rewardNumber = number;
}

bool OutmapSeasonEventType2Behaviour::Data::IsActive() const {
    const double now = TimeManager::currentTime();
    return ProfileManager::level() >= level && start_ts <= now && now < end_ts;
}

void OutmapSeasonEventType2Behaviour::InitData(const engine::JSONNode& /*answer*/) {
    NotInClient::Reached("OutmapSeasonEventType2Behaviour::InitData");
}

void OutmapSeasonEventType2Behaviour::data(std::shared_ptr<Data> record) { s.m_Data = std::move(record); }

bool OutmapSeasonEventType2Behaviour::IsEventActiveAndNotCollected() {
    return s.m_Data != nullptr && s.m_Data->activeAndNotCollected();
}

bool OutmapSeasonEventType2Behaviour::canTakeGoal() {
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

MapObjectBehaviour* OutmapSeasonEventType2Behaviour::ActiveMapObject() {
    NotInClient::Reached("OutmapSeasonEventType2Behaviour::ActiveMapObject");
    return nullptr;
}

OutmapSeasonEventBehaviour* OutmapSeasonEventType2Behaviour::other() const {
    const MapObjectsManager* manager = MapObjectsManager::Singleton();
    return manager != nullptr ? manager->seasonEventType1.Get() : nullptr;
}
