#include "src/events/season/SeasonEventManager.h"
#include "src/events/season/SeasonEventQuestManager.h"

#include "src/core/NotInClient.h"

void SeasonEventManager::InitConfig(const engine::JSONNode& /*config*/) {
    NotInClient::Reached("SeasonEventManager::InitConfig");
}

void SeasonEventManager::InitEventsData(const engine::JSONNode& /*answer*/) {
    NotInClient::Reached("SeasonEventManager::InitEventsData");
}

void SeasonEventManager::InitEvents() {
    NotInClient::Reached("SeasonEventManager::InitEvents");
}

void SeasonEventManager::InitStaticIndexes() {
    NotInClient::Reached("SeasonEventManager::InitStaticIndexes");
}

std::optional<std::vector<std::string>> SeasonEventManager::EventType2RecipeList() {
    NotInClient::Reached("SeasonEventManager::EventType2RecipeList");
    return std::nullopt;
}

bool SeasonEventManager::IsRecipeVisible(const std::string& /*name_id*/) {
    NotInClient::Reached("SeasonEventManager::IsRecipeVisible");
    return false;
}

void SeasonEventManager::TryStartTutorialQuest() {
    NotInClient::Reached("SeasonEventManager::TryStartTutorialQuest");
}

void SeasonEventManager::TryStartTutorial() { NotInClient::Reached("SeasonEventManager::TryStartTutorial"); }

void SeasonEventManager::ResetStaticParams() {
    state = State{};
    SeasonEventQuestManager::ResetStaticParams();
    NotInClient::Reached("SeasonEventManager::ResetStaticParams");
}

SeasonEventManager::WindowConfig SeasonEventManager::WindowConfig::FromJson(const engine::JSONNode& node) {
    WindowConfig config;
    if (!node.IsObject()) {
        return config;
    }
    config.isInited = true;
    config.backgroundImageName = node["backgroundImageName"].IsString() ? node["backgroundImageName"].Value() : "";
    const auto layout = [&node](const char* key) -> std::optional<ConfigData::UIElementConfig> {
        const engine::JSONNode part = node[key];
        if (!part.IsObject()) {
            return std::nullopt;
        }
        return ConfigData::UIElementConfig(part);
    };
    config.backgroundImage = layout("backgroundImage");
    config.titleText = layout("titleText");
    config.descriptionPanel = layout("descriptionPanel");
    config.descriptionText = layout("descriptionText");
    config.characterMask = layout("characterMask");
    config.okButton = layout("okButton");
    if (const engine::JSONNode character = node["character"]; character.IsObject()) {
        config.characterPosition = CharacterPlacement{character["sname"].Value(), character};
    }
    return config;
}
