#pragma once

#include <array>
#include <memory>
#include <optional>
#include <string>

#include "engine/math/Vector.h"
#include "engine/ui/TouchScreenKeyboard.h"

// A wrapper of the platform's on-screen keyboard with a drawn fallback: three
// large boxes (Cancel, a text field, Enter) across the middle of the screen,
// drawn only while the class-level switch is on and only when the owner calls
// OnGUI, since the wrapper is not a scene component.
class ScreenKeyboard {
public:
    static constexpr int kFallbackFontSize = 64;

    // A new wrapper; it opens the platform keyboard with empty text and the
    // default keyboard type.
    static ScreenKeyboard Open();
    ScreenKeyboard();

    static bool visible();
    // The platform keyboard reports the player finished, or the fallback's
    // Enter was tapped.
    bool isDone() const;
    // The platform keyboard's text.
    std::string text() const;

    static bool isOnGUIEnabled() { return m_OnGUIEnabled; }
    static void SetIsOnGUIEnabled(bool enabled);

    // The fallback's boxes for a screen of that size: Cancel, the text
    // field, Enter, each as (x, y, width, height) from the top-left corner.
    static std::array<engine::Rect, 3> FallbackLayout(engine::Vector2 screen);
    // One pass of the fallback while it is on: a tap (screen point from the
    // top-left corner) on Cancel switches it off; on Enter marks the wrapper
    // done and switches it off; `typed` goes into the field's text.
    void OnGUI(engine::Vector2 screen, std::optional<engine::Vector2> tap, const std::string& typed = {});
    const std::string& fallbackText() const { return m_Text; }

    static void ResetStaticParams();

private:
    struct State {
        bool m_OnGUIEnabled = false;
    };
    static State state;
    static inline bool& m_OnGUIEnabled = state.m_OnGUIEnabled;

    bool m_IsDone = false;
    std::string m_Text;
    std::shared_ptr<engine::TouchScreenKeyboard> m_TouchScreenKeyboard;
};
