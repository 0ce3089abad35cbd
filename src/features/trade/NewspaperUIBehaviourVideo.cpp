// The newspaper's early refresh by a rewarded video. The tap, the wait and
// the ad service's news are the shared video listener's; the window's frame
// hands the news over.
#include "engine/core/CancellationSource.h"
#include "src/features/trade/NewspaperUIBehaviour.h"
#include "src/net/api/WWWManager.h"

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
    video.StopWaiting();
}

void NewspaperUIBehaviour::TryShowVideo() { video.Tap(); }

void NewspaperUIBehaviour::Update() { video.Update(); }

void NewspaperUIBehaviour::GrantVideoReward(bool /*watched*/) { UpdateNewspaperByAd(); }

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
