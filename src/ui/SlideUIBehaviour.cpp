/*
 * Shows a story slide, a picture with a caption and optionally a second picture and a character
 * name, inside a window that does the actual showing and hiding. A plain slide is prepared by Set
 * and stays until it is closed. An animated one is prepared by SetData from a record that GetDatas
 * reads out of JSON; the window's ShowAction then starts the zoom and the caption fades, and the
 * slide closes itself. Initialize must have subscribed to the window's events for this, and the
 * slide must be prepared before the window is shown, because the flags set then decide what
 * ShowAction starts.
 */
#include "src/ui/SlideUIBehaviour.h"

#include <utility>

#include "engine/assets/AnimationClip.h"
#include "engine/assets/TextAsset.h"
#include "engine/core/GameObject.h"
#include "engine/core/Screen.h"
#include "engine/core/Wait.h"
#include "engine/scene/Animation.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextAnchor.h"
#include "src/core/MainManager.h"
#include "src/services/JSONUtilities.h"
#include "src/services/LocalizationManager.h"
#include "src/services/TextUtil.h"
#include "src/services/Tween.h"
#include "src/ui/BuiltInLook.h"
#include "src/ui/UIManager.h"

// Shared by all slides rather than held per window: GetDatas writes delayTimeAfterSlides into it,
// and the value stays until the next load or ResetStaticParams.
SlideUIBehaviour::State SlideUIBehaviour::state;

void SlideUIBehaviour::ResetStaticParams() { state = State{}; }

namespace {

// The caption panel of a plain slide leaves this much of the safe area free.
constexpr float kPlainPanelMargin = 820.0f;

// Keeps "not given" apart from "given but empty": a null node yields no value, while an empty
// string in the data still counts as present. Callers branch on that presence.
std::optional<std::string> OptionalString(const engine::JSONNode& json, std::string_view key) {
    const engine::JSONNode node = json[key];
    if (node.IsNull()) {
        return std::nullopt;
    }
    return node.Value();
}

// The handle is cleared even when nothing was running, so stopping twice is harmless and a stale
// handle cannot be stopped later.
void StopIfRunning(engine::Component& owner, engine::RoutineHandle& handle) {
    if (handle.IsValid()) {
        owner.StopRoutine(handle);
    }
    handle = {};
}

}  // namespace

// --- one slide ----------------------------------------------------------------

SlideUIBehaviour::SlideData::SlideData(const engine::JSONNode& json)
    : backgroundImage(json["background_image"]),
      descriptionPanel(json["description_panel"]),
      descriptionTextConfig(json["description_text"]) {
    // Presence matters here: SetData switches the second image off and clears its clip when this
    // stays unset.
    if (json.HasKey("second_image")) {
        secondImage.emplace(json["second_image"]);
    }
    secondImageAnimationName = OptionalString(json, "second_image_animation");
    const engine::RectInt noRect{};
    const engine::JSONNode rect = json["background_main_rect"];
    // A rectangle with fewer than four entries is treated as not given, so FitBackgroundMainRect
    // leaves the picture where its own settings put it.
    if (rect.IsArray() && rect.Count() >= 4) {
        hasbackgroundMainRect = true;
        backgroundMainRect = JSONUtilities::GetRectIntFromJson(json, "background_main_rect", noRect);
    }
    descriptionLocaleText = OptionalString(json, "description_locale_text");
    characterNameText = OptionalString(json, "description_character_locale_text");
    // The name's text decides for the whole name block: without it the text and panel settings are
    // not even read, and ApplyCharacterName hides the panel.
    if (characterNameText) {
        characterNameTextConfig.emplace(json["description_character_text"]);
        characterNamePanel.emplace(json["description_character_panel"]);
    }
    // With nothing given the scale goes from 1 to 1, so no zoom is visible, yet it still times the
    // slide: 5 s of zoom plus 2 s of delay means the slide starts to close about 7 s after it
    // began.
    startScale = JSONUtilities::GetVector2FromJson(json, "start_scale", engine::Vector2{1.0f, 1.0f});
    endScale = JSONUtilities::GetVector2FromJson(json, "end_scale", engine::Vector2{1.0f, 1.0f});
    imageAnimTime = JSONUtilities::GetFloatFromJson(json, "image_anim_time", 5.0f);
    textAnimTime = JSONUtilities::GetFloatFromJson(json, "text_appear_time", 0.5f);
    textDelayTime = JSONUtilities::GetFloatFromJson(json, "text_delay_time", 1.0f);
    afterAnimDelayTime = JSONUtilities::GetFloatFromJson(json, "delay_after_anim", 2.0f);
}

