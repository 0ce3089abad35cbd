#pragma once

#include <deque>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Routine.h"
#include "engine/core/Subscription.h"
#include "engine/data/JSONNode.h"

namespace engine {
class Sprite;
}

namespace Adventures {

// Where a stage's speaker stands in the dialogue window.
enum class DialoguePosition { Left = 0, Right = 1 };

// The island's character dialogues and their stepping. One dialogue is on
// screen at a time; one opened meanwhile waits its turn and opens when the
// shown one closes, so each window steps its own dialogue.
class AdventureDialogueManager {
public:
    class DialogueInfo {
    public:
        struct Stage {
            std::string spriteName;
            std::shared_ptr<const engine::Sprite> sprite;
            std::string name;
            std::string text;
            DialoguePosition position = DialoguePosition::Left;
        };

        DialogueInfo() = default;
        // Reads "id", "attach_to" and "stages"; listens for the island's start and end.
        explicit DialogueInfo(const engine::JSONNode& node);
        // Opens the dialogue when attachId is its non-empty attachTo.
        void TryTrigger(const std::string& attachId) const;

        std::string id;
        std::string attachTo;
        std::vector<Stage> stages;
        std::vector<engine::Subscription> hooks;
    };
    using DialoguePtr = std::shared_ptr<DialogueInfo>;

    static void ResetStaticParams() { state = State{}; }
    // The configuration's "dialogues".
    static void ParseDialogues(const engine::JSONNode& node);
    // A dialogue built in code, replacing one of its id.
    static void AddDialogueExtern(DialoguePtr dialogue);
    static DialoguePtr GetDialogue(const std::string& id);
    // Opens the dialogue (after the one on screen, when there is one): the
    // window is asked for it through the island's window turn, then
    // onDialogueStart is raised. A dialogue without stages starts and ends
    // at once.
    static void ShowDialogue(const std::string& id);
    // A scenario's dialogue step: shows the dialogue ahead of those waiting
    // and ends when it closes. Raises no onDialogueStart. A window that does
    // not open within kOpenWaitSeconds (window changes locked, another
    // window held open) is left to open in its turn and the step ends; a
    // dialogue without stages ends the step at once.
    static engine::Routine ShowDialogueCoroutine(std::string id, bool isWindowNext, bool isFirst);
    // The stage index, or the next one for a negative index; past the last closes.
    static void IterateDialogue(int index);
    static void CloseDialogue();

    static constexpr const char* kNoDialogueLog = "Нет диалога: ";
    static constexpr double kOpenWaitSeconds = 10.0;
    static constexpr const char* kNoCurrentLog = "Попытка получить стадию без диалога";

private:
    // Makes the dialogue current and has the window show it.
    static void Open(const DialoguePtr& dialogue, bool ahead, bool raiseStart);
    // The next waiting dialogue, unless a scenario's step is about to show its own.
    static void OpenNextWaiting();
    // The current dialogue, when its window has not opened yet, goes back
    // to the front of the waiting ones (a scenario's dialogue goes first).
    static void PutBackUnshown(const DialogueInfo* ahead);

    struct State {
        std::map<std::string, DialoguePtr> dialoguesDict;
        DialoguePtr currentDialogue;
        int currentStageIndex = 0;
        // Opened while another was current: each opens in its turn.
        std::deque<DialoguePtr> waitingDialogues;
        // Scenario steps waiting to show theirs: they go ahead of the waiting ones.
        int scenarioPending = 0;
        // Waiting dialogues whose start was raised already: a scenario's
        // step put them back before their window's turn came.
        std::set<const DialogueInfo*> startRaised;
        engine::Event<const std::string&> onDialogueStart;
        engine::Event<const std::string&> onDialogueIterate;
        engine::Event<const std::string&> onDialogueEnd;
    };
    static State state;

public:
    static inline std::map<std::string, DialoguePtr>& dialoguesDict = state.dialoguesDict;
    static inline DialoguePtr& currentDialogue = state.currentDialogue;
    static inline int& currentStageIndex = state.currentStageIndex;
    static inline std::deque<DialoguePtr>& waitingDialogues = state.waitingDialogues;
    // Raised with the dialogue id.
    static inline engine::Event<const std::string&>& onDialogueStart = state.onDialogueStart;
    static inline engine::Event<const std::string&>& onDialogueIterate = state.onDialogueIterate;
    static inline engine::Event<const std::string&>& onDialogueEnd = state.onDialogueEnd;
};
inline AdventureDialogueManager::State AdventureDialogueManager::state;

}  // namespace Adventures
