/*
 * Shows one wheel slot's prize and cross-fades to the next when the host answers with another
 * record. UpdateElement asks the host, compares the answer with the last one, fills the outgoing
 * and incoming widgets and starts ChangeItemCoroutine on the UIManager, which animates them and
 * hides the outgoing one. One change runs at a time: UpdateElement stops the previous one before
 * it touches the widgets. Initialize has to come before an update that should show a prize, as
 * without a host the answer is none.
 */
#include "src/events/competitions/CompetitionWheelElementUIBehaviour.h"

#include "engine/core/GameObject.h"
#include "engine/core/RoutineScheduler.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "src/ui/BaseWindowPrefabUIBehaviour.h"
#include "src/ui/ItemCountElementUIBehaviour.h"
#include "src/ui/UIManager.h"

namespace {

using SlotParts = BaseWindowPrefabUIBehaviour;

engine::Ref<ItemCountElementUIBehaviour> Widget(engine::GameObject& root, const char* name) {
    engine::GameObject* object = SlotParts::FindPart(root, name);
    if (object == nullptr) {
        return {};
    }
    return engine::Ref<ItemCountElementUIBehaviour>(ItemCountElementUIBehaviour::OfTemplateCell(*object));
}

engine::Ref<engine::Graphic> GraphicRef(engine::Graphic* graphic) {
    return engine::Ref<engine::Graphic>(graphic);
}

}  // namespace

void CompetitionWheelElementUIBehaviour::Awake() { BindParts(); }

void CompetitionWheelElementUIBehaviour::BindParts() {
    if (m_Bound) {
        return;
    }
    // Awake, Initialize and UpdateElement each call this and only the first call searches, so
    // m_PartNames has to be set by then. References that are already set are kept.
    m_Bound = true;
    engine::GameObject& root = gameObject();
    if (!rectTransform) {
        rectTransform = engine::RectTransform::Find(root);
    }
    if (!itemCountUI) {
        itemCountUI = Widget(root, m_PartNames.item);
    }
    if (!prevItemCountUI) {
        prevItemCountUI = Widget(root, m_PartNames.prevItem);
    }
    // Comes after itemCountUI is resolved, because a template without a picture part of its own
    // falls back to the item widget's picture.
    if (!itemImageRT) {
        engine::GameObject* part =
            m_PartNames.itemImage != nullptr ? SlotParts::FindPart(root, m_PartNames.itemImage) : nullptr;
        if (part != nullptr) {
            itemImageRT = engine::RectTransform::Of(*part);
        } else if (ItemCountElementUIBehaviour* item = itemCountUI.Get();
                   item != nullptr && item->itemImage) {
            itemImageRT = engine::RectTransform::Find(item->itemImage->gameObject());
        }
    }
    if (ItemCountElementUIBehaviour* previous = prevItemCountUI.Get()) {
        previous->gameObject().SetActive(false);
    }
}

// The UIManager runs the fades, so they could outlive the slot if they were not stopped here.
void CompetitionWheelElementUIBehaviour::OnDestroy() { StopChange(); }

void CompetitionWheelElementUIBehaviour::Initialize(ICompetitionWheelUI* wheel, engine::Component* host, int index) {
    // A slot of a panel not shown yet has had no Awake.
    BindParts();
    parentWheel = wheel;
    // parentWheel is a plain pointer that cannot tell when its host is destroyed; m_Host can, and
    // UpdateElement checks it before the call.
    m_Host = host;
    virtualNumber = index;
}

void CompetitionWheelElementUIBehaviour::SetAlpha(engine::Graphic* graphic, float alpha) {
    if (graphic != nullptr) {
        engine::Color colour = graphic->color();
        colour.a = alpha;
        graphic->SetColor(colour);
    }
}

void CompetitionWheelElementUIBehaviour::SetWidgetAlpha(ItemCountElementUIBehaviour* widget, float alpha) {
    if (widget != nullptr) {
        SetAlpha(widget->itemImage.Get(), alpha);
        SetAlpha(widget->countText.Get(), alpha);
        SetAlpha(widget->itemBackground.Get(), alpha);
    }
}

// Leaves alphas and visibility wherever the fade had got to, so a caller that goes on using the
// widgets has to set them. Without a UIManager the handles are only dropped.
void CompetitionWheelElementUIBehaviour::StopChange() {
    UIManager* ui = UIManager::Singleton();
    if (changeCoroutine.IsValid()) {
        if (ui != nullptr) {
            ui->StopRoutine(changeCoroutine);
        }
        changeCoroutine = {};
    }
    for (const engine::RoutineHandle& fade : m_Fades) {
        if (ui != nullptr && fade.IsValid()) {
            ui->StopRoutine(fade);
        }
    }
    m_Fades.clear();
}

