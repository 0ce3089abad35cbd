#include "src/adventure/objects/AdventureObjectStateProduction.h"

#include <algorithm>

#include "src/adventure/objects/AdventureObjectStateWindowFields.h"
#include "src/adventure/objects/AdventureObjectTemplate.h"
#include "src/adventure/travel/AdventureBundleManager.h"

namespace Adventures {

AdventureObjectStateProduction::AdventureObjectStateProduction(const engine::JSONNode& node) : AdventureObjectState(node) {
    // A production stage keeps the plain type: its kind is its class.
    needs = ReadNeeds(node);
    ReadWindowAndExternalChange(*this, node, true);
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
