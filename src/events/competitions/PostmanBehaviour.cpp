#include "src/events/competitions/PostmanBehaviour.h"

#include "src/core/NotInClient.h"

std::optional<PostmanBehaviour::EventTaskItem> PostmanBehaviour::PostmanCompetitionData::GetCurrentItem() const {
    NotInClient::Reached("PostmanBehaviour::PostmanCompetitionData::GetCurrentItem");
    return std::nullopt;
}

bool PostmanBehaviour::IsActiveCompetition() {
    NotInClient::Reached("PostmanBehaviour::IsActiveCompetition");
    return false;
}

void PostmanBehaviour::UpdateProfileData(const engine::JSONNode& /*answer*/) {
    NotInClient::Reached("PostmanBehaviour::UpdateProfileData");
}
