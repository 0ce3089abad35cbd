/*
 * Keeps an integer inside a range and steps it from a minus and a plus button, either once per
 * click or repeatedly while a button is held. Initialize picks the mode from `delay`, and both
 * modes end in ClickAction, which sizes the step and passes the result to SetInputValue. That
 * method clamps the value, redraws the text, icon and nested item element, updates the buttons and
 * then tells the listener. Set, SetKeys and SetIcons go through it too, so owners call Initialize
 * first and then give the range.
 */
#include "src/ui/InputRangeUIBehaviour.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "src/features/tutorial/TutorialManager.h"
#include "src/services/LocalizationManager.h"
#include "src/services/TextUtil.h"
#include "src/ui/ItemCountElementUIBehaviour.h"
#include "src/ui/TargetUIBehaviour.h"
#include "src/ui/UIManager.h"

void InputRangeUIBehaviour::Initialize() {
    // Starts the list anew, so a second call does not keep the earlier subscriptions beside the
    // new ones.
    wiring_.clear();
    if (delay <= 0.0f) {
        if (decButton) {
            wiring_.push_back(decButton->onClick().Subscribe([this] { ClickAction(true, 0.0f); }));
        }
        if (incButton) {
            wiring_.push_back(incButton->onClick().Subscribe([this] { ClickAction(false, 0.0f); }));
        }
        return;
    }
    HoldFrom(decButton.Get(), true);
    HoldFrom(incButton.Get(), false);
    if (itemImageButton) {
        wiring_.push_back(itemImageButton->onClick().Subscribe([this] { OnItemImageClick(); }));
    }
}

void InputRangeUIBehaviour::OnItemImageClick() {
    ItemCountElementUIBehaviour::ShowWhereToGet(item().name_id);
}

void InputRangeUIBehaviour::Set(int min, int max) {
    m_Min = min;
    m_Max = max;
    int value = min;
    switch (defaultValue) {
        case DefaultValue::Min:
            value = min;
            break;
        case DefaultValue::Start:
            // Capped at the top here; a `start` below `min` is raised by the clamp in
            // SetInputValue.
            value = std::min(start, max);
            break;
        case DefaultValue::Middle:
            // The half is cut off by the cast: 0 to 5 gives 0 + 2.5, so 2.
            value = static_cast<int>(static_cast<float>(min) + static_cast<float>(max - min) * 0.5f);
            break;
        case DefaultValue::Max:
            value = max;
            break;
    }
    SetInputValue(value);
    m_Keys.reset();
    m_Icons.reset();
}

void InputRangeUIBehaviour::SetKeys(std::vector<std::string> keys) {
    Set(0, static_cast<int>(keys.size()) - 1);
    m_Keys = std::move(keys);
}

void InputRangeUIBehaviour::SetIcons(std::vector<std::string> icons) {
    Set(0, static_cast<int>(icons.size()) - 1);
    m_Icons = std::move(icons);
}

void InputRangeUIBehaviour::SetInputValue(int v) {
    // Taken on each call, so after a call that changes nothing the previous value equals the
    // current one.
    m_PrevValue = m_InputValue;
    // An empty list gives a range whose top is below its bottom: the bottom wins.
    m_InputValue = std::max(m_Min, std::min(v, m_Max));
    // Null when there is no list or the value is no index of it, as with an empty list, where
    // value 0 meets size 0. The icon then stays as it was and the key text becomes empty.
    const auto entry = [this](const std::optional<std::vector<std::string>>& list) -> const std::string* {
        if (!list || m_InputValue < 0 || static_cast<std::size_t>(m_InputValue) >= list->size()) {
            return nullptr;
        }
        return &(*list)[static_cast<std::size_t>(m_InputValue)];
    };
    if (itemImage && m_Icons) {
        if (const std::string* icon = entry(m_Icons)) {
            itemImage->SetSprite(MainManager::LoadSpriteIcon(*icon, false));
        }
    }
    if (text) {
        std::string shown;
        if (m_Keys) {
            const std::string* key = entry(m_Keys);
            shown = key != nullptr ? LocalizationManager::GetText(*key) : std::string();
        } else {
            shown = std::to_string(m_InputValue);
            if (!onlyValue) {
                // Value 3 of 10 reads "x3" with `hasX` and "3/10" without it.
                shown = hasX ? "x" + shown : shown + "/" + std::to_string(m_Max);
            }
        }
        TextUtil::SetText(text.Get(), shown);
    }
    if (itemCountElementUIBehaviour) {
        itemCountElementUIBehaviour->SetItem(item());
    }
    // Besides greying the buttons, this ends a running hold, since the hold handler checks whether
    // its button is still interactable.
    if (hasGrayscale) {
        if (decButton) {
            decButton->SetInteractable(m_InputValue > m_Min);
        }
        if (incButton) {
            incButton->SetInteractable(m_InputValue < m_Max);
        }
        if (actionButton) {
            actionButton->SetInteractable(m_InputValue > m_Min);
        }
    }
    // Runs last, when value, texts and buttons already agree, and also when the clamped value did
    // not change.
    if (OnValueChanged) {
        OnValueChanged(m_InputValue);
    }
}

