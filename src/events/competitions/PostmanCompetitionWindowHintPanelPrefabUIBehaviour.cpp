/*
 * Supplies the constant names and the record lookup with which the shared help panel serves the
 * postman window.
 */
#include "src/events/competitions/PostmanCompetitionWindowHintPanelPrefabUIBehaviour.h"

#include "src/events/competitions/PostmanBehaviour.h"

const EventHintFamily PostmanCompetitionWindowHintPanelPrefabUIBehaviour::kFamily{"postman", "event_archie", "POSTMAN_WINDOW_HINT_DESC", "material_postman_point", &PostmanBehaviour::RecordOnMap};
