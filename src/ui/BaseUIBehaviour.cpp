#include "src/ui/BaseUIBehaviour.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/core/Screen.h"
#include "engine/core/Time.h"
#include "engine/core/Wait.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Toggle.h"
#include "src/core/MainManager.h"
#include "src/farm/production/ProductionBuildProgressUIBehaviour.h"
#include "src/farm/storage/ShopUIBehaviour.h"
#include "src/features/tutorial/TutorialManager.h"
#include "src/services/AudioManager.h"
#include "src/ui/BaseWindowPrefabUIBehaviour.h"
#include "src/ui/BuiltInLook.h"
#include "src/ui/RaycastBlockerUIBehaviour.h"
#include "src/ui/ScrollRectUIBehaviour.h"
#include "src/ui/UIManager.h"
#include "src/ui/UIWindowTable.h"

namespace {

// The shop opened to find an item, and the random offer, start their show a
// moment after it is asked for: the shop lays its list out for the item
// first, the offer fills its content while still transparent.
constexpr double kShopSearchShowDelay = 0.09;
constexpr double kOfferRandomShowDelay = 0.1;

bool IsRegistryWindow(const BaseUIBehaviour& window, engine::Ref<BaseUIBehaviour> UIManager::*field) {
    const UIManager* ui = UIManager::Singleton();
    const BaseUIBehaviour* registered = ui ? (ui->*field).Get() : nullptr;
    return registered != nullptr && registered->gameObject().name() == window.gameObject().name();
}

engine::Routine StartTransitionLater(engine::Ref<BaseUIBehaviour> window, double seconds, bool showAlpha,
                                     BaseUIBehaviour::Effect effect) {
    co_await engine::WaitForSeconds(seconds);
    if (BaseUIBehaviour* w = window.Get()) {
        if (showAlpha) {
            w->SetAlpha(1.0f);
        }
        co_await w->Transition(std::move(effect), true);
    }
}

}  // namespace

BaseUIBehaviour::BaseUIBehaviour()
    : m_BackKeyLayer(gameObject(), [this] {
          // A window without a back button lets the key through to what is
          // under it, and so does one merely left active (never shown, or
          // held by a tutorial); one coming or going keeps it.
          if (!backButton) {
              return false;
          }
          if (m_IsInteractable || (m_ClosableUnderTutorial && !isInTransition())) {
              PressBackButton();
              return true;
          }
          return isInTransition();
      }) {
    // Only a content's close that came or went asks for the late pass.
    SetLateUpdateWanted(false);
}

template <typename I>
I* BaseUIBehaviour::FirstImplementation(bool below) const {
    const std::vector<engine::Component*> components =
        below ? gameObject().GetComponentsInChildren<engine::Component>(true)
              : gameObject().GetComponents<engine::Component>();
    for (engine::Component* component : components) {
        if (auto* implementation = dynamic_cast<I*>(component)) {
            return implementation;
        }
    }
    return nullptr;
}

// --- initialisation --------------------------------------------------------

void BaseUIBehaviour::Initialize() {
    if (m_IsInited || m_InitStarted) {
        return;
    }
    if (initByFrame) {
        m_InitStarted = true;
        UIManager* ui = UIManager::Singleton();
        const engine::RoutineHandle started =
            ui != nullptr ? ui->StartRoutine(InitializeByFrame()) : engine::RoutineHandle{};
        if (started.IsValid()) {
            return;
        }
        // No registry to run it on: the window initialises at once rather
        // than never.
        m_InitStarted = false;
    }
    m_InitStarted = true;
    TakeHome();
    PrepareToInitialize();
    // The lists build their element pools first, so that the graphics
    // collected next include the pooled elements'.
    for (ScrollRectUIBehaviour* list : gameObject().GetComponentsInChildren<ScrollRectUIBehaviour>(true)) {
        list->Initialize();
    }
    m_ClearBlockCurtain = ShowCallback.Subscribe([]() { MainManager::block_curtain_hide = false; });
    UpdateVisuals();
    if (IInitialize* feature = FirstImplementation<IInitialize>(true)) {
        feature->Initialize(*this);
    }
    HookCurtain();
    m_IsInited = true;
}

