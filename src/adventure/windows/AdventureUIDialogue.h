#pragma once

#include <map>
#include <memory>
#include <string>

#include "engine/core/Ref.h"
#include "engine/core/Subscription.h"
#include "src/adventure/story/AdventureDialogueManager.h"
#include "src/ui/UIImageElementConfig.h"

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

    // Where one character's picture stands on its side's panel, by the
    // character's picture name: the picture's rectangle, shown or not, the
    // picture itself and its colour.
    class CharacterPosition {
    public:
        CharacterPosition(std::string name, const engine::JSONNode& node)
            : sname(std::move(name)), characterImageConfig(node["sprite"]) {}
        // Reads "TextAssets/character_positions" ("character_position_in_dialogue"),
        // from the island's bundles first, then from the farm's; without it
        // the table keeps what it has.
        static void InitParams();
        // Re-reads the placement of that name, or adds it.
        static void AddNewData(const std::string& name, const engine::JSONNode& node);
        static const CharacterPosition* Find(const std::string& name);

        std::string sname;
        ConfigData::UIImageElementConfig characterImageConfig;
    };
    static constexpr const char* defaultCharacterName = "ben";
    // The picture a stage without one of its own shows.
    static constexpr const char* kDefaultCharacterSprite = "dialogue_ben";
    // The window's clips, in seconds: it fades and rises in, a panel fades
    // out after a tap, the window fades out on its end.
    static constexpr float kShowTime = 0.3f;
    static constexpr float kPanelHideTime = 0.15f;
    static constexpr float kHideTime = 0.25f;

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
    // Asks the island's window turn for the window over the dialogue, at its
    // first stage (ahead: a scenario's, at the front of the turn and not
    // held by the scenario). It opens when its turn comes, if the dialogue
    // is still the current one and no later request replaced it. A dialogue
    // without stages closes at once.
    static void Set(std::shared_ptr<const DialogueInfo> dialogue, bool ahead);
    // Whether the window was asked for that dialogue and waits for its turn.
    static bool IsRequested(const DialogueInfo* dialogue) {
        return dialogue != nullptr && state.requested.get() == dialogue;
    }
    // Drops a request still waiting for its turn.
    static void CancelRequest() {
        state.requested = nullptr;
        ++state.requestSerial;
    }
    static void UpdateUI(const DialogueInfo::Stage& stage);
    static void Hide();
    // A tap on the window: the next stage of the dialogue it shows.
    static void OnTap();
    static bool IsOpen() { return state.shown.dialogue != nullptr; }
    // Whether the window still shows that dialogue.
    static bool IsShowing(const DialogueInfo* dialogue) { return state.shown.dialogue.get() == dialogue; }
    // Playing its opening: taps wait, a scenario waits for it to end.
    static bool isShowing() { return IsOpen() && state.showLeft > 0.f; }
    // Playing its closing, after its dialogue ended.
    static bool isHiding() { return state.closing.Get() != nullptr; }
    // The current panel fading out after a tap; further taps are ignored.
    static bool isPanelHiding() { return state.panelHideLeft > 0.f; }
    static const Shown& shown() { return state.shown; }
    // The drawn window under the island's windows; none without the interface.
    static engine::GameObject* root() { return state.root.Get(); }
    // The picture on the stage's side and the other side's panel.
    static engine::Image* portrait(DialoguePosition side);
    static engine::GameObject* panel(DialoguePosition side);
    // One frame of the window's clips (its scene object's component calls it).
    static void Tick(float deltaTime);

private:
    // Builds the drawn window once per opening; Draw shows the stage on it.
    static void Build();
    static void Draw();
    // The window's turn: it opens over the dialogue.
    static void Open(std::shared_ptr<const DialogueInfo> dialogue);
    static void SetAlpha(engine::GameObject* object, float alpha);
    struct Side {
        engine::Ref<engine::GameObject> panel;
        engine::Ref<engine::Image> portrait;
        engine::Ref<engine::Text> nameText;
        engine::Ref<engine::Text> lineText;
    };

    struct State {
        Shown shown;
        engine::Ref<engine::GameObject> root;
        // The window of an ended dialogue, fading out.
        engine::Ref<engine::GameObject> closing;
        Side left;
        Side right;
        engine::Subscription tap;
        float showLeft = 0.f;
        float panelHideLeft = 0.f;
        float hideLeft = 0.f;
        std::map<std::string, CharacterPosition> characterPositionDict;
        // The dialogue the window waits to open over, and the request's number
        // (a later request voids an earlier one).
        std::shared_ptr<const DialogueInfo> requested;
        int requestSerial = 0;
    };
    static State state;
};
inline AdventureUIDialogue::State AdventureUIDialogue::state;

}  // namespace Adventures::UIComponents
