#include "src/farm/map/CameraManager.h"

#include "src/core/NotInClient.h"

void CameraManager::Initialize() {
    NotInClient::Reached("CameraManager::Initialize");
}

void CameraManager::SetZoom(float /*zoom*/) {
    NotInClient::Reached("CameraManager::SetZoom");
}

void CameraManager::SetPositionOnKevinMap(engine::Vector2 /*position*/) {
    NotInClient::Reached("CameraManager::SetPositionOnKevinMap");
}

bool CameraManager::IsCameraLocation(std::string_view /*location*/) {
    NotInClient::Reached("CameraManager::IsCameraLocation");
    return false;
}

void CameraManager::StartMove(engine::Vector3 /*target*/, std::function<void()> /*callback*/, float /*endSize*/,
                              float /*minDuration*/, float /*speedFactor*/, bool /*easeInOut*/,
                              float /*afterDuration*/, float /*afterSpeedFactor*/) {
    NotInClient::Reached("CameraManager::StartMove");
}
