#include "src/events/season/OutmapSeasonEventType2Behaviour.h"

#include "engine/core/GameObject.h"
#include "src/core/TimeManager.h"
#include "src/events/season/OutmapSeasonEventType1Behaviour.h"
#include "src/farm/map/MapObjectsManager.h"
#include "src/net/ProfileManager.h"

OutmapSeasonEventType2Behaviour::RewardItem::RewardItem(int number, const std::string& eid,
                                                        const engine::JSONNode& prize,
                                                        const engine::JSONNode& progress) {
    rewardSname = prize["name"].Value();
    rewardMaterial = MainManager::Item(prize);
    rewardNumber = number;
    const engine::JSONNode require = prize["require"];
    if (require.IsArray()) {
        for (const auto& [key, element] : require.Children()) {
            if (element["name"].Value() != "-") {
                price.emplace_back(element);
            }
        }
    }
    isCollected = IsCollected(progress, eid, number);
}

bool OutmapSeasonEventType2Behaviour::Data::IsActive() const {
    const double now = TimeManager::currentTime();
    return ProfileManager::level() >= level && start_ts <= now && now < end_ts;
}

void OutmapSeasonEventType2Behaviour::InitData(const engine::JSONNode& answer) {
    const engine::JSONNode entry = FindEvent(answer, "season_type2");
    if (!entry.Exists()) {
        s.showTs = 0;
        data(nullptr);
        return;
    }
    auto record = std::make_shared<Data>();
    const engine::JSONNode progress = answer["profile"]["season2_event"];
    ReadRecord(*record, entry, [&](int number, const engine::JSONNode& prize) {
        return RewardItem(number, record->eid, prize, progress);
    });
    double now = answer["current_ts"].AsDouble();
    if (now < 1) {
        now = TimeManager::currentTime();
    }
    record->isActiveOnLoad =
        ProfileManager::level() >= record->level && record->start_ts <= now && now < record->end_ts;
    bool allCollected = true;
    for (const RewardItem& reward : record->rewards) {
        allCollected = allCollected && reward.isCollected;
    }
    record->active = record->isActiveOnLoad && !allCollected;
    data(std::move(record));
}

void OutmapSeasonEventType2Behaviour::data(std::shared_ptr<Data> record) {
    s.m_Data = std::move(record);
    AlignShowTimes(s.m_Data.get(), s.showTs, OutmapSeasonEventType1Behaviour::showTs);
}

bool OutmapSeasonEventType2Behaviour::IsEventActiveAndNotCollected() {
    // An event without prizes has nothing to earn towards.
    return s.m_Data != nullptr && s.m_Data->RewardCount() > 0 && s.m_Data->activeAndNotCollected();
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
    const MapObjectsManager* manager = MapObjectsManager::Singleton();
    OutmapSeasonEventType2Behaviour* building = manager != nullptr ? manager->seasonEventType2.Get() : nullptr;
    if (building == nullptr || !s.m_Data || !building->gameObject().activeSelf()) {
        return nullptr;
    }
    return building->mapObjectBehaviour();
}

OutmapSeasonEventBehaviour* OutmapSeasonEventType2Behaviour::other() const {
    const MapObjectsManager* manager = MapObjectsManager::Singleton();
    return manager != nullptr ? manager->seasonEventType1.Get() : nullptr;
}
