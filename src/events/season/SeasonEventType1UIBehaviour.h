/*
 * Fixes the shared exchange window to event type 1; its behaviour is all inherited.
 */
#pragma once

#include "src/events/season/SeasonEventTypeUIBehaviour.h"

// The type-1 exchange window (UIManager::seasonEventType1UI).
class SeasonEventType1UIBehaviour : public SeasonEventTypeUIBehaviour {
public:
    SeasonEventType1UIBehaviour() : SeasonEventTypeUIBehaviour(1) {}
};
