#include "src/adventure/windows/AdventureUIDialogue.h"

#include <algorithm>
#include <utility>

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "src/adventure/ui/AdventureUIManager.h"
#include "src/ui/BuiltInLook.h"

namespace Adventures::UIComponents {

void AdventureUIDialogue::CharacterPosition::InitParams() {
    state.leftX = 0.25f;
    state.rightX = 0.75f;
}

float AdventureUIDialogue::CharacterPosition::SideX(DialoguePosition position) {
    return position == DialoguePosition::Right ? state.rightX : state.leftX;
}

namespace {
namespace dialogue_look {
constexpr engine::Color kCurtain{0.f, 0.f, 0.f, 0.35f};
constexpr engine::Color kPanel{0.97f, 0.93f, 0.82f, 0.97f};
constexpr engine::Color kName{0.55f, 0.25f, 0.10f, 1.f};
constexpr engine::Color kLine{0.18f, 0.14f, 0.10f, 1.f};
constexpr engine::Color kPortrait{0.36f, 0.55f, 0.78f, 1.f};
constexpr engine::Vector2 kPanelSize{1000.f, 230.f};
constexpr float kPanelY = -230.f;
constexpr engine::Vector2 kPortraitSize{220.f, 260.f};
}  // namespace dialogue_look
}  // namespace

void AdventureUIDialogue::Build() {
    namespace look = dialogue_look;
    if (state.root.Get() != nullptr) {
        return;
    }
    AdventureUIManager* ui = AdventureUIManager::Singleton();
    engine::GameObject* parent = ui != nullptr ? ui->windowsRoot.Get() : nullptr;
    if (parent == nullptr) {
        return;
    }
    engine::GameObject* root = parent->CreateChild("AdventureUIDialogue");
    BuiltInLook::Stretch(*root);
    // The whole screen is the tap that moves the dialogue on.
    engine::Button* button = BuiltInLook::Button(*root, "Tap", {0.f, 0.f}, {4000.f, 4000.f}, look::kCurtain);
    state.tap = button->onClick().Subscribe([] { OnTap(); });
    engine::GameObject* panel = root->CreateChild("Panel");
    BuiltInLook::Place(*panel, {0.f, look::kPanelY}, look::kPanelSize);
    panel->AddComponent<engine::Image>()->SetColor(look::kPanel);
    state.portrait = BuiltInLook::Image(*root, "Portrait", {0.f, 0.f}, look::kPortraitSize, look::kPortrait);
    state.nameText =
        BuiltInLook::AddText(*panel, "Name", {0.f, 70.f}, {look::kPanelSize.x - 80.f, 60.f}, 40, look::kName);
    state.lineText = BuiltInLook::AddText(*panel, "Line", {0.f, -20.f}, {look::kPanelSize.x - 80.f, 120.f},
                                          34, look::kLine);
    state.root = root;
}

void AdventureUIDialogue::Draw() {
    namespace look = dialogue_look;
    if (state.root.Get() == nullptr) {
        return;
    }
    BuiltInLook::SetText(state.nameText.Get(), state.shown.name);
    BuiltInLook::SetText(state.lineText.Get(), state.shown.text);
    if (engine::Image* portrait = state.portrait.Get()) {
        // The speaker stands above the panel on the stage's side.
        const float half = look::kPanelSize.x / 2.f - look::kPortraitSize.x / 2.f - 20.f;
        const float x = state.shown.position == DialoguePosition::Right ? half : -half;
        BuiltInLook::Place(portrait->gameObject(),
                           {x, look::kPanelY + look::kPanelSize.y / 2.f + look::kPortraitSize.y / 2.f - 20.f},
                           look::kPortraitSize);
        const auto& stages = state.shown.dialogue->stages;
        const auto index = static_cast<std::size_t>(std::max(0, state.shown.stageIndex));
        if (index < stages.size() && stages[index].sprite) {
            portrait->SetSprite(stages[index].sprite);
            portrait->SetColor({1.f, 1.f, 1.f, 1.f});
        } else {
            portrait->SetSprite(nullptr);
            portrait->SetColor(state.shown.position == DialoguePosition::Right
                                   ? engine::Color{0.78f, 0.42f, 0.36f, 1.f}
                                   : look::kPortrait);
        }
    }
}

void AdventureUIDialogue::Set(std::shared_ptr<const DialogueInfo> dialogue, bool /*ahead*/) {
    state.shown = Shown{};
    if (!dialogue) {
        return;
    }
    Build();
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
    Draw();
}

void AdventureUIDialogue::Hide() {
    state.shown = Shown{};
    state.tap.Unsubscribe();
    if (engine::GameObject* root = state.root.Get()) {
        engine::Object::Destroy(root);
    }
    state.root = nullptr;
    state.portrait = nullptr;
    state.nameText = nullptr;
    state.lineText = nullptr;
}

void AdventureUIDialogue::OnTap() {
    // Only the window's own dialogue is stepped: a tap after it closed, or on
    // a window showing another than the current one, does nothing.
    if (!IsOpen() || AdventureDialogueManager::currentDialogue.get() != state.shown.dialogue.get()) {
        return;
    }
    AdventureDialogueManager::IterateDialogue(-1);
}

}  // namespace Adventures::UIComponents
