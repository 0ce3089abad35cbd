#pragma once

#include <vector>

#include "engine/math/Vector.h"
#include "engine/core/AnimationCurve.h"
#include "engine/ui/BaseMeshEffect.h"
#include "engine/ui/UIVertex.h"

// Bends a text's mesh into an arch: the box of the text is stretched into
// the quadrilateral given by four corner offsets (blended bilinearly over
// the box) and every vertex is then raised by the curve, evaluated at its
// displaced horizontal position in the box, times the strength. Settings come
// from the window templates; changing one rebuilds the mesh.
class TextEffect : public engine::BaseMeshEffect {
public:
    enum class BoundsMode {
        FullRect = 0,  // the text's rectangle
        TextArea = 1,  // the bounding box of the text's vertices
    };

    TextEffect();

    BoundsMode boundsMode() const { return m_BoundsMode; }
    void SetBoundsMode(BoundsMode mode);

    const engine::AnimationCurve& curve() const { return m_Curve; }
    void SetCurve(engine::AnimationCurve curve);
    float strength() const { return m_Strength; }
    void SetStrength(float strength);

    engine::Vector2 upperLeftOffset() const { return m_UpperLeftOffset; }
    void SetUpperLeftOffset(engine::Vector2 offset);
    engine::Vector2 upperRightOffset() const { return m_UpperRightOffset; }
    void SetUpperRightOffset(engine::Vector2 offset);
    engine::Vector2 lowerLeftOffset() const { return m_LowerLeftOffset; }
    void SetLowerLeftOffset(engine::Vector2 offset);
    engine::Vector2 lowerRightOffset() const { return m_LowerRightOffset; }
    void SetLowerRightOffset(engine::Vector2 offset);

    void ModifyMesh(std::vector<engine::UIVertex>& triangles) override;

    // The arch 4t(1 - t): 0 at both ends, 1 in the middle.
    static engine::AnimationCurve DefaultCurve();

private:
    BoundsMode m_BoundsMode = BoundsMode::TextArea;
    engine::AnimationCurve m_Curve;
    float m_Strength = 60.0f;
    engine::Vector2 m_UpperLeftOffset{-12.0f, 0.0f};
    engine::Vector2 m_UpperRightOffset{12.0f, 0.0f};
    engine::Vector2 m_LowerLeftOffset{0.0f, 0.0f};
    engine::Vector2 m_LowerRightOffset{0.0f, 0.0f};
};
