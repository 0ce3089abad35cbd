#pragma once

#include <memory>
#include <vector>

#include "engine/assets/Material.h"
#include "engine/core/Component.h"
#include "engine/core/ComponentList.h"
#include "engine/core/RoutineHandle.h"
#include "engine/math/Vector.h"
#include "engine/scene/AnimationAlphaTarget.h"
#include "engine/ui/UIVertex.h"

namespace engine {

class Canvas;
class RectTransform;

// Base of everything drawn in the UI. Headless: the graphic builds its mesh
// (a triangle list in its RectTransform's local space) on demand, runs the
// IMeshModifier components of its object over it in the order they were
// added, and keeps it until SetVerticesDirty() or a change of its rect.
class Graphic : public Component, public AnimationAlphaTarget {
public:
    ~Graphic() override;

    // Every graphic a ray can hit: between its OnEnable and OnDisable (its
    // object active in the hierarchy, itself enabled) with raycastTarget on
    // (holes for gone ones read as null; the order is not the hierarchy's).
    // The pointer's ray cast walks these, not every object of the scene nor
    // the graphics of closed windows, which a farm's interface holds by the
    // thousand.
    static ComponentList& raycastCandidates();

    RectTransform& rectTransform() const;
    // The nearest Canvas at or above, null outside a canvas.
    Canvas* canvas() const;

    Color color() const { return color_; }
    void SetColor(Color color);
    float alpha() const { return color_.a; }
    void SetAlpha(float alpha) override;

    // The tint a control's state lays over the graphic (what the canvas
    // renderer multiplies into every vertex when drawing), apart from the
    // graphic's own colour: white when nothing tints it. Fades of a whole
    // window set its alpha.
    Color canvasRendererColor() const { return rendererColor_; }
    void SetCanvasRendererColor(Color color) { rendererColor_ = color; }
    float canvasRendererAlpha() const { return rendererColor_.a; }
    void SetCanvasRendererAlpha(float alpha) { rendererColor_.a = alpha; }
    // The tint's alpha as fades (a window's transition) set it, clamped to
    // 0..1 (NaN counts as 0); the authored colour stays as it is. Drawn
    // alpha = colour alpha x this x the canvas groups'.
    float canvasAlpha() const { return rendererColor_.a; }
    void SetCanvasAlpha(float alpha);

    // Fades the renderer tint to targetColor over `duration` seconds (real
    // time when ignoreTimeScale, else game time), a step per frame; only the
    // alpha, only the colour channels, or both. A duration of 0, or a
    // graphic not active in the hierarchy, sets it at once; neither flag does
    // nothing; a new fade replaces the running one. Controls call this for
    // their state tints, and graphics that read state from the tint override it.
    virtual void CrossFadeColor(Color targetColor, float duration, bool ignoreTimeScale, bool useAlpha, bool useRGB);
    void CrossFadeColor(Color targetColor, float duration, bool ignoreTimeScale, bool useAlpha) {
        CrossFadeColor(targetColor, duration, ignoreTimeScale, useAlpha, true);
    }

    // Its own material, else the default UI material; never null.
    const std::shared_ptr<const Material>& material() const;
    // Null goes back to the default.
    void SetMaterial(std::shared_ptr<const Material> material);
    bool hasOwnMaterial() const { return material_ != nullptr; }

    bool raycastTarget() const { return raycastTarget_; }
    void SetRaycastTarget(bool value);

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
    // A graphic that overrides these calls them: they keep its place among
    // the ray cast's candidates.
    void OnEnable() override;
    void OnDisable() override;
    // Fills a triangle list; the default is one quad over the rect.
    virtual void OnPopulateMesh(std::vector<UIVertex>& triangles);
    // One quad as two triangles: corners bottom-left, top-left, top-right, bottom-right.
    static void AddQuad(std::vector<UIVertex>& triangles, const UIVertex (&corners)[4]);
    static void AddQuad(std::vector<UIVertex>& triangles, Rect position, Rect uv, Color color);

private:
    Routine ColorTween(Color from, Color to, float duration, bool ignoreTimeScale, bool useAlpha, bool useRGB);
    // Joins or leaves the candidates as its enabled state and flag say.
    void ListForRaycast();

    Color color_{1.0f, 1.0f, 1.0f, 1.0f};
    Color rendererColor_{1.0f, 1.0f, 1.0f, 1.0f};
    RoutineHandle colorTween_;
    std::shared_ptr<const Material> material_;
    std::size_t candidateSlot_ = ComponentList::kNoSlot;
    bool raycastTarget_ = true;
    bool enabledNow_ = false;
    bool verticesDirty_ = true;
    Rect builtRect_{};
    int meshBuildCount_ = 0;
    std::vector<UIVertex> vertices_;
};

}  // namespace engine
