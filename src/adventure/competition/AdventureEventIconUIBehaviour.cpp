/*
 * Shows one timed island as a HUD icon. Set binds the island, renews the clock subscription, asks
 * for the picture and writes the first time text; PerSecondUpdate then runs on the ticks until the
 * end, where it drops the subscription and may ask the HUD to update. Picture, countdown and tap
 * share adventureInfo, so they follow the island bound last. A picture not yet there is asked for
 * again by a routine.
 */
#include "src/adventure/competition/AdventureEventIconUIBehaviour.h"

#include <algorithm>

#include "engine/core/Time.h"
#include "engine/core/Wait.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "src/adventure/travel/AdventureBundleManager.h"
#include "src/adventure/travel/AdventureMainManager.h"
#include "src/adventure/competition/AdventureEventAnnounceUIBehaviour.h"
#include "src/core/TimeManager.h"
#include "src/services/LocalizationManager.h"
#include "src/services/MainManagerFormatters.h"
#include "src/services/MissingContent.h"
#include "src/ui/UIManager.h"
#include "src/ui/hud/HudUIBehaviour.h"

// Set calls this at each binding, so m_Initialized keeps the tap from being subscribed twice,
// which would run ButtonClick twice per tap.
void AdventureEventIconUIBehaviour::Initialize() {
    BaseEventIconUIBehaviour::Initialize();
    if (m_Initialized) {
        return;
    }
    m_Initialized = true;
    if (engine::Button* tap = button.Get()) {
        const engine::Ref<AdventureEventIconUIBehaviour> self(this);
        m_Click = tap->onClick().Subscribe([self] {
            if (AdventureEventIconUIBehaviour* icon = self.Get()) {
                icon->ButtonClick();
            }
        });
    }
}

void AdventureEventIconUIBehaviour::Set(std::shared_ptr<Adventures::AdventureInfo> info) {
    Initialize();
    adventureInfo = std::move(info);
    if (!adventureInfo) {
        return;
    }
    // The tick of an earlier binding goes first; an island already over gets no new one, and the
    // PerSecondUpdate call below writes its text.
    m_Tick.Unsubscribe();
    TimeManager* clock = TimeManager::Singleton();
    if (clock != nullptr && TimeManager::currentTime() < adventureInfo->ts_end) {
        const engine::Ref<AdventureEventIconUIBehaviour> self(this);
        m_Tick = clock->UpdatePerSecondAction.Subscribe([self] {
            if (AdventureEventIconUIBehaviour* icon = self.Get()) {
                icon->PerSecondUpdate();
            }
        });
    }
    lastAlpha = 1.0f;
    animationInterval = Adventures::AdventureMainManager::animateHUDButtonPeriod;
    SetAnimate(adventureInfo->needAnimateButton);
    ShowIslandPicture(true);
    PerSecondUpdate();
}

void AdventureEventIconUIBehaviour::ShowIslandPicture(bool waitForBundle) {
    engine::Image* picture = iconImage.Get();
    if (picture == nullptr || !adventureInfo) {
        return;
    }
    if (auto sprite = Adventures::AdventureBundleManager::LoadAdventureIcon(adventureInfo->id, Adventures::AdventureBundleManager::kIslandIconType)) {
        // White removes any tint, while the alpha the picture has at this moment is kept.
        picture->SetColor({1, 1, 1, picture->color().a});
        picture->SetSprite(std::move(sprite));
    } else if (waitForBundle) {
        StartRoutine(WaitForIconsBundle());
    } else {
        MissingContent::ReportPicture(std::string("Images/") + Adventures::AdventureBundleManager::kIslandIconType + "/" + adventureInfo->id);
    }
}

engine::Routine AdventureEventIconUIBehaviour::WaitForIconsBundle() {
    // The icons bundle may still be on its way, or be the next list's (the
    // farm rebuilds its list of kept islands after a trip): asked again
    // now and then, for a bounded time; then the HUD's own colour stays.
    constexpr double kPatience = 60.0;
    constexpr double kEvery = 0.5;
    // Waits first, then asks: 60 seconds in steps of 0.5 give at most 120 attempts. The island is
    // read anew each time, because Set may have bound another one meanwhile.
    for (double waited = 0.0; waited < kPatience; waited += kEvery) {
        co_await engine::WaitForSecondsRealtime(kEvery);
        if (adventureInfo &&
            Adventures::AdventureBundleManager::LoadAdventureIcon(adventureInfo->id, Adventures::AdventureBundleManager::kIslandIconType) != nullptr) {
            break;
        }
    }
    // Found or timed out, the last call passes false, so a picture still absent is reported
    // instead of starting another wait.
    ShowIslandPicture(false);
}

void AdventureEventIconUIBehaviour::PerSecondUpdate() {
    if (!adventureInfo) {
        return;
    }
    const TimeManager* clock = TimeManager::Singleton();
    // Without a clock the time left counts as zero, so the icon takes the time-is-over path.
    const double left = clock != nullptr ? std::max(0.0, clock->GetLeftTime(adventureInfo->ts_end)) : 0.0;
    if (left > 0.0) {
        if (engine::Text* time = timeText.Get()) {
            time->SetText(MainManager::SecondsAuto2MaxNoLeadingZeroes(left));
        }
        return;
    }
    m_Tick.Unsubscribe();
    if (engine::Text* time = timeText.Get()) {
        time->SetText(LocalizationManager::GetText("POSTMAN_WINDOW_ITEM_TIME_IS_OVER_TEXT"));
    }
    // Running out of time does not by itself remove the icon: while StillActive holds, it stays
    // with the time-is-over text.
    if (!adventureInfo->StillActive()) {
        if (UIManager* ui = UIManager::Singleton(); ui != nullptr && ui->hudUI) {
            ui->hudUI->UpdateAdventureEventButton();
        }
    }
}

void AdventureEventIconUIBehaviour::ButtonClick() {
    if (!adventureInfo) {
        return;
    }
    const TimeManager* clock = TimeManager::Singleton();
    const bool ended = clock == nullptr || clock->GetLeftTime(adventureInfo->ts_end) <= 0.0;
    if (!ended) {
        UIManager* ui = UIManager::Singleton();
        if (ui != nullptr && ui->adventureEventAnnounceUI && ui->isInitialized()) {
            AdventureEventAnnounceUIBehaviour::Set(adventureInfo, false);
        }
    } else if (!adventureInfo->completed && adventureInfo->HasItemsLeft()) {
        // Reached by an ended island with items left; a completed or emptied one ignores the tap.
        AdventureEventCompleteUIBehaviour::Set(adventureInfo, false);
    }
}
