#pragma once

#include "engine/core/Ref.h"
#include "engine/math/Vector.h"

class RadialBackgroundUIBehaviour;

// The arc on which a radial menu or list sets its elements: a number of
// equal slots over an arc of the upper half of an ellipse, centred on the
// top. Angles are radians unless a name says degrees; the used arc shrinks
// to the element count when fewer elements than slots are shown.
class RadialLayoutUIEntity {
public:
    RadialLayoutUIEntity(bool rotated, float elementWidth, float elementHeight, float radiusX, float radiusY,
                         float maxAngleDegrees, int maxElementsCount, RadialBackgroundUIBehaviour* background);

    // The used count becomes min(n, slots); the used arc, the start angle and
    // the background's fill follow.
    void elementsCount(int n);
    int elementsCount() const { return m_ElementsCount; }
    int visibleElementsCount() const { return m_ElementsCount; }
    int maxElementsCount() const { return m_MaxElementsCount; }

    // The widest arc an entity may span, radians: the upper half of the ellipse.
    static constexpr float maxAngleLimit = 3.1415927f;

    // Degrees.
    float startAngle() const;
    float maxAngle() const;
    float space() const;
    // The angle of one slot.
    float offsetAngle() const;
    float viewAngle() const;
    engine::Vector2 radius() const { return m_Radius; }

    // The angle of slot p for a content offset in degrees: slot 0 sits at the
    // left end of the used arc, later slots clockwise over the top.
    float GetAngle(int positionNumber, float offsetDegrees, bool invert) const;
    engine::Vector2 GetAnchoredPosition(float angle) const;

private:
    engine::Vector2 m_Radius{};
    float m_StartAngle = 0;
    float m_ElementSpaceAngle = 0;
    float m_MaxAngle = 0;
    float m_Space = 0;
    float m_ViewAngle = 0;
    int m_MaxElementsCount = 1;
    int m_ElementsCount = 0;
    engine::Ref<RadialBackgroundUIBehaviour> m_RadialBackgroundUI;
};
