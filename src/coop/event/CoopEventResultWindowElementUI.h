#pragma once

#include <vector>

#include "engine/core/AnimationCurve.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "src/coop/event/CoopEventBehaviour.h"

namespace engine {
class GameObject;
class Graphic;
class Text;
}  // namespace engine
class TargetUIBehaviour;

// One chapter of the weekly results: a week's figures or the four weeks'
// totals. Two exist per results body and cross-fade on a chapter change.
class CoopEventResultWindowElementUI : public engine::Component {
public:
    // Gathers the chapter's drawn parts and touch targets (inactive ones
    // too) for the fade and writes the fixed titles.
    void Initialize();
    void SetWeek(const CoopEventBehaviour::CoopEventResultWeek& weekData);
    void SetTotal(const CoopEventBehaviour::CoopEventResultTotal& totalData);
    // Clamped to 0..1; every drawn part and touch target of the chapter takes it.
    void SetAlpha(float value);
    void AnimateShow(const engine::AnimationCurve& easying, float duration);
    void AnimateHide(const engine::AnimationCurve& easying, float duration);
    void SetActive(bool active);
    bool isTransitionRunning() const { return transitionCoroutine.IsValid(); }

    engine::Ref<engine::Text> chapterTitleText;
    engine::Ref<engine::GameObject> weekStatPanel;
    engine::Ref<engine::Text> coopScoreTitleText, coopScorePointsText;
    engine::Ref<engine::Text> positionBonusTitleText, positionBonusPointsText;
    engine::Ref<engine::Text> coopSizeBonusTitleText, coopSizeBonusPointsText;
    engine::Ref<engine::Text> tasksRemovedTitleText, tasksRemovedPointsText;
    engine::Ref<engine::Text> weekTotalText, weekTotalPointsText;
    engine::Ref<engine::Text> milestoneCountText, participantCountText;
    engine::Ref<engine::GameObject> globalStatPanel;
    engine::Ref<engine::Text> weekDateTexts[4];
    engine::Ref<engine::Text> weekPointsTexts[4];
    engine::Ref<engine::Text> globalTotalTitleText, globalTotalPointsText;

    engine::RoutineHandle transitionCoroutine;
    std::vector<engine::Ref<TargetUIBehaviour>> m_TargetsUI;
    std::vector<engine::Ref<engine::Graphic>> m_CanvasRenderers;
    float m_Alpha = 1.0f;

private:
    void StartTransition(const engine::AnimationCurve& easying, float duration, bool goActiveCallback);
    engine::Routine Transition(engine::AnimationCurve easying, float duration, bool goActiveCallback);
};
