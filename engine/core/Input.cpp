/*
 * Collects raw touch, key, text and wheel events and turns them, once per BeginFrame, into the
 * state the game reads. The Feed functions write only pending fields, so nothing fed shows until
 * BeginFrame moves it over. The text entry flag and the count of wheel holders are the exception:
 * they change at once. Everything sits in one InputState with no lock, so feeding, BeginFrame and
 * the queries must not overlap across threads.
 */
#include "engine/core/Input.h"

#include <algorithm>
#include <array>
#include <deque>
#include <string>
#include <utility>

namespace engine {
namespace {

enum class RawKind { Down, Move, Up, Cancel };

struct RawTouch {
    RawKind kind;
    int fingerId;
    Vector2 position;
};

struct Finger {
    Touch touch;
    // Where the finger was when the frame began. Deltas are measured from here, so several moves
    // in one frame add up to one delta.
    Vector2 lastPosition{};
    bool up = false;  // Ended was reported: dropped at the next frame
};

// Must cover every KeyCode value, because the arrays below are indexed by the enum's number
// without a range check.
constexpr std::size_t kKeyCount = 2;

struct InputState {
    std::deque<RawTouch> pendingTouches;
    std::vector<Finger> fingers;
    std::vector<Touch> touches;
    // Lasts across frames, while down and released below are worked out afresh by each BeginFrame.
    std::array<bool, kKeyCount> held{};
    std::array<bool, kKeyCount> pendingDown{};
    std::array<bool, kKeyCount> pendingUp{};
    std::array<bool, kKeyCount> down{};
    std::array<bool, kKeyCount> released{};
    bool textEntry = false;
    std::string pendingText;
    std::string typed;
    float pendingWheel = 0.0f;
    float wheel = 0.0f;
    int wheelHolders = 0;
};

InputState& Inputs() {
    static InputState state;
    return state;
}

std::size_t KeyIndex(KeyCode key) { return static_cast<std::size_t>(key); }

// Skips fingers already ended or canceled, so a stray move fed after an up in the same frame finds
// nothing and is dropped. The pointer is good only until the fingers vector grows or shrinks.
Finger* FindFinger(int fingerId) {
    for (Finger& f : Inputs().fingers) {
        if (f.touch.fingerId == fingerId && !f.up) {
            return &f;
        }
    }
    return nullptr;
}

}  // namespace

void Input::FeedTouchDown(int fingerId, Vector2 position) {
    Inputs().pendingTouches.push_back({RawKind::Down, fingerId, position});
}

void Input::FeedTouchMove(int fingerId, Vector2 position) {
    Inputs().pendingTouches.push_back({RawKind::Move, fingerId, position});
}

void Input::FeedTouchUp(int fingerId, Vector2 position) {
    Inputs().pendingTouches.push_back({RawKind::Up, fingerId, position});
}

void Input::FeedTouchCancel(int fingerId) {
    // The empty position is a filler; BeginFrame does not read it for a cancel.
    Inputs().pendingTouches.push_back({RawKind::Cancel, fingerId, {}});
}

void Input::FeedKeyDown(KeyCode key) {
    Inputs().pendingDown[KeyIndex(key)] = true;
}

void Input::FeedKeyUp(KeyCode key) {
    Inputs().pendingUp[KeyIndex(key)] = true;
}

void Input::FeedText(std::string_view typed) { Inputs().pendingText += typed; }
void Input::FeedTextErase() { Inputs().pendingText += '\b'; }
void Input::FeedTextEnter() { Inputs().pendingText += '\n'; }
void Input::SetTextEntry(bool on) { Inputs().textEntry = on; }
bool Input::textEntry() { return Inputs().textEntry; }
const std::string& Input::typedText() { return Inputs().typed; }
void Input::FeedWheel(float notches) { Inputs().pendingWheel += notches; }
float Input::wheelTurns() { return Inputs().wheel; }
void Input::HoldWheel(bool hold) {
    int& holders = Inputs().wheelHolders;
    // Stops at zero, so a release without a matching hold cannot swallow the next hold.
    holders = hold ? holders + 1 : std::max(0, holders - 1);
}
bool Input::wheelHeld() { return Inputs().wheelHolders > 0; }

void Input::BeginFrame() {
    InputState& s = Inputs();
    // Takes the text and leaves the pending string empty, so typedText lasts exactly one frame.
    s.typed = std::exchange(s.pendingText, {});
    s.wheel = std::exchange(s.pendingWheel, 0.0f);
    // Fingers whose Ended was seen last frame are gone.
    std::erase_if(s.fingers, [](const Finger& f) { return f.up; });
    std::vector<int> changed;  // fingers that already changed phase this frame
    for (Finger& f : s.fingers) {
        f.lastPosition = f.touch.position;
        f.touch.phase = TouchPhase::Stationary;
        f.touch.deltaPosition = {};
    }
    // One phase change per finger and frame: a down and an up fed before one
    // frame keep the up for the next, so the tap shows Began then Ended. The
    // moves after a down wait too: the press begins where the finger came
    // down, not where a quick flick had carried it by the frame's end.
    std::deque<RawTouch> later;
    // Ends at the first event put off, even when the events behind it belong to other fingers, so
    // the order across fingers is kept.
    while (!s.pendingTouches.empty() && later.empty()) {
        const RawTouch raw = s.pendingTouches.front();
        s.pendingTouches.pop_front();
        const bool held = std::find(changed.begin(), changed.end(), raw.fingerId) != changed.end();
        Finger* finger = FindFinger(raw.fingerId);
        // Down at (10, 10), a move to (40, 10) and up at (50, 10), all fed before one frame: this
        // frame shows Began at (10, 10) and puts off the rest; the next shows Ended at (50, 10)
        // with a delta of (40, 0).
        if (held && (raw.kind != RawKind::Move || (finger != nullptr && finger->touch.phase == TouchPhase::Began))) {
            later.push_back(raw);
            continue;
        }
        switch (raw.kind) {
        case RawKind::Down:
            // A second down for a finger that is still down is ignored, so an id has at most one
            // live entry.
            if (finger == nullptr) {
                Finger f;
                f.touch = Touch{raw.fingerId, raw.position, {}, TouchPhase::Began};
                f.lastPosition = raw.position;
                s.fingers.push_back(f);
                changed.push_back(raw.fingerId);
            }
            break;
        case RawKind::Move:
            if (finger != nullptr) {
                finger->touch.position = raw.position;
                // Only a Stationary finger becomes Moved, and only if it left its starting point.
                // Once Moved it stays so for the frame, even if a later move brings it back and
                // the delta is zero.
                if (finger->touch.phase == TouchPhase::Stationary &&
                    !(finger->touch.position == finger->lastPosition)) {
                    finger->touch.phase = TouchPhase::Moved;
                }
            }
            break;
        case RawKind::Up:
            if (finger != nullptr) {
                finger->touch.position = raw.position;
                finger->touch.phase = TouchPhase::Ended;
                finger->up = true;
                changed.push_back(raw.fingerId);
            }
            break;
        case RawKind::Cancel:
            if (finger != nullptr) {
                // The position is left alone, so the touch ends at the last place a move gave it.
                finger->touch.phase = TouchPhase::Canceled;
                finger->up = true;
                changed.push_back(raw.fingerId);
            }
            break;
        }
    }
    // Anything fed after a held event keeps its order behind it.
    for (auto& raw : s.pendingTouches) {
        later.push_back(raw);
    }
    // What was put off now stands ahead of anything fed later, so the next frame takes it up
    // first.
    s.pendingTouches = std::move(later);
    s.touches.clear();
    for (Finger& f : s.fingers) {
        if (f.touch.phase == TouchPhase::Moved || f.touch.phase == TouchPhase::Ended ||
            f.touch.phase == TouchPhase::Canceled) {
            // A Began or Stationary touch keeps its zero delta.
            f.touch.deltaPosition = f.touch.position - f.lastPosition;
        }
        s.touches.push_back(f.touch);
    }

    for (std::size_t k = 0; k < kKeyCount; ++k) {
        // A repeated down for a key already held is not a new press.
        s.down[k] = s.pendingDown[k] && !s.held[k];
        // An up counts only if the key was held or went down in this same batch. A quick tap
        // therefore sets down and released together and leaves held false.
        s.released[k] = s.pendingUp[k] && (s.held[k] || s.pendingDown[k]);
        if (s.pendingDown[k]) {
            s.held[k] = true;
        }
        if (s.pendingUp[k]) {
            s.held[k] = false;
        }
        s.pendingDown[k] = false;
        s.pendingUp[k] = false;
    }
}

std::size_t Input::touchCount() {
    return Inputs().touches.size();
}

Touch Input::GetTouch(std::size_t index) {
    return index < Inputs().touches.size() ? Inputs().touches[index] : Touch{};
}

const std::vector<Touch>& Input::touches() {
    return Inputs().touches;
}

bool Input::GetKey(KeyCode key) {
    // Down is asked as well, so a key tapped between two frames still reads as pressed for one
    // frame.
    return Inputs().held[KeyIndex(key)] || Inputs().down[KeyIndex(key)];
}

bool Input::GetKeyDown(KeyCode key) {
    return Inputs().down[KeyIndex(key)];
}

bool Input::GetKeyUp(KeyCode key) {
    return Inputs().released[KeyIndex(key)];
}

bool Input::GetCancelDown() {
    return GetKeyDown(KeyCode::Escape) || GetKeyDown(KeyCode::Backspace);
}

bool Input::GetCancelUp() {
    return GetKeyUp(KeyCode::Escape) || GetKeyUp(KeyCode::Backspace);
}

bool Input::GetPointerUp(Vector2* position) {
    for (const Touch& touch : Inputs().touches) {
        if (touch.phase == TouchPhase::Ended) {
            if (position != nullptr) {
                *position = touch.position;
            }
            return true;
        }
    }
    return false;
}

void Input::ResetStaticParams() {
    // Replaces the whole state, including fingers still down, text entry and wheel holders.
    // References from touches and typedText stay valid but now read empty.
    Inputs() = InputState{};
}

}  // namespace engine