engine::Routine BaseUIBehaviour::InitializeByFrame() {
    const engine::Ref<BaseUIBehaviour> self(this);
    m_InitStarted = true;
    TakeHome();
    PrepareToInitialize();
    // One list per frame: building a pool is the heavy part of a window.
    std::vector<engine::Ref<ScrollRectUIBehaviour>> lists;
    for (ScrollRectUIBehaviour* list : gameObject().GetComponentsInChildren<ScrollRectUIBehaviour>(true)) {
        lists.emplace_back(list);
    }
    for (const engine::Ref<ScrollRectUIBehaviour>& ref : lists) {
        if (ScrollRectUIBehaviour* list = ref.Get()) {
            list->Initialize();
        }
        co_await engine::EndOfFrame();
        if (!self) {
            co_return;
        }
    }
    m_ClearBlockCurtain = ShowCallback.Subscribe([]() { MainManager::block_curtain_hide = false; });
    m_Toggles.clear();
    for (engine::Toggle* toggle : gameObject().GetComponentsInChildren<engine::Toggle>(true)) {
        m_Toggles.emplace_back(toggle);
    }
    co_await engine::EndOfFrame();
    if (!self) {
        co_return;
    }
    CollectVisuals();
    IInitializeByFrame* byFrame =
        isMainWindowByFrame ? nullptr : FirstImplementation<IInitializeByFrame>(false);
    if (byFrame != nullptr) {
        co_await byFrame->InitializeByFrame(*this);
        if (!self) {
            co_return;
        }
    } else if (IInitialize* feature = FirstImplementation<IInitialize>(true)) {
        feature->Initialize(*this);
    }
    HookCurtain();
    m_IsInited = true;
}

void BaseUIBehaviour::CheckIsInitialized() {
    if (!m_IsInited) {
        Initialize();
    }
}

void BaseUIBehaviour::PreInitialize() {
    if (IPreInitialize* feature = FirstImplementation<IPreInitialize>(true)) {
        feature->PreInitialize(*this);
    }
}

void BaseUIBehaviour::TakeHome() {
    m_RectTransform = engine::RectTransform::Of(gameObject());
    if (engine::RectTransform* rect = m_RectTransform.Get()) {
        const engine::Vector3 world = rect->position();
        const float scale = CanvasScale();
        m_Position = engine::Vector2{world.x / scale, world.y / scale};
        m_DefaultScale = rect->localScale();
    }
}

void BaseUIBehaviour::PrepareToInitialize() {
    if (IPrepareToInitialize* feature = FirstImplementation<IPrepareToInitialize>(false)) {
        feature->PrepareToInitialize(*this);
    }
}

void BaseUIBehaviour::UpdateVisuals() {
    m_Toggles.clear();
    for (engine::Toggle* toggle : gameObject().GetComponentsInChildren<engine::Toggle>(true)) {
        m_Toggles.emplace_back(toggle);
    }
    CollectVisuals();
    // New content (a body that arrived late) may bring its own close.
    FitBackButtonToContent();
}

void BaseUIBehaviour::CollectVisuals() {
    std::vector<const engine::Graphic*> checkGraphics;
    for (const auto& toggle : m_Toggles) {
        if (toggle && toggle->graphic() != nullptr) {
            checkGraphics.push_back(toggle->graphic());
        }
    }
    m_CanvasRenderers.clear();
    for (engine::Graphic* graphic : gameObject().GetComponentsInChildren<engine::Graphic>(true)) {
        if (std::find(checkGraphics.begin(), checkGraphics.end(), graphic) == checkGraphics.end()) {
            m_CanvasRenderers.emplace_back(graphic);
        }
    }
    // The graphic a control is drawn with sits on the control's object.
    m_NonTargetUI.clear();
    for (engine::Selectable* control : gameObject().GetComponentsInChildren<engine::Selectable>(true)) {
        if (engine::Graphic* target = control->gameObject().GetComponent<engine::Graphic>()) {
            m_NonTargetUI.emplace_back(target);
        }
    }
    m_VisualsCollected = true;
}

