/*
 * Draws one reward slot of a milestone and passes its clicks on to the row. The item is written at
 * once into the images and texts of all looks but the locked one, and state only switches which
 * panel is visible, so the two can be set in either order. BindHandlers connects the button and
 * the hint target once, and a hint uses up the click that follows it.
 */
#include "src/coop/event/CoopEventMilestoneRewardElementUIBehaviour.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "src/services/MainManagerFormatters.h"
#include "src/ui/BuiltInLook.h"
#include "src/ui/HintUIBehaviour.h"
#include "src/ui/ItemCountElementUIBehaviour.h"
#include "src/ui/TargetUIBehaviour.h"

namespace {

void ShowObject(engine::GameObject* object, bool shown) {
    if (object != nullptr) {
        object->SetActive(shown);
    }
}

}  // namespace

void CoopEventMilestoneRewardElementUIBehaviour::OnEnable() { BindHandlers(); }

// Reached from both OnEnable and the row's Initialize. The first call that finds itemButton set
// does the binding and later ones return, so one click is not reported twice.
void CoopEventMilestoneRewardElementUIBehaviour::BindHandlers() {
    // The look sets the controls after the slot is added, so the first
    // showing with its controls in place binds them.
    if (m_Bound || !itemButton) {
        return;
    }
    m_Bound = true;
    if (engine::Button* button = itemButton.Get()) {
        m_Click = button->onClick().Subscribe([this] { OnItemClick(); });
    }
    // The target gets no second try once the button is bound, so it has to be assigned by then.
    if (TargetUIBehaviour* target = itemTargetUIBehaviour.Get()) {
        target->OnHintShow = [this] { OnHintShow(); };
    }
}

void CoopEventMilestoneRewardElementUIBehaviour::item(const std::optional<MainManager::Item>& value) {
    m_Item = value;
    if (m_Item) {
        for (engine::Image* image : {unlockedItemImage.Get(), activeItemImage.Get(), waitItemImage.Get(),
                                     collectedItemImage.Get()}) {
            ItemCountElementUIBehaviour::LoadIcon(image, m_Item->name_id, std::string(), false);
        }
        const std::string count = MainManager::AddX(static_cast<std::int64_t>(m_Item->amount()));
        for (engine::Text* text :
             {unlockedCountText.Get(), activeCountText.Get(), waitCountText.Get(), collectedCountText.Get()}) {
            BuiltInLook::SetText(text, count);
        }
    }
    // An empty item hides the whole slot. The old icon and count stay in the hidden controls until
    // the next item overwrites them.
    gameObject().SetActive(m_Item.has_value());
}

void CoopEventMilestoneRewardElementUIBehaviour::state(State value) {
    m_State = value;
    for (engine::GameObject* panel :
         {lockedPanel.Get(), unlockedPanel.Get(), activePanel.Get(), collectedPanel.Get(), waitPanel.Get()}) {
        ShowObject(panel, false);
    }
    switch (value) {
        case State::LockedByLeague:
        case State::Locked:
        case State::LockedByEvent:
            ShowObject(lockedPanel.Get(), true);
            break;
        case State::Unlocked:
            ShowObject(unlockedPanel.Get(), true);
            break;
        case State::Active:
        case State::Selected:
            ShowObject(activePanel.Get(), true);
            // Both states share the panel, so the mark is set either way; going back to Active
            // clears it.
            ShowObject(markGameObject.Get(), value == State::Selected);
            break;
        case State::Collected:
            ShowObject(collectedPanel.Get(), true);
            break;
        case State::WaitNewData:
            ShowObject(waitPanel.Get(), true);
            break;
    }
}

std::optional<HudUIBehaviour::Icon> CoopEventMilestoneRewardElementUIBehaviour::icon() const {
    if (!m_Item) {
        return std::nullopt;
    }
    engine::Image* image = activeItemImage.Get();
    // The active look's image is used whichever panel is showing; without it the icon carries a
    // null transform.
    return HudUIBehaviour::Icon(m_Item->name_id, image != nullptr ? &image->rectTransform() : nullptr);
}

void CoopEventMilestoneRewardElementUIBehaviour::OnItemClick() {
    // After a hint the next click only clears the flag and picks nothing; the one after it is
    // passed on.
    if (m_IsHint) {
        m_IsHint = false;
        return;
    }
    if (OnClick) {
        OnClick(*this);
    }
}

void CoopEventMilestoneRewardElementUIBehaviour::OnHintShow() {
    if (m_State == State::Locked || m_State == State::LockedByEvent || !m_Item) {
        return;
    }
    m_IsHint = true;
    HintUIBehaviour* hint = HintUIBehaviour::Current();
    TargetUIBehaviour* target = itemTargetUIBehaviour.Get();
    if (hint != nullptr && target != nullptr) {
        hint->Activate(m_Item->name_id, engine::RectTransform::Of(target->gameObject()));
    }
}
