/*
 * Runs the animated hint from its settings to its continue button. Choosing a tab sets the title,
 * picture and content and asks the UI manager for the window; the show handler then hides the
 * button and plays that tab's demonstration. The end of the demonstration calls StartShowButton,
 * which fades the button in, and pressing it hides the window. The settings are static and shared,
 * while the chosen tab, the subscriptions and the fade belong to the instance. The look has to
 * exist before anything is wired to it, so both the tab choice and the wiring go through
 * PreInitialize.
 */
#include "src/features/tutorial/TutorialShowUIBehaviour.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Wait.h"
#include "engine/ui/Button.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "src/core/MainManager.h"
#include "src/core/UserInfo.h"
#include "src/farm/storage/ShopElementUIBehaviour.h"
#include "src/farm/storage/StoreManager.h"
#include "src/features/tutorial/TutorialShowElementUIBehaviour.h"
#include "src/services/LocalizationManager.h"
#include "src/services/MainManagerSprites.h"
#include "src/ui/BuiltInLook.h"
#include "src/ui/UIManager.h"

namespace {

using ShowTab = TutorialShowUIBehaviour::SelectedTab;

// A two-number key counts only as an array of at least two numbers.
engine::Vector2 ReadVector(const engine::JSONNode& node, engine::Vector2 fallback) {
    if (!node.IsArray() || node.Count() < 2) {
        return fallback;
    }
    const float x = node[0].AsFloat();
    const float y = node[1].AsFloat();
    // One bad number rejects the pair, so a half-valid size or position never reaches the layout.
    if (!std::isfinite(x) || !std::isfinite(y)) {
        return fallback;
    }
    return {x, y};
}

bool IsZero(engine::Vector2 v) {
    // Compares the squared length, so the limit is a length of 0.00001. {0, 5} gives 25 and is not
    // zero: a size with one zero side is still applied.
    return v.x * v.x + v.y * v.y < 1e-10f;
}

const char* TitleKey(ShowTab tab) {
    switch (tab) {
        case ShowTab::Plant: return "TUTORIAL_SHOW_WINDOW_TITLE_PLANT";
        case ShowTab::Harvest: return "TUTORIAL_SHOW_WINDOW_TITLE_HARVEST";
        case ShowTab::Moving: return "TUTORIAL_SHOW_WINDOW_TITLE_MOVING";
        case ShowTab::AnimalStatue: return "TUTORIAL_SHOW_WINDOW_TITLE_ANIMAL_STATUE";
    }
    return nullptr;
}

bool FirstRunDone() {
    // A player record that is not there yet counts as a first run not done, so Wire fills the shop
    // row.
    const auto& info = MainManager::myUserInfo;
    return info != nullptr && info->main_tutorial;
}

}  // namespace

// --- configuration -----------------------------------------------------------

TutorialShowUIBehaviour::UIElementConfig::UIElementConfig(const engine::JSONNode& node) {
    if (!node.IsObject()) {
        return;
    }
    size = ReadVector(node["size"], size);
    pos = ReadVector(node["pos"], pos);
    if (node.HasKey("questId")) {
        const int id = node["questId"].AsInt();
        // -1 is kept and anything lower becomes 0: -1 stays -1, -7 gives 0.
        questId = id >= -1 ? id : 0;
    }
    if (node["image"].IsString()) {
        imageName = node["image"].Value();
    }
    isUnderBorder = node["isUnderBorder"].AsBool();
}

void TutorialShowUIBehaviour::UIElementConfig::Apply(engine::Image* picture) const {
    if (picture == nullptr) {
        return;
    }
    engine::RectTransform* rect = engine::RectTransform::Of(picture->gameObject());
    if (rect != nullptr && !IsZero(size)) {
        rect->SetSizeDelta(size);
    }
    if (rect != nullptr && !IsZero(pos)) {
        rect->SetAnchoredPosition(pos);
    }
    if (imageName && !imageName->empty()) {
        MainManagerSprites::SpritePtr sprite = MainManagerSprites::LoadSpriteIcon(*imageName, true);
        // Null, the shared null sprite and a sprite that is not real all leave the picture it had,
        // rather than blanking the demonstration.
        if (sprite && sprite != MainManagerSprites::nullSprite() && MainManagerSprites::IsRealSprite(sprite)) {
            picture->SetSprite(std::move(sprite));
            picture->SetPreserveAspect(true);
        }
    }
}

