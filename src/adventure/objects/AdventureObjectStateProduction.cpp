#include "src/adventure/objects/AdventureObjectStateProduction.h"

#include <algorithm>

#include "src/adventure/objects/AdventureObjectTemplate.h"
#include "src/adventure/travel/AdventureBundleManager.h"

namespace Adventures {

AdventureObjectStateProduction::AdventureObjectStateProduction(const engine::JSONNode& node) : AdventureObjectState(node) {
    // A production stage keeps the plain type: its kind is its class.
    needs = ReadNeeds(node);
    const engine::JSONNode ui = node["ui"];
    textTitle = ui["window_title_text"].Value();
    textDescription = ui["window_description_text"].Value();
    textButton = ui["window_button_text"].Value();
    if (node.HasKey("has_external_change_state_animation")) {
        hasExternalChangeStateAnimation = node["has_external_change_state_animation"].AsBool();
    }
    if (node.HasKey("external_change_state_animation_prefab_name")) {
        externalChangeStateAnimationPrefabName = node["external_change_state_animation_prefab_name"].Value();
    }
    if (node.HasKey("external_change_state_animation_time")) {
        externalChangeStateAnimationTime = node["external_change_state_animation_time"].AsFloat();
    }
    if (node.HasKey("external_change_state_animation_visual_change_delay")) {
        externalChangeStateAnimationDelayStateChange =
            node["external_change_state_animation_visual_change_delay"].AsFloat();
    }
}

void AdventureObjectStateProduction::AddTemplatePerMaterial(const std::string& templateId) {
    for (const auto& e : fireEvents) AdventureObjectTemplate::AddTemplatePerGroup(templateId, e.target);
    if (spriteData.name.empty())
        return;
    // The sprite's asset record may say where the repair indicator stands.
    const AdventureAssetDataScriptable::AssetData* asset = AdventureBundleManager::GetAssetData(spriteData.name);
    if (asset == nullptr || asset->extraPoints.empty())
        return;
    if (std::find(asset->tags.begin(), asset->tags.end(), "shield_margin") == asset->tags.end())
        return;
    shieldMargin = {asset->extraPoints.front().x, asset->extraPoints.front().y, 0.f};
}

}  // namespace Adventures