void BaseUIBehaviour::HookCurtain() {
    RaycastBlockerUIBehaviour* curtain = backCurtain.Get();
    if (curtain == nullptr) {
        return;
    }
    const engine::Ref<BaseUIBehaviour> self(this);
    // A tap on the curtain counts only on a window at rest that takes input:
    // not mid-transition, not while a tutorial holds it.
    m_CurtainClick = curtain->OnClick.Subscribe([self]() {
        BaseUIBehaviour* window = self.Get();
        if (window != nullptr && window->backButton && !window->isInTransition() &&
            (window->m_IsInteractable || window->m_ClosableUnderTutorial)) {
            window->PressBackButton();
        }
    });
}

// --- showing and hiding ----------------------------------------------------

namespace {

// The frame's back button shows its picture once the content has it.
void DressBackButton(const engine::Ref<engine::Button>& back) {
    if (engine::Button* button = back.Get()) {
        BuiltInLook::SetIcon(button->gameObject().GetComponent<engine::Image>(), "ui_close");
    }
}

// What contents call their own close controls: a bundle body's close
// button, the cross a list or a dialog's panel draws, a dialog's second back.
constexpr std::string_view kOwnCloseNames[] = {BaseWindowPrefabUIBehaviour::kCloseButtonName,
                                               UIWindowTable::kWindowBackButton, "BackButton2"};

// The object and everything between it and `top` are switched on, so it is
// drawn whenever `top` is (the window may still be off at its show).
bool OnUnder(const engine::GameObject& object, const engine::GameObject& top) {
    for (const engine::GameObject* o = &object; o != nullptr && o != &top; o = o->parent()) {
        if (!o->activeSelf()) {
            return false;
        }
    }
    return true;
}

bool IsUnder(const engine::GameObject& object, const engine::GameObject& top) {
    for (const engine::GameObject* o = &object; o != nullptr; o = o->parent()) {
        if (o == &top) {
            return true;
        }
    }
    return false;
}

// Only what the player sees counts as a close: a button switched on with a
// picture or a cross switched on.
bool DrawnUnder(const engine::Button& button, const engine::GameObject& window) {
    const engine::GameObject& object = button.gameObject();
    if (!button.enabled() || !OnUnder(object, window)) {
        return false;
    }
    for (const engine::Graphic* graphic : object.GetComponentsInChildren<engine::Graphic>(true)) {
        if (graphic->enabled() && OnUnder(graphic->gameObject(), object)) {
            return true;
        }
    }
    return false;
}

// Sits on one of a content's own closes and tells its window when that close
// comes into or leaves the drawn hierarchy (a page of the content switched,
// a panel shown or hidden), so the window fits its back button again then
// instead of looking every frame.
class OwnCloseWatch : public engine::Component {
public:
    explicit OwnCloseWatch(engine::Ref<BaseUIBehaviour> watchedBy) : window(std::move(watchedBy)) {}

    engine::Ref<BaseUIBehaviour> window;

protected:
    void OnEnable() override { Tell(); }
    void OnDisable() override { Tell(); }

private:
    void Tell() const {
        if (BaseUIBehaviour* w = window.Get()) {
            w->OwnCloseChanged();
        }
    }
};

}  // namespace

