/*
 * Models a single on-screen keyboard as a text buffer with a status. Open fills one shared slot,
 * and each way of ending goes through Close, which sets the final status and empties the slot.
 * Callers may keep their pointer and read the text and status afterwards.
 */
#include "engine/ui/TouchScreenKeyboard.h"

#include <utility>

namespace engine {

namespace {

std::shared_ptr<TouchScreenKeyboard>& Shown() {
    static std::shared_ptr<TouchScreenKeyboard> shown;
    return shown;
}

}  // namespace

std::shared_ptr<TouchScreenKeyboard> TouchScreenKeyboard::Open(std::string text, Type type) {
    // The local copy keeps the old keyboard alive while Close empties the slot.
    if (auto before = Shown()) {
        before->Close(Status::LostFocus);
    }
    std::shared_ptr<TouchScreenKeyboard> keyboard(new TouchScreenKeyboard(std::move(text), type));
    Shown() = keyboard;
    return keyboard;
}

bool TouchScreenKeyboard::visible() { return Shown() != nullptr; }

std::shared_ptr<TouchScreenKeyboard> TouchScreenKeyboard::current() { return Shown(); }

void TouchScreenKeyboard::Append(const std::string& typed) {
    if (active()) {
        text_ += typed;
    }
}

void TouchScreenKeyboard::SetText(std::string text) {
    if (active()) {
        text_ = std::move(text);
    }
}

void TouchScreenKeyboard::Finish() { Close(Status::Done); }

void TouchScreenKeyboard::Cancel() { Close(Status::Canceled); }

void TouchScreenKeyboard::LoseFocus() { Close(Status::LostFocus); }

void TouchScreenKeyboard::Close(Status status) {
    // The first ending wins: Cancel after Finish leaves the status at Done.
    if (!active()) {
        return;
    }
    status_ = status;
    if (Shown().get() == this) {
        Shown().reset();
    }
}

void TouchScreenKeyboard::ResetStaticParams() {
    hideInput = false;
    if (auto shown = Shown()) {
        shown->Close(Status::LostFocus);
    }
    Shown().reset();
}

}  // namespace engine
