/*
 * Holds an on/off state, mirrors it in the check graphic's alpha and keeps it in step with an
 * optional group. Clicks and both setters pass through Set, which may refuse a change on the
 * group's behalf.
 */
#include "engine/ui/Toggle.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/ToggleGroup.h"

namespace engine {

void Toggle::SetIsOn(bool value) { Set(value, true); }

void Toggle::SetIsOnWithoutNotify(bool value) { Set(value, false); }

void Toggle::Set(bool value, bool notify) {
    ToggleGroup* g = group_.Get();
    if (!value && isOn_ && g != nullptr && !g->allowSwitchOff() && !g->AnyOtherOn(*this)) {
        // The last toggle on in a strict group stays on.
        return;
    }
    if (value == isOn_) {
        return;
    }
    // Stored before the group is told: the others may only turn off in a strict group once this
    // one counts as on. Their events therefore come before this one's.
    isOn_ = value;
    ShowState();
    if (isOn_ && g != nullptr) {
        g->NotifyToggleOn(*this);
    }
    if (notify) {
        onValueChanged_.Emit(isOn_);
    }
}

void Toggle::SetGroup(ToggleGroup* group) {
    if (ToggleGroup* old = group_.Get()) {
        old->Unregister(*this);
    }
    group_ = Ref<ToggleGroup>(group);
    if (group != nullptr) {
        // Registered first, so the others find this toggle on when they are asked to turn off.
        group->Register(*this);
        if (isOn_) {
            group->NotifyToggleOn(*this);
        }
    }
}

void Toggle::SetGraphic(Graphic* graphic) {
    graphic_ = Ref<Graphic>(graphic);
    ShowState();
}

void Toggle::ShowState() {
    if (Graphic* g = graphic_.Get()) {
        g->SetAlpha(isOn_ ? 1.0f : 0.0f);
    }
}

void Toggle::OnPointerClick(const PointerEventData&) {
    if (IsInteractable()) {
        SetIsOn(!isOn_);
    }
}

void Toggle::OnDestroy() {
    if (ToggleGroup* g = group_.Get()) {
        g->Unregister(*this);
    }
}

}  // namespace engine
