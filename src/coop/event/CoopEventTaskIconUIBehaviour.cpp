/*
 * Shows the goals of one current task as a row of slots on the HUD, each with a picture, a
 * progress line and a done mark. `Set` is the entry point: it stores the task, fills the slots,
 * listens to the clock's per-second tick if the task can still run out, and ends in
 * `CheckShowPanel`, which has the last word on visibility. Once the time is up, the tick hands the
 * matter to the event record instead of changing the panel itself. What is shown depends on the
 * task, the shared record, the map and the HUD's state together, so `CheckShowPanel` has to run
 * again when one of them changes.
 */
#include "src/coop/event/CoopEventTaskIconUIBehaviour.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "src/coop/event/CoopEventData.h"
#include "src/coop/event/CoopEventHelpers.h"
#include "src/coop/event/CoopEventTask.h"
#include "src/core/MainManager.h"
#include "src/core/TimeManager.h"
#include "src/farm/map/MapObjectsManager.h"
#include "src/features/tutorial/TutorialManager.h"
#include "src/services/LocalizationManager.h"
#include "src/services/MainManagerSprites.h"
#include "src/ui/BuiltInLook.h"
#include "src/ui/UIManager.h"
#include "src/ui/hud/HudUIBehaviour.h"

namespace {

using coop_event::NowWhole;
using coop_event::Show;

bool RecordActive() {
    const auto& record = CoopEventBehaviour::data;
    return record && record->state() == CoopEventBehaviour::EventState::Active;
}

bool PierOnMap() {
    const MapObjectsManager* map = MapObjectsManager::Singleton();
    return map != nullptr && static_cast<bool>(map->coopEventBehaviour);
}

// A `completedTime` of 1 does not count as completed here.
bool Completed(const CoopEventBehaviour::EventTask& task) { return task.completedTime >= 2; }

template <typename T>
T* At(const std::vector<engine::Ref<T>>& list, std::size_t index) {
    // The view lists are filled separately and may be shorter than the goal list; an index past
    // the end gives null instead of reading outside the vector.
    return index < list.size() ? list[index].Get() : nullptr;
}

}  // namespace

// Returns true only when the goal's real picture is on show. In the other cases the image, if
// there is one, is switched off.
bool CoopEventTaskIconUIBehaviour::ShowGoalIcon(engine::Image* image, const std::string& sprite) {
    if (image == nullptr) {
        return false;
    }
    if (sprite.empty()) {
        image->SetEnabled(false);
        return false;
    }
    MainManagerSprites::SpritePtr icon = MainManagerSprites::LoadSpriteIcon(sprite);
    if (!MainManagerSprites::IsRealSprite(icon)) {
        // No picture rather than the one of the goal shown before: a slot
        // must never show another item than its goal's.
        image->SetEnabled(false);
        return false;
    }
    // An earlier goal without a picture may have left this image switched off.
    image->SetEnabled(true);
    if (image->sprite() != icon) {
        image->SetSprite(std::move(icon));
        image->SetPreserveAspect(true);
        const engine::Color colour = image->color();
        // A new picture is drawn untinted, but the alpha stays as it was, so a faded slot remains
        // faded.
        image->SetColor({1.0f, 1.0f, 1.0f, colour.a});
    }
    return true;
}

// A missing HUD means hidden, while a missing main manager only means that nobody is being
// visited.
bool CoopEventTaskIconUIBehaviour::HudShowsTaskIcons() {
    const UIManager* ui = UIManager::Singleton();
    const HudUIBehaviour* hud = ui != nullptr ? ui->hudUI.Get() : nullptr;
    const MainManager* main = MainManager::Singleton();
    using Hide = HudUIBehaviour::ButtonsHideType;
    const bool hudAllows = hud != nullptr && hud->hudActiveBase() &&
                           (hud->buttonsHideType() == Hide::None || hud->buttonsHideType() == Hide::Production);
    const bool visiting = main != nullptr && main->visitingSomebody();
    return hudAllows && !visiting;
}

std::string CoopEventTaskIconUIBehaviour::ProgressText(int shown, int count) {
    const std::string line = std::to_string(shown) + "/" + std::to_string(count);
    // Lines of 8 characters or more break after the slash: 999/999 has 7 and stays whole, while
    // 100/1000 has 8 and becomes two lines.
    return line.size() >= 8 ? std::to_string(shown) + "/\n" + std::to_string(count) : line;
}

