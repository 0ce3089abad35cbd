#include "src/farm/objects/AnimatedDropBehaviour.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Wait.h"
#include "engine/scene/SpriteRenderer.h"
#include "engine/scene/Transform.h"
#include "src/services/MainManagerSprites.h"

void AnimatedDropBehaviour::Set(const std::string& name_id, int count, engine::Vector2 start, engine::Vector2 end,
                                int order, float startDelay, Landed callback) {
    m_NameId = name_id;
    m_Count = count;
    m_Text = "-" + std::to_string(count);
    m_Callback = std::move(callback);
    auto* renderer = gameObject().GetComponent<engine::SpriteRenderer>();
    if (renderer == nullptr) {
        renderer = gameObject().AddComponent<engine::SpriteRenderer>();
    }
    renderer->SetSortingLayerName("Sky");
    renderer->SetSprite(MainManagerSprites::LoadSpriteIcon(name_id, true));
    engine::Transform::Of(gameObject())->SetPosition(engine::Vector3{start.x, start.y, 0.f});
    StartRoutine(Fly(start, end, startDelay + static_cast<float>(std::max(order, 0)) * orderDelay));
}

engine::Routine AnimatedDropBehaviour::Fly(engine::Vector2 start, engine::Vector2 end, float delay) {
    for (float waited = 0.f; waited < delay;) {
        co_await engine::NextFrame();
        waited += static_cast<float>(engine::Time::deltaTime());
    }
    engine::Transform& own = *engine::Transform::Of(gameObject());
    auto* renderer = gameObject().GetComponent<engine::SpriteRenderer>();
    for (float t = 0.f; t < 1.f;) {
        co_await engine::NextFrame();
        t = std::min(1.f, t + static_cast<float>(engine::Time::deltaTime()) / flightTime);
        own.SetPosition(engine::Vector3{start.x + (end.x - start.x) * t, start.y + (end.y - start.y) * t, 0.f});
        m_Alpha = 1.f - t;
        if (renderer != nullptr) {
            engine::Color color = renderer->color();
            color.a = m_Alpha;
            renderer->SetColor(color);
        }
    }
    if (m_Callback) {
        m_Callback(m_NameId, m_Count);
    }
    engine::Object::Destroy(&gameObject());
}