TutorialShowUIBehaviour::WindowConfig::WindowConfig(const engine::JSONNode& section) {
    if (!section.Exists() || section.IsNull()) {
        return;
    }
    // Set before "mapObjects" is looked at: a section without that key still counts as read, and
    // the default object then serves every task.
    isInited = true;
    defaultMapObject = UIElementConfig(section["defaultMapObject"]);
    const engine::JSONNode objects = section["mapObjects"];
    if (!objects.IsObject()) {
        return;
    }
    for (const std::string& name : objects.Keys()) {
        // An entry is not merged with the default object. One that gives only "image" has zero
        // size and position, so Apply keeps those the picture already has.
        mapObjectByQuest.insert_or_assign(name, UIElementConfig(objects[name]));
    }
}

void TutorialShowUIBehaviour::InitConfig(const engine::JSONNode& config) {
    const engine::JSONNode section = config["tutorial_animated_hint"];
    if (section.IsNull()) {
        return;
    }
    // Parsed into a local record first, so a section that was not there cannot wipe the shared
    // one. A section that was read replaces it whole, old task entries included.
    WindowConfig read(section);
    if (read.isInited) {
        state.windowConfig = std::move(read);
    }
}

void TutorialShowUIBehaviour::ResetStaticParams() {
    // Leaves no configuration at all; until InitConfig reads one again, the moving tab keeps the
    // pictures as they are.
    state = State{};
}

TutorialShowUIBehaviour* TutorialShowUIBehaviour::Current() {
    UIManager* ui = UIManager::Singleton();
    BaseUIBehaviour* window = ui != nullptr ? ui->tutorialShowUI.Get() : nullptr;
    return window != nullptr ? window->gameObject().GetComponent<TutorialShowUIBehaviour>() : nullptr;
}

// --- opening -------------------------------------------------------------------

engine::GameObject* TutorialShowUIBehaviour::Content(SelectedTab tab) const {
    switch (tab) {
        case ShowTab::Plant: return plantContent.Get();
        case ShowTab::Harvest: return harvestContent.Get();
        case ShowTab::Moving: return movingContent.Get();
        case ShowTab::AnimalStatue: return animalStatuePanel.Get();
    }
    return nullptr;
}

TutorialShowElementUIBehaviour* TutorialShowUIBehaviour::Demonstration(SelectedTab tab) const {
    engine::GameObject* content = Content(tab);
    return content != nullptr ? content->GetComponentInChildren<TutorialShowElementUIBehaviour>(true) : nullptr;
}

void TutorialShowUIBehaviour::ShowContentOf(SelectedTab tab) {
    for (const ShowTab each : {ShowTab::Plant, ShowTab::Harvest, ShowTab::Moving, ShowTab::AnimalStatue}) {
        if (engine::GameObject* content = Content(each)) {
            content->SetActive(each == tab);
        }
    }
}

void TutorialShowUIBehaviour::selectedTab(SelectedTab tab) {
    // Chosen before the registry initialised the window: its look comes first.
    if (!continueButton) {
        // Looked up on this object because baseUI is still unset here; PreInitialize is what sets
        // it.
        if (BaseUIBehaviour* window = gameObject().GetComponent<BaseUIBehaviour>()) {
            PreInitialize(*window);
        }
    }
    if (const char* key = TitleKey(tab)) {
        BuiltInLook::SetText(titleText.Get(), LocalizationManager::GetText(key));
    }
    if (tab == ShowTab::Plant) {
        m_WasPlantigShown = true;
    }
    if (tab == ShowTab::Moving && state.windowConfig) {
        const WindowConfig& config = *state.windowConfig;
        // A task without an entry of its own falls back to the default object. The element then
        // picks which of the two pictures carries it, below or above the frame, and the other is
        // hidden so the object is not drawn twice.
        const auto own = config.mapObjectByQuest.find(questId);
        const UIElementConfig& element = own != config.mapObjectByQuest.end() ? own->second : config.defaultMapObject;
        engine::Image* shown = element.isUnderBorder ? mapObjectUnderBorder.Get() : mapObjectOverBorder.Get();
        engine::Image* other = element.isUnderBorder ? mapObjectOverBorder.Get() : mapObjectUnderBorder.Get();
        element.Apply(shown);
        BuiltInLook::SetShown(shown, true);
        BuiltInLook::SetShown(other, false);
    }
    ShowContentOf(tab);
    // Set before Show, because the show handler reads it to choose the content and the
    // demonstration; set later, a window shown at once would play the previous tab.
    m_SelectedTab = tab;
    if (UIManager* ui = UIManager::Singleton(); ui != nullptr && baseUI) {
        ui->Show(baseUI->gameObject().name());
    }
}

