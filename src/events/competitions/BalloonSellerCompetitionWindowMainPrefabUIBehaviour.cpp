#include "src/events/competitions/BalloonSellerCompetitionWindowMainPrefabUIBehaviour.h"

#include "src/events/competitions/BalloonSellerBehaviour.h"

void BalloonSellerCompetitionWindowMainPrefabUIBehaviour::OnStartShow() {
    m_Data = BalloonSellerBehaviour::m_CompetitionData;
    ShowEventLook("BALLOON_SELLER_COMPETITION_WINDOW_TITLE", "balloon_seller", "event_marius");
    UpdateUIElements();
}

engine::Task<void> BalloonSellerCompetitionWindowMainPrefabUIBehaviour::Hide() { co_return; }

void BalloonSellerCompetitionWindowMainPrefabUIBehaviour::UpdateUIElements() {}
