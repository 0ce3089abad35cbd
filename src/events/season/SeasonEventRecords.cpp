// The season configuration's readers: every key optional, a missing one
// keeping its default.
#include <utility>

#include "src/events/season/SeasonEventManager.h"
#include "src/events/season/SeasonEventWindowConfig.h"

namespace {

// Only the key's existence is tested, so a present key builds a Config whatever its node holds. An
// absent key leaves the optional as it was, which lets readers tell "not configured" from
// "configured".
template <class Config>
void TakeIfPresent(const engine::JSONNode& node, std::string_view key, std::optional<Config>& into) {
    const engine::JSONNode child = node[key];
    if (child.Exists()) {
        into.emplace(child);
    }
}

// A present key wins even when its text is empty: "" replaces the default, and only a missing key
// keeps it.
void TakeString(const engine::JSONNode& node, std::string_view key, std::string& into) {
    if (node.HasKey(key)) {
        into = node[key].Value();
    }
}

// An array of names, empty entries skipped; none when the key does not hold an array.
std::optional<std::vector<std::string>> NameList(const engine::JSONNode& node) {
    // The caller can tell two cases apart: a missing key gives nullopt, while an empty array, or
    // one holding just empty names, gives a list with nothing in it. For example ["a", "", "b"]
    // gives two names.
    if (!node.IsArray()) {
        return std::nullopt;
    }
    std::vector<std::string> names;
    for (const auto& [key, element] : node.Children()) {
        std::string name = element.Value();
        if (!name.empty()) {
            names.push_back(std::move(name));
        }
    }
    return names;
}

// Merges the list into what earlier calls collected, keeping one entry per sname. A repeated name
// overwrites the config in place and keeps its position: a, b, a ends as a, b with the second a's
// config.
template <class Config>
void AddNamed(const engine::JSONNode& list, std::vector<SeasonEventManager::NamedConfig<Config>>& into) {
    if (!list.IsArray()) {
        return;
    }
    for (const auto& [key, element] : list.Children()) {
        std::string sname = element["sname"].Value();
        Config config(element);
        bool replaced = false;
        for (auto& entry : into) {
            if (entry.sname == sname) {
                entry.config = config;
                replaced = true;
            }
        }
        // The name and config are moved only here, after the loop has finished comparing and
        // copying them.
        if (!replaced) {
            into.push_back({std::move(sname), std::move(config)});
        }
    }
}

}  // namespace

// Each of the three parts is optional on its own, so a configuration may override one and leave
// the others unset.
SeasonEventManager::TutorialUIConfig1::TutorialUIConfig1(const engine::JSONNode& node) {
    TakeIfPresent(node, "description_panel", tutorialDescriptionPanel);
    TakeIfPresent(node, "speech_mask", tutorialSpeechMask);
    TakeIfPresent(node, "description_text", tutorialDescriptionText);
}

// The base constructor reads the shared keys from the same node first, so the panel, mask and text
// sit beside the keys read here and not in a nested object.
SeasonEventManager::TutorialUIConfig2::TutorialUIConfig2(const engine::JSONNode& node) : TutorialUIConfig1(node) {
    TakeIfPresent(node, "arrow_image", tutorialArrowImage);
    std::vector<ConfigData::UIImageElementConfig> images;
    const engine::JSONNode list = node["image_list"];
    if (list.IsArray()) {
        for (const auto& [key, element] : list.Children()) {
            images.emplace_back(element);
        }
    }
    // Assigned whether or not image_list is an array, so a missing list ends as an empty one. The
    // optional parts around it stay unset instead.
    tutorialStepImageConfigs = std::move(images);
    TakeIfPresent(node, "next_button", nextButtonConfig);
}

