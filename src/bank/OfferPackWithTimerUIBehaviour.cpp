/*
 * Runs the timed offer window in either of its hosts, the farm's base window or the island's host.
 * Set stores the pack and its look and starts LoadBody, which builds the body from a template and
 * hands it to SetUpBody to be wired and filled. Show opens the host and may start the pack's
 * countdown, which PerSecondUpdate writes out and uses to close the window. A purchase enters
 * through OnPurchaseSuccess, which starts AnimateGetOffer as a routine of its own. The body can be
 * missing or replaced at any moment, so methods ask body() again and routines check their
 * references after each wait.
 */
#include "src/bank/OfferPackWithTimerUIBehaviour.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/assets/ObjectTemplateBuilder.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/RoutineScheduler.h"
#include "engine/core/Time.h"
#include "engine/core/Wait.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasParticleSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "src/adventure/map/AdventureCameraManager.h"
#include "src/adventure/map/AdventureInputManager.h"
#include "src/adventure/travel/AdventureBundleManager.h"
#include "src/adventure/ui/AdventureUIManager.h"
#include "src/adventure/windows/AdventureUIOfferWithTimer.h"
#include "src/bank/BankManager.h"
#include "src/bank/OfferPackAnimatedItemUIBehaviour.h"
#include "src/bank/OfferPackPrefabBehaviour.h"
#include "src/bank/OfferSubPackPrefabBehaviour.h"
#include "src/core/MainManager.h"
#include "src/core/TimeManager.h"
#include "src/core/UserInfo.h"
#include "src/farm/map/CameraManager.h"
#include "src/net/api/WWWManager.h"
#include "src/services/LocalizationManager.h"
#include "src/services/MainManagerAssetLoaders.h"
#include "src/services/TweenQuadraticBezier.h"
#include "src/ui/BuiltInLook.h"
#include "src/ui/ItemCountElementUIBehaviour.h"
#include "src/ui/TargetUIBehaviour.h"
#include "src/ui/UIManager.h"
#include "src/ui/UIWindowTable.h"
#include "src/ui/hud/CountedFlight.h"
#include "src/ui/hud/HudUIBehaviour.h"
#include "src/ui/hud/MovingUIBehaviour.h"

