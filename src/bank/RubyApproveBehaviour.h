#pragma once

// The ruby spending confirmation (bank, offers and ads); answers neutrally until that subsystem is built.
class RubyApproveBehaviour {
public:
    static void BindCreateFlyingText();
};