// Returns an empty list when the asset is absent, the root is not an object or "slides" is not an
// array; in those cases the shared state is left untouched as well.
std::vector<SlideUIBehaviour::SlideData> SlideUIBehaviour::SlideData::GetDatas() {
    std::vector<SlideData> slides;
    const auto asset = MainManager::LoadTextAsset(kSlideDataAsset, ".txt");
    if (!asset) {
        return slides;
    }
    const engine::JSONNode root = engine::JSONNode::Parse(asset->text);
    if (!root.IsObject() || !root["slides"].IsArray()) {
        return slides;
    }
    for (const auto& [key, slide] : root["slides"].Children()) {
        (void)key;
        slides.emplace_back(slide);
    }
    // The current value is passed as the fallback, so data without this key keeps the delay
    // already in force.
    state.delayTimeAfterSlides =
        JSONUtilities::GetFloatFromJson(root, "camera_move_time_after_slides", state.delayTimeAfterSlides);
    return slides;
}

// --- the window's parts ---------------------------------------------------------

void SlideUIBehaviour::BuildParts(engine::GameObject& body) {
    // Hands back the object rather than its rectangle, so that the caller can add components to it
    // or use it as the parent of a further part.
    const auto part = [](engine::GameObject& parent, const char* name, engine::Vector2 size) {
        engine::GameObject* object = parent.CreateChild(name);
        engine::RectTransform::Of(*object)->SetSizeDelta(size);
        return object;
    };
    engine::GameObject* picture = part(body, "Background", {1920.0f, 1080.0f});
    background = picture->AddComponent<engine::Image>();
    engine::GameObject* steam = part(body, "Steam", {1920.0f, 1080.0f});
    steamImage = steam->AddComponent<engine::Image>();
    // Off until a slide brings a second picture; SlideAnimation does not play the clip while this
    // image is disabled.
    steamImage->SetEnabled(false);
    steamAnimation = steam->AddComponent<engine::Animation>();
    engine::GameObject* panel = part(body, "DescriptionPanel", {1100.0f, 200.0f});
    descriptionPanel = engine::RectTransform::Of(*panel);
    descriptionPanelImage = panel->AddComponent<engine::Image>();
    // The text is a child of its panel, so moving the panel moves the words along with it. It is
    // 60 narrower and 40 lower than the panel, which leaves a border around the caption.
    descriptionText = part(*panel, "DescriptionText", {1040.0f, 160.0f})->AddComponent<engine::Text>();
    engine::GameObject* namePanel = part(body, "CharacterNamePanel", {400.0f, 64.0f});
    characterNamePanelImage = namePanel->AddComponent<engine::Image>();
    characterNameText = part(*namePanel, "CharacterNameText", {360.0f, 48.0f})->AddComponent<engine::Text>();
    // ApplyCharacterName turns the panel on for a slide that has a name.
    namePanel->SetActive(false);
    for (engine::Image* image : {background.Get(), steamImage.Get(), descriptionPanelImage.Get(),
                                 characterNamePanelImage.Get()}) {
        // The images ignore the pointer, so a picture covering the window cannot swallow a press
        // meant for a control behind it.
        image->SetRaycastTarget(false);
    }
    // The captions are light (the slide data gives white, or nothing): their
    // panels are dark, or the words vanish into an empty white box.
    descriptionPanelImage->SetColor(BuiltInLook::kInk);
    characterNamePanelImage->SetColor(BuiltInLook::kTitleInk);
    for (engine::Text* text : {descriptionText.Get(), characterNameText.Get()}) {
        text->SetColor({1.0f, 1.0f, 1.0f, 1.0f});
        text->SetAlignment(engine::TextAnchor::MiddleCenter);
    }
    // Both curves map progress 0..1 to 0..1: the zoom starts and ends gently, while the captions
    // fade at an even rate.
    easingAnimationScale = engine::AnimationCurve::EaseInOut(0.0f, 0.0f, 1.0f, 1.0f);
    easingAnimationTextAppear = engine::AnimationCurve::Linear(0.0f, 0.0f, 1.0f, 1.0f);
}

