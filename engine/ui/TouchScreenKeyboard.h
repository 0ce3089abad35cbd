#pragma once

#include <memory>
#include <string>

namespace engine {

// The platform's on-screen keyboard. Headless there is no keyboard: Open
// makes one that is visible at once and holds the text it was given; the
// input layer (a test, or a window's key events) types into it and finishes
// or cancels it. One keyboard is visible at a time: opening another hides the
// one before.
class TouchScreenKeyboard {
public:
    enum class Type { Default, ASCIICapable, NumbersAndPunctuation, URL, NumberPad, PhonePad, EmailAddress };
    enum class Status { Visible, Done, Canceled, LostFocus };

    // True hides the keyboard's own input line above the keys.
    static inline bool hideInput = false;

    static std::shared_ptr<TouchScreenKeyboard> Open(std::string text, Type type = Type::Default);
    // A keyboard is shown now.
    static bool visible();
    // The keyboard shown now, or null.
    static std::shared_ptr<TouchScreenKeyboard> current();

    const std::string& text() const { return text_; }
    Type type() const { return type_; }
    Status status() const { return status_; }
    bool active() const { return status_ == Status::Visible; }

    // What the input layer does while the keyboard is up; ignored once it
    // is no longer visible.
    void Append(const std::string& typed);
    void SetText(std::string text);
    void Finish();
    void Cancel();
    // The field it typed for lost the focus (a tap elsewhere).
    void LoseFocus();

    static void ResetStaticParams();

private:
    TouchScreenKeyboard(std::string text, Type type) : text_(std::move(text)), type_(type) {}
    void Close(Status status);

    std::string text_;
    Type type_;
    Status status_ = Status::Visible;
};

}  // namespace engine
