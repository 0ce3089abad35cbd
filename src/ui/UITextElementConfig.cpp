#include "src/ui/UITextElementConfig.h"

#include "src/services/JSONUtilities.h"

namespace ConfigData {

UITextElementConfig::UITextElementConfig(const engine::JSONNode& jsonNode) : UIElementConfig() {
    UpdateParams(jsonNode);
}

void UITextElementConfig::UpdateParams(const engine::JSONNode& node) {
    UIElementConfig::UpdateParams(node);
    if (IsAbsent(node)) {
        return;
    }
    const engine::Color white{1.0f, 1.0f, 1.0f, 1.0f};
    textColor = JSONUtilities::GetColorFromJson(node, "color_text", white);
    strokeColor = JSONUtilities::GetColorFromJson(node, "color_stroke", white);
    fontSize = JSONUtilities::GetIntFromJson(node, "font_size", 0);
    strokeSize = JSONUtilities::GetIntFromJson(node, "stroke_size", 0);
}

void UITextElementConfig::Apply(engine::Text* text) const {
    if (text == nullptr || text->IsDestroyed()) {
        return;
    }
    UIElementConfig::Apply(&text->rectTransform());
    if (fontSize > 0) {
        text->SetResizeTextMaxSize(fontSize);
        text->SetFontSize(fontSize);
    }
    text->SetColor(textColor);
    // The outline (strokeColor at distance (strokeSize, -strokeSize), off
    // below 1) goes on the text's outline effect, which the state graphics
    // bring; the record carries both values for it.
}

}  // namespace ConfigData