// --- start-up -----------------------------------------------------------------

void SlideUIBehaviour::PreInitialize(BaseUIBehaviour& ui) { baseUI = &ui; }

void SlideUIBehaviour::Initialize(BaseUIBehaviour& ui) {
    baseUI = &ui;
    // The callbacks below hold this reference instead of a bare pointer and test it first, so an
    // event that comes after the component is gone does nothing.
    const engine::Ref<SlideUIBehaviour> self(this);
    if (engine::Button* back = ui.backButton.Get()) {
        // The slide's own close replaces the window's plain hide, so that the
        // animation stops with it and the slide closes only once.
        back->onClick().Clear();
        m_BackClick = back->onClick().Subscribe([self]() {
            SlideUIBehaviour* slide = self.Get();
            if (slide == nullptr) {
                return;
            }
            if (!slide->isHideTriggered) {
                slide->Hide();
                return;
            }
            // A plain slide after an animated one: the slide's own close is
            // spent until the next animated slide, so the window's hide
            // closes it; a slide already closing is left to its hide.
            BaseUIBehaviour* window = slide->baseUI.Get();
            if (window != nullptr && window->isActive() && !window->isHiding()) {
                window->Hide();
            }
        });
    }
    // Set clears both flags, so a plain slide starts nothing here. The flags are not cleared after
    // use, and isHideTriggered is rearmed by SetData, so call SetData before each animated
    // showing.
    m_ShowAction = ui.ShowAction.Subscribe([self]() {
        SlideUIBehaviour* slide = self.Get();
        if (slide == nullptr) {
            return;
        }
        if (slide->needAnimation) {
            slide->StartAnimate();
        }
        if (slide->needResizeAfterShowCoroutine) {
            slide->StartRoutine(slide->CheckSizeAfterShow());
        }
    });
    m_HideCallback = ui.HideCallback.Subscribe([self]() {
        SlideUIBehaviour* slide = self.Get();
        if (slide == nullptr) {
            return;
        }
        // The pictures are released once the window has closed.
        engine::Image* picture = slide->background.Get();
        if (picture != nullptr && picture->sprite()) {
            picture->SetSprite(nullptr);
            if (engine::Image* steam = slide->steamImage.Get()) {
                steam->SetSprite(nullptr);
                steam->SetEnabled(false);
            }
        }
    });
}

// --- preparing a slide ---------------------------------------------------------

void SlideUIBehaviour::Set(const std::string& description, std::shared_ptr<const engine::Sprite> sprite) {
    // Set can be called before Initialize; the window is then looked up on the same object.
    if (!baseUI) {
        baseUI = GetComponent<BaseUIBehaviour>();
    }
    if (BaseUIBehaviour* window = baseUI.Get()) {
        window->CheckIsInitialized();
    }
    // Drops what an earlier SetData asked for, or ShowAction would animate the old slide data over
    // this plain slide. isHideTriggered is left as it was, which is why the back button has a
    // second way to close the window.
    needAnimation = false;
    needResizeAfterShowCoroutine = false;
    if (engine::Text* text = descriptionText.Get()) {
        TextUtil::SetText(text, description, false);
        text->SetEnabled(!description.empty());
        if (engine::RectTransform* panel = descriptionPanel.Get()) {
            const UIManager* ui = UIManager::Singleton();
            const float safeWidth = ui != nullptr ? ui->safeAreaWidth : 1920.0f;
            // The height is kept and only the width follows the safe area: 1920 gives 1920 - 820 =
            // 1100, the width the panel was built with.
            panel->SetSizeDelta(engine::Vector2{safeWidth - kPlainPanelMargin, panel->sizeDelta().y});
            // The left-middle pivot makes the panel grow to the right. Both anchors sit on the
            // parent's lower left corner, so the size set above is the panel's real size and does
            // not stretch with the parent.
            panel->SetPivot(engine::Vector2{0.0f, 0.5f});
            panel->SetAnchorMin(engine::Vector2{0.0f, 0.0f});
            panel->SetAnchorMax(engine::Vector2{0.0f, 0.0f});
            text->SetAlignment(engine::TextAnchor::MiddleCenter);
        }
    }
    if (engine::Image* picture = background.Get()) {
        // Must come before the next line, which moves the sprite away and leaves the pointer null.
        // Without a sprite the image is switched off instead of showing as a blank rectangle.
        picture->SetEnabled(sprite != nullptr);
        picture->SetSprite(std::move(sprite));
    }
    if (BaseUIBehaviour* window = baseUI.Get()) {
        // Only the height changes: the window goes to half the screen height, rounded down, so
        // 1081 gives 540.
        window->SetPosition(engine::Vector2{window->position().x, static_cast<float>(engine::Screen::height() / 2)});
    }
}

