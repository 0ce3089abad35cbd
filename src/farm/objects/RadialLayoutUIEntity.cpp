/*
 * Computes where elements sit on an ellipse, in radians inside and in degrees through the getters.
 * The constructor fixes the slot width from the widest arc and the slot count; elementsCount then
 * narrows and recentres the used arc without changing that width. It has to run before GetAngle,
 * which starts from the angle it sets, and GetAnchoredPosition turns the result into a point.
 */
#include "src/farm/objects/RadialLayoutUIEntity.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/Mathf.h"
#include "src/farm/objects/RadialBackgroundUIBehaviour.h"

using engine::Mathf;

RadialLayoutUIEntity::RadialLayoutUIEntity(bool rotated, float elementWidth, float elementHeight, float radiusX,
                                           float radiusY, float maxAngleDegrees, int maxElementsCount,
                                           RadialBackgroundUIBehaviour* background)
    : m_Radius{radiusX, radiusY},
      m_MaxAngle(maxAngleDegrees * Mathf::kDeg2Rad),
      m_MaxElementsCount(std::max(maxElementsCount, 1)),
      m_RadialBackgroundUI(background) {
    // The count is at least 1 by now, so a layout without slots does not divide by zero.
    m_ElementSpaceAngle = m_MaxAngle / static_cast<float>(m_MaxElementsCount);
    // The gap: half a slot less the angle the element's diagonal takes at the
    // slot's middle point.
    const float w = rotated ? elementHeight : elementWidth;
    const float h = rotated ? elementWidth : elementHeight;
    const float half = m_ElementSpaceAngle / 2;
    const engine::Vector2 p{std::cos(half) * radiusX, std::sin(half) * radiusY};
    const engine::Vector2 q{p.x + w, p.y - h};
    const float lp = std::hypot(p.x, p.y);
    const float lq = std::hypot(q.x, q.y);
    float subtended = 0;
    if (lp > 0 && lq > 0) {
        // Law of cosines for the angle at the centre between both ends of the diagonal. Rounding
        // can push the cosine just past 1, where acos gives NaN, hence the clamp.
        const float c = (lq * lq + lp * lp - (w * w + h * h)) / (2 * lp * lq);
        subtended = std::acos(std::clamp(c, -1.0f, 1.0f));
    }
    m_Space = half - subtended;
    m_ViewAngle = m_MaxAngle;
    m_StartAngle = (maxAngleLimit - m_ViewAngle) / 2;
}

void RadialLayoutUIEntity::elementsCount(int n) {
    n = std::max(n, 0);
    m_ElementsCount = std::min(n, m_MaxElementsCount);
    // Three slots over 150 degrees are 50 each; two elements then use 100 degrees and start at 40.
    m_ViewAngle = n < m_MaxElementsCount ? m_ElementSpaceAngle * static_cast<float>(n) : m_MaxAngle;
    // The used arc is centred in the widest one, the upper half: an arc of
    // the whole limit starts at the right-hand end.
    m_StartAngle = (maxAngleLimit - m_ViewAngle) / 2;
    if (RadialBackgroundUIBehaviour* background = m_RadialBackgroundUI.Get()) {
        background->fill(Mathf::Clamp(m_ViewAngle * Mathf::kRad2Deg, 0, 180) / 180);
    }
}

float RadialLayoutUIEntity::startAngle() const { return m_StartAngle * Mathf::kRad2Deg; }
float RadialLayoutUIEntity::maxAngle() const { return m_MaxAngle * Mathf::kRad2Deg; }
float RadialLayoutUIEntity::space() const { return m_Space * Mathf::kRad2Deg; }
float RadialLayoutUIEntity::offsetAngle() const { return m_ElementSpaceAngle * Mathf::kRad2Deg; }
float RadialLayoutUIEntity::viewAngle() const { return m_ViewAngle * Mathf::kRad2Deg; }

float RadialLayoutUIEntity::GetAngle(int positionNumber, float offsetDegrees, bool invert) const {
    // The half puts an element at the middle of its slot: with a start of 40 and slots of 50, slot
    // 0 is at 65, mirrored to 115 unless inverted.
    const float a = m_StartAngle + (static_cast<float>(positionNumber) + 0.5f) * m_ElementSpaceAngle;
    return (invert ? a : maxAngleLimit - a) - offsetDegrees * Mathf::kDeg2Rad;
}

engine::Vector2 RadialLayoutUIEntity::GetAnchoredPosition(float angle) const {
    return {std::cos(angle) * m_Radius.x, std::sin(angle) * m_Radius.y};
}
