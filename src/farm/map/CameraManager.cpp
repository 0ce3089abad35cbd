#include "src/farm/map/CameraManager.h"

#include "engine/core/Input.h"
#include "engine/ui/EventSystem.h"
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

engine::Vector3 CameraManager::GetPointerPosition() {
    const engine::Vector2 p =
        engine::Input::touchCount() > 0 ? engine::Input::GetTouch(0).position : engine::EventSystem::pointerPosition();
    return engine::Vector3{p.x, p.y, 0.0f};
}

void CameraManager::StartMove(engine::Vector3 /*target*/, std::function<void()> /*callback*/, float /*endSize*/,
                              float /*minDuration*/, float /*speedFactor*/, bool /*easeInOut*/,
                              float /*afterDuration*/, float /*afterSpeedFactor*/) {
    NotInClient::Reached("CameraManager::StartMove");
}
