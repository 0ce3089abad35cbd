#include "src/farm/objects/MovingObjectBehaviour.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/Wait.h"
#include "engine/scene/Camera.h"
#include "engine/scene/SpriteRenderer.h"
#include "engine/scene/Transform.h"
#include "src/services/MainManagerSprites.h"

using engine::Vector2;
using engine::Vector3;

namespace {

Vector3 Lerp(Vector3 a, Vector3 b, float t) {
    return Vector3{a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t};
}

float FrameTime() { return static_cast<float>(engine::Time::deltaTime()); }

}  // namespace

void MovingObjectBehaviour::Set(const Data& data) {
    m_Data = data;
    const bool showText = data.forceText || (!data.hideText && data.count > 0);
    m_Text = showText ? "+" + std::to_string(data.count) : std::string();
    Vector3 start{data.start.x, data.start.y, 0.f};
    if (data.isDropCircle) {
        // Spread around the drop point so a batch does not pile up.
        const float radius = data.dropCircleRadius < 0.f ? defaultDropCircleRadius : data.dropCircleRadius;
        const float angle = engine::Random::Range(0.f, 2.f * std::numbers::pi_v<float>);
        start.x += std::cos(angle) * radius;
        start.y += std::sin(angle) * radius;
    } else if (data.randomStartRadius > 0.f) {
        start.x += engine::Random::Range(-data.randomStartRadius, data.randomStartRadius);
        start.y += engine::Random::Range(-data.randomStartRadius, data.randomStartRadius);
    }
    engine::Transform& own = *engine::Transform::Of(gameObject());
    own.SetPosition(start);
    own.SetLocalScale(Vector3{0.f, 0.f, 1.f});
    auto* renderer = gameObject().GetComponent<engine::SpriteRenderer>();
    if (renderer == nullptr) {
        renderer = gameObject().AddComponent<engine::SpriteRenderer>();
    }
    renderer->SetSortingLayerName("Sky");
    renderer->SetSprite(MainManagerSprites::LoadSpriteIcon(data.name_id, true));
    state.live[InstanceId()] = this;
    if (m_Routine.IsValid()) {
        StopRoutine(m_Routine);
    }
    m_Routine = StartRoutine(Fly());
}

Vector3 MovingObjectBehaviour::Target() const {
    // The counters and storages the icons land on come with the HUD; until
    // then an icon lands at the middle of the view.
    Vector3 target{m_Data.start.x, m_Data.start.y, 0.f};
    if (const engine::Camera* camera = engine::Camera::main()) {
        const Vector3 at = engine::Transform::Of(camera->gameObject())->position();
        target = Vector3{at.x, at.y, 0.f};
    }
    target.x += m_Data.endPositionOffset.x;
    target.y += m_Data.endPositionOffset.y;
    return target;
}

engine::Routine MovingObjectBehaviour::Fly() {
    engine::Transform& own = *engine::Transform::Of(gameObject());
    m_Phase = Phase::Pop;
    for (float t = 0.f; t < 1.f;) {
        t = std::min(1.f, t + FrameTime() / popTime);
        own.SetLocalScale(Vector3{t, t, 1.f});
        co_await engine::NextFrame();
    }
    m_Phase = Phase::Wait;
    const float queueDelay = m_Data.isQueue ? static_cast<float>(m_Data.order) * m_Data.orderDelay : 0.f;
    for (float waited = 0.f, wait = waitTime + m_Data.startDelay + queueDelay; waited < wait;) {
        co_await engine::NextFrame();
        waited += FrameTime();
    }
    while (!endMove) {
        m_Phase = Phase::Held;
        co_await engine::NextFrame();
    }
    m_Phase = Phase::Flight;
    const Vector3 from = own.position();
    m_End = Target();
    for (float t = 0.f; t < 1.f;) {
        co_await engine::NextFrame();
        t = std::min(1.f, t + FrameTime() / flightTime);
        own.SetPosition(Lerp(from, m_End, t));
    }
    for (float waited = 0.f; waited < m_Data.endDelay;) {
        co_await engine::NextFrame();
        waited += FrameTime();
    }
    m_Phase = Phase::Landed;
    if (m_Data.endCallback) {
        m_Data.endCallback();
    }
    engine::Object::Destroy(&gameObject());
}

void MovingObjectBehaviour::OnDestroy() { state.live.erase(InstanceId()); }

bool MovingObjectBehaviour::SetEndMove(std::uint64_t id, bool endMove) {
    const auto found = state.live.find(id);
    MovingObjectBehaviour* icon = found != state.live.end() ? found->second.Get() : nullptr;
    if (icon == nullptr) {
        return false;
    }
    icon->endMove = endMove;
    return true;
}

void MovingObjectBehaviour::DestroyAllImmediate() {
    std::vector<engine::Ref<MovingObjectBehaviour>> icons;
    for (const auto& [id, icon] : state.live) {
        icons.push_back(icon);
    }
    for (const auto& icon : icons) {
        if (MovingObjectBehaviour* alive = icon.Get()) {
            engine::Object::Destroy(&alive->gameObject());
        }
    }
    state.live.clear();
}
