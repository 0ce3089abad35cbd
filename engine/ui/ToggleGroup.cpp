/*
 * Tracks its member toggles through weak-style references and answers which are on. A toggle
 * turning on calls NotifyToggleOn, which switches the rest off through their own setters, so each
 * of them runs its own checks and raises its event.
 */
#include "engine/ui/ToggleGroup.h"

#include <algorithm>

#include "engine/ui/Toggle.h"

namespace engine {

void ToggleGroup::Register(Toggle& toggle) {
    // Entries whose toggle is gone are dropped here, and a toggle registered twice is kept once.
    std::erase_if(toggles_, [](const Ref<Toggle>& t) { return !t; });
    if (std::none_of(toggles_.begin(), toggles_.end(), [&](const Ref<Toggle>& t) { return t.Get() == &toggle; })) {
        toggles_.emplace_back(&toggle);
    }
}

void ToggleGroup::Unregister(const Toggle& toggle) {
    std::erase_if(toggles_, [&](const Ref<Toggle>& t) { return !t || t.Get() == &toggle; });
}

std::vector<Toggle*> ToggleGroup::toggles() const {
    std::vector<Toggle*> list;
    for (const auto& t : toggles_) {
        if (t) {
            list.push_back(t.Get());
        }
    }
    return list;
}

std::vector<Toggle*> ToggleGroup::ActiveToggles() const {
    std::vector<Toggle*> list = toggles();
    std::erase_if(list, [](const Toggle* t) { return !t->isOn(); });
    return list;
}

bool ToggleGroup::AnyTogglesOn() const { return !ActiveToggles().empty(); }

bool ToggleGroup::AnyOtherOn(const Toggle& toggle) const {
    const auto on = ActiveToggles();
    return std::any_of(on.begin(), on.end(), [&](const Toggle* t) { return t != &toggle; });
}

void ToggleGroup::NotifyToggleOn(const Toggle& toggle) {
    // Walks the copy made by toggles(), so a listener that makes a toggle join or leave does not
    // disturb the loop.
    for (Toggle* t : toggles()) {
        if (t != &toggle && t->isOn()) {
            t->SetIsOn(false);
        }
    }
}

}  // namespace engine
