/*
 * Runs the body of the wheel window: it binds the template's parts, wires the buttons and the
 * drag, loads clips and pictures, and keeps the display in step with the player's cycle.
 * UpdateUIElements is the centre: it gathers the inputs, derives one window state from them and
 * sets buttons, texts, wheel angle and slots from that state. A per-second subscription rewrites
 * the countdown and calls for a refresh when the time is up. Initialize has to come before the
 * first show, because it binds the parts and gives the slots their indexes.
 */
#include "src/outmap/wheel/FortuneWheelWindowPrefab.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/RoutineScheduler.h"
#include "engine/core/Wait.h"
#include "engine/scene/Animation.h"
#include "engine/ui/Button.h"
#include "engine/ui/ColorBlock.h"
#include "engine/ui/CanvasParticleSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "src/core/MainManager.h"
#include "src/core/TimeManager.h"
#include "src/core/UserInfo.h"
#include "src/outmap/wheel/FortuneWheelDragUIBehaviour.h"
#include "src/outmap/wheel/FortuneWheelUIBehaviour.h"
#include "src/services/LocalizationManager.h"
#include "src/services/MainManagerAssetLoaders.h"
#include "src/services/MainManagerFormatters.h"
#include "src/services/MainManagerSprites.h"
#include "src/services/TextUtil.h"
#include "src/ui/CountUIBehaviour.h"
#include "src/ui/FillUIBehaviour.h"
#include "src/ui/ItemCountElementUIBehaviour.h"
#include "src/ui/UIManager.h"

// Named, not anonymous: the folder's units are compiled together.
namespace FortuneWheelBodyParts {

using BodyState = FortuneWheelWindowPrefab::WindowState;

// Below this canvas height the window is drawn smaller, over a panel of the
// reference height.
constexpr float kTallCanvas = 1040.0f;
// Also stands in for the canvas height when there is no canvas, and is the height at which
// particles keep their normal size.
constexpr float kReferenceHeight = 1080.0f;
// OnStartShow divides the panel's width by this, so the shrunken panel still spans the safe area.
constexpr float kSmallScale = 0.8f;
// The bundle's clip folder and the clips the body gives its parts.
constexpr const char* kClipFolder = "fortune_wheel";
constexpr const char* kAttentionClip = "buttonAttention";
constexpr const char* kHighlightClip = "slotHighlight";

// A field that is already set is kept. A part that is not found leaves the field null, which is
// why the users of these fields test them first.
void BindRect(engine::Ref<engine::RectTransform>& field, engine::GameObject& root, const char* name) {
    if (!field) {
        if (engine::GameObject* part = BaseWindowPrefabUIBehaviour::FindPart(root, name)) {
            field = engine::RectTransform::Of(*part);
        }
    }
}

void BindObject(engine::Ref<engine::GameObject>& field, engine::GameObject& root, const char* name) {
    if (!field) {
        field = BaseWindowPrefabUIBehaviour::FindPart(root, name);
    }
}

// Numbered parts "<prefix>0", "<prefix>1"... while they exist.
template <typename T>
void BindList(std::vector<engine::Ref<T>>& list, engine::GameObject& root, const std::string& prefix) {
    // A filled list is left whole; numbered parts are not merged into it.
    if (!list.empty()) {
        return;
    }
    for (int i = 0;; ++i) {
        T* part = BaseWindowPrefabUIBehaviour::PartOf<T>(root, prefix + std::to_string(i));
        // The numbering has to be unbroken from 0: with parts 0, 1 and 3 the list ends after 1.
        if (part == nullptr) {
            break;
        }
        list.emplace_back(part);
    }
}

// Walks the whole tree below `root`, parents before children, and appends to `into` without
// clearing it. The root's own name is not tested, and the search goes on below a match, so nested
// parts of the same name are found too.
void AllNamed(engine::GameObject& root, const std::string& name, std::vector<engine::GameObject*>& into) {
    for (engine::GameObject* child : root.children()) {
        if (child->name() == name) {
            into.push_back(child);
        }
        AllNamed(*child, name, into);
    }
}


void SetLocalised(engine::Text* text, const std::string& value) {
    if (text != nullptr) {
        TextUtil::SetText(text, value);
    }
}

// The caption inside a button: its first text.
engine::Text* CaptionOf(engine::Button* button) {
    return button != nullptr ? button->gameObject().GetComponentInChildren<engine::Text>(true) : nullptr;
}

// Acts only on a change, so the frequent refreshes do not activate an object that is already in
// the wanted state.
void ShowObject(engine::GameObject* object, bool shown) {
    if (object != nullptr && object->activeSelf() != shown) {
        object->SetActive(shown);
    }
}

template <typename T>
void ShowOwner(const engine::Ref<T>& part, bool shown) {
    if (T* component = part.Get()) {
        ShowObject(&component->gameObject(), shown);
    }
}

// Hidden, shown, or shown and usable.
void ShowButton(engine::Button* button, bool shown, bool usable) {
    if (button == nullptr) {
        return;
    }
    ShowObject(&button->gameObject(), shown);
    // A hidden button is made unusable as well, whatever `usable` says.
    button->SetInteractable(shown && usable);
}

// Play is called only when nothing is playing, so a refresh in the middle of a pulse does not call
// it again.
void Attention(engine::Animation* animation, bool on) {
    if (animation == nullptr) {
        return;
    }
    if (on) {
        if (!animation->isPlaying()) {
            animation->Play();
        }
    } else if (animation->isPlaying()) {
        animation->Stop();
    }
}

const char* DescriptionKey(BodyState state) {
    // There is no default case, so a compiler that checks enum switches can point out a state
    // added later. The return below the switch covers values outside the enum.
    switch (state) {
        case BodyState::WaitStartVideo:
            return "FORTUNE_WHEEL_WINDOW_DESC_1";
        case BodyState::WaitSpin:
            return "FORTUNE_WHEEL_WINDOW_DESC_2";
        case BodyState::OnSpin:
            return "FORTUNE_WHEEL_WINDOW_DESC_3";
        case BodyState::WaitCollectReward:
        case BodyState::WaitCollectBonus:
            return "FORTUNE_WHEEL_WINDOW_DESC_4";
        case BodyState::OnCollectReward:
        case BodyState::OnCollectBonus:
            return "FORTUNE_WHEEL_WINDOW_DESC_5";
        case BodyState::AllCompleted:
        case BodyState::OnReset:
            return "FORTUNE_WHEEL_WINDOW_DESC_6";
    }
    return "FORTUNE_WHEEL_WINDOW_DESC_1";
}

// The tint of a button shown but not usable: its picture darkened, opaque,
// so its white caption still reads.
constexpr engine::Color kShownNotUsable{0.55f, 0.55f, 0.55f, 1.0f};

}  // namespace FortuneWheelBodyParts