// --- initialisation --------------------------------------------------------------

void TutorialShowUIBehaviour::PreInitialize(BaseUIBehaviour& window) {
    // Refreshed on each call, while the look is built once: a present continue button is the sign
    // that it exists. That makes the call harmless to repeat from the tab choice, the registry and
    // Wire.
    baseUI = &window;
    if (!continueButton) {
        BuildLook(window);
    }
}

bool TutorialShowUIBehaviour::Wire(BaseUIBehaviour& window) {
    PreInitialize(window);
    const engine::Ref<TutorialShowUIBehaviour> self(this);
    if (!m_Wired) {
        m_Wired = true;
        // Each show hides the continue button until its demonstration has
        // played to the end, and plays it from the start.
        m_Subscriptions.push_back(window.ShowAction.Subscribe([self] {
            TutorialShowUIBehaviour* hint = self.Get();
            if (hint == nullptr) {
                return;
            }
            if (engine::Button* button = hint->continueButton.Get()) {
                button->SetInteractable(false);
                // StartShowButton returns early on an active button, so switching it off here is
                // also what lets the next fade begin.
                button->gameObject().SetActive(false);
            }
            if (hint->m_Transition.IsValid()) {
                // A fade left from the previous show would go on painting the button's parts
                // beside the new one.
                hint->StopRoutine(hint->m_Transition);
                hint->m_Transition = {};
            }
            hint->m_TransitionRunning = false;
            // Opened by name without a tab chosen: the current tab's content shows.
            hint->ShowContentOf(hint->m_SelectedTab);
            if (TutorialShowElementUIBehaviour* demonstration = hint->Demonstration(hint->m_SelectedTab)) {
                // Comes last because Play may finish at once when there is no clip, and that
                // brings the button in before Play returns; hiding the button afterwards would
                // leave it hidden.
                demonstration->Play();
            }
        }));
        if (engine::Button* button = continueButton.Get()) {
            m_Subscriptions.push_back(button->onClick().Subscribe([self] {
                if (TutorialShowUIBehaviour* hint = self.Get()) {
                    hint->OnContinue();
                }
            }));
        }
    }
    // Stays false once the first run is done: the cards are left as they are, and the callers skip
    // the shop title too.
    bool filled = false;
    if (!FirstRunDone()) {
        // The ids of the shop's crop row: the field first, then every crop
        // in the catalogue's order, as the shop lists them (the first crop
        // a new player grows leads).
        std::vector<std::string> ids{"field"};
        for (const std::string& id : StoreManager::order.plants) {
            // An id the catalogue does not know is skipped here, so it takes no card.
            if (StoreManager::plants_info.contains(id)) {
                ids.push_back(id);
            }
        }
        // Stops at the shorter list. The built-in look makes four cards, so they show the field
        // and at most three crops; with two known crops the fourth card is left untouched.
        for (std::size_t i = 0; i < m_ShopElements.size() && i < ids.size(); ++i) {
            if (ShopElementUIBehaviour* card = m_ShopElements[i].Get()) {
                card->Initialize(nullptr);
                card->full_name_id(ids[i]);
                card->gameObject().SetActive(true);
            }
        }
        // The demonstration plants the row's first crop, the one the seed
        // leaves from.
        if (ids.size() > 1) {
            // ids[0] is the field, so ids[1] is the first crop. If its icon is not real, the
            // pictures keep the ones they were built with.
            MainManagerSprites::SpritePtr crop = MainManagerSprites::LoadSpriteIcon(ids[1], true);
            if (MainManagerSprites::IsRealSprite(crop)) {
                for (engine::Image* picture : {plantSeed.Get(), plantCrop.Get()}) {
                    if (picture != nullptr) {
                        picture->SetSprite(crop);
                    }
                }
            }
        }
        filled = true;
    }
    BuiltInLook::SetText(buttonText.Get(), LocalizationManager::GetText("TUTORIAL_SHOW_WINDOW_BUTTON"));
    return filled;
}

void TutorialShowUIBehaviour::SetShopTitle() {
    BuiltInLook::SetText(shopTitleText.Get(), LocalizationManager::GetText("SHOP_WINDOW_CATEGORY_AGRO"));
}

void TutorialShowUIBehaviour::Initialize(BaseUIBehaviour& window) {
    if (Wire(window)) {
        SetShopTitle();
    }
}

