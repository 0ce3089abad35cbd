#include "src/adventure/ui/AdventureMovingObjectBehaviour.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Wait.h"
#include "engine/scene/Camera.h"
#include "engine/scene/SpriteRenderer.h"
#include "engine/scene/Transform.h"
#include "engine/ui/RectTransform.h"
#include "src/adventure/map/AdventureCameraManager.h"
#include "src/adventure/travel/AdventureBundleManager.h"
#include "src/adventure/ui/AdventureMovingUIAnimatedItem.h"
#include "src/adventure/ui/AdventureUIManager.h"
#include "src/net/ProfileManager.h"
#include "src/services/MainManagerSprites.h"
#include "src/services/MissingContent.h"

namespace Adventures {

namespace movingobject {
// Spreads the drop spots of a burst round the start: successive orders a
// golden angle apart, so no two icons of one burst land on each other.
constexpr float kGoldenAngle = 2.39996323f;
constexpr float kDropHeight = 0.6f;

}  // namespace movingobject

void AdventureMovingObjectBehaviour::Set(Params params) {
    m_Params = std::move(params);
    engine::Transform* transform = engine::Transform::Of(gameObject());
    const engine::Vector3 start{m_Params.start.x, m_Params.start.y, transform->position().z};
    transform->SetPosition(start);
    const float radius = m_Params.dropCircleRadius < 0.f ? kMaxDropRadius : m_Params.dropCircleRadius;
    const float angle = static_cast<float>(m_Params.order) * movingobject::kGoldenAngle;
    // On the circle itself, or somewhere inside the icon's reach.
    const float reach = m_Params.isDropCircle ? radius : radius * (0.45f + 0.55f * std::fmod(0.618f * static_cast<float>(m_Params.order + 1), 1.f));
    m_DropPoint = engine::Vector3{start.x + std::cos(angle) * reach, start.y + std::sin(angle) * reach * 0.5f, start.z};
    ShowPicture();
    StartRoutine(Run());
}

void AdventureMovingObjectBehaviour::ShowPicture() {
    auto* renderer = gameObject().GetComponentInChildren<engine::SpriteRenderer>(true);
    if (renderer == nullptr) {
        renderer = gameObject().AddComponent<engine::SpriteRenderer>();
    }
    std::shared_ptr<const engine::Sprite> sprite = AdventureBundleManager::GetIcon(m_Params.itemId, "");
    if (!sprite) {
        sprite = MainManagerSprites::LoadSpriteIcon(m_Params.itemId, true);
    }
    if (!sprite) {
        MissingContent::ReportPicture(m_Params.itemId);
    }
    renderer->SetSprite(std::move(sprite));
    // Over every object of the map (they sort by their depth, -y x 100).
    renderer->SetSortingOrder(30000 + m_Params.order);
}

engine::Routine AdventureMovingObjectBehaviour::Run() {
    const float wait = m_Params.startDelay + static_cast<float>(m_Params.order) *
                                                 (m_Params.isQueue ? m_Params.orderDelay : kOrderStagger);
    if (wait > 0.f) {
        co_await engine::WaitForSeconds(wait);
    }
    if (!m_Params.isInstant) {
        engine::Transform* transform = engine::Transform::Of(gameObject());
        const engine::Vector3 from = transform->position();
        float t = 0.f;
        while (t < 1.f) {
            co_await engine::NextFrame();
            t = std::min(1.f, t + static_cast<float>(engine::Time::deltaTime()) / kDropSeconds);
            const engine::Vector3 at{from.x + (m_DropPoint.x - from.x) * t,
                                     from.y + (m_DropPoint.y - from.y) * t +
                                         movingobject::kDropHeight * std::sin(3.14159265f * t),
                                     from.z};
            transform->SetPosition(at);
        }
        co_await engine::WaitForSeconds(kRestSeconds);
    } else {
        m_DropPoint = engine::Transform::Of(gameObject())->position();
    }
    FlyToHud();
}

void AdventureMovingObjectBehaviour::FlyToHud() {
    m_Flying = true;
    AdventureUIManager* ui = AdventureUIManager::Singleton();
    engine::GameObject* container = nullptr;
    if (ui != nullptr) {
        container = ui->canvasRectTransform ? &ui->canvasRectTransform->gameObject() : &ui->gameObject();
    }
    if (container == nullptr) {
        Land();
        return;
    }
    MovingUIBehaviour::Data data;
    data.name_id = m_Params.itemId;
    data.resourceCount = m_Params.count;
    data.withCountText = m_Params.count > 1;
    data.withFlyText = m_Params.count > 1;
    data.flyText = "+" + std::to_string(m_Params.count);
    // Map drops fly on below the windows.
    data.isAbove = false;
    data.withSize = true;
    data.createAtLevel = ProfileManager::level();
    data.callback = std::move(m_Params.callback);
    m_Params.callback = nullptr;
    if (engine::RectTransform* start = ui->temp()) {
        if (const engine::Camera* camera = AdventureCameraManager::MapCamera()) {
            start->SetPosition(camera->WorldToScreenPoint(engine::Transform::Of(gameObject())->position()));
        }
        data.startRectTransform = start;
    }
    data.endRectTransform = ui->GetTarget(m_Params.itemId);
    if (AdventureMovingUIAnimatedItem* icon = AdventureMovingUIAnimatedItem::Create(*container)) {
        icon->Set(std::move(data));
    } else if (data.callback) {
        data.callback();
    }
    m_Landed = true;
    engine::Object::Destroy(&gameObject());
}

void AdventureMovingObjectBehaviour::Land() {
    m_Landed = true;
    if (auto callback = std::move(m_Params.callback)) {
        m_Params.callback = nullptr;
        callback();
    }
    engine::Object::Destroy(&gameObject());
}

void AdventureMovingObjectBehaviour::OnDestroy() {
    // Gone before its flight (the island closed): the gain was credited
    // before the icon started, but the caller waiting for the landing is
    // told now rather than never.
    if (auto callback = std::exchange(m_Params.callback, nullptr)) {
        callback();
    }
}

}  // namespace Adventures