namespace fwb = FortuneWheelBodyParts;

FortuneWheelWindowPrefab::~FortuneWheelWindowPrefab() = default;

void FortuneWheelWindowPrefab::BindParts() {
    // The search runs once per body; Initialize may call this again at no cost.
    if (m_PartsBound) {
        return;
    }
    m_PartsBound = true;
    engine::GameObject& root = gameObject();
    BaseWindowPrefabUIBehaviour::Bind(closeWindowButton, root, "closeWindowButton");
    fwb::BindRect(mainPanel, root, "mainPanel");
    BaseWindowPrefabUIBehaviour::Bind(titleText, root, "titleText");
    BaseWindowPrefabUIBehaviour::Bind(descriptionText, root, "descriptionText");
    fwb::BindObject(panelSpinProgress, root, "panelSpinProgress");
    BaseWindowPrefabUIBehaviour::Bind(totalSpinText, root, "totalSpinText");
    BaseWindowPrefabUIBehaviour::Bind(spinCountUI, root, "spinCountUI");
    BaseWindowPrefabUIBehaviour::Bind(timerDescText, root, "timerDescText");
    BaseWindowPrefabUIBehaviour::Bind(timerTimeText, root, "timerTimeText");
    BaseWindowPrefabUIBehaviour::Bind(bonusDescText, root, "bonusDescText");
    BaseWindowPrefabUIBehaviour::Bind(nextVideoText, root, "nextVideoText");
    BaseWindowPrefabUIBehaviour::Bind(showVideoButton, root, "showVideoButton");
    BaseWindowPrefabUIBehaviour::Bind(collectRewardButton, root, "collectRewardButton");
    BaseWindowPrefabUIBehaviour::Bind(collectBonusButton, root, "collectBonusButton");
    fwb::BindRect(collectBonusImageRT, root, "collectBonusImageRT");
    BaseWindowPrefabUIBehaviour::Bind(collectRewardButtonAnimation, root, "collectRewardButtonAnimation");
    BaseWindowPrefabUIBehaviour::Bind(collectBonusButtonAnimation, root, "collectBonusButtonAnimation");
    // The attention animations may sit on the buttons themselves.
    if (!collectRewardButtonAnimation && collectRewardButton) {
        // Used only when no part of the animation's own name was bound, so it has to come after
        // the Bind calls above.
        collectRewardButtonAnimation = collectRewardButton->gameObject().GetComponent<engine::Animation>();
    }
    if (!collectBonusButtonAnimation && collectBonusButton) {
        collectBonusButtonAnimation = collectBonusButton->gameObject().GetComponent<engine::Animation>();
    }
    BaseWindowPrefabUIBehaviour::Bind(bonusGiftButton, root, "bonusGiftButton");
    fwb::BindRect(videoLoadingPanel, root, "videoLoadingPanel");
    BaseWindowPrefabUIBehaviour::Bind(videoloadingText, root, "videoloadingText");
    fwb::BindRect(videoCompletedPanel, root, "videoCompletedPanel");
    BaseWindowPrefabUIBehaviour::Bind(videoCompletedText, root, "videoCompletedText");
    fwb::BindObject(panelWheel, root, "panelWheel");
    fwb::BindRect(wheelRectTransform, root, "wheelRectTransform");
    BaseWindowPrefabUIBehaviour::Bind(wheelDragUI, root, "wheelDragUI");
    // Without a separate drag part the component is taken from the wheel itself, so the wheel has
    // to be bound before this.
    if (!wheelDragUI && wheelRectTransform) {
        wheelDragUI = wheelRectTransform->gameObject().GetComponent<FortuneWheelDragUIBehaviour>();
    }
    fwb::BindObject(spinWheelHand, root, "spinWheelHand");
    fwb::BindObject(animatedBonusPanel, root, "animatedBonusPanel");
    BaseWindowPrefabUIBehaviour::Bind(animatedBonusPanelBackground, root, "animatedBonusPanelBackground");
    if (!animatedBonusElement) {
        if (engine::GameObject* part = FindPart(root, "animatedBonusElement")) {
            animatedBonusElement = ItemCountElementUIBehaviour::OfTemplateCell(*part);
        }
    }
    // Depends on the element found just above: its own rectangle is the one to move unless another
    // was set.
    if (!animatedBonusElementRT && animatedBonusElement) {
        animatedBonusElementRT = engine::RectTransform::Of(animatedBonusElement->gameObject());
    }
    fwb::BindRect(animatedBonusElementStartPosition, root, "animatedBonusElementStartPosition");
    BaseWindowPrefabUIBehaviour::Bind(animatedBonusParticles, root, "animatedBonusParticles");
    fwb::BindList(animatedBonusParticleList, root, "animatedBonusParticleList");
    BaseWindowPrefabUIBehaviour::Bind(animatedGiftBonusElementImage, root, "animatedGiftBonusElementImage");
    fwb::BindRect(animatedGiftBonusElement, root, "animatedGiftBonusElement");
    fwb::BindRect(animatedGiftBonusElementStartPosition, root, "animatedGiftBonusElementStartPosition");
    BaseWindowPrefabUIBehaviour::Bind(animatedGiftBonusParticles, root, "animatedGiftBonusParticles");
    fwb::BindList(animatedGiftBonusParticleList, root, "animatedGiftBonusParticleList");
    m_Lights = PartOf<engine::Animation>(root, "Lights");
    // The order in which the slots are found becomes their index, and that index picks the entry
    // of the spin's reward list each slot shows.
    if (wheelElements.empty() && wheelRectTransform) {
        for (FortuneWheelElementUIBehaviour* slot :
             wheelRectTransform->gameObject().GetComponentsInChildren<FortuneWheelElementUIBehaviour>(true)) {
            wheelElements.emplace_back(slot);
        }
    }
}