// Leaves the nested item element alone; that one takes the new id with the next SetInputValue.
void InputRangeUIBehaviour::SetNameId(const std::string& nameId) {
    m_PrevNameId = m_NameId;
    m_NameId = nameId;
    const bool has = !nameId.empty();
    if (itemImage) {
        if (has) {
            itemImage->SetSprite(MainManager::LoadSpriteIcon(nameId, false));
        }
        itemImage->gameObject().SetActive(has);
    }
    if (itemText) {
        if (has) {
            TextUtil::SetText(itemText.Get(), LocalizationManager::GetTextByNameId(nameId));
        }
        itemText->gameObject().SetActive(has);
    }
}

MainManager::Item InputRangeUIBehaviour::item() const { return MainManager::Item(m_NameId, m_InputValue); }

void InputRangeUIBehaviour::HoldAction(bool dec, float time) {
    // Time 0 is the press itself and steps at once. Later steps wait `delay` from the last
    // accepted one, not from a fixed grid.
    if (time == 0.0f || time >= m_ClickTS + delay) {
        ClickAction(dec, time);
    }
}

void InputRangeUIBehaviour::ClickAction(bool dec, float time) {
    m_ClickTS = time;
    // With `delay` 0.5 and `step` 2, a hold steps by 2 at 0 and 0.5 seconds, by 4 at 1.0 and by 6
    // at 1.5. A zero `delay` skips the division.
    const float growth = delay > 0.0f ? std::max(time - delay, 0.0f) / delay * static_cast<float>(step) : 0.0f;
    m_Step = step + static_cast<int>(growth);
    // The cap covers plain clicks too, so `limitK` has to be at least 1 for a full step; m_Step
    // keeps the uncapped size.
    const int limit = static_cast<int>(limitK * static_cast<float>(step));
    const int delta = std::min(m_Step, limit);
    SetInputValue(dec ? m_InputValue - delta : m_InputValue + delta);
}

void InputRangeUIBehaviour::HoldFrom(engine::Button* button, bool dec) {
    if (button == nullptr) {
        return;
    }
    auto* target = dynamic_cast<TargetUIBehaviour*>(button->targetGraphic());
    if (target == nullptr) {
        // A held button repeats only through its state graphic; without one
        // it still steps once per tap.
        wiring_.push_back(button->onClick().Subscribe([this, dec] { ClickAction(dec, 0.0f); }));
        return;
    }
    // The handler is stored in the graphic, not in `wiring_`, so it holds references it can test
    // instead of a bare `this`.
    const engine::Ref<InputRangeUIBehaviour> self(this);
    const engine::Ref<engine::Button> held(button);
    const engine::Ref<TargetUIBehaviour> graphic(target);
    target->OnHoldAction = [self, held, graphic, dec](float time) {
        InputRangeUIBehaviour* input = self.Get();
        // A button the range end made non-interactable lets go of the hold.
        if (input == nullptr || !held || !held->IsInteractable()) {
            if (graphic) {
                graphic->StopHold();
            }
            return;
        }
        input->HoldAction(dec, time);
    };
}
