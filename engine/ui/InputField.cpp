/*
 * Holds an edited string and moves it between the window's typing, an optional touch keyboard, the
 * shown Text and the listeners. Every change of the text goes through Set, which applies the
 * limit, refreshes the Text and then notifies. Focus is shared by all fields through one static
 * slot, and editing runs from ActivateInputField to DeactivateInputField, which Submit and Cancel
 * also end in. Each Update takes the typed characters first and then reads the keyboard's state.
 */
#include "engine/ui/InputField.h"

#include <algorithm>
#include <string>

#include "engine/core/Input.h"
#include "engine/text/Utf8.h"
#include "engine/ui/Text.h"
#include "engine/ui/TouchScreenKeyboard.h"

namespace engine {

std::string InputField::Limit(std::string_view text) const {
    // Decoding also replaces malformed bytes, so what is stored is valid UTF-8.
    std::u32string cps = Utf8::Decode(text);
    // The limit counts code points, not bytes, so a cut never splits a character's encoding.
    if (characterLimit_ > 0 && cps.size() > static_cast<std::size_t>(characterLimit_)) {
        cps.resize(static_cast<std::size_t>(characterLimit_));
    }
    return Utf8::Encode(cps);
}

void InputField::Set(std::string_view text, bool notify) {
    // Compared after limiting, so typing beyond a full field raises no change event. The local
    // copy also lets callers pass a view of text_ itself, as SetCharacterLimit does.
    std::string limited = Limit(text);
    if (limited == text_) {
        return;
    }
    text_ = std::move(limited);
    if (Text* shown = textComponent_.Get()) {
        shown->SetText(text_);
    }
    if (notify) {
        onValueChanged_.Emit(text_);
    }
}

void InputField::SetText(std::string_view text) { Set(text, true); }

void InputField::SetTextWithoutNotify(std::string_view text) { Set(text, false); }

void InputField::SetCharacterLimit(int limit) {
    // Zero means unlimited, and negative values are treated as zero. Setting the text again cuts
    // what is already stored and notifies if that changed it.
    characterLimit_ = std::max(0, limit);
    Set(text_, true);
}

void InputField::SetTextComponent(Text* text) {
    textComponent_ = Ref<Text>(text);
    if (text != nullptr) {
        text->SetSupportRichText(richText_);
        text->SetText(text_);
    }
}

namespace {

// The one field that takes the window's typing: focusing another ends this
// one's editing first, so keys never go to two fields and the window's text
// entry ends only with the last focus.
Ref<InputField>& FocusedField() {
    static Ref<InputField> focused;
    return focused;
}

}  // namespace

bool InputField::ActivateInputField() {
    if (!IsInteractable()) {
        return false;
    }
    if (focused_) {
        return true;
    }
    // The other field's onEndEdit and onDeselect fire before this field takes the slot, so its end
    // of editing can't switch off the text entry enabled below.
    if (InputField* other = FocusedField().Get(); other != nullptr && other != this) {
        other->DeactivateInputField();
    }
    FocusedField() = Ref<InputField>(this);
    focused_ = true;
    Input::SetTextEntry(true);
    wasCanceled_ = false;
    // Cancel goes back to this copy.
    textAtActivation_ = text_;
    if (usesKeyboard_) {
        keyboard_ = TouchScreenKeyboard::Open(text_);
    }
    onSelect_.Emit(text_);
    return true;
}

void InputField::DeactivateInputField() {
    if (!focused_) {
        return;
    }
    // Cleared before anything is called, so a listener that deactivates the field again returns at
    // the guard and the end events fire once.
    focused_ = false;
    if (FocusedField().Get() == this || !FocusedField()) {
        FocusedField().Reset();
        Input::SetTextEntry(false);
    }
    // A keyboard still up goes with the focus; it reads as focus lost.
    if (keyboard_ && keyboard_->active()) {
        keyboard_->LoseFocus();
    }
    onEndEdit_.Emit(text_);
    onDeselect_.Emit(text_);
}

void InputField::Submit() {
    if (!focused_) {
        return;
    }
    // Listeners get onSubmit, then onEndEdit, then onDeselect. If an onSubmit listener already
    // ended the editing, the call below does nothing.
    onSubmit_.Emit(text_);
    DeactivateInputField();
}

void InputField::Cancel() {
    if (!focused_) {
        return;
    }
    // The old text is restored while the field is still focused, so onEndEdit reports the restored
    // text and not the abandoned one.
    Set(textAtActivation_, true);
    DeactivateInputField();
    wasCanceled_ = true;
}

void InputField::ApplyKeyboard() {
    if (!focused_ || !keyboard_) {
        return;
    }
    switch (keyboard_->status()) {
        case TouchScreenKeyboard::Status::Visible:
            Set(keyboard_->text(), true);
            break;
        case TouchScreenKeyboard::Status::Done:
            // The final text is taken before the editing ends, so onEndEdit carries it. Lost focus
            // keeps whatever text was last taken.
            Set(keyboard_->text(), true);
            DeactivateInputField();
            break;
        case TouchScreenKeyboard::Status::Canceled:
            Cancel();
            break;
        case TouchScreenKeyboard::Status::LostFocus:
            DeactivateInputField();
            break;
    }
}

namespace {

// The text without its last code point.
std::string WithoutLast(const std::string& text) {
    // Steps back over UTF-8 continuation bytes (binary 10xxxxxx) to the lead byte, so a multi-byte
    // character goes as a whole. An empty string stays empty.
    std::size_t end = text.size();
    while (end > 0) {
        --end;
        if ((static_cast<unsigned char>(text[end]) & 0xC0) != 0x80) {
            break;
        }
    }
    return text.substr(0, end);
}

}  // namespace

void InputField::Update() {
    // Typing comes first so that characters passed to the device keyboard reach the field in the
    // same frame.
    if (focused_) {
        TakeTyping();
    }
    ApplyKeyboard();
}

// What the window's keyboard typed this frame goes, in order, to the device keyboard
// while it is up, else into the field itself.
void InputField::TakeTyping() {
    TouchScreenKeyboard* keyboard = keyboard_ && keyboard_->active() ? keyboard_.get() : nullptr;
    std::string run;  // characters typed since the last erase or enter
    const auto flush = [&] {
        if (!run.empty()) {
            keyboard != nullptr ? keyboard->Append(run) : static_cast<void>(Append(run));
            run.clear();
        }
    };
    for (const char c : Input::typedText()) {
        if (c != '\b' && c != '\n') {
            run += c;
            continue;
        }
        // Pending characters must land before the erase: "ab", backspace, "c" gives "ac".
        flush();
        if (c == '\b') {
            keyboard != nullptr ? keyboard->SetText(WithoutLast(keyboard->text())) : SetText(WithoutLast(text_));
        } else {
            keyboard != nullptr ? keyboard->Finish() : Submit();
            // Enter ends the run, and anything typed after it in the same frame is dropped.
            return;
        }
    }
    flush();
}

void InputField::OnDisable() {
    Selectable::OnDisable();
    // Disabling a focused field still raises its end events and frees the window's text entry. An
    // unfocused one is left alone.
    DeactivateInputField();
}

void InputField::SetMarkup(bool value) {
    richText_ = value;
    if (Text* shown = textComponent_.Get()) {
        shown->SetSupportRichText(value);
    }
}

int InputField::Append(std::string_view typed) {
    if (!focused_ || !IsInteractable()) {
        return 0;
    }
    const std::size_t have = Utf8::CountCodePoints(text_);
    std::u32string add = Utf8::Decode(typed);
    if (characterLimit_ > 0) {
        // The check comes before the subtraction because unsigned values would wrap. With a limit
        // of 5 and 3 characters present, typing 4 adds 2 and returns 2.
        const std::size_t room = have >= static_cast<std::size_t>(characterLimit_)
                                     ? 0
                                     : static_cast<std::size_t>(characterLimit_) - have;
        add.resize(std::min(add.size(), room));
    }
    if (add.empty()) {
        return 0;
    }
    Set(text_ + Utf8::Encode(add), true);
    return static_cast<int>(add.size());
}

void InputField::OnPointerClick(const PointerEventData&) { ActivateInputField(); }

}  // namespace engine
