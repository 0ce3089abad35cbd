#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {

class Toggle;

// At most one of its toggles is on; unless allowSwitchOff, the one that is
// on cannot be turned off by itself (only by turning another on).
class ToggleGroup : public Component {
public:
    ToggleGroup() = default;

    bool allowSwitchOff() const { return allowSwitchOff_; }
    void SetAllowSwitchOff(bool value) { allowSwitchOff_ = value; }

    bool AnyTogglesOn() const;
    std::vector<Toggle*> ActiveToggles() const;
    std::vector<Toggle*> toggles() const;

private:
    friend class Toggle;
    void Register(Toggle& toggle);
    void Unregister(const Toggle& toggle);
    // Turns every other toggle off.
    void NotifyToggleOn(const Toggle& toggle);
    bool AnyOtherOn(const Toggle& toggle) const;

    std::vector<Ref<Toggle>> toggles_;
    bool allowSwitchOff_ = false;
};

}  // namespace engine
