/*
 * Reads a text's colours and sizes from JSON and puts them on a text component. UpdateParams fills
 * the fields; Apply places the rectangle through the base class, then passes the fields to
 * ApplyStyle, which needs no record and can be called with values from elsewhere.
 */
#include "src/ui/UITextElementConfig.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Outline.h"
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
    ApplyStyle(*text, fontSize, textColor, strokeSize, strokeColor);
}

void UITextElementConfig::ApplyStyle(engine::Text& text, int fontSize, engine::Color textColor, int strokeSize,
                                     engine::Color strokeColor) {
    if (fontSize > 0) {
        // The upper limit for automatic resizing moves with the size, so a text that fits itself
        // to its box can reach the new size.
        text.SetResizeTextMaxSize(fontSize);
        text.SetFontSize(fontSize);
    }
    text.SetColor(textColor);
    // Only a text authored with an outline gets one styled: the record never
    // adds the effect itself.
    if (engine::Outline* outline = text.gameObject().GetComponent<engine::Outline>()) {
        if (strokeSize < 1) {
            outline->SetEnabled(false);
        } else {
            outline->SetEnabled(true);
            outline->SetEffectColor(strokeColor);
            const float size = static_cast<float>(strokeSize);
            // The offset goes right and down: a stroke size of 2 gives (2, -2).
            outline->SetEffectDistance(engine::Vector2{size, -size});
        }
    }
}

}  // namespace ConfigData
