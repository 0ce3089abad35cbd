/*
 * Gathers an order element's widgets into lists and fades, indexes and refits them. CollectParts
 * has to run first, since SetAlpha and GetElement work only on the lists it fills. AnimateShow and
 * AnimateHide both start the Fade routine, which feeds curve values into SetAlpha, and they share
 * one handle so that a new fade replaces the running one.
 */
#include "src/sanctuary/SanctuaryOrderElementBase.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Wait.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/Text.h"
#include "src/bank/RubyApproveBehaviour.h"
#include "src/services/LocalizationManager.h"
#include "src/ui/BuiltInLook.h"
#include "src/ui/ItemCountElementUIBehaviour.h"
#include "src/ui/ItemProgressElementUIBehaviour.h"
#include "src/ui/TargetUIBehaviour.h"

// The lists are emptied first, so a second call rebuilds them instead of doubling the entries. A
// null goodsPanel leaves m_ItemsUI empty.
void SanctuaryOrderElementBase::CollectParts(engine::GameObject* goodsPanel) {
    m_ItemsUI.clear();
    m_RewardElements.clear();
    m_TargetsUI.clear();
    m_CanvasRenderers.clear();
    for (ItemCountElementUIBehaviour* reward : gameObject().GetComponentsInChildren<ItemCountElementUIBehaviour>(true)) {
        m_RewardElements.emplace_back(reward);
    }
    if (goodsPanel != nullptr) {
        for (ItemProgressElementUIBehaviour* item : goodsPanel->GetComponentsInChildren<ItemProgressElementUIBehaviour>(true)) {
            m_ItemsUI.emplace_back(item);
        }
    }
    for (TargetUIBehaviour* target : gameObject().GetComponentsInChildren<TargetUIBehaviour>(true)) {
        m_TargetsUI.emplace_back(target);
    }
    for (engine::Graphic* graphic : gameObject().GetComponentsInChildren<engine::Graphic>(true)) {
        // Targets are left out here because SetAlpha fades them through their own SetAlpha; listed
        // in both places, they would be written twice.
        if (dynamic_cast<TargetUIBehaviour*>(graphic) == nullptr) {
            m_CanvasRenderers.emplace_back(graphic);
        }
    }
    if (RubyApproveBehaviour* approve = rubyApproveBehaviour.Get()) {
        // The callback can outlive the element, so it holds a Ref and checks it on each press
        // instead of capturing a bare this.
        const engine::Ref<SanctuaryOrderElementBase> self(this);
        approve->Initialize([self] {
            if (SanctuaryOrderElementBase* element = self.Get()) {
                element->SpeedupOrder();
            }
        });
    }
    BuiltInLook::SetText(waitText.Get(), LocalizationManager::GetText("SANCTUARY_ORDERS_WINDOW_WAIT_TEXT"));
    BuiltInLook::SetText(rewardPanelText.Get(), LocalizationManager::GetText("WINDOW_REWARD_PANEL_TEXT"));
    BuiltInLook::SetText(speedupText.Get(), LocalizationManager::GetText("ORDER_SHIP_SPEEDUP_WINDOW_SPEEDUP_BUTTON_TEXT"));
}

ItemCountElementUIBehaviour* SanctuaryOrderElementBase::GetElement(int index) const {
    // With two rewards, indexes 0 and 1 pass, while -1 and 2 give null. Callers need a null check
    // anyway, as the Ref itself may come back empty.
    if (index < 0 || static_cast<std::size_t>(index) >= m_RewardElements.size()) {
        return nullptr;
    }
    return m_RewardElements[static_cast<std::size_t>(index)].Get();
}

void SanctuaryOrderElementBase::SetAlpha(float value) {
    // A curve may overshoot: a value of 1.1 is stored and applied as 1.
    m_Alpha = std::clamp(value, 0.0f, 1.0f);
    for (const auto& graphic : m_CanvasRenderers) {
        if (engine::Graphic* g = graphic.Get()) {
            g->SetCanvasRendererAlpha(m_Alpha);
        }
    }
    for (const auto& target : m_TargetsUI) {
        if (TargetUIBehaviour* t = target.Get()) {
            t->SetAlpha(m_Alpha);
        }
    }
}

void SanctuaryOrderElementBase::AnimateShow(const engine::AnimationCurve& easying, float duration) {
    gameObject().SetActive(true);
    StopRoutine(m_Transition);
    m_Transition = StartRoutine(Fade(easying, duration, true));
}

void SanctuaryOrderElementBase::AnimateHide(const engine::AnimationCurve& easying, float duration) {
    gameObject().SetActive(true);
    // Stopping the earlier fade keeps two routines from writing different alphas in the same
    // frame.
    StopRoutine(m_Transition);
    m_Transition = StartRoutine(Fade(easying, duration, false));
}

// The curve is taken by value because the routine runs on after the caller's reference may be
// gone. `show` doesn't reverse the curve, it only picks the final active state, so a hide needs a
// curve that itself falls towards 0.
engine::Routine SanctuaryOrderElementBase::Fade(engine::AnimationCurve easying, float duration, bool show) {
    float progress = 0.0f;
    while (progress < 1.0f) {
        // With a duration of 0.5 and frames of 0.25 seconds, progress goes 0.5, then 1. A zero or
        // negative duration jumps straight to 1, which also avoids the division.
        progress = duration > 0.0f ? std::min(1.0f, progress + static_cast<float>(engine::Time::deltaTime()) / duration)
                                   : 1.0f;
        SetAlpha(easying.Evaluate(progress));
        // No wait follows the last step, so the final alpha and the active state change together.
        if (progress < 1.0f) {
            co_await engine::NextFrame();
        }
    }
    gameObject().SetActive(show);
}

engine::Routine SanctuaryOrderElementBase::RefitNextFrame() {
    co_await engine::NextFrame();
    OnUpdateTextSize();
}

void SanctuaryOrderElementBase::OnUpdateTextSize() {
    for (engine::GameObject* panel : {rewardPanel.Get(), rewardItemsPanel.Get()}) {
        if (panel == nullptr) {
            continue;
        }
        for (auto* group : panel->GetComponentsInChildren<engine::LayoutGroup>(true)) {
            // Switching a group off and on makes it lay out its children again. Groups that were
            // disabled before end up enabled too.
            group->SetEnabled(false);
            group->SetEnabled(true);
        }
    }
}
