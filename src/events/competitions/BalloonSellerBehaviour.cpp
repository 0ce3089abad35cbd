#include "src/events/competitions/BalloonSellerBehaviour.h"

#include "src/core/NotInClient.h"

bool BalloonSellerBehaviour::IsActiveCompetition() {
    NotInClient::Reached("BalloonSellerBehaviour::IsActiveCompetition");
    return false;
}

void BalloonSellerBehaviour::UpdateProfileData(const engine::JSONNode& /*answer*/) {
    NotInClient::Reached("BalloonSellerBehaviour::UpdateProfileData");
}
