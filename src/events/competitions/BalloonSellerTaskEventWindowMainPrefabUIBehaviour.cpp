#include "src/events/competitions/BalloonSellerTaskEventWindowMainPrefabUIBehaviour.h"

void BalloonSellerTaskEventWindowMainPrefabUIBehaviour::OnStartShow() {
    m_Data = BalloonSellerBehaviour::m_CompetitionData;
    ShowEventLook("BALLOON_SELLER_TASK_EVENT_WINDOW_TITLE", "balloon_seller", "event_marius");
    UpdateUIElements(true);
}

void BalloonSellerTaskEventWindowMainPrefabUIBehaviour::Hide() {}

void BalloonSellerTaskEventWindowMainPrefabUIBehaviour::UpdateUIElements(bool /*fromStartShow*/) {}

void BalloonSellerTaskEventWindowMainPrefabUIBehaviour::ResetUICoroutines() {}

void BalloonSellerTaskEventWindowMainPrefabUIBehaviour::ResetUIElementAnimations() {}

void BalloonSellerTaskEventWindowMainPrefabUIBehaviour::TaskListUpdated() { isWaitTaskRefreshResponse = false; }
