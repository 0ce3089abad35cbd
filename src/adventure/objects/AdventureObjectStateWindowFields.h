#pragma once

#include "engine/data/JSONNode.h"

namespace Adventures {

// The texts of a state's "ui" window and its external change animation, as
// repairable and resource states both read them. A key the node lacks keeps
// the state's default; with flagsOnlyWhenPresent false the flag and the
// prefab name are read even when absent (as an empty node gives them).
template <class State>
void ReadWindowAndExternalChange(State& state, const engine::JSONNode& node, bool flagsOnlyWhenPresent) {
    const engine::JSONNode ui = node["ui"];
    state.textTitle = ui["window_title_text"].Value();
    state.textDescription = ui["window_description_text"].Value();
    state.textButton = ui["window_button_text"].Value();
    if (!flagsOnlyWhenPresent || node.HasKey("has_external_change_state_animation")) {
        state.hasExternalChangeStateAnimation = node["has_external_change_state_animation"].AsBool();
    }
    if (!flagsOnlyWhenPresent || node.HasKey("external_change_state_animation_prefab_name")) {
        state.externalChangeStateAnimationPrefabName = node["external_change_state_animation_prefab_name"].Value();
    }
    if (node.HasKey("external_change_state_animation_time")) {
        state.externalChangeStateAnimationTime = node["external_change_state_animation_time"].AsFloat();
    }
    if (node.HasKey("external_change_state_animation_visual_change_delay")) {
        state.externalChangeStateAnimationDelayStateChange =
            node["external_change_state_animation_visual_change_delay"].AsFloat();
    }
}

}  // namespace Adventures
