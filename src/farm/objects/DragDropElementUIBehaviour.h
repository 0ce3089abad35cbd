#pragma once

#include <functional>
#include <span>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector.h"
#include "engine/ui/IBeginDragHandler.h"
#include "engine/ui/IDragHandler.h"
#include "engine/ui/IEndDragHandler.h"
#include "engine/ui/IPointerDownHandler.h"
#include "engine/ui/IPointerUpHandler.h"

namespace engine {
class Animation;
class RectTransform;
}  // namespace engine

class ItemProgressElementUIBehaviour;

// An item widget the finger picks up and drags out of a window or menu. It
// knows nothing of what a drop means: it tells its owner through the
// callbacks, says whether its target point is inside the drop area, and on a
// drop can fly the group's item icons to the move area. The other elements
// of its group trail behind the dragged one, and everything glides home
// (critically damped) when the finger lets go outside the drop area.
//
// Positions are those of the interface's canvas, where world units are
// screen pixels, so the pointer's movement moves the target point one to one.
class DragDropElementUIBehaviour : public engine::Component,
                                   public engine::IPointerDownHandler,
                                   public engine::IPointerUpHandler,
                                   public engine::IBeginDragHandler,
                                   public engine::IEndDragHandler,
                                   public engine::IDragHandler {
public:
    // None: at home, idle. Drag: follows the finger. Move: gliding home.
    // Auto: trailing the dragged element of its group.
    enum class State { None = 0, Drag = 1, Move = 2, Auto = 3 };

    // Called by the owner once. The group is `array` (this element alone
    // when it is empty); `number` is this element's place in it. Picks the
    // first clip player among the children, inactive ones included.
    void Initialize(int number, std::span<DragDropElementUIBehaviour* const> array = {});
    // Snaps home and becomes idle, whatever it was doing.
    void TryReset();
    // Measures the home point again; goes there at once when asked or idle.
    void ResetDefaultPosition(bool resetMove);
    // Stands at the target point with no velocity; a glide home is over.
    void EndMove();
    void AnimationPlay();
    // Back to the clip's first frame, stopped.
    void AnimationReset();

    // The pointer and drag events, in this order, for a derived element to
    // replace.
    void OnPointerDown(const engine::PointerEventData& data) override;
    void OnPointerUp(const engine::PointerEventData& data) override;
    void OnBeginDrag(const engine::PointerEventData& data) override;
    void OnEndDrag(const engine::PointerEventData& data) override;
    void OnDrag(const engine::PointerEventData& data) override;

    int number() const { return m_Number; }
    bool isDraging() const { return m_State == State::Drag; }
    bool canDrop() const { return m_CanDrop; }
    bool isIdle() const { return m_State == State::None; }

    // Set in the editor (the element's template).
    // Spacing between trailing elements, in reference units.
    float offset = 0.0f;
    // Smoothing time of the glide, seconds.
    float time = 0.1f;
    // Duration of the icons' flight after a drop, seconds.
    float flyTime = 0.5f;
    // How long a press lasts before the hint is asked for.
    float hintDelayTime = 0.3f;
    // The screen region where the element counts as droppable.
    engine::Ref<engine::RectTransform> dropArea;
    // Where the icons fly after a drop; none: no flight.
    engine::Ref<engine::RectTransform> moveArea;
    // The item widget the element carries.
    engine::Ref<ItemProgressElementUIBehaviour> itemProgressElementUIBehaviour;

    float hintDelayTimer = 0.0f;
    bool hintDelayActive = false;

    State m_State = State::None;
    int m_Number = 0;
    bool m_CanDrop = false;
    engine::Vector2 m_MovePosition{};
    engine::Vector2 m_DefaultPosition{};
    engine::Vector2 m_Velocity{};
    std::vector<engine::Ref<DragDropElementUIBehaviour>> m_Array;
    int m_ActiveCount = 0;
    bool isLastDrop = false;
    engine::Ref<engine::Animation> m_Animation;

    // Raised when a press outlasts hintDelayTime; with no handler the
    // press never asks.
    engine::Event<> OnHintShow;
    // When set, a drag starts only when it answers true.
    std::function<bool()> IsInteractableCheckMethod;
    std::function<void(DragDropElementUIBehaviour&)> BeginCallback;
    std::function<void(DragDropElementUIBehaviour&)> DragCallback;
    // When set, it decides at the end of a drag whether it was a drop,
    // instead of the drop area.
    std::function<bool(DragDropElementUIBehaviour&)> EndActionCheckMethod;
    // Given to the flight of the group's element number 0 after a drop.
    std::function<void()> MoveCallback;

protected:
    void LateUpdate() override;

    // The world position less the local one: the origin of the slot the
    // element sits in.
    engine::Vector2 HomePoint() const;
    engine::Vector2 position2D() const;
    void SetPosition2D(engine::Vector2 point);
    void StopHint();
    static void HideItemHint();
    static float CanvasScaleFactor(const engine::GameObject& near);
};
