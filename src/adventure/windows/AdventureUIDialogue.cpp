#include "src/adventure/windows/AdventureUIDialogue.h"

#include <utility>

namespace Adventures::UIComponents {

void AdventureUIDialogue::CharacterPosition::InitParams() {
    state.leftX = 0.25f;
    state.rightX = 0.75f;
}

float AdventureUIDialogue::CharacterPosition::SideX(DialoguePosition position) {
    return position == DialoguePosition::Right ? state.rightX : state.leftX;
}

void AdventureUIDialogue::Set(std::shared_ptr<const DialogueInfo> dialogue, bool /*ahead*/) {
    state.shown = Shown{};
    if (!dialogue) {
        return;
    }
    state.shown.dialogue = std::move(dialogue);
    if (state.shown.dialogue->stages.empty()) {
        // Nothing to say: the dialogue closes at once.
        AdventureDialogueManager::IterateDialogue(0);
        return;
    }
    UpdateUI(state.shown.dialogue->stages.front());
}

void AdventureUIDialogue::UpdateUI(const DialogueInfo::Stage& stage) {
    state.shown.stageIndex = AdventureDialogueManager::currentStageIndex;
    state.shown.name = stage.name;
    state.shown.text = stage.text;
    state.shown.spriteName = stage.sprite ? stage.spriteName : std::string();
    state.shown.position = stage.position;
}

void AdventureUIDialogue::Hide() { state.shown = Shown{}; }

void AdventureUIDialogue::OnTap() {
    // Only the window's own dialogue is stepped: a tap after it closed, or on
    // a window showing another than the current one, does nothing.
    if (!IsOpen() || AdventureDialogueManager::currentDialogue.get() != state.shown.dialogue.get()) {
        return;
    }
    AdventureDialogueManager::IterateDialogue(-1);
}

}  // namespace Adventures::UIComponents
