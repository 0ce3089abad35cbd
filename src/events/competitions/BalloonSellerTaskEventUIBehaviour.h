#pragma once

#include "src/events/competitions/BalloonSellerTaskEventWindowMainPrefabUIBehaviour.h"
#include "src/events/competitions/BalloonSellerTaskEventWindowHintPrefabUIBehaviour.h"
#include "src/events/competitions/EventWindowShellUIBehaviour.h"

// The balloon seller task event window's shell (UIManager::balloonSellerTaskEventUI): it loads the window's
// screen and help panel from the bundle "event_marius" and forwards the
// window's show and hide to them.
class BalloonSellerTaskEventUIBehaviour
    : public EventWindowShellUIBehaviour<BalloonSellerTaskEventUIBehaviour, BalloonSellerTaskEventWindowMainPrefabUIBehaviour, BalloonSellerTaskEventWindowHintPrefabUIBehaviour> {
public:
    static const EventWindowFamily<BalloonSellerTaskEventWindowMainPrefabUIBehaviour> kFamily;
};
