#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/math/Vector.h"
#include "engine/ui/UIVertex.h"

namespace engine {

class Canvas;
class RectTransform;

// Base of everything drawn in the UI. Headless: the graphic builds its mesh
// (a triangle list in its RectTransform's local space) on demand, runs the
// IMeshModifier components of its object over it in the order they were
// added, and keeps it until SetVerticesDirty() or a change of its rect.
class Graphic : public Component {
public:
    RectTransform& rectTransform() const;
    // The nearest Canvas at or above, null outside a canvas.
    Canvas* canvas() const;

    Color color() const { return color_; }
    void SetColor(Color color);
    float alpha() const { return color_.a; }
    void SetAlpha(float alpha);
    // The alpha its canvas renderer draws it with, apart from its colour:
    // fades (a window's transition) change this and leave the authored
    // colour alone. Drawn alpha = colour alpha x this x the canvas groups'.
    // Clamped to 0..1; NaN counts as 0.
    float canvasAlpha() const { return canvasAlpha_; }
    void SetCanvasAlpha(float alpha);

    bool raycastTarget() const { return raycastTarget_; }
    void SetRaycastTarget(bool value) { raycastTarget_ = value; }

    void SetVerticesDirty() { verticesDirty_ = true; }
    bool verticesDirty() const { return verticesDirty_; }
    // The current mesh, rebuilt first when dirty or when the rect changed.
    const std::vector<UIVertex>& vertices();
    // How often the mesh was built; lets callers see that nothing was redone.
    int meshBuildCount() const { return meshBuildCount_; }

    // Can the pointer hit it at this screen point? Active and enabled,
    // raycastTarget on, not under a CanvasGroup that stops raycasts, the point
    // inside its rect and inside every mask above it.
    bool Raycast(Vector2 screenPoint) const;

protected:
    Graphic();
    // Fills a triangle list; the default is one quad over the rect.
    virtual void OnPopulateMesh(std::vector<UIVertex>& triangles);
    // One quad as two triangles: corners bottom-left, top-left, top-right, bottom-right.
    static void AddQuad(std::vector<UIVertex>& triangles, const UIVertex (&corners)[4]);
    static void AddQuad(std::vector<UIVertex>& triangles, Rect position, Rect uv, Color color);

private:
    Color color_{1.0f, 1.0f, 1.0f, 1.0f};
    float canvasAlpha_ = 1.0f;
    bool raycastTarget_ = true;
    bool verticesDirty_ = true;
    Rect builtRect_{};
    int meshBuildCount_ = 0;
    std::vector<UIVertex> vertices_;
};

}  // namespace engine
