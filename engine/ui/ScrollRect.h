#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector.h"
#include "engine/ui/IBeginDragHandler.h"
#include "engine/ui/IDragHandler.h"
#include "engine/ui/IEndDragHandler.h"
#include "engine/ui/IScrollHandler.h"

namespace engine {

class RectTransform;

// Scrolls a content rect inside a viewport (its own rect unless set),
// clamped so content larger than the view always covers it and content
// smaller than the view sits at the start (left, top). A drag moves the
// content with the pointer; after it, the content glides on with its
// velocity, which decays each frame by decelerationRate per second of
// unscaled frame time and stops below one unit per second.
//
// normalizedPosition: x 0 = left edge shown, 1 = right edge; y 0 = bottom,
// 1 = top. An axis along which the content fits reads 0 (x) or 1 (y).
// Distances are in the viewport's local units.
class ScrollRect : public Component,
                   public IBeginDragHandler,
                   public IDragHandler,
                   public IEndDragHandler,
                   public IScrollHandler {
public:
    ScrollRect();

    RectTransform* content() const { return content_.Get(); }
    void SetContent(RectTransform* content) { content_ = Ref<RectTransform>(content); }
    RectTransform& viewport() const;
    void SetViewport(RectTransform* viewport) { viewport_ = Ref<RectTransform>(viewport); }

    bool horizontal() const { return horizontal_; }
    void SetHorizontal(bool value) { horizontal_ = value; }
    bool vertical() const { return vertical_; }
    void SetVertical(bool value) { vertical_ = value; }
    bool inertia() const { return inertia_; }
    void SetInertia(bool value) { inertia_ = value; }
    float decelerationRate() const { return decelerationRate_; }
    // Clamped to 0..1 (0 stops at once, 1 never slows).
    void SetDecelerationRate(float rate);

    Vector2 velocity() const { return velocity_; }
    void SetVelocity(Vector2 velocity) { velocity_ = velocity; }
    void StopMovement() { velocity_ = {}; }
    bool dragging() const { return dragging_; }

    Vector2 normalizedPosition() const;
    void SetNormalizedPosition(Vector2 position);
    float horizontalNormalizedPosition() const { return normalizedPosition().x; }
    void SetHorizontalNormalizedPosition(float value);
    float verticalNormalizedPosition() const { return normalizedPosition().y; }
    void SetVerticalNormalizedPosition(float value);

    // Raised with normalizedPosition whenever the content moved.
    Event<Vector2>& onValueChanged() { return onValueChanged_; }

    void OnBeginDrag(const PointerEventData& data) override;
    void OnDrag(const PointerEventData& data) override;
    void OnEndDrag(const PointerEventData& data) override;
    // A wheel's notch moves the content by scrollSensitivity towards its
    // start (top, left) for a turn away from the user, kept in bounds; a
    // view that scrolls only sideways takes the wheel's turn sideways.
    void OnScroll(const PointerEventData& data) override;
    float scrollSensitivity() const { return scrollSensitivity_; }
    void SetScrollSensitivity(float units) { scrollSensitivity_ = units; }

protected:
    void LateUpdate() override;

private:
    struct Box {
        Vector2 min;
        Vector2 max;
    };
    Box ContentBox() const;
    Box ViewBox() const;
    void MoveContent(Vector2 delta);
    // Keeps the content in bounds; returns the correction applied.
    Vector2 Clamp();
    Vector2 PointerInView(Vector2 screen) const;

    Ref<RectTransform> content_;
    Ref<RectTransform> viewport_;
    bool horizontal_ = true;
    bool vertical_ = true;
    bool inertia_ = true;
    float decelerationRate_ = 0.135f;
    // Viewport units a notch of the wheel moves.
    float scrollSensitivity_ = 100.0f;
    Vector2 velocity_{};
    bool dragging_ = false;
    Vector2 lastPointer_{};
    Event<Vector2> onValueChanged_;
};

}  // namespace engine
