/*
 * Bends a text mesh in place: vertices shift by a blend of four corner offsets and are then lifted
 * by a curve. The setters store a setting and mark the graphic dirty, and ModifyMesh reads the
 * settings together. It first finds a reference box, then moves the vertices in a second pass, so
 * the box describes the mesh before anything moved.
 */
#include "src/services/TextEffect.h"

#include <algorithm>
#include <utility>

#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"

TextEffect::TextEffect() : m_Curve(DefaultCurve()) {}

engine::AnimationCurve TextEffect::DefaultCurve() {
    // With slope 4 leaving the first key and -4 reaching the second, the cubic between them gives
    // 0.5 + 0.5 = 1 at time 0.5.
    return engine::AnimationCurve{{0.0f, 0.0f, 0.0f, 4.0f}, {1.0f, 0.0f, -4.0f, 0.0f}};
}

void TextEffect::SetBoundsMode(BoundsMode mode) {
    if (mode != m_BoundsMode) {
        m_BoundsMode = mode;
        SetGraphicDirty();
    }
}

void TextEffect::SetCurve(engine::AnimationCurve curve) {
    if (!(curve == m_Curve)) {
        m_Curve = std::move(curve);
        SetGraphicDirty();
    }
}

void TextEffect::SetStrength(float strength) {
    if (strength != m_Strength) {
        m_Strength = strength;
        SetGraphicDirty();
    }
}

void TextEffect::SetUpperLeftOffset(engine::Vector2 offset) {
    m_UpperLeftOffset = offset;
    SetGraphicDirty();
}

void TextEffect::SetUpperRightOffset(engine::Vector2 offset) {
    m_UpperRightOffset = offset;
    SetGraphicDirty();
}

void TextEffect::SetLowerLeftOffset(engine::Vector2 offset) {
    m_LowerLeftOffset = offset;
    SetGraphicDirty();
}

void TextEffect::SetLowerRightOffset(engine::Vector2 offset) {
    m_LowerRightOffset = offset;
    SetGraphicDirty();
}

void TextEffect::ModifyMesh(std::vector<engine::UIVertex>& triangles) {
    if (!IsActive() || triangles.empty()) {
        return;
    }
    float xMin = triangles.front().position.x;
    float xMax = xMin;
    float yMin = triangles.front().position.y;
    float yMax = yMin;
    const engine::Graphic* target = graphic();
    // Without a graphic, FullRect falls back to the vertex bounds. Vertices outside the rectangle
    // get fractions below 0 or above 1, so their offsets are extrapolated.
    if (m_BoundsMode == BoundsMode::FullRect && target != nullptr) {
        const engine::Rect box = target->rectTransform().rect();
        xMin = box.x;
        xMax = box.x + box.width;
        yMin = box.y;
        yMax = box.y + box.height;
    } else {
        for (const engine::UIVertex& v : triangles) {
            xMin = std::min(xMin, v.position.x);
            xMax = std::max(xMax, v.position.x);
            yMin = std::min(yMin, v.position.y);
            yMax = std::max(yMax, v.position.y);
        }
    }
    const float width = xMax - xMin;
    const float height = yMax - yMin;
    // A box without width or height (one vertical line of vertices, an empty
    // rect) has no position inside it on that axis: count it as the left or
    // bottom edge rather than dividing by zero.
    const auto fraction = [](float offset, float extent) { return extent != 0.0f ? offset / extent : 0.0f; };

    for (engine::UIVertex& v : triangles) {
        const float u = fraction(v.position.x - xMin, width);
        const float t = fraction(v.position.y - yMin, height);
        const engine::Vector2 lower = m_LowerLeftOffset * (1.0f - u) + m_LowerRightOffset * u;
        const engine::Vector2 upper = m_UpperLeftOffset * (1.0f - u) + m_UpperRightOffset * u;
        const engine::Vector2 offset = lower * (1.0f - t) + upper * t;
        v.position.x += offset.x;
        v.position.y += offset.y;
        // Must follow the horizontal move, since the curve is read at the new x. With width 100
        // and the default settings, a top vertex at 75 moves by -12 * 0.25 + 12 * 0.75 = 6; the
        // curve at 0.81 is about 0.62, a lift of about 37.
        v.position.y += m_Curve.Evaluate(fraction(v.position.x - xMin, width)) * m_Strength;
    }
}
