/*
 * Fills one chapter of the weekly results with a week's figures or with the totals, and fades it
 * in or out. SetWeek and SetTotal write the texts and show one of the chapter's two panels while
 * hiding the other. A fade is a routine that calls SetAlpha frame by frame, and SetAlpha reaches
 * the parts gathered by Initialize, so Initialize has to come before the first fade.
 */
#include "src/coop/event/CoopEventResultWindowElementUI.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Wait.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Text.h"
#include "src/coop/event/CoopEventHelpers.h"
#include "src/coop/event/CoopEventResultWindowPrefabUI.h"
#include "src/services/LocalizationManager.h"
#include "src/ui/BuiltInLook.h"
#include "src/ui/TargetUIBehaviour.h"

namespace {

using coop_event::Show;

void SetLocalised(engine::Text* text, const char* key) { BuiltInLook::SetText(text, LocalizationManager::GetText(key)); }

// Digits are not grouped: 12500 becomes "12500", and 0 is written as "0" rather than left blank.
void SetNumber(engine::Text* text, int value) { BuiltInLook::SetText(text, std::to_string(value)); }

}  // namespace

void CoopEventResultWindowElementUI::Initialize() {
    // A part created under the chapter after this call is missing from both lists and would not
    // follow the fade.
    TargetUIBehaviour::CollectFadeParts(gameObject(), m_TargetsUI, m_CanvasRenderers);
    SetLocalised(globalTotalTitleText.Get(), "REGATTA_LEADERBOARD_STATS_WINDOW_MAIN_TOTAL_TEXT");
    SetLocalised(coopScoreTitleText.Get(), "REGATTA_LEADERBOARD_STATS_WINDOW_COOP_SCORE_TEXT");
    SetLocalised(positionBonusTitleText.Get(), "REGATTA_LEADERBOARD_STATS_WINDOW_POSITION_BONUS_TEXT");
    SetLocalised(coopSizeBonusTitleText.Get(), "REGATTA_LEADERBOARD_STATS_WINDOW_COOP_SIZE_BONUS_TEXT");
    SetLocalised(tasksRemovedTitleText.Get(), "REGATTA_LEADERBOARD_STATS_WINDOW_REMOVED_TASKS_PENALTY_TEXT");
    SetLocalised(weekTotalText.Get(), "REGATTA_LEADERBOARD_STATS_WINDOW_WEEK_TOTAL_TEXT");
}

void CoopEventResultWindowElementUI::SetWeek(const CoopEventBehaviour::CoopEventResultWeek& weekData) {
    Show(weekStatPanel.Get(), true);
    Show(globalStatPanel.Get(), false);
    BuiltInLook::SetText(chapterTitleText.Get(), weekData.weekDate);
    SetNumber(coopScorePointsText.Get(), weekData.coopScore);
    SetNumber(positionBonusPointsText.Get(), weekData.positionBonus);
    SetNumber(coopSizeBonusPointsText.Get(), weekData.coopSizeBonus);
    SetNumber(tasksRemovedPointsText.Get(), weekData.removedTaskPoints);
    SetNumber(weekTotalPointsText.Get(), weekData.totalPoints);
    SetNumber(milestoneCountText.Get(), weekData.milestoneCount);
    SetNumber(participantCountText.Get(), weekData.participantCount);
}

// The lines follow the list, which the record keeps oldest first: for event 120 they run 117, 118,
// 119, 120.
void CoopEventResultWindowElementUI::SetTotal(const CoopEventBehaviour::CoopEventResultTotal& totalData) {
    Show(weekStatPanel.Get(), false);
    Show(globalStatPanel.Get(), true);
    SetLocalised(chapterTitleText.Get(), "REGATTA_LEADERBOARD_STATS_WINDOW_MAIN_TOTAL_CHAPTER_TEXT");
    // A record of fewer weeks shows the weeks it has; the other lines stay blank.
    for (std::size_t i = 0; i < 4; ++i) {
        const bool has = i < totalData.weekList.size();
        BuiltInLook::SetText(weekDateTexts[i].Get(), has ? totalData.weekList[i].weekDate : std::string());
        BuiltInLook::SetText(weekPointsTexts[i].Get(),
                             has ? std::to_string(totalData.weekList[i].totalPoints) : std::string());
    }
    SetNumber(globalTotalPointsText.Get(), totalData.totalPoints);
}

void CoopEventResultWindowElementUI::SetAlpha(float value) {
    // NaN is caught first because std::clamp would hand it through; 1.2 becomes 1 and -0.5 becomes
    // 0.
    m_Alpha = std::isnan(value) ? 0.0f : std::clamp(value, 0.0f, 1.0f);
    TargetUIBehaviour::ApplyFadeAlpha(m_TargetsUI, m_CanvasRenderers, m_Alpha);
}

void CoopEventResultWindowElementUI::AnimateShow(const engine::AnimationCurve& easying, float duration) {
    StartTransition(easying, duration, true);
}

void CoopEventResultWindowElementUI::AnimateHide(const engine::AnimationCurve& easying, float duration) {
    StartTransition(easying, duration, false);
}

// Stops the running fade before starting the next, since two routines would write different alphas
// to the same parts. The chapter is switched on even for a hide, so that the fade-out can be seen;
// goActiveCallback is the active state the object is left in when the fade ends.
void CoopEventResultWindowElementUI::StartTransition(const engine::AnimationCurve& easying, float duration,
                                                     bool goActiveCallback) {
    SetActive(true);
    if (transitionCoroutine.IsValid()) {
        StopRoutine(transitionCoroutine);
        transitionCoroutine = {};
    }
    transitionCoroutine = StartRoutine(Transition(easying, duration, goActiveCallback));
}

// The curve is taken by value because the routine lives across frames, when the caller's reference
// may be gone.
engine::Routine CoopEventResultWindowElementUI::Transition(engine::AnimationCurve easying, float duration,
                                                          bool goActiveCallback) {
    float t = 0.0f;
    while (t < 1.0f) {
        // A zero duration ends the fade in its first step.
        const float step = duration > 0.0f ? static_cast<float>(engine::Time::deltaTime()) / duration : 1.0f;
        // With a duration of 0.3 and frames of 0.15, t goes to 0.5 and then 1: two alpha writes
        // with one wait between. The cap at 1 puts the last sample on the curve's end however long
        // the frame was.
        t = std::min(t + step, 1.0f);
        SetAlpha(easying.Evaluate(t));
        if (t < 1.0f) {
            co_await engine::Wait::Frames(1);
        }
    }
    // Reached only by a fade that ran to its end; one stopped by StartTransition leaves the active
    // state to its successor.
    if (gameObject().activeSelf() != goActiveCallback) {
        gameObject().SetActive(goActiveCallback);
    }
    // An empty handle tells isTransitionRunning and the next StartTransition that there is no fade
    // to stop.
    transitionCoroutine = {};
}

void CoopEventResultWindowElementUI::SetActive(bool active) { Show(&gameObject(), active); }
