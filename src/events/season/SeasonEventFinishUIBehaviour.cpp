/*
 * Builds the shared body of the two season-closing windows and fills it with a season's texts,
 * places and pictures. Initialize lays the body out once and subscribes the handlers that hide the
 * window. Set then writes into the elements that layout created, and Show and Hide pass the
 * request on to the window kept in baseUI. Set has to come before each showing, because the
 * pictures it loads are dropped again when the window's HideCallback fires.
 */
#include "src/events/season/SeasonEventFinishUIBehaviour.h"

#include "engine/assets/AssetPath.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/SkeletonGraphic.h"
#include "engine/ui/Text.h"
#include "src/events/season/SeasonEventFinishFailedUIBehaviour.h"
#include "src/events/season/SeasonEventFinishSuccessUIBehaviour.h"
#include "src/services/LocalizationManager.h"
#include "src/services/MainManagerSprites.h"
#include "src/services/TextUtil.h"
#include "src/ui/BuiltInLook.h"
#include "src/ui/UIManager.h"
#include "src/ui/UIWindowTable.h"
#include "src/ui/WindowPart.h"

namespace {

constexpr engine::Color kFrame{0.86f, 0.93f, 0.98f, 1.0f};
constexpr engine::Color kBubble{1.0f, 0.98f, 0.92f, 1.0f};

// An absent layout or element changes nothing, so the settings may place just some of the elements
// and the rest stay where they are.
void ApplyLayout(const std::optional<ConfigData::UIElementConfig>& layout, engine::RectTransform* rect) {
    if (!layout || rect == nullptr) {
        return;
    }
    // Only the place and the size: the element keeps its anchors and look.
    rect->SetAnchoredPosition(layout->pos);
    // A size of (0, 0) counts as not given and keeps the present size. A size with one zero, such
    // as (0, 500), is applied as it stands.
    if (layout->size.x != 0.0f || layout->size.y != 0.0f) {
        rect->SetSizeDelta(layout->size);
    }
}

engine::RectTransform* RectOf(engine::Component* component) {
    return component != nullptr ? engine::RectTransform::Of(component->gameObject()) : nullptr;
}

}  // namespace

SeasonEventFinishSuccessUIBehaviour* SeasonEventFinishSuccessUIBehaviour::Current() {
    return WindowPart<SeasonEventFinishSuccessUIBehaviour>(&UIManager::seasonEventFinishSuccessUI);
}

SeasonEventFinishFailedUIBehaviour* SeasonEventFinishFailedUIBehaviour::Current() {
    return WindowPart<SeasonEventFinishFailedUIBehaviour>(&UIManager::seasonEventFinishFailedUI);
}

// The last test compares the name with its own file-name part, so a name that carries a folder is
// refused even when the path itself is acceptable.
bool SeasonEventFinishUIBehaviour::IsPictureName(const std::string& name) {
    return !name.empty() && engine::AssetPath::IsSafeRelative(name) && engine::AssetPath::FileName(name) == name;
}

// Keeping the window this early lets Set reach it through baseUI and ask it to initialise before
// Initialize has run.
void SeasonEventFinishUIBehaviour::PreInitialize(BaseUIBehaviour& window) { baseUI = &window; }

void SeasonEventFinishUIBehaviour::Initialize(BaseUIBehaviour& window) {
    baseUI = &window;
    // The title stands for the whole body: once it exists the layout is skipped, so a repeated
    // Initialize does not create a second set of elements.
    if (!titleText) {
        engine::GameObject* body = window.gameObject().FindChild(UIWindowTable::kWindowBody);
        LayOut(body != nullptr ? *body : window.gameObject());
    }
    // The old subscriptions go first; otherwise a second Initialize would leave two hide handlers
    // on each button.
    m_Subscriptions.clear();
    // The handlers hold a Ref and test it when they run, so a click that arrives after the
    // component is gone does nothing.
    const engine::Ref<SeasonEventFinishUIBehaviour> self(this);
    const auto hide = [self] {
        if (SeasonEventFinishUIBehaviour* finish = self.Get()) {
            finish->Hide();
        }
    };
    if (engine::Button* back = window.backButton.Get()) {
        m_Subscriptions.push_back(back->onClick().Subscribe(hide));
    }
    if (engine::Button* ok = okButton.Get()) {
        m_Subscriptions.push_back(ok->onClick().Subscribe(hide));
    }
    // The pictures are dropped from the window's own callback and not in Hide, so they stay
    // visible while the window closes.
    m_Subscriptions.push_back(window.HideCallback.Subscribe([self] {
        if (SeasonEventFinishUIBehaviour* finish = self.Get()) {
            finish->DropPictures();
        }
    }));
}

