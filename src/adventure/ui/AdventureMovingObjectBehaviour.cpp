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
#include "src/farm/objects/DropCountTextBehaviour.h"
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
    // "+count" over an icon carrying more than one unit, as the farm's drops say it.
    auto* countText = gameObject().GetComponent<DropCountTextBehaviour>();
    if (countText == nullptr) {
        countText = gameObject().AddComponent<DropCountTextBehaviour>();
    }
    countText->Set("+" + std::to_string(m_Params.count), m_Params.count > 1, renderer->sortingOrder());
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
    engine::GameObject* container = AdventureMovingUIAnimatedItem::Container();
    if (container == nullptr) {
        Land();
        return;
    }
    // Map drops fly on below the windows, in the moving-icons layer.
    MovingUIBehaviour::Data data = AdventureMovingUIAnimatedItem::FromMapPoint(
        m_Params.itemId, m_Params.count, engine::Transform::Of(gameObject())->position(),
        std::exchange(m_Params.callback, nullptr));
    if (AdventureMovingUIAnimatedItem* icon = AdventureMovingUIAnimatedItem::Create(*container)) {
        icon->Set(std::move(data));
    } else if (data.callback) {
        data.callback();
    }
    engine::Object::Destroy(&gameObject());
}

void AdventureMovingObjectBehaviour::Land() {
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
