/*
 * Shows one event task as a small panel: a single goal with its count, or several goals with an
 * average percentage and a hint. Set takes the task, copies its goals, fills pictures and texts,
 * and finishes with CheckShowPanel, which decides whether the object is visible at all. Initialize
 * connects the tap and the hold to OnClick, OnHintShow and OnHintHide. What is displayed dates
 * from the last Set, so new progress or a time that has run out needs another Set to appear, while
 * OnClick reads the task itself at the moment of the tap.
 */
#include "src/coop/event/CoopEventTaskComplexIconUIBehaviour.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "src/coop/event/CoopEventData.h"
#include "src/coop/event/CoopEventHelpers.h"
#include "src/coop/event/CoopEventTask.h"
#include "src/coop/event/CoopEventTaskIconUIBehaviour.h"
#include "src/core/MainManager.h"
#include "src/core/TimeManager.h"
#include "src/farm/map/MapObjectsManager.h"
#include "src/features/tutorial/TutorialManager.h"
#include "src/services/CompositeFormat.h"
#include "src/services/LocalizationManager.h"
#include "src/ui/BuiltInLook.h"
#include "src/ui/TargetUIBehaviour.h"
#include "src/ui/UIManager.h"
#include "src/ui/hud/HudUIBehaviour.h"

namespace {

using coop_event::NowWhole;
using coop_event::Show;

}  // namespace

void CoopEventTaskComplexIconUIBehaviour::Initialize() {
    // The callbacks keep a handle instead of a bare this and resolve it at each call, so a late
    // tap finds null and does nothing.
    const engine::Ref<CoopEventTaskComplexIconUIBehaviour> self(this);
    if (engine::Button* main = mainButton.Get()) {
        m_MainClick = main->onClick().Subscribe([self] {
            if (CoopEventTaskComplexIconUIBehaviour* icon = self.Get()) icon->OnClick();
        });
    }
    if (TargetUIBehaviour* touch = mainTargetUI.Get()) {
        touch->OnHintShow = [self] {
            if (CoopEventTaskComplexIconUIBehaviour* icon = self.Get()) icon->OnHintShow();
        };
        touch->OnHintHide = [self] {
            if (CoopEventTaskComplexIconUIBehaviour* icon = self.Get()) icon->OnHintHide();
        };
    }
}

// For example 3 of 8 gives 375 and 12 of 8 gives 1500. A goal without a count is taken as reached,
// which also avoids dividing by zero. The product is formed in long long because progress times
// 1000 would leave the int range above roughly two million.
int CoopEventTaskComplexIconUIBehaviour::PerMille(const CoopEventBehaviour::EventSubTask& goal) {
    // Not capped per goal: a goal past its count lifts the average.
    return goal.count < 1 ? 1000 : static_cast<int>(static_cast<long long>(goal.progress) * 1000 / goal.count);
}

std::string CoopEventTaskComplexIconUIBehaviour::PercentText(int perMilleAverage) {
    // An average of 375 is passed on as 37.5. If the formatting fails, the result is empty text.
    const int a = std::clamp(perMilleAverage, 0, 1000);
    const std::array<CompositeFormat::Arg, 1> args{CompositeFormat::Arg(static_cast<float>(a) * 0.1f)};
    return CompositeFormat::Format("{0}%", args).value_or(std::string());
}

std::string CoopEventTaskComplexIconUIBehaviour::SingleProgressText(const CoopEventBehaviour::EventSubTask& goal) {
    const std::string shown = std::to_string(std::min(goal.progress, goal.count));
    const std::string count = std::to_string(goal.count);
    const std::string line = shown + "/" + count;
    // The limit counts the slash: "120/500" has seven characters and stays on one line, "999/1000"
    // has eight and breaks after the slash.
    return line.size() > 7 ? shown + "/\n" + count : line;
}

bool CoopEventTaskComplexIconUIBehaviour::EventRuns() {
    const MapObjectsManager* map = MapObjectsManager::Singleton();
    if (map == nullptr || !map->coopEventBehaviour) {
        return false;
    }
    const auto& record = CoopEventBehaviour::data;
    return record && record->state() == CoopEventBehaviour::EventState::Active;
}

// The pointer is tested first because the other tests read through it. A completed task stays
// showable until its points have landed and set isAnimatedAddPoints.
bool CoopEventTaskComplexIconUIBehaviour::TaskShowable() const {
    return currentTask && !currentTask->isAnimatedAddPoints && !currentTask->isCanceled && EventRuns();
}

