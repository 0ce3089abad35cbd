#pragma once

#include "src/events/competitions/EventWindowHintBodyUIBehaviour.h"

// The help panel of the task event window.
class BalloonSellerTaskEventWindowHintPrefabUIBehaviour : public EventWindowHintBodyUIBehaviour {
public:
    static const EventHintFamily kFamily;

    BalloonSellerTaskEventWindowHintPrefabUIBehaviour() : EventWindowHintBodyUIBehaviour(kFamily) {}
};
