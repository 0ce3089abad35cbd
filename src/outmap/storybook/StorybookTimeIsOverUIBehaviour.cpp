/*
 * Shows the window that tells the player a story's time ran out, and records on the user that it
 * was shown. StartShowWindow waits until the screen is free and then calls Set, which lays the
 * parsed config over the built look, fills in texts and picture, opens the window and sends the
 * mark. The window's show and hide events come back through the subscriptions made in Initialize,
 * to OnShow and OnHidden. Set leaves its decision about the animated figure in
 * m_IsSkeletonStartAfterShow for OnShow to read, so it has to be settled before the window opens.
 */
#include "src/outmap/storybook/StorybookTimeIsOverUIBehaviour.h"

#include "engine/core/GameObject.h"
#include "engine/core/Wait.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/SkeletonGraphic.h"
#include "engine/ui/Text.h"
#include "src/core/MainManager.h"
#include "src/core/TimeManager.h"
#include "src/core/UserInfo.h"
#include "src/events/season/HolidayGiftManager.h"
#include "src/events/season/SeasonEventManager.h"
#include "src/features/tutorial/TutorialManager.h"
#include "src/net/api/WWWManager.h"
#include "src/outmap/storybook/OutmapStorybookBehaviour.h"
#include "src/outmap/storybook/StorybookListUIBehaviour.h"
#include "src/services/LocalizationManager.h"
#include "src/services/MainManagerAssetLoaders.h"
#include "src/outmap/storybook/StorybookLook.h"
#include "src/ui/BuiltInLook.h"
#include "src/ui/UIManager.h"
#include "src/ui/UIWindowTable.h"
#include "src/ui/WindowPart.h"

namespace {

constexpr engine::Vector2 kSbOverPanel{1100.0f, 760.0f};
// The still picture stands in for the figure while the window grows in.
constexpr float kSbOverSkeletonDelay = 0.4f;

// Reads one optional part of the config. Anything under the key that is not a JSON object gives
// nullopt, which later means "leave this part as it was built".
template <typename T>
std::optional<T> SbOverRead(const engine::JSONNode& node, const char* key) {
    const engine::JSONNode part = node[key];
    if (!part.IsObject()) {
        return std::nullopt;
    }
    return T(part);
}

// Needs both sides: a config without its part, or a part without its config, is passed over
// silently, so a partial config changes just the parts it names.
template <typename Config, typename Part>
void SbOverApply(const std::optional<Config>& config, Part* part) {
    if (config && part != nullptr) {
        config->Apply(part);
    }
}

}  // namespace

// A node that is not an object leaves isInited false, every optional empty and both locale keys
// empty, the same state as the default constructor gives.
StorybookTimeIsOverWindowConfig::StorybookTimeIsOverWindowConfig(const engine::JSONNode& node) : isInited(node.IsObject()) {
    if (!isInited) {
        return;
    }
    window = SbOverRead<ConfigData::UIElementConfig>(node, "window");
    titleText = SbOverRead<ConfigData::UITextElementConfig>(node, "title_text");
    backgroundImage = SbOverRead<ConfigData::UIImageElementConfig>(node, "background_image");
    characterMask = SbOverRead<ConfigData::UIImageElementConfig>(node, "character_mask");
    characterConfig = SbOverRead<ConfigData::UICharacterElementConfig>(node, "character");
    descriptionPanel = SbOverRead<ConfigData::UIImageElementConfig>(node, "description_panel");
    descriptionText = SbOverRead<ConfigData::UITextElementConfig>(node, "description_text");
    storyImage = SbOverRead<ConfigData::UIImageElementConfig>(node, "story_image");
    okButton = SbOverRead<ConfigData::UIElementConfig>(node, "ok_button");
    okButtonText = SbOverRead<ConfigData::UITextElementConfig>(node, "ok_button_text");
    // A key of another type is ignored and descLocale stays empty, which Set turns into a blank
    // description.
    if (node["desc_locale"].IsString()) {
        descLocale = node["desc_locale"].Value();
    }
    if (node["ok_button_locale"].IsString()) {
        okButtonLocale = node["ok_button_locale"].Value();
    }
}