engine::Routine TutorialShowUIBehaviour::InitializeByFrame(BaseUIBehaviour& window) {
    // The component may be gone after the wait, so from there on only this reference is used, not
    // `this` or `window`.
    const engine::Ref<TutorialShowUIBehaviour> self(this);
    if (Wire(window)) {
        // The row's cards lay themselves out this frame; its title follows.
        co_await engine::EndOfFrame();
        if (TutorialShowUIBehaviour* hint = self.Get()) {
            hint->SetShopTitle();
        }
    }
}

void TutorialShowUIBehaviour::OnContinue() {
    BaseUIBehaviour* window = baseUI.Get();
    // The planting tab leads on to the shop, the others only close. Without a UI manager or a shop
    // window the press still hides the hint.
    if (m_SelectedTab == ShowTab::Plant) {
        if (UIManager* ui = UIManager::Singleton(); ui != nullptr && ui->shopUI) {
            ui->Show(ui->shopUI->gameObject().name());
        }
    }
    if (window != nullptr) {
        window->Hide();
    }
}

// --- the continue button -----------------------------------------------------------

void TutorialShowUIBehaviour::StartShowButton() {
    engine::Button* button = continueButton.Get();
    // An active button has already come in during this show, so a second call does not restart its
    // fade.
    if (button == nullptr || button->gameObject().activeSelf()) {
        return;
    }
    button->SetInteractable(true);
    button->gameObject().SetActive(true);
    m_ButtonRenderers.clear();
    for (engine::Graphic* graphic : button->gameObject().GetComponentsInChildren<engine::Graphic>(true)) {
        m_ButtonRenderers.emplace_back(graphic);
    }
    if (m_Transition.IsValid()) {
        StopRoutine(m_Transition);
    }
    // Raised before the start because the routine runs up to its first wait inside StartRoutine.
    // With a duration of 0 it finishes there and lowers the flag, and the check below then keeps
    // the handle of a finished routine from being stored.
    m_TransitionRunning = true;
    const engine::RoutineHandle started = StartRoutine(Transition(showEffect));
    if (m_TransitionRunning) {
        m_Transition = started;
    }
    if (!started.IsValid()) {
        // No frame to fade over (the window is off): the button stands as it is.
        m_TransitionRunning = false;
        for (const auto& ref : m_ButtonRenderers) {
            if (engine::Graphic* graphic = ref.Get()) {
                graphic->SetCanvasAlpha(1.0f);
            }
        }
    }
}

// The effect is taken by value, so a change to showEffect during a fade applies from the next one.
engine::Routine TutorialShowUIBehaviour::Transition(Effect effect) {
    const engine::Ref<TutorialShowUIBehaviour> self(this);
    const auto paint = [self](float alpha) {
        if (TutorialShowUIBehaviour* hint = self.Get()) {
            for (const auto& ref : hint->m_ButtonRenderers) {
                if (engine::Graphic* graphic = ref.Get()) {
                    graphic->SetCanvasAlpha(alpha);
                }
            }
        }
    };
    float t = 0.0f;
    // Without alpha the parts are opaque at once, yet the loop still runs for the duration, and
    // isTransitionRunning stays true until it ends.
    if (!effect.alpha) {
        paint(1.0f);
    }
    while (true) {
        // In real time, as the demonstration before it: a held game clock
        // must not leave the button invisible. A duration of 0 or less is
        // over in its first step.
        const double step = effect.duration > 0.0f ? engine::Time::unscaledDeltaTime() / effect.duration : 1.0;
        // Progress is a share of the duration: at 0.5 s and frames of 0.125 s, t goes 0.25, 0.5,
        // 0.75, 1. The cap keeps a long frame from running past the curve's end; a 2 s frame would
        // otherwise add 4.
        t = static_cast<float>(std::min(1.0, static_cast<double>(t) + step));
        if (effect.alpha) {
            // A curve may overshoot, so 1.2 is painted as 1. A value that is not finite would pass
            // through the clamp or hide the button, so it counts as opaque.
            const float a = effect.easying.Evaluate(t);
            paint(std::isfinite(a) ? std::clamp(a, 0.0f, 1.0f) : 1.0f);
        }
        // Tested after painting, so the curve's value at 1 is drawn before the loop ends.
        if (t >= 1.0f) {
            break;
        }
        co_await engine::NextFrame();
        if (!self) {
            co_return;
        }
    }
    if (TutorialShowUIBehaviour* hint = self.Get()) {
        // Reached when the fade runs to its end. A fade stopped from outside does not get here,
        // which is why the show handler clears the flag and the handle itself.
        hint->m_TransitionRunning = false;
        hint->m_Transition = {};
    }
}
