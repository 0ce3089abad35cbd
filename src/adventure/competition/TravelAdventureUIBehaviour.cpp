/*
 * Shows the travel window and its loading bar. Current finds the window's component and has it
 * initialised, which builds the picture, bar and text once and hooks the window's show and hide
 * events. Showing empties the bar and loads the picture, hiding lets the picture go, and in
 * between the bar and text calls act on the parts built here. Parts are held as references tested
 * before use, so a bar call made before initialisation does nothing.
 */
#include "src/adventure/competition/TravelAdventureUIBehaviour.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "src/services/MainManagerSprites.h"
#include "src/ui/BuiltInLook.h"
#include "src/ui/FillUIBehaviour.h"
#include "src/ui/UIManager.h"
#include "src/ui/UIWindowTable.h"
#include "src/ui/WindowPart.h"

// Named apart from the folder's other units, which share a build batch.
namespace travelwindow {

// Kept outside the component, because a missing window leaves no component to hold it.
struct State {
    // The missing window is told once a run, not at every step of every trip.
    bool missingReported = false;
};
State g_TravelState;

// The sea the picture stands on, and what shows while there is none.
constexpr engine::Color kBackdrop{0.10f, 0.30f, 0.48f, 1.0f};
constexpr engine::Color kWhite{1.0f, 1.0f, 1.0f, 1.0f};
constexpr engine::Color kTrack{0.06f, 0.08f, 0.12f, 0.85f};
constexpr engine::Color kFill{0.98f, 0.78f, 0.22f, 1.0f};
constexpr engine::Vector2 kBarSize{960.0f, 44.0f};
// Taken off each side of the track: 960 by 44 less 6 all round leaves 948 by 32 for the mask.
constexpr float kBarInset = 6.0f;
constexpr float kBarY = 120.0f;

void Stretch(engine::RectTransform& rect, engine::Vector2 pivot, engine::Vector2 inset) {
    rect.SetAnchorMin({0.0f, 0.0f});
    rect.SetAnchorMax({1.0f, 1.0f});
    rect.SetPivot(pivot);
    rect.SetSizeDelta({-2.0f * inset.x, -2.0f * inset.y});
    rect.SetAnchoredPosition({pivot.x == 0.0f ? inset.x : 0.0f, 0.0f});
}

// Looks the window up without initialising it or logging, so isShowing and isActive only read
// state.
BaseUIBehaviour* RegistryWindow() {
    const UIManager* ui = UIManager::Singleton();
    return ui != nullptr ? ui->travelAdventureUI.Get() : nullptr;
}

}  // namespace travelwindow

TravelAdventureUIBehaviour* TravelAdventureUIBehaviour::Current() {
    TravelAdventureUIBehaviour* travel = WindowPart<TravelAdventureUIBehaviour>(&UIManager::travelAdventureUI);
    if (travel == nullptr) {
        if (!travelwindow::g_TravelState.missingReported) {
            travelwindow::g_TravelState.missingReported = true;
            engine::Log::Warning("The adventure travel window \"default_travel_adventure\" is missing; the trip goes on "
                                 "without it");
        }
        return nullptr;
    }
    // The travel can come before the window system reached this window.
    if (BaseUIBehaviour* window = travel->GetComponent<BaseUIBehaviour>()) {
        // Initialize fills the bar, text and baseUI references, without which the bar calls that
        // follow would do nothing.
        window->CheckIsInitialized();
    }
    return travel;
}

bool TravelAdventureUIBehaviour::isShowing() {
    const BaseUIBehaviour* window = travelwindow::RegistryWindow();
    return window != nullptr && window->isShowing();
}

bool TravelAdventureUIBehaviour::isActive() {
    const BaseUIBehaviour* window = travelwindow::RegistryWindow();
    return window == nullptr || window->isActive();
}

void TravelAdventureUIBehaviour::Set() {
    if (FillUIBehaviour* bar = loadingProgressSlider.Get()) {
        bar->SetValue(0.0f);
    }
    ShowBackground();
}

void TravelAdventureUIBehaviour::ShowBackground() {
    const MainManagerSprites::SpritePtr picture =
        MainManagerSprites::LoadSpriteWindowBackground(kBackgroundPicture, true);
    // Without a picture the sprite and colour stay as they are, so a later call can still fill it
    // in.
    if (engine::Image* image = background.Get(); image != nullptr && picture) {
        image->SetSprite(picture);
        image->SetColor(travelwindow::kWhite);
    }
}

