/*
 * Fills in the constants and callbacks that fit the generic window shell to the task event's
 * screen, and instantiates the shell template for it. The callbacks forward to the window body,
 * whose redraw is asked for with false so the open tab is kept.
 */
#include "src/events/competitions/BalloonSellerTaskEventUIBehaviour.h"

#include "src/events/competitions/EventWindowShellUIBehaviourImpl.h"

const EventWindowFamily<BalloonSellerTaskEventWindowMainPrefabUIBehaviour> BalloonSellerTaskEventUIBehaviour::kFamily{
    &UIManager::balloonSellerTaskEventUI,
    "event_marius",
    "MariusTaskEventWindowMainPrefab",
    "MariusTaskEventWindowHintPanelPrefab",
    &BalloonSellerTaskEventWindowMainPrefabUIBehaviour::windowContainer,
    true,
    [](BalloonSellerTaskEventWindowMainPrefabUIBehaviour& body) { body.ResetUICoroutines(); },
    [](BalloonSellerTaskEventWindowMainPrefabUIBehaviour& body) { body.ResetUIElementAnimations(); },
    [](BalloonSellerTaskEventWindowMainPrefabUIBehaviour& body) { body.UpdateUIElements(false); },
};

template class EventWindowShellUIBehaviour<BalloonSellerTaskEventUIBehaviour, BalloonSellerTaskEventWindowMainPrefabUIBehaviour, BalloonSellerTaskEventWindowHintPrefabUIBehaviour>;
