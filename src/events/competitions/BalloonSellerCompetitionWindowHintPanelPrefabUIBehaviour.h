#pragma once

#include "src/events/competitions/EventWindowHintBodyUIBehaviour.h"

// The help panel of the older balloon seller competition window.
class BalloonSellerCompetitionWindowHintPanelPrefabUIBehaviour : public EventWindowHintBodyUIBehaviour {
public:
    static const EventHintFamily kFamily;

    BalloonSellerCompetitionWindowHintPanelPrefabUIBehaviour() : EventWindowHintBodyUIBehaviour(kFamily) {}
};