// Parts are bound first because everything below reads the fields. Missing parts are skipped one
// by one, so an incomplete template still gets the rest of its setup.
void FortuneWheelWindowPrefab::Initialize(const InitData& init) {
    BindParts();
    const engine::Ref<FortuneWheelWindowPrefab> self(this);
    // The handler holds a Ref and looks the body up at the click, so a click that arrives after
    // the body is gone does nothing. The subscription is kept in `m_Clicks`.
    const auto bind = [&](engine::Button* button, void (FortuneWheelWindowPrefab::*action)()) {
        if (button != nullptr) {
            m_Clicks.push_back(button->onClick().Subscribe([self, action] {
                if (FortuneWheelWindowPrefab* body = self.Get()) {
                    (body->*action)();
                }
            }));
        }
    };
    // A button shown but not usable must look it: its own picture takes a
    // darkening tint (the gift stays a picture of the bonus).
    for (engine::Button* button : {showVideoButton.Get(), collectRewardButton.Get(), collectBonusButton.Get()}) {
        // A button that already has a target graphic keeps its own colours, which also makes a
        // second Initialize pass over the buttons set up here.
        if (button != nullptr && button->targetGraphic() == nullptr) {
            engine::ColorBlock colours = button->colors();
            colours.disabledColor = fwb::kShownNotUsable;
            button->SetColors(colours);
            button->SetTargetGraphic(button->gameObject().GetComponent<engine::Image>());
        }
    }
    // Cleared before binding, so after a second Initialize the list holds one set of subscriptions
    // and not two.
    m_Clicks.clear();
    bind(showVideoButton.Get(), &FortuneWheelWindowPrefab::TryShowVideo);
    bind(collectRewardButton.Get(), &FortuneWheelWindowPrefab::CollectRewardButtonClick);
    bind(collectBonusButton.Get(), &FortuneWheelWindowPrefab::CollectBonusButtonClick);
    // The gift is the bonus button's picture: a tap on it is a tap on the button.
    bind(bonusGiftButton.Get(), &FortuneWheelWindowPrefab::CollectBonusButtonClick);

    if (CountUIBehaviour* counter = spinCountUI.Get()) {
        // The counter's text and bar are completed from its children only where they are unset:
        // text from "Count", fill from "Bar", and the bar's mask from "Mask" inside it.
        counter->progress = true;
        engine::GameObject& object = counter->gameObject();
        if (!counter->text) {
            counter->text = PartOf<engine::Text>(object, "Count");
        }
        if (!counter->fill) {
            if (engine::GameObject* bar = FindPart(object, "Bar")) {
                FillUIBehaviour* fill = bar->GetComponent<FillUIBehaviour>();
                // A bar without the fill component gets one here, so the template needs only the
                // plain objects.
                if (fill == nullptr) {
                    fill = bar->AddComponent<FillUIBehaviour>();
                }
                if (!fill->mask) {
                    if (engine::GameObject* mask = FindPart(*bar, "Mask")) {
                        fill->mask = engine::RectTransform::Of(*mask);
                    }
                }
                counter->fill = fill;
            }
        }
        // Runs for a fill set beforehand as well as for one made above, and after the mask has
        // been assigned.
        if (FillUIBehaviour* fill = counter->fill.Get()) {
            fill->Initialize();
        }
    }

    for (std::size_t i = 0; i < wheelElements.size(); ++i) {
        if (FortuneWheelElementUIBehaviour* slot = wheelElements[i].Get()) {
            // The slot receives this window as its IWheelUI and its place in `wheelElements` as
            // the index it will later pass to GetItem.
            slot->Initialize(this, static_cast<int>(i));
        }
    }

    fwb::SetLocalised(titleText.Get(), LocalizationManager::GetText("FORTUNE_WHEEL_WINDOW_TITLE"));
    // A starting text; UpdateUIElements replaces it with the one for the derived state.
    fwb::SetLocalised(descriptionText.Get(), LocalizationManager::GetText("FORTUNE_WHEEL_WINDOW_DESC_1"));
    fwb::SetLocalised(totalSpinText.Get(), LocalizationManager::GetText("FORTUNE_WHEEL_WINDOW_SPIN_TEXT"));
    // The number of spins needed for the bonus comes from the configuration and is filled into the
    // text.
    fwb::SetLocalised(bonusDescText.Get(),
                      LocalizationManager::GetText("FORTUNE_WHEEL_WINDOW_BONUS_TEXT", info().totalSpinCount));
    fwb::SetLocalised(videoloadingText.Get(),
                      LocalizationManager::GetText("FORTUNE_WHEEL_WINDOW_VIDEO_LOADING"));
    fwb::SetLocalised(videoCompletedText.Get(),
                      LocalizationManager::GetText("FORTUNE_WHEEL_WINDOW_VIDEO_COMPLETED"));
    fwb::SetLocalised(fwb::CaptionOf(showVideoButton.Get()),
                      LocalizationManager::GetText("FORTUNE_WHEEL_WINDOW_BUTTON_WATCH_VIDEO"));
    fwb::SetLocalised(fwb::CaptionOf(collectRewardButton.Get()),
                      LocalizationManager::GetText("FORTUNE_WHEEL_WINDOW_BUTTON_COLLECT_PRIZE"));
    fwb::SetLocalised(fwb::CaptionOf(collectBonusButton.Get()),
                      LocalizationManager::GetText("FORTUNE_WHEEL_WINDOW_BUTTON_COLLECT_BONUS"));

    if (FortuneWheelDragUIBehaviour* drag = wheelDragUI.Get()) {
        if (!drag->m_RectTransform) {
            drag->m_RectTransform = wheelRectTransform;
        }
        // Dragging stays closed until UpdateUIElements finds the state WaitSpin.
        drag->canDrag = false;
        // The release speed goes straight to OnStartSpinWheel, its sign carrying the direction.
        // The Ref keeps a late release from reaching a destroyed body.
        drag->RotationCallback = [self](float speed) {
            if (FortuneWheelWindowPrefab* body = self.Get()) {
                body->OnStartSpinWheel(speed);
            }
        };
    }
    // The object references are derived from the panels only when unset; showing and hiding go
    // through them later.
    if (!videoLoadingPanelGO && videoLoadingPanel) {
        videoLoadingPanelGO = &videoLoadingPanel->gameObject();
    }
    if (!videoCompletedPanelGO && videoCompletedPanel) {
        videoCompletedPanelGO = &videoCompletedPanel->gameObject();
    }

    // A picture goes on every part of its name (the lamps, the slots' glows).
    std::vector<engine::GameObject*> named;
    for (const auto& [partName, picture] : pictures) {
        // AllNamed only appends, so without this the parts of the previous name would receive this
        // picture as well.
        named.clear();
        fwb::AllNamed(gameObject(), partName, named);
        for (engine::GameObject* part : named) {
            // A part with an image takes the picture there; its particle system, if it has one
            // too, is then left alone.
            if (engine::Image* image = part->GetComponent<engine::Image>()) {
                (void)MainManagerSprites::LoadSpriteBaseAsync(picture, "Icons",
                                                              engine::Ref<engine::Image>(image),
                                                              FortuneWheelUIBehaviour::kBundle, false);
            } else if (auto* particles = part->GetComponent<engine::CanvasParticleSystem>()) {
                // The sprite may arrive after the particle system is gone, so the callback keeps a
                // Ref and tests it along with the sprite.
                const engine::Ref<engine::CanvasParticleSystem> target(particles);
                (void)MainManagerSprites::LoadSpriteBaseAsync(
                    picture, "Icons",
                    [target](MainManagerSprites::SpritePtr sprite) {
                        if (engine::CanvasParticleSystem* loaded = target.Get();
                            loaded != nullptr && sprite) {
                            loaded->SetSprite(std::move(sprite));
                        }
                    },
                    FortuneWheelUIBehaviour::kBundle, false);
            }
        }
    }

    (void)LoadClips();
    // The base's Initialize comes last, when parts, handlers and texts are in place. The clip
    // loading started just before may still be running then.
    BaseWindowPrefabUIBehaviour::Initialize(init);
}

