/*
 * Reads one finish outcome of a competition from its JSON object into element records, locale keys
 * and a version. The callback is not taken from the JSON.
 */
#include "src/events/competitions/CompetitionEventFinishWindowConfig.h"

#include "src/services/JSONUtilities.h"

CompetitionEventFinishUIBehaviour::WindowConfig::WindowConfig(const engine::JSONNode& jsonNode) {
    // A null node leaves isInited false and every element record unset, which tells a layout that
    // was not given from one that only omits parts.
    if (jsonNode.IsNull()) {
        return;
    }
    isInited = true;
    // Unlike the element records, the character stays unset when its key is absent, so test it
    // before use.
    if (jsonNode.HasKey("character")) {
        const engine::JSONNode character = jsonNode["character"];
        characterPosition.emplace(JSONUtilities::GetStringFromJson(character, "sname", ""), character);
    }
    // Every element record is made, also for a key the object leaves out:
    // such a record hides its element.
    descriptionPanel.emplace(jsonNode["description_panel"]);
    speechMask.emplace(jsonNode["speech_mask"]);
    speechImage.emplace(jsonNode["speech_image"]);
    titleText.emplace(jsonNode["title_text"]);
    descriptionText.emplace(jsonNode["description_text"]);
    rewardPanel.emplace(jsonNode["reward_panel"]);
    rewardText.emplace(jsonNode["reward_text"]);
    rewardLayout.emplace(jsonNode["reward_layout"]);
    titleLocale = JSONUtilities::GetStringFromJson(jsonNode, "title_locale", "");
    descLocale = JSONUtilities::GetStringFromJson(jsonNode, "desc_locale", "");
    rewardLocale = JSONUtilities::GetStringFromJson(jsonNode, "reward_locale", "");
    version = JSONUtilities::GetIntFromJson(jsonNode, "version", 0);
}
