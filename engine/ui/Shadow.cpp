/*
 * Puts a shifted, recoloured copy of a graphic's triangles in front of them in the vertex list.
 * Each setter marks the graphic dirty so that the mesh is built again with the new value.
 */
#include "engine/ui/Shadow.h"

namespace engine {

void Shadow::SetEffectColor(Color color) {
    effectColor_ = color;
    SetGraphicDirty();
}

void Shadow::SetEffectDistance(Vector2 distance) {
    effectDistance_ = distance;
    SetGraphicDirty();
}

void Shadow::SetUseGraphicAlpha(bool value) {
    useGraphicAlpha_ = value;
    SetGraphicDirty();
}

void Shadow::AppendShadow(const std::vector<UIVertex>& source, std::vector<UIVertex>& out, float x,
                          float y) const {
    for (UIVertex v : source) {
        v.position.x += x;
        v.position.y += y;
        Color c = effectColor_;
        if (useGraphicAlpha_) {
            // With an effect alpha of 0.5 and a vertex alpha of 0.5 the shadow gets 0.25, so it
            // fades along with the graphic.
            c.a *= v.color.a;
        }
        v.color = c;
        out.push_back(v);
    }
}

void Shadow::ModifyMesh(std::vector<UIVertex>& triangles) {
    if (!IsActive() || triangles.empty()) {
        return;
    }
    // The copy goes first so the graphic is drawn over it.
    std::vector<UIVertex> out;
    // Room for both copies at once: 6 vertices in, 12 out.
    out.reserve(triangles.size() * 2);
    AppendShadow(triangles, out, effectDistance_.x, effectDistance_.y);
    out.insert(out.end(), triangles.begin(), triangles.end());
    triangles = std::move(out);
}

}  // namespace engine
