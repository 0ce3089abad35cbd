/*
 * Builds and drives the HUD icon of a timed offer pack: a picture button with a countdown plate
 * and an attention clip that repeats at an interval. Build creates the object tree and Initialize
 * completes the references by child name and connects the click. Set then gives the icon its pack,
 * sprite and clip, and PerSecondUpdate redraws the countdown from that pack. Both go on to
 * TryAnimate, whose last start time is class-level and so shared between icons.
 */
#include "src/bank/HUDOfferPackIconUIBehaviour.h"

#include <utility>

#include "engine/assets/AnimationClip.h"
#include "engine/core/GameObject.h"
#include "engine/scene/Animation.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "src/adventure/travel/AdventureBundleManager.h"
#include "src/adventure/ui/AdventureHUD.h"
#include "src/adventure/ui/AdventureUIManager.h"
#include "src/core/MainManager.h"
#include "src/core/Settings.h"
#include "src/core/TimeManager.h"
#include "src/services/LocalizationManager.h"
#include "src/services/MainManagerAssetLoaders.h"
#include "src/ui/BuiltInLook.h"
#include "src/ui/UIManager.h"
#include "src/ui/hud/HudUIBehaviour.h"

// Outlives any single icon, so a newly built one still waits out the interval begun by an earlier
// one.
HUDOfferPackIconUIBehaviour::State HUDOfferPackIconUIBehaviour::state;

namespace hud_offer_pack_icon {

constexpr const char* kTimeOver = "COOP_EVENT_ICON_TIME_IS_OVER_TEXT";

// The first component of that type on the child at `path` (names split by '/').
template <typename T>
T* PartAt(engine::GameObject& root, std::string_view path) {
    engine::GameObject* at = &root;
    // Takes one name per turn: "Time/Text" finds "Time" under the root, then "Text" under that. A
    // missing child ends the walk with null, and an empty path leaves the root itself.
    while (at != nullptr && !path.empty()) {
        const std::size_t slash = path.find('/');
        at = at->FindChild(path.substr(0, slash));
        path = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
    }
    return at != nullptr ? at->GetComponent<T>() : nullptr;
}

}  // namespace hud_offer_pack_icon

// Sets only the references it has at hand. The time panel, its text and the light are left to
// Initialize, which looks them up as "Time", "Time/Text" and "AttentionLight", so the child names
// here must match those paths.
HUDOfferPackIconUIBehaviour* HUDOfferPackIconUIBehaviour::Build(engine::GameObject& parent) {
    engine::GameObject* root = parent.CreateChild("OfferPack");
    // Top left, under the island's counters' row.
    BuiltInLook::Place(*root, {0.0f, 1.0f}, {0.0f, 1.0f}, {20.0f, -120.0f}, {120.0f, 120.0f});
    auto* picture = root->AddComponent<engine::Image>();
    picture->SetColor({1, 1, 1, 1});
    auto* button = root->AddComponent<engine::Button>();
    auto* clips = root->AddComponent<engine::Animation>();

    engine::GameObject* light = root->CreateChild("AttentionLight");
    BuiltInLook::Stretch(*light)->SetSizeDelta({24.0f, 24.0f});
    auto* lightImage = light->AddComponent<engine::Image>();
    lightImage->SetColor({1.0f, 0.95f, 0.6f, 0.45f});
    // The light, the plate and the label are no raycast targets, which leaves touches to the root
    // picture that carries the button.
    lightImage->SetRaycastTarget(false);
    // First among the children, so the time plate created after it is drawn over the light.
    light->SetSiblingIndex(0);

    engine::GameObject* timeRoot = root->CreateChild("Time");
    BuiltInLook::Place(*timeRoot, {0.5f, 0.0f}, {0.5f, 0.5f}, {0.0f, 6.0f}, {150.0f, 40.0f});
    auto* plate = timeRoot->AddComponent<engine::Image>();
    plate->SetColor({0.2f, 0.14f, 0.3f, 0.85f});
    plate->SetRaycastTarget(false);
    engine::GameObject* label = timeRoot->CreateChild("Text");
    BuiltInLook::Place(*label, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.0f, 0.0f}, {144.0f, 36.0f});
    auto* text = label->AddComponent<engine::Text>();
    text->SetFontSize(24);
    text->SetResizeTextForBestFit(true);
    text->SetColor({1, 1, 1, 1});
    text->SetAlignment(engine::TextAnchor::MiddleCenter);
    text->SetRaycastTarget(false);

    auto* icon = root->AddComponent<HUDOfferPackIconUIBehaviour>();
    icon->rectTransform = engine::RectTransform::Of(*root);
    icon->iconImage = picture;
    icon->button = button;
    icon->attentionAnimation = clips;
    return icon;
}