void CoopEventTaskIconUIBehaviour::Initialize() {
    const engine::Ref<CoopEventTaskIconUIBehaviour> self(this);
    for (std::size_t k = 0; k < targetUIList.size() && k < m_Clicks.size(); ++k) {
        engine::GameObject* target = targetUIList[k].Get();
        engine::Button* button = target != nullptr ? target->GetComponent<engine::Button>() : nullptr;
        if (button == nullptr) {
            continue;
        }
        // The index is captured by value, so each button keeps the number of its own goal after
        // the loop has moved on.
        const int index = static_cast<int>(k);
        m_Clicks[k] = button->onClick().Subscribe([self, index] {
            if (CoopEventTaskIconUIBehaviour* panel = self.Get()) {
                panel->OnClick(index);
            }
        });
    }
}

// `Set` and `CheckShowPanel` dereference the task after a true result, and `Set` also counts on at
// least one goal, so the null and empty tests must stay.
bool CoopEventTaskIconUIBehaviour::TaskUsable() const {
    return currentTask && !currentTask->subtaskList.empty() && !currentTask->isAnimatedAddPoints &&
           !currentTask->isCanceled && PierOnMap() && RecordActive();
}

// Lets a task whose time has run out stay on the HUD while the player has tasks left and the
// record has not yet put this one in its incomplete list. The search compares pointers, so it
// looks for this very object.
bool CoopEventTaskIconUIBehaviour::TimeOverButStillShown() const {
    const auto& record = CoopEventBehaviour::data;
    if (!currentTask || !record || record->GetLeftTaskCountForCurrentUser() < 1) {
        return false;
    }
    const auto& counted = record->incompletedTaskList;
    return std::find(counted.begin(), counted.end(), currentTask) == counted.end();
}

void CoopEventTaskIconUIBehaviour::ShowPanel(bool shown) { Show(&gameObject(), shown); }

void CoopEventTaskIconUIBehaviour::UpdateCorner() const {
    const UIManager* ui = UIManager::Singleton();
    if (HudUIBehaviour* hud = ui != nullptr ? ui->hudUI.Get() : nullptr) {
        hud->UpdateTopSideRightCornerIconsPositions();
    }
}

void CoopEventTaskIconUIBehaviour::PlaceSlots(int shown) {
    for (std::size_t k = 0; k < targetUIList.size(); ++k) {
        engine::GameObject* target = targetUIList[k].Get();
        engine::RectTransform* rect = target != nullptr ? engine::RectTransform::Of(*target) : nullptr;
        if (rect == nullptr) {
            continue;
        }
        // The row is aligned to the right. With 3 shown, slots 0, 1 and 2 are 2, 1 and 0 steps
        // from the right, so the last sits at x = 0. The index is cast to int because slots past
        // the shown ones give a negative step; `Set` has hidden those.
        const float fromRight = static_cast<float>(shown - 1 - static_cast<int>(k));
        rect->SetAnchoredPosition({-fromRight * (kSlotWidth + kSlotGap), rect->anchoredPosition().y});
    }
}

void CoopEventTaskIconUIBehaviour::Set(const std::shared_ptr<CoopEventBehaviour::EventTask>& task) {
    currentTask = task;
    // Dropped before anything else is decided, so the previous task's tick does not outlive the
    // change, even when the new task is unusable.
    m_PerSecond.Unsubscribe();
    if (!TaskUsable()) {
        ShowPanel(false);
        UpdateCorner();
        return;
    }
    ShowPanel(true);
    const std::vector<CoopEventBehaviour::EventSubTask>& goals = task->subtaskList;
    const std::size_t slots = std::min(goals.size(), static_cast<std::size_t>(kSlots));
    for (std::size_t k = 0; k < targetUIList.size(); ++k) {
        // A usable task has a goal: the first slot always shows.
        Show(targetUIList[k].Get(), k < slots);
        if (k < slots) {
            ShowGoalIcon(At(taskImageList, k), goals[k].spriteName);
        }
    }
    PlaceSlots(static_cast<int>(slots));
    const int now = NowWhole();
    // A completed task counts as going even after its end time, so it keeps its numbers instead of
    // the time-over text.
    const bool going = Completed(*task) || task->isUnlimitedTime || now < task->endTime;
    const std::string timeOver = going ? std::string() : LocalizationManager::GetText("COOP_EVENT_ICON_TIME_IS_OVER_TEXT");
    for (std::size_t k = 0; k < slots; ++k) {
        const auto& goal = goals[k];
        const bool done = goal.progress >= goal.count;
        std::string text;
        if (going) {
            // Progress beyond the goal is capped: 7 of 5 reads 5/5. Once the time is over, a goal
            // at 3 of 5 shows the time-over text, while one that was reached still reads 5/5.
            text = ProgressText(std::min(goal.progress, goal.count), goal.count);
        } else {
            text = done ? ProgressText(goal.count, goal.count) : timeOver;
        }
        BuiltInLook::SetText(At(progressTextList, k), text);
        BuiltInLook::SetShown(At(markImageList, k), done);
    }
    // Narrower than `going`: completed and unlimited tasks cannot run out, so they need no tick.
    if (going && !task->isUnlimitedTime && now < task->endTime && !Completed(*task)) {
        if (TimeManager* clock = TimeManager::Singleton()) {
            const engine::Ref<CoopEventTaskIconUIBehaviour> self(this);
            m_PerSecond = clock->UpdatePerSecondAction.Subscribe([self] {
                if (CoopEventTaskIconUIBehaviour* panel = self.Get()) {
                    panel->PerSecondUpdate();
                }
            });
        }
    }
    // The panel was shown above without asking the HUD; this call hides it again if the HUD or a
    // visit does not allow it.
    CheckShowPanel();
}

