#pragma once

#include "src/events/competitions/EventWindowHintBodyUIBehaviour.h"

// The help panel of the postman competition window.
class PostmanCompetitionWindowHintPanelPrefabUIBehaviour : public EventWindowHintBodyUIBehaviour {
public:
    static const EventHintFamily kFamily;

    PostmanCompetitionWindowHintPanelPrefabUIBehaviour() : EventWindowHintBodyUIBehaviour(kFamily) {}
};
