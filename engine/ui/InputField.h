#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/ui/IPointerClickHandler.h"
#include "engine/ui/Selectable.h"

namespace engine {

class Text;
class TouchScreenKeyboard;

// A line of text the player types. characterLimit (0 = none) counts code
// points, and text beyond it is cut at a whole character, so the text is
// always valid UTF-8. onValueChanged(text) is raised on every change,
// onEndEdit(text) when editing ends. A tap focuses it; the input layer then
// sends the typed characters with Append. The text component, when set,
// shows the text.
//
// Focus is reported both ways: onSelect(text) when editing starts,
// onDeselect(text) after onEndEdit when it ends. Submit ends editing with
// onSubmit(text) first (the player pressed enter); Cancel ends it with the
// text it started with and sets wasCanceled until editing starts again.
//
// This is the simple variant: with usesTouchScreenKeyboard on, focusing it
// opens the device's on-screen keyboard with the field's text, and the field
// follows the keyboard (ApplyKeyboard, each frame): its text while visible;
// done ends editing, cancelled cancels, focus lost ends editing. The keyboard
// stays reachable after it closed, so its owner can still read the status it
// closed with. The rich variant (RichInputField) types in place.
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
    // Ends editing (onEndEdit, then onDeselect) when focused.
    void DeactivateInputField();
    // Ends editing as the enter key does: onSubmit, then as Deactivate.
    void Submit();
    // Ends editing with the text it started with.
    void Cancel();
    // The last editing ended by Cancel (or a cancelled keyboard).
    bool wasCanceled() const { return wasCanceled_; }

    bool usesTouchScreenKeyboard() const { return usesKeyboard_; }
    void SetUsesTouchScreenKeyboard(bool value) { usesKeyboard_ = value; }
    // The keyboard the last focus opened, or null; kept after it closed.
    const std::shared_ptr<TouchScreenKeyboard>& touchScreenKeyboard() const { return keyboard_; }
    // Takes the keyboard's text and acts on its status; called each frame
    // by the field itself, and by an owner that reads the status first.
    void ApplyKeyboard();
    // Typed characters, as far as the limit allows; ignored unless focused.
    // Returns the number of code points taken.
    int Append(std::string_view typed);

    Event<const std::string&>& onValueChanged() { return onValueChanged_; }
    Event<const std::string&>& onEndEdit() { return onEndEdit_; }
    Event<const std::string&>& onSelect() { return onSelect_; }
    Event<const std::string&>& onDeselect() { return onDeselect_; }
    Event<const std::string&>& onSubmit() { return onSubmit_; }

    void OnPointerClick(const PointerEventData& data) override;

protected:
    // The text component draws markup; off unless the rich variant asks.
    bool markup() const { return richText_; }
    void SetMarkup(bool value);
    void Update() override;
    void OnDisable() override;

private:
    void Set(std::string_view text, bool notify);
    void TakeTyping();
    std::string Limit(std::string_view text) const;

    std::string text_;
    int characterLimit_ = 0;
    bool hideMobileInput_ = false;
    bool focused_ = false;
    bool wasCanceled_ = false;
    bool richText_ = false;
    bool usesKeyboard_ = false;
    std::string textAtActivation_;
    std::shared_ptr<TouchScreenKeyboard> keyboard_;
    Ref<Text> textComponent_;
    Event<const std::string&> onValueChanged_;
    Event<const std::string&> onEndEdit_;
    Event<const std::string&> onSelect_;
    Event<const std::string&> onDeselect_;
    Event<const std::string&> onSubmit_;
};

// The rich-text variant: it types in place (no device keyboard of its own)
// and its text component may draw markup when richText is on. Off by
// default, so what a player typed is shown as typed.
class RichInputField : public InputField {
public:
    bool richText() const { return markup(); }
    void SetRichText(bool value) { SetMarkup(value); }
};

}  // namespace engine
