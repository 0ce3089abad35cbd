/*
 * Supplies the family record that the shared window shell works from and instantiates the shell
 * template for this window's screen and help panel.
 */
#include "src/events/competitions/BalloonSellerCompetitionUIBehaviour.h"

#include "src/events/competitions/EventWindowShellUIBehaviourImpl.h"

const EventWindowFamily<BalloonSellerCompetitionWindowMainPrefabUIBehaviour> BalloonSellerCompetitionUIBehaviour::kFamily{
    &UIManager::balloonSellerCompetitionUI,
    "event_marius",
    "MariusCompetitionWindowMainPrefab",
    "MariusCompetitionWindowHintPanelPrefab",
    &BalloonSellerCompetitionWindowMainPrefabUIBehaviour::windowPanel,
    true,
    nullptr,
    nullptr,
    [](BalloonSellerCompetitionWindowMainPrefabUIBehaviour& body) { body.UpdateUIElements(); },
};

// Emits the shell's members in this unit, from the definitions included above.
template class EventWindowShellUIBehaviour<BalloonSellerCompetitionUIBehaviour, BalloonSellerCompetitionWindowMainPrefabUIBehaviour, BalloonSellerCompetitionWindowHintPanelPrefabUIBehaviour>;
