/*
 * Draws one task row, passes its tap to the window and animates the row's folding away and return.
 * The row stores only an index and asks the window for the task each time, so a new pack shows up
 * at the next UpdateValues without rebinding. BindParts runs once, from whichever of Initialize
 * and UpdateValues comes first, and the later methods work on the references it fills. The
 * animated and the immediate ways of showing or hiding act on the same scale and image alphas, so
 * the immediate ones stop running routines first.
 */
#include "src/events/competitions/BalloonSellerTaskEventElementUIBehaviour.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "src/core/TimeManager.h"
#include "src/events/competitions/BalloonSellerEventTask.h"
#include "src/events/competitions/BalloonSellerEventTaskPack.h"
#include "src/events/competitions/BalloonSellerTaskEventUIBehaviour.h"
#include "src/events/competitions/BalloonSellerTaskEventWindowMainPrefabUIBehaviour.h"
#include "src/events/competitions/CompetitionHelpers.h"
#include "src/events/competitions/EventTemplateFields.h"
#include "src/events/competitions/EventWindowParts.h"
#include "src/services/LocalizationManager.h"
#include "src/ui/BuiltInLook.h"
#include "src/ui/ItemCountElementUIBehaviour.h"
#include "src/ui/ItemProgressElementUIBehaviour.h"
#include "src/ui/TargetUIBehaviour.h"

namespace {

using competitions::SetShown;
using Row = BalloonSellerTaskEventElementUIBehaviour;

constexpr engine::Color kRowNormal{0.98f, 0.84f, 0.80f, 1.0f};
constexpr engine::Color kRowSelected{1.0f, 0.93f, 0.55f, 1.0f};

engine::GameObject* Child(engine::GameObject& root, const std::string& name) {
    return EventWindowParts::FindObject(root, name);
}

}  // namespace

// A widget already on the object is returned untouched, so the settings below apply only to one
// made here. The window body uses this too, for its reward panel and its flying rewards.
ItemCountElementUIBehaviour* Row::BindItemCount(engine::GameObject* object) {
    if (object == nullptr) {
        return nullptr;
    }
    if (auto* made = object->GetComponent<ItemCountElementUIBehaviour>()) {
        return made;
    }
    auto* widget = object->AddComponent<ItemCountElementUIBehaviour>();
    // Points, not a stack of things: the count stands without its "x".
    widget->muteX = true;
    widget->itemImage = EventWindowParts::Find<engine::Image>(*object, "Icon");
    widget->countText = EventWindowParts::Find<engine::Text>(*object, "Count");
    return widget;
}

ItemProgressElementUIBehaviour* Row::BindItemProgress(engine::GameObject* object) {
    if (object == nullptr) {
        return nullptr;
    }
    if (auto* made = object->GetComponent<ItemProgressElementUIBehaviour>()) {
        return made;
    }
    auto* widget = object->AddComponent<ItemProgressElementUIBehaviour>();
    widget->itemImage = EventWindowParts::Find<engine::Image>(*object, "Icon");
    widget->countText = EventWindowParts::Find<engine::Text>(*object, "Count");
    // The tick is kept as an object, not an image, because UpdateValues shows or hides it as a
    // whole for each goods entry.
    if (engine::Image* mark = EventWindowParts::Find<engine::Image>(*object, "Mark")) {
        widget->markGameObject = &mark->gameObject();
        BuiltInLook::SetIcon(mark, "balloon_seller_task_done");
    }
    return widget;
}

// The flag is set before the lookups, so a part missing now is not searched for again by later
// calls. References that are already filled are kept.
void Row::BindParts() {
    if (m_Bound) {
        return;
    }
    m_Bound = true;
    engine::GameObject& root = gameObject();
    rectTransform = engine::RectTransform::Of(root);
    if (!normalPanel) normalPanel = Child(root, kNormalPanelName);
    if (!completedPanel) completedPanel = Child(root, kCompletedPanelName);
    if (!updatingPanel) updatingPanel = Child(root, kUpdatingPanelName);
    if (!taskSelectButton) taskSelectButton = EventWindowParts::Find<engine::Button>(root, kSelectButtonName);
    if (!markImage) markImage = EventWindowParts::Find<engine::Image>(root, kMarkImageName);
    BuiltInLook::SetIcon(markImage.Get(), "balloon_seller_task_mark");
    if (engine::GameObject* normal = normalPanel.Get()) {
        if (!rewardElement) rewardElement = BindItemCount(Child(*normal, kRewardName));
        if (m_RecipeElements.empty()) {
            for (int i = 0; i < kGoods; ++i) {
                // A goods object the template lacks adds no entry, so an element's position is the
                // order in which it was found. UpdateValues pairs that position with the subtask
                // of the same index.
                if (auto* goods = BindItemProgress(Child(*normal, kGoodsName + std::to_string(i)))) {
                    m_RecipeElements.emplace_back(goods);
                }
            }
        }
    }
    if (engine::GameObject* done = completedPanel.Get()) {
        BuiltInLook::SetIcon(EventWindowParts::Find<engine::Image>(*done, kDoneImageName), "balloon_seller_task_done");
        BuiltInLook::SetText(EventWindowParts::Find<engine::Text>(*done, kDoneTextName),
                             LocalizationManager::GetText("BALLOON_SELLER_WINDOW_TASK_DONE_TEXT"));
    }
    // The row's highlight tints its face; it is the button's tap target too.
    if (engine::Button* button = taskSelectButton.Get(); button != nullptr && !targetUI) {
        if (engine::Image* face = EventWindowParts::Find<engine::Image>(button->gameObject(), "Face")) {
            // The normal colour is passed for two of the three states, so only the selected one
            // stands out.
            TargetUIBehaviour* target = BuiltInLook::ColourStates(button->gameObject(), *face, kRowNormal, kRowSelected,
                                                                  kRowNormal);
            button->SetTargetGraphic(target);
            target->selectable = button;
            targetUI = target;
        }
    }
}

