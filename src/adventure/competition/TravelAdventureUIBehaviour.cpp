#include "src/adventure/competition/TravelAdventureUIBehaviour.h"

#include "src/core/NotInClient.h"

void TravelAdventureUIBehaviour::Set() { NotInClient::Reached("TravelAdventureUIBehaviour::Set"); }

void TravelAdventureUIBehaviour::InitBar() { NotInClient::Reached("TravelAdventureUIBehaviour::InitBar"); }

void TravelAdventureUIBehaviour::SetBarActive(bool /*active*/) { NotInClient::Reached("TravelAdventureUIBehaviour::SetBarActive"); }

void TravelAdventureUIBehaviour::SetBarValue(float /*value*/) { NotInClient::Reached("TravelAdventureUIBehaviour::SetBarValue"); }

void TravelAdventureUIBehaviour::SetBarMaxValue(float /*value*/) { NotInClient::Reached("TravelAdventureUIBehaviour::SetBarMaxValue"); }

void TravelAdventureUIBehaviour::SetText(const std::string& /*text*/) { NotInClient::Reached("TravelAdventureUIBehaviour::SetText"); }

void TravelAdventureUIBehaviour::Show() { NotInClient::Reached("TravelAdventureUIBehaviour::Show"); }

void TravelAdventureUIBehaviour::SetActive(bool /*active*/) { NotInClient::Reached("TravelAdventureUIBehaviour::SetActive"); }

bool TravelAdventureUIBehaviour::isShowing() {
    NotInClient::Reached("TravelAdventureUIBehaviour::isShowing");
    return false;
}

bool TravelAdventureUIBehaviour::isActive() {
    NotInClient::Reached("TravelAdventureUIBehaviour::isActive");
    return true;
}

void TravelAdventureUIBehaviour::Deactivate() { NotInClient::Reached("TravelAdventureUIBehaviour::Deactivate"); }
