// The wheel's spin paid for with a rewarded video: the spin it grants and
// the thanks for a watched one. The press, the wait for the ad and the ad
// service's news are the shared video listener's; the body's frame hands
// the news over.
#include <memory>
#include <string>
#include <utility>

#include "engine/core/GameObject.h"
#include "engine/core/Wait.h"
#include "engine/ui/RectTransform.h"
#include "src/outmap/wheel/FortuneWheelWindowPrefab.h"
#include "src/services/TweenLine.h"

namespace {
namespace video {

constexpr float kThanksMoveSeconds = 0.5f;
constexpr double kThanksShownSeconds = 1.5;
constexpr double kThanksHideDelaySeconds = 0.5;

void Show(const engine::Ref<engine::GameObject>& part, bool shown) {
    if (engine::GameObject* object = part.Get(); object != nullptr && object->activeSelf() != shown) {
        object->SetActive(shown);
    }
}

}  // namespace video
}  // namespace

void FortuneWheelWindowPrefab::TryShowVideo() { video.Tap(); }

void FortuneWheelWindowPrefab::GrantVideoReward(bool watched) {
    WatchAdSuccess();
    if (watched) {
        StartRoutine(ShowThanksForAdWatching(engine::Ref<FortuneWheelWindowPrefab>(this)));
    }
}

void FortuneWheelWindowPrefab::OnVideoGivenUp() {
    if (HideWindowAction) {
        HideWindowAction();
    }
}

void FortuneWheelWindowPrefab::WatchAdSuccess() {
    data().OnWatchVideo();
    UpdateUIElements(false);
}

engine::Routine FortuneWheelWindowPrefab::ShowThanksForAdWatching(
    engine::Ref<FortuneWheelWindowPrefab> body) {
    FortuneWheelWindowPrefab* window = body.Get();
    if (window == nullptr) {
        co_return;
    }
    video::Show(window->videoCompletedPanelGO, true);
    const engine::Vector3 hidden{0.0f, window->videoCompletePanelYMin, 0.0f};
    const engine::Vector3 shown{0.0f, window->videoCompletePanelYMax, 0.0f};
    const engine::Ref<engine::Transform> panel(window->videoCompletedPanel);
    co_await Tween::Move(video::kThanksMoveSeconds, panel, std::make_shared<Tween::Line>(hidden, shown),
                         std::nullopt, {}, 0.0f, true);
    co_await engine::WaitForSecondsRealtime(video::kThanksShownSeconds);
    co_await Tween::Move(video::kThanksMoveSeconds, panel, std::make_shared<Tween::Line>(shown, hidden),
                         std::nullopt, {}, 0.0f, true);
    co_await engine::WaitForSecondsRealtime(video::kThanksHideDelaySeconds);
    if (FortuneWheelWindowPrefab* after = body.Get()) {
        video::Show(after->videoCompletedPanelGO, false);
    }
}

void FortuneWheelWindowPrefab::HideThanksOnDisable() {
    // Left up, the next opening would show the thanks of an old video.
    video::Show(videoCompletedPanelGO, false);
}
