/*
 * Runs a single dialogue window from shared static state. Set asks the interface for a turn, Open
 * resets the state and builds the objects, and UpdateUI copies a stage into state.shown for Draw
 * to paint on the left or right panel. A tap only starts the panel's fade; Tick counts it down and
 * then steps AdventureDialogueManager. Hide hands the root to a separate closing fade, so another
 * dialogue can build its own. Before a step, the shown dialogue is compared by pointer with the
 * manager's current one.
 */
#include "src/adventure/windows/AdventureUIDialogue.h"

#include <algorithm>
#include <utility>

#include "engine/assets/TextAsset.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "src/adventure/story/AdventureQuestManager.h"
#include "src/adventure/travel/AdventureBundleManager.h"
#include "src/adventure/travel/AdventureLocalizationManager.h"
#include "src/adventure/ui/AdventureUIManager.h"
#include "src/ui/BuiltInLook.h"

namespace Adventures::UIComponents {

namespace {
namespace dialogue_look {
constexpr engine::Color kCurtain{0.f, 0.f, 0.f, 0.35f};
constexpr engine::Color kPanel{0.97f, 0.93f, 0.82f, 0.97f};
constexpr engine::Color kName{0.55f, 0.25f, 0.10f, 1.f};
constexpr engine::Color kLine{0.18f, 0.14f, 0.10f, 1.f};
constexpr engine::Vector2 kPanelSize{1000.f, 230.f};
// The resting height; with kRise the panel starts at -290 and climbs to -230.
constexpr float kPanelY = -230.f;
// The panel rises this far while the window opens.
constexpr float kRise = 60.f;
constexpr engine::Vector2 kPortraitSize{220.f, 260.f};
constexpr const char* kPositionsAsset = "TextAssets/character_positions";
constexpr const char* kPositionsKey = "character_position_in_dialogue";
}  // namespace dialogue_look

// Runs the window's clips on the frame clock; it goes with the window.
class DialogueClock : public engine::Component {
protected:
    // Unscaled time keeps the fades running when the game's time scale is zero. The component sits
    // on the root and so also drives the closing fade after Hide has let go of it.
    void Update() override { AdventureUIDialogue::Tick(static_cast<float>(engine::Time::unscaledDeltaTime())); }
};

}  // namespace

void AdventureUIDialogue::CharacterPosition::InitParams() {
    namespace look = dialogue_look;
    // The island's bundles first, then the farm's.
    const auto asset = AdventureBundleManager::LoadAsset<engine::TextAsset>(look::kPositionsAsset, ".txt", false);
    // A missing asset, or a text without the expected object, leaves the placements as they were.
    if (!asset) {
        return;
    }
    const engine::JSONNode root = engine::JSONNode::Parse(asset->text);
    const engine::JSONNode positions = root[look::kPositionsKey];
    if (!positions.IsObject()) {
        return;
    }
    for (const auto& [name, placement] : positions.Children()) {
        AddNewData(name, placement);
    }
}

// A known name keeps its entry and only has its image settings updated, so reading the table again
// makes no duplicates.
void AdventureUIDialogue::CharacterPosition::AddNewData(const std::string& name, const engine::JSONNode& node) {
    auto found = state.characterPositionDict.find(name);
    if (found != state.characterPositionDict.end()) {
        found->second.characterImageConfig.UpdateParams(node["sprite"]);
        return;
    }
    state.characterPositionDict.emplace(name, CharacterPosition(name, node));
}

// The pointer leads into the dictionary and is null for a character without a placement.
const AdventureUIDialogue::CharacterPosition* AdventureUIDialogue::CharacterPosition::Find(const std::string& name) {
    const auto found = state.characterPositionDict.find(name);
    return found == state.characterPositionDict.end() ? nullptr : &found->second;
}

// Everything except Right counts as left, here and in the panel lookup.
engine::Image* AdventureUIDialogue::portrait(DialoguePosition side) {
    return (side == DialoguePosition::Right ? state.right : state.left).portrait.Get();
}

engine::GameObject* AdventureUIDialogue::panel(DialoguePosition side) {
    return (side == DialoguePosition::Right ? state.right : state.left).panel.Get();
}

// Fades an object with all its children through a CanvasGroup, added on first use. Null is
// accepted, so callers can pass a Ref's content unchecked, and values outside 0 to 1 are clamped.
void AdventureUIDialogue::SetAlpha(engine::GameObject* object, float alpha) {
    if (object == nullptr) {
        return;
    }
    auto* group = object->GetComponent<engine::CanvasGroup>();
    if (group == nullptr) {
        group = object->AddComponent<engine::CanvasGroup>();
    }
    group->SetAlpha(std::clamp(alpha, 0.f, 1.f));
}

void AdventureUIDialogue::Build() {
    namespace look = dialogue_look;
    // An existing root is kept. Without a windows root nothing is built, and the dialogue then
    // runs on state alone: Draw does nothing and OnTap steps at once.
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
    root->AddComponent<DialogueClock>();
    // The whole screen is the tap that moves the dialogue on.
    engine::Button* button = BuiltInLook::Button(*root, "Tap", {0.f, 0.f}, {4000.f, 4000.f}, look::kCurtain);
    // The subscription lives in the shared state, not in the button, so Hide has to drop it.
    state.tap = button->onClick().Subscribe([] { OnTap(); });
    const auto side = [root](const char* name, float sign) {
        Side made;
        engine::GameObject* panel = root->CreateChild(name);
        BuiltInLook::Place(*panel, {0.f, look::kPanelY}, look::kPanelSize);
        panel->AddComponent<engine::Image>()->SetColor(look::kPanel);
        // The speaker stands above the panel on its side.
        const float x = sign * (look::kPanelSize.x / 2.f - look::kPortraitSize.x / 2.f - 20.f);
        // The sign picks the side: x is 500 - 110 - 20 = 370, left or right of the middle. The
        // height 115 + 130 - 20 = 225 lets the portrait overlap the panel's top edge by 20.
        made.portrait = BuiltInLook::Image(*panel, "CharacterImage",
                                           {x, look::kPanelSize.y / 2.f + look::kPortraitSize.y / 2.f - 20.f},
                                           look::kPortraitSize, {1.f, 1.f, 1.f, 1.f});
        made.nameText = BuiltInLook::AddText(*panel, "CharacterName", {0.f, 70.f},
                                             {look::kPanelSize.x - 80.f, 60.f}, 40, look::kName);
        made.lineText = BuiltInLook::AddText(*panel, "CharacterText", {0.f, -20.f},
                                             {look::kPanelSize.x - 80.f, 120.f}, 34, look::kLine);
        // The panel only shows the line: a finger on it is the screen's tap.
        for (engine::Graphic* graphic : panel->GetComponentsInChildren<engine::Graphic>(true)) {
            // This runs after the portrait and the texts are made; a graphic added later would
            // catch taps of its own.
            graphic->SetRaycastTarget(false);
        }
        // Both panels start hidden, and Draw turns on the one that speaks.
        panel->SetActive(false);
        made.panel = panel;
        return made;
    };
    state.left = side("PanelLeft", -1.f);
    state.right = side("PanelRight", 1.f);
    state.root = root;
}

// Repaints from state.shown alone, so it can be called again at any time; without a root or a
// dialogue it does nothing.
void AdventureUIDialogue::Draw() {
    if (state.root.Get() == nullptr || !state.shown.dialogue) {
        return;
    }
    const bool right = state.shown.position == DialoguePosition::Right;
    Side& on = right ? state.right : state.left;
    if (engine::GameObject* other = (right ? state.left : state.right).panel.Get()) {
        other->SetActive(false);
    }
    if (engine::GameObject* shownPanel = on.panel.Get()) {
        shownPanel->SetActive(true);
        // The fade before the last step left this panel at alpha 0; a speaker staying on the same
        // side would otherwise be invisible.
        SetAlpha(shownPanel, 1.f);
    }
    BuiltInLook::SetText(on.nameText.Get(), state.shown.name);
    BuiltInLook::SetText(on.lineText.Get(), state.shown.text);
    engine::Image* picture = on.portrait.Get();
    if (picture == nullptr) {
        return;
    }
    const auto& stages = state.shown.dialogue->stages;
    // A negative index is read as stage 0, and one past the end gives no stage, which leads to the
    // default character.
    const auto index = static_cast<std::size_t>(std::max(0, state.shown.stageIndex));
    const DialogueInfo::Stage* stage = index < stages.size() ? &stages[index] : nullptr;
    const std::string key =
        stage != nullptr && !stage->spriteName.empty() ? stage->spriteName : std::string(defaultCharacterName);
    if (const CharacterPosition* placement = CharacterPosition::Find(key)) {
        // The placement says it all: rectangle, visibility, picture and
        // colour. Placements are written for the left side; the right
        // mirrors them.
        placement->characterImageConfig.Apply(picture);
        // Apply has just written the left-side position, so the sign is turned once per draw: -370
        // becomes 370.
        if (right) {
            engine::RectTransform& rect = picture->rectTransform();
            const engine::Vector2 at = rect.anchoredPosition();
            rect.SetAnchoredPosition({-at.x, at.y});
        }
        return;
    }
    // Without a placement only the picture and its colour are set; the rectangle stays as it is. A
    // stage with no sprite gets the default character's.
    if (stage != nullptr && stage->sprite) {
        picture->SetSprite(stage->sprite);
    } else {
        picture->SetSprite(AdventureBundleManager::GetIcon(kDefaultCharacterSprite, ""));
    }
    picture->SetColor({1.f, 1.f, 1.f, 1.f});
}

// Advances three separate countdowns: opening, panel fade and closing. Each is held at zero from
// below and runs only while it has something to do.
void AdventureUIDialogue::Tick(float deltaTime) {
    namespace look = dialogue_look;
    if (state.showLeft > 0.f) {
        state.showLeft = std::max(0.f, state.showLeft - deltaTime);
        // Goes from 0 to 1 as the window opens. At 0.5 the root is half visible and the panels
        // stand at -230 - 30 = -260.
        const float t = 1.f - state.showLeft / kShowTime;
        SetAlpha(state.root.Get(), t);
        for (Side* side : {&state.left, &state.right}) {
            if (engine::GameObject* panel = side->panel.Get()) {
                BuiltInLook::Place(*panel, {0.f, look::kPanelY - look::kRise * (1.f - t)}, look::kPanelSize);
            }
        }
    }
    if (state.panelHideLeft > 0.f) {
        state.panelHideLeft = std::max(0.f, state.panelHideLeft - deltaTime);
        SetAlpha(panel(state.shown.position), state.panelHideLeft / kPanelHideTime);
        // Reached only in the tick that brings the countdown to zero, so one tap makes one step.
        // If the dialogue was closed or replaced during the fade, no step is made.
        if (state.panelHideLeft <= 0.f && IsOpen() &&
            AdventureDialogueManager::currentDialogue.get() == state.shown.dialogue.get()) {
            // The panel is out: the next stage, or the dialogue's end.
            AdventureDialogueManager::IterateDialogue(-1);
        }
    }
    if (engine::GameObject* closing = state.closing.Get()) {
        state.hideLeft = std::max(0.f, state.hideLeft - deltaTime);
        SetAlpha(closing, state.hideLeft / kHideTime);
        if (state.hideLeft <= 0.f) {
            // The detached root is destroyed once invisible; nothing else refers to it for
            // drawing.
            engine::Object::Destroy(closing);
            state.closing = nullptr;
        }
    }
}

// Requests a window for the dialogue, replacing a request still waiting; a null dialogue only
// cancels.
void AdventureUIDialogue::Set(std::shared_ptr<const DialogueInfo> dialogue, bool ahead) {
    CancelRequest();
    if (!dialogue) {
        return;
    }
    if (dialogue->stages.empty()) {
        // Nothing to say: the dialogue closes at once, without a turn.
        if (AdventureDialogueManager::currentDialogue.get() == dialogue.get()) {
            AdventureDialogueManager::IterateDialogue(0);
        }
        return;
    }
    // Read after CancelRequest, so the number belongs to this request, and show can tell whether a
    // later one took its place.
    const int request = state.requestSerial;
    state.requested = dialogue;
    // Dialogue and number are captured by value because the interface may call this long after Set
    // has returned. False means that no window was opened.
    auto show = [dialogue, request] {
        // Replaced by a later request, or no longer the dialogue being told.
        if (request != state.requestSerial ||
            AdventureDialogueManager::currentDialogue.get() != dialogue.get()) {
            return false;
        }
        state.requested = nullptr;
        Open(dialogue);
        return true;
    };
    AdventureUIManager* ui = AdventureUIManager::Singleton();
    if (ui == nullptr) {
        // No island interface to take turns in: the window opens at once.
        show();
        return;
    }
    ui->ShowWindow(std::move(show), ahead);
}

// Needs at least one stage, since the first is taken without a check; Set turns empty dialogues
// away before this.
void AdventureUIDialogue::Open(std::shared_ptr<const DialogueInfo> dialogue) {
    state.shown = Shown{};
    state.panelHideLeft = 0.f;
    if (engine::GameObject* closing = state.closing.Get()) {
        // A new dialogue does not wait for the last one's fade.
        engine::Object::Destroy(closing);
        state.closing = nullptr;
    }
    Build();
    state.shown.dialogue = std::move(dialogue);
    // With no root there is nothing to fade in, and a running countdown would only hold back the
    // taps.
    state.showLeft = state.root.Get() != nullptr ? kShowTime : 0.f;
    // Invisible from the start, so the window does not flash at full strength before the first
    // Tick.
    SetAlpha(state.root.Get(), 0.f);
    UpdateUI(state.shown.dialogue->stages.front());
}

void AdventureUIDialogue::UpdateUI(const DialogueInfo::Stage& stage) {
    // The index comes from the manager, not from the stage passed in; Draw uses it to find the
    // picture, while name and text come from the copies made here.
    state.shown.stageIndex = AdventureDialogueManager::currentStageIndex;
    state.shown.name = AdventureLocalizationManager::GetLocalization(stage.name, true);
    // A name without a translation is shown as written in the stage.
    if (state.shown.name.empty()) {
        state.shown.name = stage.name;
    }
    state.shown.text = stage.text;
    state.shown.spriteName = stage.sprite ? stage.spriteName : std::string();
    state.shown.position = stage.position;
    Draw();
}

void AdventureUIDialogue::Hide() {
    // A quest completed while the dialogue spoke shows its completion now.
    AdventureQuestManager::TryShowCompleteAnim(AdventureQuestManager::GetQuest(AdventureQuestManager::currentQuestIndex));
    // Forgetting the dialogue keeps a late tap or a running fade from stepping it.
    state.shown = Shown{};
    state.tap.Unsubscribe();
    state.showLeft = 0.f;
    state.panelHideLeft = 0.f;
    if (engine::GameObject* root = state.root.Get()) {
        if (engine::GameObject* old = state.closing.Get()) {
            // Only one closing root is tracked, so an older one still fading is destroyed before
            // its reference is overwritten.
            engine::Object::Destroy(old);
        }
        // It fades out on its own clock; it no longer takes taps.
        if (auto* tap = root->GetComponentInChildren<engine::Button>(true)) {
            tap->SetInteractable(false);
        }
        auto* group = root->GetComponent<engine::CanvasGroup>();
        if (group == nullptr) {
            group = root->AddComponent<engine::CanvasGroup>();
        }
        // The fading window covers the screen, and without this it would keep swallowing taps
        // meant for what lies below.
        group->SetBlocksRaycasts(false);
        // Out of the island's windows: the next window's turn does not wait
        // for the fade.
        if (engine::GameObject* windows = root->parent(); windows != nullptr && windows->parent() != nullptr) {
            // One level up the root stays on screen but no longer counts among the windows.
            root->SetParent(windows->parent());
        }
        state.closing = root;
        state.hideLeft = kHideTime;
    }
    // With the root forgotten, the next Build makes new objects; clearing both sides keeps new
    // text off the fading panels.
    state.root = nullptr;
    state.left = Side{};
    state.right = Side{};
}

void AdventureUIDialogue::OnTap() {
    // Only the window's own dialogue is stepped: a tap after it closed, on a
    // window showing another than the current one, while it opens or while
    // the panel already fades, does nothing.
    if (!IsOpen() || AdventureDialogueManager::currentDialogue.get() != state.shown.dialogue.get() ||
        isShowing() || isPanelHiding()) {
        return;
    }
    if (state.root.Get() == nullptr) {
        // No drawn window to fade: the next stage at once.
        AdventureDialogueManager::IterateDialogue(-1);
        return;
    }
    // The step itself comes from Tick when this runs out; until then further taps are ignored.
    state.panelHideLeft = kPanelHideTime;
}

}  // namespace Adventures::UIComponents
