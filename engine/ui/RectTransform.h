#pragma once

#include <array>

#include "engine/core/Event.h"
#include "engine/math/Vector.h"
#include "engine/scene/Transform.h"

namespace engine {

// A Transform laid out inside its parent's rectangle.
//
// Arithmetic, per axis, with P the parent RectTransform's rect (zero at a
// root or under a plain Transform):
//   size          = (anchorMax - anchorMin) * P.size + sizeDelta
//   rect          = (-pivot * size, size), in this transform's local space
//   localPosition = P.min + P.size * lerp(anchorMin, anchorMax, pivot)
//                   + anchoredPosition
// so equal anchors pin the pivot at a point of the parent and sizeDelta is
// the size, while split anchors stretch with the parent and sizeDelta is
// what is added to the stretched size. Setting localPosition (or the world
// position) writes anchoredPosition back.
//
// Adding a RectTransform to an object with a plain Transform replaces it,
// keeping its local values.
//
// Every layout setter marks the kept world values of this rect and of
// everything below it stale (a child's place hangs on this rect's size and
// pivot), before any listener hears of the change.
//
// onDimensionsChanged is raised, at once, each time a change of this rect's
// anchors, size delta or offsets, or of an ancestor's size, gives the rect a
// different size than it had when last checked; a move alone raises nothing.
class RectTransform : public Transform {
public:
    enum class Axis { Horizontal = 0, Vertical = 1 };

    RectTransform();

    // The object's RectTransform, added (replacing a plain Transform) when it
    // has none; null for a destroyed object.
    static RectTransform* Of(GameObject& object);
    static RectTransform* Find(const GameObject& object);

    // The parent object's RectTransform, null when it has none.
    RectTransform* parentRect() const;

    Vector2 anchorMin() const { return anchorMin_; }
    void SetAnchorMin(Vector2 v);
    Vector2 anchorMax() const { return anchorMax_; }
    void SetAnchorMax(Vector2 v);
    Vector2 pivot() const { return pivot_; }
    void SetPivot(Vector2 v);
    Vector2 anchoredPosition() const { return anchoredPosition_; }
    void SetAnchoredPosition(Vector2 v);
    Vector2 sizeDelta() const { return sizeDelta_; }
    void SetSizeDelta(Vector2 v);

    // Corners of the rect relative to the anchor corners.
    Vector2 offsetMin() const;
    Vector2 offsetMax() const;
    void SetOffsetMin(Vector2 v);
    void SetOffsetMax(Vector2 v);

    Rect rect() const;
    Vector2 size() const;
    // Makes rect's size on the axis equal `size` with the anchors as they are.
    void SetSizeWithCurrentAnchors(Axis axis, float size);

    Vector3 localPosition() const override;
    void SetLocalPosition(Vector3 position) override;

    // Bottom-left, top-left, top-right, bottom-right.
    std::array<Vector3, 4> GetLocalCorners() const;
    std::array<Vector3, 4> GetWorldCorners() const;
    // True when the world point lies in the rect (rotation and scale honoured).
    bool ContainsWorldPoint(Vector2 world) const;

    Event<>& onDimensionsChanged() { return dimensionsChanged_; }
    // Compares the size with the last one seen and raises onDimensionsChanged
    // here and below when it differs; for owners that changed what the size
    // depends on behind the setters' back (a new parent).
    void CheckDimensions();

private:
    Vector2 AnchorReference() const;

    Vector2 anchorMin_{0.5f, 0.5f};
    Vector2 anchorMax_{0.5f, 0.5f};
    Vector2 pivot_{0.5f, 0.5f};
    Vector2 anchoredPosition_{};
    Vector2 sizeDelta_{100.0f, 100.0f};
    Vector2 checkedSize_{100.0f, 100.0f};
    Event<> dimensionsChanged_;
};

}  // namespace engine
