#include "src/events/season/OutmapSeasonEventType1Behaviour.h"

#include "engine/core/GameObject.h"
#include "src/core/TimeManager.h"
#include "src/features/orders/OrderBoardBehaviour.h"
#include "src/events/season/OutmapSeasonEventType2Behaviour.h"
#include "src/farm/map/MapObjectsManager.h"
#include "src/net/ProfileManager.h"
#include "src/services/LocalizationManager.h"
#include "src/services/MainManagerSprites.h"
#include "src/ui/UIManager.h"
#include "src/ui/hud/HudNotificationManager.h"

OutmapSeasonEventType1Behaviour::RewardItem::RewardItem(int number, const std::string& eid,
                                                        const engine::JSONNode& prize,
                                                        const engine::JSONNode& progress) {
    rewardSname = prize["name"].Value();
    rewardMaterial = MainManager::Item(prize);
    rewardNumber = number;
    if (const int cost = prize["cost"].AsInt(); cost > 0) {
        price.emplace_back("material_season_event_from_board_orders", cost);
    }
    if (const int cost = prize["cost_2"].AsInt(); cost > 0) {
        price.emplace_back("material_season_event_from_trees", cost);
    }
    isCollected = IsCollected(progress, eid, number);
}

void OutmapSeasonEventType1Behaviour::InitData(const engine::JSONNode& answer) {
    const engine::JSONNode entry = FindEvent(answer, "season_type1");
    if (!entry.Exists()) {
        s.showTs = 0;
        data(nullptr);
        return;
    }
    auto record = std::make_shared<Data>();
    const engine::JSONNode progress = answer["profile"]["season1_event"];
    ReadRecord(*record, entry, [&](int number, const engine::JSONNode& prize) {
        return RewardItem(number, record->eid, prize, progress);
    });
    for (const char* key : {"canldes_per_tree", "candles_per_tree"}) {
        if (const int count = entry[key].AsInt(); count > 0) {
            record->material_from_trees_count = count;
        }
    }
    double now = answer["current_ts"].AsDouble();
    if (now < 1) {
        now = TimeManager::currentTime();
    }
    const bool running = ProfileManager::level() >= record->level && record->start_ts <= now && now < record->end_ts;
    bool allCollected = true;
    for (const RewardItem& reward : record->rewards) {
        allCollected = allCollected && reward.isCollected;
    }
    record->active = running && !allCollected;
    data(std::move(record));
}

void OutmapSeasonEventType1Behaviour::data(std::shared_ptr<Data> record) {
    s.m_Data = std::move(record);
    AlignShowTimes(s.m_Data.get(), s.showTs, OutmapSeasonEventType2Behaviour::showTs);
}

bool OutmapSeasonEventType1Behaviour::IsEventActiveAndNotCollected() {
    // An event without prizes has nothing to earn towards.
    return s.m_Data != nullptr && s.m_Data->RewardCount() > 0 && s.m_Data->activeAndNotCollected();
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
    const MapObjectsManager* manager = MapObjectsManager::Singleton();
    OutmapSeasonEventType1Behaviour* building = manager != nullptr ? manager->seasonEventType1.Get() : nullptr;
    if (building == nullptr || !s.m_Data || !building->gameObject().activeSelf()) {
        return nullptr;
    }
    return building->mapObjectBehaviour();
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

void OutmapSeasonEventType1Behaviour::CreateExtraContent() {
    if (!groundObject && !groundParam.shadow_name.empty()) {
        groundObject = BuildPicture(groundPrefab, groundParam, true);
    }
}

void OutmapSeasonEventType1Behaviour::RemoveExtraContent() {
    if (engine::GameObject* ground = groundObject.Get()) {
        engine::Object::Destroy(ground);
    }
    groundObject = nullptr;
}

void OutmapSeasonEventType1Behaviour::OnTimeOver() { m_State = State::Completed; }

// Its orders lose the event material.
void OutmapSeasonEventType1Behaviour::AfterTimeOver() { OrderBoardBehaviour::LoadData(0); }
