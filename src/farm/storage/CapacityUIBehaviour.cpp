#include "src/farm/storage/CapacityUIBehaviour.h"

#include "src/core/NotInClient.h"

void CapacityUIBehaviour::ResetUI() { NotInClient::Reached("CapacityUIBehaviour::ResetUI"); }

void CapacityUIBehaviour::Show(const std::string& /*name_id*/) { NotInClient::Reached("CapacityUIBehaviour::Show"); }

void CapacityUIBehaviour::Set(const std::string& /*name_id*/) { NotInClient::Reached("CapacityUIBehaviour::Set"); }

int CapacityUIBehaviour::storageNumber() {
    NotInClient::Reached("CapacityUIBehaviour::storageNumber");
    return -1;
}