// Creates the elements under the given root and keeps a Ref to those that Set fills or moves
// later. The character image and the skeleton both start inactive, so the frame is empty until Set
// finds a portrait.
void SeasonEventFinishUIBehaviour::LayOut(engine::GameObject& root) {
    engine::Image* background = BuiltInLook::Image(root, "Background", {0.0f, 0.0f}, {1500.0f, 900.0f},
                                                   BuiltInLook::kParchment, true);
    backgroundImage = background;
    engine::Image* mask = BuiltInLook::Image(root, "CharacterMask", {-460.0f, -20.0f}, {440.0f, 760.0f}, kFrame);
    // The mask clips the character to the frame. Character and skeleton are children of the mask,
    // so moving characterMask in Set carries them along.
    mask->gameObject().AddComponent<engine::RectMask2D>();
    characterMask = engine::RectTransform::Of(mask->gameObject());
    engine::Image* character =
        BuiltInLook::Image(mask->gameObject(), "Character", {0.0f, -30.0f}, {400.0f, 720.0f}, engine::kWhite);
    character->SetPreserveAspect(true);
    character->gameObject().SetActive(false);
    characterImage = character;
    engine::GameObject* figure = mask->gameObject().CreateChild("CharacterSkeleton");
    BuiltInLook::Place(*figure, {0.0f, -30.0f}, {400.0f, 720.0f});
    auto* skeleton = figure->AddComponent<engine::SkeletonGraphic>();
    // The figure takes no pointer hits, so it cannot catch clicks meant for other elements.
    skeleton->SetRaycastTarget(false);
    figure->SetActive(false);
    skeletonGraphic = skeleton;
    titleText = BuiltInLook::AddText(root, "Title", {220.0f, 320.0f}, {860.0f, 100.0f}, 60, BuiltInLook::kTitleInk);
    engine::Image* panel = BuiltInLook::Image(root, "DescriptionPanel", {220.0f, 40.0f}, {860.0f, 360.0f}, kBubble);
    descriptionPanel = engine::RectTransform::Of(panel->gameObject());
    descriptionText = BuiltInLook::AddText(panel->gameObject(), "Description", {0.0f, 0.0f}, {800.0f, 320.0f}, 44,
                                           BuiltInLook::kInk);
    engine::Button* ok =
        BuiltInLook::CaptionedButton(root, "OkButton", {220.0f, -300.0f}, {360.0f, 120.0f}, BuiltInLook::kGreen, 48);
    okButton = ok;
    okButtonText = ok->gameObject().GetComponentInChildren<engine::Text>(true);
}

// A season without a kept layout goes the same way with a default WindowConfig, so the texts are
// still written.
void SeasonEventFinishUIBehaviour::Set(const std::shared_ptr<const SeasonEventManager::WindowConfig>& windowConfig) {
    Set(windowConfig ? *windowConfig : SeasonEventManager::WindowConfig{});
}

void SeasonEventFinishUIBehaviour::Set(const SeasonEventManager::WindowConfig& windowConfig) {
    // This comes first because the element Refs are filled during initialisation; before it they
    // are empty and the texts and pictures below would be lost.
    if (BaseUIBehaviour* window = baseUI.Get()) {
        window->CheckIsInitialized();
    }
    const Locales& locales = SeasonEventManager::Locales();
    // m_Keys holds member pointers, so the same line reads locale_is_over_window_title for one
    // window and locale_all_decorations_collected_window_title for the other.
    TextUtil::SetText(titleText.Get(), LocalizationManager::GetText(locales.*m_Keys.title));
    TextUtil::SetText(descriptionText.Get(), LocalizationManager::GetText(locales.*m_Keys.description));
    TextUtil::SetText(okButtonText.Get(), LocalizationManager::GetText(locales.*m_Keys.button));
    MainManagerSprites::SpritePtr portrait;
    // Without an initialised layout the places and the background stay as they are, and the
    // portrait stays null, which hides the character below.
    if (windowConfig.isInited) {
        if (engine::Image* background = backgroundImage.Get()) {
            // A name from the settings is looked up among the pictures, never
            // taken as a path: one that is no name finds no picture.
            background->SetSprite(IsPictureName(windowConfig.backgroundImageName)
                                      ? MainManagerSprites::LoadSpriteWindowBackground(
                                            windowConfig.backgroundImageName, false)
                                      : nullptr);
        }
        ApplyLayout(windowConfig.backgroundImage, RectOf(backgroundImage.Get()));
        ApplyLayout(windowConfig.titleText, RectOf(titleText.Get()));
        ApplyLayout(windowConfig.descriptionPanel, descriptionPanel.Get());
        ApplyLayout(windowConfig.descriptionText, RectOf(descriptionText.Get()));
        ApplyLayout(windowConfig.characterMask, characterMask.Get());
        if (engine::Button* ok = okButton.Get(); ok != nullptr && windowConfig.okButton) {
            // The button keeps its designed size.
            RectOf(ok)->SetAnchoredPosition(windowConfig.okButton->pos);
        }
        if (windowConfig.characterPosition && IsPictureName(windowConfig.characterPosition->sname)) {
            portrait = MainManagerSprites::LoadSpriteCharacter(windowConfig.characterPosition->sname);
        }
    }
    // A null portrait is written too: it clears the character of an earlier Set and switches the
    // object off, so no empty image shows in the frame.
    if (engine::Image* character = characterImage.Get()) {
        character->SetSprite(portrait);
        character->gameObject().SetActive(portrait != nullptr);
    }
    if (engine::SkeletonGraphic* skeleton = skeletonGraphic.Get()) {
        skeleton->gameObject().SetActive(false);
    }
}

void SeasonEventFinishUIBehaviour::Show() {
    if (BaseUIBehaviour* window = baseUI.Get()) {
        window->Show();
    }
}

void SeasonEventFinishUIBehaviour::Hide() {
    // The character stays on during the hide only if it has a sprite to show.
    if (engine::Image* character = characterImage.Get()) {
        character->gameObject().SetActive(character->sprite() != nullptr);
    }
    if (BaseUIBehaviour* window = baseUI.Get()) {
        window->Hide();
    }
}

// Clears just the two sprites. Texts and places remain, so a window shown again without a new Set
// would come up without its pictures.
void SeasonEventFinishUIBehaviour::DropPictures() {
    for (engine::Image* image : {backgroundImage.Get(), characterImage.Get()}) {
        if (image != nullptr && image->sprite() != nullptr) {
            image->SetSprite(nullptr);
        }
    }
}
