#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector.h"
#include "src/ui/BaseUIBehaviour.h"

namespace engine {
class Image;
class RawImage;
class Text;
class RectTransform;
class Sprite;
class Texture;
}  // namespace engine

// One HUD toast slot: an icon (a sprite or a texture) and a line of text
// that shows for `time` seconds after it was last set, and steps down when a
// newer toast comes in.
class HudNotificationUIBehaviour : public engine::Component,
                                   public BaseUIBehaviour::IPreInitialize,
                                   public BaseUIBehaviour::IInitialize {
public:
    void InitParams(std::function<void(HudNotificationUIBehaviour&)> callback);
    void PreInitialize(BaseUIBehaviour& baseUI) override;
    void Initialize(BaseUIBehaviour& baseUI) override;

    void Set(std::shared_ptr<const engine::Sprite> sprite, const std::string& s,
             std::shared_ptr<const engine::Texture> imageTexture);
    // One step lower, moved there over the manager's step time.
    void MoveStepDown(float stepY, float length);
    void Hide();

    engine::Ref<engine::Image> image;
    engine::Ref<engine::RawImage> rawImage;
    engine::Ref<engine::Text> text;
    engine::Ref<engine::RectTransform> rectTransform;
    float time = 3.0f;
    float currentPositionY = 125.0f;
    engine::Ref<BaseUIBehaviour> baseUI;

    engine::Vector2 defaultAnchoredPosition() const { return m_defaultAnchoredPosition; }
    float timer() const { return m_Timer; }
    // The line the toast last showed.
    const std::string& shownText() const { return m_ShownText; }

protected:
    void Update() override;

private:
    engine::Vector2 m_defaultAnchoredPosition{};
    float m_Timer = 0.0f;
    std::string m_ShownText;
    std::function<void(HudNotificationUIBehaviour&)> OnHideCallback;
    // The step-down move under way.
    bool m_Moving = false;
    float m_MoveTime = 0.0f;
    float m_MoveLength = 0.0f;
    engine::Vector2 m_MoveFrom{};
    engine::Vector2 m_MoveTo{};
};