// Loads the clips one after another and gives each to its animations as it arrives. A clip that
// fails to load is skipped without holding up the others, and ApplyAnimations runs at the end to
// start what the current state calls for.
engine::Task<void> FortuneWheelWindowPrefab::LoadClips() {
    // The flag is not cleared at the end, so one body goes through the loading once even if
    // Initialize runs again.
    if (m_ClipsLoading) {
        co_return;
    }
    m_ClipsLoading = true;
    const engine::Ref<FortuneWheelWindowPrefab> self(this);
    for (const char* name :
         {fwb::kAttentionClip, fwb::kHighlightClip, ANIMATION_WHEEL_LIGHTS, ANIMATION_WHEEL_LIGHTS_FAST}) {
        auto load = MainManagerAssetLoaders::LoadAnimationAsync(fwb::kClipFolder, name, {},
                                                                FortuneWheelUIBehaviour::kBundle);
        const auto clip = co_await load;
        // The body can be destroyed during any wait, so it is looked up again after each one and
        // members are reached through `body`, not through `this`.
        FortuneWheelWindowPrefab* body = self.Get();
        if (body == nullptr) {
            co_return;
        }
        if (!clip) {
            continue;
        }
        // Held as a string so that the comparisons below compare the text and not the addresses of
        // the literals.
        const std::string clipName = name;
        if (clipName == fwb::kAttentionClip) {
            for (engine::Animation* pulse :
                 {body->collectRewardButtonAnimation.Get(), body->collectBonusButtonAnimation.Get()}) {
                if (pulse != nullptr) {
                    pulse->AddClip(name, clip, engine::Animation::WrapMode::Loop);
                }
            }
        } else if (clipName == fwb::kHighlightClip) {
            for (const auto& ref : body->wheelElements) {
                FortuneWheelElementUIBehaviour* slot = ref.Get();
                if (slot != nullptr && slot->bonusAnimation) {
                    slot->bonusAnimation->AddClip(name, clip, engine::Animation::WrapMode::Loop);
                }
            }
        } else if (engine::Animation* lights = body->m_Lights.Get()) {
            lights->AddClip(name, clip, engine::Animation::WrapMode::Loop);
            // Both light clips are added, but only the normal one is selected here; the fast one
            // stays available under its name.
            if (clipName == ANIMATION_WHEEL_LIGHTS) {
                lights->SetClip(name);
            }
        }
    }
    if (FortuneWheelWindowPrefab* body = self.Get()) {
        body->ApplyAnimations();
    }
}

