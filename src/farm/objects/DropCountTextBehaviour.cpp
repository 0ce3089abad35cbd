#include "src/farm/objects/DropCountTextBehaviour.h"

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/scene/Camera.h"
#include "engine/scene/SpriteRenderer.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Outline.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "src/ui/BuiltInLook.h"
#include "src/ui/WorldLabelCanvas.h"

namespace {

// A little above the icon's middle, in world units.
constexpr float kRaise = 0.45f;
constexpr engine::Color kInk{1.f, 1.f, 1.f, 1.f};

bool SameMap(const engine::Camera::ScreenMap& a, const engine::Camera::ScreenMap& b) {
    return a.eye == b.eye && a.halfW == b.halfW && a.halfH == b.halfH && a.w == b.w && a.h == b.h;
}

}  // namespace

void DropCountTextBehaviour::Build() {
    if (m_Canvas) {
        return;
    }
    // A root of its own: the icon's pop scales and moves its own transform,
    // the text keeps the screen's units.
    engine::GameObject* holder = engine::GameObject::Create("DropCountText");
    m_Holder = holder;
    m_Canvas = WorldLabelCanvas::Add(*holder);
    m_Text = BuiltInLook::AddText(*holder, "Count", {0.f, 0.f}, {160.f, 48.f}, kFontSize, kInk);
    // White reads on the farm's greens and browns but not on its yellow
    // roofs and crops: an ink rim carries it over all of them.
    auto* rim = m_Text->gameObject().AddComponent<engine::Outline>();
    rim->SetEffectColor(BuiltInLook::kInk);
    rim->SetEffectDistance({2.f, -2.f});
    engine::RectTransform* rect = engine::RectTransform::Of(m_Text->gameObject());
    rect->SetAnchorMin({0.f, 0.f});
    rect->SetAnchorMax({0.f, 0.f});
    m_Rect = rect;
}

void DropCountTextBehaviour::Set(const std::string& text, bool visible, int sortingOrder) {
    m_Visible = visible;
    if (!visible && !m_Canvas) {
        // Most drops say nothing (a silo or barn item): their canvas and
        // text would only be made, hidden each frame and destroyed, and
        // they have nothing to place in a frame.
        SetLateUpdateWanted(false);
        return;
    }
    SetLateUpdateWanted(true);
    Build();
    m_Text->SetText(text);
    WorldLabelCanvas::Place(*m_Canvas, sortingOrder);
    LateUpdate();
}

void DropCountTextBehaviour::SetAlpha(float alpha) {
    if (engine::Text* shown = m_Text.Get()) {
        engine::Color colour = shown->color();
        colour.a = alpha;
        shown->SetColor(colour);
    }
}

void DropCountTextBehaviour::OnDestroy() {
    if (engine::GameObject* holder = m_Holder.Get()) {
        engine::Object::Destroy(holder);
    }
}

void DropCountTextBehaviour::LateUpdate() {
    engine::Canvas* canvas = m_Canvas.Get();
    engine::Text* shown = m_Text.Get();
    engine::RectTransform* rect = m_Rect.Get();
    if (canvas == nullptr || shown == nullptr || rect == nullptr) {
        return;
    }
    // Shown with its icon only: an icon waiting for its start is hidden or
    // parked off the map.
    engine::SpriteRenderer* icon = m_Icon.Get();
    if (icon == nullptr) {
        icon = gameObject().GetComponent<engine::SpriteRenderer>();
        m_Icon = icon;
    }
    const bool drawn = m_Visible && (icon == nullptr || icon->enabled());
    const engine::Camera* camera = engine::Camera::main();
    canvas->gameObject().SetActive(drawn && camera != nullptr);
    if (!drawn || camera == nullptr) {
        return;
    }
    // Placing it where it stands already would leave it there.
    const engine::Camera::ScreenMap map = camera->screenMap();
    if (!m_IconMoved && m_PlacedBy == camera->InstanceId() && SameMap(map, m_PlacedMap) &&
        rect->position() == m_PlacedAt) {
        return;
    }
    const engine::Vector3 at = engine::Transform::Of(gameObject())->position();
    rect->SetPosition(map.Apply({at.x, at.y + kRaise, 0.f}));
    m_IconMoved = false;
    m_PlacedBy = camera->InstanceId();
    m_PlacedMap = map;
    m_PlacedAt = rect->position();
}
