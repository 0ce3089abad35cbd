#include "src/events/competitions/BalloonSellerBehaviour.h"

#include "src/core/NotInClient.h"

void BalloonSellerBehaviour::InitConfig(const engine::JSONNode& /*settings*/) {
    NotInClient::Reached("BalloonSellerBehaviour::InitConfig");
}

std::optional<int> BalloonSellerBehaviour::level() {
    NotInClient::Reached("BalloonSellerBehaviour::level");
    return std::nullopt;
}

void BalloonSellerBehaviour::InitData(const engine::JSONNode& /*answer*/) {
    NotInClient::Reached("BalloonSellerBehaviour::InitData");
}

void BalloonSellerBehaviour::InitByStaticParams() {
    NotInClient::Reached("BalloonSellerBehaviour::InitByStaticParams");
}

bool BalloonSellerBehaviour::IsActiveCompetition() {
    NotInClient::Reached("BalloonSellerBehaviour::IsActiveCompetition");
    return false;
}

void BalloonSellerBehaviour::UpdateProfileData(const engine::JSONNode& /*answer*/) {
    NotInClient::Reached("BalloonSellerBehaviour::UpdateProfileData");
}

void BalloonSellerBehaviour::InitConfigFromBundle() { NotInClient::Reached("BalloonSellerBehaviour::InitConfigFromBundle"); }

void BalloonSellerBehaviour::CheckIsShow() { NotInClient::Reached("BalloonSellerBehaviour::CheckIsShow"); }

void BalloonSellerBehaviour::CheckBalloonSellerIsActive() {
    NotInClient::Reached("BalloonSellerBehaviour::CheckBalloonSellerIsActive");
}

MapObjectBehaviour* BalloonSellerBehaviour::ActiveMapObject() {
    NotInClient::Reached("BalloonSellerBehaviour::ActiveMapObject");
    return nullptr;
}

void BalloonSellerBehaviour::HandleClick() { NotInClient::Reached("BalloonSellerBehaviour::HandleClick"); }

void BalloonSellerBehaviour::CheckTutorial() { NotInClient::Reached("BalloonSellerBehaviour::CheckTutorial"); }