std::vector<engine::Button*> BaseUIBehaviour::ContentCloses() const {
    const engine::Button* back = backButton.Get();
    const engine::GameObject& window = gameObject();
    const auto ownClose = [&](const engine::Button* button) {
        if (button == nullptr || button == back || (back != nullptr && IsUnder(button->gameObject(), back->gameObject()))) {
            return false;
        }
        // A window nested in this one answers for its own closes.
        for (const engine::GameObject* o = &button->gameObject(); o != nullptr && o != &window; o = o->parent()) {
            if (o->GetComponent<BaseUIBehaviour>() != nullptr) {
                return false;
            }
        }
        return true;
    };
    std::vector<engine::Button*> closes;
    for (const BaseWindowPrefabUIBehaviour* body : window.GetComponentsInChildren<BaseWindowPrefabUIBehaviour>(true)) {
        if (engine::Button* close = body->GetCloseButton(); ownClose(close)) {
            closes.push_back(close);
        }
    }
    for (engine::Button* button : window.GetComponentsInChildren<engine::Button>(true)) {
        const std::string& name = button->gameObject().name();
        if (std::find(std::begin(kOwnCloseNames), std::end(kOwnCloseNames), name) != std::end(kOwnCloseNames) &&
            ownClose(button) && std::find(closes.begin(), closes.end(), button) == closes.end()) {
            closes.push_back(button);
        }
    }
    return closes;
}

engine::Button* BaseUIBehaviour::ContentOwnClose() const {
    for (engine::Button* close : ContentCloses()) {
        if (DrawnUnder(*close, gameObject())) {
            return close;
        }
    }
    return nullptr;
}

void BaseUIBehaviour::OwnCloseChanged() {
    // The window's own coming and going is fitted by its show; only a change
    // inside a window that is up asks for the late pass.
    if (m_Fitting || !m_OnScreen || !gameObject().activeInHierarchy()) {
        return;
    }
    m_CloseChanged = true;
    SetLateUpdateWanted(true);
}

void BaseUIBehaviour::LateUpdate() {
    // After the frame's updates and routines, before it is drawn: a page
    // switched anywhere in the frame is drawn with one close.
    SetLateUpdateWanted(false);
    if (m_CloseChanged) {
        FitBackButtonToContent();
    }
}

engine::Button* BaseUIBehaviour::ShownCloseButton() const {
    if (isBackButtonHidden()) {
        if (engine::Button* own = ContentOwnClose()) {
            return own;
        }
    }
    return backButton.Get();
}

bool BaseUIBehaviour::FitBackButtonToContent() {
    m_CloseChanged = false;
    engine::Button* back = backButton.Get();
    if (back == nullptr) {
        m_HiddenBackGraphics.clear();
        return false;
    }
    // Every close the content has, drawn now or not, tells this window when
    // it comes or goes; watching it is added once (adding one switches it on,
    // which the guard keeps from fitting again inside this fit).
    const std::vector<engine::Button*> closes = ContentCloses();
    m_Fitting = true;
    const engine::Ref<BaseUIBehaviour> self(this);
    for (engine::Button* close : closes) {
        engine::GameObject& object = close->gameObject();
        bool watched = false;
        for (const OwnCloseWatch* watch : object.GetComponents<OwnCloseWatch>()) {
            watched = watched || watch->window.Get() == this;
        }
        if (!watched) {
            object.AddComponent<OwnCloseWatch>(self);
        }
    }
    m_Fitting = false;
    engine::Button* own = nullptr;
    for (engine::Button* close : closes) {
        if (DrawnUnder(*close, gameObject())) {
            own = close;
            break;
        }
    }
    // Only the picture and its ray target go: the button stays on and
    // interactable, so the back key and the curtain tap press it as before.
    if (own != nullptr) {
        for (engine::Graphic* graphic : back->gameObject().GetComponentsInChildren<engine::Graphic>(true)) {
            if (graphic->enabled()) {
                graphic->SetEnabled(false);
                m_HiddenBackGraphics.emplace_back(graphic);
            }
        }
        return !m_HiddenBackGraphics.empty();
    }
    for (const engine::Ref<engine::Graphic>& graphic : m_HiddenBackGraphics) {
        if (engine::Graphic* g = graphic.Get()) {
            g->SetEnabled(true);
        }
    }
    m_HiddenBackGraphics.clear();
    return false;
}