// Catches up after loading: a state derived before the clips arrived may already have asked for a
// pulse or a highlight that had no clip to play.
void FortuneWheelWindowPrefab::ApplyAnimations() {
    fwb::Attention(collectRewardButtonAnimation.Get(), windowState == fwb::BodyState::WaitCollectReward);
    fwb::Attention(collectBonusButtonAnimation.Get(), windowState == fwb::BodyState::WaitCollectBonus);
    if (engine::Animation* lights = m_Lights.Get(); lights != nullptr && !lights->isPlaying()) {
        lights->Play();
    }
    UpdateWheelElements();
}

void FortuneWheelWindowPrefab::OnStartShow() {
    // The three flags feed the state derivation, so they are cleared before the refresh below. A
    // flag left set from an earlier show would make the window open in OnSpin or one of the
    // collecting states.
    isWaitSpinWheelCoroutine = false;
    isWaitGetRewardCoroutine = false;
    isWaitGetBonusCoroutine = false;
    UpdateWheelElements();
    UpdateUIElements(false);
    fwb::ShowObject(animatedBonusPanel.Get(), false);
    fwb::ShowObject(videoLoadingPanelGO.Get(), false);

    UIManager* ui = UIManager::Singleton();
    float width = ui != nullptr ? ui->safeAreaWidth : 1920.0f;
    float height = fwb::kReferenceHeight;
    const engine::RectTransform* canvas = ui != nullptr ? ui->canvasRectTransform.Get() : nullptr;
    const float canvasHeight = canvas != nullptr ? canvas->rect().height : fwb::kReferenceHeight;
    if (engine::RectTransform* panel = windowPanel.Get()) {
        // On a canvas 1200 high the panel keeps scale 1 and takes the height 1200. On one 1000
        // high it is scaled to 0.8, keeps the height 1080 and widens from 1920 to 2400, which is
        // drawn as 1920 again. A height of exactly 1040 counts as small.
        if (canvasHeight > fwb::kTallCanvas) {
            panel->SetLocalScale(engine::Vector3{1.0f, 1.0f, 1.0f});
            height = canvasHeight;
        } else {
            panel->SetLocalScale(engine::Vector3{fwb::kSmallScale, fwb::kSmallScale, 1.0f});
            width /= fwb::kSmallScale;
        }
    }
    // Particles follow the real canvas height and not the panel's scale: 540 gives 0.5, 1080 gives
    // 1.
    particleMultiplier = canvasHeight / fwb::kReferenceHeight;
    // Written as a negated comparison so that a value that is not a number is replaced by 1 too,
    // along with zero and negative heights.
    if (!(particleMultiplier > 0.0f)) {
        particleMultiplier = 1.0f;
    }
    if (engine::RectTransform* panel = mainPanel.Get()) {
        panel->SetSizeDelta(engine::Vector2{width, height});
    }
    UpdateWheelElementParticleScale();
    // Subscribing comes before the immediate update because that update drops the subscription
    // when no time is left. The other way round, an expired countdown would stay subscribed.
    SubscribePerSecond();
    PerSecondUpdate();
}

