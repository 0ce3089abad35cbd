/*
 * Flies a goods icon and its count text from one point to another, then reports and removes it.
 * Set dresses the object and starts Fly, a routine that spreads the work over frames and ends by
 * destroying the object, so one Set serves one flight.
 */
#include "src/farm/objects/AnimatedDropBehaviour.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Wait.h"
#include "engine/scene/SpriteRenderer.h"
#include "engine/scene/Transform.h"
#include "src/farm/objects/DropCountTextBehaviour.h"
#include "src/services/MainManagerSprites.h"

void AnimatedDropBehaviour::Set(const std::string& name_id, int count, engine::Vector2 start, engine::Vector2 end,
                                int order, float startDelay, Landed callback) {
    m_NameId = name_id;
    m_Order = order;
    m_Text = "-" + std::to_string(count);
    m_Callback = std::move(callback);
    auto* renderer = gameObject().GetComponent<engine::SpriteRenderer>();
    if (renderer == nullptr) {
        renderer = gameObject().AddComponent<engine::SpriteRenderer>();
    }
    renderer->SetSortingLayerName("Sky");
    renderer->SetSprite(MainManagerSprites::LoadSpriteIcon(name_id, false));
    // The count text is given the icon's own sorting order, read back from the renderer.
    m_TextSortingOrder = renderer->sortingOrder();
    auto* countText = gameObject().GetComponent<DropCountTextBehaviour>();
    if (countText == nullptr) {
        countText = gameObject().AddComponent<DropCountTextBehaviour>();
    }
    countText->Set(m_Text, true, m_TextSortingOrder);
    engine::Transform::Of(gameObject())->SetPosition(engine::Vector3{start.x, start.y, 0.f});
    // Drops of one action leave one after another: with startDelay 0.5 and the template's 0.15
    // step, order 2 starts after 0.8 seconds.
    StartRoutine(Fly(start, end, startDelay + startOrderDelay * static_cast<float>(order)));
}

engine::Routine AnimatedDropBehaviour::Fly(engine::Vector2 start, engine::Vector2 end, float delay) {
    if (delay > 0.f) {
        co_await engine::WaitForSeconds(delay);
    }
    engine::Transform& own = *engine::Transform::Of(gameObject());
    auto* renderer = gameObject().GetComponent<engine::SpriteRenderer>();
    // With a time of 0 the loop body never runs, so the drop keeps its start position and full
    // alpha until it is destroyed.
    for (float elapsed = 0.f; elapsed < time;) {
        co_await engine::NextFrame();
        elapsed += static_cast<float>(engine::Time::deltaTime());
        // The clamp makes the last pass evaluate both curves at exactly 1, however long that frame
        // was.
        const float t = std::min(1.f, time > 0.f ? elapsed / time : 1.f);
        const float k = easying.Evaluate(t);
        own.SetPosition(engine::Vector3{start.x + (end.x - start.x) * k, start.y + (end.y - start.y) * k, 0.f});
        m_Alpha = easyingAlpha.Evaluate(t);
        if (renderer != nullptr) {
            renderer->SetAlpha(m_Alpha);
        }
        if (auto* countText = gameObject().GetComponent<DropCountTextBehaviour>()) {
            countText->SetAlpha(m_Alpha);
        }
    }
    if (endDelay > 0.f) {
        co_await engine::WaitForSeconds(endDelay);
    }
    // The flag is read again each frame, so an owner that cleared endMove holds the drop here
    // until it sets it.
    while (!endMove) {
        co_await engine::NextFrame();
    }
    if (m_Callback) {
        m_Callback(m_NameId, m_Order);
    }
    engine::Object::Destroy(&gameObject());
}
