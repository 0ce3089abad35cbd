/*
 * Reads the common rectangle keys of a JSON object and later writes them to a RectTransform.
 * Optional parts carry a flag set while reading, and Apply touches anchors, pivot, scale and
 * rotation only when their flag is on, so the element otherwise keeps what it had. Position and
 * the active state are written each time.
 */
#include "src/ui/UIElementConfig.h"

#include "engine/core/GameObject.h"
#include "src/services/JSONUtilities.h"

namespace ConfigData {

namespace {

// Vectors are "zero" as the engine compares them: squared length below 1e-10.
bool IsZero(engine::Vector2 v) { return v.x * v.x + v.y * v.y < 1e-10f; }
bool IsZero(engine::Vector3 v) { return v.x * v.x + v.y * v.y + v.z * v.z < 1e-10f; }

}  // namespace

// The qualified call reads just the base keys; derived configs use the default constructor and
// call their own UpdateParams.
UIElementConfig::UIElementConfig(const engine::JSONNode& jsonNode) { UIElementConfig::UpdateParams(jsonNode); }

bool UIElementConfig::IsAbsent(const engine::JSONNode& jsonNode) { return jsonNode.IsNull(); }

void UIElementConfig::UpdateParams(const engine::JSONNode& node) {
    if (IsAbsent(node)) {
        return;
    }
    size = JSONUtilities::GetVector2FromJson(node, "size", {});
    pos = JSONUtilities::GetVector2FromJson(node, "pos", {});
    isScale = JSONUtilities::GetBoolFromJson(node, "is_scale", false);
    if (isScale) {
        scale = JSONUtilities::GetVector2FromJson(node, "scale", {});
    }
    isRotate = JSONUtilities::GetBoolFromJson(node, "is_rotate", false);
    if (isRotate) {
        rotation = JSONUtilities::GetVector3FromJson(node, "rotation", {});
    }
    // Anchors count only as a pair; with one key present, both are ignored.
    haveAnchors = node.HasKey("anchor_min") && node.HasKey("anchor_max");
    if (haveAnchors) {
        anchorMin = JSONUtilities::GetVector2FromJson(node, "anchor_min", {});
        anchorMax = JSONUtilities::GetVector2FromJson(node, "anchor_max", {});
    }
    changePivot = node.HasKey("pivot");
    if (changePivot) {
        pivot = JSONUtilities::GetVector2FromJson(node, "pivot", {0.5f, 0.5f});
    }
    isActive = JSONUtilities::GetBoolFromJson(node, "active", true);
}

void UIElementConfig::Apply(engine::RectTransform* rt) const {
    if (rt == nullptr || rt->IsDestroyed()) {
        return;
    }
    // Anchors and pivot go before the position because an anchored position is measured against
    // them.
    if (haveAnchors) {
        rt->SetAnchorMin(anchorMin);
        rt->SetAnchorMax(anchorMax);
    }
    if (changePivot) {
        rt->SetPivot(pivot);
    }
    rt->SetAnchoredPosition(pos);
    // A missing size reads as (0, 0), which here means keeping the element's current size, not
    // collapsing it.
    if (!IsZero(size)) {
        rt->SetSizeDelta(size);
    }
    if (isScale && !IsZero(scale)) {
        rt->SetLocalScale(engine::Vector3{scale.x, scale.y, 0.0f});
    }
    if (isRotate && !IsZero(rotation)) {
        rt->SetEulerAngles(rotation);
    }
    rt->gameObject().SetActive(isActive);
}

}  // namespace ConfigData
