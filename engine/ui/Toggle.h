#pragma once

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/ui/IPointerClickHandler.h"
#include "engine/ui/Selectable.h"

namespace engine {

class Graphic;
class ToggleGroup;

// An on/off control. A tap flips it; onValueChanged(isOn) is raised on every
// change (also from SetIsOn, unless without notify). In a group, turning one
// on turns the others off. The optional check graphic has alpha 1 while on
// and 0 while off.
class Toggle : public Selectable, public IPointerClickHandler {
public:
    Toggle() = default;

    bool isOn() const { return isOn_; }
    void SetIsOn(bool value);
    void SetIsOnWithoutNotify(bool value);

    ToggleGroup* group() const { return group_.Get(); }
    // Null leaves the group. Joining while on turns the group's other toggles off.
    void SetGroup(ToggleGroup* group);

    Graphic* graphic() const { return graphic_.Get(); }
    void SetGraphic(Graphic* graphic);

    Event<bool>& onValueChanged() { return onValueChanged_; }
    void OnPointerClick(const PointerEventData& data) override;

protected:
    void OnDestroy() override;

private:
    void Set(bool value, bool notify);
    void ShowState();

    bool isOn_ = false;
    Ref<ToggleGroup> group_;
    Ref<Graphic> graphic_;
    Event<bool> onValueChanged_;
};

}  // namespace engine