// Puts the whole slide into its first frame without starting any motion; ShowAction does that once
// the window is shown. The copy kept here is what SlideAnimation, CheckSizeAfterShow and the clip
// callback read later.
void SlideUIBehaviour::SetData(const SlideData& data) {
    slideData = data;
    // Rearms Hide, which works once per animated slide.
    isHideTriggered = false;
    needAnimation = true;
    needResizeAfterShowCoroutine = false;
    engine::Image* picture = background.Get();
    if (picture != nullptr) {
        picture->rectTransform().SetLocalScale(engine::Vector3{data.startScale.x, data.startScale.y, 0.0f});
    }
    data.backgroundImage.Apply(picture);
    data.descriptionTextConfig.Apply(descriptionText.Get());
    data.descriptionPanel.Apply(descriptionPanel.Get());
    // Has to follow the background's Apply, because it starts from the position and width the
    // picture has at this point.
    FitBackgroundMainRect(data);

    if (engine::Animation* steam = steamAnimation.Get()) {
        steam->Stop();
    }
    if (data.secondImage) {
        data.secondImage->Apply(steamImage.Get());
        if (data.secondImageAnimationName) {
            // The callback may run much later, so it owns a copy of the name and holds references
            // it can test, and takes nothing from `data`.
            const engine::Ref<SlideUIBehaviour> self(this);
            const engine::Ref<engine::Animation> player = steamAnimation;
            const std::string name = *data.secondImageAnimationName;
            // A clip that fails to load leaves the second picture still; one
            // that arrives after the slide changed is not used.
            (void)MainManager::LoadAnimationAsync(
                kAnimationBundle, name,
                [self, player, name](std::shared_ptr<const engine::AnimationClip> clip) {
                    SlideUIBehaviour* slide = self.Get();
                    engine::Animation* animation = player.Get();
                    // The name is compared with the slide shown now. A slide without an animation
                    // name never matches, while a later slide that uses the same name can still
                    // take the clip.
                    if (!clip || slide == nullptr || animation == nullptr || !slide->slideData ||
                        slide->slideData->secondImageAnimationName != name) {
                        return;
                    }
                    animation->AddClip(name, clip, engine::Animation::WrapMode::Loop);
                    animation->SetClip(name);
                },
                std::string());
        }
    } else {
        // Clears what the previous slide left, so that SlideAnimation finds neither an enabled
        // second image nor a clip to play.
        if (engine::Image* steam = steamImage.Get()) {
            steam->SetEnabled(false);
        }
        if (engine::Animation* steam = steamAnimation.Get()) {
            steam->SetClip(std::string());
        }
    }
    ApplyCharacterName(data);
    // A slide without a caption gets an empty text, which wipes the previous slide's words.
    TextUtil::SetText(descriptionText.Get(),
                      data.descriptionLocaleText ? LocalizationManager::GetText(*data.descriptionLocaleText) : "",
                      true);
    // Done last, so that nothing applied above can leave a caption visible before its fade begins.
    Tween::Alpha(descriptionPanelImage.Get(), 0.0f);
    Tween::Alpha(characterNamePanelImage.Get(), 0.0f);
    Tween::AlphaText(descriptionText.Get(), 0.0f);
    Tween::AlphaText(characterNameText.Get(), 0.0f);
}

engine::RectTransform* SlideUIBehaviour::CharacterNamePanelRect() const {
    engine::Image* panel = characterNamePanelImage.Get();
    return panel != nullptr ? &panel->rectTransform() : nullptr;
}

