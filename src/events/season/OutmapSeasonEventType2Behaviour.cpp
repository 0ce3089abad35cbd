#include "src/events/season/OutmapSeasonEventType2Behaviour.h"

#include "src/core/NotInClient.h"

MapObjectBehaviour* OutmapSeasonEventType2Behaviour::ActiveMapObject() {
    NotInClient::Reached("OutmapSeasonEventType2Behaviour::ActiveMapObject");
    return nullptr;
}

void OutmapSeasonEventType2Behaviour::HandleClick() { NotInClient::Reached("OutmapSeasonEventType2Behaviour::HandleClick"); }
