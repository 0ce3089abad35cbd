#include "src/farm/map/CameraManager.h"

#include <cmath>

#include "engine/core/Input.h"
#include "engine/core/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "src/core/NotInClient.h"
#include "src/ui/UIManager.h"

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

int CameraManager::Settings::ToPixels(float centimetres) {
    float dpi = engine::Screen::dpi();
    if (dpi <= 0.0f) {
        const UIManager* ui = UIManager::Singleton();
        const engine::Canvas* canvas = ui != nullptr ? ui->canvas.Get() : nullptr;
        dpi = canvas != nullptr ? canvas->scaleFactor() : 1.0f;
    }
    return static_cast<int>(std::ceil(centimetres / 2.54f * dpi));
}
