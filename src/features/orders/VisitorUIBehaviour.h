#pragma once

class VisitorBehaviour;

// The visitor's offer window (orders); answers neutrally until that
// subsystem is built.
class VisitorUIBehaviour {
public:
    // Opens the offer window for a walking visitor.
    static void visitorBehaviour(VisitorBehaviour* visitor);
};
