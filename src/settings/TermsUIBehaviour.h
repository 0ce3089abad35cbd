#pragma once

// The terms window (settings); answers neutrally until that subsystem is built.
class TermsUIBehaviour {
public:
    static void Show();
    static bool isActive();
};
