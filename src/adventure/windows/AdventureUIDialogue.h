#pragma once

namespace Adventures::UIComponents {

// The adventure scene's dialogue window (adventure windows); answers
// neutrally until that subsystem is built.
class AdventureUIDialogue {
public:
    // Where the dialogue's characters stand on the screen.
    class CharacterPosition {
    public:
        // Reads the positions.
        static void InitParams();
    };
};

}  // namespace Adventures::UIComponents