void BaseUIBehaviour::Show() {
    CheckIsInitialized();
    DressBackButton(backButton);
    gameObject().SetActive(true);
    m_OnScreen = gameObject().activeInHierarchy();
    SetCurtainEnabled(true);
    // The shop takes its search when it starts to show; whether it was
    // opened to find something is read before.
    const bool shopSearch = IsRegistryWindow(*this, &UIManager::shopUI) && ShopUIBehaviour::search_name_id.has_value();
    ShowAction.Emit();
    // The content is filled for this show now (a dialog's buttons, a body
    // made at once).
    FitBackButtonToContent();
    StopTransition();
    m_Forward = true;
    const engine::Ref<BaseUIBehaviour> self(this);
    if (shopSearch) {
        if (engine::RectTransform* rect = m_RectTransform.Get()) {
            const engine::Vector2 out = GetOutPosition(showEffect);
            rect->SetPosition(engine::Vector3{out.x, out.y, 0.0f});
        }
        RunTransition(StartTransitionLater(self, kShopSearchShowDelay, false, showEffect));
    } else if (IsRegistryWindow(*this, &UIManager::offerRandomUI)) {
        SetAlpha(0.0f);
        RunTransition(StartTransitionLater(self, kOfferRandomShowDelay, true, showEffect));
    } else {
        StartTransition(true);
    }
    if (!self) {
        return;
    }
    if (!m_Transition.IsValid() && m_TransitionRunning && m_Forward) {
        // The window could not run a routine (a parent is switched off): it
        // arrives at once instead of never.
        m_TransitionRunning = false;
        EndTransition(true);
    }
    if (!muted) {
        if (AudioManager* audio = AudioManager::Singleton()) {
            audio->Play("ui_show");
        }
    }
    HandHudHideType();
    ProductionBuildProgressUIBehaviour::ClearSelected();
}

void BaseUIBehaviour::ShowWithoutAnimation() {
    CheckIsInitialized();
    DressBackButton(backButton);
    FitBackButtonToContent();
    gameObject().SetActive(true);
    m_OnScreen = gameObject().activeInHierarchy();
    SetCurtainEnabled(true);
    StopTransition();
    m_Forward = true;
    if (engine::RectTransform* rect = m_RectTransform.Get()) {
        rect->SetLocalScale(m_DefaultScale);
        const engine::Vector2 home = position();
        rect->SetPosition(engine::Vector3{home.x, home.y, 0.0f});
    }
    SetAlpha(1.0f);
    SetInteractable(true);
    HandHudHideType();
    ProductionBuildProgressUIBehaviour::ClearSelected();
}

void BaseUIBehaviour::Hide() {
    SetClosableUnderTutorial(false);
    SetInteractable(false);
    HideAction.Emit();
    StopTransition();
    m_Forward = false;
    if (gameObject().activeInHierarchy()) {
        StartTransition(false);
    }
}

void BaseUIBehaviour::PrepareShow() {
    CheckIsInitialized();
    if (engine::RectTransform* rect = m_RectTransform.Get()) {
        rect->SetPosition(engine::Vector3{GetOutPosition(showEffect).x, outTop(), 0.0f});
    }
    SetAlpha(showEffect.alpha ? 0.0f : 1.0f);
    gameObject().SetActive(true);
}

void BaseUIBehaviour::HideAfterPrepare() {
    if (engine::RectTransform* rect = m_RectTransform.Get()) {
        rect->SetPosition(engine::Vector3{GetOutPosition(showEffect).x, outTop(), 0.0f});
    }
    // Laying out off screen is no close: the queue holding the window keeps it.
    m_EndingHide = true;
    gameObject().SetActive(false);
    m_EndingHide = false;
    SetAlpha(1.0f);
}

