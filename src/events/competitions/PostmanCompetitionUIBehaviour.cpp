/*
 * Defines the table that ties the generic event window shell to the postman body: the window's
 * slot in UIManager, its bundle and prefab names, and three calls into the body.
 */
#include "src/events/competitions/PostmanCompetitionUIBehaviour.h"

#include "src/events/competitions/EventWindowShellUIBehaviourImpl.h"

const EventWindowFamily<PostmanCompetitionWindowMainPrefabUIBehaviour> PostmanCompetitionUIBehaviour::kFamily{
    &UIManager::postmanCompetitionUI,
    "event_archie",
    "ArchieCompetitionWindowMainPrefab",
    "ArchieCompetitionWindowHintPanelPrefab",
    &PostmanCompetitionWindowMainPrefabUIBehaviour::windowContainer,
    false,
    [](PostmanCompetitionWindowMainPrefabUIBehaviour& body) {
        body.ResetMilestonePanelShowCoroutine();
        body.ResetChestShuffleCoroutine();
    },
    [](PostmanCompetitionWindowMainPrefabUIBehaviour& body) { body.UpdateMilestoneButtonAnimation(); },
    [](PostmanCompetitionWindowMainPrefabUIBehaviour& body) { body.UpdateUIElements(false); },
};

// The shell's member definitions come from the included Impl header; this explicit instantiation
// emits them for the postman types.
template class EventWindowShellUIBehaviour<PostmanCompetitionUIBehaviour, PostmanCompetitionWindowMainPrefabUIBehaviour, PostmanCompetitionWindowHintPanelPrefabUIBehaviour>;
