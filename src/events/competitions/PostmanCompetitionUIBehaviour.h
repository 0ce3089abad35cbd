#pragma once

#include "src/events/competitions/PostmanCompetitionWindowMainPrefabUIBehaviour.h"
#include "src/events/competitions/PostmanCompetitionWindowHintPanelPrefabUIBehaviour.h"
#include "src/events/competitions/EventWindowShellUIBehaviour.h"

// The postman competition window's shell (UIManager::postmanCompetitionUI): it loads the window's
// screen and help panel from the bundle "event_archie" and forwards the
// window's show and hide to them.
class PostmanCompetitionUIBehaviour
    : public EventWindowShellUIBehaviour<PostmanCompetitionUIBehaviour, PostmanCompetitionWindowMainPrefabUIBehaviour, PostmanCompetitionWindowHintPanelPrefabUIBehaviour> {
public:
    static const EventWindowFamily<PostmanCompetitionWindowMainPrefabUIBehaviour> kFamily;
};
