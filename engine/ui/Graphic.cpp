/*
 * Holds what a drawn UI element shares: its mesh, its tint and its answer to the pointer. The mesh
 * is built lazily in vertices() and kept until the dirty flag or a new rect calls for another. The
 * renderer tint stays out of the mesh, so fades change it every frame without a rebuild. Enabling,
 * disabling and the raycast flag all lead to one function that lists the graphic as a ray
 * candidate, and Raycast then decides for a given point.
 */
#include "engine/ui/Graphic.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Wait.h"
#include "engine/math/ColorUtility.h"
#include "engine/scene/Mathf.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/IMeshModifier.h"
#include "engine/ui/Mask.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransform.h"

namespace engine {

ComponentList& Graphic::raycastCandidates() {
    // Never destroyed: graphics freed during static destruction leave it.
    static ComponentList* graphics = new ComponentList;
    return *graphics;
}

Graphic::Graphic() { RectTransform::Of(gameObject()); }

Graphic::~Graphic() { raycastCandidates().Remove(this, candidateSlot_); }

void Graphic::OnEnable() {
    enabledNow_ = true;
    ListForRaycast();
}

void Graphic::OnDisable() {
    enabledNow_ = false;
    ListForRaycast();
}

void Graphic::SetRaycastTarget(bool value) {
    raycastTarget_ = value;
    ListForRaycast();
}

// Can run with nothing changed, as when SetRaycastTarget(true) is called twice; candidateSlot_
// goes with each call to tell the list where this graphic stands.
void Graphic::ListForRaycast() {
    if (enabledNow_ && raycastTarget_) {
        raycastCandidates().Add(this, candidateSlot_);
    } else {
        raycastCandidates().Remove(this, candidateSlot_);
    }
}

RectTransform& Graphic::rectTransform() const {
    return *RectTransform::Of(gameObject());
}

Canvas* Graphic::canvas() const {
    return Canvas::Of(gameObject());
}

void Graphic::SetColor(Color color) {
    if (color != color_) {
        color_ = color;
        SetVerticesDirty();
    }
}

void Graphic::SetAlpha(float alpha) {
    Color c = color_;
    c.a = alpha;
    SetColor(c);
}

void Graphic::SetCanvasAlpha(float alpha) {
    // NaN is tested first because std::clamp would hand it back unchanged.
    rendererColor_.a = std::isnan(alpha) ? 0.0f : std::clamp(alpha, 0.0f, 1.0f);
}

void Graphic::CrossFadeColor(Color targetColor, float duration, bool ignoreTimeScale, bool useAlpha, bool useRGB) {
    if (!useRGB && !useAlpha) {
        return;
    }
    // The old fade stops before the tint is read, so the new one starts from wherever the old one
    // had got to.
    StopRoutine(colorTween_);
    colorTween_ = {};
    const Color from = rendererColor_;
    if (ColorUtility::Approximately(from, targetColor)) {
        return;
    }
    // A duration of 0 has to be handled here: the loop in ColorTween would never run and the tint
    // would stay as it was.
    if (duration <= 0.0f || !gameObject().activeInHierarchy()) {
        rendererColor_ = Color{useRGB ? targetColor.r : from.r, useRGB ? targetColor.g : from.g,
                               useRGB ? targetColor.b : from.b, useAlpha ? targetColor.a : from.a};
        return;
    }
    colorTween_ = StartRoutine(ColorTween(from, targetColor, duration, ignoreTimeScale, useAlpha, useRGB));
}

// Each step is computed from the elapsed time, not added to the last one. A 0.1 s fade with 0.04 s
// frames reaches 0.4, 0.8 and then 1.2, clamped to 1, so it ends exactly on the target.
Routine Graphic::ColorTween(Color from, Color to, float duration, bool ignoreTimeScale, bool useAlpha, bool useRGB) {
    float elapsed = 0.0f;
    while (elapsed < duration) {
        co_await NextFrame();
        elapsed += static_cast<float>(ignoreTimeScale ? Time::unscaledDeltaTime() : Time::deltaTime());
        const Color c = ColorUtility::LerpUnclamped(from, to, Mathf::Clamp01(elapsed / duration));
        // Channels left out of the fade are read afresh, so an alpha set during a colour-only fade
        // survives.
        rendererColor_ = Color{useRGB ? c.r : rendererColor_.r, useRGB ? c.g : rendererColor_.g,
                               useRGB ? c.b : rendererColor_.b, useAlpha ? c.a : rendererColor_.a};
    }
}

const std::shared_ptr<const Material>& Graphic::material() const {
    return material_ ? material_ : Material::DefaultUI();
}

void Graphic::SetMaterial(std::shared_ptr<const Material> material) {
    // Compares pointers: a different material object with equal contents still marks the mesh
    // dirty.
    if (material != material_) {
        material_ = std::move(material);
        SetVerticesDirty();
    }
}

const std::vector<UIVertex>& Graphic::vertices() {
    const Rect r = rectTransform().rect();
    if (verticesDirty_ || r != builtRect_) {
        // Cleared before the build, so a SetVerticesDirty() made while populating or modifying the
        // mesh leads to another build on the next call.
        verticesDirty_ = false;
        builtRect_ = r;
        vertices_.clear();
        OnPopulateMesh(vertices_);
        for (IMeshModifier* modifier : gameObject().GetComponents<IMeshModifier>()) {
            modifier->ModifyMesh(vertices_);
        }
        ++meshBuildCount_;
    }
    return vertices_;
}

void Graphic::OnPopulateMesh(std::vector<UIVertex>& triangles) {
    AddQuad(triangles, rectTransform().rect(), Rect{0.0f, 0.0f, 1.0f, 1.0f}, color_);
}

void Graphic::AddQuad(std::vector<UIVertex>& triangles, const UIVertex (&c)[4]) {
    // Both triangles share the diagonal from c[0] to c[2] and wind the same way.
    triangles.insert(triangles.end(), {c[0], c[1], c[2], c[2], c[3], c[0]});
}

void Graphic::AddQuad(std::vector<UIVertex>& triangles, Rect p, Rect uv, Color color) {
    const UIVertex corners[4] = {
        {{p.x, p.y, 0.0f}, color, {uv.x, uv.y}},
        {{p.x, p.y + p.height, 0.0f}, color, {uv.x, uv.y + uv.height}},
        {{p.x + p.width, p.y + p.height, 0.0f}, color, {uv.x + uv.width, uv.y + uv.height}},
        {{p.x + p.width, p.y, 0.0f}, color, {uv.x + uv.width, uv.y}},
    };
    AddQuad(triangles, corners);
}

bool Graphic::Raycast(Vector2 screenPoint) const {
    if (!isActiveAndEnabled() || !raycastTarget_ || !CanvasGroup::BlocksRaycasts(gameObject())) {
        return false;
    }
    if (!rectTransform().ContainsWorldPoint(screenPoint)) {
        return false;
    }
    // The walk starts at the graphic's own object, so a mask there limits it too. Disabled masks
    // are passed over, and one enabled mask that misses the point is enough to reject it.
    for (const GameObject* o = &gameObject(); o != nullptr; o = o->parent()) {
        const Mask* mask = o->GetComponent<Mask>();
        if (mask != nullptr && mask->isActiveAndEnabled() && !mask->Contains(screenPoint)) {
            return false;
        }
        const RectMask2D* rectMask = o->GetComponent<RectMask2D>();
        if (rectMask != nullptr && rectMask->isActiveAndEnabled() && !rectMask->Contains(screenPoint)) {
            return false;
        }
    }
    return true;
}

}  // namespace engine
