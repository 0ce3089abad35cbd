#include "src/events/season/OutmapSeasonEventBehaviour.h"

#include "src/core/NotInClient.h"
#include "src/core/TimeManager.h"
#include "src/net/ProfileManager.h"

bool OutmapSeasonEventBehaviour::EventData::isAllCollected() const {
    if (RewardCount() == 0) {
        return false;
    }
    for (std::size_t i = 0; i < RewardCount(); ++i) {
        if (!RewardAt(i).isCollected) {
            return false;
        }
    }
    return true;
}

bool OutmapSeasonEventBehaviour::EventData::activeAndNotCollected() const {
    const double now = TimeManager::currentTime();
    return ProfileManager::level() >= level && start_ts <= now && now < end_ts && !isAllCollected();
}

const SeasonEventManager::EventRewardItem* OutmapSeasonEventBehaviour::EventData::CurrentReward() const {
    for (std::size_t i = 0; i < RewardCount(); ++i) {
        if (!RewardAt(i).isCollected) {
            return &RewardAt(i);
        }
    }
    return nullptr;
}

MapObjectBehaviour* OutmapSeasonEventBehaviour::mapObjectBehaviour() const {
    return gameObject().GetComponent<MapObjectBehaviour>();
}

void OutmapSeasonEventBehaviour::Initialize() { NotInClient::Reached("OutmapSeasonEventBehaviour::Initialize"); }

void OutmapSeasonEventBehaviour::CheckIsActive() { NotInClient::Reached("OutmapSeasonEventBehaviour::CheckIsActive"); }

void OutmapSeasonEventBehaviour::HandleClick() { NotInClient::Reached("OutmapSeasonEventBehaviour::HandleClick"); }

void OutmapSeasonEventBehaviour::OnDestroy() { m_Tick.Unsubscribe(); }

engine::GameObject* OutmapSeasonEventBehaviour::BuildPicture(const engine::JSONNode& /*prefab*/,
                                                             const MapObjectBehaviour::MapObjectShadowParam& /*param*/,
                                                             bool /*outmapSprite*/) {
    return nullptr;
}

void OutmapSeasonEventBehaviour::FollowTick() {}
void OutmapSeasonEventBehaviour::LeaveTick() { m_Tick.Unsubscribe(); }
void OutmapSeasonEventBehaviour::OnPerSecondUpdate() {}
void OutmapSeasonEventBehaviour::ShowContent() {}
void OutmapSeasonEventBehaviour::HideContent() {}
BaseEventIconUIBehaviour* OutmapSeasonEventBehaviour::hudIcon() const { return nullptr; }
bool OutmapSeasonEventBehaviour::TutorialPending() const { return false; }
bool OutmapSeasonEventBehaviour::OtherTutorialFirst() const { return false; }
