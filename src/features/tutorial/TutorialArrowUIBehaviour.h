#pragma once

#include <array>
#include <climits>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/RoutineHandle.h"
#include "engine/core/Subscription.h"
#include "engine/math/Vector.h"
#include "engine/scene/Bounds.h"
#include "src/services/Tween.h"
#include "src/services/TweenLine.h"

namespace engine {
class Animation;
class Camera;
class GameObject;
class Image;
class RectTransform;
}  // namespace engine

// The tutorial pointer: the bouncing arrow or pointing hand that shows the
// player what to touch next, a window element or an object on the farm map.
// It lives on the HUD (`HudUIBehaviour::tutorialArrowUI`) in a layer of its
// own drawn over every window. It stands on one side of its target, turns to
// face it, bounces a given number of times (counted in real time, so it runs
// while the game is paused or slowed) and goes; it also goes whenever a
// window is shown, the camera moves, or the map is tapped outside a
// tutorial. Only one target is pointed at a time.
class TutorialArrowUIBehaviour : public engine::Component {
public:
    // On which side of the target the pointer stands.
    enum class Side { Left = 0, Right = 1, Top = 2, Bottom = 3 };
    // What is drawn; HandSpecial glides between two set points, as a drag does.
    enum class Pointer { Arrow = 0, Hand = 1, HandSpecial = 2 };

    // Repeats that point until the pointer is hidden.
    static constexpr int kEndless = INT_MAX;

    // Per side: the turn about the view axis (degrees) and the unit vector
    // from the target to the pointer.
    static constexpr std::array<float, 4> ANGLES{90.0f, 270.0f, 0.0f, 180.0f};
    static const std::array<engine::Vector3, 4> DIRECTIONS;
    static float Angle(Side side);
    static engine::Vector3 Direction(Side side);

    // Distances from the target, in screen units before canvas scaling.
    static constexpr float OFFSET = 30.0f;
    static constexpr float OFFSET_ANIMALS = 60.0f;
    static constexpr float OFFSET_VISITORS = 160.0f;
    static constexpr float OFFSET_SHIP_ORDER = -20.0f;
    static constexpr float OFFSET_DIRIGIBLE = 300.0f;
    static constexpr float OFFSET_MINE = -20.0f;
    static constexpr float OFFSET_POSTMAN = 80.0f;
    // The mine's pointer sits this far left of its projected centre.
    static constexpr float MINE_SHIFT_LEFT = 40.0f;
    // The fade-in after a delay and one glide of the special hand.
    static constexpr float FADE_IN_SECONDS = 0.2f;
    static constexpr float HAND_SPECIAL_GLIDE_SECONDS = 1.0f;

    // The three pictures (exactly one shows while pointing) and the
    // bouncing clips under the arrow and the hand.
    engine::Ref<engine::Image> arrowImage;
    engine::Ref<engine::Image> handImage;
    engine::Ref<engine::Image> handSpecialImage;
    engine::Ref<engine::Animation> m_ArrowAnimation;
    engine::Ref<engine::Animation> m_HandAnimation;
    // The hands' own world rotation, kept at the first show and put back at
    // every show, so a hand never turns with the side.
    engine::Vector3 m_HandDefaultAngle{};
    std::shared_ptr<const Tween::Line> handSpecialImageAnimationPath;
    // What is pointed at; none while hidden.
    engine::Ref<engine::GameObject> target;
    bool m_Initialized = false;
    // World start and end of the gliding hand; set before showing HandSpecial.
    engine::Vector3 handSpecialStartPos{};
    engine::Vector3 handSpecialEndPos{};

    // The pointer's object switched on (pointing or fading in).
    bool isActive() const;
    void isActive(bool value);
    // Clamped to 0..1, on the arrow and the hand; the gliding hand keeps its own.
    void alpha(float value);

    // Points at a window element: its first rectangle (inactive ones too),
    // `OFFSET` beyond its edge on `side`; `extra` is added before canvas scaling.
    void ShowUI(engine::GameObject* target, Side side, int repeats, Pointer pointer, float delay);
    void ShowUI(engine::GameObject* target, Side side, engine::Vector3 extra, int repeats, Pointer pointer,
                float delay);
    // Points at a map object: its drawing's bounds, beyond them on `side`
    // (at their centre with `center`), at the distance its kind asks for.
    void ShowMap(engine::GameObject* target, Side side, bool center, int repeats, Pointer pointer, float delay);
    // The common placement: `offset` screen units from the screen point on `side`.
    void Show(engine::Vector3 position, float offset, Side side, int repeats, Pointer pointer, float delay);
    // Stops the fade-in and the count, switches the pointer off at full
    // alpha and forgets the target.
    void Hide();

    // From the rectangle's pivot to its edge on `side`, along that side's axis.
    static engine::Vector3 GetOffset(const engine::RectTransform& rect, Side side);
    // Half the bounds' half extent along the side's axis, towards the side.
    static engine::Vector3 GetOffset(const engine::Bounds& bounds, Side side);

    void Initialize();
    // One glide of the special hand; the next one chains from its end.
    void HandSpecialStartAnimation();
    // The count: one clip length of real time per repeat, then off.
    engine::Routine Transition(int repeats, Pointer pointer);
    // The fade-in: after `startDelay` of game time alpha rises over
    // `duration`, then `callback`; `endCondition` is not read.
    engine::Routine TransitionAlpha(float duration, float startDelay, std::function<void()> callback,
                                    Tween::Easing easing, float endDelay, std::function<bool()> endCondition);

    // While the fade-in runs the count has not begun; then the count runs.
    bool isFadingIn() const;
    bool isCounting() const;

    // The pointer's pictures, clips and layer under the HUD, drawn over the
    // windows; gives the existing pointer when it was built already.
    static TutorialArrowUIBehaviour* Build(engine::GameObject& hud);

    // The clip each picture bounces with.
    static constexpr const char* ARROW_CLIP = "tutorial_arrow_bounce";
    static constexpr const char* HAND_CLIP = "tutorial_hand_tap";
    // The pictures of the arrow and the hand (Images/Icons/<name>).
    static constexpr const char* ARROW_PICTURE = "tutorial_arrow";
    static constexpr const char* HAND_PICTURE = "tutorial_hand";

protected:
    // Keeps the pointer beside a target that moves (a list scrolled, a
    // walker), and hides it once the target is gone.
    void LateUpdate() override;
    void OnDestroy() override;

private:
    static float CanvasScale();
    static engine::Camera* MapCamera();
    void StartTransition();
    // Where the target stands on the screen now, to follow it by.
    std::optional<engine::Vector3> TargetAnchor() const;
    void Follow(engine::GameObject* pointed, bool onMap);

    // What the pointer follows: a window element's rectangle, or a map
    // object seen through the camera; the anchor it stood by last frame.
    bool m_FollowMap = false;
    std::optional<engine::Vector3> m_LastAnchor;

    // The count made at a show and started at once or by the fade-in.
    std::optional<engine::Routine> m_PendingTransition;
    engine::RoutineHandle m_TransitionRoutine;
    engine::RoutineHandle m_TransitionAlphaRoutine;
    engine::RoutineHandle m_HandSpecialRoutine;
    std::vector<engine::Subscription> m_Subscriptions;
};
