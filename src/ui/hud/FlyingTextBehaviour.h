#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "engine/assets/Sprite.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector.h"
#include "engine/core/AnimationCurve.h"

namespace engine {
class GameObject;
class Image;
class Outline;
class Text;
}  // namespace engine

// A short message rising from what the player touched while it fades. Made
// off screen and invisible; two frames later, once the text has its laid-out
// size, it is placed (held inside the screen on the HUD's upper layer), waits
// its start delay fully visible, then rises `length` over `time` and is
// destroyed. The object it rises from is registered in MainManager::flyings
// from Set until the text is gone, so the spawners show one text per object.
class FlyingTextBehaviour : public engine::Component {
public:
    using SpritePtr = std::shared_ptr<const engine::Sprite>;

    static engine::Color defaultTextColor() { return engine::Color{178.0f / 255.0f, 78.0f / 255.0f, 12.0f / 255.0f, 1.0f}; }
    static engine::Color defaultOutlineColor() { return engine::Color{1.0f, 1.0f, 1.0f, 1.0f}; }
    static engine::Vector2 defaultOutlineEffectDistance() { return engine::Vector2{1.0f, -1.0f}; }
    // The outline callers pair with white text.
    static engine::Color defaultOutlineColor2() { return defaultTextColor(); }

    engine::Ref<engine::Text> textUI;
    engine::Ref<engine::Outline> textOutline;
    engine::Ref<engine::Image> imageUI;
    std::optional<engine::AnimationCurve> moveEasying;
    std::optional<engine::AnimationCurve> alphaEasying;
    float time = 1.5f;
    float length = 120.0f;
    bool ui = true;
    int fontSize = 0;
    engine::Vector2 startPosition{};
    float startDelay = 0.0f;
    std::uint64_t m_InstanceID = 0;

    void Set(const std::string& text, engine::GameObject& gameObject, int fontSize, float time, SpritePtr sprite);
    void Set(const std::string& text, engine::GameObject& gameObject, engine::Vector2 offset, int fontSize, float time,
             SpritePtr sprite);
    void Set(const std::string& text, engine::GameObject& gameObject, engine::Vector2 offset, engine::Color textColor,
             engine::Color outlineColor, engine::Vector2 outlineDistance, float startDelay, int fontSize, float time,
             SpritePtr sprite);
    void Set(const std::string& text, engine::GameObject& gameObject, engine::Color textColor,
             engine::Color outlineColor, engine::Vector2 outlineDistance, float startDelay, int fontSize, float time,
             SpritePtr sprite);
    virtual void Set(const std::string& text, engine::GameObject& gameObject, engine::Vector2 position,
                     engine::Vector2 offset, engine::Color textColor, engine::Color outlineColor,
                     engine::Vector2 outlineDistance, float startDelay, int fontSize, float time, SpritePtr sprite);

    // Places the text by its laid-out size and starts the rise.
    virtual void OnUpdateTextSize();
    // The rise is over: the object is free for another text and this one goes.
    virtual void OnEndMove();

    // The start after being held inside a screen of W x H pixels at scale s
    // with a safe area SA wide (in units of a 1920-wide screen); c is half of
    // the text's own width plus its message's width, withIcon adds the icon.
    static engine::Vector2 ClampStart(engine::Vector2 start, float W, float H, float s, float SA, float c,
                                      bool withIcon, float length, int fontSize);

    // The HUD's rising-text template in our flat look, made under `parent`.
    static FlyingTextBehaviour* Create(engine::GameObject& parent);

protected:
    void OnDestroy() override;

private:
    void Unregister();
    bool m_Registered = false;
};
