/*
 * Parses one template node into plain fields and a list of state nodes, and passes its recipes on
 * to the recipe tables. It also keeps static indices from material and group names to template
 * ids, shared by all templates. States enter themselves there when AdventureObjectStates::Build is
 * given a template id. The IsContain queries then go from a name to its template ids, and from
 * those to the objects placed on the map.
 */
#include "src/adventure/objects/AdventureObjectTemplate.h"

#include <algorithm>

#include "src/adventure/map/AdventureMapObjectsManager.h"
#include "src/adventure/story/AdventureProductionRecipe.h"
#include "src/services/JSONUtilities.h"

namespace Adventures {

AdventureObjectTemplate::AdventureObjectTemplate(const engine::JSONNode& node) : selfNode(node) {
    type = node["type"].AsInt();
    // A missing or null "id" leaves the optional unset, which the code below tells apart from an
    // id that is an empty string.
    if (node.HasKey("id") && !node["id"].IsNull()) {
        id = node["id"].Value();
    }
    label = node["label"].Value();
    layer = node["layer"].Value();
    // Replaces the layer just read, so it must stay after that read: "tilepath_a" with layer
    // "Ground" ends up in "DecorationTiles".
    if (id && id->starts_with("tilepath")) {
        layer = "DecorationTiles";
    }
    characterWorkPosition = node["character_work_position"].Value();
    characterAnimation = node["character_animation"].Value();
    ignoreTap = node["tap_ignore"].AsBool();
    // ignoreTap must already be read here, as it decides when this key is absent or null:
    // "tap_ignore" true alone gives stopFog false, while adding "fog_ignore" true gives stopFog
    // true.
    const engine::JSONNode fogIgnore = node["fog_ignore"];
    // An explicit "fog_ignore" (false included) is the fog flag as it stands; without it, what
    // ignores taps lets the fog through.
    stopFog = fogIgnore.IsNull() ? !ignoreTap : fogIgnore.AsBool();
    firstStateID = node["state"].Value();
    shader = node["shader"].Value();
    isSpine = node["is_spine"].AsBool();
    isRandomPosition = node["is_random_position"].AsBool();
    hideRebuildIndicator = node["hide_rebuild_indicator"].AsBool();
    const engine::JSONNode offset = node["move_camera_offset"];
    if (offset.IsArray()) {
        moveCameraScenarioEventOffset = {offset[0].AsFloat(), offset[1].AsFloat(), offset[2].AsFloat()};
    }
    const engine::JSONNode scenario = node["scenario"];
    scenarioShowArrowMapObjectID = scenario["show_arrow_to_map_object_id"].Value();
    scenarioShowArrowCount = scenario["show_arrow_count"].AsInt();
    const engine::JSONNode stateNodes = node["states"];
    if (stateNodes.IsObject()) {
        for (const auto& [key, value] : stateNodes.Children()) {
            // Only stored states count as known, so a value that is not an object does not use up
            // its key.
            const bool known = std::any_of(states.begin(), states.end(), [&](const auto& s) { return s.first == key; });
            if (known || !value.IsObject()) {
                continue;
            }
            // A state always knows its own id; the template keeps its own node untouched.
            engine::JSONNode state = value.Clone();
            state.Add("id", engine::JSONNode(key));
            states.emplace_back(key, state);
        }
    }
    // A building's recipes belong to the recipe tables, under its template's id.
    const engine::JSONNode recipes = node["craft_products_list"];
    // Recipes are filed by template id, so a template without one registers none.
    if (recipes.IsArray() && id) {
        AdventureProductionRecipe::InitRecipeFromTemplate(recipes, *id);
    }
}

engine::JSONNode AdventureObjectTemplate::GetStateNode(const std::string& stateId) const {
    for (const auto& [key, node] : states) {
        if (key == stateId) {
            return node;
        }
    }
    return {};
}

namespace {
void AddOnce(std::map<std::string, std::vector<std::string>>& table, const std::string& key,
             const std::string& templateId) {
    // Creates the list on first use. A template whose two states both yield the same material is
    // still listed once.
    auto& list = table[key];
    if (std::find(list.begin(), list.end(), templateId) == list.end()) {
        list.push_back(templateId);
    }
}
}  // namespace

void AdventureObjectTemplate::AddTemplatePerMaterial(const std::string& templateId, const std::string& material) {
    AddOnce(indices.templatesPerMaterialDict, material, templateId);
}

void AdventureObjectTemplate::AddTemplatePerGroup(const std::string& templateId, const std::string& group) {
    AddOnce(indices.templatesPerGroupDict, group, templateId);
}

bool AdventureObjectTemplate::IsTemplateFromGroup(const std::string& templateId, const std::string& group) {
    // The lookup uses find, so asking about an unknown group adds no empty list to the index.
    const auto* list = GetTemplateListForGroup(group);
    return list != nullptr && std::find(list->begin(), list->end(), templateId) != list->end();
}

bool AdventureObjectTemplate::IsContainMaterial(const std::string& material, bool /*force*/) {
    // Any live object of the material counts, clickable or not.
    return IsAnyPlaced(GetTemplateListForMaterial(material), true);
}

bool AdventureObjectTemplate::IsContainGroup(const std::string& group, bool force) {
    return IsAnyPlaced(GetTemplateListForGroup(group), force);
}

// Stops at the first match. An id may have no objects placed, and a reference may no longer lead
// to one, so both are checked for null. With force the clickable test is not made at all.
bool AdventureObjectTemplate::IsAnyPlaced(const std::vector<std::string>* templateIds, bool force) {
    const AdventureMapObjectsManager* manager = AdventureMapObjectsManager::Singleton();
    if (templateIds == nullptr || manager == nullptr) {
        return false;
    }
    for (const std::string& templateId : *templateIds) {
        const auto* placed = manager->FindObjectsPerTemplate(templateId);
        if (placed == nullptr) {
            continue;
        }
        for (const auto& ref : *placed) {
            const AdventureObject* object = ref.Get();
            if (object != nullptr && (force || manager->IsObjectClickable(object->Id))) {
                return true;
            }
        }
    }
    return false;
}

const std::vector<std::string>* AdventureObjectTemplate::GetTemplateListForMaterial(const std::string& material) {
    const auto found = indices.templatesPerMaterialDict.find(material);
    // Points into the shared index, not at a copy: adding other materials leaves the pointer
    // valid, but ResetProcessParams ends it.
    return found != indices.templatesPerMaterialDict.end() ? &found->second : nullptr;
}

const std::vector<std::string>* AdventureObjectTemplate::GetTemplateListForGroup(const std::string& group) {
    const auto found = indices.templatesPerGroupDict.find(group);
    return found != indices.templatesPerGroupDict.end() ? &found->second : nullptr;
}

}  // namespace Adventures
