/*
 * Gives the island's fog its look from the bundles that AdventureBundleManager searches: Fill
 * hands the sector manager a template and three sprite lists, and the registered block lets
 * templates take a sprite by name from the same place. A name the bundles lack is logged and left
 * out, so filling goes on. Fill may run again, since it touches only what is still empty.
 */
#include "src/adventure/map/AdventureFogLook.h"

#include <string>

#include "engine/assets/ObjectTemplateBuilder.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/data/JSONNode.h"
#include "src/adventure/map/AdventureSectorManager.h"
#include "src/adventure/travel/AdventureBundleManager.h"
#include "src/services/SpriteBlockReader.h"

namespace Adventures {

namespace {

// One sprite already in the list keeps all the names from being looked up. If one of three names
// is missing, two sprites go in, and a later call leaves the list at two; a list that stayed empty
// is tried again.
template <std::size_t N>
void FillList(std::vector<AdventureSectorManager::SpritePtr>& into, const std::array<std::string_view, N>& names) {
    if (!into.empty()) {
        return;
    }
    for (std::string_view name : names) {
        if (auto sprite = AdventureBundleManager::GetSprite(std::string(name), "")) {
            into.push_back(std::move(sprite));
        } else {
            engine::Log::Warning("The island's bundle has no fog sprite ", name);
        }
    }
}

// Only sets values: a sprite is looked up by name in the island's atlases,
// never read from a path.
void ReadAdventureSprite(engine::GameObject& object, const engine::JSONNode& block,
                         engine::ObjectTemplateBuilder::Problems& problems) {
    ReadSpriteRendererBlock(object, block, problems, "adventureSprite",
                            [](const std::string& name) { return AdventureBundleManager::GetSprite(name, ""); });
}

}  // namespace

void AdventureFogLook::RegisterTemplateBlock() {
    engine::ObjectTemplateBuilder::RegisterProperties(std::string(kTemplateBlock), &ReadAdventureSprite);
}

void AdventureFogLook::Fill(AdventureSectorManager& manager) {
    if (!manager.fogTemplate) {
        manager.fogTemplate = AdventureBundleManager::GetPrefab(std::string(kTemplate));
        if (!manager.fogTemplate) {
            engine::Log::Warning("The island's bundle has no fog template ", kTemplate,
                                 ": plain sprite objects stand in");
        }
    }
    FillList(manager.fogSprites1x1, kSprites1x1);
    FillList(manager.fogSprites2x1, kSprites2x1);
    FillList(manager.fogSprites2x2, kSprites2x2);
}

}  // namespace Adventures
