/*
 * Runs the island's dialogues one at a time, from parsing through stepping to closing.
 * ShowDialogue opens a dialogue or queues it, IterateDialogue moves through its stages, and
 * CloseDialogue raises the end and lets the next waiting one open. The scenario coroutine goes
 * ahead of that queue: while it prepares, scenarioPending holds the waiting dialogues back, and
 * one that was requested but is not yet visible is put back at the front. All of them share the
 * static state, where currentDialogue is the single mark that a dialogue has the turn.
 */
#include "src/adventure/story/AdventureDialogueManager.h"

#include <utility>

#include "engine/core/Log.h"
#include "engine/core/Wait.h"
#include "src/adventure/story/AdventureScenarioManager.h"
#include "src/adventure/travel/AdventureBundleManager.h"
#include "src/adventure/travel/AdventureLocalizationManager.h"
#include "src/adventure/travel/AdventureSaveManager.h"
#include "src/adventure/ui/AdventureUIManager.h"
#include "src/adventure/windows/AdventureUIDialogue.h"
#include "src/core/TimeManager.h"
#include "src/services/AudioManager.h"

namespace Adventures {

using UIComponents::AdventureUIDialogue;

AdventureDialogueManager::DialogueInfo::DialogueInfo(const engine::JSONNode& node)
    : id(node["id"].Value()), attachTo(node["attach_to"].Value()) {
    const engine::JSONNode stagesNode = node["stages"];
    for (std::size_t i = 0; i < stagesNode.Count(); ++i) {
        const engine::JSONNode s = stagesNode[i];
        Stage stage;
        // The sprite is optional: without the key the stage keeps an empty name and a null
        // picture.
        if (s["sprite"].Exists()) {
            stage.spriteName = s["sprite"].Value();
            stage.sprite = AdventureBundleManager::GetIcon(stage.spriteName, "");
        }
        stage.name = s["name"].Value();
        stage.text = s["text"].Value();
        // Written text wins; the localization key is looked up only when "text" came out empty.
        if (stage.text.empty() && s["locale_text"].Exists()) {
            stage.text = AdventureLocalizationManager::GetLocalization(s["locale_text"].Value(), true);
        }
        // 0 means left, and every other number means right.
        stage.position = s["position"].AsInt() == 0 ? DialoguePosition::Left : DialoguePosition::Right;
        stages.push_back(std::move(stage));
    }
    // Without a save manager at this moment no hooks are made, so "attach_to" will not open this
    // dialogue by itself.
    if (AdventureSaveManager* save = AdventureSaveManager::Singleton()) {
        // The hooks live in this dialogue: it is gone, so are they.
        const DialogueInfo* self = this;
        // The hook holds a plain address, since a shared pointer kept in the dialogue's own hooks
        // would never let it die. The dialogue must therefore stay where it was built, which
        // make_shared in ParseDialogues ensures.
        const auto hear = [self](const std::string& attachId) { self->TryTrigger(attachId); };
        hooks.push_back(save->onAdventureStart.Subscribe(hear));
        hooks.push_back(save->onAdventureEnd.Subscribe(hear));
    }
}

void AdventureDialogueManager::DialogueInfo::TryTrigger(const std::string& attachId) const {
    // The empty check comes first, so a dialogue attached to nothing does not answer an empty
    // attachId.
    if (!attachTo.empty() && attachId == attachTo) {
        ShowDialogue(id);
    }
}

void AdventureDialogueManager::ParseDialogues(const engine::JSONNode& node) {
    state.dialoguesDict.clear();
    state.waitingDialogues.clear();
    // This set holds raw addresses and has to be cleared with the queue: a new dialogue placed at
    // an old address would otherwise lose its start event.
    state.startRaised.clear();
    if (!node.IsArray()) {
        return;
    }
    for (std::size_t i = 0; i < node.Count(); ++i) {
        auto dialogue = std::make_shared<DialogueInfo>(node[i]);
        // The move is only a cast until the assignment runs, so the id can still be read for the
        // key. When an id is listed twice, the later dialogue stays.
        state.dialoguesDict[dialogue->id] = std::move(dialogue);
    }
}

void AdventureDialogueManager::AddDialogueExtern(DialoguePtr dialogue) {
    if (dialogue) {
        const std::string id = dialogue->id;
        state.dialoguesDict[id] = std::move(dialogue);
    }
}

AdventureDialogueManager::DialoguePtr AdventureDialogueManager::GetDialogue(const std::string& id) {
    const auto found = state.dialoguesDict.find(id);
    return found == state.dialoguesDict.end() ? nullptr : found->second;
}

void AdventureDialogueManager::ShowDialogue(const std::string& id) {
    DialoguePtr dialogue = GetDialogue(id);
    if (!dialogue) {
        engine::Log::Error(kNoDialogueLog, id);
        return;
    }
    // The queue keeps the dialogue itself, not its id, so replacing the id in the dictionary later
    // does not change what opens.
    if (state.currentDialogue || state.scenarioPending > 0) {
        // The shown one keeps its stages; this one opens when it closes.
        state.waitingDialogues.push_back(std::move(dialogue));
        return;
    }
    Open(dialogue, false, true);
}

void AdventureDialogueManager::Open(const DialoguePtr& dialogue, bool ahead, bool raiseStart) {
    // Made current before any event is raised: a start listener that calls ShowDialogue then
    // queues its dialogue and does not take over this one.
    state.currentDialogue = dialogue;
    state.currentStageIndex = 0;
    if (dialogue->stages.empty()) {
        // Nothing to say: it starts and ends here.
        if (raiseStart) {
            state.onDialogueStart.Emit(dialogue->id);
        }
        // A start listener may already have closed this dialogue or moved on to another, so only
        // the one still current is closed.
        if (state.currentDialogue == dialogue) {
            CloseDialogue();
        }
        return;
    }
    AdventureUIDialogue::Set(dialogue, ahead);
    if (raiseStart) {
        state.onDialogueStart.Emit(dialogue->id);
    }
}

void AdventureDialogueManager::OpenNextWaiting() {
    if (state.currentDialogue || state.scenarioPending > 0 || state.waitingDialogues.empty()) {
        return;
    }
    DialoguePtr next = std::move(state.waitingDialogues.front());
    state.waitingDialogues.pop_front();
    // erase returns 1 for a dialogue that had been put back, so its start is not raised a second
    // time.
    const bool raised = state.startRaised.erase(next.get()) > 0;
    Open(next, false, !raised);
}

// With three stages and the index at 2, a call with -1 gives 3, which is past the last stage, and
// the dialogue closes. From index 0 the same call shows stage 1.
void AdventureDialogueManager::IterateDialogue(int index) {
    if (index < 0) {
        index = state.currentStageIndex + 1;
    }
    state.currentStageIndex = index;
    if (!state.currentDialogue) {
        engine::Log::Error(kNoCurrentLog);
        state.currentStageIndex = 0;
        AdventureUIDialogue::Hide();
        return;
    }
    // A local hold, because an iterate listener may close the dialogue while its stage is still
    // needed below.
    const DialoguePtr dialogue = state.currentDialogue;
    if (index < static_cast<int>(dialogue->stages.size())) {
        state.onDialogueIterate.Emit(dialogue->id);
        if (AudioManager* audio = AudioManager::Singleton()) {
            audio->Play("ui_show");
        }
        AdventureUIDialogue::UpdateUI(dialogue->stages[static_cast<std::size_t>(index)]);
        return;
    }
    CloseDialogue();
}

void AdventureDialogueManager::CloseDialogue() {
    // The state is emptied before the end is raised, so an end listener can open a dialogue at
    // once if no scenario step is pending. OpenNextWaiting then finds it current and leaves the
    // queue alone.
    const DialoguePtr closed = std::move(state.currentDialogue);
    state.currentDialogue = nullptr;
    state.currentStageIndex = 0;
    AdventureUIDialogue::Hide();
    if (closed) {
        state.onDialogueEnd.Emit(closed->id);
    }
    OpenNextWaiting();
}

engine::Routine AdventureDialogueManager::ShowDialogueCoroutine(std::string id, bool isWindowNext,
                                                                bool isFirst) {
    const DialoguePtr dialogue = GetDialogue(id);
    if (!dialogue) {
        co_return;
    }
    // Waiting dialogues stay back until this step's one has been shown; the
    // guard lets them go also when the step is stopped midway.
    struct Pending {
        bool held = true;
        Pending() { ++state.scenarioPending; }
        void Release() {
            // The count goes down once only, although both the explicit release and the destructor
            // come through here.
            if (held) {
                held = false;
                --state.scenarioPending;
            }
        }
        ~Pending() { Release(); }
    } pending;
    const double started = TimeManager::currentTime();
    AdventureScenarioManager::LockInput(2.f);
    // The first step lets the icons still on the map and UI finish, but waits no longer than 2
    // seconds for them.
    if (isFirst) {
        co_await engine::Wait::Until([started] {
            return AdventureScenarioManager::GetIconsCountOnMapAndUI() <= 0 ||
                   TimeManager::currentTime() - started >= 2.0;
        });
    }
    // The dialogue on screen finishes first: it keeps its own stages. Its
    // end is the player's reading, bounded by the window itself.
    co_await engine::Wait::Until([] { return !AdventureUIDialogue::IsOpen(); });
    // Released before Open, because a dialogue without stages closes inside it and the waiting
    // ones must be free to follow. Other pending steps still hold the queue through their own
    // counts.
    pending.Release();
    // Open overwrites currentDialogue, so a requested but unseen dialogue would be lost without
    // this.
    PutBackUnshown(dialogue.get());
    Open(dialogue, true, false);
    const double asked = TimeManager::currentTime();
    // The waits hold the dialogue by address: this frame keeps it alive.
    const DialogueInfo* told = dialogue.get();
    co_await engine::Wait::Until([told, asked] {
        return (AdventureUIDialogue::IsShowing(told) && !AdventureUIDialogue::isShowing()) ||
               state.currentDialogue.get() != told || TimeManager::currentTime() - asked >= kOpenWaitSeconds;
    });
    // The wait above also ends on a timeout or when the dialogue is no longer current, so whether
    // it is on screen has to be asked again.
    const bool shown = AdventureUIDialogue::IsShowing(dialogue.get());
    if (shown) {
        if (AdventureUIManager* ui = AdventureUIManager::Singleton()) {
            ui->dontHideBlockerCurtain = isWindowNext;
        }
        co_await engine::Wait::Until([told] { return !AdventureUIDialogue::IsShowing(told); });
    } else if (state.currentDialogue == dialogue) {
        // The window's turn has not come: it opens in its turn, and the
        // scenario goes on. (A dialogue without stages has ended already.)
        engine::Log::Warning("Dialogue window did not open: ", id);
    }
    // Does nothing while a dialogue is current, for instance one that timed out and still waits
    // for its window.
    OpenNextWaiting();
}

void AdventureDialogueManager::PutBackUnshown(const DialogueInfo* ahead) {
    const DialoguePtr queued = state.currentDialogue;
    if (!queued || queued.get() == ahead || AdventureUIDialogue::IsShowing(queued.get())) {
        return;
    }
    // Asked for but not on screen yet (held by the scenario): it waits
    // behind the scenario's dialogue, its start raised already.
    AdventureUIDialogue::CancelRequest();
    // The queue entry below keeps the dialogue alive, so this address stays valid until
    // OpenNextWaiting removes both.
    state.startRaised.insert(queued.get());
    state.waitingDialogues.push_front(queued);
    state.currentDialogue = nullptr;
    state.currentStageIndex = 0;
}

}  // namespace Adventures
