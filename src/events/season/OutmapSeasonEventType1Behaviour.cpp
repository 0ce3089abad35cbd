#include "src/events/season/OutmapSeasonEventType1Behaviour.h"

#include "src/core/NotInClient.h"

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
