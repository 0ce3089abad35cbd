// Texts rising over map objects: the HUD draws them; the registry keeps one
// per object so repeated taps do not stack texts on top of each other.
#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/ui/Canvas.h"
#include "src/farm/map/MapObjectsManager.h"
#include "src/ui/UIManager.h"
#include "src/ui/hud/FlyingTextBehaviour.h"
#include "src/ui/hud/HudUIBehaviour.h"

FlyingTextBehaviour* MapObjectsManager::InstateFlyingWithOffset(const std::string& text, engine::GameObject& object,
                                                                int fontSize, const std::string& sprite) {
    MapObjectsManager* manager = Singleton();
    UIManager* ui = UIManager::Singleton();
    HudUIBehaviour* hud = ui != nullptr ? ui->hudUI.Get() : nullptr;
    if (manager == nullptr || hud == nullptr) {
        engine::Log::Warning("MapObjectsManager: no HUD for the flying text \"", text, "\"");
        return nullptr;
    }
    auto& texts = manager->m_FlyingTexts;
    const double now = engine::Time::realtimeSinceStartup();
    texts.erase(std::remove_if(texts.begin(), texts.end(),
                               [now](const FlyingText& entry) {
                                   return !entry.pivot || now >= entry.until || (entry.hasText && !entry.text);
                               }),
                texts.end());
    for (const FlyingText& entry : texts) {
        if (entry.pivot.Get() == &object) {
            return nullptr;
        }
    }
    const engine::Canvas* canvas = ui->canvas.Get();
    const float scale = canvas != nullptr && canvas->scaleFactor() > 0.0f ? canvas->scaleFactor() : 1.0f;
    FlyingTextBehaviour* flying = hud->InstateFlying(
        text, &object, engine::Vector2{0.0f, 2.0f / scale}, FlyingTextBehaviour::defaultTextColor(),
        FlyingTextBehaviour::defaultOutlineColor(), engine::Vector2{1.0f, -1.0f}, fontSize, kFlyingTextSeconds, 0.0f,
        sprite);
    texts.push_back({engine::Ref<engine::GameObject>(&object), engine::Ref<FlyingTextBehaviour>(flying),
                     flying != nullptr, now + kFlyingTextSeconds});
    return flying;
}