void BaseUIBehaviour::StartTransition(bool forward) {
    RunTransition(Transition(forward ? showEffect : hideEffect, forward));
}

void BaseUIBehaviour::StopTransition() {
    if (m_Transition.IsValid()) {
        StopRoutine(m_Transition);
        m_Transition = {};
    }
    // A transition stopped from one of its own callbacks ends at its next check.
    ++m_TransitionGeneration;
    m_TransitionRunning = false;
}

void BaseUIBehaviour::RunTransition(engine::Routine routine) {
    // A transition may end inside its own start and a callback start the
    // next one: the handle kept is the one of the transition started last.
    const std::uint64_t started = ++m_TransitionGeneration;
    m_TransitionRunning = true;
    const engine::RoutineHandle handle = StartRoutine(std::move(routine));
    if (started == m_TransitionGeneration) {
        m_Transition = handle;
    }
}

engine::Routine BaseUIBehaviour::Transition(Effect effect, bool forward) {
    const engine::Ref<BaseUIBehaviour> self(this);
    const std::uint64_t mine = m_TransitionGeneration;
    m_TransitionRunning = true;
    float t = 0.0f;
    if (!effect.alpha) {
        SetAlpha(1.0f);
    }
    engine::RectTransform* rect = m_RectTransform.Get();
    const engine::Vector2 end = position();
    if (rect != nullptr) {
        if (effect.movement == Effect::Side::None) {
            rect->SetPosition(engine::Vector3{end.x, end.y, 0.0f});
        }
        rect->SetLocalScale(m_DefaultScale);
    }
    const engine::Vector2 start = GetOutPosition(effect);
    while (true) {
        // A transition of no length arrives in its first step.
        const float step =
            effect.duration > 0.0f ? static_cast<float>(engine::Time::deltaTime()) / effect.duration : 1.0f;
        t = std::min(t + step, 1.0f);
        (forward ? ShowIteration : HideIteration).Emit(t);
        if (!self || mine != m_TransitionGeneration) {
            co_return;
        }
        ApplyStep(effect, t, start, end);
        if (t >= 1.0f) {
            break;
        }
        co_await engine::NextFrame();
        if (!self || mine != m_TransitionGeneration) {
            co_return;
        }
    }
    m_Transition = {};
    m_TransitionRunning = false;
    EndTransition(forward);
}

void BaseUIBehaviour::ApplyStep(const Effect& effect, float t, engine::Vector2 start, engine::Vector2 end) {
    const float e = effect.easying.Evaluate(t);
    if (effect.alpha) {
        SetAlpha(e);
    }
    engine::RectTransform* rect = m_RectTransform.Get();
    if (rect == nullptr) {
        return;
    }
    if (effect.movement != Effect::Side::None) {
        const engine::Vector2 at = start + (end - start) * e;
        rect->SetPosition(engine::Vector3{at.x, at.y, 0.0f});
    }
    const float s = ignoreScaleAnimation ? 1.0f : effect.easyingScale.Evaluate(t);
    if (effect.movement == Effect::Side::Center) {
        rect->SetLocalScale(engine::Vector3{s, s, m_DefaultScale.z});
        if (!MainManager::block_curtain_hide) {
            SetCurtainAlpha(e);
        }
    } else {
        rect->SetLocalScale(engine::Vector3{s, m_DefaultScale.y, m_DefaultScale.z});
    }
}

void BaseUIBehaviour::EndTransition(bool forward) {
    if (forward) {
        SetInteractable(true);
        ShowCallback.Emit();
        return;
    }
    m_EndingHide = true;
    gameObject().SetActive(false);
    m_EndingHide = false;
    m_OnScreen = false;
    if (hudButtonsHideType != HudUIBehaviour::ButtonsHideType::Ignore) {
        UIManager* ui = UIManager::Singleton();
        if (HudUIBehaviour* hud = ui ? ui->hudUI.Get() : nullptr) {
            hud->UpdateButtonsVisibility(HudUIBehaviour::ButtonsHideType::None);
        }
    }
    SetCurtainEnabled(false);
    SetCurtainAlpha(1.0f);
    HideCallback.Emit();
}

