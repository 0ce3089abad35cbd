#pragma once

#include <optional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/RoutineHandle.h"
#include "engine/core/Routine.h"
#include "engine/core/Subscription.h"
#include "engine/math/Vector.h"

namespace engine {
class GameObject;
class Image;
class RectTransform;
}  // namespace engine

namespace Adventures {
class AdventureObject;
}  // namespace Adventures

namespace Adventures::UIComponents {

// The adventure interface's guidance arrow: it stands on one side of a map
// object (or of an interface element), faces it, bobs a number of times and
// goes. It also goes at the next release of the finger and when the player
// starts dragging the camera, so it never points at something the player
// has already turned to.
class AdventureUIArrow : public engine::Component {
public:
    // The side of the target at which the arrow stands.
    enum class Side { Left = 0, Right = 1, Top = 2, Bottom = 3 };
    // The point of a map object aimed at.
    enum class Point { SpriteCenter = 0, SpriteTop = 1, Position = 2 };

    // Distance from the target's point to the arrow's tip, canvas units.
    static constexpr float OFFSET = 30.f;
    // One bob's length and height (canvas units) while movable.
    static constexpr float BOB_SECONDS = 0.8f;
    static constexpr float BOB_HEIGHT = 18.f;
    // The arrow's picture in the island's bundle.
    static constexpr const char* kSprite = "adventure_arrow";

    // Points at a map object; repeats bobs (one each BOB_SECONDS), after delay seconds.
    void ShowMap(AdventureObject* object, Side side, Point point, bool movable, int repeats, float delay);
    // Points at an interface element, offset canvas units beyond its edge on that side.
    void ShowUI(engine::GameObject* target, Side side, engine::Vector3 offset, bool movable, int repeats,
                float delay);
    void Hide();
    bool IsShown() const;
    // What the arrow points at now; none while hidden.
    engine::GameObject* Target() const { return m_Target.Get(); }
    // The point of a map target aimed at, and the offset beyond an
    // interface target's edge.
    Point point() const { return m_Point; }
    engine::Vector3 offset() const { return m_Offset; }

    // Its picture and rectangle on the screen canvas.
    engine::Ref<engine::Image> image;
    engine::Ref<engine::RectTransform> rect;

    // The arrow's picture and rectangle under the canvas; the existing arrow
    // when it was built already.
    static AdventureUIArrow* Build(engine::GameObject& canvasRoot);

protected:
    void Start() override;
    void LateUpdate() override;

private:
    void Subscribe();
    void Begin(engine::GameObject* target, Side side, bool onMap, Point point, engine::Vector3 offset, bool movable,
               int repeats, float delay);
    engine::Routine Run(float delay, int repeats);
    // The target's point on the canvas now; none once it is gone.
    std::optional<engine::Vector2> Anchor() const;
    void Place();
    void SetPictureShown(bool shown);

    engine::Ref<engine::GameObject> m_Target;
    bool m_OnMap = false;
    Point m_Point = Point::SpriteCenter;
    Side m_Side = Side::Top;
    engine::Vector3 m_Offset{};
    bool m_Movable = false;
    bool m_Visible = false;
    float m_BobTime = 0.f;
    engine::RoutineHandle m_Routine;
    std::vector<engine::Subscription> m_Subscriptions;
};

}  // namespace Adventures::UIComponents
