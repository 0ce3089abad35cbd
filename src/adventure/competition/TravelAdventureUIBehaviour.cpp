#include "src/adventure/competition/TravelAdventureUIBehaviour.h"

#include "src/core/NotInClient.h"

void TravelAdventureUIBehaviour::Show() {
    NotInClient::Reached("TravelAdventureUIBehaviour::Show");
}

void TravelAdventureUIBehaviour::SetBar(float /*value*/) {
    NotInClient::Reached("TravelAdventureUIBehaviour::SetBar");
}

bool TravelAdventureUIBehaviour::isShowing() {
    NotInClient::Reached("TravelAdventureUIBehaviour::isShowing");
    return false;
}

void TravelAdventureUIBehaviour::Deactivate() {
    NotInClient::Reached("TravelAdventureUIBehaviour::Deactivate");
}