void FortuneWheelWindowPrefab::Hide() {
    // A hidden window needs no countdown; OnStartShow subscribes again.
    m_PerSecond.Unsubscribe();
    fwb::ShowObject(videoLoadingPanelGO.Get(), false);
    video.flags.EndLoadWait();
}

void FortuneWheelWindowPrefab::SubscribePerSecond() {
    // Both OnStartShow and UpdateUIElements call this, so an existing connection is kept rather
    // than doubled. Without a clock nothing is connected and the next call tries again.
    if (m_PerSecond.IsConnected()) {
        return;
    }
    if (TimeManager* clock = TimeManager::Singleton()) {
        const engine::Ref<FortuneWheelWindowPrefab> self(this);
        m_PerSecond = clock->UpdatePerSecondAction.Subscribe([self] {
            if (FortuneWheelWindowPrefab* body = self.Get()) {
                body->PerSecondUpdate();
            }
        });
    }
}

// Takes a snapshot of the cycle, the player's stamps and the running flags. `prizeOnSlot` is left
// false, because finding the prize is the business of UpdateUIElements.
FortuneWheelMath::StateInputs FortuneWheelWindowPrefab::StateInputs() const {
    const Data& cycle = data();
    FortuneWheelMath::StateInputs in;
    in.now = TimeManager::currentTime();
    in.isBonusCollected = cycle.isBonusCollected;
    in.resetTs = static_cast<double>(cycle.resetTs);
    in.startSpinTs = static_cast<double>(cycle.startSpinTs);
    in.spinCount = cycle.spinCount;
    in.totalSpinCount = info().totalSpinCount;
    // Without a user the three stamps stay 0. No spin then counts as waiting and no video as
    // watched, so an unfinished cycle with no flag set gives WaitStartVideo.
    if (const auto& user = MainManager::myUserInfo) {
        in.lastSpinTs = user->fortune_wheel_last_spin_ts;
        in.lastRewardTs = user->fortune_wheel_last_reward_ts;
        in.lastVideoTs = user->fortune_wheel_last_video_ts;
    }
    in.isWaitGetBonusCoroutine = isWaitGetBonusCoroutine;
    in.isWaitGetRewardCoroutine = isWaitGetRewardCoroutine;
    in.isWaitSpinWheelCoroutine = isWaitSpinWheelCoroutine;
    return in;
}

