// The visit energy on a co-op member's farm: one unit per help, a period that
// starts with the first help of a full counter and refills it whole `delay`
// seconds later.
#include <algorithm>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "src/core/MainManager.h"
#include "src/core/NeighbourSettings.h"
#include "src/core/Settings.h"
#include "src/core/TimeManager.h"
#include "src/ui/hud/HudUIBehaviour.h"

int HudUIBehaviour::EnergyMax() {
    return MainManager::settings ? MainManager::settings->neighbour.energy_max : 0;
}
int HudUIBehaviour::Delay() {
    return MainManager::settings ? MainManager::settings->neighbour.delay : 0;
}

void HudUIBehaviour::energy(int value) {
    state.m_Energy = value;
    if (HudUIBehaviour* hud = Current(); hud != nullptr && hud->visitEnergyText) {
        hud->visitEnergyText->SetText(std::to_string(value) + "/" + std::to_string(EnergyMax()));
    }
    CheckVisitEnergyRestoreTimer();
}

void HudUIBehaviour::CheckVisitEnergyRestoreTimer() {
    // Without a period length there is nothing to time; a period that ended
    // the moment it began would refill the counter at every help.
    if (Delay() <= 0) {
        return;
    }
    if (state.m_Energy == EnergyMax() - 1 && state.restoreVisitEnergyTime < TimeManager::currentTime()) {
        SetVisitEnergyStartTime(TimeManager::currentTime());
    }
}

void HudUIBehaviour::SetVisitEnergyStartTime(double ts) {
    state.restoreVisitEnergyTime = ts + Delay();
    if (state.restoreVisitEnergyTime > TimeManager::currentTime()) {
        StartVisitEnergyRestoreTimer();
    }
    OnUpdatePerSecond();
}

void HudUIBehaviour::StartVisitEnergyRestoreTimer() {
    StopVisitEnergyRestoreTimer();
    // Without a clock nothing ticks, and the timer is not running.
    if (TimeManager* clock = TimeManager::Singleton()) {
        state.visitEnergyTick = clock->UpdatePerSecondAction.Subscribe([] { OnUpdatePerSecond(); });
        state.isRestoreTimerActive = true;
    }
}

void HudUIBehaviour::StopVisitEnergyRestoreTimer() {
    state.visitEnergyTick = {};
    state.isRestoreTimerActive = false;
}

void HudUIBehaviour::OnUpdatePerSecond() {
    SetVisitEnergyTimeText(std::max(0.0, state.restoreVisitEnergyTime - TimeManager::currentTime()));
}

void HudUIBehaviour::SetVisitEnergyTimeText(double secondsLeft) {
    HudUIBehaviour* hud = Current();
    const bool running = secondsLeft > 0;
    if (!running) {
        StopVisitEnergyRestoreTimer();
        // The whole counter refills at once.
        energy(EnergyMax());
    }
    if (hud == nullptr) {
        return;
    }
    if (engine::GameObject* timer = hud->visitEnergyTimerPanel.Get()) {
        timer->SetActive(running);
    }
    if (running && hud->visitEnergyTimerText) {
        hud->visitEnergyTimerText->SetText(MainManager::SecondsAuto2MaxNoLeadingZeroes(secondsLeft));
    }
    if (engine::Text* text = hud->visitEnergyText.Get()) {
        if (engine::RectTransform* rect = engine::RectTransform::Of(text->gameObject())) {
            const engine::Vector2 at = rect->anchoredPosition();
            rect->SetAnchoredPosition({at.x, running ? 22.f : 2.f});
        }
    }
    if (engine::GameObject* panel = hud->visitEnergyPanel.Get()) {
        if (engine::RectTransform* rect = engine::RectTransform::Of(*panel)) {
            rect->SetSizeDelta({rect->sizeDelta().x, running ? 100.f : 80.f});
        }
    }
}
