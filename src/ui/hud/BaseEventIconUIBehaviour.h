#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/assets/AnimationClip.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/RoutineHandle.h"
#include "engine/core/Subscription.h"
#include "engine/math/Vector.h"
#include "src/ui/BaseUIBehaviour.h"

namespace engine {
class Animation;
class Button;
class Graphic;
class Image;
class RectTransform;
class Text;
class Toggle;
}  // namespace engine
class TargetUIBehaviour;

// An event or feature icon of the farm HUD: a sprite loaded by name, a badge,
// fades in and out, and an attention clip replayed on the server clock's
// one-second tick while its feature asks for attention. The owning feature
// writes the time panel and attaches the button's handler.
class BaseEventIconUIBehaviour : public engine::Component {
public:
    engine::Ref<engine::RectTransform> rectTransform;
    engine::Ref<engine::Button> button;
    engine::Ref<engine::RectTransform> timePanel;
    engine::Ref<engine::Text> timeText;
    engine::Ref<engine::Image> iconImage;
    engine::Ref<engine::Image> iconBackgroundImage;
    // Sits directly inside the badge object, which is shown and hidden whole.
    engine::Ref<engine::Text> indicatorText;
    engine::Ref<engine::Animation> animation;
    std::shared_ptr<const engine::AnimationClip> animationClip;
    BaseUIBehaviour::Effect showEffect;
    BaseUIBehaviour::Effect hideEffect;
    std::vector<engine::Ref<engine::Toggle>> m_Toggles;
    std::vector<engine::Ref<TargetUIBehaviour>> m_TargetsUI;
    std::vector<engine::Ref<engine::Graphic>> m_CanvasRenderers;
    float lastAlpha = 0.0f;
    // Below 0.5 the icon follows animationIntervalGlobal.
    float animationInterval = -1.0f;
    double animationStartTime = 0.0;
    bool isAnimated = false;
    float animationClipLength = 0.0f;
    std::string animationClipName;
    std::string spriteName;

    // The attention interval of icons without their own; the game settings
    // replace it when they load.
    static float animationIntervalGlobal() { return state.animationIntervalGlobal; }
    static void SetAnimationIntervalGlobal(float seconds) { state.animationIntervalGlobal = seconds; }
    static void ResetStaticParams() { state = State{}; }

    // Collects what a fade changes and caches the attention clip.
    virtual void Initialize();

    // Returns at once; the sprite arrives when its load finishes. A later
    // Set or SetIconWithSize wins over a load still on its way.
    void Set(const std::string& iconName);
    void SetIconWithSize(const std::string& iconName, const std::string& iconType, engine::Vector2 size,
                         engine::Vector2 pos);

    void SetIndicatorText(int count);
    void SetIndicatorText(const std::string& text);

    void Show();
    void Hide();
    float alpha() const { return lastAlpha; }
    // Clamped to 0..1, applied at once.
    void alpha(float value);
    bool isFading() const { return m_Fading; }

    void SetAnimate(bool animate);
    void PerSecondUpdate();

    engine::Routine Transition(BaseUIBehaviour::Effect effect);

protected:
    void OnDestroy() override;

private:
    void LoadIcon(const std::string& iconName, const std::string& iconType, const std::string& bundle,
                  std::uint64_t load, engine::Vector2 size, engine::Vector2 pos, bool withSize);
    void PlaceIcon(engine::Vector2 size, engine::Vector2 pos);
    void StopFade();
    void StartFade(const BaseUIBehaviour::Effect& effect);

    engine::RoutineHandle m_Transition;
    bool m_Fading = false;
    engine::Subscription m_PerSecond;
    // Counts the sprite requests; a load answers only while it is the latest.
    std::uint64_t m_IconLoad = 0;

    struct State {
        float animationIntervalGlobal = 8.0f;
    };
    static State state;
};
inline BaseEventIconUIBehaviour::State BaseEventIconUIBehaviour::state;
