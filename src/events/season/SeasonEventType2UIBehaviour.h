/*
 * Fixes the shared exchange window to event type 2; its behaviour is all inherited.
 */
#pragma once

#include "src/events/season/SeasonEventTypeUIBehaviour.h"

// The type-2 exchange window (UIManager::seasonEventType2UI).
class SeasonEventType2UIBehaviour : public SeasonEventTypeUIBehaviour {
public:
    SeasonEventType2UIBehaviour() : SeasonEventTypeUIBehaviour(2) {}
};
