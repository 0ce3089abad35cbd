/*
 * Turns an event's JSON object into the record that EventFinishUIBehaviour::Set reads, parsing
 * everything in the constructors so that Apply only has to write stored numbers onto a live
 * element.
 */
#include "src/events/competitions/EventFinishWindowConfig.h"

#include "engine/ui/RectTransform.h"
#include "src/services/JSONUtilities.h"

namespace {

// A pair is taken whole or not at all: [120] gives 0, 0 and not 120, 0, while in [120, -40, 7] the
// 7 is ignored.
engine::Vector2 PairOf(const engine::JSONNode& node, const char* key) {
    const engine::JSONNode value = node[key];
    if (!value.IsArray() || value.Count() < 2) {
        return {0.0f, 0.0f};
    }
    return {static_cast<float>(JSONUtilities::NumberReading(value[0])),
            static_cast<float>(JSONUtilities::NumberReading(value[1]))};
}

}  // namespace

EventFinishUIBehaviour::UIElementConfig::UIElementConfig(const engine::JSONNode& jsonNode)
    : size(PairOf(jsonNode, "size")), pos(PairOf(jsonNode, "pos")) {}

void EventFinishUIBehaviour::UIElementConfig::Apply(engine::RectTransform* element, bool withSize) const {
    if (element == nullptr) {
        return;
    }
    element->SetAnchoredPosition(pos);
    // Set passes false for the OK button, so a "size" in its object is read but not used.
    if (withSize) {
        element->SetSizeDelta(size);
    }
}

EventFinishUIBehaviour::WindowConfig::WindowConfig(const engine::JSONNode& jsonNode) {
    // isInited stays false here, which makes Set skip the elements and the character.
    if (jsonNode.IsNull()) {
        return;
    }
    isInited = true;
    // Every element record is made: one the object leaves out puts its
    // element at 0, 0 with no size.
    titleText.emplace(jsonNode["title_text"]);
    descriptionPanel.emplace(jsonNode["description_panel"]);
    descriptionText.emplace(jsonNode["description_text"]);
    characterMask.emplace(jsonNode["character_mask"]);
    okButton.emplace(jsonNode["ok_button"]);
    // Unlike the elements, the character is optional: without the key characterPosition stays
    // empty, and Set then loads neither picture nor figure.
    if (jsonNode.HasKey("character")) {
        const engine::JSONNode character = jsonNode["character"];
        characterPosition.emplace(JSONUtilities::GetStringFromJson(character, "sname", ""), character);
    }
    titleLocale = JSONUtilities::GetStringFromJson(jsonNode, "title_locale", "");
    descLocale = JSONUtilities::GetStringFromJson(jsonNode, "desc_locale", "");
    okButtonLocale = JSONUtilities::GetStringFromJson(jsonNode, "ok_button_locale", "");
}
