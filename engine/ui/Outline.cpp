/*
 * Builds a rim by putting four offset copies of a mesh before the mesh itself.
 */
#include "engine/ui/Outline.h"

namespace engine {

void Outline::ModifyMesh(std::vector<UIVertex>& triangles) {
    if (!IsActive() || triangles.empty()) {
        return;
    }
    const Vector2 d = effectDistance();
    std::vector<UIVertex> out;
    // Four copies plus the original: 6 vertices become 30.
    out.reserve(triangles.size() * 5);
    AppendShadow(triangles, out, d.x, d.y);
    AppendShadow(triangles, out, d.x, -d.y);
    AppendShadow(triangles, out, -d.x, d.y);
    AppendShadow(triangles, out, -d.x, -d.y);
    // Goes last so that the graphic is drawn over its rim.
    out.insert(out.end(), triangles.begin(), triangles.end());
    triangles = std::move(out);
}

}  // namespace engine