// Fills only references that are still empty, so those Build has assigned are kept.
void HUDOfferPackIconUIBehaviour::Initialize() {
    using hud_offer_pack_icon::PartAt;
    engine::GameObject& root = gameObject();
    if (!button) {
        button = root.GetComponent<engine::Button>();
    }
    if (!iconImage) {
        iconImage = root.GetComponent<engine::Image>();
    }
    if (!timePanel) {
        timePanel = PartAt<engine::RectTransform>(root, "Time");
    }
    if (!timeText) {
        timeText = PartAt<engine::Text>(root, "Time/Text");
    }
    if (!attentionAnimation) {
        attentionAnimation = root.GetComponent<engine::Animation>();
    }
    if (!attentionLight) {
        attentionLight = PartAt<engine::Image>(root, "AttentionLight");
    }
    BaseEventIconUIBehaviour::Initialize();
    if (engine::Button* press = button.Get()) {
        // The handler holds a Ref instead of a raw pointer: a click that arrives after the icon is
        // gone finds null and does nothing.
        engine::Ref<HUDOfferPackIconUIBehaviour> self(this);
        m_Click = press->onClick().Subscribe([self] {
            if (HUDOfferPackIconUIBehaviour* icon = self.Get()) {
                icon->IconClick();
            }
        });
    }
}

void HUDOfferPackIconUIBehaviour::Set(const std::string& iconName,
                                      const std::shared_ptr<OfferWithTimerManager::PackData>& pack) {
    offerPackData = pack;
    // On an island the farm's bundles are closed: its own bundles carry
    // the icon and the clip.
    const bool farm = MainManager::IsOnMainScene();
    if (engine::Image* image = iconImage.Get()) {
        // The farm goes straight to the main loader; an island falls back to it when its bundles
        // have no such icon.
        auto sprite = farm ? nullptr : Adventures::AdventureBundleManager::GetIcon(iconName, "Icons");
        image->SetColor({1, 1, 1, 1});
        image->SetSprite(sprite ? std::move(sprite) : MainManager::LoadSpriteIcon(iconName, false));
    }
    spriteName = iconName;
    // Loaded only while the clip is absent, so a later Set does not fetch it again. If loading
    // fails the icon still works, and TryAnimate returns at its HasClip check.
    if (engine::Animation* clips = attentionAnimation.Get(); clips != nullptr && !clips->HasClip(NOTICE_ANIMATION)) {
        // The clip's name is ours, not the server's: its path is fixed.
        const std::string path = std::string(kClipFolder) + NOTICE_ANIMATION;
        auto clip = farm ? MainManagerAssetLoaders::LoadAsset<engine::AnimationClip>(path, kClipExtension)
                         : Adventures::AdventureBundleManager::LoadAsset<engine::AnimationClip>(path, kClipExtension,
                                                                                               false);
        if (clip) {
            clips->AddClip(clip, NOTICE_ANIMATION);
        }
    }
    // Put out before TryAnimate, so this reset comes ahead of a clip started there.
    if (engine::Image* light = attentionLight.Get()) {
        light->gameObject().SetActive(false);
    }
    TryAnimate();
}

void HUDOfferPackIconUIBehaviour::PerSecondUpdate() {
    // The local copy keeps the pack alive for the whole update, even if a call below replaces
    // offerPackData.
    const std::shared_ptr<OfferWithTimerManager::PackData> pack = offerPackData;
    if (!pack) {
        return;
    }
    std::string shown;
    if (pack->lastStartTs < 1) {
        // Announced but not started: the whole length, standing still.
        shown = MainManager::SecondsAuto2MaxNoLeadingZeroes(pack->ts);
    } else {
        // A pack started at 1000 with a length of 600 has 150 left at 1450; at 1600 nothing is
        // left and the time-over text takes the countdown's place.
        const double left = pack->lastStartTs + pack->ts - TimeManager::time();
        if (left <= 0) {
            // Runs on each update for as long as the icon holds an expired pack.
            OfferWithTimerManager::UpdateHudsVisibility();
            shown = LocalizationManager::GetText(hud_offer_pack_icon::kTimeOver);
        } else {
            shown = MainManager::SecondsAuto2MaxNoLeadingZeroes(left);
        }
    }
    if (engine::Text* text = timeText.Get()) {
        text->SetText(std::move(shown));
    }
    TryAnimate();
}

// Called from every update, so it must return cheaply until the clip is due; it also stays quiet
// while the offer window is shown.
void HUDOfferPackIconUIBehaviour::TryAnimate() {
    engine::Animation* clips = attentionAnimation.Get();
    if (clips == nullptr || clips->IsPlaying(NOTICE_ANIMATION) || !clips->HasClip(NOTICE_ANIMATION) ||
        !MainManager::settings || OfferWithTimerManager::isWindowShown()) {
        return;
    }
    const double interval = MainManager::settings->offer_with_timer_icon_animation_interval;
    const double now = TimeManager::time();
    // An interval of zero or less turns the clip off. The comparison is strict: with an interval
    // of 30 and a last start at 100, nothing plays at 130, but it does at 131.
    if (!(interval > 0) || !(state.lastStartAnimate + interval < now)) {
        return;
    }
    // Noted before the active check, so an inactive icon uses up the interval too.
    state.lastStartAnimate = now;
    if (gameObject().activeInHierarchy()) {
        clips->Play(NOTICE_ANIMATION);
    }
}

void HUDOfferPackIconUIBehaviour::IconClick() {
    if (offerPackData && OfferWithTimerManager::Singleton() != nullptr) {
        OfferWithTimerManager::ShowWindow(offerPackData);
    }
}