// A slide without a name deactivates the whole panel, the name text inside it included. Otherwise
// the settings go in before the words, and the panel is activated last, already filled.
void SlideUIBehaviour::ApplyCharacterName(const SlideData& data) {
    engine::RectTransform* panel = CharacterNamePanelRect();
    if (!data.characterNameText) {
        if (panel != nullptr) {
            panel->gameObject().SetActive(false);
        }
        return;
    }
    if (data.characterNameTextConfig) {
        data.characterNameTextConfig->Apply(characterNameText.Get());
    }
    if (data.characterNamePanel) {
        data.characterNamePanel->Apply(panel);
    }
    TextUtil::SetText(characterNameText.Get(), LocalizationManager::GetText(*data.characterNameText), true);
    if (panel != nullptr) {
        panel->gameObject().SetActive(true);
    }
    // Asks ShowAction to run CheckSizeAfterShow; SetData lowered the flag earlier, so it stays
    // down for slides without a name.
    needResizeAfterShowCoroutine = true;
}

// Places the picture so that its main area, the band of height h starting at y0, stays on a canvas
// of height C. e is the value y0 has when the band is centred in the picture, so y0 - e tells how
// far off centre it is.
void SlideUIBehaviour::FitBackgroundMainRect(const SlideData& data) {
    // Reset first, so a slide that takes the early return does not keep the previous slide's
    // shift.
    backgroundPosMargin = 0.0f;
    engine::Image* picture = background.Get();
    const float H = data.backgroundImage.size.y;
    const float h = static_cast<float>(data.backgroundMainRect.height);
    // H must be greater than h, which keeps e above zero for the division in the last branch.
    if (picture == nullptr || !data.hasbackgroundMainRect || !(H > h)) {
        return;
    }
    const UIManager* ui = UIManager::Singleton();
    const engine::RectTransform* canvasRect = ui != nullptr ? ui->canvasRectTransform.Get() : nullptr;
    const float C = canvasRect != nullptr ? canvasRect->sizeDelta().y : 1080.0f;
    const float y0 = static_cast<float>(data.backgroundMainRect.y);
    const float e = (H - h) / 2.0f;
    engine::RectTransform& rect = picture->rectTransform();
    const engine::Vector2 at = rect.anchoredPosition();
    const float w = rect.sizeDelta().x;
    if (C < h) {
        // The screen is lower than the main area: the picture shrinks so that
        // the main area fills the screen's height.
        backgroundPosMargin = C * (y0 - e) / h;
        rect.SetAnchoredPosition(engine::Vector2{at.x, backgroundPosMargin + C * data.backgroundImage.pos.y / h});
        rect.SetSizeDelta(engine::Vector2{w, C * H / h});
    } else {
        // The main area fits, so the size stays and the shift is a share of the overflow (H - C) /
        // 2. With H = 1400, h = 1000, y0 = 250 and C = 1080, e is 200 and the shift is 50 * 160 /
        // 200 = 40. A band at the very edge, y0 = 0, gives -160, the full overflow on one side.
        backgroundPosMargin = (y0 - e) * ((H - C) / 2.0f) / e;
        rect.SetAnchoredPosition(engine::Vector2{at.x, at.y + backgroundPosMargin});
    }
}

// --- the animation --------------------------------------------------------------

void SlideUIBehaviour::StartAnimate() {
    // A showing that comes while an earlier run is still going must not leave two sets of tweens
    // working on the same parts.
    StopAllInnerCoroutines();
    mainAnimationCoroutine = StartRoutine(SlideAnimation());
}