void CompetitionWheelElementUIBehaviour::UpdateElement(bool immediate) {
    BindParts();
    // A host that went answers nothing any more.
    const MainManager::Item* record = parentWheel != nullptr && m_Host ? parentWheel->GetItem(virtualNumber) : nullptr;
    // Before the first answer lastRecord is null too, so without m_Applied a first answer of none
    // would pass for no change and the widgets would keep the template's look. Records are
    // compared by address, so new contents at the same address start no update.
    if (m_Applied && record == lastRecord) {
        return;
    }
    m_Applied = true;
    StopChange();
    ItemCountElementUIBehaviour* current = itemCountUI.Get();
    ItemCountElementUIBehaviour* previous = prevItemCountUI.Get();
    const std::optional<MainManager::Item> incoming =
        record != nullptr ? std::optional<MainManager::Item>(*record) : std::nullopt;
    // A widget that showed no item was hidden by it.
    if (current != nullptr && incoming) {
        current->gameObject().SetActive(true);
    }
    if (!lastItem || immediate) {
        if (previous != nullptr) {
            previous->gameObject().SetActive(false);
        }
        SetWidgetAlpha(current, 1.0f);
        if (current != nullptr) {
            current->SetItem(incoming);
        }
    } else {
        if (previous != nullptr) {
            previous->gameObject().SetActive(true);
            previous->SetItem(lastItem);
        }
        if (current != nullptr) {
            current->SetItem(incoming);
        }
        UIManager* ui = UIManager::Singleton();
        if (ui != nullptr && incoming) {
            const engine::RoutineHandle started =
                ui->StartRoutine(ChangeItemCoroutine(engine::Ref<CompetitionWheelElementUIBehaviour>(this)));
            // A routine that ended within its start is not stored: its handle would keep
            // isChanging true with nothing left to clear it.
            changeCoroutine =
                engine::RoutineScheduler::IsRunning(started) ? started : engine::RoutineHandle{};
        }
        if (!changeCoroutine.IsValid()) {
            // Nobody to run the fade, or nothing to fade to: the new item at once.
            if (previous != nullptr) {
                previous->gameObject().SetActive(false);
            }
            SetWidgetAlpha(current, 1.0f);
        }
    }
    // lastItem is a copy, so the next change can fade the old prize out even if its record is gone
    // by then; lastRecord is compared here but not read through.
    lastItem = incoming;
    lastRecord = record;
}

engine::Routine CompetitionWheelElementUIBehaviour::ChangeItemCoroutine(
    engine::Ref<CompetitionWheelElementUIBehaviour> slot) {
    CompetitionWheelElementUIBehaviour* self = slot.Get();
    UIManager* ui = UIManager::Singleton();
    if (self == nullptr || ui == nullptr) {
        co_return;
    }
    const FadeTimes times = self->ChangeTimes();
    ItemCountElementUIBehaviour* previous = self->prevItemCountUI.Get();
    ItemCountElementUIBehaviour* current = self->itemCountUI.Get();
    engine::Ref<engine::Graphic> currentPicture;
    if (previous != nullptr) {
        SetAlpha(previous->itemImage.Get(), 1.0f);
        SetAlpha(previous->countText.Get(), 1.0f);
        if (engine::Image* background = previous->itemBackground.Get()) {
            SetAlpha(background, 1.0f);
            // The fades kept in m_Fades are routines of their own, so they run beside the one
            // awaited below, and StopChange can end them too.
            self->m_Fades.push_back(
                ui->StartRoutine(Tween::Alpha(times.timeOff, GraphicRef(background), self->alphaEasyingOff)));
        }
        self->m_Fades.push_back(
            ui->StartRoutine(Tween::AlphaText(times.timeOff, previous->countText, self->alphaEasyingOff)));
        self->m_Fades.push_back(ui->StartRoutine(
            Tween::Alpha(times.timeOff, GraphicRef(previous->itemImage.Get()), self->alphaEasyingOff)));
    }
    if (current != nullptr) {
        // Set to zero before the wait of delayOn, or the new item could be seen until its fade
        // begins.
        SetAlpha(current->itemImage.Get(), 0.0f);
        SetAlpha(current->countText.Get(), 0.0f);
        if (engine::Image* background = current->itemBackground.Get()) {
            SetAlpha(background, 0.0f);
            self->m_Fades.push_back(ui->StartRoutine(Tween::Alpha(
                times.timeOn, GraphicRef(background), self->alphaEasyingOn, {}, 0.0f, times.delayOn)));
        }
        self->m_Fades.push_back(ui->StartRoutine(Tween::AlphaText(
            times.timeOn, current->countText, self->alphaEasyingOn, {}, 0.0f, times.delayOn)));
        currentPicture = GraphicRef(current->itemImage.Get());
    }
    const Tween::Easing on = self->alphaEasyingOn;
    // The routine ends with the incoming picture's fade.
    co_await Tween::Alpha(times.timeOn, currentPicture, on, {}, 0.0f, times.delayOn);
    // The slot may have been destroyed during the wait, so it is looked up again; self, previous
    // and current must not be used past this point.
    CompetitionWheelElementUIBehaviour* after = slot.Get();
    if (after == nullptr) {
        co_return;
    }
    // With the default times both fades take 0.5 seconds, so the old item has faded out when its
    // widget is hidden. A ChangeTimes override keeps this as long as timeOff is at most delayOn
    // plus timeOn.
    if (ItemCountElementUIBehaviour* gone = after->prevItemCountUI.Get()) {
        gone->gameObject().SetActive(false);
    }
    SetWidgetAlpha(after->itemCountUI.Get(), 1.0f);
    // This routine ends right after: forgotten, not stopped; its fades are done.
    after->changeCoroutine = {};
    after->m_Fades.clear();
}
