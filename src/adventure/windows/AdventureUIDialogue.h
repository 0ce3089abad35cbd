#pragma once

#include <memory>
#include <string>

#include "engine/core/Ref.h"
#include "engine/core/Subscription.h"
#include "src/adventure/story/AdventureDialogueManager.h"

namespace engine {
class GameObject;
class Image;
class Text;
}  // namespace engine

namespace Adventures::UIComponents {

// The adventure scene's dialogue window: the speaker's picture and name on
// the stage's side and the line. It holds the dialogue it shows; a tap asks
// the dialogue manager for that dialogue's next stage.
class AdventureUIDialogue {
public:
    using DialogueInfo = AdventureDialogueManager::DialogueInfo;

    // Where the dialogue's characters stand on the screen.
    class CharacterPosition {
    public:
        // Reads the positions.
        static void InitParams();
        // The horizontal place of a side, as a share of the window's width.
        static float SideX(DialoguePosition position);
    };

    // What the window shows now.
    struct Shown {
        std::shared_ptr<const DialogueInfo> dialogue;
        int stageIndex = -1;
        std::string name;
        std::string text;
        std::string spriteName;
        DialoguePosition position = DialoguePosition::Left;
    };

    static void ResetStaticParams() { state = State{}; }
    // Opens the window over the dialogue at its first stage (ahead: a
    // scenario's, shown at once as well).
    static void Set(std::shared_ptr<const DialogueInfo> dialogue, bool ahead);
    static void UpdateUI(const DialogueInfo::Stage& stage);
    static void Hide();
    // A tap on the window: the next stage of the dialogue it shows.
    static void OnTap();
    static bool IsOpen() { return state.shown.dialogue != nullptr; }
    // Whether the window still shows that dialogue.
    static bool IsShowing(const DialogueInfo* dialogue) { return state.shown.dialogue.get() == dialogue; }
    // Playing its opening; the least window opens at once.
    static bool isShowing() { return false; }
    static const Shown& shown() { return state.shown; }
    // The drawn window under the island's windows; none without the interface.
    static engine::GameObject* root() { return state.root.Get(); }

private:
    // Builds the drawn window once per opening; Draw shows the stage on it.
    static void Build();
    static void Draw();

    struct State {
        Shown shown;
        engine::Ref<engine::GameObject> root;
        engine::Ref<engine::Image> portrait;
        engine::Ref<engine::Text> nameText;
        engine::Ref<engine::Text> lineText;
        engine::Subscription tap;
        float leftX = 0.25f;
        float rightX = 0.75f;
    };
    static State state;
};
inline AdventureUIDialogue::State AdventureUIDialogue::state;

}  // namespace Adventures::UIComponents
