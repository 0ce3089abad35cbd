#pragma once

#include "src/events/competitions/BalloonSellerCompetitionWindowMainPrefabUIBehaviour.h"
#include "src/events/competitions/BalloonSellerCompetitionWindowHintPanelPrefabUIBehaviour.h"
#include "src/events/competitions/EventWindowShellUIBehaviour.h"

// The older balloon seller competition window's shell (UIManager::balloonSellerCompetitionUI): it loads the window's
// screen and help panel from the bundle "event_marius" and forwards the
// window's show and hide to them.
class BalloonSellerCompetitionUIBehaviour
    : public EventWindowShellUIBehaviour<BalloonSellerCompetitionUIBehaviour, BalloonSellerCompetitionWindowMainPrefabUIBehaviour, BalloonSellerCompetitionWindowHintPanelPrefabUIBehaviour> {
public:
    static const EventWindowFamily<BalloonSellerCompetitionWindowMainPrefabUIBehaviour> kFamily;
};