// Runs the zoom and the caption fades side by side, waits for the zoom, then for the closing
// delay, and closes the slide. The fades are not waited for: one that is longer than zoom and
// delay together is cut off by Hide.
engine::Routine SlideUIBehaviour::SlideAnimation() {
    if (!slideData) {
        co_return;
    }
    // The routine spans many frames and SetData may replace slideData in between, so it works on
    // its own copy.
    const SlideData data = *slideData;
    // Raised before the zoom starts: if it were set afterwards, it could overwrite the end of a
    // very short zoom, and the wait below would never finish.
    isOnScaleAnimation = true;
    if (engine::Image* steam = steamImage.Get(); steam != nullptr && steam->enabled()) {
        // The clip is loaded asynchronously, so it is played only if it has arrived by now.
        if (engine::Animation* player = steamAnimation.Get(); player != nullptr && player->HasClip(player->clip())) {
            player->Play();
        }
    }
    const engine::Ref<SlideUIBehaviour> self(this);
    if (engine::Image* picture = background.Get()) {
        scaleAnimationCoroutine = StartRoutine(Tween::Scale(
            data.imageAnimTime, engine::Ref<engine::Transform>(&picture->rectTransform()),
            engine::Vector3{data.endScale.x, data.endScale.y, 0.0f}, easingAnimationScale, [self]() {
                if (SlideUIBehaviour* slide = self.Get()) {
                    slide->EndScaleAnimation();
                }
            }));
    } else {
        // Without a picture there is no zoom whose end could lower the flag, so the wait is
        // skipped and only the closing delay remains.
        isOnScaleAnimation = false;
    }
    descriptionTextAnimationCoroutine =
        StartRoutine(Tween::AlphaText(data.textAnimTime, descriptionText, easingAnimationTextAppear, {}, 0.0f,
                                      data.textDelayTime));
    descriptionPanelAnimationCoroutine =
        StartRoutine(Tween::Alpha(data.textAnimTime, engine::Ref<engine::Graphic>(descriptionPanelImage.Get()),
                                  easingAnimationTextAppear, {}, 0.0f, data.textDelayTime));
    // Without a name the panel is inactive, so there is nothing to fade in.
    if (data.characterNameText) {
        characterNameTextAnimationCoroutine =
            StartRoutine(Tween::AlphaText(data.textAnimTime, characterNameText, easingAnimationTextAppear, {}, 0.0f,
                                          data.textDelayTime));
        characterNamePanelAnimationCoroutine = StartRoutine(
            Tween::Alpha(data.textAnimTime, engine::Ref<engine::Graphic>(characterNamePanelImage.Get()),
                         easingAnimationTextAppear, {}, 0.0f, data.textDelayTime));
    }
    // Looked at after the frame's routines, so a zoom that ends in this frame
    // is seen in this frame.
    while (isOnScaleAnimation) {
        co_await engine::EndOfFrame();
    }
    if (data.afterAnimDelayTime > 0.0f) {
        co_await engine::WaitForSeconds(data.afterAnimDelayTime);
    }
    mainAnimationCoroutine = {};
    Hide();
}

void SlideUIBehaviour::EndScaleAnimation() { isOnScaleAnimation = false; }

engine::Routine SlideUIBehaviour::CheckSizeAfterShow() {
    // The name's settings and text are applied a second time once the window has been through its
    // first shown frame. slideData is read after the wait, so it is the slide current by then.
    co_await engine::EndOfFrame();
    if (!slideData || !slideData->characterNameText) {
        co_return;
    }
    if (slideData->characterNameTextConfig) {
        slideData->characterNameTextConfig->Apply(characterNameText.Get());
    }
    if (slideData->characterNamePanel) {
        slideData->characterNamePanel->Apply(CharacterNamePanelRect());
    }
    // Applying the settings again must not reveal the name early; the fade started by
    // SlideAnimation raises the alpha from here.
    Tween::AlphaText(characterNameText.Get(), 0.0f);
    TextUtil::SetText(characterNameText.Get(), LocalizationManager::GetText(*slideData->characterNameText), true);
}

void SlideUIBehaviour::StopAllInnerCoroutines() {
    for (engine::RoutineHandle* handle :
         {&mainAnimationCoroutine, &scaleAnimationCoroutine, &descriptionTextAnimationCoroutine,
          &descriptionPanelAnimationCoroutine, &characterNameTextAnimationCoroutine,
          &characterNamePanelAnimationCoroutine}) {
        StopIfRunning(*this, *handle);
    }
    // A stopped zoom does not reach its end callback, so the flag has to be lowered here.
    isOnScaleAnimation = false;
}

// Closes an animated slide once, whether the back button or the end of the animation asks first;
// later calls return at once until SetData rearms it. The sprites stay in place while the window
// closes and are dropped in its HideCallback.
void SlideUIBehaviour::Hide() {
    if (isHideTriggered) {
        return;
    }
    if (engine::Image* picture = background.Get()) {
        // Keeps an image without a sprite from showing as an empty rectangle while the window
        // closes.
        picture->SetEnabled(picture->sprite() != nullptr);
    }
    // Hide may be called from the main routine itself: it is not stopped
    // from inside (its handle was cleared before the call).
    StopAllInnerCoroutines();
    if (engine::Animation* steam = steamAnimation.Get()) {
        steam->Stop();
    }
    // Set before the window is told to hide, so that a call coming back here from the window's
    // hide finds the slide already closing.
    isHideTriggered = true;
    if (BaseUIBehaviour* window = baseUI.Get()) {
        window->Hide();
    }
}
