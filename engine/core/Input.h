#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "engine/math/Vector.h"

namespace engine {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

// One finger as a phone reports it. Positions are screen pixels from the
// bottom-left corner, like Camera's screen points.
struct Touch {
    int fingerId = 0;
    Vector2 position{};
    Vector2 deltaPosition{};
    TouchPhase phase = TouchPhase::Began;
};

enum class KeyCode { Escape, Backspace };

// The device's input as the game reads it during a frame: touches with
// phases and the few keys a phone has (the back key arrives as Escape).
//
// A source (the window's event pump, or a test) feeds raw events between
// frames or at the start of one; BeginFrame, run at the frame's input stage,
// turns them into this frame's touches: a finger put down is Began, then
// Moved or Stationary each frame, then Ended once, the frame after which it
// is gone. A finger put down and lifted before a frame saw it still shows
// Began, and Ended the next frame, so no tap is lost. A finger the system
// takes away (the window lost focus mid-press) ends as Canceled instead of
// Ended: no tap, no release of a drag. Main thread only.
class Input {
public:
    // Raw events from a source.
    static void FeedTouchDown(int fingerId, Vector2 position);
    static void FeedTouchMove(int fingerId, Vector2 position);
    static void FeedTouchUp(int fingerId, Vector2 position);
    // The finger is gone without being lifted: its last touch is Canceled,
    // at its last position.
    static void FeedTouchCancel(int fingerId);
    static void FeedKeyDown(KeyCode key);
    static void FeedKeyUp(KeyCode key);
    // Typing into a focused text field: the characters typed, a character
    // erased, enter pressed. A source sends them only while textEntry holds,
    // and then sends no Backspace as the back key.
    static void FeedText(std::string_view typed);
    static void FeedTextErase();
    static void FeedTextEnter();
    static void SetTextEntry(bool on);
    static bool textEntry();

    // Applies what was fed since the last frame.
    static void BeginFrame();

    static std::size_t touchCount();
    // Touches in the order their fingers went down; an index past the end
    // gives a default Touch.
    static Touch GetTouch(std::size_t index);
    static const std::vector<Touch>& touches();

    static bool GetKey(KeyCode key);
    static bool GetKeyDown(KeyCode key);
    static bool GetKeyUp(KeyCode key);
    // The phone's back key: Escape or Backspace went down this frame.
    static bool GetCancelDown();
    // The back key was released this frame (Escape or Backspace came up):
    // what a window's back button answers to.
    static bool GetCancelUp();
    // A finger was lifted this frame (its touch is Ended); the first such
    // finger's position goes to `position` when given.
    static bool GetPointerUp(Vector2* position = nullptr);

    // What was typed for this frame (see FeedText), in order: an erase reads
    // as '\b' and enter as '\n' among the characters.
    static const std::string& typedText();

    // The mouse wheel, for a scene that zooms with it rather than with a
    // pinch: while a scene holds the wheel (HoldWheel, counted), the window
    // feeds its notches here (positive away from the user) instead of making
    // up a pinch, and wheelTurns gives the notches fed since the last frame.
    static void FeedWheel(float notches);
    static float wheelTurns();
    static void HoldWheel(bool hold);
    static bool wheelHeld();

    static void ResetStaticParams();
};

}  // namespace engine
