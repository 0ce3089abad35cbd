// The newspaper's early refresh by a rewarded video. The ad service's news
// arrives on the main thread (the ad manager posts it there from the
// service's thread) and only raises flags; the window's frame acts on them.
#include <cmath>

#include "engine/core/CancellationSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/RoutineScheduler.h"
#include "engine/core/Wait.h"
#include "src/core/TimeManager.h"
#include "src/features/trade/NewspaperUIBehaviour.h"
#include "src/net/api/WWWManager.h"
#include "src/settings/GameAnalytics.h"

namespace {

constexpr const char* kPlacement = "newspaper";

double WholeMilliseconds(double seconds) { return std::floor(seconds * 1000.0) / 1000.0; }

bool IsShown(const engine::Ref<engine::GameObject>& part) {
    const engine::GameObject* object = part.Get();
    return object != nullptr && object->activeSelf();
}

void ShowObject(const engine::Ref<engine::GameObject>& part, bool shown) {
    if (engine::GameObject* object = part.Get(); object != nullptr && object->activeSelf() != shown) {
        object->SetActive(shown);
    }
}

}  // namespace

void NewspaperUIBehaviour::CancelVideoWait() {
    if (state.cancellationTokenSource) {
        state.cancellationTokenSource->Cancel();
        state.cancellationTokenSource.reset();
    }
}

void NewspaperUIBehaviour::StopVideoLoading() {
    // The loading panel covers the whole window: left up, it would swallow
    // every tap of the next opening. A load answer not yet acted on belongs
    // to the wait that ends here.
    ShowObject(videoLoadingPanelGO, false);
    videoFlags.CancelLoad();
}

void NewspaperUIBehaviour::TryShowVideo() {
    const double now = TimeManager::time();
    if (lastClickShowVideoTime >= 0 && lastClickShowVideoTime + 1 > now) {
        return;
    }
    lastClickShowVideoTime = now;
    CancelVideoWait();
    if (!AdManager::Singleton().CheckShowBeforeLoadAd()) {
        return;
    }
    state.cancellationTokenSource = std::make_shared<engine::CancellationSource>();
    ShowVideo(state.cancellationTokenSource->Token());
}

void NewspaperUIBehaviour::ShowVideo(engine::CancellationToken token) {
    ShowObject(videoLoadingPanelGO, true);
    videoFlags.BeginLoad();
    AdManager::Singleton().TryLoadAd(*this);
    engine::RoutineScheduler::Start(WaitForVideo(engine::Ref<NewspaperUIBehaviour>(this), std::move(token),
                                                 WholeMilliseconds(AdManager::info.adWaitTime)));
}

engine::Routine NewspaperUIBehaviour::WaitForVideo(engine::Ref<NewspaperUIBehaviour> self,
                                                   engine::CancellationToken token, double seconds) {
    co_await engine::WaitForSecondsRealtime(seconds, token);
    if (NewspaperUIBehaviour* window = self.Get(); window != nullptr && !token.IsCancellationRequested()) {
        window->HandleFailedAd();
    }
}

double NewspaperUIBehaviour::MinTimeLeft() const {
    return WholeMilliseconds(lastClickShowVideoTime + AdManager::info.adWaitMinTime - TimeManager::time());
}

engine::Routine NewspaperUIBehaviour::ShowAdAfterMinTime(engine::Ref<NewspaperUIBehaviour> self, double seconds) {
    if (seconds >= 0.001) {
        co_await engine::WaitForSecondsRealtime(seconds);
    }
    // Only for a wait still on: the window closed or gave up meanwhile (its
    // loading panel is gone), and an ad now would come unasked, or reward
    // a second time after the refresh given for the failed wait.
    if (NewspaperUIBehaviour* window = self.Get(); window != nullptr && IsShown(window->videoLoadingPanelGO)) {
        AdManager::Singleton().ShowAd();
    }
}

engine::Routine NewspaperUIBehaviour::FailAfterMinTime(engine::Ref<NewspaperUIBehaviour> self, double seconds) {
    if (seconds >= 0.001) {
        co_await engine::WaitForSecondsRealtime(seconds);
    }
    if (NewspaperUIBehaviour* window = self.Get()) {
        window->HandleFailedAd();
    }
}

void NewspaperUIBehaviour::Update() {
    // A failed show is handled as a failed load.
    const auto failed = [this] {
        if (!AdManager::info.adWaitOnFailForce) {
            engine::RoutineScheduler::Start(FailAfterMinTime(engine::Ref<NewspaperUIBehaviour>(this), MinTimeLeft()));
        }
    };
    videoFlags.Dispatch({[this] {
                             engine::RoutineScheduler::Start(
                                 ShowAdAfterMinTime(engine::Ref<NewspaperUIBehaviour>(this), MinTimeLeft()));
                         },
                         failed, [this] { ShowObject(videoLoadingPanelGO, false); }, failed, [this] {
                             if (videoFlags.TakeReward()) {
                                 UpdateNewspaperByAd();
                             }
                         }});
}

void NewspaperUIBehaviour::HandleFailedAd() {
    if (!IsShown(videoLoadingPanelGO)) {
        return;
    }
    ShowObject(videoLoadingPanelGO, false);
    videoFlags.EndLoadWait();
    if (AdManager::info.rewardForFailedAdActive) {
        UpdateNewspaperByAd();
    }
}

void NewspaperUIBehaviour::UpdateNewspaperByAd() {
    m_IsUpdatingByVideo = true;
    StartWaitNewData();
    const engine::Ref<NewspaperUIBehaviour> self(this);
    WWWManager::Singleton().LoadNewspaperByVideo(
        [self](const engine::JSONNode& answer) {
            if (NewspaperUIBehaviour* owner = self.Get()) {
                owner->ApplyListAnswer(answer, false);
            }
        },
        [self] {
            // Refused: the list stays as it was.
            if (NewspaperUIBehaviour* owner = self.Get()) {
                owner->m_IsUpdatingByVideo = false;
                owner->CheckEndWaitNewData();
            }
        });
    CancelVideoWait();
}

void NewspaperUIBehaviour::OnAdLoaded(bool isLoaded) { videoFlags.OnLoaded(isLoaded); }

void NewspaperUIBehaviour::OnAdFailedToLoad() { videoFlags.OnFailedToLoad(); }

void NewspaperUIBehaviour::OnAdOpening() { videoFlags.OnOpening(); }

void NewspaperUIBehaviour::OnAdFailedToShow() { videoFlags.OnFailedToShow(); }

void NewspaperUIBehaviour::OnAdClosed() { videoFlags.OnClosed(); }

void NewspaperUIBehaviour::OnAdEarnedReward() {
    videoFlags.OnEarnedReward();
    GameAnalytics::AdReward(kPlacement);
}

void NewspaperUIBehaviour::OnAdPaid(double amount, std::string currency) {
    GameAnalytics::AdPaid(amount, currency, kPlacement);
}