// Derives the state and redraws everything that depends on it. `fromPerSecondUpdate` tells it that
// PerSecondUpdate is the caller, which must not be called back from here.
void FortuneWheelWindowPrefab::UpdateUIElements(bool fromPerSecondUpdate) {
    FortuneWheelMath::StateInputs in = StateInputs();
    const SpinPtr spin = data().GetCurrentSpinData();
    // The prize is looked for only when the derivation comes to a spin
    // waiting to be collected; it is then the prize in hand from here on.
    in.prizeOnSlot = true;
    prizeSlot = -1;
    // A trial derivation that assumes the prize is on a slot. With the last spin at 500, the last
    // reward at 400 and the cycle's start at 100 it gives WaitCollectReward and the search runs.
    // If no slot matches, the second derivation falls back to WaitSpin, or to OnSpin while that
    // flag is set.
    if (FortuneWheelMath::DeriveState(in) == fwb::BodyState::WaitCollectReward) {
        // A prize already in hand is kept; the spin's own reward is taken only when there is none.
        if (!collectedWheelItem && spin) {
            collectedWheelItem = spin->rewardItem;
        }
        // With fewer than two slots configured the search is skipped, so the prize counts as not
        // on a slot.
        if (collectedWheelItem && info().rewardCountInWheel >= 2) {
            prizeSlot = PrizeSlotIndex(*collectedWheelItem);
        }
        in.prizeOnSlot = prizeSlot >= 0;
    } else {
        in.prizeOnSlot = false;
    }
    const fwb::BodyState state = FortuneWheelMath::DeriveState(in);
    // Stored before the calls further down, because UpdateProgress, IsWaitToCollect and the hand's
    // routine read it from the member.
    windowState = state;

    FortuneWheelDragUIBehaviour* drag = wheelDragUI.Get();
    if (drag != nullptr) {
        // Closed on every refresh and opened again below for WaitSpin alone, so no other state can
        // leave the drag open.
        drag->canDrag = false;
    }
    fwb::SetLocalised(descriptionText.Get(), LocalizationManager::GetText(fwb::DescriptionKey(state)));

    // The video button stays visible through WaitSpin and OnSpin but can be pressed only in
    // WaitStartVideo, and then only when the cycle has a current spin.
    const bool videoShown = state == fwb::BodyState::WaitStartVideo || state == fwb::BodyState::WaitSpin ||
                            state == fwb::BodyState::OnSpin;
    const bool prizeShown =
        state == fwb::BodyState::WaitCollectReward || state == fwb::BodyState::OnCollectReward;
    const bool bonusShown =
        state == fwb::BodyState::WaitCollectBonus || state == fwb::BodyState::OnCollectBonus;
    const bool prizeUsable = state == fwb::BodyState::WaitCollectReward;
    const bool bonusUsable = state == fwb::BodyState::WaitCollectBonus;
    fwb::ShowButton(showVideoButton.Get(), videoShown,
                    state == fwb::BodyState::WaitStartVideo && spin != nullptr);
    fwb::ShowButton(collectRewardButton.Get(), prizeShown, prizeUsable);
    fwb::ShowButton(collectBonusButton.Get(), bonusShown, bonusUsable);
    fwb::ShowObject(panelSpinProgress.Get(),
                    state != fwb::BodyState::AllCompleted && state != fwb::BodyState::OnReset);
    fwb::ShowOwner(nextVideoText, state == fwb::BodyState::AllCompleted && in.now < in.resetTs);

    if (state == fwb::BodyState::WaitSpin) {
        if (drag != nullptr) {
            drag->canDrag = true;
        }
        // Each refresh in WaitSpin starts the hand's delay afresh. The pending routine is stopped
        // first, so two of them never wait side by side.
        if (m_HandRoutine.IsValid()) {
            StopRoutine(m_HandRoutine);
        }
        m_HandRoutine = StartRoutine(ShowSpinByHandAnimation(engine::Ref<FortuneWheelWindowPrefab>(this)));
    } else {
        fwb::ShowObject(spinWheelHand.Get(), false);
    }
    // Places the wheel so that the prize stands under the pointer, even when the window opens on a
    // prize won earlier. Slot 3 of 8 gives 3 x 360 / 8 = 135 degrees; the x and y angles are kept.
    if (state == fwb::BodyState::WaitCollectReward && prizeSlot >= 0) {
        if (engine::RectTransform* wheel = wheelRectTransform.Get()) {
            engine::Vector3 euler = wheel->localEulerAngles();
            euler.z = FortuneWheelMath::SlotAngle(prizeSlot, info().rewardCountInWheel);
            wheel->SetLocalEulerAngles(euler);
        }
        if (FortuneWheelElementUIBehaviour* slot = wheelElements[static_cast<std::size_t>(prizeSlot)].Get()) {
            if (slot->itemImageRT) {
                // The prize's flight begins at the picture of the winning slot instead of the
                // template's fixed start.
                animatedBonusElementStartPosition = slot->itemImageRT;
            }
        }
    }
    if (in.now < in.resetTs) {
        SubscribePerSecond();
        // This test breaks the circle: PerSecondUpdate calls this method when the time is up, and
        // without it the two could keep calling each other.
        if (!fromPerSecondUpdate) {
            PerSecondUpdate();
        }
    }
    fwb::ShowOwner(timerTimeText, false);
    fwb::ShowOwner(bonusDescText, !data().isBonusCollected);
    fwb::Attention(collectRewardButtonAnimation.Get(), prizeUsable);
    fwb::Attention(collectBonusButtonAnimation.Get(), bonusUsable);
    if (engine::Animation* lights = m_Lights.Get(); lights != nullptr && !lights->isPlaying()) {
        lights->Play();
    }
    if (engine::Button* gift = bonusGiftButton.Get()) {
        // The gift follows the bonus button, since a tap on it runs the same collecting.
        gift->SetInteractable(bonusUsable);
    }
    UpdateProgress();
    DefaultSpiningWheel();
    // Has to follow the assignment of `windowState` and `collectedWheelItem`: each slot asks
    // IsWaitToCollect, which compares against both.
    UpdateWheelElements();
}

// While time is left this rewrites the two countdown texts and nothing else. Once it has run out,
// it ends the subscription, derives the state anew and, if the bonus was collected, closes the
// window. With the bonus still uncollected the window stays open.
void FortuneWheelWindowPrefab::PerSecondUpdate() {
    Data& cycle = data();
    if (cycle.leftTime() > 0.0) {
        const std::string left = MainManager::SecondsAuto2MaxNoLeadingZeroes(cycle.leftTime());
        fwb::SetLocalised(nextVideoText.Get(),
                          LocalizationManager::GetText("FORTUNE_WHEEL_WINDOW_VIDEO_TIMER", left));
        fwb::SetLocalised(timerTimeText.Get(),
                          LocalizationManager::GetText("FORTUNE_WHEEL_WINDOW_SPIN_TIMER", left));
        return;
    }
    // Dropped before the refresh, so a subscription the refresh makes is not removed again.
    m_PerSecond.Unsubscribe();
    UpdateUIElements(true);
    if (cycle.isBonusCollected && HideWindowAction) {
        // Called through a copy, so the function stays alive even if closing the window replaces
        // or clears the member.
        const std::function<void()> close = HideWindowAction;
        close();
    }
}