bool BaseUIBehaviour::isInTransition() const {
    return m_TransitionRunning;
}

// --- looks and input -------------------------------------------------------

void BaseUIBehaviour::SetAlpha(float value) {
    const float a = std::isnan(value) ? 0.0f : std::clamp(value, 0.0f, 1.0f);
    // Under the curtain-hide block the curtain stays as it is while the
    // window fades: the screen stays covered from the window before.
    const engine::Graphic* keptCurtain = MainManager::block_curtain_hide ? curtainImage.Get() : nullptr;
    for (const auto& renderer : m_CanvasRenderers) {
        if (engine::Graphic* graphic = renderer.Get(); graphic != nullptr && graphic != keptCurtain) {
            graphic->SetCanvasAlpha(a);
        }
    }
    for (const auto& toggle : m_Toggles) {
        if (toggle && toggle->isOn() && toggle->graphic() != nullptr) {
            toggle->graphic()->SetCanvasAlpha(a);
        }
    }
}

void BaseUIBehaviour::SetInteractable(bool value) {
    if (!m_VisualsCollected) {
        return;
    }
    if (value && TutorialManager::m_IsTutorial() && !ignoreTutorial) {
        // The tutorial decides what may be touched.
        return;
    }
    for (const auto& graphic : m_NonTargetUI) {
        if (graphic) {
            graphic->SetRaycastTarget(value);
        }
    }
    if (RaycastBlockerUIBehaviour* curtain = backCurtain.Get()) {
        curtain->SetRaycastTarget(value);
    }
    m_IsInteractable = value;
}

void BaseUIBehaviour::SetClosableUnderTutorial(bool value) {
    if (value == m_ClosableUnderTutorial) {
        return;
    }
    m_ClosableUnderTutorial = value;
    // An interactable window's closes take taps anyway and keep them.
    if (m_IsInteractable) {
        return;
    }
    std::vector<engine::Graphic*> closes;
    for (engine::Button* button : {backButton.Get(), ShownCloseButton()}) {
        if (button != nullptr) {
            for (engine::Graphic* graphic : button->gameObject().GetComponentsInChildren<engine::Graphic>(true)) {
                closes.push_back(graphic);
            }
        }
    }
    if (RaycastBlockerUIBehaviour* curtain = backCurtain.Get()) {
        closes.push_back(curtain);
    }
    for (engine::Graphic* graphic : closes) {
        graphic->SetRaycastTarget(value);
    }
}

bool BaseUIBehaviour::PressBackButton() {
    engine::Button* button = backButton.Get();
    // A back button its window switched off (while it must not close) is
    // not pressed by the device's back either.
    if (button == nullptr || !button->interactable()) {
        return false;
    }
    button->onClick().Emit();
    return true;
}

void BaseUIBehaviour::Update() {
    // The press goes to the topmost open window or popup, whichever window
    // asks first in the frame; the others only learn it was taken.
    BackKey::Take();
    UpdateAction.Emit();
}

void BaseUIBehaviour::OnDisable() {
    if (m_EndingHide || !m_OnScreen || (!IsDestroyed() && gameObject().activeInHierarchy())) {
        // Its own hide, or the component merely disabled on a window still up.
        return;
    }
    // Switched off while on screen (shown, showing or hiding) by anything but
    // its own hide.
    m_OnScreen = false;
    m_TransitionRunning = false;
    m_Transition = {};
    m_Forward = false;
    ClosedWithoutHide.Emit();
}

void BaseUIBehaviour::OnDestroy() {
    if (m_OnScreen) {
        m_OnScreen = false;
        m_TransitionRunning = false;
        ClosedWithoutHide.Emit();
    }
}

