/*
 * Holds the constant record that the help panel's constructor hands to its generic base class.
 */
#include "src/events/competitions/BalloonSellerTaskEventWindowHintPrefabUIBehaviour.h"

#include "src/events/competitions/BalloonSellerBehaviour.h"

const EventHintFamily BalloonSellerTaskEventWindowHintPrefabUIBehaviour::kFamily{"balloon_seller", "event_marius", "BALLOON_SELLER_WINDOW_HINT_DESCRIPTION", "material_balloon", &BalloonSellerBehaviour::RecordOnMap};