StorybookTimeIsOverUIBehaviour* StorybookTimeIsOverUIBehaviour::Current() {
    return WindowPart<StorybookTimeIsOverUIBehaviour>(&UIManager::storybookTimeIsOverUI);
}

bool StorybookTimeIsOverUIBehaviour::IsScreenFree() {
    // The queue, the tool panel, a visit, the farm's start, the daily bonus,
    // both offers and the update reward.
    if (!HolidayGiftManager::ScreenIsFree(false) || !HolidayGiftManager::isWindowChecked()) {
        return false;
    }
    const bool tutorialRoutine = static_cast<bool>(TutorialManager::TutorialCoroutine());
    if (SeasonEventManager::wasStartTutorialDue && tutorialRoutine) {
        return false;
    }
    // Both conditions count: a tutorial that is running, and a tutorial routine that still exists
    // although no tutorial is marked as running.
    return !TutorialManager::m_IsTutorial() && !tutorialRoutine;
}

// Both parameters are taken by value because the routine is suspended across frames; references to
// the caller's objects could be dangling by the time it resumes.
engine::Routine StorybookTimeIsOverUIBehaviour::StartShowWindow(
    WindowConfig windowConfig, std::shared_ptr<OutmapStorybookBehaviour::StoryData> storyData) {
    // Asks again once per frame, with no time limit.
    while (!IsScreenFree()) {
        co_await engine::NextFrame();
    }
    // The window is looked up and the need checked after the wait, not before, since either may
    // have changed while other pop-ups held the screen.
    StorybookTimeIsOverUIBehaviour* window = Current();
    if (window != nullptr && storyData != nullptr && OutmapStorybookBehaviour::IsNeedToShowTimeIsOverWindow()) {
        window->Set(windowConfig, storyData);
    }
}

void StorybookTimeIsOverUIBehaviour::PreInitialize(BaseUIBehaviour& window) {
    baseUI = &window;
    // titleText doubles as the sign that the look exists. Initialize calls this method too, and a
    // repeated call then just renews baseUI instead of building a second frame.
    if (!titleText) {
        BuildLook(window);
    }
}

void StorybookTimeIsOverUIBehaviour::BuildLook(BaseUIBehaviour& window) {
    engine::GameObject* body = window.gameObject().FindChild(UIWindowTable::kWindowBody);
    // Without a body child the frame hangs directly on the window's own object.
    engine::GameObject& parent = body != nullptr ? *body : window.gameObject();
    engine::GameObject* frame = parent.CreateChild("Window");
    windowTransform = BuiltInLook::Place(*frame, {0.0f, 0.0f}, kSbOverPanel);
    backgroundImage = BuiltInLook::Image(*frame, "Background", {0.0f, 0.0f}, kSbOverPanel, BuiltInLook::kParchment, true);
    // Half the panel height, 380: the title lands at y 310 and the OK button at -340.
    const float top = kSbOverPanel.y * 0.5f;
    titleText = BuiltInLook::AddText(*frame, "Title", {0.0f, top - 70.0f}, {820.0f, 80.0f}, 52, BuiltInLook::kTitleInk);
    // The storyteller on the left in a round mask, the story's picture beside.
    characterMask = BuiltInLook::Image(*frame, "CharacterMask", {-300.0f, 60.0f}, {340.0f, 340.0f}, StorybookLook::kWhite);
    characterImage = BuiltInLook::Image(characterMask->gameObject(), "Character", {0.0f, 0.0f}, {320.0f, 320.0f},
                                        StorybookLook::kWhite);
    // The figure is a child of the mask, like the still picture, so a config that moves the mask
    // moves both. It starts inactive; the timer in OnShow switches it on.
    engine::GameObject* figure = characterMask->gameObject().CreateChild("CharacterSkeleton");
    BuiltInLook::Place(*figure, {0.0f, -140.0f}, {320.0f, 320.0f});
    characterSkeleton = figure->AddComponent<engine::SkeletonGraphic>();
    figure->SetActive(false);
    storyImage = BuiltInLook::Image(*frame, "StoryImage", {240.0f, 60.0f}, {300.0f, 300.0f}, StorybookLook::kWhite);
    descriptionPanel = BuiltInLook::Image(*frame, "DescriptionPanel", {0.0f, -170.0f}, {900.0f, 150.0f},
                                          BuiltInLook::kPaper);
    descriptionText = BuiltInLook::AddText(descriptionPanel->gameObject(), "Description", {0.0f, 0.0f},
                                           {860.0f, 130.0f}, 36, BuiltInLook::kInk);
    okButton = BuiltInLook::LabelledButton(*frame, "OkButton", {0.0f, -top + 40.0f}, {320.0f, 96.0f},
                                           BuiltInLook::kGreen, &okButtonText, 40);
    BuiltInLook::CornerClose(window, *frame, kSbOverPanel, 30.0f);
    window.UpdateVisuals();
}

