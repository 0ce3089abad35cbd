#pragma once

#include <vector>

#include "engine/core/AnimationCurve.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/RoutineHandle.h"

namespace engine {
class GameObject;
class Graphic;
class Text;
}  // namespace engine
class ItemCountElementUIBehaviour;
class ItemProgressElementUIBehaviour;
class RubyApproveBehaviour;
class TargetUIBehaviour;

// What every sanctuary order element does alike, the keeper's and the
// animals': its parts' lists, the fade of all its pictures and texts, the
// reward widgets and the refit of its rows after a change.
class SanctuaryOrderElementBase : public engine::Component {
public:
    ItemCountElementUIBehaviour* GetElement(int index) const;
    void SetAlpha(float value);
    float alpha() const { return m_Alpha; }
    // The element's alpha follows the curve over duration seconds; it ends
    // shown after a show and hidden after a hide.
    void AnimateShow(const engine::AnimationCurve& easying, float duration);
    void AnimateHide(const engine::AnimationCurve& easying, float duration);
    void OnUpdateTextSize();
    // The ruby button's speed-up of a waiting order.
    virtual void SpeedupOrder() = 0;

    engine::Ref<RubyApproveBehaviour> rubyApproveBehaviour;
    engine::Ref<engine::Text> waitText;
    engine::Ref<engine::Text> timeText;
    engine::Ref<engine::Text> costText;
    engine::Ref<engine::Text> rewardPanelText;
    engine::Ref<engine::Text> speedupText;
    engine::Ref<engine::GameObject> rewardPanel;
    engine::Ref<engine::GameObject> detailItemsPanel;
    engine::Ref<engine::GameObject> timerSecondLine;
    engine::Ref<engine::GameObject> rewardItemsPanel;
    std::vector<engine::Ref<ItemProgressElementUIBehaviour>> m_ItemsUI;
    std::vector<engine::Ref<ItemCountElementUIBehaviour>> m_RewardElements;

protected:
    // Gathers the element's parts (the asked goods from `goodsPanel`), wires
    // the ruby button to SpeedupOrder and writes the shared texts.
    void CollectParts(engine::GameObject* goodsPanel);
    engine::Routine RefitNextFrame();

private:
    engine::Routine Fade(engine::AnimationCurve easying, float duration, bool show);

    engine::RoutineHandle m_Transition;
    std::vector<engine::Ref<TargetUIBehaviour>> m_TargetsUI;
    std::vector<engine::Ref<engine::Graphic>> m_CanvasRenderers;
    float m_Alpha = 1.0f;
};
