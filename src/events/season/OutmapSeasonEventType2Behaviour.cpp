#include "src/events/season/OutmapSeasonEventType2Behaviour.h"

#include "src/core/NotInClient.h"
#include "src/core/TimeManager.h"
#include "src/net/ProfileManager.h"

bool OutmapSeasonEventType2Behaviour::Data::IsActive() const {
    const double now = TimeManager::currentTime();
    return ProfileManager::level() >= level && static_cast<double>(startTime) <= now &&
           now < static_cast<double>(endTime);
}

const OutmapSeasonEventType2Behaviour::RewardItem* OutmapSeasonEventType2Behaviour::Data::CurrentReward() const {
    for (const RewardItem& reward : rewards) {
        if (!reward.isCollected) {
            return &reward;
        }
    }
    return nullptr;
}

bool OutmapSeasonEventType2Behaviour::IsEventActiveAndNotCollected() {
    return m_Data && m_Data->active && m_Data->activeAndNotCollected;
}

bool OutmapSeasonEventType2Behaviour::canTakeGoal() {
    const RewardItem* reward = m_Data ? m_Data->CurrentReward() : nullptr;
    if (reward == nullptr) {
        return false;
    }
    for (const MainManager::Item& item : reward->items) {
        if (ProfileManager::ItemCount(item) < item.amount()) {
            return false;
        }
    }
    return true;
}

void OutmapSeasonEventType2Behaviour::CheckIsActive() {
    if (!m_Data) {
        m_IsReadyToExchange = false;
        return;
    }
    m_Data->active = m_Data->IsActive();
    m_Data->activeAndNotCollected = m_Data->active && !m_Data->isCollected && m_Data->CurrentReward() != nullptr;
    m_IsReadyToExchange = m_Data->activeAndNotCollected && canTakeGoal();
}

MapObjectBehaviour* OutmapSeasonEventType2Behaviour::ActiveMapObject() {
    NotInClient::Reached("OutmapSeasonEventType2Behaviour::ActiveMapObject");
    return nullptr;
}

void OutmapSeasonEventType2Behaviour::HandleClick() { NotInClient::Reached("OutmapSeasonEventType2Behaviour::HandleClick"); }
