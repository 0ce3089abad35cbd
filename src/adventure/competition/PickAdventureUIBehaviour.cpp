#include "src/adventure/competition/PickAdventureUIBehaviour.h"

#include "src/core/NotInClient.h"

void PickAdventureUIBehaviour::Bind(bool (*/*checkTravel*/)(std::string_view), bool (*/*travel*/)(std::string_view)) {
    NotInClient::Reached("PickAdventureUIBehaviour::Bind");
}

bool PickAdventureUIBehaviour::isActive() {
    NotInClient::Reached("PickAdventureUIBehaviour::isActive");
    return false;
}

void PickAdventureUIBehaviour::Show() { NotInClient::Reached("PickAdventureUIBehaviour::Show"); }

Adventures::AdventurePickUI* PickAdventureUIBehaviour::adventurePickUI() {
    NotInClient::Reached("PickAdventureUIBehaviour::adventurePickUI");
    return nullptr;
}