void StorybookTimeIsOverUIBehaviour::Initialize(BaseUIBehaviour& window) {
    PreInitialize(window);
    // Everything below may run once per component. A second pass would subscribe the handlers
    // again, and one click would then act twice.
    if (m_Wired) {
        return;
    }
    m_Wired = true;
    // The handlers hold a Ref and ask it on each call, rather than keeping a bare pointer, so an
    // event that comes after the component is gone does nothing.
    const engine::Ref<StorybookTimeIsOverUIBehaviour> self(this);
    if (engine::Button* ok = okButton.Get()) {
        m_Subscriptions.push_back(ok->onClick().Subscribe([self] {
            if (StorybookTimeIsOverUIBehaviour* w = self.Get()) {
                w->OkButtonClick();
            }
        }));
    }
    if (engine::Button* back = window.backButton.Get()) {
        m_Subscriptions.push_back(back->onClick().Subscribe([self] {
            if (StorybookTimeIsOverUIBehaviour* w = self.Get()) {
                w->Hide();
            }
        }));
    }
    m_Subscriptions.push_back(window.ShowAction.Subscribe([self] {
        if (StorybookTimeIsOverUIBehaviour* w = self.Get()) {
            w->OnShow();
        }
    }));
    // Tied to the window's own event, so the sprites are released also when the window is closed
    // without going through Hide here.
    m_Subscriptions.push_back(window.HideCallback.Subscribe([self] {
        if (StorybookTimeIsOverUIBehaviour* w = self.Get()) {
            w->OnHidden();
        }
    }));
}

void StorybookTimeIsOverUIBehaviour::Set(const WindowConfig& windowConfig,
                                         const std::shared_ptr<OutmapStorybookBehaviour::StoryData>& storyData) {
    if (storyData == nullptr) {
        return;
    }
    // Covers a call that comes before PreInitialize has stored the window.
    if (!baseUI) {
        baseUI = gameObject().GetComponent<BaseUIBehaviour>();
    }
    BaseUIBehaviour* window = baseUI.Get();
    if (window == nullptr) {
        return;
    }
    // The parts are made in PreInitialize, so initialisation must come before the config is
    // applied; SbOverApply would skip parts that do not exist yet.
    window->CheckIsInitialized();
    m_Data = windowConfig;
    // Cleared on every call, so a config without a character does not inherit the delayed start of
    // an earlier showing.
    m_IsSkeletonStartAfterShow = false;
    if (m_Data.isInited) {
        SbOverApply(m_Data.window, windowTransform.Get());
        SbOverApply(m_Data.backgroundImage, backgroundImage.Get());
        SbOverApply(m_Data.storyImage, storyImage.Get());
        SbOverApply(m_Data.descriptionPanel, descriptionPanel.Get());
        SbOverApply(m_Data.characterMask, characterMask.Get());
        if (m_Data.characterConfig) {
            // Apply reports through this flag whether the figure should start after the window is
            // shown; OnShow acts on it.
            bool startSkeleton = false;
            m_Data.characterConfig->Apply(characterSkeleton.Get(), characterImage.Get(), startSkeleton);
            m_IsSkeletonStartAfterShow = startSkeleton;
        }
        if (m_Data.okButton && okButton) {
            m_Data.okButton->Apply(engine::RectTransform::Of(okButton->gameObject()));
        }
        SbOverApply(m_Data.titleText, titleText.Get());
        SbOverApply(m_Data.descriptionText, descriptionText.Get());
        SbOverApply(m_Data.okButtonText, okButtonText.Get());
    }
    // From here on the content is set with or without a config. It comes after the layout, so the
    // story's own title and icon replace whatever the config put there.
    BuiltInLook::SetText(titleText.Get(), storyData->storyTitle);
    BuiltInLook::SetText(descriptionText.Get(),
                         m_Data.descLocale.empty() ? std::string() : LocalizationManager::GetText(m_Data.descLocale));
    BuiltInLook::SetText(okButtonText.Get(), m_Data.okButtonLocale.empty()
                                                 ? std::string()
                                                 : LocalizationManager::GetText(m_Data.okButtonLocale));
    if (engine::Image* picture = storyImage.Get()) {
        picture->SetSprite(MainManager::LoadSpriteIcon(storyData->questIcon));
        // The icon keeps its proportions inside the image's box, 300 by 300 unless the config
        // resizes it.
        picture->SetPreserveAspect(true);
    }
    // The window is opened by its object's name, and only now, when everything OnShow reads has
    // been set.
    if (UIManager* ui = UIManager::Singleton()) {
        ui->Show(window->gameObject().name());
    }
    // Once per story and end: the mark outlives the run.
    if (const auto& user = MainManager::myUserInfo) {
        user->storybook_time_is_over_story_id = storyData->serverId;
        user->storybook_time_is_over_ts = TimeManager::currentTime();
        WWWManager::Singleton().SendUser();
    }
}

