/*
 * Keeps the list of live canvases and fits the outermost canvas's RectTransform to the screen.
 * Accepted changes of screen size, reference or scale end in Apply(), which rewrites the rect from
 * screenSize_ and scaleFactor_. With a reference remembered, a new screen size first goes through
 * ScaleWithScreenSize to get a new factor. Sorting and root queries walk up the parents on each
 * call and cache nothing.
 */
#include "engine/ui/Canvas.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/scene/Mathf.h"
#include "engine/ui/RectTransform.h"

namespace engine {
namespace {

ComponentList& Canvases() {
    // Never destroyed: canvases freed during static destruction leave it.
    static ComponentList* canvases = new ComponentList;
    return *canvases;
}

}  // namespace

Canvas::Canvas() {
    Canvases().Add(this, canvasSlot_);
    Apply();
}

Canvas::~Canvas() {
    // Canvases are few next to the other components, and no walk over them
    // frees one.
    Canvases().Remove(this, canvasSlot_);
    Canvases().Compact();
}

const ComponentList& Canvas::allCanvases() {
    return Canvases();
}

Canvas* Canvas::Of(const GameObject& object) {
    return object.GetComponentInParent<Canvas>();
}

bool Canvas::isSortingRoot() const {
    if (overrideSorting_) {
        return true;
    }
    // The search starts at the parent because Of() on this object would find this canvas itself.
    const GameObject* parent = gameObject().parent();
    return parent == nullptr || Canvas::Of(*parent) == nullptr;
}

Canvas* Canvas::SortingCanvasOf(const GameObject& object) {
    for (const GameObject* o = &object; o != nullptr; o = o->parent()) {
        Canvas* c = o->GetComponent<Canvas>();
        // Disabled canvases and nested ones without their own sorting are passed over, and the
        // walk goes on upward.
        if (c != nullptr && c->isActiveAndEnabled() && c->isSortingRoot()) {
            return c;
        }
    }
    return nullptr;
}

const Canvas& Canvas::rootCanvas() const {
    const Canvas* root = this;
    for (const GameObject* o = gameObject().parent(); o != nullptr; o = o->parent()) {
        if (const Canvas* c = o->GetComponent<Canvas>()) {
            // Overwritten at each canvas met, so the outermost one is left at the end.
            root = c;
        }
    }
    return *root;
}

RectTransform& Canvas::rectTransform() const {
    return *RectTransform::Of(gameObject());
}

bool Canvas::SetScreenSize(Vector2 size) {
    // Written as !(x > 0) so that NaN is refused along with zero and negatives.
    if (!(size.x > 0.0f) || !(size.y > 0.0f) || !std::isfinite(size.x) || !std::isfinite(size.y)) {
        return false;
    }
    screenSize_ = size;
    if (hasReference_) {
        return ScaleWithScreenSize(reference_, match_);
    }
    Apply();
    return true;
}

bool Canvas::SetReferenceResolution(Vector2 reference, float match) {
    if (!ScaleWithScreenSize(reference, match)) {
        return false;
    }
    // Stored only after the scaling succeeded, so a refused reference leaves the previous one in
    // force.
    hasReference_ = true;
    reference_ = reference;
    match_ = match;
    return true;
}

bool Canvas::SetScaleFactor(float factor) {
    if (!(factor > 0.0f) || !std::isfinite(factor)) {
        return false;
    }
    scaleFactor_ = factor;
    Apply();
    return true;
}

bool Canvas::ScaleWithScreenSize(Vector2 reference, float match) {
    if (!(reference.x > 0.0f) || !(reference.y > 0.0f)) {
        return false;
    }
    const float logW = std::log2(screenSize_.x / reference.x);
    const float logH = std::log2(screenSize_.y / reference.y);
    // Blending logarithms lets opposite ratios cancel: width ratio 2 and height ratio 0.5 at match
    // 0.5 give 2^0 = 1, where a plain average would give 1.25.
    return SetScaleFactor(std::exp2(Mathf::Lerp(logW, logH, match)));
}

float Canvas::rectHeight() const {
    return rectTransform().rect().height;
}

void Canvas::Apply() {
    RectTransform* rt = RectTransform::Of(gameObject());
    // A canvas inside another keeps the rect its parent's layout gives it.
    if (rt == nullptr || &rootCanvas() != this) {
        return;
    }
    rt->SetAnchorMin({0.0f, 0.0f});
    rt->SetAnchorMax({0.0f, 0.0f});
    rt->SetPivot({0.5f, 0.5f});
    // A 1920x1080 screen at factor 1.5 gets a 1280x720 rect, which the scale below brings back to
    // 1920x1080.
    rt->SetSizeDelta({screenSize_.x / scaleFactor_, screenSize_.y / scaleFactor_});
    rt->SetLocalScale({scaleFactor_, scaleFactor_, 1.0f});
    rt->SetLocalEulerAngles({});
    rt->SetLocalPosition({screenSize_.x * 0.5f, screenSize_.y * 0.5f, 0.0f});
}

}  // namespace engine
