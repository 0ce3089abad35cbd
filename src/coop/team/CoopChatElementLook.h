#pragma once

namespace engine {
class GameObject;
}  // namespace engine
class CoopChatElementUIBehaviour;

// The chat row's template, what the scene's author gives the chat's list: a
// speech bubble as wide as the list with the author's avatar, name, role and
// the line's age along its top, the line's text under them, the visit button
// of a help call on its right, and the donation panel of a resource request
// (the item, the player's stock with the storage that keeps it, the progress
// and the donate button) in place of the text. Two variants differ only in
// the message text: the rich one keeps emoji, the simple one strips them.
class CoopChatElementLook {
public:
    static constexpr float kRowWidth = 1360.f;
    static constexpr float kDefaultHeight = 150.f;
    static constexpr float kRequestHeight = 250.f;
    static constexpr float kEventHeight = 80.f;
    // The row's tap clip.
    static constexpr const char* kTapClip = "coop_chat_row_tap";

    // Builds the row on `row` (a fresh object under the list), set up but
    // showing no line yet: the look a world without the row templates gets.
    static CoopChatElementUIBehaviour& Build(engine::GameObject& row, bool isTMPText);
    // Sets up a row made from the world's row template ("CoopChatElementUITMP"
    // or "CoopChatElementUISimple"): its parts found by name, and what the
    // template cannot state added (the bubble's sprites, the storage icons,
    // the press tints, the bar, the tap clip). Null, nothing added, when a
    // part is missing.
    static CoopChatElementUIBehaviour* Bind(engine::GameObject& row, bool isTMPText);
};
