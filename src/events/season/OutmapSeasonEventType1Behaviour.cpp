#include "src/events/season/OutmapSeasonEventType1Behaviour.h"

#include "src/core/NotInClient.h"
#include "src/events/season/SeasonEventManager.h"
#include "src/farm/map/MapObjectsManager.h"
#include "src/services/LocalizationManager.h"
#include "src/services/MainManagerSprites.h"
#include "src/ui/UIManager.h"
#include "src/ui/hud/HudNotificationManager.h"

bool OutmapSeasonEventType1Behaviour::IsEventActiveAndNotCollected() {
    NotInClient::Reached("OutmapSeasonEventType1Behaviour::IsEventActiveAndNotCollected");
    return false;
}

bool OutmapSeasonEventType1Behaviour::canTakeGoal() {
    NotInClient::Reached("OutmapSeasonEventType1Behaviour::canTakeGoal");
    return false;
}

void OutmapSeasonEventType1Behaviour::CheckIsActive() {
    NotInClient::Reached("OutmapSeasonEventType1Behaviour::CheckIsActive");
}

MapObjectBehaviour* OutmapSeasonEventType1Behaviour::ActiveMapObject() {
    NotInClient::Reached("OutmapSeasonEventType1Behaviour::ActiveMapObject");
    return nullptr;
}

void OutmapSeasonEventType1Behaviour::HandleClick() { NotInClient::Reached("OutmapSeasonEventType1Behaviour::HandleClick"); }

void OutmapSeasonEventType1Behaviour::NoteGoalChange() {
    UIManager* ui = UIManager::Singleton();
    if (HudNotificationManager* toasts = ui != nullptr ? ui->hudNotificationManager.Get() : nullptr) {
        toasts->AddNotification(MainManagerSprites::LoadSpriteIcon("outmap_season_event_type_1", true),
                                LocalizationManager::GetText(
                                    SeasonEventManager::eventLocales.locale_type_1_ready_to_exchange_text),
                                nullptr);
    }
    const MapObjectsManager* manager = MapObjectsManager::Singleton();
    if (OutmapSeasonEventType1Behaviour* building = manager != nullptr ? manager->seasonEventType1.Get() : nullptr) {
        building->CheckIsActive();
    }
}