// The index is the row's position in the window's list. It picks the task and also sets how long
// the row waits in a staggered animation.
void Row::Initialize(BalloonSellerTaskEventWindowMainPrefabUIBehaviour* window, int index) {
    BindParts();
    mainWindowUI = window;
    m_TaskIndex = index;
    if (engine::Button* button = taskSelectButton.Get()) {
        const engine::Ref<Row> self(this);
        // The subscription is kept in a member, and a second Initialize replaces it. The handler
        // holds a reference, so a tap after the row is gone does nothing.
        m_Click = button->onClick().Subscribe([self] {
            if (Row* row = self.Get()) {
                row->ClickToSelectTask();
            }
        });
    }
}

BalloonSellerEventTask* Row::task() const {
    const BalloonSellerTaskEventWindowMainPrefabUIBehaviour* window = mainWindowUI.Get();
    return window != nullptr ? window->TaskAt(m_TaskIndex) : nullptr;
}

void Row::ClickToSelectTask() {
    if (BalloonSellerTaskEventWindowMainPrefabUIBehaviour* window = mainWindowUI.Get()) {
        // With no task at this index the call passes null, which clears the window's selection.
        window->SelectTask(task());
    }
}

// Redraws the whole row from the current task. A row beyond the end of the pack hides its own
// object and returns, and a later call shows it again once a task exists at its index.
void Row::UpdateValues() {
    BindParts();
    BalloonSellerEventTask* shown = task();
    SetShown(&gameObject(), shown != nullptr);
    if (shown == nullptr) {
        return;
    }
    engine::Button* button = taskSelectButton.Get();
    if (shown->isRewarded) {
        SetShown(completedPanel.Get(), true);
        SetShown(updatingPanel.Get(), false);
        SetShown(normalPanel.Get(), false);
        // A claimed task can no longer be picked, so the row stops taking taps.
        if (button != nullptr) {
            button->SetInteractable(false);
        }
    } else {
        SetShown(completedPanel.Get(), false);
        SetShown(updatingPanel.Get(), false);
        SetShown(normalPanel.Get(), true);
        if (ItemCountElementUIBehaviour* reward = rewardElement.Get()) {
            reward->SetItem(shown->rewardItem);
        }
        for (std::size_t i = 0; i < m_RecipeElements.size(); ++i) {
            ItemProgressElementUIBehaviour* goods = m_RecipeElements[i].Get();
            if (goods == nullptr) {
                continue;
            }
            // A pack may give a task fewer subtasks than the row has goods widgets. The surplus
            // widgets get no subtask, so they are hidden and emptied below.
            const BalloonSellerEventSubTask* subtask = i < shown->subtaskList.size() ? &shown->subtaskList[i] : nullptr;
            goods->isProgress = true;
            goods->progressCount = subtask != nullptr ? subtask->progress : 0;
            // Progress may exceed the amount: for an amount of 5, progress of 5 or 7 shows the
            // tick and 4 does not. A subtask without an item has no amount and is not done.
            const bool done = subtask != nullptr && subtask->item && subtask->progress >= subtask->item->amount();
            SetShown(&goods->gameObject(), subtask != nullptr && subtask->item);
            goods->SetItem(subtask != nullptr ? subtask->item : std::nullopt);
            SetShown(goods->markGameObject.Get(), done);
        }
        const BalloonSellerTaskEventWindowMainPrefabUIBehaviour* window = mainWindowUI.Get();
        const BalloonSellerEventTaskPack* pack = window != nullptr ? window->shownPack() : nullptr;
        if (button != nullptr) {
            // Taps stop exactly at the end time, since the comparison is strict. Without a window
            // or a pack the row takes none either.
            button->SetInteractable(pack != nullptr && TimeManager::currentTime() < pack->endTime);
        }
    }
    // The highlight depends on the task just drawn and on the time, so it is worked out again
    // after each redraw.
    CheckSelected();
}