void CoopEventTaskIconUIBehaviour::CheckShowPanel() {
    bool shown = HudShowsTaskIcons() && TaskUsable();
    if (shown) {
        // `TaskUsable` has just ruled out a null task.
        const CoopEventBehaviour::EventTask& task = *currentTask;
        shown = Completed(task) || task.isUnlimitedTime || NowWhole() < task.endTime || TimeOverButStillShown();
    }
    ShowPanel(shown);
    // The panel may have appeared or gone, so the HUD lays out its corner icons after the change,
    // not before.
    UpdateCorner();
}

// Gives the number of slots the task takes up, at most `kSlots`, or 0 when it has nothing to show.
// Unlike `TaskUsable`, it lets the points animation rule a task out only once that task is
// completed.
int CoopEventTaskIconUIBehaviour::GetSubtaskCount() const {
    if (!RecordActive() || !currentTask || currentTask->subtaskList.empty() || currentTask->isCanceled ||
        (Completed(*currentTask) && currentTask->isAnimatedAddPoints)) {
        return 0;
    }
    const CoopEventBehaviour::EventTask& task = *currentTask;
    const bool over = !task.isUnlimitedTime && !Completed(task) && NowWhole() >= task.endTime;
    // A panel that is still active keeps its count after the time runs out. Only a hidden one
    // drops to 0, and then only if `TimeOverButStillShown` does not hold it.
    if (!gameObject().activeSelf() && over && !TimeOverButStillShown()) {
        return 0;
    }
    return static_cast<int>(std::min(task.subtaskList.size(), static_cast<std::size_t>(kSlots)));
}

void CoopEventTaskIconUIBehaviour::PerSecondUpdate() {
    // The state is tested afresh on each tick, because the task may have been completed since
    // `Set` subscribed.
    if (!currentTask || currentTask->isUnlimitedTime || NowWhole() < currentTask->endTime ||
        Completed(*currentTask)) {
        return;
    }
    if (const auto& record = CoopEventBehaviour::data) {
        // The subscription stays until the next `Set`, so this call repeats each second while the
        // same unfinished task stays bound.
        record->CheckCurrentTask();
    }
}

void CoopEventTaskIconUIBehaviour::OnClick(int subTaskIndex) {
    if (!currentTask) {
        return;
    }
    const auto& goals = currentTask->subtaskList;
    // The sign is tested before the cast, as a negative index would turn into a huge unsigned
    // number. Clicks on slots beyond the goal list do nothing while the task is running.
    const bool has = subTaskIndex >= 0 && static_cast<std::size_t>(subTaskIndex) < goals.size();
    const bool over = !currentTask->isUnlimitedTime && NowWhole() >= currentTask->endTime;
    // Once the task is completed or its time is over, a click opens the event's general help
    // whichever slot was hit.
    if (Completed(*currentTask) || over) {
        TutorialManager::ShowHelp(std::string("outmap_coop_event"));
        return;
    }
    if (has) {
        const auto& goal = goals[static_cast<std::size_t>(subTaskIndex)];
        // Help is offered only for a goal still short of its count; a click on a finished one does
        // nothing.
        if (goal.progress < goal.count) {
            TutorialManager::ShowHelp(goal.attachedTo, goal.attachEvent);
        }
    }
}