bool BaseUIBehaviour::isActive() const {
    return gameObject().activeSelf();
}

void BaseUIBehaviour::SetIsActive(bool value) {
    gameObject().SetActive(value);
}

// --- geometry ----------------------------------------------------------------

float BaseUIBehaviour::CanvasScale() const {
    const engine::Canvas* canvas = engine::Canvas::Of(gameObject());
    const float scale = canvas != nullptr ? canvas->scaleFactor() : 1.0f;
    return scale > 0.0f ? scale : 1.0f;
}

engine::Vector2 BaseUIBehaviour::position() const {
    return m_Position * CanvasScale();
}

void BaseUIBehaviour::SetPosition(engine::Vector2 value) {
    const float scale = CanvasScale();
    m_Position = engine::Vector2{value.x / scale, value.y / scale};
}

namespace {

engine::Vector2 SizeOf(const engine::RectTransform* rect) {
    return rect != nullptr ? rect->size() : engine::Vector2{};
}

}  // namespace

float BaseUIBehaviour::outTop() const {
    const float scale = CanvasScale();
    const float window = SizeOf(m_RectTransform.Get()).y;
    if (const engine::RectTransform* area = areaRectTransform.Get()) {
        return area->position().y + (SizeOf(area).y + window) * 0.5f * scale;
    }
    return static_cast<float>(engine::Screen::height()) + window * 0.5f * scale;
}

float BaseUIBehaviour::outBottom() const {
    const float scale = CanvasScale();
    const float window = SizeOf(m_RectTransform.Get()).y;
    if (const engine::RectTransform* area = areaRectTransform.Get()) {
        return area->position().y - (SizeOf(area).y + window) * 0.5f * scale;
    }
    return -window * 0.5f * scale;
}

float BaseUIBehaviour::outLeft() const {
    const float scale = CanvasScale();
    const float window = SizeOf(m_RectTransform.Get()).x;
    if (const engine::RectTransform* area = areaRectTransform.Get()) {
        return area->position().x - (SizeOf(area).x + window) * 0.5f * scale;
    }
    return -window * 0.5f * scale;
}

float BaseUIBehaviour::outRight() const {
    const float scale = CanvasScale();
    const float window = SizeOf(m_RectTransform.Get()).x;
    if (const engine::RectTransform* area = areaRectTransform.Get()) {
        return area->position().x + (SizeOf(area).x + window) * 0.5f * scale;
    }
    return static_cast<float>(engine::Screen::width()) + window * 0.5f * scale;
}

engine::Vector2 BaseUIBehaviour::GetOutPosition(const Effect& effect) const {
    engine::Vector2 at = position();
    switch (effect.movement) {
        case Effect::Side::Left:
            at.x = outLeft();
            break;
        case Effect::Side::Right:
            at.x = outRight();
            break;
        case Effect::Side::Bottom:
            at.y = outBottom();
            break;
        case Effect::Side::Top:
            at.y = outTop();
            break;
        case Effect::Side::None:
        case Effect::Side::Center:
            break;
    }
    return at;
}

void BaseUIBehaviour::SetCurtainAlpha(float value) const {
    if (engine::Image* curtain = curtainImage.Get()) {
        curtain->SetCanvasAlpha(value);
    }
}

void BaseUIBehaviour::SetCurtainEnabled(bool value) const {
    if (engine::Image* curtain = curtainImage.Get()) {
        curtain->SetEnabled(value);
    }
}

void BaseUIBehaviour::HandHudHideType() const {
    if (hudButtonsHideType == HudUIBehaviour::ButtonsHideType::Ignore) {
        return;
    }
    UIManager* ui = UIManager::Singleton();
    if (HudUIBehaviour* hud = ui ? ui->hudUI.Get() : nullptr) {
        hud->UpdateButtonsVisibility(hudButtonsHideType);
    }
}