void CoopEventTaskComplexIconUIBehaviour::Set(const std::shared_ptr<CoopEventBehaviour::EventTask>& task) {
    // Must precede TaskShowable, which reads currentTask and not the parameter. Past that test the
    // task is known to be non-null.
    currentTask = task;
    if (!TaskShowable()) {
        Show(&gameObject(), false);
        return;
    }
    // Both views are switched off first and one is switched on below, so a change from one goal to
    // three leaves no old view behind; a task without goals shows neither.
    Show(singleTaskPanel.Get(), false);
    Show(tripleTaskPanel.Get(), false);
    subTaskList = task->subtaskList;
    const std::size_t count = subTaskList.size();
    long long sum = 0;
    if (count > 1) {
        Show(tripleTaskPanel.Get(), true);
        for (std::size_t k = 0; k < count; ++k) {
            const auto& goal = subTaskList[k];
            // Added before the slot limit is checked: a fourth goal has no picture but still
            // counts in the average, which divides by the full count.
            sum += PerMille(goal);
            // Only the first three goals have a slot.
            if (k >= static_cast<std::size_t>(kSlots)) {
                continue;
            }
            ShowSlot(k, true);
            CoopEventTaskIconUIBehaviour::ShowGoalIcon(taskImages[k].Get(), goal.spriteName);
            CoopEventTaskIconUIBehaviour::ShowGoalIcon(hintTaskImage[k].Get(), goal.spriteName);
            if (engine::Button* slot = button[k].Get()) {
                // A reached goal's slot stays visible but no longer takes taps.
                slot->SetInteractable(goal.progress < goal.count);
            }
            BuiltInLook::SetText(hintProgressText[k].Get(),
                                 std::to_string(std::min(goal.progress, goal.count)) + "/" + std::to_string(goal.count));
        }
        // A task of two goals leaves its third slot and hint line empty; the
        // next task of three shows them again.
        for (std::size_t k = count; k < static_cast<std::size_t>(kSlots); ++k) {
            ShowSlot(k, false);
        }
    } else if (count == 1) {
        Show(singleTaskPanel.Get(), true);
        CoopEventTaskIconUIBehaviour::ShowGoalIcon(taskImage.Get(), subTaskList[0].spriteName);
    }
    // Any one of three conditions keeps the progress on view. A completedTime of 2 or more does so
    // even after endTime has passed; 0 or 1 does not by itself.
    const bool running = task->completedTime >= 2 || task->isUnlimitedTime || task->endTime > NowWhole();
    if (running) {
        if (count > 1) {
            // Goals at 1000, 500 and 0 average 500. The division drops the fraction, so 1000, 1000
            // and 999 give 999 and the mark is not shown through rounding.
            const int average = static_cast<int>(std::clamp<long long>(sum / static_cast<long long>(count), 0, 1000));
            BuiltInLook::SetText(progressText.Get(), PercentText(average));
            BuiltInLook::SetShown(markImage.Get(), average == 1000);
        } else if (count == 1) {
            BuiltInLook::SetText(progressText.Get(), SingleProgressText(subTaskList[0]));
            BuiltInLook::SetShown(markImage.Get(), subTaskList[0].progress >= subTaskList[0].count);
        }
    } else {
        BuiltInLook::SetText(progressText.Get(), LocalizationManager::GetText("COOP_EVENT_ICON_TIME_IS_OVER_TEXT"));
        BuiltInLook::SetShown(markImage.Get(), false);
    }
    // Last, because the HUD may be hiding task icons even though this task could be shown.
    CheckShowPanel();
}

void CoopEventTaskComplexIconUIBehaviour::ShowSlot(std::size_t k, bool shown) {
    BuiltInLook::SetShown(taskImages[k].Get(), shown);
    BuiltInLook::SetShown(hintTaskImage[k].Get(), shown);
    BuiltInLook::SetShown(hintProgressText[k].Get(), shown);
    if (!shown) {
        BuiltInLook::SetText(hintProgressText[k].Get(), "");
    }
}

// Changes visibility only and refills nothing, so it can be called alone when the HUD's state
// changes.
void CoopEventTaskComplexIconUIBehaviour::CheckShowPanel() {
    Show(&gameObject(), CoopEventTaskIconUIBehaviour::HudShowsTaskIcons() && TaskShowable());
}

void CoopEventTaskComplexIconUIBehaviour::OnClick() {
    if (!currentTask) {
        return;
    }
    // Uses the same boundary as Set: at the very second of endTime the time is over in both.
    const bool timeOver = !currentTask->isUnlimitedTime && NowWhole() >= currentTask->endTime;
    if (currentTask->completedTime > 1 || timeOver) {
        TutorialManager::ShowHelp(std::string("outmap_coop_event"));
        return;
    }
    // Only a task of one goal leads to that goal's help, and only while it is unreached. With
    // several goals a tap does nothing here; holding the panel shows the hint instead.
    if (currentTask->subtaskList.size() == 1) {
        const auto& goal = currentTask->subtaskList[0];
        if (goal.progress < goal.count) {
            TutorialManager::ShowHelp(goal.attachedTo, goal.attachEvent);
        }
    }
}

void CoopEventTaskComplexIconUIBehaviour::OnHintShow() {
    if (currentTask && currentTask->subtaskList.size() > 1) {
        Show(hintPanel.Get(), true);
    }
}

// Without a test of the task, so a hint left open still closes after the task was changed or
// cleared.
void CoopEventTaskComplexIconUIBehaviour::OnHintHide() { Show(hintPanel.Get(), false); }
