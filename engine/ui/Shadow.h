#pragma once

#include <vector>

#include "engine/math/Vector.h"
#include "engine/ui/BaseMeshEffect.h"

namespace engine {

// Draws a copy of the graphic's mesh under it, moved by effectDistance and
// tinted effectColor (its alpha times each vertex's alpha when
// useGraphicAlpha). Switching the component on or off shows or hides it.
class Shadow : public BaseMeshEffect {
public:
    Shadow() = default;

    Color effectColor() const { return effectColor_; }
    void SetEffectColor(Color color);
    Vector2 effectDistance() const { return effectDistance_; }
    void SetEffectDistance(Vector2 distance);
    bool useGraphicAlpha() const { return useGraphicAlpha_; }
    void SetUseGraphicAlpha(bool value);

    void ModifyMesh(std::vector<UIVertex>& triangles) override;

protected:
    // Copies `source` (the original mesh), moved by (x, y) and tinted, to
    // the end of `out`.
    void AppendShadow(const std::vector<UIVertex>& source, std::vector<UIVertex>& out, float x,
                      float y) const;

private:
    Color effectColor_{0.0f, 0.0f, 0.0f, 0.5f};
    Vector2 effectDistance_{1.0f, -1.0f};
    bool useGraphicAlpha_ = true;
};

}  // namespace engine
