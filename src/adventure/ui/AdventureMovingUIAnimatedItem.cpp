/*
 * Flies an item's icon across the island's interface and announces its landing once. A caller
 * takes a parent from Container, makes the component with Create, prepares the flight with
 * FromMapPoint and hands it to Set, which dresses the icon and starts the Fly routine. Fly ends in
 * Land, which runs the callback, moves the HUD counter if the data asks for it and destroys the
 * object. Land and OnDestroy both take the callback out of m_Data, so whichever comes first runs
 * it and the other finds it empty.
 */
#include "src/adventure/ui/AdventureMovingUIAnimatedItem.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Time.h"
#include "engine/core/Wait.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/scene/Camera.h"
#include "engine/ui/Text.h"
#include "src/adventure/map/AdventureCameraManager.h"
#include "src/adventure/map/AdventureMapObjectsManager.h"
#include "src/adventure/travel/AdventureBundleManager.h"
#include "src/adventure/ui/AdventureHUD.h"
#include "src/adventure/ui/AdventureUIManager.h"
#include "src/net/ProfileManager.h"
#include "src/services/MissingContent.h"

namespace Adventures {

// The new icon has no picture and does not move until Set is called on it. The result is null when
// the child could not be made.
AdventureMovingUIAnimatedItem* AdventureMovingUIAnimatedItem::Create(engine::GameObject& container) {
    engine::GameObject* made = container.CreateChild("AdventureMovingUIAnimatedItem");
    return made != nullptr ? made->AddComponent<AdventureMovingUIAnimatedItem>() : nullptr;
}

engine::GameObject* AdventureMovingUIAnimatedItem::Container() {
    if (const AdventureMapObjectsManager* manager = AdventureMapObjectsManager::Singleton()) {
        if (engine::GameObject* layer = manager->movingUIContainer.Get()) {
            return layer;
        }
    }
    AdventureUIManager* ui = AdventureUIManager::Singleton();
    return ui != nullptr ? &ui->CanvasRoot() : nullptr;
}

// The callback and the count are filled in before the UI manager is looked up, so a flight without
// rectangles still shows its picture and still lands.
MovingUIBehaviour::Data AdventureMovingUIAnimatedItem::FromMapPoint(const std::string& itemId, int count,
                                                                   engine::Vector3 worldPoint,
                                                                   std::function<void()> callback) {
    MovingUIBehaviour::Data data;
    data.name_id = itemId;
    data.resourceCount = count;
    data.withCountText = count > 1;
    data.withFlyText = true;
    data.flyText = "+" + std::to_string(count);
    data.isAbove = false;
    data.hasSpread = false;
    data.withSize = true;
    data.createAtLevel = ProfileManager::levelShow();
    data.callback = std::move(callback);
    AdventureUIManager* ui = AdventureUIManager::Singleton();
    if (ui == nullptr) {
        return data;
    }
    if (engine::RectTransform* start = ui->temp()) {
        const engine::Camera* camera = AdventureCameraManager::MapCamera();
        const float size = camera != nullptr && camera->orthographicSize() > 0.f ? camera->orthographicSize() : 1.f;
        // The side shrinks as the camera's size grows, so the icon matches the zoom: a size of 5
        // gives 1080 / 5 * 0.35 = 75.6. Without a camera, or with a size of 0, the divisor is 1
        // and the side is 378.
        const float side = 1080.f / size * 0.35f;
        start->SetSizeDelta({side, side});
        if (camera != nullptr) {
            start->SetPosition(camera->WorldToScreenPoint(engine::Vector3{worldPoint.x, worldPoint.y, 0.f}));
        }
        data.startRectTransform = start;
    }
    data.endRectTransform = ui->GetTarget(itemId);
    return data;
}

// Call this once per icon, as each call adds an Image and starts another flight. The start
// rectangle's size and position are read here and not again, so it may be moved for another icon
// afterwards.
void AdventureMovingUIAnimatedItem::Set(MovingUIBehaviour::Data data) {
    m_Data = std::move(data);
    engine::RectTransform* rect = engine::RectTransform::Of(gameObject());
    // A sized flight starts as large as its start rectangle (the dropped
    // icon's size on the screen at the camera's zoom).
    float side = kIconSide;
    if (const engine::RectTransform* start = m_Data.startRectTransform.Get(); m_Data.withSize && start != nullptr) {
        // Only the width of the start is used, because the icon is a square. A start with no width
        // falls back to kIconSide.
        side = start->sizeDelta().x > 0.f ? start->sizeDelta().x : kIconSide;
    }
    rect->SetSizeDelta({side, side});
    m_Image = gameObject().AddComponent<engine::Image>();
    if (auto sprite = AdventureBundleManager::GetIcon(m_Data.name_id, "")) {
        m_Image->SetSprite(std::move(sprite));
    } else {
        MissingContent::ReportPicture(m_Data.name_id);
    }
    m_Image->SetPreserveAspect(true);
    if (m_Data.withCountText) {
        engine::GameObject* label = gameObject().CreateChild("CountText");
        engine::RectTransform* labelRect = engine::RectTransform::Of(*label);
        labelRect->SetSizeDelta({side * 1.6f, 40.f});
        // The label hangs under the icon's centre in proportion to its side: for a side of 90 it
        // is 144 wide and sits 49.5 below.
        labelRect->SetAnchoredPosition({0.f, -side * 0.55f});
        m_CountText = label->AddComponent<engine::Text>();
        m_CountText->SetFontSize(32);
        m_CountText->SetColor(MovingUIBehaviour::defaultTextColor());
        m_CountText->SetAlignment(engine::TextAnchor::MiddleCenter);
        m_CountText->SetText(m_Data.withFlyText ? m_Data.flyText : std::to_string(m_Data.resourceCount));
    }
    // The icon must stand at its start before the routine begins, since Fly takes its origin from
    // the icon's own rectangle.
    if (engine::RectTransform* start = m_Data.startRectTransform.Get()) {
        rect->SetPosition(start->position());
    }
    StartRoutine(Fly());
}

engine::Routine AdventureMovingUIAnimatedItem::Fly() {
    engine::RectTransform* rect = engine::RectTransform::Of(gameObject());
    const engine::Vector3 from = rect->position();
    float t = 0.f;
    while (t < 1.f) {
        co_await engine::NextFrame();
        t = std::min(1.f, t + static_cast<float>(engine::Time::deltaTime()) / kFlySeconds);
        // The target may move with the HUD: it is read every frame.
        const engine::RectTransform* end = m_Data.endRectTransform.Get();
        // Without a target the icon rises and falls on the spot, and the flight still reaches
        // Land, so the callback is not lost.
        const engine::Vector3 to = end != nullptr ? end->position() : from;
        // Smoothstep easing, slow at both ends: t = 0.25 gives 0.156 of the way and t = 0.5 gives
        // half. The lift is 0 at both ends and peaks at 60 in the middle, so it does not shift the
        // landing point.
        const float k = t * t * (3.f - 2.f * t);
        // A gentle arc up and over on the way.
        const float lift = std::sin(3.14159265f * t) * 60.f;
        rect->SetPosition(engine::Vector3{from.x + (to.x - from.x) * k, from.y + (to.y - from.y) * k + lift, from.z});
    }
    Land();
}

void AdventureMovingUIAnimatedItem::Land() {
    // The callback is moved out and the field cleared before the call, so OnDestroy cannot run it
    // a second time, even if the callback itself leads to this object's destruction.
    if (auto callback = std::move(m_Data.callback)) {
        m_Data.callback = nullptr;
        callback();
    }
    // The counter moves after the callback has run. It is passed the level noted when the data was
    // made, which may differ from the level at landing.
    if (m_Data.needAddToInventory) {
        if (AdventureUIManager* ui = AdventureUIManager::Singleton()) {
            if (UIComponents::AdventureHUD* hud = ui->hudUI.Get()) {
                hud->OnValuesChangedFromFlyingIcons(m_Data.name_id, true, m_Data.resourceCount, m_Data.createAtLevel);
            }
        }
    }
    engine::Object::Destroy(&gameObject());
}

void AdventureMovingUIAnimatedItem::OnDestroy() {
    // Gone before landing (the island closed): the HUD's count is not owed,
    // the caller waiting for the landing is told now rather than never.
    if (auto callback = std::exchange(m_Data.callback, nullptr)) {
        callback();
    }
}

}  // namespace Adventures