namespace OfferPackWindowParts {

// Counts a purchase animation as running for as long as its routine lives,
// however it ends (its window gone, the scene changed).
struct AnimationMark {
    engine::Ref<OfferPackWithTimerUIBehaviour> window;
    int* counter = nullptr;
    explicit AnimationMark(OfferPackWithTimerUIBehaviour* w, int& c) : window(w), counter(&c) { ++c; }
    AnimationMark(const AnimationMark&) = delete;
    AnimationMark& operator=(const AnimationMark&) = delete;
    // The counter belongs to the window, so it is touched only while the window lives. Copying is
    // deleted above because a copy would count down a second time.
    ~AnimationMark() {
        if (window) {
            --*counter;
        }
    }
};

// Whole seconds, so that the countdown starts stored in the pack and in the user's data have no
// fraction.
double Now() { return std::floor(TimeManager::currentTime()); }

// A body's name as a look gives it: one name, no folders, nothing to climb.
bool IsPlainName(const std::string& name) {
    // A name such as "pack_a" passes, while an empty one, "a/b", "a:b" or one containing ".." does
    // not. A single dot is allowed.
    return !name.empty() && name.find_first_of("/\\:") == std::string::npos && name.find("..") == std::string::npos;
}

void Show(engine::Component* component, bool shown) { BuiltInLook::SetShown(component, shown); }

void ShowParticles(OfferPackAnimatedItemUIBehaviour& element, bool shown) {
    Show(element.rewardParticles.Get(), shown);
    for (const auto& more : element.rewardParticlesList) {
        Show(more.Get(), shown);
    }
}

engine::RectTransform* RectOf(OfferPackAnimatedItemUIBehaviour& element) {
    // The rectangle set in the layout wins, and an element without one moves by its own object's
    // rectangle.
    if (engine::RectTransform* rect = element.rewardRectTransform.Get()) {
        return rect;
    }
    return engine::RectTransform::Of(element.gameObject());
}

float HeightOf(const engine::RectTransform* rect) { return rect != nullptr ? rect->rect().height : 0.f; }

// A point given in the world, in the layer's own space (where the animated
// elements move).
engine::Vector3 InLayer(engine::GameObject& layer, engine::Vector3 world) {
    // Places in the layer are compared as local positions, so a scaled or shifted window needs no
    // correction elsewhere. Depth is dropped to keep the elements in the layer's plane.
    engine::Vector3 local = engine::Transform::Of(layer)->InverseTransformPoint(world);
    local.z = 0.f;
    return local;
}

engine::Vector3 Add(engine::Vector3 a, engine::Vector3 b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
engine::Vector3 Half(engine::Vector3 a, engine::Vector3 b) { return {(a.x + b.x) / 2, (a.y + b.y) / 2, (a.z + b.z) / 2}; }

// Starts one element's rise: from `from` at scale `startScale` to `to` at
// scale 1 over `time`, along a bend halfway between, its particles growing.
void Rise(OfferPackAnimatedItemUIBehaviour& element, engine::Vector3 from, engine::Vector3 to, float startScale,
          float time, float particleScale, const Tween::Easing& flight, const Tween::Easing& particles) {
    engine::RectTransform* rect = RectOf(element);
    // Position and scale are set before the element is made active, so it does not appear for a
    // moment where its last flight ended.
    rect->SetLocalPosition(from);
    rect->SetLocalScale({startScale, startScale, startScale});
    element.gameObject().SetActive(true);
    const engine::Ref<engine::Transform> moved(rect);
    element.StartRoutine(Tween::Scale(time, moved, {1.f, 1.f, 1.f}));
    // The control point is the exact midpoint of the two ends, so the path itself is a straight
    // line and the flight curve alone shapes the motion. From x 0 to 100 the control is 50, and
    // halfway along the curve x is 50. An arc would need a control point off that line.
    element.StartRoutine(Tween::Move(time, moved, std::make_shared<Tween::QuadraticBezier>(from, Half(from, to), to),
                                     flight, {}, 0.f, true));
    // The base scale has to be in place before the first ParticleIteration. That call with 0
    // shrinks the effects at once, so they do not show at their old size until the tween's first
    // step.
    element.baseBonusAnimationParticleScale = particleScale;
    ShowParticles(element, true);
    element.ParticleIteration(0.f);
    // The tween keeps a Ref and not a pointer, since the element can be destroyed with the body
    // while the tween is still running.
    const engine::Ref<OfferPackAnimatedItemUIBehaviour> grows(&element);
    element.StartRoutine(Tween::Base(
        time,
        [grows](float k) {
            if (OfferPackAnimatedItemUIBehaviour* each = grows.Get()) {
                each->ParticleIteration(k);
            }
        },
        particles));
}

}  // namespace OfferPackWindowParts

// Returns null when there is no UI manager, no registered window or no such part on it. This finds
// the farm's window only; the island's is reached through its own host.
OfferPackWithTimerUIBehaviour* OfferPackWithTimerUIBehaviour::Current() {
    UIManager* ui = UIManager::Singleton();
    BaseUIBehaviour* window = ui != nullptr ? ui->offerPackWithTimerUI.Get() : nullptr;
    return window != nullptr ? window->gameObject().GetComponent<OfferPackWithTimerUIBehaviour>() : nullptr;
}

// --- hosts -------------------------------------------------------------------------------------

void OfferPackWithTimerUIBehaviour::PreInitialize(BaseUIBehaviour& baseUI) { m_BaseUI = &baseUI; }

void OfferPackWithTimerUIBehaviour::Initialize(BaseUIBehaviour& baseUI) {
    m_BaseUI = &baseUI;
    // The handlers in this class capture a Ref and resolve it when called, so an event that comes
    // after the window is gone does nothing.
    const engine::Ref<OfferPackWithTimerUIBehaviour> self(this);
    // A new token drops the one it replaces: heard once however often the
    // window initialises.
    m_ShowAction = baseUI.ShowAction.Subscribe([self] {
        if (OfferPackWithTimerUIBehaviour* w = self.Get()) {
            w->OnStartShow();
        }
    });
}

void OfferPackWithTimerUIBehaviour::InitializeFromAdventure(Adventures::UIComponents::AdventureUIOfferWithTimer& host) {
    m_AdventureBaseUI = &host;
    // The host's panel only fills the gaps, and panels already set in the layout are kept.
    if (!offerContainerPanel) {
        offerContainerPanel = host.windowPanel;
    }
    if (!windowPanel) {
        windowPanel = host.windowPanel;
    }
    const engine::Ref<OfferPackWithTimerUIBehaviour> self(this);
    m_AdventureShowAction = host.ShowAction.Subscribe([self] {
        if (OfferPackWithTimerUIBehaviour* w = self.Get()) {
            w->OnStartShow();
        }
    });
}

engine::RectTransform* OfferPackWithTimerUIBehaviour::Container() {
    if (!offerContainerPanel) {
        // Looked up at the first need and then remembered. The result can still be null when the
        // window has no body child, and LoadBody then builds under the window's own object.
        if (engine::GameObject* body = gameObject().FindChild(UIWindowTable::kWindowBody)) {
            offerContainerPanel = engine::RectTransform::Of(*body);
        }
    }
    if (!windowPanel) {
        windowPanel = offerContainerPanel;
    }
    return offerContainerPanel.Get();
}

// --- the pack ------------------------------------------------------------------------------------

void OfferPackWithTimerUIBehaviour::EnsureHost() {
    // One host is enough, and a window already tied to the island must not take a base window as
    // well, because CanvasUnit and CanvasHeight treat m_BaseUI as the sign of the farm.
    if (m_BaseUI || m_AdventureBaseUI) {
        return;
    }
    // Asked before its window initialised (windows initialise on their
    // first show): the farm window it sits on is its host.
    if (BaseUIBehaviour* window = GetComponent<BaseUIBehaviour>()) {
        m_BaseUI = window;
        window->CheckIsInitialized();
    }
}

void OfferPackWithTimerUIBehaviour::Set(std::shared_ptr<OfferWithTimerManager::PackData> pack,
                                        const OfferWithTimerManager::WindowConfig& look) {
    EnsureHost();
    // Sameness means the same pack object, not equal contents, and only the look's inited flag and
    // body name are compared. A change in texts or scale alone therefore keeps the body as it is.
    // The comparison stands before the move further down, which empties the argument.
    const bool same = pack && pack == offerPackData && windowConfig && windowConfig->isInited == look.isInited &&
                      windowConfig->prefabName == look.prefabName;
    // The body is up or on its way, so only the price subscription is renewed. If an earlier load
    // ended without a body, the same pack goes on to a new attempt.
    if (same && (offerWindowFromPrefab || m_Loading)) {
        m_PriceSubscription = BankManager::OnPurchaseControllerInited.Subscribe(
            [self = engine::Ref<OfferPackWithTimerUIBehaviour>(this)] {
                if (OfferPackWithTimerUIBehaviour* w = self.Get()) {
                    w->UpdatePrice();
                }
            });
        return;
    }
    DropBody();
    // Each new load gets its own number, which makes older ones stale. If pack A loads as 1 and
    // pack B is set meanwhile as 2, A's load finds 2 where it expects 1 and ends without building
    // anything.
    const int generation = ++m_Generation;
    // Kept at once, not when the body is in: a Show right after this Set
    // starts the countdown of this pack, not of the one before.
    offerPackData = std::move(pack);
    windowConfig = look;
    // An incomplete look or no pack leaves the window without a body, the old one having been
    // dropped already.
    if (!look.isInited || look.prefabName.empty() || !offerPackData) {
        return;
    }
    // Awaited by nobody: the load runs on its own and ends by itself.
    (void)LoadBody(engine::Ref<OfferPackWithTimerUIBehaviour>(this), look, generation);
}

engine::Task<void> OfferPackWithTimerUIBehaviour::LoadBody(engine::Ref<OfferPackWithTimerUIBehaviour> self,
                                                           OfferWithTimerManager::WindowConfig look, int generation) {
    // The look's body is a name, found through the bundles' manifests (and
    // the checked built-in resources); one that reads as a path is none.
    if (!OfferPackWindowParts::IsPlainName(look.prefabName)) {
        engine::Log::Warning("timed offer pack window: the body name \"", look.prefabName, "\" is refused");
        co_return;
    }
    // Tells Set that a load for this pack is running, so a repeated Set does not start a second
    // one.
    self->m_Loading = true;
    std::shared_ptr<const engine::ObjectTemplate> prefab;
    if (self->m_AdventureBaseUI) {
        // The island has the farm's bundles unloaded and ships the body itself.
        auto load = Adventures::AdventureBundleManager::LoadAssetAsync<engine::ObjectTemplate>(
            "Prefabs/" + look.prefabName, ".prefab", false);
        prefab = co_await std::move(load);
    } else {
        auto load = MainManagerAssetLoaders::LoadPrefabAsync(look.prefabName, {}, std::string());
        prefab = co_await std::move(load);
    }
    // The window may be gone or hold another pack after the wait. In that case m_Loading is left
    // alone, because the flag now belongs to the newer load.
    if (!self || self->m_Generation != generation) {
        co_return;
    }
    // Cleared before the failure checks, so a load that finds no usable body does not block the
    // next Set of the same pack.
    self->m_Loading = false;
    if (!prefab) {
        engine::Log::Warning("timed offer pack window: no body \"", look.prefabName, "\" in the bundles");
        co_return;
    }
    engine::RectTransform* container = self->Container();
    const engine::ObjectTemplateBuilder::Result built = engine::ObjectTemplateBuilder::Build(
        *prefab, container != nullptr ? &container->gameObject() : &self->gameObject());
    if (built.malformed || built.root == nullptr) {
        engine::Log::Warning("timed offer pack window: the body \"", look.prefabName, "\" is no template");
        co_return;
    }
    OfferPackPrefabBehaviour* body = built.root->GetComponentInChildren<OfferPackPrefabBehaviour>(true);
    if (body == nullptr) {
        // The objects are already under the window at this point, so a template without the body
        // part has to be taken out again.
        engine::Object::Destroy(built.root);
        co_return;
    }
    // The root and the body part are kept apart because the part may sit deeper in the template,
    // while DropBody must remove the whole tree.
    self->m_BodyRoot = built.root;
    self->offerWindowFromPrefab = body;
    // A new body has no prices yet.
    self->isPriceInited = false;
    self->SetUpBody(*body);
}

void OfferPackWithTimerUIBehaviour::SetUpBody(OfferPackPrefabBehaviour& body) {
    // Must come first: on a bare template the close button, the gift and the lists used below do
    // not exist until this call.
    body.BuildParts();
    const engine::Ref<OfferPackWithTimerUIBehaviour> self(this);
    if (engine::Button* close = body.closeButton.Get()) {
        m_CloseClick = close->onClick().Subscribe([self] {
            if (OfferPackWithTimerUIBehaviour* w = self.Get()) {
                w->Close();
            }
        });
    }
    // A press anywhere on the screen closes an open bonus hint. Farm and island report presses
    // through different managers, so each one that exists is subscribed to. Storing the tokens in
    // fields replaces those of the previous body.
    if (CameraManager* camera = CameraManager::Singleton()) {
        m_FarmPointerDown = camera->OnDown.Subscribe([self] {
            if (OfferPackWithTimerUIBehaviour* w = self.Get()) {
                w->OnScreenPointerDown();
            }
        });
    }
    if (Adventures::AdventureCameraManager::Singleton() != nullptr) {
        if (Adventures::AdventureInputManager* input = Adventures::AdventureInputManager::Singleton()) {
            m_AdventurePointerDown = input->OnPointerDown.Subscribe([self](engine::Vector2) {
                if (OfferPackWithTimerUIBehaviour* w = self.Get()) {
                    w->OnScreenPointerDownAdventure();
                }
            });
        }
    }
    if (TargetUIBehaviour* gift = body.bonusTargetUI.Get()) {
        gift->OnHintShow = [self] {
            if (OfferPackWithTimerUIBehaviour* w = self.Get()) {
                w->OnBonusImagePointerDown();
            }
        };
        // Letting go of the gift does nothing: the hint closes by its own timer or by the next
        // press on the screen.
        gift->OnHintHide = [] {};
    }
    const OfferWithTimerManager::PackData* pack = offerPackData.get();
    for (std::size_t i = 0; i < body.subPackElements.size(); ++i) {
        if (OfferSubPackPrefabBehaviour* tile = body.subPackElements[i].Get()) {
            tile->Initialize();
            // Tiles beyond the pack's list are given null. A body with three tiles and a pack of
            // two sub-packs passes null to the third. Sub-packs beyond the tiles are not shown.
            tile->Set(pack != nullptr && i < pack->subPacks.size() ? pack->subPacks[i] : nullptr);
        }
    }
    for (std::size_t i = 0; i < body.bonusElements.size(); ++i) {
        if (ItemCountElementUIBehaviour* widget = body.bonusElements[i].Get()) {
            // The same rule for the hint: an empty optional goes to the widgets that have no bonus
            // item.
            widget->SetItem(pack != nullptr && i < pack->bonusItems.size()
                                ? std::optional<MainManager::Item>(pack->bonusItems[i])
                                : std::nullopt);
        }
    }
    UpdatePrice();
    if (windowConfig) {
        // An empty key leaves the text that the template brought.
        const auto write = [](engine::Text* text, const std::string& key) {
            if (text != nullptr && !key.empty()) {
                BuiltInLook::SetText(text, LocalizationManager::GetText(key));
            }
        };
        write(body.titleText.Get(), windowConfig->titleText);
        write(body.bonusDescText.Get(), windowConfig->bonusDescText);
        write(body.bonusPanelTitleText.Get(), windowConfig->bonusTitleText);
        if (engine::RectTransform* panel = windowPanel.Get()) {
            // A look without a scale keeps the window whole on a short screen.
            const float scale = windowConfig->ScaleFor(CanvasHeight()) * CanvasUnit();
            panel->SetLocalScale({scale, scale, 1.f});
        }
    }
    if (engine::GameObject* layer = body.animatedBonusPanel.Get()) {
        layer->SetActive(false);
    }
    if (engine::GameObject* hint = body.bonusPanel.Get()) {
        hint->SetActive(false);
    }
    // Zero means that no hint is being timed. Together with the wait count this forgets a press
    // made on the previous body.
    bonusHintStartTime = 0.0;
    bonusHintWaitFrame = 0;
    // The body's close is the one the back key and a press beside the
    // window press too.
    if (Adventures::UIComponents::AdventureUIOfferWithTimer* host = m_AdventureBaseUI.Get()) {
        host->backButton = body.closeButton;
    }
    if (BaseUIBehaviour* window = m_BaseUI.Get()) {
        window->UpdateVisuals();
        window->FitBackButtonToContent();
        if (window->gameObject().activeSelf()) {
            // A body that arrives while the window is up shows its tiles' state.
            UpdateOffers();
        }
    } else if (m_AdventureBaseUI && m_AdventureBaseUI->isActive()) {
        UpdateOffers();
    }
    // Prices were tried above, but UpdatePrice leaves quietly while the bank is not ready. This
    // subscription repeats the attempt once it is.
    m_PriceSubscription = BankManager::OnPurchaseControllerInited.Subscribe([self] {
        if (OfferPackWithTimerUIBehaviour* w = self.Get()) {
            w->UpdatePrice();
        }
    });
    // Writes the time at once, so the timer does not keep the template's text until the next tick.
    PerSecondUpdate();
}

void OfferPackWithTimerUIBehaviour::DropBody() {
    if (engine::GameObject* root = m_BodyRoot.Get()) {
        engine::Object::Destroy(root);
    }
    // The references are cleared by hand, so body() answers null from here on, whenever the engine
    // really removes the objects.
    m_BodyRoot.Reset();
    offerWindowFromPrefab.Reset();
    m_CloseClick = {};
    // A load still under way is not stopped here. Set raises the generation right after this call,
    // and that makes the load drop its result.
    m_Loading = false;
}

float OfferPackWithTimerUIBehaviour::CanvasUnit() const {
    if (m_BaseUI) {
        return 1.f;
    }
    const Adventures::AdventureUIManager* island = Adventures::AdventureUIManager::Singleton();
    const engine::Canvas* canvas = island != nullptr ? island->screenCanvas.Get() : nullptr;
    // Without a usable reference height the unit stays 1, which avoids a scale of zero.
    if (canvas == nullptr || !canvas->hasReferenceResolution() || canvas->referenceResolution().y <= 0.f) {
        return 1.f;
    }
    // The body is laid out for the farm's canvas; the island's counts fewer
    // units to the screen, so the body shrinks to take the same share of it.
    return canvas->referenceResolution().y / BuiltInLook::kCanvasReferenceHeight;
}

float OfferPackWithTimerUIBehaviour::CanvasHeight() const {
    if (m_BaseUI) {
        return BuiltInLook::CanvasHeight();
    }
    if (Adventures::AdventureUIManager* island = Adventures::AdventureUIManager::Singleton()) {
        if (const engine::RectTransform* canvas = island->canvasRectTransform.Get()) {
            // In the farm canvas's units, which a look's "min_screen_size" counts in.
            return canvas->rect().height / CanvasUnit();
        }
    }
    return BuiltInLook::CanvasHeight();
}

// --- showing -------------------------------------------------------------------------------------

void OfferPackWithTimerUIBehaviour::Show(bool isFromStart) {
    EnsureHost();
    if (m_BaseUI) {
        if (UIManager* ui = UIManager::Singleton()) {
            // The farm's manager opens windows by name, so the object's name has to match the one
            // the manager knows.
            ui->Show(gameObject().name());
        }
    }
    if (Adventures::UIComponents::AdventureUIOfferWithTimer* host = m_AdventureBaseUI.Get()) {
        host->Set();
    }
    if (isFromStart && offerPackData) {
        OfferWithTimerManager::PackData& pack = *offerPackData;
        const double now = OfferPackWindowParts::Now();
        // A countdown runs once per pause: started at the first announcement,
        // again only once the last run and the pause after it are over.
        if (pack.lastStartTs < 1.0 || pack.lastStartTs + pack.ts + pack.showInterval < now) {
            pack.lastStartTs = now;
            WWWManager::Singleton().StartOfferPackTimer(pack.offerId);
        }
        if (const std::shared_ptr<MainManager::UserInfo>& user = MainManager::myUserInfo) {
            // Saved on every show from the start, also when the countdown goes on unchanged, so
            // the time stored here is that of the last show and not of the countdown.
            user->offer_with_timer_show_id = pack.offerId;
            user->offer_with_timer_show_ts = now;
            WWWManager::Singleton().SendUser();
        }
    }
    OfferWithTimerManager::SetWindowShown();
    // Comes after the countdown was renewed. With the old start still in place, the time left
    // would be below zero and the window just opened would be told to hide.
    PerSecondUpdate();
}

void OfferPackWithTimerUIBehaviour::PerSecondUpdate() {
    if (!offerPackData) {
        return;
    }
    const OfferWithTimerManager::PackData& pack = *offerPackData;
    // A countdown not started yet has its whole run ahead: it neither shows
    // a time long past nor closes the window.
    const double left =
        pack.lastStartTs < 1.0 ? pack.ts : pack.lastStartTs + pack.ts - TimeManager::currentTime();
    if (left <= 0.0) {
        // Run out: the window goes, at the next tick when it is on its way.
        if (BaseUIBehaviour* window = m_BaseUI.Get();
            window != nullptr && window->gameObject().activeInHierarchy() && !window->isInTransition()) {
            Hide(false);
        }
        if (Adventures::UIComponents::AdventureUIOfferWithTimer* host = m_AdventureBaseUI.Get();
            host != nullptr && host->gameObject().activeInHierarchy() && !host->isInTransition()) {
            Hide(false);
        }
        return;
    }
    // The countdown also runs while no body is loaded, and only the writing is skipped then.
    if (OfferPackPrefabBehaviour* shown = body()) {
        BuiltInLook::SetText(shown->timerText.Get(), MainManager::SecondsAuto2MaxNoLeadingZeroes(left));
    }
}

// Purchases may have been made while the window was closed, so the tiles are brought up to date
// each time it starts to show.
void OfferPackWithTimerUIBehaviour::OnStartShow() { UpdateOffers(); }

void OfferPackWithTimerUIBehaviour::UpdateOffers() {
    OfferPackPrefabBehaviour* shown = body();
    if (shown == nullptr) {
        return;
    }
    for (const engine::Ref<OfferSubPackPrefabBehaviour>& tile : shown->subPackElements) {
        if (OfferSubPackPrefabBehaviour* each = tile.Get()) {
            each->UpdateSubPack();
        }
    }
}

void OfferPackWithTimerUIBehaviour::Hide(bool /*isDelay*/) {
    // The check on isHiding keeps a second call from starting the closing again. The argument is
    // not used.
    if (BaseUIBehaviour* window = m_BaseUI.Get(); window != nullptr && window->isActive() && !window->isHiding()) {
        window->Hide();
    }
    if (Adventures::UIComponents::AdventureUIOfferWithTimer* host = m_AdventureBaseUI.Get()) {
        host->Close();
    }
}

bool OfferPackWithTimerUIBehaviour::IsVisible() const {
    if (const BaseUIBehaviour* window = m_BaseUI.Get()) {
        // A window on its way out no longer counts as visible, although its object is still
        // active. HostActive below is the looser question and does not look at hiding.
        return window->isActive() && !window->isHiding();
    }
    if (const Adventures::UIComponents::AdventureUIOfferWithTimer* host = m_AdventureBaseUI.Get()) {
        return host->isActive() && !host->isHiding();
    }
    return false;
}

bool OfferPackWithTimerUIBehaviour::HostActive() const {
    if (const BaseUIBehaviour* window = m_BaseUI.Get()) {
        return window->gameObject().activeInHierarchy();
    }
    const Adventures::UIComponents::AdventureUIOfferWithTimer* host = m_AdventureBaseUI.Get();
    return host != nullptr && host->isActive();
}

void OfferPackWithTimerUIBehaviour::UpdatePrice() {
    OfferPackPrefabBehaviour* shown = body();
    // The prices are written once per body: LoadBody clears the flag for a new one. Calls made
    // before the bank or the body is ready leave it unset, so a later call can still do the work.
    if (!BankManager::IsInitialized() || isPriceInited || shown == nullptr) {
        return;
    }
    for (const engine::Ref<OfferSubPackPrefabBehaviour>& tile : shown->subPackElements) {
        OfferSubPackPrefabBehaviour* each = tile.Get();
        if (each == nullptr || !each->priceText || !each->offerSubPackData) {
            continue;
        }
        std::string price = BankManager::GetProductPriceString(each->offerSubPackData->storeId);
        // The look may wrap the store's price in a localised text that takes it as its parameter.
        // Without one the store's string is shown as it is.
        if (windowConfig && !windowConfig->priceText.empty()) {
            price = LocalizationManager::GetText(windowConfig->priceText, price);
        }
        BuiltInLook::SetText(each->priceText.Get(), price);
    }
    isPriceInited = true;
}

// --- the bonus hint ------------------------------------------------------------------------------

bool OfferPackWithTimerUIBehaviour::IsBonusHintShown() const {
    // False also when there is no body or the body has no hint, so callers need no check of their
    // own before asking.
    const OfferPackPrefabBehaviour* shown = body();
    const engine::GameObject* hint = shown != nullptr ? shown->bonusPanel.Get() : nullptr;
    return hint != nullptr && hint->activeSelf();
}

void OfferPackWithTimerUIBehaviour::OnBonusImagePointerDown() {
    OfferPackPrefabBehaviour* shown = body();
    if (shown == nullptr) {
        return;
    }
    if (engine::GameObject* hint = shown->bonusPanel.Get()) {
        // The hint is closed first and opened again by Update after the wait. While the wait count
        // is above zero OnScreenPointerDown ignores presses, so the press that asks for the hint
        // cannot close it in the same moment.
        hint->SetActive(false);
    }
    bonusHintWaitFrame = kBonusHintWaitFrames;
    bonusHintStartTime = engine::Time::time();
    // The opening and the timed closing both happen in Update, so it has to be switched on here.
    SetUpdateWanted(true);
}

void OfferPackWithTimerUIBehaviour::OnScreenPointerDown() {
    if (bonusHintWaitFrame >= 1 || !IsBonusHintShown()) {
        return;
    }
    if (OfferPackPrefabBehaviour* shown = body()) {
        if (engine::GameObject* hint = shown->bonusPanel.Get()) {
            hint->SetActive(false);
        }
    }
    // Ends the timing too, so Update has nothing left to close.
    bonusHintStartTime = 0.0;
}

void OfferPackWithTimerUIBehaviour::OnScreenPointerDownAdventure() { OnScreenPointerDown(); }

void OfferPackWithTimerUIBehaviour::Update() {
    OfferPackPrefabBehaviour* shown = body();
    engine::GameObject* hint = shown != nullptr ? shown->bonusPanel.Get() : nullptr;
    if (hint == nullptr) {
        return;
    }
    const double now = engine::Time::time();
    // A wait of 2 opens the hint on the second Update after the press. The start time is taken
    // again at the opening, so the waiting does not shorten the time the hint stays up.
    if (bonusHintWaitFrame > 0) {
        --bonusHintWaitFrame;
        if (bonusHintWaitFrame == 0 && !hint->activeSelf()) {
            hint->SetActive(true);
            bonusHintStartTime = now;
        }
    }
    // A hint opened at 10.0 with a duration of 3 closes at the first Update at or after 13.0.
    if (hint->activeSelf() && bonusHintStartTime > 1.0 && bonusHintStartTime + shown->bonusHintDuration <= now) {
        hint->SetActive(false);
        bonusHintStartTime = 0.0;
    }
}

// Subscriptions held in fields end with the window, but the body is a separate tree of objects and
// is removed explicitly.
void OfferPackWithTimerUIBehaviour::OnDestroy() { DropBody(); }

// --- buying --------------------------------------------------------------------------------------

void OfferPackWithTimerUIBehaviour::OnPurchaseSuccess(OfferWithTimerManager::SubPackData& subPack) {
    // Marked before anything else, because the check for a complete pack and the tiles' refresh
    // below both read this flag.
    subPack.isPurchased = true;
    OfferSubPackPrefabBehaviour* tile = nullptr;
    if (OfferPackPrefabBehaviour* shown = body()) {
        for (const engine::Ref<OfferSubPackPrefabBehaviour>& each : shown->subPackElements) {
            // Compared by address: the tile must hold this very sub-pack object, and a copy with
            // equal contents would not be found.
            if (each && each->offerSubPackData.get() == &subPack) {
                tile = each.Get();
                break;
            }
        }
    }
    OfferWithTimerManager::PackData* pack = offerPackData.get();
    // These cases have nothing left to wait for, and they also spare the scan a null pack.
    bool complete = pack == nullptr || pack->isBonusCollected || pack->subPacks.empty();
    if (!complete) {
        // An empty entry counts as bought, so a gap in the list cannot hold the bonus back. With
        // three sub-packs and two bought earlier, the third purchase makes this true.
        complete = std::all_of(pack->subPacks.begin(), pack->subPacks.end(),
                               [](const auto& each) { return !each || each->isPurchased; });
    }
    if (tile != nullptr) {
        // True for the purchase that completes the pack while its bonus is still open. It sends
        // the animation on to the gift instead of ending after the items.
        const bool needBonusCollect = complete && pack != nullptr && !pack->isBonusCollected;
        // Runs on the scheduler and not on the window, so it can outlive the window. It therefore
        // gets references and its own copy of the items rather than a pointer to the sub-pack.
        engine::RoutineScheduler::Start(AnimateGetOffer(engine::Ref<OfferPackWithTimerUIBehaviour>(this),
                                                        engine::Ref<OfferSubPackPrefabBehaviour>(tile), subPack.items,
                                                        needBonusCollect));
    }
    // Without a tile nothing is animated, and the bonus is not marked
    // collected here: the bank asks the pack whether this purchase completes
    // it only after this call, and a bonus already marked would never be
    // paid. The delivery marks it when it shows the purchase.
    UpdateOffers();
}

void OfferPackWithTimerUIBehaviour::ParticleIteration(float k) {
    OfferPackPrefabBehaviour* shown = body();
    engine::CanvasParticleSystem* particles = shown != nullptr ? shown->animatedGiftBonusParticles.Get() : nullptr;
    if (particles == nullptr) {
        return;
    }
    // With the default of 130 and k at 0.5 the gift's sparks stand at scale 65.
    const float scale = shown->giftImageAnimationParticleScale * k;
    engine::Transform::Of(particles->gameObject())->SetLocalScale({scale, scale, scale});
}

void OfferPackWithTimerUIBehaviour::FlyToHud(OfferPackAnimatedItemUIBehaviour& element,
                                             const MainManager::Item& item) const {
    const OfferPackPrefabBehaviour* shown = body();
    MovingUIBehaviour::Data data = CountedFlight::Of(item.name_id, item.amount());
    data.withFlyText = true;
    data.startRectTransform = OfferPackWindowParts::RectOf(element);
    data.withSize = true;
    data.isAbove = true;
    data.hasSpread = false;
    data.isSpreadEqual = true;
    // The fallback equals the body's default for the first step, so a flight without a body keeps
    // the usual time.
    data.flyTime = shown != nullptr ? shown->bonusAnimationDurationStep1 : 0.75f;
    data.spreadEasying = shown != nullptr ? shown->bonusFlyAnimationEasying : Tween::Easing{};
    // Only a show: the delivery queue credited the purchase and holds it
    // back, and its window's flight is the one that moves the counters.
    data.needAddToInventory = false;
    // Both HUDs are tried, and the flight starts in each one that exists, so this works the same
    // on the farm and on the island.
    if (UIManager* ui = UIManager::Singleton()) {
        if (HudUIBehaviour* hud = ui->hudUI.Get()) {
            hud->InstateMovingBase(data, {});
        }
    }
    if (Adventures::AdventureUIManager* island = Adventures::AdventureUIManager::Singleton()) {
        island->InstateMovingBase(data);
    }
}

void OfferPackWithTimerUIBehaviour::UpdateTopPanels() const {
    if (UIManager* ui = UIManager::Singleton()) {
        if (HudUIBehaviour* hud = ui->hudUI.Get()) {
            hud->UpdateExtraTopPanelVisibility();
        }
    }
    if (Adventures::AdventureUIManager* island = Adventures::AdventureUIManager::Singleton()) {
        if (Adventures::UIComponents::AdventureHUD* hud = island->hudUI.Get()) {
            hud->UpdateTopPanelVisibility();
        }
    }
}

// Plays a purchase in numbered steps whose lengths d1 to d6 come from the body. The bought items
// rise, rest and fly to the counters; the last purchase then brings in the gift, which opens into
// the bonus items, and these fly off too. Window and body may vanish during any wait, so both are
// tested before they are used again.
engine::Routine OfferPackWithTimerUIBehaviour::AnimateGetOffer(engine::Ref<OfferPackWithTimerUIBehaviour> self,
                                                               engine::Ref<OfferSubPackPrefabBehaviour> tile,
                                                               std::vector<MainManager::Item> items,
                                                               bool needBonusCollect) {
    namespace P = OfferPackWindowParts;
    if (!self || !self->body() || !tile) {
        co_return;
    }
    // Made before the remaining exits, so each of them, like the normal end, takes the animation
    // off the count again.
    const P::AnimationMark mark(self.Get(), self->m_Animations);
    const engine::Ref<OfferPackPrefabBehaviour> body(self->body());
    engine::GameObject* layer = body->animatedBonusPanel.Get();
    if (layer == nullptr) {
        co_return;
    }
    // The lengths and the pack are copied up front. The waits keep their timing if the body goes,
    // and a later Set with another pack does not change which bonus this run pays out.
    const float d1 = body->bonusAnimationDurationStep1;
    const float d2 = body->bonusAnimationDurationStep2;
    const float d3 = body->bonusAnimationDurationStep3;
    const float d4 = body->bonusAnimationDurationStep4;
    const float d5 = body->bonusAnimationDurationStep5;
    const float d6 = body->bonusAnimationDurationStep6;
    const float dim = body->animatedBackgroundAlpha;
    const std::shared_ptr<OfferWithTimerManager::PackData> pack = self->offerPackData;
    engine::RectTransform* panel = self->windowPanel.Get();
    // The middle of the window as the layer sees it. Resting places are offsets from here, so they
    // follow a window that is not centred in its layer.
    const engine::Vector3 centre =
        panel != nullptr ? P::InLayer(*layer, panel->position()) : engine::Vector3{0.f, 0.f, 0.f};

    // 1. The layer from the start: nothing on it, the dimming clear, the gift opaque.
    layer->SetActive(false);
    layer->SetActive(true);
    // The layer is shared by all purchases of this body, and an earlier run may have left the
    // gift, its sparks or some elements in view.
    if (engine::RectTransform* gift = body->animatedGiftBonusElement.Get()) {
        gift->gameObject().SetActive(false);
    }
    P::Show(body->animatedGiftBonusParticles.Get(), false);
    for (const auto* list : {&body->animatedOfferElements, &body->animatedBonusElements}) {
        for (const auto& element : *list) {
            P::Show(element.Get(), false);
        }
    }
    engine::Image* background = body->animatedBonusPanelBackground.Get();
    Tween::Alpha(background, 0.f);
    if (engine::Image* giftImage = body->animatedGiftBonusElementImage.Get()) {
        // An earlier bonus run faded this picture out in step 7, so without the reset the gift
        // would fly in unseen.
        giftImage->SetColor({1.f, 1.f, 1.f, 1.f});
    }

    // 2. The tile's items rise from their places to the middle.
    std::vector<std::pair<engine::Ref<OfferPackAnimatedItemUIBehaviour>, MainManager::Item>> risen;
    // Stops at the shorter of the two lists. Items beyond the animated elements do not fly, but
    // step 4 still counts them.
    for (std::size_t i = 0; i < items.size() && i < body->animatedOfferElements.size(); ++i) {
        ItemCountElementUIBehaviour* widget = tile->GetElement(static_cast<int>(i));
        OfferPackAnimatedItemUIBehaviour* element = body->animatedOfferElements[i].Get();
        if (widget == nullptr || element == nullptr) {
            continue;
        }
        if (ItemCountElementUIBehaviour* shows = element->rewardElement.Get()) {
            shows->SetItem(items[i]);
        }
        engine::RectTransform* place = engine::RectTransform::Of(widget->gameObject());
        const engine::Vector3 from = P::InLayer(*layer, place->position());
        const float own = P::HeightOf(P::RectOf(*element));
        // Makes the element start as large as the cell it leaves: a cell of 104 against an element
        // of 164 gives about 0.63. An element without height starts at scale 1, which avoids
        // dividing by zero.
        const float startScale = own > 0.f ? P::HeightOf(place) / own : 1.f;
        P::Rise(*element, from, P::Add(centre, element->phase2Position), startScale, d1,
                body->rewardImageAnimationParticleScale, body->bonusFlyAnimationEasying, body->bonusAlphaEasyingOn);
        // Each element is remembered with its own item, because skipped entries mean that
        // positions in this list need not match those in items.
        risen.emplace_back(element, items[i]);
    }
    if (background != nullptr) {
        background->StartRoutine(
            Tween::Alpha(d1, engine::Ref<engine::Graphic>(background), 0.f, dim, body->bonusPanelAlphaEasyingOn));
    }
    co_await engine::WaitForSeconds(d1);
    // 3.
    if (d2 > 0.f) {
        // A pause with the items at rest, left out completely when its length is zero.
        co_await engine::WaitForSeconds(d2);
    }
    // 4. They fly on to their counters.
    for (const MainManager::Item& item : items) {
        // Placed ahead of the test for a living window on purpose: the amounts are handed back
        // even if the window was closed during the two waits.
        Adventures::AdventureUIManager::ChangeBlockedItem(item.name_id, -item.amount());
    }
    if (!self || !body) {
        co_return;
    }
    for (auto& [element, item] : risen) {
        if (OfferPackAnimatedItemUIBehaviour* each = element.Get()) {
            // The flight takes the element's rectangle as its start, so it is launched before the
            // element is hidden.
            self->FlyToHud(*each, item);
            P::Show(each, false);
        }
    }
    // Read again, since the pointer taken before the waits may no longer be valid.
    background = body->animatedBonusPanelBackground.Get();
    // 5. A purchase short of the last: the dimming goes, the window stays.
    if (!needBonusCollect) {
        if (background != nullptr) {
            // The range still reads from 0 to dim. The Off curve falls from 1 to 0, so the alpha
            // goes from dim down to clear.
            background->StartRoutine(
                Tween::Alpha(d3, engine::Ref<engine::Graphic>(background), 0.f, dim, body->bonusPanelAlphaEasyingOff));
        }
        // The layer is switched off only after the fade has had its full time. The body is tested
        // again because a new Set may have dropped it meanwhile.
        co_await engine::WaitForSeconds(d3);
        if (body && body->animatedBonusPanel) {
            body->animatedBonusPanel->SetActive(false);
        }
        co_return;
    }
    // 6. The last one: the gift flies in.
    co_await engine::WaitForSeconds(d3);
    if (!self || !body) {
        co_return;
    }
    layer = body->animatedBonusPanel.Get();
    engine::RectTransform* gift = body->animatedGiftBonusElement.Get();
    // Where the bonus items will come out. It stays at the centre if the body has no gift to fly.
    engine::Vector3 giftAt = centre;
    if (layer != nullptr && gift != nullptr) {
        const engine::RectTransform* start = body->animatedGiftBonusElementStartPosition.Get();
        const engine::Vector3 from = start != nullptr ? P::InLayer(*layer, start->position()) : centre;
        const engine::Vector3 to = P::Add(centre, body->animatedGiftBonusElementEndPosition);
        const float own = P::HeightOf(gift);
        // Starts the gift at the marker's size, 150 against 240 or 0.625 in the built layout.
        // Without a marker it begins in the centre at full size.
        const float startScale = start != nullptr && own > 0.f ? P::HeightOf(start) / own : 1.f;
        gift->SetLocalPosition(from);
        // Takes over the marker's tilt, which the rotation below turns back to upright during the
        // flight.
        gift->SetLocalEulerAngles(start != nullptr ? start->localEulerAngles() : engine::Vector3{});
        gift->SetLocalScale({startScale, startScale, startScale});
        gift->gameObject().SetActive(true);
        const engine::Ref<engine::Transform> moved(gift);
        if (engine::Image* image = body->animatedGiftBonusElementImage.Get()) {
            image->StartRoutine(Tween::Scale(d4, moved, {1.f, 1.f, 1.f}));
            image->StartRoutine(Tween::Move(d4, moved,
                                            std::make_shared<Tween::QuadraticBezier>(from, P::Half(from, to), to),
                                            body->bonusFlyAnimationEasying, {}, 0.f, true));
            image->StartRoutine(Tween::Rotate(d4, moved, gift->localEulerAngles(), {0.f, 0.f, 0.f}));
            P::Show(body->animatedGiftBonusParticles.Get(), true);
            // Shrinks the sparks to nothing as they appear, and the tween below then grows them.
            self->ParticleIteration(0.f);
            image->StartRoutine(Tween::Base(
                d4,
                [self](float k) {
                    if (OfferPackWithTimerUIBehaviour* w = self.Get()) {
                        w->ParticleIteration(k);
                    }
                },
                body->bonusAlphaEasyingOn));
        }
        giftAt = to;
    }
    if (d4 > 0.f) {
        co_await engine::WaitForSeconds(d4);
    }
    if (!self || !body) {
        co_return;
    }
    // 7. It opens into the bonus items.
    const std::vector<MainManager::Item> bonus = pack ? pack->bonusItems : std::vector<MainManager::Item>{};
    std::vector<std::pair<engine::Ref<OfferPackAnimatedItemUIBehaviour>, MainManager::Item>> opened;
    for (std::size_t i = 0; i < bonus.size() && i < body->animatedBonusElements.size(); ++i) {
        OfferPackAnimatedItemUIBehaviour* element = body->animatedBonusElements[i].Get();
        if (element == nullptr) {
            continue;
        }
        if (ItemCountElementUIBehaviour* shows = element->rewardElement.Get()) {
            shows->SetItem(bonus[i]);
        }
        // The bonus items leave the gift's resting place at half size and grow to full size on
        // their way to their own places.
        P::Rise(*element, giftAt, P::Add(centre, element->phase2Position), 0.5f, d5,
                body->rewardImageAnimationParticleScale, body->bonusFlyAnimationEasying, body->bonusAlphaEasyingOn);
        opened.emplace_back(element, bonus[i]);
    }
    if (engine::Image* image = body->animatedGiftBonusElementImage.Get()) {
        // The gift fades out over the same d5 in which its contents come out, and its sparks go at
        // once.
        image->StartRoutine(Tween::Alpha(d5, engine::Ref<engine::Graphic>(image), body->bonusAlphaEasyingOff));
    }
    P::Show(body->animatedGiftBonusParticles.Get(), false);
    co_await engine::WaitForSeconds(d5);
    // 8.
    if (d6 > 0.f) {
        co_await engine::WaitForSeconds(d6);
    }
    // 9. The bonus flies to the counters and the window closes.
    for (const MainManager::Item& item : bonus) {
        Adventures::AdventureUIManager::ChangeBlockedItem(item.name_id, -item.amount());
    }
    if (pack) {
        // Set ahead of the test for a living window, so closing it during the last two waits does
        // not leave the bonus open and let a later purchase play it again.
        pack->isBonusCollected = true;
    }
    if (!self || !body) {
        co_return;
    }
    for (auto& [element, item] : opened) {
        if (OfferPackAnimatedItemUIBehaviour* each = element.Get()) {
            self->FlyToHud(*each, item);
            P::Show(each, false);
        }
    }
    if (engine::RectTransform* shownGift = body->animatedGiftBonusElement.Get()) {
        shownGift->gameObject().SetActive(false);
    }
    if (engine::Image* dimming = body->animatedBonusPanelBackground.Get()) {
        // The fade is started before the window is asked to close, and the wait of d3 below covers
        // it.
        dimming->StartRoutine(
            Tween::Alpha(d3, engine::Ref<engine::Graphic>(dimming), 0.f, dim, body->bonusPanelAlphaEasyingOff));
    }
    self->Close();
    self->UpdateTopPanels();
    co_await engine::WaitForSeconds(d3);
    if (body && body->animatedBonusPanel) {
        // Leaves the layer inactive for the next purchase, if the body is still the one this run
        // began with.
        body->animatedBonusPanel->SetActive(false);
    }
}