void FortuneWheelWindowPrefab::UpdateProgress() {
    Data& cycle = data();
    const int total = info().totalSpinCount;
    // Stays 0 when the cycle has no current spin.
    int value = 0;
    if (cycle.GetCurrentSpinData()) {
        if (FortuneWheelMath::SpinWaitsToBeCollected(StateInputs()) ||
            windowState == fwb::BodyState::OnSpin) {
            // The spin being made or waiting to be collected is shown as done already: with 2
            // spins counted and a prize waiting, the counter shows 3. After collecting, the stored
            // count is used as it stands.
            value = cycle.spinCount + 1;
        } else {
            value = cycle.spinCount;
        }
    }
    // Writes to the cycle itself and not just to the display, so later readers see the capped
    // count too.
    if (cycle.spinCount > total) {
        cycle.spinCount = total;
    }
    if (CountUIBehaviour* counter = spinCountUI.Get()) {
        counter->SetMax(total);
        counter->SetTarget(value);
        if (!counter->hasTransition()) {
            // Nothing to count towards: the text and bar are drawn all the same.
            counter->UpdateValues();
        }
    }
}

// Finds the first slot whose stack has the same name id and amount, so of two equal prizes the
// lower index wins. Empty slots are passed over, and -1 means that no slot shows the prize.
int FortuneWheelWindowPrefab::PrizeSlotIndex(const MainManager::Item& prize) {
    for (std::size_t i = 0; i < wheelElements.size(); ++i) {
        const Stack shown = GetItem(static_cast<int>(i));
        if (shown && shown->name_id == prize.name_id && shown->amount() == prize.amount()) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

void FortuneWheelWindowPrefab::UpdateWheelElements() {
    for (const auto& ref : wheelElements) {
        if (FortuneWheelElementUIBehaviour* slot = ref.Get()) {
            // Asks for the change that is not immediate, leaving the slot free to fade from its
            // old stack to the new one.
            slot->UpdateElement(false);
        }
    }
}

void FortuneWheelWindowPrefab::UpdateWheelElementParticleScale() {
    for (const auto& ref : wheelElements) {
        if (FortuneWheelElementUIBehaviour* slot = ref.Get()) {
            // The slot also stores the factor, so it has to be sent again whenever the canvas
            // height has changed; OnStartShow does this on each show.
            slot->UpdateParticleScale(particleMultiplier);
        }
    }
}

// Answers both the slots and PrizeSlotIndex from the current spin's reward list. The result is
// null when there are no slots, no current spin, or fewer rewards than the index needs.
FortuneWheelWindowPrefab::Stack FortuneWheelWindowPrefab::GetItem(int index) {
    const int slots = static_cast<int>(wheelElements.size());
    // No slot elements: no index to wrap, and nothing to show.
    if (slots == 0) {
        return nullptr;
    }
    // Wraps by the number of slots: with 8 of them, 9 becomes 1. In C++ the remainder of a
    // negative number is not positive, so -1 stays -1 and the addition below makes it 7.
    index %= slots;
    if (index < 0) {
        index += slots;
    }
    const SpinPtr spin = data().GetCurrentSpinData();
    if (!spin || index >= static_cast<int>(spin->rewardList.size())) {
        return nullptr;
    }
    return spin->rewardList[static_cast<std::size_t>(index)];
}

bool FortuneWheelWindowPrefab::IsWaitToCollect(const Stack& item) {
    // The null test comes first so that an empty slot cannot match while no prize is in hand. The
    // state limits the highlight to the time before collecting starts.
    return item != nullptr && windowState == fwb::BodyState::WaitCollectReward && item == collectedWheelItem;
}

// Waits for the configured delay and then shows the hand if a spin is still expected. It works
// through `body` alone, because the window may be destroyed during the wait.
engine::Routine FortuneWheelWindowPrefab::ShowSpinByHandAnimation(
    engine::Ref<FortuneWheelWindowPrefab> body) {
    // A delay of 0 or less shows the hand without waiting, and a body already gone leads to the
    // same path and ends at the test below.
    const float delay = body ? body->info().spinHandShowDelay : 0.0f;
    if (delay > 0.0f) {
        co_await engine::WaitForSeconds(delay);
    }
    FortuneWheelWindowPrefab* self = body.Get();
    if (self == nullptr) {
        co_return;
    }
    // The handle is given up before the routine ends, so the next refresh does not try to stop one
    // that has finished.
    self->m_HandRoutine = {};
    // Read after the delay: if the player has begun to spin in the meantime, the hand is hidden
    // rather than shown.
    const bool shown = self->windowState == fwb::BodyState::WaitSpin;
    if (engine::GameObject* hand = self->spinWheelHand.Get()) {
        fwb::ShowObject(hand, shown);
        if (auto* animation = hand->GetComponent<engine::Animation>(); animation != nullptr && shown) {
            animation->Play();
        }
    }
}

// The video is what needs attention every frame; the countdown runs on the clock's per-second call
// and the hand on its own routine.
void FortuneWheelWindowPrefab::Update() { video.Update(); }

// Runs the closing steps of the thanks display and of the collecting when the component is
// disabled, in this order. It does not depend on Hide having been called.
void FortuneWheelWindowPrefab::OnDisable() {
    HideThanksOnDisable();
    ReportCollectOnDisable();
}
