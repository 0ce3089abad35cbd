#include "src/adventure/objects/AdventureObjectStateResource.h"

namespace Adventures {

AdventureObjectStateResource::AdventureObjectStateResource(const engine::JSONNode& node)
    : AdventureObjectState(node), needs(ReadNeeds(node)) {
    ReadRewards(node);
    const engine::JSONNode ui = node["ui"];
    textTitle = ui["window_title_text"].Value();
    textDescription = ui["window_description_text"].Value();
    textButton = ui["window_button_text"].Value();
    hasExternalChangeStateAnimation = node["has_external_change_state_animation"].AsBool();
    externalChangeStateAnimationPrefabName = node["external_change_state_animation_prefab_name"].Value();
    if (node.HasKey("external_change_state_animation_time")) {
        externalChangeStateAnimationTime = node["external_change_state_animation_time"].AsFloat();
    }
    if (node.HasKey("external_change_state_animation_visual_change_delay")) {
        externalChangeStateAnimationDelayStateChange =
            node["external_change_state_animation_visual_change_delay"].AsFloat();
    }
}

}  // namespace Adventures