void StorybookTimeIsOverUIBehaviour::OnShow() {
    // Without a delayed start, the picture and the figure stay as the config's Apply left them.
    if (!m_IsSkeletonStartAfterShow) {
        return;
    }
    BuiltInLook::SetShown(characterImage.Get(), true);
    BuiltInLook::SetShown(characterSkeleton.Get(), false);
    const engine::Ref<StorybookTimeIsOverUIBehaviour> self(this);
    StartRoutine(MainManager::DelayedInvoke(
        [self] {
            StorybookTimeIsOverUIBehaviour* w = self.Get();
            if (w == nullptr) {
                return;
            }
            // The swap after 0.4 seconds: the still picture goes, then the figure is activated and
            // unfrozen so that its animation runs.
            BuiltInLook::SetShown(w->characterImage.Get(), false);
            if (engine::SkeletonGraphic* figure = w->characterSkeleton.Get()) {
                figure->gameObject().SetActive(true);
                figure->SetFreeze(false);
            }
        },
        kSbOverSkeletonDelay));
}

void StorybookTimeIsOverUIBehaviour::OkButtonClick() {
    StorybookListUIBehaviour::Show(true);
    Hide();
}

void StorybookTimeIsOverUIBehaviour::Hide() {
    // A figure that carries skeleton data is given the "character_empty" asset, so the character
    // just shown does not remain on it for the next opening. A figure without data is left alone.
    if (engine::SkeletonGraphic* figure = characterSkeleton.Get(); figure != nullptr && figure->skeletonDataAsset()) {
        figure->Clear();
        figure->SetSkeletonDataAsset(MainManagerAssetLoaders::LoadSkeletonDataAsset("character_empty", "character", true));
        figure->Initialize(true);
    }
    if (engine::Image* picture = characterImage.Get()) {
        // The still picture stays on only if it has a sprite to draw.
        picture->gameObject().SetActive(picture->sprite() != nullptr);
    }
    // Hiding a window that is already closed stops here, after the figure has been reset, without
    // asking the window to hide again.
    if (BaseUIBehaviour* window = baseUI.Get(); window != nullptr && window->isActive()) {
        window->Hide();
    }
}

// Lets go of the character, background and story sprites; Set loads the story's icon anew at each
// showing.
void StorybookTimeIsOverUIBehaviour::OnHidden() {
    for (const engine::Ref<engine::Image>* picture : {&characterImage, &backgroundImage, &storyImage}) {
        if (engine::Image* image = picture->Get()) {
            image->SetSprite(nullptr);
        }
    }
}
