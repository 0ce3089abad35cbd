#pragma once

#include <string>
#include <string_view>

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/ui/IPointerClickHandler.h"
#include "engine/ui/Selectable.h"

namespace engine {

class Text;

// A line of text the player types. characterLimit (0 = none) counts code
// points, and text beyond it is cut at a whole character, so the text is
// always valid UTF-8. onValueChanged(text) is raised on every change,
// onEndEdit(text) when editing ends. A tap focuses it; the input layer then
// sends the typed characters with Append. The text component, when set,
// shows the text.
class InputField : public Selectable, public IPointerClickHandler {
public:
    InputField() = default;

    const std::string& text() const { return text_; }
    void SetText(std::string_view text);
    void SetTextWithoutNotify(std::string_view text);

    int characterLimit() const { return characterLimit_; }
    // Negative counts as 0; a lower limit cuts the current text.
    void SetCharacterLimit(int limit);

    // The on-screen keyboard shows no extra input line when set.
    bool shouldHideMobileInput() const { return hideMobileInput_; }
    void SetShouldHideMobileInput(bool value) { hideMobileInput_ = value; }

    Text* textComponent() const { return textComponent_.Get(); }
    void SetTextComponent(Text* text);

    bool isFocused() const { return focused_; }
    // Refused while not interactable.
    bool ActivateInputField();
    // Ends editing (onEndEdit) when focused.
    void DeactivateInputField();
    // Typed characters, as far as the limit allows; ignored unless focused.
    // Returns the number of code points taken.
    int Append(std::string_view typed);

    Event<const std::string&>& onValueChanged() { return onValueChanged_; }
    Event<const std::string&>& onEndEdit() { return onEndEdit_; }

    void OnPointerClick(const PointerEventData& data) override;

private:
    void Set(std::string_view text, bool notify);
    std::string Limit(std::string_view text) const;

    std::string text_;
    int characterLimit_ = 0;
    bool hideMobileInput_ = false;
    bool focused_ = false;
    Ref<Text> textComponent_;
    Event<const std::string&> onValueChanged_;
    Event<const std::string&> onEndEdit_;
};

}  // namespace engine
