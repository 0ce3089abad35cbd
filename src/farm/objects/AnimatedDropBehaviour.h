#pragma once

#include <functional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Routine.h"
#include "engine/math/Vector.h"
#include "engine/core/AnimationCurve.h"

// The icon of goods leaving the player (loaded into the order truck): shown
// with "-count", it moves along a straight line while it fades, waits until
// it may go, reports its order and destroys itself. The map object registry
// spawns it (MapObjectsManager::InstateAnimatedDrop).
class AnimatedDropBehaviour : public engine::Component {
public:
    // Called with the item's name id and the drop's order.
    using Landed = std::function<void(const std::string& name_id, int order)>;

    // --- the template's tuning ------------------------------------------------
    // The template's pace, for a caller that paces itself by drops it did
    // not spawn (an order without goods still loads at the icons' pace).
    static constexpr float kTemplateTime = 0.6f;
    static constexpr float kTemplateStartOrderDelay = 0.15f;
    engine::AnimationCurve easying = engine::AnimationCurve::EaseInOut(0.f, 0.f, 1.f, 1.f);
    engine::AnimationCurve easyingAlpha = engine::AnimationCurve::Linear(0.f, 1.f, 1.f, 0.f);
    // The move and the fade, seconds.
    float time = kTemplateTime;
    float endDelay = 0.f;
    // Seconds between the starts of two drops of one action.
    float startOrderDelay = kTemplateStartOrderDelay;
    // The drop may report and go.
    bool endMove = true;

    void Set(const std::string& name_id, int count, engine::Vector2 start, engine::Vector2 end, int order,
             float startDelay, Landed callback);
    const std::string& text() const { return m_Text; }
    // The sprite's and the count text's alpha: 1 until the move starts.
    float alpha() const { return m_Alpha; }
    int textSortingOrder() const { return m_TextSortingOrder; }

private:
    engine::Routine Fly(engine::Vector2 start, engine::Vector2 end, float delay);

    std::string m_NameId;
    int m_Order = 0;
    std::string m_Text;
    float m_Alpha = 1.f;
    int m_TextSortingOrder = 0;
    Landed m_Callback;
};