// Also serves event type 2, whose exchange window reads a record of this same type. The four top
// pictures are built from their nodes even when the key is missing, unlike the type-3 record,
// where they are optional.
SeasonEventManager::EventType1Data::EventType1Data(const engine::JSONNode& node)
    : windowTopBackImageConfig1(node["top_back_image_1"]),
      windowTopBackImageConfig2(node["top_back_image_2"]),
      windowTopOverImageConfig1(node["top_over_image_1"]),
      windowTopOverImageConfig2(node["top_over_image_2"]) {
    show1Count = node["show_1_count"].AsBool();
    TakeString(node, "count_text_format", countTextFormat);
    // Both keys fill the same list, and the order decides conflicts: a name given in
    // decoration_size_in_window and again in reward_size_in_window ends with the second layout.
    // RewardConfig then needs a single search for either kind.
    AddNamed(node["decoration_size_in_window"], windowRewardConfigList);
    AddNamed(node["reward_size_in_window"], windowRewardConfigList);
    // This layout is the fallback of RewardCountConfig for names without an entry of their own; it
    // stays unset unless the key holds an object.
    if (node["reward_count_text_in_window_default"].IsObject()) {
        windowRewardCountTextConfigDefault.emplace(node["reward_count_text_in_window_default"]);
    }
    AddNamed(node["reward_count_text_in_window"], windowRewardCountConfigList);
    recipeList = NameList(node["recipe_list"]);
    recipeListAfterEventComplete = NameList(node["recipe_list_after_event_complete"]);
    // The key is checked first so that a missing one keeps the member's default instead of taking
    // the value of an absent node.
    if (node.HasKey("show_ready_recipe_after_event_complete")) {
        showReadyRecipeAfterEventComplete = node["show_ready_recipe_after_event_complete"].AsBool();
    }
    agroList = NameList(node["agro_list"]);
    const engine::JSONNode steps = node["tutorial"];
    if (steps.IsArray()) {
        for (const auto& [key, element] : steps.Children()) {
            tutorialStepImageConfigs.emplace_back(element);
        }
    }
    TakeIfPresent(node, "tutorial_window_2", tutorialConfig2);
}

// Returns null when the name has no layout of its own; there is no default here. The pointer leads
// into windowRewardConfigList, so it holds only while that list and this record stay unchanged.
const ConfigData::UIElementConfig* SeasonEventManager::EventType1Data::RewardConfig(const std::string& sname) const {
    for (const auto& entry : windowRewardConfigList) {
        if (entry.sname == sname) {
            return &entry.config;
        }
    }
    return nullptr;
}

// An entry for the name comes first, then the common default, and null only when neither is
// configured. Callers have to handle the null.
const ConfigData::UITextElementConfig* SeasonEventManager::EventType1Data::RewardCountConfig(
    const std::string& sname) const {
    for (const auto& entry : windowRewardCountConfigList) {
        if (entry.sname == sname) {
            return &entry.config;
        }
    }
    return windowRewardCountTextConfigDefault ? &*windowRewardCountTextConfigDefault : nullptr;
}

SeasonEventManager::EventType3Data::EventType3Data(const engine::JSONNode& node) {
    TakeIfPresent(node, "top_back_image_1", windowTopBackImageConfig1);
    TakeIfPresent(node, "top_back_image_2", windowTopBackImageConfig2);
    TakeIfPresent(node, "top_over_image_1", windowTopOverImageConfig1);
    TakeIfPresent(node, "top_over_image_2", windowTopOverImageConfig2);
    TakeIfPresent(node, "top_over_image_3", windowTopOverImageConfig3);
    TakeIfPresent(node, "top_over_image_4", windowTopOverImageConfig4);
    TakeString(node, "quest_character_sname", questCharacterName);
    const engine::JSONNode size = node["quest_character_icon_size_in_quest_list"];
    // Both numbers are needed: [120, 140] gives (120, 140), further elements are ignored, and a
    // one-element array keeps the default size.
    if (size.IsArray() && size.Count() >= 2) {
        questCharacterIconSizeQuestList = engine::Vector2(size[0].AsFloat(), size[1].AsFloat());
    }
    TakeString(node, "hud_quest_icon_sname", hudQuestIconName);
    TakeString(node, "tutorial_character_sname", tutorialCharacterSname);
    // Only a positive id is taken; zero or a negative number leaves the default in place.
    if (node["tutorial_quest_id"].AsInt() > 0) {
        tutorialQuestId = node["tutorial_quest_id"].AsInt();
    }
}

