/*
 * Plays a pretend rewarded ad from start to finish on the interface's own canvas. Loading keeps
 * the listener and reports an ad at once; showing uses that ad up, builds the view and hands the
 * listener to a Player component on the view's root. From then on the Player drives everything: it
 * reports the opening, moves the picture, bar and countdown, then reports the reward, the payment
 * and the close before destroying the view. Loading has to come first, since showing without a
 * listener does nothing.
 */
#include "app/lib/StandInRewardedAd.h"

#include <cmath>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "src/services/LocalizationManager.h"
#include "src/ui/BuiltInLook.h"
#include "src/ui/UIManager.h"

namespace {
namespace stand_in_ad {

// Over the windows and the HUD, under the error window.
constexpr int kSortingOrder = UIManager::kErrorWindowSortingOrder - 2;
constexpr const char* kIcon = "coins";

// Rounds up, so 4.2 seconds left reads 5 and 0 appears only once the time is over; a negative rest
// counts as 0.
std::string Countdown(double left) {
    const int seconds = static_cast<int>(std::ceil(std::max(0.0, left)));
    return LocalizationManager::GetText("STAND_IN_AD_COUNTDOWN", std::to_string(seconds));
}

}  // namespace stand_in_ad
}  // namespace

void StandInRewardedAd::Initialize(Started done) {
    if (done) {
        done(true);
    }
}

// Only the address of the listener is kept, so it must outlive any view shown for it. loaded_ is
// set before the callback, so a listener that shows the ad from inside OnLoaded finds it ready.
void StandInRewardedAd::Load(engine::RewardedAdListener& listener) {
    listener_ = &listener;
    loaded_ = true;
    listener.OnLoaded();
}

void StandInRewardedAd::Show() {
    engine::RewardedAdListener* listener = listener_;
    if (listener == nullptr) {
        return;
    }
    UIManager* ui = UIManager::Singleton();
    engine::RectTransform* canvas = ui != nullptr ? ui->canvasRectTransform.Get() : nullptr;
    // A refusal for want of a canvas leaves loaded_ set, so the same ad can still be shown later.
    if (!loaded_ || canvas == nullptr) {
        listener->OnFailedToShow(loaded_ ? "no screen to show the ad on" : "no ad loaded");
        return;
    }
    // One load is good for one view: a second Show without another Load reports "no ad loaded".
    loaded_ = false;
    engine::GameObject* root = canvas->gameObject().CreateChild("StandInAd");
    UIManager::AddOwnCanvas(*root, stand_in_ad::kSortingOrder);
    // The whole screen, taking every tap while the ad plays.
    engine::Image* back = BuiltInLook::Image(*root, "Background", {0, 0}, {0, 0}, {0.05f, 0.07f, 0.12f, 1.0f}, true);
    BuiltInLook::Stretch(back->gameObject());
    BuiltInLook::AddText(*root, "Title", {0, 260}, {1100, 110}, 72, {1, 1, 1, 1})
        ->SetText(LocalizationManager::GetText("STAND_IN_AD_TITLE"));
    BuiltInLook::AddText(*root, "Line", {0, 170}, {1100, 70}, 40, {0.85f, 0.9f, 1, 1})
        ->SetText(LocalizationManager::GetText("STAND_IN_AD_TEXT"));
    engine::Image* icon = BuiltInLook::Image(*root, "Picture", {0, -10}, {220, 220}, {1, 1, 1, 1});
    BuiltInLook::SetIcon(icon, stand_in_ad::kIcon);
    engine::Image* frame = BuiltInLook::Image(*root, "BarFrame", {0, -200}, {760, 34}, {0.2f, 0.24f, 0.32f, 1});
    // A child of the frame and smaller than it, 744 by 22 inside 760 by 34, which leaves a rim of
    // 8 at the sides and 6 above and below.
    engine::Image* fill = BuiltInLook::Image(frame->gameObject(), "Fill", {0, 0}, {744, 22}, {0.98f, 0.78f, 0.26f, 1});
    fill->SetType(engine::Image::Type::Filled);
    fill->SetFillMethod(engine::Image::FillMethod::Horizontal);
    fill->SetFillAmount(0);
    engine::Text* countdown = BuiltInLook::AddText(*root, "Countdown", {0, -270}, {800, 60}, 40, {1, 1, 1, 1});
    countdown->SetText(stand_in_ad::Countdown(kPlaySeconds));
    Player* player = root->AddComponent<Player>();
    player->listener = listener;
    player->picture = engine::RectTransform::Of(icon->gameObject());
    player->fill = fill;
    player->countdown = countdown;
}

void StandInRewardedAd::Player::Update() {
    if (done_ || listener == nullptr) {
        return;
    }
    // The opening is reported from the first update rather than from Show, so a view destroyed
    // before that counts as a failed show.
    if (!opened_) {
        opened_ = true;
        listener->OnOpening();
    }
    elapsed_ += engine::Time::unscaledDeltaTime();
    const double progress = std::min(1.0, elapsed_ / playSeconds);
    engine::GameObject& root = gameObject();
    if (engine::RectTransform* bobbing = picture.Get()) {
        // The picture bobs as a video would move.
        const float scale = 1.0f + 0.12f * static_cast<float>(std::sin(elapsed_ * 4.0));
        bobbing->SetLocalScale({scale, scale, 1});
    }
    if (engine::Image* bar = fill.Get()) {
        bar->SetFillAmount(static_cast<float>(progress));
    }
    // The text is written again only when its whole second changes.
    const int secondsLeft = static_cast<int>(std::ceil(std::max(0.0, playSeconds - elapsed_)));
    // writtenSeconds_ starts at -1, so the first update writes the text in any case. With 5
    // seconds to play it then stays at 5 until one full second has passed, when the rest of 4.0
    // rounds to 4.
    if (secondsLeft != writtenSeconds_) {
        writtenSeconds_ = secondsLeft;
        if (engine::Text* text = countdown.Get()) {
            text->SetText(stand_in_ad::Countdown(playSeconds - elapsed_));
        }
    }
    if (progress < 1.0) {
        return;
    }
    // Set before the callbacks and the destruction, so that OnDestroy, which runs for this view
    // too, does not report a second close.
    done_ = true;
    // The reward and the payment are reported before the close, so the listener knows of both by
    // the time it hears that the view is over.
    listener->OnEarnedReward();
    listener->OnPaidMicros(kPaidMicros, "USD", 1);
    listener->OnClosed();
    engine::Object::Destroy(&root);
}

void StandInRewardedAd::Player::OnDestroy() {
    if (done_ || listener == nullptr) {
        return;
    }
    done_ = true;
    if (opened_) {
        listener->OnClosed();
    } else {
        listener->OnFailedToShow("the screen went before the ad played");
    }
}
