/*
 * Builds the empty frame of an event window, a main panel and a help panel with a container in
 * each, and returns pointers to them for the caller to fill.
 */
#include "src/events/competitions/EventWindowShellLook.h"

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "src/ui/UIWindowTable.h"

namespace {

// Reuses the object's RectTransform if it has one, then stretches it over its parent with no
// offset.
engine::RectTransform* Fill(engine::GameObject& object) {
    engine::RectTransform* rect = engine::RectTransform::Of(object);
    if (rect == nullptr) {
        rect = object.AddComponent<engine::RectTransform>();
    }
    rect->SetAnchorMin(engine::Vector2{0.0f, 0.0f});
    rect->SetAnchorMax(engine::Vector2{1.0f, 1.0f});
    rect->SetSizeDelta(engine::Vector2{0.0f, 0.0f});
    rect->SetAnchoredPosition(engine::Vector2{0.0f, 0.0f});
    return rect;
}

}  // namespace

EventWindowShellLook::Parts EventWindowShellLook::Build(engine::GameObject& window) {
    engine::GameObject* body = window.FindChild(UIWindowTable::kWindowBody);
    // A window without a body child takes the panels directly.
    engine::GameObject& root = body != nullptr ? *body : window;
    Parts parts;
    engine::GameObject* panel = root.CreateChild("WindowPanel");
    parts.windowPanel = Fill(*panel);
    parts.mainWindowPanelContainer = Fill(*panel->CreateChild("MainContainer"));
    engine::GameObject* hint = root.CreateChild("PanelHint");
    Fill(*hint);
    parts.hintPanelContainer = Fill(*hint->CreateChild("HintContainer"));
    // The help panel starts hidden, so the main panel shows first.
    hint->SetActive(false);
    parts.panelHint = hint;
    return parts;
}