SeasonEventManager::EventLocalesData::EventLocalesData(const engine::JSONNode& node) {
    // Pairs each configuration key with the member that receives its text. A new plain text needs
    // its member and one row here; the loop below does the rest, and a missing key keeps that
    // member's default.
    const std::pair<const char*, std::string EventLocalesData::*> keys[] = {
        {"type_1_tutorial_window_step_1_desc", &EventLocalesData::locale_type_1_tutorial_window_step_1_desc},
        {"type_1_tutorial_window_step_1_material_from_board_orders_text",
         &EventLocalesData::locale_type_1_tutorial_window_step_1_material_from_board_orders_text},
        {"type_1_tutorial_window_step_1_material_from_trees_text",
         &EventLocalesData::locale_type_1_tutorial_window_step_1_material_from_trees_text},
        {"type_1_tutorial_window_step_1_button", &EventLocalesData::locale_type_1_tutorial_window_step_1_button},
        {"type_1_tutorial_window_step_2_desc", &EventLocalesData::locale_type_1_tutorial_window_step_2_desc},
        {"type_1_tutorial_window_step_2_button", &EventLocalesData::locale_type_1_tutorial_window_step_2_button},
        {"type_1_tutorial_window_step_3_desc", &EventLocalesData::locale_type_1_tutorial_window_step_3_desc},
        {"type_2_tutorial_window_step_1_desc", &EventLocalesData::locale_type_2_tutorial_window_step_1_desc},
        {"type_2_tutorial_window_step_1_button", &EventLocalesData::locale_type_2_tutorial_window_step_1_button},
        {"type_2_tutorial_window_step_2_desc", &EventLocalesData::locale_type_2_tutorial_window_step_2_desc},
        {"type_3_tutorial_window_desc", &EventLocalesData::locale_type_3_tutorial_window_desc},
        {"type_1_exchange_window_title", &EventLocalesData::locale_type_1_exchange_window_title},
        {"type_2_exchange_window_title", &EventLocalesData::locale_type_2_exchange_window_title},
        {"type_1_window_node_exchange_button", &EventLocalesData::locale_type_1_window_node_exchange_button},
        {"type_2_window_node_exchange_button", &EventLocalesData::locale_type_2_window_node_exchange_button},
        {"type_1_window_node_collected_text", &EventLocalesData::locale_type_1_window_node_collected_text},
        {"type_2_window_node_collected_text", &EventLocalesData::locale_type_2_window_node_collected_text},
        {"type_1_ready_to_exchange_text", &EventLocalesData::locale_type_1_ready_to_exchange_text},
        {"type_2_ready_to_exchange_text", &EventLocalesData::locale_type_2_ready_to_exchange_text},
        {"all_decorations_collected_window_title", &EventLocalesData::locale_all_decorations_collected_window_title},
        {"all_decorations_collected_window_text", &EventLocalesData::locale_all_decorations_collected_window_text},
        {"all_decorations_collected_window_ok_button",
         &EventLocalesData::locale_all_decorations_collected_window_ok_button},
        {"is_over_window_title", &EventLocalesData::locale_is_over_window_title},
        {"is_over_window_text", &EventLocalesData::locale_is_over_window_text},
        {"is_over_window_ok_button", &EventLocalesData::locale_is_over_window_ok_button},
    };
    for (const auto& [key, field] : keys) {
        TakeString(node, key, this->*field);
    }
    // The locked texts are overridden only where the seasonal variant of the
    // key is configured; the plain key then holds the text.
    if (node.HasKey("type_1_house_locked_wait_start_text_halloween")) {
        TakeString(node, "type_1_house_locked_wait_start_text", locale_type_1_house_locked_wait_start_text);
    }
    if (node.HasKey("type_2_house_locked_wait_start_text_halloween")) {
        TakeString(node, "type_2_house_locked_wait_start_text", locale_type_2_house_locked_wait_start_text);
    }
}

SeasonEventManager::WindowConfig::WindowConfig(const engine::JSONNode& node) {
    // isInited records that the node was there at all: an empty object sets it and leaves the
    // parts unset, while a missing node leaves the whole record at its defaults.
    if (!node.Exists()) {
        return;
    }
    isInited = true;
    TakeString(node, "backgroundImageName", backgroundImageName);
    TakeIfPresent(node, "backgroundImage", backgroundImage);
    TakeIfPresent(node, "titleText", titleText);
    TakeIfPresent(node, "descriptionPanel", descriptionPanel);
    TakeIfPresent(node, "descriptionText", descriptionText);
    TakeIfPresent(node, "characterMask", characterMask);
    TakeIfPresent(node, "okButton", okButton);
    const engine::JSONNode character = node["character"];
    if (character.Exists()) {
        // The one node supplies both arguments: its sname as the name, and the node itself for the
        // rest.
        characterPosition.emplace(character["sname"].Value(), character);
    }
}
