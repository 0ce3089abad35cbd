#pragma once

#include "engine/ui/Text.h"
#include "src/ui/UIElementConfig.h"

namespace ConfigData {

// A text: its rectangle, colour, font size and outline.
class UITextElementConfig : public UIElementConfig {
public:
    explicit UITextElementConfig(const engine::JSONNode& jsonNode);

    void UpdateParams(const engine::JSONNode& jsonNode) override;
    // Nothing for a null text. The text colour is always set: a record
    // without "color_text" paints the text white.
    void Apply(engine::Text* text) const;
    // The font size (0 keeps the text's), colour and outline of a text,
    // shared with the records that carry the same keys beside others.
    static void ApplyStyle(engine::Text& text, int fontSize, engine::Color textColor, int strokeSize,
                           engine::Color strokeColor);

    engine::Color textColor{1.0f, 1.0f, 1.0f, 1.0f};
    engine::Color strokeColor{1.0f, 1.0f, 1.0f, 1.0f};
    // 0 keeps the text's size.
    int fontSize = 0;
    // Below 1 means no outline.
    int strokeSize = 0;
};

}  // namespace ConfigData
