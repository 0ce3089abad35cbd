#include "src/events/competitions/PostmanCompetitionWindowMainPrefabUIBehaviour.h"

void PostmanCompetitionWindowMainPrefabUIBehaviour::OnStartShow() {
    m_Data = PostmanBehaviour::m_CompetitionData;
    ShowEventLook("POSTMAN_COMPETITION_WINDOW_TITLE", "postman", "event_archie");
    UpdateUIElements(true);
}

void PostmanCompetitionWindowMainPrefabUIBehaviour::Hide() {}

void PostmanCompetitionWindowMainPrefabUIBehaviour::UpdateUIElements(bool /*fromStartShow*/) {}

void PostmanCompetitionWindowMainPrefabUIBehaviour::ResetMilestonePanelShowCoroutine() {}

void PostmanCompetitionWindowMainPrefabUIBehaviour::ResetChestShuffleCoroutine() {}

void PostmanCompetitionWindowMainPrefabUIBehaviour::UpdateMilestoneButtonAnimation() {}