void Row::CheckSelected() {
    TargetUIBehaviour* target = targetUI.Get();
    if (target == nullptr) {
        return;
    }
    // The registry's window body answers, as any row of it would ask.
    const BalloonSellerTaskEventUIBehaviour* shell = BalloonSellerTaskEventUIBehaviour::Current();
    const BalloonSellerTaskEventWindowMainPrefabUIBehaviour* body =
        shell != nullptr ? shell->mainPrefabWindow.Get() : nullptr;
    const bool selected = body != nullptr && body->IsTaskSelected(task());
    target->SetState(selected ? TargetUIBehaviour::State::Selected : TargetUIBehaviour::State::Normal);
}

// Collects the images on each call, as the widgets are bound at run time. An entry may be an empty
// reference when a template has no such image, which is why Animate tests each one.
std::vector<engine::Ref<engine::Image>> Row::FadedImages() const {
    std::vector<engine::Ref<engine::Image>> images;
    if (const ItemCountElementUIBehaviour* reward = rewardElement.Get()) {
        images.push_back(reward->itemImage);
    }
    for (const auto& goods : m_RecipeElements) {
        if (const ItemProgressElementUIBehaviour* widget = goods.Get()) {
            images.push_back(widget->itemImage);
        }
    }
    images.push_back(markImage);
    return images;
}

// The scale starts from its present value and goes to the target, while each alpha starts from the
// value passed in. Texts are not faded; they shrink with the row.
void Row::Animate(float duration, float from, float to) {
    // A row that is hidden, or sits under a hidden parent, starts no routines. The window uses
    // SetHide and SetShow when its task panel is not visible.
    if (!gameObject().activeInHierarchy()) {
        return;
    }
    // With the default step of 0.1, row 0 starts at once and row 2 after 0.2 seconds. Given the
    // default duration of 0.3, row 2 finishes at 0.5 seconds.
    const float delay = animatedTaskRefreshDurationStepDelay * static_cast<float>(m_TaskIndex);
    engine::Ref<engine::Transform> transform = engine::Transform::Of(gameObject());
    const Tween::Easing easing = animatedTaskRefreshAlphaEasying;
    StartRoutine(Tween::Scale(duration, transform, engine::Vector3{to, to, to}, easing, {}, 0.0f, {}, delay));
    for (const engine::Ref<engine::Image>& image : FadedImages()) {
        if (image) {
            StartRoutine(Tween::Alpha(duration, engine::Ref<engine::Graphic>(image.Get()), from, to, easing, {}, 0.0f,
                                      delay));
        }
    }
}

void Row::AnimationHide() { Animate(animatedTaskRefreshDurationStepHide, 1.0f, 0.0f); }

void Row::AnimationShow() { Animate(animatedTaskRefreshDurationStepShow, 0.0f, 1.0f); }

// Stopping the routines comes first, otherwise a staggered tween still waiting or running would
// overwrite the values set here. Of the images only the mark is changed; at scale 0 the others are
// out of sight anyway.
void Row::SetFaded(float scale, float alpha) {
    StopAllRoutines();
    engine::Transform::Of(gameObject())->SetLocalScale(engine::Vector3{scale, scale, scale});
    if (engine::Image* mark = markImage.Get()) {
        Tween::Alpha(mark, alpha);
    }
}

void Row::SetHide() { SetFaded(0.0f, 0.0f); }

void Row::SetShow() {
    SetFaded(1.0f, 1.0f);
    // AnimationHide leaves the reward and goods images at alpha 0, and SetFaded restores only the
    // mark. Without this loop a row reset after a hide would come back with invisible icons.
    for (const engine::Ref<engine::Image>& image : FadedImages()) {
        Tween::Alpha(image.Get(), 1.0f);
    }
}

void Row::AnimationReset() { SetShow(); }

// Reads the timings onto the row component already on the object. If there is none, a problem is
// reported under the block's name and nothing is read.
void Row::ReadTemplateValues(engine::GameObject& object, const engine::JSONNode& block,
                             engine::ObjectTemplateBuilder::Problems& problems) {
    Row* row = object.GetComponent<Row>();
    if (row == nullptr) {
        problems.Add(kValuesBlock, "has no task row to set");
        return;
    }
    EventTemplateFields{{{"animatedTaskRefreshDurationStepDelay", &row->animatedTaskRefreshDurationStepDelay},
                         {"animatedTaskRefreshDurationStepHide", &row->animatedTaskRefreshDurationStepHide},
                         {"animatedTaskRefreshDurationStepShow", &row->animatedTaskRefreshDurationStepShow}},
                        {},
                        {{"animatedTaskRefreshAlphaEasying", &row->animatedTaskRefreshAlphaEasying}}}
        .Read(block, problems);
}
