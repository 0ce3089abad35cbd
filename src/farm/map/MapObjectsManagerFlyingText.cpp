// Texts rising over map objects. The map draws no texts of its own, so the
// text is made from the HUD's rising-text template on the HUD's upper layer
// and starts where the object stands on the screen; the HUD's register of
// objects that show a text keeps one text per object, so repeated taps do
// not stack texts on top of each other.
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/scene/Camera.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Canvas.h"
#include "src/farm/map/CameraManager.h"
#include "src/farm/map/MapObjectsManager.h"
#include "src/services/MainManagerSprites.h"
#include "src/ui/UIManager.h"
#include "src/ui/hud/FlyingTextBehaviour.h"
#include "src/ui/hud/HudUIBehaviour.h"

engine::Vector2 MapObjectsManager::FlyingTextStart(const engine::GameObject& object) {
    UIManager* ui = UIManager::Singleton();
    const engine::Canvas* canvas = ui != nullptr ? ui->canvas.Get() : nullptr;
    const float scale = canvas != nullptr && canvas->scaleFactor() > 0.0f ? canvas->scaleFactor() : 1.0f;
    // Raised over the object's foot by two map units over the canvas scale.
    engine::Vector3 at = engine::Transform::Of(const_cast<engine::GameObject&>(object))->position();
    at.y += 2.0f / scale;
    CameraManager* cameras = CameraManager::Singleton();
    engine::Camera* camera = cameras != nullptr ? cameras->camera() : nullptr;
    const engine::Vector3 screen = camera != nullptr ? camera->WorldToScreenPoint(at) : at;
    return engine::Vector2{screen.x, screen.y};
}

FlyingTextBehaviour* MapObjectsManager::InstateFlyingWithOffset(const std::string& text, engine::GameObject& object,
                                                                int fontSize, const std::string& sprite) {
    UIManager* ui = UIManager::Singleton();
    HudUIBehaviour* hud = ui != nullptr ? ui->hudUI.Get() : nullptr;
    if (Singleton() == nullptr || hud == nullptr) {
        engine::Log::Warning("MapObjectsManager: no HUD for the flying text \"", text, "\"");
        return nullptr;
    }
    // None while the object still shows a text.
    FlyingTextBehaviour* flying = hud->NewFlyingText(&object, nullptr);
    if (flying == nullptr) {
        return nullptr;
    }
    // A duration of 0 keeps the template's own.
    flying->Set(text, object, FlyingTextStart(object), engine::Vector2{0.0f, 0.0f},
                FlyingTextBehaviour::defaultTextColor(), FlyingTextBehaviour::defaultOutlineColor(),
                FlyingTextBehaviour::defaultOutlineEffectDistance(), 0.0f, fontSize, 0.0f,
                sprite.empty() ? nullptr : MainManagerSprites::LoadSpriteIcon(sprite, true));
    return flying;
}
