#pragma once

namespace engine {

// The on-screen keyboard's options. Headless there is no keyboard; the
// option is kept so the game's choice can be observed.
class TouchScreenKeyboard {
public:
    // True hides the keyboard's own input line above the keys.
    static inline bool hideInput = false;

    static void ResetStaticParams() { hideInput = false; }
};

}  // namespace engine