// May run more than once: the body is built only while there is no bar, the events are hooked once
// under m_Wired, and the bar is emptied each time.
void TravelAdventureUIBehaviour::Initialize(BaseUIBehaviour& window) {
    baseUI = &window;
    if (!loadingProgressSlider) {
        BuildBody(window);
    }
    if (!m_Wired) {
        m_Wired = true;
        // Nothing closes the travel but the travel itself.
        if (engine::Button* back = window.backButton.Get()) {
            back->gameObject().SetActive(false);
        }
        const engine::Ref<TravelAdventureUIBehaviour> self(this);
        m_Subscriptions.push_back(window.ShowAction.Subscribe([self] {
            if (TravelAdventureUIBehaviour* travel = self.Get()) {
                if (FillUIBehaviour* bar = travel->loadingProgressSlider.Get()) {
                    bar->SetValue(0.0f);
                }
                travel->Set();
            }
        }));
        m_Subscriptions.push_back(window.HideCallback.Subscribe([self] {
            // The picture is large: it is let go while the window is away.
            TravelAdventureUIBehaviour* travel = self.Get();
            engine::Image* image = travel != nullptr ? travel->background.Get() : nullptr;
            if (image != nullptr && image->sprite()) {
                image->SetSprite(nullptr);
                // The colour goes back with the sprite; left white, the next trip would open on a
                // plain white screen if no picture loads.
                image->SetColor(travelwindow::kBackdrop);
            }
        }));
    }
    if (FillUIBehaviour* bar = loadingProgressSlider.Get()) {
        bar->SetValue(0.0f);
    }
}

void TravelAdventureUIBehaviour::BuildBody(BaseUIBehaviour& window) {
    engine::GameObject* body = window.gameObject().FindChild(UIWindowTable::kWindowBody);
    engine::GameObject& root = body != nullptr ? *body : window.gameObject();
    // The picture covers the screen and takes the taps meant for the farm behind.
    engine::Image* picture =
        BuiltInLook::Image(root, "Background", {0.0f, 0.0f}, {0.0f, 0.0f}, travelwindow::kBackdrop, true);
    travelwindow::Stretch(picture->rectTransform(), {0.5f, 0.5f}, {0.0f, 0.0f});
    background = picture;

    engine::Image* track = BuiltInLook::Image(root, "LoadingProgress", {0.5f, 0.0f}, {0.5f, 0.5f},
                                              {0.0f, travelwindow::kBarY}, travelwindow::kBarSize,
                                              travelwindow::kTrack);
    // Track, mask and fill are nested: the mask clips the fill, and the bar component is given
    // both rects.
    engine::GameObject* maskObject = track->gameObject().CreateChild("Mask");
    engine::RectTransform& mask = *engine::RectTransform::Of(*maskObject);
    // The pivot on the left edge keeps that edge in place when the width changes.
    travelwindow::Stretch(mask, {0.0f, 0.5f}, {travelwindow::kBarInset, travelwindow::kBarInset});
    maskObject->AddComponent<engine::RectMask2D>();
    engine::Image* fill = BuiltInLook::Image(*maskObject, "Fill", {0.0f, 0.0f}, {0.0f, 0.0f}, travelwindow::kFill);
    travelwindow::Stretch(fill->rectTransform(), {0.0f, 0.5f}, {0.0f, 0.0f});
    // Sits on the track's own object, so SetBarActive switches track, mask and fill together; the
    // text hangs from the root and stays.
    auto* bar = track->gameObject().AddComponent<FillUIBehaviour>();
    bar->mask = &mask;
    bar->fill = &fill->rectTransform();
    loadingProgressSlider = bar;

    const engine::Vector2 line{travelwindow::kBarSize.x, 56.0f};
    engine::Text* text = BuiltInLook::AddText(root, "LoadingProgressText", {0.0f, 0.0f}, line, 40, travelwindow::kWhite);
    BuiltInLook::Place(text->gameObject(), {0.5f, 0.0f}, {0.0f, travelwindow::kBarY + 70.0f}, line);
    loadingProgressText = text;
    window.UpdateVisuals();
}

void TravelAdventureUIBehaviour::Hide() {
    if (BaseUIBehaviour* window = baseUI.Get()) {
        window->Hide();
    }
}

void TravelAdventureUIBehaviour::InitBar() {
    if (FillUIBehaviour* bar = loadingProgressSlider.Get()) {
        bar->Initialize();
    }
}

void TravelAdventureUIBehaviour::SetBarActive(bool active) {
    if (FillUIBehaviour* bar = loadingProgressSlider.Get()) {
        bar->gameObject().SetActive(active);
    }
}

void TravelAdventureUIBehaviour::SetBarValue(float value) {
    if (FillUIBehaviour* bar = loadingProgressSlider.Get()) {
        bar->SetValue(value);
    }
}

// Stores the limit only and does not set the value again, so give it before the SetBarValue that
// relies on it.
void TravelAdventureUIBehaviour::SetBarMaxValue(float value) {
    if (FillUIBehaviour* bar = loadingProgressSlider.Get()) {
        bar->maxValue = value;
    }
}

void TravelAdventureUIBehaviour::SetText(const std::string& text) {
    BuiltInLook::SetText(loadingProgressText.Get(), text);
}

void TravelAdventureUIBehaviour::Show() {
    UIManager* ui = UIManager::Singleton();
    if (ui != nullptr) {
        ui->Show(gameObject().name());
    }
}

// baseUI is set by Initialize; before that the object itself is switched, so the call still takes
// effect.
void TravelAdventureUIBehaviour::SetActive(bool active) {
    if (BaseUIBehaviour* window = baseUI.Get()) {
        window->SetIsActive(active);
    } else {
        gameObject().SetActive(active);
    }
}

// A fresh state lets a missing window be logged again.
void TravelAdventureUIBehaviour::ResetStaticParams() { travelwindow::g_TravelState = travelwindow::State{}; }
