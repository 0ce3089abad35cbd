/*
 * Holds the text, bundle and map-record settings that the shared hint body is constructed with.
 */
#include "src/events/competitions/BalloonSellerCompetitionWindowHintPanelPrefabUIBehaviour.h"

#include "src/events/competitions/BalloonSellerBehaviour.h"

const EventHintFamily BalloonSellerCompetitionWindowHintPanelPrefabUIBehaviour::kFamily{"balloon_seller", "event_marius", "BALLOON_SELLER_WINDOW_HINT_DESC", "material_balloon", &BalloonSellerBehaviour::RecordOnMap};
